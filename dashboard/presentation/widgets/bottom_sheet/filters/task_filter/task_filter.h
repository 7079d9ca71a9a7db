#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "auth/data/models/permissions_checker.h"
#include "core/data/customers/customer.h"
#include "core/data/models/ticket.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter_map.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace user_interface {
class BoxButton;
class MyIconButton;
class NormalTextField;
}  // namespace user_interface

namespace dashboard {

class FormSectionHeader;
class PinnedSectionHeaders;
class TaskItemsBloc;
class TicketItemsBloc;

// The sheet that narrows the task list: customer, period, statuses, store, assigners,
// followers, priorities, content, the completion and export ranges, the work hours and
// the related ticket. It opens on the map applied last; Apply hands back the new map,
// Reset an empty one; closing it otherwise hands back nothing. Its texts follow the
// interface language while it is open.
class TaskFilter : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        TaskItemsBloc* taskItems = nullptr;
        TicketItemsBloc* ticketItems = nullptr;
        std::function<auth::PermissionsChecker()> permissions;
        // Each opener calls back with what was picked or created.
        std::function<void(QWidget*, std::function<void(const core::Customer&)>)> pickCustomer;
        std::function<void(QWidget*, std::function<void(const core::Customer&)>)> createCustomer;
        std::function<void(QWidget*, std::function<void(const core::Ticket&)>)> pickTicket;
        std::function<void(QWidget*, std::function<void(const core::Ticket&)>)> createTicket;
        std::function<void(const QVariantMap&)> onApplied;
        std::function<void()> onClose;
    };
    // The four date fields, in the order they stand.
    enum class RangeEnd { completeFrom, completeTo, exportFrom, exportTo };

    TaskFilter(Deps deps, const QVariantMap& current, QWidget* parent = nullptr);
    ~TaskFilter() override;

    const TaskFilterValues& values() const { return _v; }
    void apply();
    void reset();

    // The customer's openers: the header band's two buttons, or the one icon of the
    // section title; nullptr when not shown.
    QWidget* customerPick() const;
    QWidget* customerCreate() const;
    user_interface::MyIconButton* ticketPick() const { return _ticketPick; }
    user_interface::MyIconButton* ticketCreate() const { return _ticketCreate; }
    QCheckBox* overtimeBox() const { return _overtime; }
    QCheckBox* standardBox() const { return _standard; }
    user_interface::NormalTextField* rangeField(RangeEnd end) const { return _range[int(end)]; }
    user_interface::NormalTextField* storeField() const { return _store; }
    user_interface::BoxButton* applyButton() const { return _apply; }
    user_interface::BoxButton* resetButton() const { return _reset; }
    QScrollArea* scrollArea() const { return _scroll; }
    QList<FormSectionHeader*> sectionHeaders() const { return _headers; }
    QWidget* band() const { return _band; }

  private:
    void _build();
    QWidget* _buildBand(QWidget* parent);
    QWidget* _buildCustomer(QWidget* parent);
    QWidget* _buildTaskInfo(QWidget* parent);
    QWidget* _buildTicket(QWidget* parent);
    void _buildActions();
    void _followBand(int top);
    void customerPickTapped();
    void customerCreateTapped();
    void _takeCustomer(const core::Customer& c);
    void _refresh();
    void _refreshRangeBounds();
    void _askMissingLists();

    Deps _d;
    TaskFilterValues _v;
    QVBoxLayout* _outer = nullptr;
    QScrollArea* _scroll = nullptr;
    PinnedSectionHeaders* _pins = nullptr;
    QList<FormSectionHeader*> _headers;
    QWidget* _band = nullptr;
    QWidget* _bandRow = nullptr;
    QList<QWidget*> _bandButtons;  // create, search
    QPointer<user_interface::MyIconButton> _customerIcon;
    QLabel* _customerText = nullptr;
    QLabel* _ticketText = nullptr;
    user_interface::MyIconButton* _customerClear = nullptr;
    user_interface::MyIconButton* _ticketPick = nullptr;
    user_interface::MyIconButton* _ticketCreate = nullptr;
    user_interface::MyIconButton* _ticketClear = nullptr;
    user_interface::NormalTextField* _range[4] = {};
    QCheckBox* _overtime = nullptr;
    QCheckBox* _standard = nullptr;
    user_interface::NormalTextField* _period = nullptr;
    user_interface::NormalTextField* _status = nullptr;
    user_interface::NormalTextField* _store = nullptr;
    user_interface::NormalTextField* _assigner = nullptr;
    user_interface::NormalTextField* _follower = nullptr;
    user_interface::NormalTextField* _priority = nullptr;
    user_interface::NormalTextField* _content = nullptr;
    QWidget* _actions = nullptr;
    user_interface::BoxButton* _apply = nullptr;
    user_interface::BoxButton* _reset = nullptr;
    bool _syncing = false;
    bool _storesAsked = false;
};

}  // namespace dashboard
