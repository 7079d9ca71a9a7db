#pragma once

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "dashboard/data/models/confirm_user.h"
#include "dashboard/presentation/blocs/campaign_approval_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/campaign_page_frame.h"

class QCheckBox;
class QLabel;

class QVBoxLayout;

namespace dashboard {

class GetConfirmUserBloc;

// The exception requests of one campaign, chosen by their ids, with the approve and
// reject buttons. A new list keeps the choice only when it holds the same requests.
class TransferRequestsItem : public QWidget {
    Q_OBJECT

  public:
    explicit TransferRequestsItem(QWidget* parent = nullptr);

    // Shows `requests`; the choice survives only when their ids are those shown before.
    void setRequests(std::vector<ConfirmUser> requests);
    const std::vector<ConfirmUser>& requests() const { return _requests; }
    // The chosen ids, in the order they were chosen.
    const std::vector<qint64>& selectedIds() const { return _selected; }
    bool allSelected() const;

    void setRequestChecked(int index, bool checked);
    void setAllChecked(bool checked);
    // While a decision is on its way: its button shows it, neither takes a tap and the
    // choice stays as sent. `approving` tells which button was used.
    void setSending(bool sending, bool approving);

    QCheckBox* allBox() const { return _allBox; }
    QCheckBox* requestBox(int index) const;
    ApprovalButton* approveButton() const { return _approve; }
    ApprovalButton* rejectButton() const { return _reject; }
    QLabel* emptyLabel() const { return _empty; }

  Q_SIGNALS:
    void approveTapped();
    void rejectTapped();

  private:
    void _rebuildRows();
    void _sync();

    std::vector<ConfirmUser> _requests;
    std::vector<qint64> _selected;
    QWidget* _header = nullptr;
    QCheckBox* _allBox = nullptr;
    ApprovalButton* _approve = nullptr;
    ApprovalButton* _reject = nullptr;
    bool _sending = false;
    QLabel* _empty = nullptr;
    QVBoxLayout* _rows = nullptr;
    std::vector<QCheckBox*> _boxes;
    bool _syncing = false;
};

// The approver's page for the exception requests of one campaign: approve the chosen
// ones, or reject them with a reason, through the campaign approval holder. Only ids on
// screen are sent; while a decision is on its way the buttons show it and a second
// confirmation is ignored; a call that fails says so and leaves the page as it was.
class ConfirmTransferRequestList : public QWidget {
    Q_OBJECT

  public:
    explicit ConfirmTransferRequestList(qint64 campaignId, QWidget* parent = nullptr);

    TransferRequestsItem* item() const { return _item; }
    // The note field of the rejection dialog shown now (none while closed).
    QPlainTextEdit* noteField() const { return _note; }
    // A decision of this page is on its way.
    bool submitting() const { return _pending.out(); }

    void onApprove();
    void onReject();
    // The confirmations' "Có" / "Gửi".
    void submit(bool approve);

  private:
    void _render();
    void _onDecision(const CampaignApprovalState& state);
    void _showSending();
    void _showNoData();

    qint64 _campaignId;
    QPointer<GetConfirmUserBloc> _requests;
    QPointer<CampaignApprovalBloc> _approvals;
    PendingApproval _pending;
    bool _approving = true;  // the decision on its way approves, else rejects
    TransferRequestsItem* _item = nullptr;
    // The rejection note, kept for the page's life (a reopened dialog shows it again),
    // and the field of the rejection dialog open now.
    QString _noteText;
    QPointer<QPlainTextEdit> _note;
};

}  // namespace dashboard
