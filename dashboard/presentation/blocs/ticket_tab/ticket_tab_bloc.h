#pragma once

#include <QHash>
#include <QString>
#include <variant>
#include <vector>

#include "core/data/models/ticket.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "foundation/bloc/bloc.h"
#include "foundation/net/query_params.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace dashboard {

// The tickets of one preset tab. The query (preset, keyword, filters) is the tab's own
// for its whole life: a new keyword or filter map makes a new tab list.
struct TicketTabData {
    std::vector<core::Ticket> tickets;  // in page order
    qint64 currentPage = 0;             // the last page taken
    bool isLastPage = false;
    qint64 presetId = 0;
    QString keyword;  // trimmed, sent also when empty
    foundation::net::QueryParams filters;
    bool operator==(const TicketTabData&) const = default;
};
// Nothing asked yet (the tab shows its placeholder until its first page is asked).
struct TicketTabInitial : TicketTabData {
    bool operator==(const TicketTabInitial&) const = default;
};
struct TicketTabLoading : TicketTabData {
    bool operator==(const TicketTabLoading&) const = default;
};
struct TicketTabLoaded : TicketTabData {
    bool operator==(const TicketTabLoaded&) const = default;
};
struct TicketTabRefreshing : TicketTabData {
    bool operator==(const TicketTabRefreshing&) const = default;
};
// The last page failed; the rows stay and the next ask is for that page again.
struct TicketTabError : TicketTabData {
    QString error;
    bool operator==(const TicketTabError&) const = default;
};
using TicketTabState = std::variant<TicketTabInitial, TicketTabLoading, TicketTabLoaded,
                                    TicketTabRefreshing, TicketTabError>;

// The next page; ignored while one is on its way and after the last.
struct GetTicketTabPage {
    bool operator==(const GetTicketTabPage&) const = default;
};
// Page 1 in place of the rows (pull to refresh, Reload): the rows stay while it loads and
// when it fails. Ignored while a page is on its way.
struct RefreshTicketTab {
    bool operator==(const RefreshTicketTab&) const = default;
};
// A ticket updated elsewhere: its row, found by id, shows it.
struct TicketUpdatedInTab {
    core::Ticket ticket;
    bool operator==(const TicketUpdatedInTab&) const = default;
};
// The listed ticket `id` fetched again (its tasks changed). The answer is dropped when
// the ticket was updated or the tab reloaded in the meantime (what came then is newer);
// a failure leaves the row.
struct RefetchTicketInTab {
    qint64 id = 0;
    bool operator==(const RefetchTicketInTab&) const = default;
};
using TicketTabEvent =
    std::variant<GetTicketTabPage, RefreshTicketTab, TicketUpdatedInTab, RefetchTicketInTab>;

// Where the kernel's paged list finds what in the tab's states.
struct TicketTabRows {
    using Record = core::Ticket;
    using Data = TicketTabData;
    static qint64 keyOf(const Record& r) { return r.id; }
    static constexpr int kFirstPage = 1;
    static constexpr auto rows = &Data::tickets;
    static constexpr auto page = &Data::currentPage;
    static constexpr auto atEnd = &Data::isLastPage;
    // A page of tickets without its paging record is listed; it is not the last page.
    static constexpr bool kPagesWithoutMeta = true;
    using Initial = TicketTabInitial;
    using Loading = TicketTabLoading;
    using Loaded = TicketTabLoaded;
    using Refreshing = TicketTabRefreshing;
    using Error = TicketTabError;
};

class TicketTabBloc;
using TicketTabPaged =
    user_interface::PagedListBloc<TicketTabBloc, TicketTabRows,
                                  foundation::Bloc<TicketTabEvent, TicketTabState>>;

// The paged tickets of one preset tab: pages from 1 asked with `id_preset`, `page`, then
// `keyword` and the filters; one page load at a time; a refresh starts again at page 1,
// its answer in place of the rows.
class TicketTabBloc : public TicketTabPaged {
    Q_OBJECT
    friend TicketTabPaged;

  public:
    TicketTabBloc(TicketRepository& repository, qint64 presetId, QString keyword,
                  foundation::net::QueryParams filters, QObject* parent = nullptr);

    const TicketTabData& data() const { return listData(); }
    // A page (first, next or again) is on its way.
    bool loading() const { return is<TicketTabLoading>(); }

  private:
    QCoro::Task<core::MetaListResponse<core::Ticket>> _fetchPage(int page, QString keyword,
                                                                 user_interface::PageRoad road);

    QCoro::Task<> _next(GetTicketTabPage event);
    QCoro::Task<> _refresh(RefreshTicketTab event);
    void _updated(TicketUpdatedInTab event);
    QCoro::Task<> _refetch(RefetchTicketInTab event);
    bool _replaceRow(const core::Ticket& ticket);

    TicketRepository& _repository;
    // Raised by every update of a ticket (by id) and by every refresh: a fetch of a
    // ticket started before either is older than what the row shows.
    QHash<qint64, quint64> _updates;
    quint64 _refreshes = 0;
};

}  // namespace dashboard
