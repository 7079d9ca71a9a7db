/*
 * Shows a contact's call-result form and its recorded call actions in two tabs, and opens that
 * page on the navigator. The page starts on a spinner and builds its tabs once, when the customer
 * detail has settled; then it fetches the history and the call actions from holders found through
 * the scope. Each holder's state is narrowed to this contact by `_idCampaignPhonestock` and handed
 * on: rows to setRows, call actions to _showActions, which picks what the first tab shows. The
 * history list redraws itself whole on a change.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/note_history_contact.h"

#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/blocs/customer/customer_detail_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "dashboard/presentation/widgets/tabs/swipe_tab_view.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/utils/page_transition.h"

namespace dashboard {

namespace looks = style::contacts;

namespace {

// The text is read once, in the language current at the call. The page therefore sets it again on
// `_noActions` after a switch, while the history list makes a new box with each redraw that finds
// no rows.
QLabel* noDataBox(QWidget* parent) {
    auto* box = new QLabel(ModuleLocalization::of(parent).noData, parent);
    box->setAlignment(Qt::AlignCenter);
    box->setMinimumHeight(120);
    box->setStyleSheet(
        QStringLiteral("background:%1;color:%2")
            .arg(QColor(looks::noDataBack).name(), QColor(looks::historyText).name()));
    return box;
}

// One entry of the history list. It holds no open state of its own: `open` only decides at
// construction whether the details are built, so opening or closing a row means making it anew.
class HistoryRow : public QWidget {
  public:
    HistoryRow(const ContactData& d, bool open, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        const auto& s = ModuleLocalization::of(parent);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 4, 0, 4);
        auto* line = new QHBoxLayout;
        // The stretches 1, 2 and 2 match those of the header in HistoryContact::_draw; changing
        // one side alone would put the columns out of line.
        line->addWidget(new QLabel(d.id, this), 1);
        line->addWidget(new QLabel(d.tenKh, this), 2);
        auto* status = new QLabel(d.name, this);
        status->setWordWrap(true);
        status->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        line->addWidget(status, 2);
        column->addLayout(line);
        if (!open) return;
        auto* panel = new QWidget(this);
        panel->setObjectName(QStringLiteral("HistoryDetails"));
        panel->setAutoFillBackground(true);
        QPalette pal = panel->palette();
        pal.setColor(QPalette::Window, QColor(looks::detailBack));
        panel->setPalette(pal);
        auto* details = new QVBoxLayout(panel);
        for (const auto& [label, value] :
             {std::pair{s.operation, d.action}, std::pair{s.note, d.callNote},
              std::pair{s.date, d.date}}) {
            auto* l = new QHBoxLayout;
            auto* head = new QLabel(label + QStringLiteral(" :"), panel);
            head->setStyleSheet(QStringLiteral("color:%1").arg(QColor(looks::historyLabel).name()));
            l->addWidget(head);
            auto* v = new QLabel(value, panel);
            v->setWordWrap(true);
            v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            v->setStyleSheet(head->styleSheet());
            l->addWidget(v, 1);
            details->addLayout(l);
        }
        column->addWidget(panel);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap) _onTap();
    }

  private:
    std::function<void()> _onTap;
};

}  // namespace

// ---- HistoryContact

HistoryContact::HistoryContact(user_interface::Scale scale, QWidget* parent)
    : QWidget(parent), _scale(std::move(scale)) {
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(int(_scale.sx(10)), int(_scale.sy(8)), int(_scale.sx(10)), 0);
    _draw();
}

// `_open` must stay as long as `_rows`, since _draw reads both by the same index. The length check
// compares with the old rows, so it comes before the move. With the same length an open row 1
// stays open, even if row 1 now holds another record.
void HistoryContact::setRows(std::vector<ContactData> rows) {
    if (rows.size() != _rows.size()) _open.assign(rows.size(), false);
    _rows = std::move(rows);
    _draw();
}

int HistoryContact::openRow() const {
    for (int i = 0; i < int(_open.size()); ++i)
        if (_open[std::size_t(i)]) return i;
    return -1;
}

// Clears every flag, then sets the tapped one to the opposite of what it was. With row 1 of three
// open, tapping 2 gives false, false, true; tapping 2 again gives all false. The range check drops
// a queued tap whose row has gone since.
void HistoryContact::tapRow(int row) {
    if (row < 0 || row >= int(_open.size())) return;
    const bool was = _open[std::size_t(row)];
    _open.assign(_open.size(), false);
    _open[std::size_t(row)] = !was;
    _draw();
}

// Rebuilds everything from `_rows` and `_open`. The old widgets are deleted at once, not later, so
// this must not run inside an event handler of one of its rows.
void HistoryContact::_draw() {
    while (auto* item = _column->takeAt(0)) {
        delete item->widget();
        delete item->layout();
        delete item;
    }
    if (_rows.empty()) {
        _column->addWidget(noDataBox(this));
        _column->addStretch(1);
        return;
    }
    const auto& s = ModuleLocalization::of(this);
    auto* header = new QWidget(this);
    auto* h = new QHBoxLayout(header);
    h->setContentsMargins(0, 0, 0, 0);
    for (const auto& [text, stretch] : {std::pair{QStringLiteral("ID"), 1},
                                        std::pair{s.customerName, 2}, std::pair{s.status, 2}}) {
        auto* l = new QLabel(text, header);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        if (stretch == 2 && text == s.status) l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        h->addWidget(l, stretch);
    }
    _column->addWidget(header);
    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* list = new QWidget(scroll);
    auto* rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    for (int i = 0; i < int(_rows.size()); ++i) {
        auto* row = new HistoryRow(
            _rows[std::size_t(i)], _open[std::size_t(i)],
            [this, i] {
                // The tap is queued because tapRow redraws and so deletes the very row whose
                // mousePressEvent is still running, along with the `_onTap` being called. The
                // inner lambda holds its own copy of `i`, and with `this` as the receiver the call
                // is dropped if the list is destroyed first.
                QMetaObject::invokeMethod(
                    this, [this, i] { tapRow(i); }, Qt::QueuedConnection);
            },
            list);
        row->setObjectName(QStringLiteral("HistoryRow%1").arg(i));
        rows->addWidget(row);
    }
    rows->addStretch(1);
    scroll->setWidget(list);
    _column->addWidget(scroll, 1);
}

// ---- NoteHistoryContact

NoteHistoryContact::NoteHistoryContact(qint64 idCampaignPhonestock, qint64 idCampaign,
                                       std::optional<int> initialTab, QWidget* parent)
    : QWidget(parent),
      _idCampaignPhonestock(idCampaignPhonestock),
      _idCampaign(idCampaign),
      _initialTab(initialTab.value_or(0)) {
    setObjectName(QStringLiteral("NoteHistoryContact"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* bar = new user_interface::AppbarCustom1(ModuleLocalization::of(this).contactNotes,
                                                  user_interface::Scale::current(), this);
    column->addWidget(bar);
    // Left open while the agent switches the language, the page takes the new one at once.
    user_interface::followLanguage(this);
    // Before _showTabs has run, the title is the only text to change; the tabs read the current
    // language themselves when they are built.
    user_interface::CurrentLanguage::listen(this, [this, bar] {
        const auto& s = ModuleLocalization::of(this);
        bar->titleLabel()->setText(s.contactNotes);
        if (!_tabs) return;
        _tabs->setTitles({s.contactResult, s.contactHistory});
        _noActions->setText(s.noData);
        // Handing the list its own rows forces a redraw in the new language; the length is
        // unchanged, so an open row stays open.
        _history->setRows(_history->rows());
        if (_form) _form->retranslate();
    });
    _body = new QStackedWidget(this);
    // A range of 0 to 0 makes the bar a busy indicator. As the first widget in the stack it is the
    // one shown until _showTabs switches away.
    auto* spinner = new QProgressBar(_body);
    spinner->setRange(0, 0);
    spinner->setTextVisible(false);
    spinner->setMaximumHeight(6);
    _body->addWidget(spinner);
    column->addWidget(_body, 1);

    auto& scope = foundation::Scope::of(this);
    if (auto* detail = scope.findOrBuild<CustomerDetailBloc>()) {
        // Listening starts before the request, so an answer that comes at once is not missed.
        // Later settled states find `_tabs` set and build nothing twice.
        detail->listen(this, [this](const CustomerDetailState& s) {
            if (s.settled() && !_tabs) _showTabs();
        });
        detail->add(FetchCustomerDetailById{_idCampaignPhonestock});
    } else {
        _showTabs();
    }
}

bool NoteHistoryContact::showsSpinner() const { return _tabs == nullptr; }

// Meant to run once: it makes the tabs and starts the listeners. The panes are put in place before
// any holder is asked, because the listeners write to `_history` and to the first pane's stack.
void NoteHistoryContact::_showTabs() {
    const auto& s = ModuleLocalization::of(this);
    _tabs = new SwipeTabView({s.contactResult, s.contactHistory}, user_interface::Scale::current(),
                             _body, _initialTab);
    _noActions = noDataBox(_tabs);
    auto* pane0 = new QStackedWidget(_tabs);
    pane0->addWidget(_noActions);
    // Call actions that failed to come are said, with a way to ask again.
    auto* again = new user_interface::BoxButton(
        {.onTap =
             [this] {
                 if (auto* a = foundation::Scope::of(this).findOrBuild<CallActionBloc>())
                     a->add(FetchCallAction{_idCampaignPhonestock});
             },
         .label = s.reload},
        nullptr);
    _actionsFailed =
        new user_interface::ErrorView({.message = s.loadFailed, .button = again}, pane0);
    _actionsFailed->setObjectName(QStringLiteral("CallActionsFailed"));
    pane0->addWidget(_actionsFailed);
    _tabs->setPane(0, pane0);
    _history = new HistoryContact(user_interface::Scale::current(), _tabs);
    _tabs->setPane(1, _history);
    _body->addWidget(_tabs);
    _body->setCurrentWidget(_tabs);

    auto& scope = foundation::Scope::of(this);
    if (auto* history = scope.findOrBuild<HistoryContactBloc>()) {
        history->listen(this, [this](const HistoryContactState& st) {
            _history->setRows(st.rowsOf(_idCampaignPhonestock));
        });
        _history->setRows(history->state().rowsOf(_idCampaignPhonestock));
        history->add(FetchHistoryContact{_idCampaign, _idCampaignPhonestock});
    }
    if (auto* actions = scope.findOrBuild<CallActionBloc>()) {
        actions->listen(this, [this](const CallActionState&) { _showActions(); });
        actions->add(FetchCallAction{_idCampaignPhonestock});
    }
    _showActions();
}

// The form once this contact's actions are at hand; when they come again (a fetch ended)
// it takes them and keeps what the agent entered.
void NoteHistoryContact::_showActions() {
    auto* actions = foundation::Scope::of(this).findOrBuild<CallActionBloc>();
    const auto action =
        actions ? actions->state().callActionOf(_idCampaignPhonestock) : std::nullopt;
    auto* pane0 = static_cast<QStackedWidget*>(_tabs->pane(0));
    if (_form && action && action->data) {
        _form->setCallAction(*action);
        pane0->setCurrentWidget(_formScroll);
        return;
    }
    if (_form) {
        // Loading again, or nothing for this contact: the form waits unchanged.
        if (action && !action->data) pane0->setCurrentWidget(_noActions);
        return;
    }
    if (!action || !action->data) {
        // The failure view is only for a contact with no entry at all. An entry that came without
        // data shows the no-data box even if the holder is in its error state, and so does a fetch
        // still running.
        const bool failed = actions && actions->state().is(CallActionState::Kind::CallActionError);
        pane0->setCurrentWidget(failed && !action ? static_cast<QWidget*>(_actionsFailed)
                                                  : _noActions);
        return;
    }
    auto* scroll = new QScrollArea(pane0);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // Built only on the first actions with data; from then on the branches above keep this one
    // form, so the agent's entries outlive a refetch.
    _form = new ResultContact(*action, _idCampaignPhonestock, _idCampaign,
                              user_interface::Scale::current(), scroll);
    scroll->setWidget(_form);
    _formScroll = scroll;
    pane0->addWidget(scroll);
    pane0->setCurrentWidget(scroll);
}

// Without a context or a navigator nothing is pushed and the caller gets an invalid QVariant.
// `context` is used only before the wait, so it may be destroyed while the page is open.
QCoro::Task<QVariant> openNoteHistoryContact(QWidget* context, qint64 idCampaignPhonestock,
                                             qint64 idCampaign, std::optional<int> initialTab) {
    auto* navigator = context ? foundation::Navigator::of(context) : nullptr;
    if (!navigator) co_return QVariant();
    auto* route = new user_interface::PageTransition(
        new NoteHistoryContact(idCampaignPhonestock, idCampaign, initialTab, navigator),
        user_interface::PageTransitionType::slideToLeft);
    const QVariant result = co_await navigator->pushForResult(route);
    co_return result;
}

// The contact pages lie on their picture.
void NoteHistoryContact::paintEvent(QPaintEvent*) { paintContactBackground(this); }

}  // namespace dashboard

#include "moc_note_history_contact.cpp"
