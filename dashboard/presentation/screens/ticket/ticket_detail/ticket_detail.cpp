/*
 * Shows one ticket as a page with a title bar, three tabs and a floating action button. The page
 * opens with the ticket it was given, asks the repository for a fresher copy on first show, and
 * follows later updates from the app bloc. Both ways end in _show, which raises _version, stores
 * the ticket and has _buildTabs renew the pages while keeping scroll positions. Scrolling, tab
 * changes and the task list's callbacks lead to _placeAction, which decides where the button
 * stands.
 */
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_history_list.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "foundation/async/spawn.h"
#include "foundation/launch/url_launcher.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/html/my_html_widget.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace {

// A white band of the Information tab.
QWidget* band(QWidget* parent, QVBoxLayout** column, const user_interface::Scale& s) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("infoBand"));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#infoBand { background: white; }"));
    *column = new QVBoxLayout(w);
    const int pad = user_interface::px(s.sx, 16);
    (*column)->setContentsMargins(pad, pad, pad, pad);
    (*column)->setSpacing(user_interface::px(s.sy, 8));
    return w;
}

// A read-only value box.
QLabel* valueBox(const QString& text, const user_interface::Scale& s, QWidget* parent) {
    auto* box = new QLabel(text, parent);
    box->setObjectName(QStringLiteral("valueBox"));
    box->setMinimumHeight(user_interface::px(s.sy, 60));
    box->setWordWrap(true);
    // The two numbers are filled in first and take the lowest markers, %1 and %2; the colours then
    // take %3 and %4, although %3 comes first in the text. Swapping the calls would put a colour
    // where the radius belongs.
    box->setStyleSheet(QStringLiteral("#valueBox { background: %3; border-radius: %1px;"
                                      " padding: 0 %2px; color: %4; }")
                           .arg(user_interface::px(s.sy, 10))
                           .arg(user_interface::px(s.sx, 12))
                           .arg(ticket_colors::css(ticket_colors::grey()),
                                ticket_colors::css(ticket_colors::black(70))));
    return box;
}

bool isWebAddress(const QUrl& url) {
    return url.isValid() &&
           (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) &&
           !url.host().isEmpty();
}

}  // namespace

TicketInforCsView::TicketInforCsView(Params params, QWidget* parent) : QScrollArea(parent) {
    const auto& t = ModuleLocalization::of(parent ? parent : this);
    const auto& s = params.scale;
    const auto& ticket = params.ticket;
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, user_interface::px(s.sy, 20) + 75 + params.actionRoom);
    column->setSpacing(user_interface::px(s.sy, 8));
    // Points at the layout of the band being filled. Each band() call moves it on, so a band's
    // rows must be added before the next one is made.
    QVBoxLayout* c = nullptr;

    // Priority and status.
    column->addWidget(band(content, &c, s));
    {
        auto* row = new QHBoxLayout;
        const PriorityMark mark = priorityMark(ticket.priority.id);
        auto* priority =
            boldLabel((mark.high ? QStringLiteral("\u2191 ") : QStringLiteral("\u2193 ")) +
                          ticket.priority.name,
                      s, content);
        priority->setStyleSheet(QStringLiteral("color: %1;").arg(mark.color.name()));
        row->addWidget(priority);
        row->addStretch(1);
        _status = statusChip(ticket.info.status.name, ticket.info.status.id, s, 40, content);
        _status->setCursor(Qt::PointingHandCursor);
        if (params.onStatusTapped)
            user_interface::onEvent(_status, QEvent::MouseButtonRelease, params.onStatusTapped);
        row->addWidget(_status);
        c->addLayout(row);
    }

    // Content and files.
    column->addWidget(band(content, &c, s));
    c->addWidget(boldLabel(t.content, s, content, 700));
    c->addWidget(new user_interface::MyHtmlWidget(ticket.info.content, s.sy, content));
    if (!ticket.files.empty()) {
        c->addWidget(boldLabel(t.files, s, content, 700));
        for (const auto& file : ticket.files) {
            auto* row = new QLabel(content);
            row->setText(
                QFontMetrics(row->font())
                    .elidedText(file.fileName, Qt::ElideRight, user_interface::px(s.sx, 360)));
            row->setStyleSheet(QStringLiteral("color: %1; text-decoration: underline;")
                                   .arg(ticket_colors::css(ticket_colors::link())));
            row->setCursor(Qt::PointingHandCursor);
            // `file` is captured by value, as the loop's reference ends with the constructor's
            // copy of the ticket.
            if (params.onFileTapped)
                user_interface::onEvent(row, QEvent::MouseButtonRelease,
                                        [open = params.onFileTapped, file] { open(file); });
            _files << row;
            c->addWidget(row);
        }
    }

    // Facts and people.
    column->addWidget(band(content, &c, s));
    // Records the label as it adds the pair, so factLabels() matches what is on screen. `c` is
    // captured by reference: call this while it is still this band's layout.
    const auto fact = [&](const QString& label, QWidget* value) {
        _facts << label;
        c->addWidget(boldLabel(label, s, content));
        c->addWidget(value);
    };
    fact(t.ticketType, valueBox(ticket.info.type.name, s, content));
    fact(t.serviceCategory, valueBox(ticket.serviceName.name, s, content));
    if (!ticket.serviceCategory.name.isEmpty())
        fact(t.relatedServiceCategories, valueBox(ticket.serviceCategory.name, s, content));
    fact(t.processUnit, valueBox(ticket.processUnit.name, s, content));
    fact(t.owner, peopleRow({ticket.users.solver}, params.myId, params.openUser, s, content));
    fact(t.requester,
         peopleRow({ticket.users.requester}, params.myId, params.openUser, s, content));
    fact(t.followers, peopleRow(ticket.users.related, params.myId, params.openUser, s, content));

    // Times, as the backend wrote them. The values keep clear of the floating button's
    // column, so that no resting place of the tab puts the button over them.
    column->addWidget(band(content, &c, s));
    for (const auto& [glyph, label, value] :
         {std::tuple{user_interface::glyphs::clock, t.start, ticket.time.start},
          std::tuple{user_interface::glyphs::timer, t.finish, ticket.time.deadline}}) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(0, 0, params.actionRoom, 0);
        row->addWidget(timeIcon(glyph, s, content));
        row->addWidget(boldLabel(label + QLatin1Char(':'), s, content));
        row->addStretch(1);
        row->addWidget(new QLabel(value, content));
        c->addLayout(row);
    }
    column->addStretch(1);
    setWidget(content);
}

// The order matters: the button is made before the pages, since _buildTabs looks at _action to
// reserve room for it, and the bus listener comes last, since an update replaces pages that must
// already exist.
TicketDetail::TicketDetail(Deps deps, Params params, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _p(std::move(params)) {
    const auto& t = ModuleLocalization::of(parent ? parent : this);
    const auto& s = _p.scale;
    setObjectName(QStringLiteral("ticketDetail"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ticketDetail { background: %1; }")
                      .arg(ticket_colors::css(ticket_colors::grey())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("detailBar"));
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setStyleSheet(QStringLiteral("#detailBar { background: %1; }")
                           .arg(ticket_colors::css(ticket_colors::accent())));
    auto* barRow = new QHBoxLayout(bar);
    auto* back = new QToolButton(bar);
    back->setArrowType(Qt::LeftArrow);
    back->setAutoRaise(true);
    // _d.onBack is looked up at the click, which is why setBackAction can still change it after
    // the bar is built.
    connect(back, &QToolButton::clicked, this, [this] {
        if (_d.onBack) _d.onBack();
    });
    barRow->addWidget(back);
    _title = new QLabel(t.request + QStringLiteral(" #") + QString::number(_p.ticket.id), bar);
    _title->setFont(user_interface::interFont(user_interface::px(s.sy, 20), 700));
    _title->setStyleSheet(QStringLiteral("color: white;"));
    barRow->addWidget(_title, 1);
    user_interface::onEvent(_title, QEvent::MouseButtonRelease, [this] { _scrollToTop(); });
    column->addWidget(bar);

    _tabs = new QTabBar(this);
    _tabs->setDrawBase(false);
    _tabs->setExpanding(true);
    for (const QString& name : {t.information, t.task, t.history}) _tabs->addTab(name);
    column->addWidget(_tabs);

    _pages = new QStackedWidget(this);
    column->addWidget(_pages, 1);
    // Connected after the tabs are added: the first addTab already makes tab 0 current and emits
    // currentChanged, when there are no pages to turn to yet.
    connect(_tabs, &QTabBar::currentChanged, this, [this](int index) {
        _pages->setCurrentIndex(index);
        // The stack raises the page it shows: the action button stays above it.
        if (_action) _action->raise();
        _placeAction();
    });

    // The action button, with the right to create a ticket (and, for its second item, a task).
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    // Read once, so the button and its items stay the same for the life of the page, while a tap
    // on the status asks again. The task item needs both rights.
    if (can.createTicket) {
        QList<user_interface::UtilButtonData> items;
        items << user_interface::UtilButtonData{
            .onTap =
                [this] {
                    if (_d.createTicket) _d.createTicket(this);
                },
            .image = QStringLiteral("assets/icons/solar_broken_line_icons/add_ticket.png"),
            .label = t.ticketCreating};
        if (can.createTask)
            items << user_interface::UtilButtonData{
                .onTap =
                    [this] {
                        if (_d.createTask) _d.createTask(this, _p.ticket);
                    },
                .image = QStringLiteral("assets/icons/solar_broken_line_icons/add_task.png"),
                .label = t.taskCreating};
        // A child of the stack but not one of its pages, so the stack neither sizes nor raises it.
        // Both are done by hand, here and whenever the stack is resized.
        _action =
            new user_interface::UtilsButton({.items = items,
                                             .icon = user_interface::glyphs::plus,
                                             .scale = s,
                                             .margin = QMargins(0, 0, user_interface::px(s.sy, 16),
                                                                user_interface::px(s.sy, 20) + 75)},
                                            _pages);
        _action->setGeometry(_pages->rect());
        user_interface::onEvent(_pages, QEvent::Resize, [this] {
            _action->setGeometry(_pages->rect());
            _action->raise();
        });
    }

    _buildTabs();
    // A language switch rewords the page where it stands (the task list follows itself).
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        // The strings are fetched again, as the constructor's `t` is out of scope by now. Going
        // through _buildTabs and not _show leaves _version alone, so a fetch under way still
        // counts.
        const auto& t = ModuleLocalization::of(this);
        _title->setText(t.request + QStringLiteral(" #") + QString::number(_p.ticket.id));
        const QStringList names{t.information, t.task, t.history};
        for (int i = 0; i < names.size() && i < _tabs->count(); ++i) _tabs->setTabText(i, names[i]);
        _buildTabs();
    });

    if (_d.app) {
        _d.app->listen(this, [this](const core::AppState& state) {
            if (const auto* updated = std::get_if<core::TicketInfoUpdated>(&state))
                if (updated->ticket.id == ticket().id) _onUpdateSuccess(updated->ticket);
        });
    }
}

void TicketDetail::setBackAction(std::function<void()> action) { _d.onBack = std::move(action); }

// The fetch waits for the first show, so a page that is built but not shown costs no request.
// _fetched is not reset, so neither showing the page again nor a failed fetch starts another.
void TicketDetail::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (_fetched || !_d.repository) return;
    _fetched = true;
    foundation::spawn(_fetchTicket());
}

// The page may change or close during the wait, so the guard and the version are taken before it.
// Example: the fetch starts at _version 0, an update raises it to 1, and the answer arriving
// afterwards finds 0 against 1 and is dropped.
QCoro::Task<> TicketDetail::_fetchTicket() {
    const auto alive = foundation::guard(this);
    const quint64 version = _version;
    try {
        // After this wait `alive` has to be tested first, because _version is a member of a page
        // that may be gone.
        auto fresh = co_await _d.repository->getTicketInfo(_p.ticket.id);
        // Dropped when the page closed or an update came in the meantime (it is newer).
        if (!alive || version != _version) co_return;
        _show(fresh);
    } catch (...) {
        // The ticket the page opened with stays.
    }
}

namespace {

// Brings `area` back to `value` once its new content is laid out (as far as it reaches),
// unless the agent scrolls first.
void restoreScroll(QAbstractScrollArea* area, int value) {
    // A new area starts at the top, so 0 needs no work. Otherwise, say 500 is wanted and the first
    // layout gives a maximum of 300: the bar goes to 300 and keeps listening. Once the maximum
    // grows to 800 it goes to 500 and both connections end.
    if (!area || value <= 0) return;
    QScrollBar* bar = area->verticalScrollBar();
    // The handles are shared because either handler has to cut both connections, and a handle is
    // known only once its connect has returned.
    auto ranged = std::make_shared<QMetaObject::Connection>();
    auto moved = std::make_shared<QMetaObject::Connection>();
    *ranged = QObject::connect(bar, &QScrollBar::rangeChanged, area,
                               [bar, value, ranged, moved](int, int max) {
                                   bar->setValue(std::min(value, max));
                                   if (max < value) return;
                                   QObject::disconnect(*ranged);
                                   QObject::disconnect(*moved);
                               });
    *moved = QObject::connect(bar, &QScrollBar::actionTriggered, area, [ranged, moved] {
        // actionTriggered comes from the user's scrolling and not from setValue, so the restoring
        // above does not cancel itself.
        QObject::disconnect(*ranged);
        QObject::disconnect(*moved);
    });
}

int scrollOf(QAbstractScrollArea* area) { return area ? area->verticalScrollBar()->value() : 0; }

}  // namespace

// Both a fetched ticket and an update are taken in here. _ticket is set before the build, because
// _buildTabs reads it through ticket().
void TicketDetail::_show(const core::Ticket& ticket, bool keepHistoryScroll) {
    ++_version;
    _ticket = ticket;
    _buildTabs(keepHistoryScroll);
}

void TicketDetail::_buildTabs(bool keepHistoryScroll) {
    // Taken from the tab bar, as the stack loses its current page while it is emptied below.
    const int index = _tabs->currentIndex();
    // A refresh or an update keeps the place the agent reads in Information (and in
    // History, but for an update, which shows History from its top).
    const int infoAt = scrollOf(_info);
    const int historyAt = keepHistoryScroll ? scrollOf(_history) : 0;
    const auto& s = _p.scale;
    const auto& shown = ticket();
    // The task list stays through refreshes and updates (with its loaded pages).
    while (_pages->count() > 0) {
        // removeWidget takes a page out without deleting it, so old pages are deleted here while
        // _task lives on and is added again. deleteLater waits for the event loop, so a running
        // handler of an old page can still return.
        QWidget* w = _pages->widget(0);
        _pages->removeWidget(w);
        if (w != _task) w->deleteLater();
    }
    _info = new TicketInforCsView(
        {.ticket = shown,
         .onStatusTapped =
             [this] {
                 const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
                 if (can.updateTicket && _d.showUpdating) _d.showUpdating(this, ticket());
             },
         .onFileTapped =
             [](const core::FileModel& file) {
                 const QUrl url(file.downloadUrl);
                 if (isWebAddress(url)) foundation::UrlLauncher::open(url);
             },
         .openUser = _d.openUser,
         .myId = _d.myId,
         .scale = s,
         // The button's disc (its glyph and padding) and a gap.
         .actionRoom = _action ? user_interface::px(s.sy, 52 + 16) : 0},
        _pages);
    // The order of the three addWidget calls sets the page numbers, which must match the tabs:
    // Information 0, Task 1, History 2.
    _pages->addWidget(_info);
    // Made once, with the ticket of that moment; later builds skip this. Its reports about the end
    // of the list are kept in _taskAtEnd, as the page knows this tab just as a plain QWidget.
    if (_d.taskTab && !_task) {
        _task = _d.taskTab(_pages, shown,
                           {.onUpdateSuccess =
                                [this](const core::Task& task) {
                                    if (_p.onTaskUpdateSuccess) _p.onTaskUpdateSuccess(task);
                                },
                            .onScrolledToEnd =
                                [this] {
                                    _taskAtEnd = true;
                                    _placeAction();
                                },
                            .onScrolledAwayFromEnd =
                                [this] {
                                    _taskAtEnd = false;
                                    _placeAction();
                                }});
    }
    // The summary is text made from one ticket, so each build makes it anew. The old one can be
    // deleted at once: the loop above took it out of the stack without scheduling its deletion. At
    // the first build _task is null and delete does nothing.
    if (!_task || (!_d.taskTab && qobject_cast<user_interface::ErrorView*>(_task))) {
        // Without the task screens, the ticket's own summary of its tasks.
        delete _task;
        _task = new user_interface::ErrorView(
            {.message = ticketTaskSummary(shown.tasks, ModuleLocalization::of(this)), .scale = s},
            _pages);
    }
    _pages->addWidget(_task);
    _history = new TicketHistoryList(shown.history, _d.openUser, s, _pages);
    _pages->addWidget(_history);
    restoreScroll(_info, infoAt);
    restoreScroll(_history, historyAt);
    _pages->setCurrentIndex(qMax(0, index));
    // Both areas are new at each build, so these connections do not pile up. rangeChanged matters
    // too: content that grows or shrinks can move the end while the value stays the same.
    for (QAbstractScrollArea* area :
         {static_cast<QAbstractScrollArea*>(_info), static_cast<QAbstractScrollArea*>(_history)}) {
        connect(area->verticalScrollBar(), &QScrollBar::valueChanged, this,
                &TicketDetail::_placeAction);
        connect(area->verticalScrollBar(), &QScrollBar::rangeChanged, this,
                &TicketDetail::_placeAction);
    }
    if (_action) _action->raise();
    _placeAction();
}

void TicketDetail::_placeAction() {
    if (!_action) return;
    // Out of sight while the shown tab is scrolled to its very end (it would cover the
    // last lines), back as soon as the agent scrolls up or turns to another tab.
    const auto* area = qobject_cast<QAbstractScrollArea*>(_pages->currentWidget());
    const QScrollBar* bar = area ? area->verticalScrollBar() : nullptr;
    // A maximum of 0 means that the content fits and nothing can be scrolled, so the button stays.
    // With a maximum of 640 it is hidden at 640 and back at 639.
    const bool atEnd = _pages->currentWidget() == _task
                           ? _taskAtEnd
                           : bar && bar->maximum() > 0 && bar->value() >= bar->maximum();
    // The shift has to clear the button's bottom margin (20 scaled plus 75) and its disc (52 + 16
    // scaled): 88 scaled plus 75, which 100 scaled plus 75 covers.
    const double offset = atEnd ? user_interface::px(_p.scale.sy, 100) + 75 : 0;
    // The cast holds because _action is assigned in one place, and there it is a UtilsButton.
    auto* button = static_cast<user_interface::UtilsButton*>(_action);
    if (button->offset() != offset) button->setOffset(offset);
}

// _show must come first: it raises _version, which discards a fetch under way, and makes the
// _history used below. The opener is told last, when the page already shows the update.
void TicketDetail::_onUpdateSuccess(const core::Ticket& updated) {
    _show(updated, false);
    if (_d.presets) _d.presets->add(GetPresetsEvent{});
    _tabs->setCurrentIndex(1);
    _history->verticalScrollBar()->setValue(0);
    if (_p.onUpdateSuccess) _p.onUpdateSuccess(updated);
}

// Acts on the tab now shown; a page that is not itself a scroll area is left as it is.
void TicketDetail::_scrollToTop() {
    if (auto* area = qobject_cast<QAbstractScrollArea*>(_pages->currentWidget()))
        area->verticalScrollBar()->setValue(0);
}

// The chat picture behind the page.
void TicketDetail::paintEvent(QPaintEvent*) { paintChatBackground(this); }

}  // namespace dashboard

#include "moc_ticket_detail.cpp"
