#pragma once

#include <variant>
#include <vector>

#include "core/data/models/address.h"
#include "core/domain/repositories/common_repository.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace core {

struct AddressItemsData {
    std::vector<Country> countries;
    std::vector<Province> provinces;
    std::vector<District> districts;
    std::vector<Ward> wards;
    bool operator==(const AddressItemsData&) const = default;
};

struct AddressItemsInitial : AddressItemsData {
    bool operator==(const AddressItemsInitial&) const = default;
};
struct AddressItemsLoading : AddressItemsData {
    bool operator==(const AddressItemsLoading&) const = default;
};
struct AddressItemsLoaded : AddressItemsData {
    bool operator==(const AddressItemsLoaded&) const = default;
};
struct AddressItemsError : AddressItemsData {
    bool operator==(const AddressItemsError&) const = default;
};

using AddressItemsState =
    std::variant<AddressItemsInitial, AddressItemsLoading, AddressItemsLoaded, AddressItemsError>;

const AddressItemsData& addressItemsData(const AddressItemsState& state);

struct GetAddressItemsEvent {
    bool operator==(const GetAddressItemsEvent&) const = default;
};
struct GetDistrictItemsEvent {
    qint64 id = 0;  // the province
    bool operator==(const GetDistrictItemsEvent&) const = default;
};
struct GetWardItemsEvent {
    qint64 id = 0;  // the district
    bool operator==(const GetWardItemsEvent&) const = default;
};
struct RefreshAddressItemsEvent {
    bool operator==(const RefreshAddressItemsEvent&) const = default;
};

using AddressItemsEvent = std::variant<GetAddressItemsEvent, GetDistrictItemsEvent,
                                       GetWardItemsEvent, RefreshAddressItemsEvent>;

// The address pickers' choices: countries and provinces loaded once, the
// districts of the chosen province and the wards of the chosen district on
// demand. A later choice supersedes an earlier one: an answer for a province or
// district that is no longer the chosen one is dropped, never shown.
class AddressItemsBloc : public foundation::Bloc<AddressItemsEvent, AddressItemsState> {
    Q_OBJECT

  public:
    explicit AddressItemsBloc(CommonRepository& repository, QObject* parent = nullptr);

    const AddressItemsData& data() const { return addressItemsData(state()); }

  private:
    QCoro::Task<> _onGetAddressItems(GetAddressItemsEvent event);
    QCoro::Task<> _onGetDistricts(GetDistrictItemsEvent event);
    QCoro::Task<> _onGetWards(GetWardItemsEvent event);
    void _onRefresh(RefreshAddressItemsEvent event);

    CommonRepository& _repository;
    // One per level: a load at a level supersedes the loads at it and below it.
    foundation::Generation _topLoads;
    foundation::Generation _districtLoads;
    foundation::Generation _wardLoads;
};

}  // namespace core
