/*
 * Lets a manager, store manager or supervisor approve a reopened campaign from a white card that
 * lists its stores. The store bloc's states drive the page: each one either shows the progress
 * ring or builds a fresh card. A tap goes from the card through onApprove and the yes/no question
 * to submit, which reads the chosen store ids off the card at that moment. The pending request
 * ties the approval bloc's states to this page's own call; it blocks a second send, drives the
 * button's dots and tells when to close the page.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/confirm_reopen_campaign_list.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/campaign_store_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/campaign_page_frame.h"
#include "dashboard/presentation/widgets/campaign/campaign_dialog.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

// Both %1 markers take the same amber, since arg() replaces every occurrence of the lowest marker.
// An unchecked box is thus an amber outline on white and a checked one a solid amber square.
QString checkStyle() {
    return QStringLiteral(
               "QCheckBox::indicator{width:20px;height:20px;border:2px solid %1;border-radius:4px;"
               "background:white;}QCheckBox::indicator:checked{background:%1;}")
        .arg(user_interface::cssColor(user_interface::colors::amber));
}

// The font is copied from the label and only its size and weight are changed, so the family stays
// the application's. Size is in pixels; weight is on QFont's scale, where 400 is normal and 700
// bold.
QLabel* label(const QString& text, int pixelSize, int weight, QWidget* parent,
              QColor colour = Qt::black) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);  // names come from the server
    l->setWordWrap(true);
    QFont f = l->font();
    f.setPixelSize(pixelSize);
    f.setWeight(QFont::Weight(weight));
    l->setFont(f);
    QPalette palette = l->palette();
    palette.setColor(QPalette::WindowText, colour);
    l->setPalette(palette);
    return l;
}

}  // namespace

// ------------------------------------------------------------------ the body

ReopenCampaignItem::ReopenCampaignItem(const QString& campaignName, std::vector<StoreData> stores,
                                       bool showCheckboxes, QWidget* parent)
    : QWidget(parent),
      _stores(std::move(stores)),
      _showCheckboxes(showCheckboxes),
      _checkboxValues(_stores.size(), false) {
    setObjectName(QStringLiteral("ReopenCampaignItem"));
    // A QWidget subclass does not paint its style sheet background unless this attribute is set;
    // without it the white card would be missing.
    setAttribute(Qt::WA_StyledBackground);
    // The background rule is tied to the object name so that it does not spread to the child
    // labels and boxes, while the check box rules are meant to reach the children.
    setStyleSheet(QStringLiteral("#ReopenCampaignItem{background:white;border-radius:16px;}") +
                  checkStyle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);

    auto* title = new QHBoxLayout;
    auto* dot = new QLabel(QStringLiteral("\u25CF"), this);
    dot->setStyleSheet(QStringLiteral("color:%1;")
                           .arg(user_interface::cssColor(user_interface::colors::errorRed)));
    // Top alignment keeps the dot beside the first line when a long campaign name wraps.
    title->addWidget(dot, 0, Qt::AlignTop);
    title->addWidget(label(campaignName, 16, 700, this), 1);
    column->addLayout(title);

    auto* header = new QHBoxLayout;
    if (_showCheckboxes) {
        _allBox = new QCheckBox(this);
        _allBox->setObjectName(QStringLiteral("SelectAllStores"));
        // The toggled signal also fires when _sync() sets the box from code. The _syncing test
        // lets only a change made from outside _sync() through to setAllChecked().
        connect(_allBox, &QCheckBox::toggled, this, [this](bool on) {
            if (!_syncing) setAllChecked(on);
        });
        header->addWidget(_allBox);
    }
    header->addStretch(1);
    auto* approve = new ApprovalButton(ModuleLocalization::of(this).approve,
                                       QStringLiteral("assets/icons/icon_apply_campaign.png"),
                                       user_interface::colors::green, 0.45, this);
    approve->setObjectName(QStringLiteral("ApproveStores"));
    connect(approve, &ApprovalButton::clicked, this, &ReopenCampaignItem::approveTapped);
    _approve = approve;
    header->addWidget(approve);
    column->addLayout(header);

    // Each row keeps its index i for good: _stores is not changed after construction, so row, box,
    // _checkboxValues entry and store stay matched.
    for (std::size_t i = 0; i < _stores.size(); ++i) {
        const StoreData& store = _stores[i];
        auto* row = new QHBoxLayout;
        row->setSpacing(10);
        if (_showCheckboxes) {
            auto* box = new QCheckBox(this);
            // Object names count from 0 while the numbers shown in the other branch count from 1:
            // the first store is "StoreBox0" or "1".
            box->setObjectName(QStringLiteral("StoreBox%1").arg(i));
            connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
                if (!_syncing) setStoreChecked(int(i), on);
            });
            _boxes.push_back(box);
            row->addWidget(box, 0, Qt::AlignTop);
        } else {
            row->addWidget(label(QString::number(i + 1), 14, 700, this), 0, Qt::AlignTop);
        }
        auto* text = new QVBoxLayout;
        text->setSpacing(2);
        text->addWidget(label(store.storeName, 14, 600, this));
        if (!store.storeUsers.empty())
            text->addWidget(label(store.userLine(), 13, 400, this,
                                  QColor::fromRgba(user_interface::colors::statusGrey)));
        row->addLayout(text, 1);
        column->addLayout(row);
    }
}

// Gives null for an index out of range, and for any index when the card shows numbers, because
// _boxes is then empty. The sign is tested before the cast, which would turn -1 into a huge index.
QCheckBox* ReopenCampaignItem::storeBox(int index) const {
    return index >= 0 && index < int(_boxes.size()) ? _boxes[std::size_t(index)] : nullptr;
}

// Ids are kept in the order they were ticked, and the find keeps one from being added twice. With
// stores 7, 8 and 9, ticking the third and then the first gives {9, 7}.
void ReopenCampaignItem::setStoreChecked(int index, bool checked) {
    if (index < 0 || index >= int(_stores.size())) return;
    const qint64 id = _stores[std::size_t(index)].idStore;
    auto it = std::find(_selectedStoreIds.begin(), _selectedStoreIds.end(), id);
    if (checked && it == _selectedStoreIds.end()) _selectedStoreIds.push_back(id);
    if (!checked && it != _selectedStoreIds.end()) _selectedStoreIds.erase(it);
    _checkboxValues[std::size_t(index)] = checked;
    // Worked out again from every row: with three stores, {true, true, false} gives false, and
    // ticking the last one turns the select-all box on through _sync().
    _allSelected =
        !_checkboxValues.empty() &&
        std::all_of(_checkboxValues.begin(), _checkboxValues.end(), [](bool v) { return v; });
    _sync();
}

// Store ids are collected without repeats, so a list with ids 7, 7, 9 selects {7, 9} while all
// three rows are ticked.
void ReopenCampaignItem::setAllChecked(bool checked) {
    _selectedStoreIds.clear();
    if (checked)
        for (const StoreData& store : _stores)
            if (std::find(_selectedStoreIds.begin(), _selectedStoreIds.end(), store.idStore) ==
                _selectedStoreIds.end())
                _selectedStoreIds.push_back(store.idStore);
    _allSelected = checked;
    std::fill(_checkboxValues.begin(), _checkboxValues.end(), checked);
    _sync();
}

// _allBox is null and _boxes empty when the card shows numbers, so then only the button changes.
void ReopenCampaignItem::setSending(bool sending) {
    _approve->setSending(sending);
    if (_allBox) _allBox->setEnabled(!sending);
    for (QCheckBox* box : _boxes) box->setEnabled(!sending);
}

// Copies the stored choice into the boxes. setChecked() emits toggled at once, so the flag must be
// up around the whole pass. Without it, unticking one of three chosen stores would clear the
// select-all box, whose handler would call setAllChecked(false) and drop the other two.
void ReopenCampaignItem::_sync() {
    _syncing = true;
    if (_allBox) _allBox->setChecked(_allSelected);
    for (std::size_t i = 0; i < _boxes.size(); ++i) _boxes[i]->setChecked(_checkboxValues[i]);
    _syncing = false;
}

// ------------------------------------------------------------------ the page

ConfirmReopenCampaignList::ConfirmReopenCampaignList(QString campaignName, qint64 campaignId,
                                                     bool approveAsManager,
                                                     bool approveAsStoreManager,
                                                     bool approveAsSupervisor, QWidget* parent)
    : QWidget(parent),
      _campaignName(std::move(campaignName)),
      _campaignId(campaignId),
      _manager(approveAsManager),
      _storeManager(approveAsStoreManager),
      _supervisor(approveAsSupervisor),
      _showCheckboxes(!approveAsManager && (approveAsStoreManager || approveAsSupervisor)),
      _pending(CampaignApprovalKind::roleApproval, campaignId) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("ConfirmReopenCampaignList"));
    _body = campaignPageFrame(this, ModuleLocalization::of(this).approveProgram);
    // Made without a parent; adding it to the body column puts it under the page.
    _progress = new QWidget;
    auto* progress = new QVBoxLayout(_progress);
    progress->addWidget(new ProgressRing(Qt::white, 2, _progress), 0, Qt::AlignHCenter);
    _body->addWidget(_progress);
    _body->addStretch(1);
    auto& scope = foundation::Scope::of(this);
    _approvals = scope.findOrBuild<CampaignApprovalBloc>();
    if (_approvals) {
        _approvals->listen(this, [this](const CampaignApprovalState& st) { _onApproval(st); });
        // With a request adopted, submitting() is true from the start, so the reopened page cannot
        // send a second approval beside the first.
        _pending.adopt(*_approvals);  // opened again while the approval sent before is out
    }
    _stores = scope.findOrBuild<CampaignStoreBloc>();
    if (_stores) {
        _stores->listen(this, [this](const CampaignStoreState&) { _render(); });
        _stores->add(FetchCampaignStore{_campaignId});
    }
    // Draws the first state even when no store bloc was found; the ring then stays up.
    _render();
}

// isHidden() reflects the setVisible() call in _render(), whereas isVisible() would also be false
// while the page itself is not on screen yet.
bool ConfirmReopenCampaignList::showsProgress() const { return !_progress->isHidden(); }

// Runs on each store state. A page for campaign 15 that finds the bloc still holding campaign 12
// keeps the ring until data for 15 is in and no longer loading.
void ConfirmReopenCampaignList::_render() {
    // Until this campaign's own answer is in, another campaign's stores are not shown.
    const bool ours = _stores && _stores->data().campaignId == _campaignId &&
                      !_stores->is<CampaignStoreLoading>();
    _progress->setVisible(!ours);
    if (!ours) {
        if (_item) _item->hide();
        return;
    }
    // deleteLater() keeps the old card alive until control is back in the event loop. The new card
    // starts with nothing chosen, as the choice lives in the card and is not carried over.
    if (_item) _item->deleteLater();
    _item = new ReopenCampaignItem(_campaignName, _stores->data().campaignStore.data,
                                   _showCheckboxes, this);
    connect(_item, &ReopenCampaignItem::approveTapped, this, &ConfirmReopenCampaignList::onApprove);
    _body->insertWidget(0, _item);
    // A new card knows nothing of a request on its way, so the sending look is put on it again
    // here.
    _showSending();
}

namespace {

// A manager approves the campaign as a whole, so the store list stays empty for that role; the
// other roles send exactly the ids chosen on the card.
ApproveReopenedCampaign approvalOf(qint64 campaignId, CampaignApprovalRole role,
                                   const ReopenCampaignItem& item) {
    ApproveReopenedCampaign event{.idCampaign = campaignId, .role = role};
    if (role != CampaignApprovalRole::manager) event.idsStore = item.selectedStoreIds();
    return event;
}

}  // namespace

void ConfirmReopenCampaignList::onApprove() {
    const auto role = approvalRoleOf(_manager, _storeManager, _supervisor);
    if (!_item || !role || submitting()) return;
    // The question may still be open when the page goes; the guarded pointer then turns "Có" into
    // nothing.
    QPointer<ConfirmReopenCampaignList> self(this);
    askApproval(this, ModuleLocalization::of(this).confirmStoreListApproval, [self] {
        if (self) self->submit();
    });
}

void ConfirmReopenCampaignList::submit() {
    // The checks of onApprove() are made again, because the card or the pending request may have
    // changed while the question was open.
    const auto role = approvalRoleOf(_manager, _storeManager, _supervisor);
    // One approval at a time: a second "Có" while the first call is out does nothing.
    if (!_item || !role || !_approvals || submitting()) return;
    ApproveReopenedCampaign event = approvalOf(_campaignId, *role, *_item);
    // The number must exist before the event is added, since the toast and _pending both recognise
    // the answer by it. The toast is set up first so that it is already waiting when the bloc gets
    // the event.
    event.request = _pending.start(*_approvals);
    // The cards change in place after any answer, also one that finds the page gone.
    QPointer<CampaignNewBloc> feed = foundation::Scope::of(this).findOrBuild<CampaignNewBloc>();
    toastApprovalAnswer(_approvals, event.request, approvalToastTexts(this), [feed] {
        if (feed) feed->add(FetchCampaignsFormMqtt{});
    });
    _approvals->add(std::move(event));
}

// States that do not concern this page's request give none and are dropped. The button is brought
// up to date before the route closes, since the page should not be touched after that.
void ConfirmReopenCampaignList::_onApproval(const CampaignApprovalState& state) {
    const auto outcome = _pending.follow(state, *_approvals);
    if (outcome == PendingApproval::Outcome::none) return;
    _showSending();
    if (outcome == PendingApproval::Outcome::answered) foundation::Navigator::closeRouteOf(this);
    // A call without an answer leaves the page as it was, with its choice.
}

// Uses sending(), not submitting(): a request that has its number but has not yet been sent by the
// holder blocks another approval without showing the dots.
void ConfirmReopenCampaignList::_showSending() {
    if (_item) _item->setSending(_pending.sending());
}

}  // namespace dashboard

#include "moc_confirm_reopen_campaign_list.cpp"
