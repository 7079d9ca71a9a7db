#pragma once

#include <QCoroTask>
#include <QScrollArea>
#include <QWidget>
#include <functional>

#include "auth/data/models/permissions_checker.h"
#include "core/data/models/task.h"
#include "core/data/models/ticket.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail_parts.h"
#include "foundation/async/guard.h"

class QLabel;
class QStackedWidget;
class QTabBar;

namespace core {
class AppBloc;
}

namespace dashboard {

class TicketRepository;
class TicketPresetsBloc;
class TicketHistoryList;

// The Information tab of a ticket: priority and status (a tap on the status opens the
// update form, with the right to update), the content with its files, the ticket's
// facts and people, start and deadline.
class TicketInforCsView : public QScrollArea {
    Q_OBJECT
  public:
    struct Params {
        core::Ticket ticket;
        std::function<void()> onStatusTapped;
        std::function<void(const core::FileModel&)> onFileTapped;
        OpenUser openUser;
        qint64 myId = -1;
        user_interface::Scale scale = user_interface::Scale::current();
        // Room kept for the page's floating button, below the last section and right of
        // the times, so the times stand clear of it wherever the tab rests.
        int actionRoom = 0;
    };
    explicit TicketInforCsView(Params params, QWidget* parent = nullptr);

    QLabel* statusChipLabel() const { return _status; }
    QList<QWidget*> fileRows() const { return _files; }
    // The label of each fact shown, in order.
    QStringList factLabels() const { return _facts; }

  private:
    QLabel* _status = nullptr;
    QList<QWidget*> _files;
    QStringList _facts;
};

// The page of one ticket: Information, Task and History tabs, refreshed from the
// backend once shown, following updates of the ticket on the bus.
class TicketDetail : public QWidget {
    Q_OBJECT
  public:
    struct Deps {
        TicketRepository* repository = nullptr;
        TicketPresetsBloc* presets = nullptr;  // may be null
        core::AppBloc* app = nullptr;          // may be null
        std::function<auth::PermissionsChecker()> permissions;
        qint64 myId = -1;
        std::function<void(QWidget* context, const core::Ticket&)> showUpdating;
        std::function<void(QWidget* context)> createTicket;
        std::function<void(QWidget* context, const core::Ticket&)> createTask;
        OpenUser openUser;
        std::function<void()> onBack;
        // The Task tab: the ticket's task list, told of every task updated from it and of
        // its scrolling to and away from its end. Without it the tab shows the ticket's
        // own summary of its tasks.
        struct TaskTab {
            std::function<void(const core::Task&)> onUpdateSuccess;
            std::function<void()> onScrolledToEnd;
            std::function<void()> onScrolledAwayFromEnd;
        };
        std::function<QWidget*(QWidget* parent, const core::Ticket&, TaskTab)> taskTab;
    };
    struct Params {
        core::Ticket ticket;
        std::function<void(const core::Task&)> onTaskUpdateSuccess;
        std::function<void(const core::Ticket&)> onUpdateSuccess;
        user_interface::Scale scale = user_interface::Scale::current();
    };
    TicketDetail(Deps deps, Params params, QWidget* parent = nullptr);

    // What the back button does (the full page's opener sets it).
    void setBackAction(std::function<void()> action);

    // The ticket shown: the freshest copy once the refresh or an update gave one.
    const core::Ticket& ticket() const { return _ticket ? *_ticket : _p.ticket; }
    QTabBar* tabBar() const { return _tabs; }
    QLabel* titleLabel() const { return _title; }
    TicketInforCsView* information() const { return _info; }
    TicketHistoryList* history() const { return _history; }
    QWidget* taskTab() const { return _task; }
    QWidget* actionButton() const { return _action; }

  protected:
    void showEvent(QShowEvent* e) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QCoro::Task<> _fetchTicket();
    void _show(const core::Ticket& ticket, bool keepHistoryScroll = true);
    void _onUpdateSuccess(const core::Ticket& ticket);
    void _buildTabs(bool keepHistoryScroll = true);
    void _scrollToTop();
    void _placeAction();

    Deps _d;
    Params _p;
    std::optional<core::Ticket> _ticket;
    quint64 _version = 0;  // raised by every ticket taken, so an older answer loses
    bool _fetched = false;
    bool _taskAtEnd = false;
    QLabel* _title;
    QTabBar* _tabs;
    QStackedWidget* _pages;
    TicketInforCsView* _info = nullptr;
    QWidget* _task = nullptr;
    TicketHistoryList* _history = nullptr;
    QWidget* _action = nullptr;
};

}  // namespace dashboard
