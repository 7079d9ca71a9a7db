#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "auth/data/models/permissions_checker.h"
#include "core/data/models/ticket.h"

class QCheckBox;
class QLabel;
class QPushButton;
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

// The creation form of a task: the ticket it belongs to (given, picked or created first),
// name and content (trimmed), attachments, receiver, followers, priority, group and the
// overtime flag. Create sends them, announces the task on the bus and closes; the
// outcome is announced and told also when the form was closed while the request ran, so
// that pressing Create again never makes a second task.
class TaskCreating : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        TaskRepository* repository = nullptr;
        TaskItemsBloc* items = nullptr;
        core::AppBloc* app = nullptr;
        std::function<auth::PermissionsChecker()> permissions;
        qint64 myId = -1;
        // Open the ticket picker or the ticket creation form; each calls back with its ticket.
        std::function<void(QWidget*, std::function<void(const core::Ticket&)>)> pickTicket;
        std::function<void(QWidget*, std::function<void(const core::Ticket&)>)> createTicket;
        std::function<void()> onClose;
    };
    struct Params {
        std::optional<core::Ticket> ticket;
        std::optional<qint64> userId;
        // In a sheet the form has no title bar; as a page it has "Tạo công việc" with its
        // back button, and a tap on it slides the form back to the top.
        bool isBottomSheet = false;
    };

    TaskCreating(Deps deps, Params params, QWidget* parent = nullptr);

    user_interface::NormalTextField* nameField() const { return _name; }
    user_interface::NormalTextField* contentField() const { return _content; }
    user_interface::NormalTextField* receiverField() const { return _receiver; }
    user_interface::NormalTextField* followersField() const { return _followers; }
    user_interface::NormalTextField* priorityField() const { return _priority; }
    user_interface::NormalTextField* groupField() const { return _group; }
    QPushButton* pickButton() const { return _pick; }
    QPushButton* newTicketButton() const { return _newTicket; }
    QLabel* ticketLabel() const { return _ticketText; }
    // The page's title bar (none in a sheet).
    QWidget* titleBar() const { return _titleBar; }
    std::optional<core::Ticket> ticket() const { return _p.ticket ? _p.ticket : _picked; }
    bool validating() const { return _validating; }
    bool busy() const { return _busy; }
    void setOvertime(bool on) { _overtime = on; }

    void startCreating();

  private:
    void _refresh();
    void _retranslate();
    void _setBusy(bool busy);
    QCoro::Task<> _create();

    Deps _d;
    Params _p;
    std::optional<core::Ticket> _picked;
    QScrollArea* _scroll;
    QWidget* _titleBar = nullptr;
    QVBoxLayout* _bar;
    QWidget* _ticketSection;
    QLabel* _ticketText;
    QLabel* _ticketHeading = nullptr;
    QLabel* _taskHeading = nullptr;
    QCheckBox* _overtimeBox = nullptr;
    QPushButton* _pick;
    QPushButton* _newTicket;
    user_interface::NormalTextField* _name;
    user_interface::NormalTextField* _content;
    user_interface::FilesAndImagesPicker* _picker;
    user_interface::NormalTextField* _receiver;
    user_interface::NormalTextField* _followers;
    user_interface::NormalTextField* _priority;
    user_interface::NormalTextField* _group;
    user_interface::BoxButton* _create_ = nullptr;
    QString _nameText, _contentText;
    qint64 _receiverId = -1, _priorityId = -1, _groupId = -1;
    std::vector<qint64> _followerIds;
    bool _overtime = false;
    bool _validating = false;
    bool _busy = false;
    bool _initialTaken = false;
};

}  // namespace dashboard
