#pragma once

#include <QListView>
#include <QWidget>
#include <functional>

#include "core/data/models/preset.h"
#include "core/data/models/ticket.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_card_delegate.h"
#include "foundation/net/query_params.h"
#include "user_interface/presentation/widgets/lists/page_tickets.h"

class QStackedLayout;

namespace user_interface {
class ErrorView;
}

namespace dashboard {

// The pages of one preset's tickets: one page load at a time, pages appended in order,
// a page of a list reloaded since dropped. A failed or empty page steps back, so the
// next ask is for the same page again.
class TicketPresetPages : public QObject {
    Q_OBJECT

  public:
    TicketPresetPages(TicketRepository& repository, qint64 presetId, QString keyword,
                      foundation::net::QueryParams filters, QObject* parent = nullptr);

    TicketListModel& model() { return _model; }
    bool loading() const { return _pages.loading(); }
    bool atEnd() const { return _pages.atEnd(); }
    // The last page load failed (and no page has arrived since).
    bool failed() const { return _failed; }

    // The next page, unless one is on its way or the last one arrived.
    void next();
    // Page 1 again, in place of the rows.
    void refresh();
    // The listed ticket `id` fetched again (its tasks changed); a failure leaves its row.
    void refetch(qint64 id);

  Q_SIGNALS:
    void changed();

  private:
    QCoro::Task<> _load(user_interface::PageTickets::Ticket ticket, bool refresh);
    QCoro::Task<> _refetch(qint64 id);

    TicketRepository& _repository;
    qint64 _presetId;
    QString _keyword;
    foundation::net::QueryParams _filters;
    TicketListModel _model;
    user_interface::PageTickets _pages{1};
    bool _failed = false;
};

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
        // A tap on one of a card's task rows.
        std::function<void(const core::Task&)> onTaskTapped;
        // The signed-in user's id, for the task rows' owners.
        std::function<qint64()> myId;
    };

    Tickets(TicketRepository& repository, Params params, QWidget* parent = nullptr);

    const core::Preset& preset() const { return _p.preset; }
    TicketPresetPages& pages() { return *_pagesHolder; }
    QListView* view() const { return _view; }
    TicketCardDelegate* delegate() const { return _delegate; }
    user_interface::ErrorView* emptyView() const { return _empty; }

    void refresh();
    void scrollToTop();
    // Puts an updated ticket in place of its row, when it is listed.
    void replace(const core::Ticket& ticket);

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

  private:
    void _sync();
    void _askMore();
    void _askMoreLater();
    void _buildEmpty();

    Params _p;
    TicketPresetPages* _pagesHolder;
    QStackedLayout* _stack;
    QListView* _view;
    TicketCardDelegate* _delegate;
    QWidget* _shimmer;
    user_interface::ErrorView* _empty = nullptr;
    bool _started = false;
    bool _checkPending = false;
};

}  // namespace dashboard
