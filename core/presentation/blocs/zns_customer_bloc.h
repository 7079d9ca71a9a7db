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

struct ZnsCustomerState {
    enum class Kind { ZnsCustomerInitial, ZnsCustomerLoading, ZnsCustomerLoaded, ZnsCustomerError };
    Kind kind = Kind::ZnsCustomerInitial;
    CustomerNewModal customerList;
    bool hasReachedMax = false;
    qint64 currentPage = 0;
    bool isLoadingMore = false;
    QString message;  // ZnsCustomerError only

    bool operator==(const ZnsCustomerState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // The records shown (none when the answer had no list).
    const std::vector<CustomerDataList>& rows() const;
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

    CustomerListRepository& _repository;
    // Keeps `rows` (after those kept when `append`), with their lower-cased names.
    void _keep(std::vector<CustomerDataList> rows, bool append);

    // Every record fetched since the last first page; none before one arrived.
    std::optional<std::vector<CustomerDataList>> _allCustomers;
    std::vector<QString> _allNames;  // their contact names, lower-cased (null: none)
    foundation::Generation _session;
    foundation::Generation _loads;
};

}  // namespace core
