#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/presentation/blocs/customer_list_bloc.h"
#include "dashboard/presentation/blocs/campaign_approval_bloc.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListView;
class QStackedWidget;
class QToolButton;

#include "user_interface/presentation/widgets/text_fields/searchable_dropdown.h"

namespace dashboard {

using user_interface::SearchableDropdown;
class ContactListModel;
class ContactRowDelegate;
struct FilterCallStatusState;

// The contacts of one outbound campaign: search, the store and employee filters, the
// status filter, paging, one open row, selection (check-all ticks the contacts shown) and
// the transfer of the ticked contacts; a locked campaign without the right to assign
// offers an exception request instead.
class CustomerListScreen : public QWidget {
    Q_OBJECT
  public:
    CustomerListScreen(qint64 idCampaign, std::optional<bool> isLocked = {},
                       std::optional<qint64> idCallResultStatus = {}, QWidget* parent = nullptr);

    QListView* listView() const { return _list; }
    ContactListModel* model() const { return _model; }
    ContactRowDelegate* delegate() const { return _delegate; }
    QLineEdit* searchField() const { return _search; }
    QComboBox* statusFilter() const { return _status; }
    QCheckBox* checkAll() const { return _checkAll; }
    QToolButton* transferButton() const { return _transfer; }
    QToolButton* filterButton() const { return _filter; }
    SearchableDropdown* storePicker() const { return _stores; }
    SearchableDropdown* employeePicker() const { return _employees; }
    bool selectMode() const { return _selectMode; }
    // The no-data view (pulled to start again) and its text.
    QWidget* emptyView() const;
    QLabel* emptyText() const;

    // What the agent does (the widgets call these; tests drive them too).
    void tapRow(int row, const QPoint& at);
    void setAllChecked(bool checked);
    QCoro::Task<> pressTransfer();

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* _buildSearchBar();
    QWidget* _buildFilterPanel();
    SearchableDropdown::Params _pickerParams(const QString& hint, SearchableDropdown* const* picker,
                                             std::function<void(qint64)> onSelected,
                                             std::function<void()> onClear);
    QWidget* _buildHeader();
    void _firstPage();
    void _show(const core::CustomerListState& state);
    void _showStatuses(const FilterCallStatusState& state);
    void _maybeLoadMore();
    void _submitSearch();
    void _showStores(const std::vector<core::IdName>& stores);
    void _refreshButtons();
    // The locked campaign's reopening request goes through the approval holder; its
    // answer shows in a toast while the list is open.
    void _requestReopen();
    void _showReopenAnswer(const CampaignApprovalState& state);

    qint64 _idCampaign;
    bool _isLocked;
    std::optional<qint64> _idCallResultStatus;
    QPointer<core::CustomerListBloc> _bloc;
    core::DisplayButton _flags;
    qint64 _idStore = 0;
    bool _selectMode = false;
    bool _hasRows = false;
    std::vector<core::IdName> _storeList;
    quint64 _reopenRequest = 0;  // the holder's number of the request out, 0 when none

    QLineEdit* _search = nullptr;
    QToolButton* _filter = nullptr;
    QToolButton* _transfer = nullptr;
    QWidget* _filterPanel = nullptr;
    SearchableDropdown* _stores = nullptr;
    SearchableDropdown* _employees = nullptr;
    QCheckBox* _checkAll = nullptr;
    QComboBox* _status = nullptr;
    QStackedWidget* _area = nullptr;
    QLabel* _noData = nullptr;
    QWidget* _noDataArea = nullptr;
    bool _failureTold = false;  // the error state shown is told already
    QListView* _list = nullptr;
    ContactListModel* _model = nullptr;
    ContactRowDelegate* _delegate = nullptr;
};

}  // namespace dashboard
