/*
 * Shows one tab and one paged ticket list for each preset held by the preloads bloc, and keeps
 * them in step with the presets bloc and the app bus. _rebuildTabs decides which lists live on: it
 * compares identity strings, so a new keyword, filter serial or reload count replaces the lists,
 * while an unchanged identity keeps its list. Changes to single tickets are shown on their cards
 * at once and set _needsReload, which is spent on the next turn to another tab. Tabs, pages and
 * _identities follow the order of the held presets.
 */
#include "dashboard/presentation/screens/ticket/ticket_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "dashboard/presentation/widgets/list/tickets.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace {
// The preset the list turns to after the agent created a ticket.
constexpr qint64 kMyCreatedPreset = 104;
}  // namespace

PresetTabBar::PresetTabBar(user_interface::Scale scale, QWidget* parent)
    : QTabBar(parent), _scale(std::move(scale)) {
    setDrawBase(false);
    // Tabs keep the width of their full text; when they do not all fit, the bar scrolls instead of
    // stretching, shrinking or cutting them.
    setExpanding(false);
    setUsesScrollButtons(true);
    setElideMode(Qt::ElideNone);
    setDocumentMode(true);
    const int r = user_interface::px(_scale.sy, 16);
    // Each arg call fills the lowest-numbered marker left, so the calls must follow the numbering:
    // five numbers for %1 to %5, then both colours together for %6 and %7.
    setStyleSheet(QStringLiteral("QTabBar::tab { background: transparent; color: %6;"
                                 " border: none; padding: %1px %2px; margin: %3px %4px; }"
                                 "QTabBar::tab:selected { background: %7; color: black;"
                                 " border-radius: %5px; }")
                      .arg(user_interface::px(_scale.sy, 8))
                      .arg(user_interface::px(_scale.sx, 16))
                      .arg(user_interface::px(_scale.sy, 6))
                      .arg(user_interface::px(_scale.sx, 4))
                      .arg(r)
                      .arg(ticket_colors::css(ticket_colors::black(60)),
                           ticket_colors::css(ticket_colors::tabPill())));
    setFont(user_interface::interFont(user_interface::px(_scale.sy, 15), 500));
}

// The dots go by tab index. The vector may be shorter than the bar, since dotAt answers false past
// its end.
void PresetTabBar::setDots(std::vector<bool> dots) {
    _dots = std::move(dots);
    update();
}

void PresetTabBar::paintEvent(QPaintEvent* e) {
    // The base class paints first, so the dots lie on top of the tabs.
    QTabBar::paintEvent(e);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // A white ring keeps the dot apart from the orange band behind the tabs.
    p.setPen(QPen(Qt::white, 1.5));
    p.setBrush(ticket_colors::accent());
    const int d = user_interface::px(_scale.sy, 12);
    const int shift = user_interface::px(_scale.sy, 4);
    for (int i = 0; i < count(); ++i) {
        if (!dotAt(i)) continue;
        const QRect tab = tabRect(i);
        // With d 12 and shift 4, a tab whose right() is 99 gets its dot from x 83, 4 pixels below
        // the tab's top.
        p.drawEllipse(QRect(tab.right() - d - shift, tab.top() + shift, d, d));
    }
}

TicketList::TicketList(Deps deps, Params params, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _p(std::move(params)) {
    const auto& t = ModuleLocalization::of(this);
    const auto& s = _p.scale;
    // The style sheet picks the list and its pages by object name, so the colours do not spread to
    // the other children. WA_StyledBackground is what makes a QWidget subclass paint such a
    // background.
    setObjectName(QStringLiteral("ticketList"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#ticketList { background: %2; border-radius: %1px; }"
                                 "#ticketPages { background: white; border-radius: %1px; }")
                      .arg(user_interface::px(s.sy, 20))
                      .arg(ticket_colors::css(ticket_colors::accent())));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    if (!_p.isBottomSheet) {
        // The top strip: a tap brings the selected tab's list to its top.
        auto* strip = new QWidget(this);
        strip->setFixedHeight(user_interface::px(s.sy, 13));
        strip->installEventFilter(this);
        column->addWidget(strip);
        // The tap only posts to the bus; the scrolling itself happens in the TicketScrollingToTop
        // branch below.
        user_interface::onEvent(strip, QEvent::MouseButtonRelease, [this] {
            if (_d.app) _d.app->add(core::TicketScrollToTop{});
        });
    }

    auto* header = new QHBoxLayout;
    header->setContentsMargins(user_interface::px(s.sx, 12), user_interface::px(s.sy, 8),
                               user_interface::px(s.sx, 12), user_interface::px(s.sy, 4));
    _title = new QLabel(t.ticketList, this);
    _title->setFont(user_interface::interFont(user_interface::px(s.sy, 22), 700));
    _title->setStyleSheet(QStringLiteral("color: white;"));
    if (_p.isFullPage) {
        auto* back = new QToolButton(this);
        back->setArrowType(Qt::LeftArrow);
        back->setAutoRaise(true);
        back->setObjectName(QStringLiteral("ticketListBack"));
        back->setStyleSheet(QStringLiteral("#ticketListBack { background: %2;"
                                           " border-radius: %1px; color: white; }")
                                .arg(user_interface::px(s.sy, 8))
                                .arg(ticket_colors::css(ticket_colors::backRed())));
        // onBack is read at the tap and not at connect time, so an action given later through
        // setBackAction takes effect.
        connect(back, &QToolButton::clicked, this, [this] {
            if (_p.onBack) _p.onBack();
        });
        // A square of its own beside the title, never stretched over it.
        const int side = user_interface::px(s.sy, 36);
        back->setFixedSize(side, side);
        header->addWidget(back, 0, Qt::AlignVCenter);
        header->addSpacing(user_interface::px(s.sx, 10));
        header->addWidget(_title, 1);
    } else {
        _title->setAlignment(Qt::AlignCenter);
        header->addWidget(_title);
    }
    column->addLayout(header);

    _tabs = new PresetTabBar(s, this);
    column->addWidget(_tabs);

    _searchField = new user_interface::SearchTextField(
        {.scale = s,
         .hint = t.inputSearchKeywords,
         .onSubmitted = [this](const QString& text) { _search(text); },
         .background = QColor(Qt::white)},
        this);
    // A language switch rewords the header and the search hint (the cards paint theirs).
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        // The strings are looked up anew at each switch. Tab texts are left alone here, as they
        // are made from the presets in _updateLabels.
        const auto& t = ModuleLocalization::of(this);
        _title->setText(t.ticketList);
        _searchField->input()->setPlaceholderText(t.inputSearchKeywords);
    });
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(user_interface::px(s.sx, 12), user_interface::px(s.sy, 8),
                                  user_interface::px(s.sx, 12), user_interface::px(s.sy, 8));
    searchRow->addWidget(_searchField);
    column->addLayout(searchRow);

    _pages = new QStackedWidget(this);
    _pages->setObjectName(QStringLiteral("ticketPages"));
    _pages->setAttribute(Qt::WA_StyledBackground);
    column->addWidget(_pages, 1);

    connect(_tabs, &QTabBar::currentChanged, this, &TicketList::_onTabChanged);
    // tabBarClicked comes from the mouse only, while currentChanged also fires when code sets the
    // index, so a rebuild that restores the selection does not spend the reload mark. It is
    // emitted before the bar switches, so currentIndex() is still the tab being left.
    connect(_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index != _tabs->currentIndex()) _reloadIfMarked();
    });

    // This is the way new presets reach the screen: the preloads change, and the tabs are rebuilt
    // from what they hold.
    _d.preloads->listen(this, [this](const core::PreloadsState&) { _rebuildTabs(); });
    _d.presets->listen(this, [this](const TicketPresetsState&) { _onPresetsState(); });
    if (_d.app) {
        _d.app->listen(this, [this](const core::AppState& state) {
            if (std::holds_alternative<core::MyCreatedTicket>(state)) {
                // With no presets held there is no tab to turn to.
                if (_held().empty()) return;
                _filters = {};
                ++_filtersSerial;
                // Emptied before the field, so if clearing the field submits an empty text,
                // _search finds the keyword unchanged and returns.
                _keyword.clear();
                _searchField->input()->clear();
                // The raised count gives every list a new identity, so _rebuildTabs replaces them
                // all. This runs before _selectPreset, which then turns to a fresh list.
                ++_reloadCount;
                _rebuildTabs();
                _d.presets->add(GetPresetsEvent{});
                _selectPreset(kMyCreatedPreset);
            } else if (std::holds_alternative<core::UpdatedTicket>(state)) {
                if (_ownReloads > 0) {  // this list reloaded already when it asked
                    --_ownReloads;
                    return;
                }
                ++_reloadCount;
                _rebuildTabs();
            } else if (const auto* updated = std::get_if<core::TicketInfoUpdated>(&state)) {
                _onTicketUpdated(updated->ticket);
            } else if (const auto* refreshed = std::get_if<core::TicketRefreshed>(&state)) {
                _onTasksChanged(refreshed->ticket.id);
            } else if (const auto* task = std::get_if<core::TaskInfoUpdated>(&state)) {
                // A task a card lists was processed: that card fetches its ticket again.
                std::vector<qint64> holders;
                // Ids are gathered first and without repeats, because _onTasksChanged goes through
                // all the lists itself. A ticket shown in two tabs is thus handled once, not
                // twice.
                for (int i = 0; i < _pages->count(); ++i)
                    if (auto* list = tabList(i))
                        for (qint64 id : list->ticketsListing(task->task.id))
                            if (std::find(holders.begin(), holders.end(), id) == holders.end())
                                holders.push_back(id);
                for (qint64 id : holders) _onTasksChanged(id);
            } else if (const auto* created = std::get_if<core::TaskCreated>(&state)) {
                // The ticket's card counts the new task.
                if (created->ticketId > 0) _onTasksChanged(created->ticketId);
                // Set here as well, since _onTasksChanged is skipped when the task's ticket id is
                // 0 or less.
                _needsReload = true;
                _d.presets->add(GetPresetsEvent{});
            } else if (const auto* preset = std::get_if<core::TicketPresetChanged>(&state)) {
                _selectPreset(preset->id);
            } else if (std::holds_alternative<core::TicketScrollingToTop>(state)) {
                if (auto* list = tabList(_tabs->currentIndex())) list->scrollToTop();
            }
        });
    }

    // The tabs come first, from the presets already held, because _selectPreset ignores an id that
    // it cannot find. The start preset goes through the bus, so without an app bloc it has no
    // effect.
    _rebuildTabs();
    _d.presets->add(GetPresetsEvent{});
    if (_p.presetId && _d.app) _d.app->add(core::GoToTicketPreset{*_p.presetId});
}

void TicketList::setBackAction(std::function<void()> action) { _p.onBack = std::move(action); }

// A reference into the preloads' data, not a copy kept by this list.
const std::vector<core::Preset>& TicketList::_held() const { return _d.preloads->data().presets; }

// An index out of range gives null from the stack, and the cast passes null on.
Tickets* TicketList::tabList(int index) const {
    return qobject_cast<Tickets*>(_pages->widget(index));
}

int TicketList::tabCount() const { return _tabs->count(); }

// Keyword "vpn", filter serial 0, preset 104 and reload count 2 give "vpn 0 104 2". A keyword with
// spaces stays unambiguous, since the last three parts are plain numbers.
QString TicketList::_identity(qint64 presetId) const {
    return _keyword + QLatin1Char(' ') + QString::number(_filtersSerial) + QLatin1Char(' ') +
           QString::number(presetId) + QLatin1Char(' ') + QString::number(_reloadCount);
}

// Empties the stack, then refills it in the order of the held presets, taking back each list whose
// identity still matches and creating the others. Reordered presets therefore keep their loaded
// lists, while a new keyword matches none and starts every list again.
void TicketList::_rebuildTabs() {
    const auto& held = _held();
    _rebuilding = true;
    const int selected = _tabs->currentIndex();
    // Keep the lists whose identity stands; the others go.
    QHash<QString, Tickets*> kept;
    while (_pages->count() > 0) {
        auto* list = tabList(0);
        // removeWidget takes the page out of the stack without deleting it, so the list can be put
        // back below. The pages behind it move up, which is why index 0 and the front identity
        // always belong together.
        _pages->removeWidget(list);
        const QString id = _identities.empty() ? QString() : _identities.front();
        if (!_identities.empty()) _identities.erase(_identities.begin());
        kept.insert(id, list);
    }
    std::vector<QString> identities;
    for (const auto& preset : held) {
        const QString id = _identity(preset.id);
        Tickets* list = kept.take(id);
        if (!list) {
            // Created without a parent; addWidget below hands it to the stack.
            list = new Tickets(
                *_d.repository,
                {.preset = preset,
                 .keyword = _keyword,
                 .filters = _filters,
                 .scale = _p.scale,
                 .onTapped = [this](TicketCardArea area,
                                    const core::Ticket& ticket) { _onTapped(area, ticket); },
                 .onTaskTapped =
                     [this](TaskCardArea area, const core::Ticket& ticket, const core::Task& task) {
                         // In picker mode any tap on the card picks its ticket.
                         if (_p.onPicked) {
                             _p.onPicked(ticket);
                             return;
                         }
                         // Permissions are asked for at each tap, so a change of rights applies to
                         // lists already built.
                         const auto can =
                             _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
                         // The status chip takes its own tap: the task's processing form.
                         if (area == TaskCardArea::status) {
                             if (can.updateTask && _d.actions.showTaskUpdating)
                                 _d.actions.showTaskUpdating(this, task);
                             // Returns even when the form may not open, so a tap on the status
                             // chip never opens the task instead.
                             return;
                         }
                         if (can.viewTask && _d.actions.openTask) _d.actions.openTask(this, task);
                     },
                 .myId = _d.myId,
                 .presets = _d.presets});
        }
        _pages->addWidget(list);
        identities.push_back(id);
    }
    // take() removed each reused list from the hash, so only the unclaimed ones are left.
    // deleteLater waits for the event loop, so a list whose own callback led here is not destroyed
    // in the middle of it.
    for (auto* gone : kept) gone->deleteLater();
    _identities = std::move(identities);
    while (_tabs->count() > int(held.size())) _tabs->removeTab(_tabs->count() - 1);
    while (_tabs->count() < int(held.size())) _tabs->addTab(QString());
    // Added tabs have an empty text until this call names them.
    _updateLabels();
    // The first build finds -1 and falls back to tab 0, and so does a selection beyond the new
    // end: index 4 with three presets left becomes 0.
    const int index = selected >= 0 && selected < _tabs->count() ? selected : 0;
    if (_tabs->count() > 0) {
        _tabs->setCurrentIndex(index);
        // Set directly, because the bar emits nothing when its index stays the same, although the
        // stack was emptied and refilled.
        _pages->setCurrentIndex(index);
    }
    _rebuilding = false;
}

void TicketList::_updateLabels() {
    const auto& held = _held();
    const auto counts = presetTabCounts(held, ticketPresetsData(_d.presets->state()).presets);
    std::vector<bool> dots;
    // Stops at the shorter of presets and tabs, as the held presets can differ from the bar until
    // it is rebuilt. A preset without a count is treated as 0 and gets no dot.
    for (int i = 0; i < int(held.size()) && i < _tabs->count(); ++i) {
        const qint64 count = i < int(counts.size()) ? counts[std::size_t(i)] : 0;
        _tabs->setTabText(i, presetTabLabel(held[std::size_t(i)], count));
        dots.push_back(count > 0);
    }
    _tabs->setDots(std::move(dots));
}

// Loaded presets that differ from the held ones are handed to the preloads, whose listener
// rebuilds the tabs and labels, hence the early return. Otherwise only the counts can have moved,
// and the lists stay untouched.
void TicketList::_onPresetsState() {
    const auto& state = _d.presets->state();
    if (const auto* loaded = std::get_if<TicketPresetLoaded>(&state)) {
        if (presetsChanged(loaded->presets, _held())) {
            _d.preloads->add(core::SetPresetsEvent{loaded->presets});
            return;
        }
    }
    _updateLabels();
}

// The text is trimmed before comparing, so submitting " vpn " after "vpn" reloads nothing. A real
// change alters every identity and so replaces the list in every tab.
void TicketList::_search(const QString& text) {
    const QString keyword = text.trimmed();
    if (keyword == _keyword) return;
    _keyword = keyword;
    _rebuildTabs();
}

// An id that no held preset has leaves the selection as it is.
void TicketList::_selectPreset(qint64 id) {
    const auto& held = _held();
    for (int i = 0; i < int(held.size()); ++i) {
        if (held[std::size_t(i)].id != id) continue;
        // Reloading comes before turning, because _rebuildTabs puts the selection back on the tab
        // being left. The check on the index keeps the mark when the preset is already selected.
        if (i != _tabs->currentIndex()) _reloadIfMarked();
        _tabs->setCurrentIndex(i);
        return;
    }
}

void TicketList::_reloadIfMarked() {
    if (!_needsReload) return;
    _needsReload = false;
    // Every list on screen reloads on the bus's answer; this one at once, so the tab it
    // turns to loads only the fresh list.
    ++_reloadCount;
    _rebuildTabs();
    if (_d.app) {
        // A count rather than a flag, so two requests made before an answer skip two UpdatedTicket
        // states. It is raised before the event is added, so it already stands if the answer
        // arrives within that call.
        ++_ownReloads;
        _d.app->add(core::UpdateTicket{});
    }
}

void TicketList::_onTabChanged(int index) {
    // While a rebuild trims surplus tabs, the bar can report an index without a page, such as 3
    // when only three pages are left, and it reports -1 once it is empty.
    if (index >= 0 && index < _pages->count()) _pages->setCurrentIndex(index);
}

// The new ticket is offered to every list, as several presets can show it. Which presets it
// belongs to may have changed too, so the lists are marked for a reload and the counts are
// requested now.
void TicketList::_onTicketUpdated(const core::Ticket& ticket) {
    for (int i = 0; i < _pages->count(); ++i)
        if (auto* list = tabList(i)) list->replace(ticket);
    _needsReload = true;
    _d.presets->add(GetPresetsEvent{});
}

// Only the id is known here, so the lists fetch the ticket again instead of being handed a new
// one.
void TicketList::_onTasksChanged(qint64 id) {
    _needsReload = true;
    for (int i = 0; i < _pages->count(); ++i)
        if (auto* list = tabList(i)) list->refetch(id);
}

TicketCardChanges TicketList::_changesOf(qint64 id) {
    // The callbacks are handed to another screen, which may outlive this list. QPointer becomes
    // null when the list is deleted, and a late call then does nothing.
    QPointer<TicketList> self = this;
    return {.onUpdateSuccess =
                [self](const core::Ticket& updated) {
                    if (self) self->_onTicketUpdated(updated);
                },
            .onTaskUpdateSuccess =
                [self, id] {
                    if (self) self->_onTasksChanged(id);
                }};
}

void TicketList::_onTapped(TicketCardArea area, const core::Ticket& ticket) {
    // Picking comes before any permission check or action, so in picker mode every area of the
    // card acts alike.
    if (_p.onPicked) {
        _p.onPicked(ticket);
        return;
    }
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    // Actions are tested before each call because calling an empty std::function throws.
    const auto& a = _d.actions;
    switch (area) {
        case TicketCardArea::title:
        case TicketCardArea::content:
            if (can.viewTicket && a.openDetail) a.openDetail(this, ticket, _changesOf(ticket.id));
            break;
        case TicketCardArea::status:
            if (can.updateTicket && a.showUpdating) a.showUpdating(this, ticket);
            break;
        case TicketCardArea::tasks:
            // A ticket with no tasks has nothing to list, so this tap does nothing even when the
            // right is there.
            if (ticket.tasks.countTotal > 0 && can.listTask && a.showTaskList)
                a.showTaskList(this, ticket, _changesOf(ticket.id));
            break;
        case TicketCardArea::customer:
            if (can.viewCustomer && a.openCustomer)
                a.openCustomer(this, ticket.customer.id, ticket.customer.name);
            break;
        case TicketCardArea::creator:
            if (a.openUser) a.openUser(this, ticket.users.requester);
            break;
        case TicketCardArea::owner:
            if (a.openUser) a.openUser(this, ticket.users.solver);
            break;
        case TicketCardArea::none:
            break;
    }
}

}  // namespace dashboard

#include "moc_ticket_list.cpp"
