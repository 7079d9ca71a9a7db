#pragma once

#include <QListView>
#include <QWidget>
#include <functional>

#include "core/data/models/preset.h"
#include "core/data/models/ticket.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_card_delegate.h"
#include "foundation/net/query_params.h"

class QStackedLayout;

namespace user_interface {
class ErrorView;
class PullToRefresh;
class NextPageWatch;
}  // namespace user_interface

namespace dashboard {

class TicketPresetsBloc;
class TicketTabBloc;

// The paged list of one preset's tickets: painted cards, the next page asked for
// before the end is reached (or while the rows do not fill the view), and in place of
// the list the empty or failed view with its Reload.
class Tickets : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        core::Preset preset;
        QString keyword;
        foundation::net::QueryParams filters;
        user_interface::Scale scale = user_interface::Scale::current();
        // A tap on a card: where, and the card's ticket.
        std::function<void(TicketCardArea, const core::Ticket&)> onTapped;
        // A tap on one of a card's task rows: where in the row (its status chip or the
        // row), the card's ticket and the row's task.
        std::function<void(TaskCardArea, const core::Ticket&, const core::Task&)> onTaskTapped;
        // The signed-in user's id, for the task rows' owners.
        std::function<qint64()> myId;
        // Fetched again (and waited for) before a refresh reloads the tab: the counts
        // of the tabs may have changed. May be null.
        TicketPresetsBloc* presets = nullptr;
    };

    Tickets(TicketRepository& repository, Params params, QWidget* parent = nullptr);
    ~Tickets() override;

    const core::Preset& preset() const { return _p.preset; }
    TicketTabBloc& bloc() const { return *_bloc; }
    const TicketListModel& model() const { return *_model; }
    QListView* view() const { return _view; }
    // The placeholder card under the last one while a further page loads.
    QWidget* pageShimmer() const { return _pageShimmer; }
    TicketCardDelegate* delegate() const { return _delegate; }
    user_interface::ErrorView* emptyView() const { return _empty; }

    // Pull to refresh and Reload: the presets again (when given and not loading
    // already), then page 1 in place of the rows.
    void refresh();
    // Pulled past its top (or F5 while the tab is shown) the tab reloads, the ring
    // turning until page 1 is in.
    user_interface::PullToRefresh* pull() const { return _pull; }
    void scrollToTop();
    // Puts an updated ticket in place of its row, when it is listed.
    void replace(const core::Ticket& ticket);
    // The listed ticket `id` fetched again for its card (its tasks changed).
    void refetch(qint64 id);
    // The listed tickets whose card shows the task `taskId`.
    std::vector<qint64> ticketsListing(qint64 taskId) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void _sync();
    // `scrolled`: the agent moved the list (which also asks a failed page again).
    void _buildEmpty();

    Params _p;
    TicketTabBloc* _bloc;
    TicketListModel* _model;
    QStackedLayout* _stack;
    QListView* _view;
    TicketCardDelegate* _delegate;
    QWidget* _shimmer;
    QWidget* _listPage;
    QWidget* _pageShimmer;
    user_interface::ErrorView* _empty = nullptr;
    bool _started = false;
    bool _failureTold = false;      // the error state shown is told already
    bool _awaitingPresets = false;  // a refresh waits for the presets' answer
    user_interface::PullToRefresh* _pull = nullptr;
    user_interface::NextPageWatch* _pages = nullptr;
};

}  // namespace dashboard
