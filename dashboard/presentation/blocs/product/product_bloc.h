#pragma once

#include <QCoroTask>
#include <QString>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "core/data/models/id_name.h"
#include "core/data/remote/app_failure.h"
#include "dashboard/data/models/product/product.h"
#include "dashboard/domain/repositories/product_repository.h"
#include "foundation/bloc/persisted_bloc.h"
#include "foundation/bloc/shared_list.h"
#include "foundation/bloc/stored_list.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

namespace dashboard {

// What every state of the catalogue carries.
struct ProductData {
    // Shared by every state: a new state copies no rows.
    foundation::SharedList<Product> products;
    foundation::SharedList<Product> searchProducts;
    qint64 page = 0;
    qint64 searchPage = 0;
    bool hasReachedMax = false;
    bool searchReachedMax = false;
    // None, or an id of -1, means all categories.
    std::optional<core::IdName> category;
    bool operator==(const ProductData&) const = default;
};

#define PELM_PRODUCT_STATE(Name)                      \
    struct Name : ProductData {                       \
        bool operator==(const Name&) const = default; \
    };
#define PELM_PRODUCT_ERROR(Name)                      \
    struct Name : ProductData {                       \
        core::AppFailure error;                       \
        bool operator==(const Name&) const = default; \
    };
PELM_PRODUCT_STATE(ProductInitial)
PELM_PRODUCT_STATE(ProductLoading)
PELM_PRODUCT_STATE(ProductLoaded)
PELM_PRODUCT_STATE(ProductRefreshing)
PELM_PRODUCT_ERROR(ProductError)
PELM_PRODUCT_STATE(SearchProductLoading)
PELM_PRODUCT_STATE(SearchProductLoaded)
PELM_PRODUCT_ERROR(SearchProductError)
#undef PELM_PRODUCT_STATE
#undef PELM_PRODUCT_ERROR

using ProductState =
    std::variant<ProductInitial, ProductLoading, ProductLoaded, ProductRefreshing, ProductError,
                 SearchProductLoading, SearchProductLoaded, SearchProductError>;

struct GetProductsEvent {
    bool operator==(const GetProductsEvent&) const = default;
};
struct RefreshProductsEvent {
    bool operator==(const RefreshProductsEvent&) const = default;
};
// An empty keyword ends the search; `isNew` starts it at its first page.
struct SearchProductsEvent {
    QString keyword;
    bool isNew = false;
    bool operator==(const SearchProductsEvent&) const = default;
};
// Empties both lists and loads the first page of `category` (id -1: all).
struct ChooseProductCategoryEvent {
    core::IdName category;
    bool operator==(const ChooseProductCategoryEvent&) const = default;
};
struct ResetProductsEvent {
    bool operator==(const ResetProductsEvent&) const = default;
};
// Carries nothing and does nothing; kept for the event set's shape.
struct AddNewProduct {
    bool operator==(const AddNewProduct&) const = default;
};

using ProductEvent = std::variant<GetProductsEvent, RefreshProductsEvent, SearchProductsEvent,
                                  ChooseProductCategoryEvent, ResetProductsEvent, AddNewProduct>;

// The category id a request is sent with: none for all categories; a category whose id
// is not an integer cannot be asked for.
std::optional<qint64> categoryIdOf(const std::optional<core::IdName>& category);
// True when `item` can be offered as a category (an integer id).
bool isOfferableCategory(const core::IdName& item);

struct ProductPages {
    using Record = Product;
    using Data = ProductData;
    static qint64 keyOf(const Product& p) { return p.id; }
    static constexpr int kFirstPage = 1;
    static constexpr auto rows = &Data::products;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::hasReachedMax;
    static constexpr auto searchRows = &Data::searchProducts;
    static constexpr auto searchPage = &Data::searchPage;
    static constexpr auto searchAtEnd = &Data::searchReachedMax;
    using Initial = ProductInitial;
    using Loading = ProductLoading;
    using Loaded = ProductLoaded;
    using Refreshing = ProductRefreshing;
    using Error = ProductError;
    using SearchLoading = SearchProductLoading;
    using SearchLoaded = SearchProductLoaded;
    using SearchError = SearchProductError;
};

class ProductBloc;
using ProductBlocBase = user_interface::PagedListBloc<
    ProductBloc, ProductPages, foundation::PersistedBloc<ProductBloc, ProductEvent, ProductState>>;

// The catalogue: pages of the chosen category, a search with its own paging, the plain
// list kept between runs as {"products", "page", "hasReachedMax"} (the search and the
// category are not kept). The entry is read and written off the UI thread.
class ProductBloc : public ProductBlocBase {
    Q_OBJECT
    friend ProductBlocBase;

  public:
    using State = ProductState;
    static constexpr std::string_view kTypeName = "ProductBloc";
    static constexpr bool kRestoreInBackground = true;
    static constexpr bool kWriteInBackground = true;

    explicit ProductBloc(ProductRepository& repository, QObject* parent = nullptr);

    static std::optional<State> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const State& state);
    // A state on its way to the next one writes nothing: a next page's loading state
    // already names the page it waits for, which stored would skip that page at the
    // next start.
    static bool isSettled(const State& state);

    // The entry is kept as text, the text toJson's value makes: a write makes the text
    // of the products it did not write last time only, and a restore shows the first
    // products while the others are read.
    struct EntryWriter {
        foundation::StoredListWriter<foundation::SharedList<Product>, &ProductPages::keyOf> list;
    };
    static foundation::PersistedStateStore::Text toJsonText(const State& state,
                                                            EntryWriter& writer);
    static std::optional<State> fromJsonText(std::string_view text,
                                             const std::function<void(State)>& head);

  private:
    QCoro::Task<core::MetaListResponse<Product>> _fetchPage(int page, QString keyword,
                                                            user_interface::PageRoad road);
    QCoro::Task<> _onGet(GetProductsEvent);
    QCoro::Task<> _onRefresh(RefreshProductsEvent);
    QCoro::Task<> _onSearch(SearchProductsEvent event);
    QCoro::Task<> _onChoose(ChooseProductCategoryEvent event);
    void _onReset(ResetProductsEvent);
    void _onAdd(AddNewProduct) {}

    ProductRepository& _repository;
};

}  // namespace dashboard
