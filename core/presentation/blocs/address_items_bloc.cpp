/*
 * Loads address choices level by level, from countries and provinces to districts to wards, and
 * publishes each step as a loading, loaded or error state that carries all four lists. Handlers
 * run concurrently, so a load takes a ticket from its level's generation and checks it after each
 * await; a superseded load ends without emitting. Starting a load also invalidates the levels
 * below it and empties their lists.
 */
#include "core/presentation/blocs/address_items_bloc.h"

namespace core {

// Every alternative derives from AddressItemsData, so one generic visitor can return the shared
// base. The reference points into `state` and must not outlive it.
const AddressItemsData& addressItemsData(const AddressItemsState& state) {
    return std::visit([](const auto& s) -> const AddressItemsData& { return s; }, state);
}

AddressItemsBloc::AddressItemsBloc(CommonRepository& repository, QObject* parent)
    : Bloc(AddressItemsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&AddressItemsBloc::_onGetAddressItems);
    on(&AddressItemsBloc::_onGetDistricts);
    on(&AddressItemsBloc::_onGetWards);
    on(&AddressItemsBloc::_onRefresh);
}

QCoro::Task<> AddressItemsBloc::_onGetAddressItems(GetAddressItemsEvent) {
    const auto ticket = _topLoads.next(this);
    _districtLoads.invalidate();
    _wardLoads.invalidate();
    emit(AddressItemsLoading{{data().countries, data().provinces, {}, {}}});
    try {
        auto countries = co_await _repository.getCountries();
        if (!ticket) co_return;
        auto provinces = co_await _repository.getProvinces();
        if (!ticket) co_return;
        emit(AddressItemsLoaded{{std::move(countries), std::move(provinces), {}, {}}});
    } catch (...) {
        // A superseded load stays silent on failure too, or its error would replace the state of
        // the newer load.
        if (ticket) emit(AddressItemsError{{data().countries, data().provinces, {}, {}}});
    }
}

QCoro::Task<> AddressItemsBloc::_onGetDistricts(GetDistrictItemsEvent event) {
    // Choosing province 1 and then 2 makes the first ticket stale, so the districts of 1 are
    // dropped even if they arrive last.
    const auto ticket = _districtLoads.next(this);
    _wardLoads.invalidate();
    emit(AddressItemsLoading{{data().countries, data().provinces, {}, {}}});
    try {
        auto districts = co_await _repository.getDistricts(event.id);
        if (!ticket) co_return;
        // data() is read after the await, so countries and provinces that arrived in the meantime
        // are kept.
        emit(AddressItemsLoaded{{data().countries, data().provinces, std::move(districts), {}}});
    } catch (...) {
        if (ticket) emit(AddressItemsError{{data().countries, data().provinces, {}, {}}});
    }
}

QCoro::Task<> AddressItemsBloc::_onGetWards(GetWardItemsEvent event) {
    const auto ticket = _wardLoads.next(this);
    emit(AddressItemsLoading{{data().countries, data().provinces, data().districts, {}}});
    try {
        auto wards = co_await _repository.getWards(event.id);
        if (!ticket) co_return;
        emit(AddressItemsLoaded{
            {data().countries, data().provinces, data().districts, std::move(wards)}});
    } catch (...) {
        if (ticket)
            emit(AddressItemsError{{data().countries, data().provinces, data().districts, {}}});
    }
}

void AddressItemsBloc::_onRefresh(RefreshAddressItemsEvent) {
    // Leaving the form: whatever district or ward list is still on its way is no longer wanted.
    _districtLoads.invalidate();
    _wardLoads.invalidate();
    // _topLoads is not invalidated, so a load of countries and provinces under way can still
    // deliver.
    emit(AddressItemsLoaded{{data().countries, data().provinces, {}, {}}});
}

}  // namespace core

#include "moc_address_items_bloc.cpp"
