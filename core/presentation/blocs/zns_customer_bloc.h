#pragma once

#include <QString>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/zns/customer_new_modal.h"
#include "core/domain/repositories/customer_repository.h"
#include "core/presentation/blocs/customer_list_bloc.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

// The list on screen. `customerList` holds the answer's paging record and display flags;
// its records are `rows()`, shared with the holder's kept rows and with every state
// before (a page more or a search copies handles, never records).
struct ZnsCustomerState {
    enum class Kind { ZnsCustomerInitial, ZnsCustomerLoading, ZnsCustomerLoaded, ZnsCustomerError };
    Kind kind = Kind::ZnsCustomerInitial;
    CustomerNewModal customerList;  // without `data`: see rows()
    bool hasReachedMax = false;
    qint64 currentPage = 0;
    bool isLoadingMore = false;
    QString message;  // ZnsCustomerError only
    ContactRows contacts;

    // The cheap fields first; records both sides share are not compared.
    bool operator==(const ZnsCustomerState& o) const {
        if (kind != o.kind || hasReachedMax != o.hasReachedMax || currentPage != o.currentPage ||
            isLoadingMore != o.isLoadingMore || message != o.message ||
            !(customerList == o.customerList))
            return false;
        return contacts == o.contacts;
    }
    bool is(Kind k) const { return kind == k; }
    // The records shown (none when the answer had no list).
    const ContactRows& rows() const { return contacts; }
};

// Page 0 loads the list anew; any other page asks for the holder's own next page.
struct FetchZnsCustomer {
    qint64 page = 0;
    bool clearCache = false;
    bool operator==(const FetchZnsCustomer&) const = default;
};
// Filters the records fetched so far by contact name; no request.
struct SearchZnsCustomer {
    QString keyword;
    bool operator==(const SearchZnsCustomer&) const = default;
};
struct ResetZnsCustomer {
    bool operator==(const ResetZnsCustomer&) const = default;
};
using ZnsCustomerEvent = std::variant<FetchZnsCustomer, SearchZnsCustomer, ResetZnsCustomer>;

// The campaign contacts with a ZNS connection, paged from 0 until an answer has no
// `meta.next`, with a local filter by contact name. Nothing is kept between runs (its
// entry "ZnsCustomerBloc" stays empty). A first-page load supersedes every load before it.
// A page that arrives while a search is shown joins the kept rows and the search is run
// again over them (a search ends paging: nothing unfiltered is added to what it shows).
class ZnsCustomerBloc
    : public foundation::PersistedBloc<ZnsCustomerBloc, ZnsCustomerEvent, ZnsCustomerState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "ZnsCustomerBloc";

    explicit ZnsCustomerBloc(CustomerListRepository& repository, QObject* parent = nullptr);

    static std::optional<ZnsCustomerState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const ZnsCustomerState& state);

  private:
    QCoro::Task<> _fetch(FetchZnsCustomer event);
    QCoro::Task<> _firstPage(bool clearCache);
    QCoro::Task<> _nextPage();
    void _search(SearchZnsCustomer event);
    void _reset(ResetZnsCustomer event);

    // Keeps `rows` (after those kept when `append`), with their lower-cased names.
    void _keep(const ContactRows& rows, bool append);
    // The kept rows whose name holds `keyword` (lower-cased, trimmed; empty: all).
    ZnsCustomerState _searched(const QString& keyword) const;

    CustomerListRepository& _repository;
    // Every record fetched since the last first page; none before one arrived.
    std::optional<ContactRows> _allCustomers;
    std::vector<QString> _allNames;  // their contact names, lower-cased (null: none)
    // The search shown, if the state is one (from the search to the next first page).
    std::optional<QString> _keyword;
    foundation::Generation _session;
    foundation::Generation _loads;
};

}  // namespace core
