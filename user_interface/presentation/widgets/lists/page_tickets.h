#pragma once

#include <QtGlobal>
#include <optional>

namespace user_interface {

// Which page load of a paged list is still wanted. A load is asked with a ticket
// of its own and its answer is taken only while that ticket is the one in
// flight: one load at a time, and the answer of a load that was reset (a new
// search, a refresh, a sign-out), that failed, or that was taken already is
// dropped.
//
//     auto ticket = _tickets.next();            // none while one is loading or at the end
//     if (!ticket) co_return;
//     auto page = co_await repository.page(ticket->page);
//     if (!_tickets.take(*ticket, page.isLast)) co_return;   // stale: dropped
//     _model.append(page.records);
class PageTickets {
  public:
    struct Ticket {
        quint64 serial = 0;  // unique per ticket
        int page = 0;
        bool operator==(const Ticket&) const = default;
    };

    // `firstPage`: 1 for lists counted from 1, 0 for those counted from 0.
    explicit PageTickets(int firstPage = 1) : _firstPage(firstPage), _page(firstPage) {}

    // Forgets every load in flight; the next ticket is for the first page again.
    void reset();
    // The ticket of the next page, or none while a load is in flight or the last
    // page was taken.
    std::optional<Ticket> next();
    // The ticket of `page` (a holder whose state counts its pages), or none while
    // a load is in flight. It does not look at the end: the caller does.
    std::optional<Ticket> nextAt(int page);
    // The answer of `ticket` arrived: true when it is still wanted (the caller
    // adds its records), false when it is stale. `last`: no page follows it.
    bool take(const Ticket& ticket, bool last);
    // The load of `ticket` failed: the same page may be asked again. False when
    // the ticket was no longer the one in flight (its failure is stale too).
    bool fail(const Ticket& ticket);

    bool loading() const { return _inFlight.has_value(); }
    bool atEnd() const { return _atEnd; }
    // The page the next ticket will ask for.
    int nextPage() const { return _page; }

  private:
    int _firstPage;
    int _page;
    quint64 _issued = 0;
    std::optional<Ticket> _inFlight;
    bool _atEnd = false;
};

}  // namespace user_interface
