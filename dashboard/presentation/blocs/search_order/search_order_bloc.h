#pragma once

#include <QString>
#include <variant>

#include "dashboard/data/models/search_order/search_order_model.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

class SearchOrderRepository;

// What every lookup state carries. Only the first page is ever asked.
struct SearchOrderData {
    SearchOrderModel searchOrder;
    bool hasReachedMax = false;
    qint64 currentPage = 0;
    bool isLoadingMore = false;
    bool operator==(const SearchOrderData&) const = default;
};

struct SearchOrderInitial : SearchOrderData {
    bool operator==(const SearchOrderInitial&) const = default;
};
struct SearchOrderLoading : SearchOrderData {
    bool operator==(const SearchOrderLoading&) const = default;
};
struct SearchOrderLoaded : SearchOrderData {
    bool operator==(const SearchOrderLoaded&) const = default;
    QString toText() const;
};
// The failure's text; the model is empty (the earlier receipts are gone).
struct SearchOrderError : SearchOrderData {
    QString error;
    bool operator==(const SearchOrderError&) const = default;
};
using SearchOrderState =
    std::variant<SearchOrderInitial, SearchOrderLoading, SearchOrderLoaded, SearchOrderError>;

// The first lookup of a customer: by the phone number and the brand.
struct FetchOrderList {
    QString phone;
    QString brand;
    qint64 page = 0;
    bool operator==(const FetchOrderList&) const = default;
};
// A further lookup: by another phone number (empty search term) or a free text.
struct SearchOrderList {
    QString phone;
    QString brand;
    QString searchTerm;
    qint64 page = 0;
    bool operator==(const SearchOrderList&) const = default;
};
// Sign-out: the last lookup goes with the account.
struct ResetSearchOrderEvent {
    bool operator==(const ResetSearchOrderEvent&) const = default;
};
using SearchOrderEvent = std::variant<FetchOrderList, SearchOrderList, ResetSearchOrderEvent>;

// The order lookup: each request shows its loading state, then its answer or its
// failure. A newer request supersedes one on its way, so what shows always answers the
// last request; a lookup without a phone number sends nothing and finds nothing. Not
// persisted.
class SearchOrderBloc : public foundation::Bloc<SearchOrderEvent, SearchOrderState> {
    Q_OBJECT

  public:
    explicit SearchOrderBloc(SearchOrderRepository& repository, QObject* parent = nullptr);

    const SearchOrderData& data() const {
        return std::visit([](const auto& s) -> const SearchOrderData& { return s; }, state());
    }

  private:
    QCoro::Task<> _onFetchCustomerList(FetchOrderList event);
    QCoro::Task<> _onFilterByStore(SearchOrderList event);
    QCoro::Task<> _lookUp(QString brand, QString phone, std::optional<QString> searchTerm);
    void _reset(ResetSearchOrderEvent event);

    SearchOrderRepository& _repository;
    foundation::Generation _requests;
};

}  // namespace dashboard
