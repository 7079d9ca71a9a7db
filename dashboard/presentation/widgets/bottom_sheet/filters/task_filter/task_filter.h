#pragma once

#include <QWidget>
#include <functional>

#include "auth/data/models/permissions_checker.h"
#include "core/data/customers/customer.h"
#include "core/data/models/ticket.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter_map.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace user_interface {
class MyIconButton;
}  // namespace user_interface

namespace user_interface {
class NormalTextField;
}

namespace dashboard {

class TaskItemsBloc;
class TicketItemsBloc;

// The sheet that narrows the task list: customer, period, statuses, store, assigners,
// followers, priorities, content, the completion and export ranges, the work hours and
// the related ticket. It opens on the map applied last; Apply hands back the new map,
// Reset an empty one; closing it otherwise hands back nothing.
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
        // A date picker between two days (either may be null); calls back with nothing when
        // dismissed.
        std::function<void(QWidget*, QDate initial, QDate first, QDate last,
                           std::function<void(std::optional<QDate>)>)>
            pickDate;
        std::function<void(const QVariantMap&)> onApplied;
        std::function<void()> onClose;
    };

    TaskFilter(Deps deps, const QVariantMap& current, QWidget* parent = nullptr);

    const TaskFilterValues& values() const { return _v; }
    TaskFilterValues& values() { return _v; }
    void apply();
    void reset();
    // The pickers of a range end: `complete` picks the completion range, else the export one.
    void pickRangeEnd(bool complete, bool start);

    QPushButton* customerPick() const { return _customerPick; }
    QPushButton* customerCreate() const { return _customerCreate; }
    user_interface::MyIconButton* ticketPick() const { return _ticketPick; }
    user_interface::MyIconButton* ticketCreate() const { return _ticketCreate; }
    QCheckBox* overtimeBox() const { return _overtime; }
    QCheckBox* standardBox() const { return _standard; }

  private:
    void _refresh();

    Deps _d;
    TaskFilterValues _v;
    QLabel* _customerText;
    QLabel* _ticketText;
    QPushButton* _customerPick;
    QPushButton* _customerCreate;
    user_interface::MyIconButton* _customerClear;
    user_interface::MyIconButton* _ticketPick;
    user_interface::MyIconButton* _ticketCreate;
    user_interface::MyIconButton* _ticketClear;
    QPushButton* _range[4];  // completion from / to, export from / to
    QCheckBox* _overtime;
    QCheckBox* _standard;
    user_interface::NormalTextField* _period;
    user_interface::NormalTextField* _status;
    user_interface::NormalTextField* _store;
    user_interface::NormalTextField* _assigner;
    user_interface::NormalTextField* _follower;
    user_interface::NormalTextField* _priority;
    user_interface::NormalTextField* _content;
    bool _syncing = false;
};

}  // namespace dashboard
