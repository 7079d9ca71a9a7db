/*
 * Lets the user approve or reject the exception requests of one campaign, chosen by check boxes.
 * The page filters the shared request list down to its campaign and hands it to the item, which
 * keeps the choice as request ids so that it can outlast a redraw of the rows. Both buttons lead
 * through a dialog to submit, which takes a request number, sets up the toast and only then gives
 * the decision to the approval bloc. States coming back pass through the pending request, which
 * decides whether the buttons change, the "no data" dialog opens, or the page closes and the lists
 * are fetched again.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/transfer_request/confirm_transfer_request_list.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/campaign_page_frame.h"
#include "dashboard/presentation/widgets/campaign/campaign_dialog.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/customer_summary/summary_cells.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

QString checkStyle() {
    return QStringLiteral(
               "QCheckBox::indicator{width:20px;height:20px;border:2px solid %1;border-radius:4px;"
               "background:white;}QCheckBox::indicator:checked{background:%1;}")
        .arg(user_interface::cssColor(user_interface::colors::amber));
}

// The order of the list is kept, so comparing two results also tells a reordered list from the old
// one: {4, 9} and {9, 4} differ.
std::vector<qint64> idsOf(const std::vector<ConfirmUser>& requests) {
    std::vector<qint64> ids;
    for (const ConfirmUser& r : requests) ids.push_back(r.idException);
    return ids;
}

}  // namespace

// ------------------------------------------------------------------ the body

TransferRequestsItem::TransferRequestsItem(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TransferRequestsItem"));
    // Set on the item and not on each box, so the boxes of rows built later take the style as
    // well.
    setStyleSheet(checkStyle());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // The select-all box and both buttons sit in one widget, so that _rebuildRows() can hide them
    // together when there is nothing to decide.
    _header = new QWidget(this);
    auto* header = new QHBoxLayout(_header);
    header->setContentsMargins(0, 0, 0, 0);
    _allBox = new QCheckBox(_header);
    _allBox->setObjectName(QStringLiteral("SelectAllRequests"));
    connect(_allBox, &QCheckBox::toggled, this, [this](bool on) {
        if (!_syncing) setAllChecked(on);
    });
    header->addWidget(_allBox);
    header->addStretch(1);
    auto* approve = new ApprovalButton(ModuleLocalization::of(this).approve,
                                       QStringLiteral("assets/icons/icon_apply_campaign.png"),
                                       user_interface::colors::green, 0.40, _header);
    approve->setObjectName(QStringLiteral("ApproveRequests"));
    connect(approve, &ApprovalButton::clicked, this, &TransferRequestsItem::approveTapped);
    _approve = approve;
    header->addWidget(approve);
    auto* reject = new ApprovalButton(ModuleLocalization::of(this).reject,
                                      QStringLiteral("assets/icons/icon_cancel_apply_campaign.png"),
                                      user_interface::colors::deepRed, 0.35, _header);
    reject->setObjectName(QStringLiteral("RejectRequests"));
    connect(reject, &ApprovalButton::clicked, this, &TransferRequestsItem::rejectTapped);
    _reject = reject;
    header->addWidget(reject);
    column->addWidget(_header);

    _empty = new QLabel(ModuleLocalization::of(this).noData, this);
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setStyleSheet(QStringLiteral("color:white;font-size:15px;"));
    column->addWidget(_empty);

    _rows = new QVBoxLayout;
    _rows->setSpacing(8);
    column->addLayout(_rows);
    column->addSpacing(100);
    // Must come last: it uses the header, the empty label, the row layout and the select-all box.
    // With no requests yet it leaves just the "no data" text showing.
    _rebuildRows();
}

// The ids are compared before the move, while _requests still holds the old list. When they match,
// as when only a note's text has changed, the choice is kept and the new rows are ticked from it.
void TransferRequestsItem::setRequests(std::vector<ConfirmUser> requests) {
    // The choice names requests by id: another set of requests starts it again.
    if (idsOf(requests) != idsOf(_requests)) _selected.clear();
    _requests = std::move(requests);
    _rebuildRows();
}

// Comparing sizes is enough because _selected holds no id twice and is cleared when the ids
// change: 2 chosen of 3 gives false. The empty test matters because 0 == 0 would otherwise tick
// the box with no requests.
bool TransferRequestsItem::allSelected() const {
    return !_requests.empty() && _selected.size() == _requests.size();
}

// Null for an index outside the rows now shown. The pointer is good until the next setRequests(),
// which replaces the boxes.
QCheckBox* TransferRequestsItem::requestBox(int index) const {
    return index >= 0 && index < int(_boxes.size()) ? _boxes[std::size_t(index)] : nullptr;
}

// An index outside the list is ignored. Ticking a request that is already chosen, or unticking one
// that is not, leaves the choice as it is; _sync() then brings the boxes and the select-all box in
// line.
void TransferRequestsItem::setRequestChecked(int index, bool checked) {
    if (index < 0 || index >= int(_requests.size())) return;
    const qint64 id = _requests[std::size_t(index)].idException;
    auto it = std::find(_selected.begin(), _selected.end(), id);
    if (checked && it == _selected.end()) _selected.push_back(id);
    if (!checked && it != _selected.end()) _selected.erase(it);
    _sync();
}

// Starts from an empty choice, so ids picked earlier by hand are not added twice and the result
// follows the order of the rows.
void TransferRequestsItem::setAllChecked(bool checked) {
    _selected.clear();
    if (checked)
        for (const ConfirmUser& r : _requests)
            if (std::find(_selected.begin(), _selected.end(), r.idException) == _selected.end())
                _selected.push_back(r.idException);
    _sync();
}

// `approving` picks which button shows the dots; the other one is merely disabled. When `sending`
// is false both are freed, whatever `approving` says. The flag is stored because rows may be
// rebuilt while the request is out.
void TransferRequestsItem::setSending(bool sending, bool approving) {
    _sending = sending;
    _approve->setSending(sending && approving);
    _reject->setSending(sending && !approving);
    _approve->setEnabled(!sending);
    _reject->setEnabled(!sending);
    _allBox->setEnabled(!sending);
    for (QCheckBox* box : _boxes) box->setEnabled(!sending);
}

// Throws away the rows and builds them again from _requests. _boxes is emptied straight away so
// that no later step reaches a box waiting for deletion.
void TransferRequestsItem::_rebuildRows() {
    for (QCheckBox* box : _boxes) box->deleteLater();
    _boxes.clear();
    // takeAt() hands the layout item over to the caller, and deleting that item does not delete
    // the widget it wraps, so the two are released separately.
    while (auto* item = _rows->takeAt(0)) {
        if (item->widget()) item->widget()->deleteLater();
        delete item;
    }
    const bool none = _requests.empty();
    _header->setVisible(!none);
    _empty->setVisible(none);
    for (std::size_t i = 0; i < _requests.size(); ++i) {
        auto* row = new QWidget(this);
        row->setObjectName(QStringLiteral("RequestRow"));
        row->setAttribute(Qt::WA_StyledBackground);
        row->setStyleSheet(QStringLiteral("#RequestRow{background:white;border-radius:12px;}"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(12, 10, 12, 10);
        auto* box = new QCheckBox(row);
        box->setObjectName(QStringLiteral("RequestBox%1").arg(i));
        // The captured index fits _requests because every new list comes through setRequests(),
        // which rebuilds the rows at once.
        connect(box, &QCheckBox::toggled, this, [this, i](bool on) {
            if (!_syncing) setRequestChecked(int(i), on);
        });
        // Rows that arrive while a decision is out start locked like the ones they replace.
        box->setEnabled(!_sending);
        _boxes.push_back(box);
        line->addWidget(box, 0, Qt::AlignTop);
        // At most two lines at the row's width, cut with an ellipsis.
        auto* note = new user_interface::summary::ClampedText(_requests[i].requestNote, 2, row);
        note->setObjectName(QStringLiteral("RequestNote"));
        line->addWidget(note, 1);
        _rows->addWidget(row);
    }
    // The new boxes are unticked; this puts a kept choice back on them and sets the select-all box
    // to match.
    _sync();
}

// Relies on _boxes and _requests having the same length and order. The flag stops the toggled
// handlers while the boxes are set: otherwise clearing the select-all box after one request was
// unticked would run setAllChecked(false) and empty the whole choice.
void TransferRequestsItem::_sync() {
    _syncing = true;
    _allBox->setChecked(allSelected());
    for (std::size_t i = 0; i < _boxes.size(); ++i)
        _boxes[i]->setChecked(std::find(_selected.begin(), _selected.end(),
                                        _requests[i].idException) != _selected.end());
    _syncing = false;
}

// ------------------------------------------------------------------ the page

ConfirmTransferRequestList::ConfirmTransferRequestList(qint64 campaignId, QWidget* parent)
    : QWidget(parent),
      _campaignId(campaignId),
      _pending(CampaignApprovalKind::exceptionDecision, campaignId) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("ConfirmTransferRequestList"));
    auto* body = campaignPageFrame(this, ModuleLocalization::of(this).approveEmployees);
    // Created before either bloc is listened to, since _render() and _showSending() use it without
    // a null check.
    _item = new TransferRequestsItem(this);
    connect(_item, &TransferRequestsItem::approveTapped, this,
            &ConfirmTransferRequestList::onApprove);
    connect(_item, &TransferRequestsItem::rejectTapped, this,
            &ConfirmTransferRequestList::onReject);
    body->addWidget(_item);
    body->addStretch(1);
    auto& scope = foundation::Scope::of(this);
    _approvals = scope.findOrBuild<CampaignApprovalBloc>();
    if (_approvals) {
        _approvals->listen(this, [this](const CampaignApprovalState& st) { _onDecision(st); });
        _pending.adopt(*_approvals);  // opened again while the decision sent before is out
    }
    _requests = scope.findOrBuild<GetConfirmUserBloc>();
    if (_requests) _requests->listen(this, [this](const GetConfirmUserState&) { _render(); });
    // Shows what the bloc already holds, without waiting for its next state; this page sends no
    // fetch when it opens.
    _render();
    _showSending();
}

// For campaign 12, a list with requests of campaigns 12, 15 and 12 gives two rows. Without a bloc,
// or without a match, the item gets an empty list and shows its "no data" text.
void ConfirmTransferRequestList::_render() {
    std::vector<ConfirmUser> mine;
    if (_requests)
        for (const ConfirmUser& r : _requests->requests().data)
            if (r.idCampaign == _campaignId) mine.push_back(r);
    _item->setRequests(std::move(mine));
}

// The choice is not tested before the question. An empty one goes on to the bloc, and a refusal as
// nothingChosen comes back to _onDecision(), which opens the dialog for it.
void ConfirmTransferRequestList::onApprove() {
    QPointer<ConfirmTransferRequestList> self(this);
    askApproval(this, ModuleLocalization::of(this).confirmEmployeeApprovalForProcessing, [self] {
        if (self) self->submit(true);
    });
}

void ConfirmTransferRequestList::onReject() {
    const QString reason = ModuleLocalization::of(this).reasonForRejection;
    auto* title = new QLabel(reason);
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("color:white;font-weight:700;font-size:16px;"));
    auto* note = new QPlainTextEdit;
    note->setObjectName(QStringLiteral("RejectNote"));
    note->setPlaceholderText(reason);
    // The reason lives in _noteText, so text typed before the dialog was closed is there again
    // when it is reopened. It is filled in before textChanged is connected, so this does not write
    // it back.
    note->setPlainText(_noteText);
    // The editor may grow from about two lines to ten, with 12 pixels added for its edges: a line
    // spacing of 20 gives 52 to 212 pixels.
    note->setMinimumHeight(note->fontMetrics().lineSpacing() * 2 + 12);
    note->setMaximumHeight(note->fontMetrics().lineSpacing() * 10 + 12);
    note->setStyleSheet(QStringLiteral("background:white;border-radius:8px;"));
    // The text is stored at every change, so submit() can read it without needing the editor,
    // which belongs to the dialog. Using the page as context ends the connection when the page
    // goes.
    connect(note, &QPlainTextEdit::textChanged, this,
            [this, note] { _noteText = note->toPlainText(); });
    _note = note;
    QPointer<ConfirmTransferRequestList> self(this);
    auto* dialog =
        new CampaignDialog({.frame = QColor::fromRgba(user_interface::colors::errorRed),
                            .closeIcon = QStringLiteral("assets/icons/icon_cancel_red.png"),
                            .content = {title, note},
                            .buttons = {{ModuleLocalization::of(this).close,
                                         QColor(Qt::white),
                                         {},
                                         QColor::fromRgba(user_interface::colors::errorRed)},
                                        {ModuleLocalization::of(this).send,
                                         QColor::fromRgba(user_interface::colors::deepRed),
                                         [self] {
                                             // The dialog can outlast the page, so the page is
                                             // reached through a guarded pointer. The close button
                                             // has an empty action and sends nothing.
                                             if (self) self->submit(false);
                                         }}},
                            .filled = true});
    CampaignDialog::open(this, dialog);
}

void ConfirmTransferRequestList::_showNoData() {
    auto* text = new QLabel(ModuleLocalization::of(this).noData);
    text->setAlignment(Qt::AlignCenter);
    text->setStyleSheet(QStringLiteral("color:white;font-size:15px;"));
    CampaignDialog::open(
        this, new CampaignDialog({.frame = QColor::fromRgba(user_interface::colors::errorRed),
                                  .icon = QStringLiteral("assets/icons/Wrong.png"),
                                  .closeIcon = QStringLiteral("assets/icons/icon_cancel_red.png"),
                                  .content = {text},
                                  .buttons = {{ModuleLocalization::of(this).close,
                                               QColor(Qt::white),
                                               {},
                                               QColor::fromRgba(user_interface::colors::errorRed)}},
                                  .filled = true}));
}

// Both decisions end here. While one is out, a further confirmation is dropped, whether it
// approves or rejects.
void ConfirmTransferRequestList::submit(bool approve) {
    if (submitting() || !_approvals) return;
    // Only requests on screen are sent.
    std::vector<qint64> ids;
    // The result follows the order of the choice: {9, 4} chosen among requests 4, 7 and 9 sends
    // {9, 4}. An empty choice gives an empty list, which is still passed on.
    for (qint64 id : _item->selectedIds())
        for (const ConfirmUser& r : _item->requests())
            if (r.idException == id) ids.push_back(id);
    const quint64 request = _pending.start(*_approvals);
    // Set before the event is added, because a state that follows makes _showSending() read it to
    // choose the button with the dots.
    _approving = approve;
    // No follow-up is passed, unlike on the reopened campaign page: the refresh belongs to
    // _onDecision() and so needs the page to be open.
    toastApprovalAnswer(_approvals, request, approvalToastTexts(this));
    if (approve)
        _approvals->add(ApproveExceptionRequests{request, _campaignId, std::move(ids)});
    else
        _approvals->add(RejectExceptionRequests{request, _campaignId, std::move(ids), _noteText});
}

// Handles the states of this page's own request and drops the others. A failed call, or a refusal
// for another reason, just updates the buttons and leaves the choice and the note in place.
void ConfirmTransferRequestList::_onDecision(const CampaignApprovalState& state) {
    CampaignApprovalRefusal reason{};
    const auto outcome = _pending.follow(state, *_approvals, &reason);
    if (outcome == PendingApproval::Outcome::none) return;
    _showSending();
    if (outcome == PendingApproval::Outcome::refused &&
        reason == CampaignApprovalRefusal::nothingChosen)
        _showNoData();
    if (outcome != PendingApproval::Outcome::answered) return;
    // Only an answer that finds the page open closes it and refreshes (one that finds it
    // gone shows its toast and nothing more).
    QPointer<GetConfirmUserBloc> requests = _requests;
    QPointer<CampaignNewBloc> feed = foundation::Scope::of(this).findOrBuild<CampaignNewBloc>();
    foundation::Navigator::closeRouteOf(this);
    if (requests) requests->add(FetchConfirmUserList{});
    if (feed) feed->add(FetchCampaignsFormMqtt{});
}

// The item does not know which decision was sent, so _approving goes along with the sending state.
void ConfirmTransferRequestList::_showSending() {
    _item->setSending(_pending.sending(), _approving);
}

}  // namespace dashboard

#include "moc_confirm_transfer_request_list.cpp"
