#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "dashboard/data/models/campain_store.h"
#include "dashboard/presentation/blocs/campaign_approval_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/campaign_page_frame.h"

class QCheckBox;
class QVBoxLayout;

namespace dashboard {

class CampaignApprovalBloc;
class CampaignStoreBloc;

// The stores of the campaign with their check boxes (store manager, supervisor) or their
// numbers (manager), and the approve button. Nothing is chosen at first.
class ReopenCampaignItem : public QWidget {
    Q_OBJECT

  public:
    ReopenCampaignItem(const QString& campaignName, std::vector<StoreData> stores,
                       bool showCheckboxes, QWidget* parent = nullptr);

    const std::vector<qint64>& selectedStoreIds() const { return _selectedStoreIds; }
    bool allSelected() const { return _allSelected; }
    int storeCount() const { return int(_stores.size()); }
    const std::vector<bool>& checkboxValues() const { return _checkboxValues; }
    QCheckBox* allBox() const { return _allBox; }
    QCheckBox* storeBox(int index) const;
    ApprovalButton* approveButton() const { return _approve; }

    void setStoreChecked(int index, bool checked);
    void setAllChecked(bool checked);
    // While an approval is on its way: the button shows it and the choice stays as sent.
    void setSending(bool sending);

  Q_SIGNALS:
    void approveTapped();

  private:
    void _sync();

    std::vector<StoreData> _stores;
    bool _showCheckboxes;
    std::vector<bool> _checkboxValues;
    bool _allSelected = false;
    std::vector<qint64> _selectedStoreIds;
    QCheckBox* _allBox = nullptr;
    std::vector<QCheckBox*> _boxes;
    ApprovalButton* _approve = nullptr;
    bool _syncing = false;
};

// The approval of a reopened campaign, by the first role the server grants in the order
// manager, store manager, supervisor, sent through the campaign approval holder. A store
// manager or supervisor approves only with at least one store chosen; while the call is
// on its way the button shows it and a second confirmation is ignored; a call that fails
// says so and leaves the page as it was.
class ConfirmReopenCampaignList : public QWidget {
    Q_OBJECT

  public:
    ConfirmReopenCampaignList(QString campaignName, qint64 campaignId, bool approveAsManager,
                              bool approveAsStoreManager, bool approveAsSupervisor,
                              QWidget* parent = nullptr);

    bool showCheckboxes() const { return _showCheckboxes; }
    ReopenCampaignItem* item() const { return _item; }
    // The store list is still on its way.
    bool showsProgress() const;
    // An approval of this page is on its way.
    bool submitting() const { return _pending.out(); }

    // The approve button's path: the check of the selection, then the confirmation.
    void onApprove();
    // The confirmation's "Có": the role's call.
    void submit();

  private:
    void _render();
    void _onApproval(const CampaignApprovalState& state);
    void _showSending();

    QString _campaignName;
    qint64 _campaignId;
    bool _manager, _storeManager, _supervisor;
    bool _showCheckboxes;
    QPointer<CampaignStoreBloc> _stores;
    QPointer<CampaignApprovalBloc> _approvals;
    PendingApproval _pending;
    QVBoxLayout* _body = nullptr;
    QWidget* _progress = nullptr;
    QPointer<ReopenCampaignItem> _item;
};

}  // namespace dashboard
