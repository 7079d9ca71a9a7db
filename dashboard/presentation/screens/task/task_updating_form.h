#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/data/models/task.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace core {
class AppBloc;
}
namespace user_interface {
class BoxButton;
class FilesAndImagesPicker;
class NormalTextField;
}  // namespace user_interface

namespace dashboard {

class TaskItemsBloc;
class TaskRepository;

// Whole minutes worked as typed: a whole number of 0 or more, spaces around allowed;
// nothing for any other text.
std::optional<qint64> parseWorkedMinutes(const QString& text);

// The processing form of one task: new status, solution, minutes worked (asked for and
// sent only with the completed status 5) and attachments. Update sends them, closes the
// form (`onClose`) and announces the updated task on the bus; the outcome is announced
// and told in a toast also when the form was closed while the request ran.
class TaskUpdating : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        TaskRepository* repository = nullptr;
        TaskItemsBloc* items = nullptr;  // may be null: no status list
        core::AppBloc* app = nullptr;
        std::function<void()> onClose;
    };

    TaskUpdating(Deps deps, core::Task task, QWidget* parent = nullptr);

    user_interface::NormalTextField* solutionField() const { return _solution; }
    user_interface::NormalTextField* statusField() const { return _status; }
    user_interface::NormalTextField* durationField() const { return _duration; }
    // Under the minutes while another status than the completed one is chosen: why they
    // cannot be typed.
    QLabel* durationNote() const { return _durationNote; }
    user_interface::FilesAndImagesPicker* picker() const { return _picker; }
    user_interface::BoxButton* updateButton() const { return _update; }
    qint64 chosenStatus() const { return _statusId; }
    bool validating() const { return _validating; }
    bool busy() const { return _busy; }

    // What Update does.
    void startUpdating();

  private:
    void _buildFields();
    void _refreshFields();
    void _retranslate();
    void _setBusy(bool busy);
    QCoro::Task<> _updating();

    Deps _d;
    core::Task _task;
    QLabel* _title = nullptr;
    QScrollArea* _scroll;
    QVBoxLayout* _fields;
    QVBoxLayout* _bar;
    user_interface::NormalTextField* _solution = nullptr;
    user_interface::NormalTextField* _status = nullptr;
    user_interface::NormalTextField* _duration = nullptr;
    QLabel* _durationNote = nullptr;
    user_interface::FilesAndImagesPicker* _picker = nullptr;
    user_interface::BoxButton* _update = nullptr;
    QString _solutionText;
    QString _durationText;
    qint64 _statusId = -1;
    bool _validating = false;
    bool _busy = false;
    bool _durationBad = false;
};

}  // namespace dashboard
