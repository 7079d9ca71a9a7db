#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "dashboard/data/models/campain_store.h"

class QCheckBox;
class QVBoxLayout;

namespace dashboard {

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
    const std::vector<bool>& checkboxValues() const { return _checkboxValues; }
    QCheckBox* allBox() const { return _allBox; }
    QCheckBox* storeBox(int index) const;
    QWidget* approveButton() const;

    void setStoreChecked(int index, bool checked);
    void setAllChecked(bool checked);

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
    QWidget* _approve = nullptr;
    bool _syncing = false;
};

// The approval of a reopened campaign, by the first role the server grants in the order
// manager, store manager, supervisor. A store manager or supervisor approves only with
// at least one store chosen; a second confirmation while a call is on its way is
// ignored; a call that fails says so and leaves the page as it was.
class ConfirmReopenCampaignList : public QWidget {
    Q_OBJECT

  public:
    ConfirmReopenCampaignList(QString campaignName, qint64 campaignId, bool approveAsManager,
                              bool approveAsStoreManager, bool approveAsSupervisor,
                              QWidget* parent = nullptr);

    bool showCheckboxes() const { return _showCheckboxes; }
    ReopenCampaignItem* item() const { return _item; }
    bool showsProgress() const;
    bool submitting() const { return _submitting; }

    // The approve button's path: the check of the selection, then the confirmation.
    void onApprove();
    // The confirmation's "Có": the role's call.
    void submit();

  private:
    void _render();
    QCoro::Task<> _submit(std::vector<qint64> stores);

    QString _campaignName;
    qint64 _campaignId;
    bool _manager, _storeManager, _supervisor;
    bool _showCheckboxes;
    bool _submitting = false;
    QPointer<CampaignStoreBloc> _stores;
    QVBoxLayout* _body = nullptr;
    QWidget* _progress = nullptr;
    QPointer<ReopenCampaignItem> _item;
};

}  // namespace dashboard
