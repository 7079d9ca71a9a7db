/*
 * Turns catalogue events into calls on the shared paging base and supplies what that base lacks:
 * the page request, the category filter and the stored form of the plain list. The category
 * travels in the state, not as an argument, so a handler that changes it must emit the new state
 * before asking for a page. The JSON and text forms carry the same three values and both restore
 * to a loaded state.
 */
#include "dashboard/presentation/blocs/product/product_bloc.h"

#include <boost/json/object.hpp>
#include <stdexcept>

#include "foundation/json/codec.h"

namespace dashboard {

// An absent category or an id of -1 gives nullopt, meaning no filter. An integer id that fits
// qint64 gives its value; a string id, or an unsigned one above 9223372036854775807, throws.
std::optional<qint64> categoryIdOf(const std::optional<core::IdName>& category) {
    if (!category) return std::nullopt;
    const auto& id = category->id;
    if (id.is_int64() && id.as_int64() == -1) return std::nullopt;
    if (id.is_int64()) return id.as_int64();
    // Boost.JSON keeps signed and unsigned integers as separate kinds, so an unsigned id needs its
    // own range test before the cast.
    if (id.is_uint64() && id.as_uint64() <= quint64(std::numeric_limits<qint64>::max()))
        return qint64(id.as_uint64());
    throw std::invalid_argument("a product category without an integer id");
}

bool isOfferableCategory(const core::IdName& item) {
    return item.id.is_int64() ||
           (item.id.is_uint64() &&
            item.id.as_uint64() <= quint64(std::numeric_limits<qint64>::max()));
}

ProductBloc::ProductBloc(ProductRepository& repository, QObject* parent)
    : ProductBlocBase(ProductInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ProductBloc::_onGet);
    on(&ProductBloc::_onRefresh);
    on(&ProductBloc::_onSearch);
    on(&ProductBloc::_onChoose);
    on(&ProductBloc::_onReset);
    on(&ProductBloc::_onAdd);
}

std::optional<ProductBloc::State> ProductBloc::fromJson(const boost::json::value& json) {
    // A value that is not an object, or lacks one of the three keys, throws here; keys holding the
    // wrong kind give nullopt instead.
    const auto& o = json.as_object();
    const auto& list = o.at("products");
    const auto& page = o.at("page");
    const auto& max = o.at("hasReachedMax");
    if (!list.is_array() || !page.is_int64() || !max.is_bool()) return std::nullopt;
    ProductLoaded s;
    s.products = foundation::json::decode<std::vector<Product>>(list);
    s.page = page.as_int64();
    s.hasReachedMax = max.as_bool();
    return s;
}

std::optional<boost::json::value> ProductBloc::toJson(const State& state) {
    // Each alternative derives from ProductData, so the visit yields a reference into `state`
    // without a copy, valid only as long as `state` lives.
    const auto& d = std::visit([](const auto& s) -> const ProductData& { return s; }, state);
    return foundation::pagedEntry(foundation::json::encode(d.products.items()), "products", d.page,
                                  d.hasReachedMax);
}

foundation::PersistedStateStore::Text ProductBloc::toJsonText(const State& state,
                                                              EntryWriter& writer) {
    const auto& d = std::visit([](const auto& s) -> const ProductData& { return s; }, state);
    return writer.list.writePaged(d.products, "products", d.page, d.hasReachedMax);
}

std::optional<ProductBloc::State> ProductBloc::fromJsonText(
    std::string_view text, const std::function<void(State)>& head) {
    return foundation::readPagedEntry<Product, State>(
        text, "products", head,
        [](std::vector<Product> rows, qint64 page, bool max) -> std::optional<State> {
            ProductLoaded s;
            s.products = std::move(rows);
            s.page = page;
            s.hasReachedMax = max;
            return s;
        });
}

// Initial and error states count as settled too, along with both loaded ones.
bool ProductBloc::isSettled(const State& state) {
    return !std::holds_alternative<ProductLoading>(state) &&
           !std::holds_alternative<ProductRefreshing>(state) &&
           !std::holds_alternative<SearchProductLoading>(state);
}

// An exception from categoryIdOf surfaces where this task is awaited, as a failed request would.
QCoro::Task<core::MetaListResponse<Product>> ProductBloc::_fetchPage(int page, QString keyword,
                                                                     user_interface::PageRoad) {
    // The category of the state the request starts from.
    const auto category = categoryIdOf(listData().category);
    co_return co_await _repository.getProductList(category, page,
                                                  user_interface::searchOf(keyword));
}

QCoro::Task<> ProductBloc::_onGet(GetProductsEvent) { co_await _nextPage(); }

QCoro::Task<> ProductBloc::_onRefresh(RefreshProductsEvent) { co_await _refreshList(); }

QCoro::Task<> ProductBloc::_onSearch(SearchProductsEvent event) {
    co_await _searchOrClear(event.keyword, event.isNew);
}

QCoro::Task<> ProductBloc::_onChoose(ChooseProductCategoryEvent event) {
    // Pages of the last category answer for a list that is gone.
    _dropPages();
    // A fresh state has empty lists and page 0. It must be emitted before _nextPage, because
    // _fetchPage reads the category back from the current state.
    ProductLoaded s;
    s.category = event.category;
    emit(std::move(s));
    co_await _nextPage();
}

void ProductBloc::_onReset(ResetProductsEvent) { _resetList(); }

}  // namespace dashboard

#include "moc_product_bloc.cpp"
