#pragma once

#include <QWidget>
#include <functional>

#include "auth/data/models/permissions_checker.h"
#include "core/data/models/task.h"

class QLabel;
class QVBoxLayout;

namespace core {
class AppBloc;
}

namespace dashboard {

// The read-only view of one task in its sheet: name, priority and status (a tap on the
// status opens the processing form for those allowed to update tasks), the overtime mark,
// content and solution, people and times. It shows the task again whenever an update of
// that task reaches the bus.
class TaskInformation : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        core::AppBloc* app = nullptr;
        std::function<auth::PermissionsChecker()> permissions;
        std::function<void(QWidget* context, const core::Task&)> showUpdating;
    };

    TaskInformation(Deps deps, core::Task task, QWidget* parent = nullptr);

    const core::Task& shown() const { return _task; }
    QWidget* statusChip() const { return _chip; }
    QLabel* statusLabel() const { return _chipLabel; }
    QWidget* overtimeBadge() const { return _overtime; }
    QWidget* solutionBlock() const { return _solution; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void _styleChip();
    void _render();

    Deps _d;
    core::Task _task;
    QVBoxLayout* _column;
    QWidget* _body = nullptr;
    QWidget* _chip = nullptr;
    QLabel* _chipLabel = nullptr;
    QWidget* _overtime = nullptr;
    QWidget* _solution = nullptr;
};

}  // namespace dashboard
