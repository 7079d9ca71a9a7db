#pragma once

#include <QTabBar>
#include <QWidget>
#include <functional>
#include <vector>

#include "auth/data/models/permissions_checker.h"
#include "core/data/models/preset.h"
#include "core/data/models/ticket.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_card_delegate.h"
#include "foundation/net/query_params.h"

class QLabel;
class QStackedWidget;

namespace core {
class AppBloc;
class PreloadsBloc;
}  // namespace core
namespace user_interface {
class SearchTextField;
}

namespace dashboard {

class TicketRepository;
class TicketPresetsBloc;
class Tickets;

// What a screen opened from a card tells the list: the ticket updated there (its card
// shows it), or a task of it changed (its card fetches it again).
struct TicketCardChanges {
    std::function<void(const core::Ticket&)> onUpdateSuccess;
    std::function<void()> onTaskUpdateSuccess;
};

// What a ticket card's taps open, given by the screen's owner. An action left empty
// does nothing.
struct TicketListActions {
    std::function<void(QWidget* context, const core::Ticket&, TicketCardChanges)> openDetail;
    std::function<void(QWidget* context, const core::Ticket&)> showUpdating;
    std::function<void(QWidget* context, const core::Ticket&, TicketCardChanges)> showTaskList;
    std::function<void(QWidget* context, qint64 idCustomer, const QString& name)> openCustomer;
    std::function<void(QWidget* context, const core::User&)> openUser;
    std::function<void(QWidget* context, const core::Task&)> openTask;
    std::function<void(QWidget* context, const core::Task&)> showTaskUpdating;
};

// The tab bar of the presets: the selected tab on a light pill, and an orange dot at the
// top right of every tab whose preset holds tickets.
class PresetTabBar : public QTabBar {
    Q_OBJECT
  public:
    explicit PresetTabBar(user_interface::Scale scale, QWidget* parent = nullptr);
    void setDots(std::vector<bool> dots);
    bool dotAt(int index) const { return index >= 0 && index < int(_dots.size()) && _dots[index]; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    user_interface::Scale _scale;
    std::vector<bool> _dots;
};

// The tickets of the signed-in user by preset: a tab per preset with its count, one
// search keyword for every tab, and a paged list of ticket cards in each tab. Shown in
// the home, as a full page (with a back button) and as the ticket picker (`onPicked`:
// a tap anywhere on a card hands its ticket back and opens nothing).
class TicketList : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        TicketRepository* repository = nullptr;
        TicketPresetsBloc* presets = nullptr;
        core::PreloadsBloc* preloads = nullptr;
        core::AppBloc* app = nullptr;  // may be null: no bus reactions
        std::function<auth::PermissionsChecker()> permissions;
        TicketListActions actions;
        std::function<qint64()> myId;  // the signed-in user's id
    };
    struct Params {
        bool isFullPage = false;
        bool isBottomSheet = false;
        std::function<void(const core::Ticket&)> onPicked;
        std::optional<qint64> presetId;
        std::function<void()> onBack;  // the full page's back button
        user_interface::Scale scale = user_interface::Scale::current();
    };

    TicketList(Deps deps, Params params, QWidget* parent = nullptr);

    // What the back button does (the full page's opener sets it).
    void setBackAction(std::function<void()> action);

    PresetTabBar* tabBar() const { return _tabs; }
    user_interface::SearchTextField* searchField() const { return _searchField; }
    QLabel* titleLabel() const { return _title; }
    // The list of the tab at `index`, or null.
    Tickets* tabList(int index) const;
    int tabCount() const;
    const QString& keyword() const { return _keyword; }
    bool needsReload() const { return _needsReload; }
    int reloadCount() const { return _reloadCount; }

  private:
    const std::vector<core::Preset>& _held() const;
    void _rebuildTabs();
    void _updateLabels();
    void _search(const QString& text);
    void _selectPreset(qint64 id);
    void _onTabChanged(int index);
    void _reloadIfMarked();
    void _onPresetsState();
    void _onTapped(TicketCardArea area, const core::Ticket& ticket);
    void _onTicketUpdated(const core::Ticket& ticket);
    // A task of ticket `id` changed: its card fetches it again, the list reloads later.
    void _onTasksChanged(qint64 id);
    TicketCardChanges _changesOf(qint64 id);
    QString _identity(qint64 presetId) const;

    Deps _d;
    Params _p;
    QLabel* _title;
    PresetTabBar* _tabs;
    user_interface::SearchTextField* _searchField;
    QStackedWidget* _pages;
    QString _keyword;
    foundation::net::QueryParams _filters;
    int _filtersSerial = 0;
    int _reloadCount = 0;
    bool _needsReload = false;
    bool _rebuilding = false;
    int _ownReloads = 0;               // bus reloads this list asked for and did already
    std::vector<QString> _identities;  // of the pages, in tab order
};

}  // namespace dashboard
