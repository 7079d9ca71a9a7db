#pragma once

#include <QCoroTask>

#include "dashboard/data/models/spa/list_spa_store.h"

namespace dashboard {

// The spa stores.
class ListSpaStoresRepository {
  public:
    virtual ~ListSpaStoresRepository() = default;
    virtual QCoro::Task<ListSpaStore> getListSpaStore() = 0;
};

// The other spa booking repositories offer nothing yet; the holders take them so that
// their requests have a home when they come.
class BookingSpaRepository {
  public:
    virtual ~BookingSpaRepository() = default;
};
class ShowBookingRepository {
  public:
    virtual ~ShowBookingRepository() = default;
};
class UserSpaRepository {
  public:
    virtual ~UserSpaRepository() = default;
};
class BookingStatusRepository {
  public:
    virtual ~BookingStatusRepository() = default;
};
class BookingUpdateRepository {
  public:
    virtual ~BookingUpdateRepository() = default;
};

}  // namespace dashboard
