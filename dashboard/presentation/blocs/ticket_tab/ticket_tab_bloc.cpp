/*
 * Pages through the tickets of one preset tab and keeps single rows up to date between page loads.
 * The query sits in the state from construction on, and each page request is built from it. The
 * paged-list base drives the loads and calls back for the page itself. Two counters record updates
 * and refreshes, so that a refetched ticket overtaken by either is not shown.
 */
#include "dashboard/presentation/blocs/ticket_tab/ticket_tab_bloc.h"

namespace dashboard {

TicketTabBloc::TicketTabBloc(TicketRepository& repository, qint64 presetId, QString keyword,
                             foundation::net::QueryParams filters, QObject* parent)
    : TicketTabPaged(TicketTabInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    TicketTabInitial first;
    first.presetId = presetId;
    first.keyword = std::move(keyword);
    first.filters = std::move(filters);
    _restoreState(std::move(first));
    on(&TicketTabBloc::_next);
    on(&TicketTabBloc::_refresh);
    on(&TicketTabBloc::_updated);
    on(&TicketTabBloc::_refetch);
}

QCoro::Task<core::MetaListResponse<core::Ticket>> TicketTabBloc::_fetchPage(
    int page, QString, user_interface::PageRoad) {
    // The keyword first, then the filters (the repository puts both after the preset
    // and the page; a filter's key wins).
    const TicketTabData& d = data();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("keyword"), d.keyword);
    query.addAll(d.filters.pairs());
    co_return co_await _repository.getTicketList(d.presetId, page, std::move(query));
}

QCoro::Task<> TicketTabBloc::_next(GetTicketTabPage) { co_await _nextPage(); }

QCoro::Task<> TicketTabBloc::_refresh(RefreshTicketTab) {
    // Checked before counting: an ignored refresh must not void a refetch in flight.
    if (loading()) co_return;
    ++_refreshes;
    // The rows stay until page 1 comes in their place; a failure keeps them.
    co_await _pageAt(TicketTabRows::kFirstPage);
}

bool TicketTabBloc::_replaceRow(const core::Ticket& ticket) {
    auto rows = data().tickets;
    if (!upsertRow(rows, ticket, Place::inPlace)) return false;
    // Copying the state under its own type keeps its kind: during a page load it stays
    // TicketTabLoading, so loading() remains true and a refresh is still ignored.
    std::visit(
        [&](const auto& s) {
            auto next = s;
            next.tickets = std::move(rows);
            emit(std::move(next));
        },
        state());
    return true;
}

void TicketTabBloc::_updated(TicketUpdatedInTab event) {
    if (rowOf(data().tickets, event.ticket.id) < 0) return;
    ++_updates[event.ticket.id];
    _replaceRow(event.ticket);
}

QCoro::Task<> TicketTabBloc::_refetch(RefetchTicketInTab event) {
    if (rowOf(data().tickets, event.id) < 0) co_return;
    const auto session = sessionTicket();
    // value() gives 0 for an id not yet counted. With 0 noted here and an update raising it to 1
    // during the wait, the answer is dropped.
    const quint64 updates = _updates.value(event.id);
    const quint64 refreshes = _refreshes;
    try {
        core::Ticket fresh = co_await _repository.getTicketInfo(event.id);
        if (!session || updates != _updates.value(event.id) || refreshes != _refreshes) co_return;
        _replaceRow(fresh);
    } catch (...) {
        // The row keeps what it showed.
    }
}

}  // namespace dashboard

#include "moc_ticket_tab_bloc.cpp"
