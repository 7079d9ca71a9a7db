/*
 * Shows the contacts of one campaign with a search field, store, employee and status filters, and
 * a selection mode for transferring contacts. User actions become events on the CustomerListBloc;
 * its states come back through _show, which fills the model, picks the spinner, the list or the
 * no-data text, and brings the buttons in line. Scrolling near the end asks for a further page
 * through _maybeLoadMore. Taps reach tapRow through an event filter on the list's viewport, and
 * the delegate tells which part of the row was hit. _selectMode and the model's checkbox flag
 * change together, in pressTransfer.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/customer_list_screen.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/services/connectivity.h"
#include "dashboard/presentation/blocs/campaign_store_bloc.h"
#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/contact_actions.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/transfer_list_store.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "dashboard/presentation/widgets/contacts/contact_list_model.h"
#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/searchable_dropdown.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace looks = style::contacts;
using Kind = core::CustomerListState::Kind;
using user_interface::MyToast;
using user_interface::MyToastType;

namespace {
QToolButton* iconButton(const QString& path, int size, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setAutoRaise(true);
    b->setIcon(QIcon(user_interface::AssetGenImage{path, {}, {}}.pixmap(QSizeF(size, size))));
    b->setIconSize(QSize(size, size));
    return b;
}
}  // namespace

// The widgets are built first and the blocs connected after, because the listeners write straight
// into the pickers, the model and the buttons. A missing isLocked counts as not locked; a given
// call status becomes the filter of the first page.
CustomerListScreen::CustomerListScreen(qint64 idCampaign, std::optional<bool> isLocked,
                                       std::optional<qint64> idCallResultStatus, QWidget* parent)
    : QWidget(parent),
      _idCampaign(idCampaign),
      _isLocked(isLocked.value_or(false)),
      _idCallResultStatus(idCallResultStatus) {
    setObjectName(QStringLiteral("CustomerListScreen"));
    const auto& s = ModuleLocalization::of(this);
    const auto scale = user_interface::Scale::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new user_interface::AppbarCustom1(s.customerList, scale, this));
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("ContactPanel"));
    panel->setStyleSheet(QStringLiteral("#ContactPanel{background:%1;border-radius:12px}")
                             .arg(QColor(looks::panel).name()));
    auto* inner = new QVBoxLayout(panel);
    inner->addWidget(_buildSearchBar());
    inner->addWidget(_buildFilterPanel());
    auto* white = new QWidget(panel);
    white->setObjectName(QStringLiteral("ContactWhite"));
    white->setStyleSheet(QStringLiteral("#ContactWhite{background:white;border-radius:10px}"));
    auto* whiteColumn = new QVBoxLayout(white);
    whiteColumn->addWidget(_buildHeader());
    _area = new QStackedWidget(white);
    // Until the first rows: the brand spinner centred in the list's box.
    auto* spinnerBox = new QWidget(_area);
    spinnerBox->setObjectName(QStringLiteral("ContactListSpinner"));
    auto* spinnerLayout = new QVBoxLayout(spinnerBox);
    spinnerLayout->addWidget(new ProgressRing(QColor::fromRgba(looks::accent), 2, spinnerBox), 0,
                             Qt::AlignCenter);
    // Has to be the first page added: _show returns to the spinner by index 0, and a stacked
    // widget displays its first page until told otherwise.
    _area->addWidget(spinnerBox);
    // The no-data text lies in a scroll area of its own, so that it can be pulled (or F5
    // pressed) to start the list again, as the list can.
    auto* noDataArea = new QScrollArea(_area);
    noDataArea->setObjectName(QStringLiteral("ContactNoData"));
    noDataArea->setFrameShape(QFrame::NoFrame);
    noDataArea->setWidgetResizable(true);
    _noData = new QLabel(s.noData, noDataArea);
    _noData->setAlignment(Qt::AlignCenter);
    _noData->setWordWrap(true);
    noDataArea->setWidget(_noData);
    // It lies on the white panel as the text alone did.
    noDataArea->viewport()->setAutoFillBackground(false);
    _noData->setAutoFillBackground(false);
    // Kept as well as the label, because the scroll area is the page the stack switches to, while
    // the label only carries the text.
    _noDataArea = noDataArea;
    _area->addWidget(noDataArea);
    user_interface::PullToRefresh::attach(noDataArea, [this] { _firstPage(); });
    _list = new QListView(_area);
    _list->setObjectName(QStringLiteral("ContactList"));
    _list->setFrameShape(QFrame::NoFrame);
    // Scrolling per pixel makes the bar's range a height in pixels, so the threshold in
    // _maybeLoadMore is a share of that height and not a number of rows.
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _model = new ContactListModel(_list);
    // The delegate gets a function for its texts, not the texts themselves, so they are looked up
    // again when it asks. The agent's id, by contrast, is read once, here.
    _delegate = new ContactRowDelegate(
        scale, [this]() -> const auto& { return ModuleLocalization::of(this); },
        signedInUserId(this), _list);
    _list->setModel(_model);
    _list->setItemDelegate(_delegate);
    // An item view receives its mouse events on the viewport, so a filter on the list itself would
    // miss the taps.
    _list->viewport()->installEventFilter(this);
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _maybeLoadMore(); });
    // The range can change while the value stays put, for instance when the window grows or rows
    // arrive below, and the end may then be near without any scrolling.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _maybeLoadMore(); });
    _area->addWidget(_list);
    // Pulled past its top (or F5) the list starts again at its first page.
    user_interface::PullToRefresh::attach(_list, [this] { _firstPage(); });
    whiteColumn->addWidget(_area, 1);
    inner->addWidget(white, 1);
    column->addWidget(panel, 1);

    auto& scope = foundation::Scope::of(this);
    _bloc = scope.findOrBuild<core::CustomerListBloc>();
    // Listening starts before _firstPage sends its request, so that the states it causes are not
    // missed.
    if (_bloc) _bloc->listen(this, [this](const core::CustomerListState& st) { _show(st); });
    _firstPage();
    // The store picker lists the stores of the ticket choice lists, asked again here.
    if (auto* items = scope.findOrBuild<TicketItemsBloc>()) {
        items->listen(
            this, [this, items](const TicketItemsState&) { _showStores(items->data().stores); });
        // Stores the bloc already holds are shown at once; the request below may bring a newer
        // list through the listener.
        _showStores(items->data().stores);
        items->add(GetTicketItemsEvent{});
    }
    if (auto* statuses = scope.findOrBuild<FilterCallStatusBloc>()) {
        statuses->listen(this, [this](const FilterCallStatusState& st) { _showStatuses(st); });
        statuses->add(FetchFilterCallStatusEvent{});
    }
    // Nothing is requested here: employees are fetched when a store is chosen in the filter panel,
    // and the answer arrives in this listener. An answer without a list empties the picker.
    if (auto* users = scope.findOrBuild<UserStoreBloc>())
        users->listen(this, [this, users](const UserStoreState&) {
            std::vector<SearchableDropdown::Item> items;
            if (const auto& list = users->data().orderStore.data)
                for (const auto& u : *list)
                    items.push_back({u.userId.value_or(0), u.userName.value_or(QString())});
            _employees->setItems(std::move(items));
        });
    if (auto* approvals = scope.findOrBuild<CampaignApprovalBloc>())
        approvals->listen(this, [this](const CampaignApprovalState& st) { _showReopenAnswer(st); });
    _refreshButtons();
    user_interface::followLanguage(this);
}

void CustomerListScreen::_requestReopen() {
    auto* approvals = foundation::Scope::of(this).findOrBuild<CampaignApprovalBloc>();
    if (!approvals) return;
    // The number is stored before the event goes out, so that even an answer delivered during
    // add() is recognised. A second request replaces it, and the answer to the earlier one is then
    // ignored.
    _reopenRequest = approvals->nextRequest();
    approvals->add(RequestCampaignReopen{_reopenRequest, _idCampaign});
}

// The bloc also reports on requests made elsewhere, so a state counts here when it carries the
// number this screen is waiting for. Zero means that nothing is awaited. Once matched, the number
// is cleared, which keeps a repeated state from being told twice.
void CustomerListScreen::_showReopenAnswer(const CampaignApprovalState& state) {
    if (!_reopenRequest) return;
    const auto& s = ModuleLocalization::of(this);
    if (const auto* answered = std::get_if<CampaignApprovalAnswered>(&state)) {
        if (answered->request != _reopenRequest) return;
        _reopenRequest = 0;
        const QString text = answered->answer.messageText();
        // The answer's own text comes first. Without one, a refusal gets the general failure text
        // and a success stays silent.
        if (!text.isEmpty())
            MyToast::show(text,
                          answered->answer.success ? MyToastType::success : MyToastType::fail);
        else if (!answered->answer.success)
            MyToast::show(s.unachievable, MyToastType::fail);
    } else if (const auto* failed = std::get_if<CampaignApprovalFailed>(&state)) {
        if (failed->request != _reopenRequest) return;
        _reopenRequest = 0;
        MyToast::show(s.unachievable, MyToastType::fail);
    } else if (std::holds_alternative<CampaignApprovalInitial>(state)) {
        _reopenRequest = 0;  // emptied at sign-out: no answer will come
    }
}

QWidget* CustomerListScreen::_buildSearchBar() {
    const auto& s = ModuleLocalization::of(this);
    auto* bar = new QWidget(this);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(0, 0, 0, 0);
    _search = new QLineEdit(bar);
    _search->setObjectName(QStringLiteral("ContactSearch"));
    _search->setPlaceholderText(s.enterSearchContent);
    // Creates the clear action that is looked up by its internal Qt name further down, so it has
    // to run before that lookup; otherwise clearing the field would not bring the list back.
    _search->setClearButtonEnabled(true);
    auto* find = _search->addAction(QIcon(user_interface::AssetGenImage{
                                        QStringLiteral("assets/icons/icon_search_contact.png"),
                                        {},
                                        {}}.pixmap(QSizeF(18, 18))),
                                    QLineEdit::LeadingPosition);
    // With an empty field the icon puts the cursor there instead of searching for nothing.
    connect(find, &QAction::triggered, this, [this] {
        if (_search->text().isEmpty())
            _search->setFocus();
        else if (_bloc)
            _bloc->add(core::SearchCustomerByAgent{_idCampaign, _search->text()});
    });
    connect(_search, &QLineEdit::returnPressed, this, [this] { _submitSearch(); });
    // The clear icon empties the field and brings the whole list back; typing alone (also
    // down to an empty field) sends nothing.
    if (auto* clear = _search->findChild<QAction*>(QStringLiteral("_q_qlineeditclearaction")))
        connect(clear, &QAction::triggered, this, [this] {
            if (_bloc) _bloc->add(core::FetchCustomerList{_idCampaign, 0});
        });
    row->addWidget(_search, 8);
    _filter = iconButton(QStringLiteral("assets/icons/icon_filter.png"), 30, bar);
    _filter->setObjectName(QStringLiteral("FilterButton"));
    connect(_filter, &QToolButton::clicked, this,
            [this] { _filterPanel->setVisible(!_filterPanel->isVisible()); });
    row->addWidget(_filter, 1);
    _transfer = iconButton(QStringLiteral("assets/icons/icon_filter_check.png"), 30, bar);
    _transfer->setObjectName(QStringLiteral("TransferButton"));
    connect(_transfer, &QToolButton::clicked, this, [this] { foundation::spawn(pressTransfer()); });
    row->addWidget(_transfer, 1);
    return bar;
}

// The store and employee pickers: what the agent types filters and opens the list, the
// list is 5 below the field and at most 200 high; choosing the entry of id 0 reports 0 and
// empties the field.
SearchableDropdown::Params CustomerListScreen::_pickerParams(const QString& hint,
                                                             SearchableDropdown* const* picker,
                                                             std::function<void(qint64)> onSelected,
                                                             std::function<void()> onClear) {
    const auto& s = ModuleLocalization::of(this);
    SearchableDropdown::Params p;
    p.hint = hint;
    p.notFound = s.noInformationFound;
    p.unnamed = s.noData;
    p.listGap = 5;
    p.maxListHeight = 200;
    p.onClear = std::move(onClear);
    // The parameters are built before the dropdown they belong to, so the address of the member is
    // captured instead of its value. It is read when an entry is chosen, and by then the member
    // points to the finished picker.
    p.onSelected = [picker,
                    onSelected = std::move(onSelected)](const SearchableDropdown::Item& item) {
        if (item.id == 0 && *picker) (*picker)->setText(QString());
        onSelected(item.id);
    };
    return p;
}

QWidget* CustomerListScreen::_buildFilterPanel() {
    const auto& s = ModuleLocalization::of(this);
    _filterPanel = new QWidget(this);
    auto* column = new QVBoxLayout(_filterPanel);
    column->setContentsMargins(0, 0, 0, 0);
    auto label = [&](const QString& text) {
        auto* l = new QLabel(text, _filterPanel);
        l->setStyleSheet(QStringLiteral("color:white;font-weight:500"));
        column->addWidget(l);
    };
    label(s.store);
    _stores = new SearchableDropdown(
        _pickerParams(
            s.listOfStores, &_stores,
            [this](qint64 id) {
                // Remembered because the employee filter sends the store along. With store 7 and
                // then employee 12 chosen, the second event carries 7 and 12; clearing the
                // employee goes back to the filter on store 7.
                _idStore = id;
                // The employees of the chosen store are asked for here and reach the second picker
                // through the listener set in the constructor.
                if (auto* users = foundation::Scope::of(this).findOrBuild<UserStoreBloc>())
                    users->add(FetchUserStore{id});
                if (_bloc) _bloc->add(core::FilterCustomerList{_idCampaign, id, 0});
            },
            [this] {
                // The employee belonged to the store just cleared, so that field is emptied too
                // before the unfiltered list is asked for.
                _employees->setText(QString());
                if (_bloc) _bloc->add(core::FetchCustomerList{_idCampaign, 0});
            }),
        _filterPanel);
    _stores->setObjectName(QStringLiteral("StorePicker"));
    column->addWidget(_stores);
    label(s.storeEmployee);
    _employees = new SearchableDropdown(
        _pickerParams(
            s.storeEmployee, &_employees,
            [this](qint64 id) {
                if (_bloc) _bloc->add(core::FilterCustomerByAgent{_idCampaign, _idStore, id});
            },
            [this] {
                if (_bloc) _bloc->add(core::FilterCustomerList{_idCampaign, _idStore, 0});
            }),
        _filterPanel);
    _employees->setObjectName(QStringLiteral("EmployeePicker"));
    column->addWidget(_employees);
    _filterPanel->hide();
    return _filterPanel;
}

QWidget* CustomerListScreen::_buildHeader() {
    const auto& s = ModuleLocalization::of(this);
    auto* header = new QWidget(this);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(8, 0, 8, 0);
    _checkAll = new QCheckBox(header);
    _checkAll->setObjectName(QStringLiteral("CheckAll"));
    // Uses clicked, which fires for the user's own click but not for setChecked. _refreshButtons
    // can therefore update the box without ticking or unticking the rows again.
    connect(_checkAll, &QCheckBox::clicked, this, [this](bool v) { setAllChecked(v); });
    _checkAll->hide();
    row->addWidget(_checkAll);
    const QString title =
        QStringLiteral("color:%1;font-weight:bold").arg(QColor(looks::headerTitle).name());
    auto* name = new QLabel(s.cusName, header);
    name->setStyleSheet(title);
    row->addWidget(name, 4);
    auto* phone = new QLabel(s.phone, header);
    phone->setStyleSheet(title);
    phone->setAlignment(Qt::AlignCenter);
    row->addWidget(phone, 2);
    _status = new QComboBox(header);
    _status->setObjectName(QStringLiteral("StatusFilter"));
    // Entry 0 is the column title and carries no data. Choosing it means no status filter, and
    // _showStatuses leaves it in place when it rebuilds the rest.
    _status->addItem(s.status);
    // The activated signal comes from a choice by the user, not from setCurrentIndex. _show and
    // _showStatuses can thus move the selection without sending another request.
    connect(_status, &QComboBox::activated, this, [this](int index) {
        if (!_bloc) return;
        const QVariant id = _status->itemData(index);
        if (!id.isValid())
            _bloc->add(core::FetchCustomerList{_idCampaign, 0});
        else
            _bloc->add(core::FilterCustomerByStatus{_idCampaign, id.toLongLong(), 0});
    });
    row->addWidget(_status, 2);
    return header;
}

QWidget* CustomerListScreen::emptyView() const { return _noDataArea; }
QLabel* CustomerListScreen::emptyText() const { return _noData; }

// Used at the start and for each pull to refresh. It asks for the list the screen was opened with:
// the status passed to the constructor if there was one, else the whole campaign, whatever search
// or filter was chosen since.
void CustomerListScreen::_firstPage() {
    if (!_bloc) return;
    if (_idCallResultStatus)
        _bloc->add(core::FilterCustomerByStatus{_idCampaign, *_idCallResultStatus, 0});
    else
        _bloc->add(core::FetchCustomerList{_idCampaign, 0});
}

// Sends the text as it stands, then gives up the focus so that the field stops taking keys.
void CustomerListScreen::_submitSearch() {
    if (_bloc) _bloc->add(core::SearchCustomerByAgent{_idCampaign, _search->text()});
    _search->clearFocus();
}

// Takes over a state in a fixed order: flags, failure message, rows, ticks, visible page, buttons.
// The flags are copied first because the early return for the spinner also refreshes the buttons.
void CustomerListScreen::_show(const core::CustomerListState& st) {
    _flags = st.customerList.displayButton;
    // A failed load is said (its rows, if any, stay on screen): the no-data text names the
    // failure, and a pull there, or on the list, starts the list again.
    const auto& s = ModuleLocalization::of(this);
    const bool failed = st.is(Kind::CustomerListError);
    if (failed && !_failureTold) MyToast::show(s.loadFailed, MyToastType::fail);
    // Remembers that the failure was told, so several error states in a row give one toast. A
    // state of another kind resets it, and a later failure is told again.
    _failureTold = failed;
    _noData->setText(failed ? s.loadFailed : s.noData);
    const bool shown = st.is(Kind::CustomerListLoaded) || st.is(Kind::CustomerListError);
    if (!shown) {
        // A state that is neither loaded nor failed shows the spinner. The model keeps its earlier
        // rows meanwhile, unseen.
        _area->setCurrentIndex(0);
        _refreshButtons();
        return;
    }
    // A list loaded again without the status (a contact's page or a transfer reloads the
    // campaign) no longer shows the status chosen in the header.
    if (st.is(Kind::CustomerListLoaded) && _bloc && !_bloc->statusFilter() &&
        _status->currentIndex() > 0)
        _status->setCurrentIndex(0);
    // Must be read before _refreshButtons sets the box from the model: new rows come in unticked,
    // and the wish to have all of them ticked would be lost.
    const bool wasAll = _checkAll->isChecked();
    _model->setRows(st.contacts);
    _model->setLoadingMore(st.isLoadingMore);
    // Check-all ticks the contacts shown, also those a new page brings.
    if (wasAll && !st.rows().empty()) _model->setAllChecked(true);
    // Also guards _maybeLoadMore, which would otherwise take an empty list, with its scroll bar at
    // 0 of 0, for one scrolled to its end.
    _hasRows = !st.rows().empty();
    _area->setCurrentWidget(_hasRows ? static_cast<QWidget*>(_list) : _noDataArea);
    _refreshButtons();
    // Queued because the list view lays out new rows later, and its scroll bar still has the old
    // range now. The call is also needed when a short page leaves the range at 0, as no scroll bar
    // signal follows then. With this object as context, a call still pending is dropped when the
    // screen is destroyed.
    QMetaObject::invokeMethod(
        this, [this] { _maybeLoadMore(); }, Qt::QueuedConnection);
}

void CustomerListScreen::_showStatuses(const FilterCallStatusState& st) {
    // Read before the entries go, so the chosen status can be found again by id. If it moved from
    // entry 2 to entry 4, entry 4 is selected; if it is gone, the selection falls back to the
    // title entry.
    const QVariant chosen = _status->currentData();
    while (_status->count() > 1) _status->removeItem(1);
    for (const auto& item : st.items()) _status->addItem(item.name, QVariant::fromValue(item.id));
    const int again = chosen.isValid() ? _status->findData(chosen) : -1;
    _status->setCurrentIndex(again > 0 ? again : 0);
}

// Several signals can lead here in quick succession, so the checks on the state matter: a page
// under way, or the last page already reached, sends nothing.
void CustomerListScreen::_maybeLoadMore() {
    if (!_bloc || !_hasRows || !_bloc->state().is(Kind::CustomerListLoaded) ||
        _bloc->state().hasReachedMax || _bloc->state().isLoadingMore)
        return;
    const auto* bar = _list->verticalScrollBar();
    // With a maximum of 1000 the next page is asked for from 900 on. With a maximum of 0 the rows
    // do not fill the view and the test holds at once, so pages follow until they do. The page
    // number counts ten rows to a page: 10 rows ask for page 2, and 25 rows for page 3.
    if (bar->value() >= 0.9 * bar->maximum())
        _bloc->add(core::FetchCustomerList{_idCampaign, qint64(_model->rows().size()) / 10 + 1});
}

// Brings the buttons in line with the flags and the model; call it after a change to the ticks or
// to the selection mode. Losing the search flag also closes an open filter panel, since the button
// that would close it disappears.
void CustomerListScreen::_refreshButtons() {
    _filter->setVisible(_flags.buttonSearch);
    _transfer->setVisible(_flags.buttonSearch);
    if (!_flags.buttonSearch) _filterPanel->hide();
    // The transfer icon appears when a press would open the transfer page, which takes visible
    // checkboxes and at least one tick.
    const bool ready = _model->showCheckboxes() && !_model->checkedIds().isEmpty();
    const QString icon = ready ? QStringLiteral("assets/icons/icon_transfer.png")
                               : QStringLiteral("assets/icons/icon_filter_check.png");
    _transfer->setIcon(QIcon(user_interface::AssetGenImage{icon, {}, {}}.pixmap(QSizeF(30, 30))));
    _checkAll->setVisible(_selectMode);
    _checkAll->setChecked(_model->allChecked());
}

void CustomerListScreen::setAllChecked(bool checked) {
    _model->setAllChecked(checked);
    _refreshButtons();
}

// The point is in viewport coordinates, like the rectangle from visualRect, so the delegate can
// compare the two directly.
void CustomerListScreen::tapRow(int row, const QPoint& at) {
    const QRect rect = _list->visualRect(_model->index(row));
    // A copy, because the tasks started below go on after this function returns, and the model's
    // rows may be replaced by then. An index beyond the contacts yields an empty contact.
    const auto contact =
        row < int(_model->rows().size()) ? _model->at(row) : core::CustomerDataList{};
    switch (_delegate->areaAt(*_model, row, rect, at)) {
        case ContactRowArea::checkbox:
            _model->setChecked(row, !_model->isChecked(row));
            _refreshButtons();
            break;
        case ContactRowArea::row:
            _model->toggleExpanded(row);
            break;
        case ContactRowArea::historyText:
            // Started without waiting, like the other tasks here: the tap returns at once and the
            // task itself checks whether the screen still exists.
            foundation::spawn(openContactNotesFor(this, _idCampaign, contact, 1));
            break;
        case ContactRowArea::historyIcon:
            foundation::spawn(openContactNotesFor(this, _idCampaign, contact, 0));
            break;
        case ContactRowArea::phone:
            foundation::spawn(callContact(this, contact));
            break;
        case ContactRowArea::zns:
            // The message goes out when the contact has ZNS data, its limit is not reached and
            // show is true; a missing show counts as false. In other cases the tap does nothing.
            if (contact.checkZnsConnect && !contact.checkZnsConnect->limitReached() &&
                contact.checkZnsConnect->show.value_or(false))
                foundation::spawn(sendContactZns(this, contact));
            break;
        case ContactRowArea::info:
            foundation::spawn(openContactView(this, _idCampaign, contact));
            break;
        case ContactRowArea::zalo:
            if (contact.contactInfo)
                foundation::spawn(openContactChat(this, contact.contactInfo->zalo));
            break;
        case ContactRowArea::facebook:
            if (contact.contactInfo)
                foundation::spawn(openContactChat(this, contact.contactInfo->facebook));
            break;
        case ContactRowArea::none:
            break;
    }
}

// The release is looked at and then passed on, so the list still handles it itself. A release
// below the last row has no valid index and is ignored.
bool CustomerListScreen::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _list->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* e = static_cast<QMouseEvent*>(event);
        const QModelIndex index = _list->indexAt(e->position().toPoint());
        if (index.isValid()) tapRow(index.row(), e->position().toPoint());
    }
    return QWidget::eventFilter(watched, event);
}

void CustomerListScreen::_showStores(const std::vector<core::IdName>& stores) {
    // The bloc may report states in which the stores are the same; returning here leaves the
    // picker's entries alone in that case.
    if (stores == _storeList) return;
    _storeList = stores;
    std::vector<SearchableDropdown::Item> items;
    for (const auto& st : stores) {
        // An id that is no whole number is reported as 0.
        const qint64 id = st.id.is_int64()    ? st.id.get_int64()
                          : st.id.is_double() ? qint64(st.id.get_double())
                          : st.id.is_string()
                              ? QString::fromUtf8(st.id.get_string().c_str()).toLongLong()
                              : 0;
        items.push_back({id, st.name});
    }
    // A store list that does not load leaves the picker empty.
    _stores->setItems(std::move(items));
}

// One button with three meanings. The first press shows the checkboxes, a press with nothing
// ticked hides them again, and a press with ticks opens the transfer page for those contacts.
// Being offline, or a locked campaign without the assign flag, stops it before any of these.
QCoro::Task<> CustomerListScreen::pressTransfer() {
    const QPointer<CustomerListScreen> self(this);
    const bool online = co_await onlineOrTold(this);
    // The screen may have been destroyed during the network check, so self is tested before a
    // member is touched.
    if (!self || !online) co_return;
    if (_isLocked && !_flags.buttonAssign) {
        // The dialog keeps this callback and may call it later, so it holds the screen weakly and
        // does nothing once the screen is gone.
        const QPointer<CustomerListScreen> screen(this);
        showLockedCampaignDialog(this, [screen] {
            if (screen) screen->_requestReopen();
        });
        co_return;
    }
    if (!_model->showCheckboxes()) {
        _selectMode = true;
        _model->setShowCheckboxes(true);
    } else if (_model->checkedIds().isEmpty()) {
        _selectMode = false;
        _model->setShowCheckboxes(false);
    } else {
        auto* navigator = foundation::Navigator::of(this);
        if (!navigator) co_return;
        auto* route = new user_interface::PageTransition(
            new TransferListStore(_model->checkedIds(), _idCampaign, navigator),
            user_interface::PageTransitionType::slideToLeft);
        const QVariant result = co_await navigator->pushForResult(route);
        // Closing the transfer page without a result leaves the ticks and the selection mode as
        // they were, so the agent can carry on with the same choice.
        if (!self || result.isNull()) co_return;
        reloadContactsFor(this, result);
        _model->clearChecks();
        _model->setShowCheckboxes(false);
        _selectMode = false;
    }
    // Sets the check-all box from the cleared model, so that _show does not carry an old check-all
    // over to the reloaded rows.
    _refreshButtons();
}

// The contact pages lie on their picture.
void CustomerListScreen::paintEvent(QPaintEvent*) { paintContactBackground(this); }

}  // namespace dashboard

#include "moc_customer_list_screen.cpp"
