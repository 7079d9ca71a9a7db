#pragma once

#include <memory>

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/spa_repositories.h"
#include "foundation/net/query_params.h"

namespace foundation::net {
class HttpClient;
}

namespace dashboard {

// The spa store list endpoint ("/booking/get-booking-store"); the answer is the object
// itself, not an envelope.
class ListSpaStoreClient {
  public:
    ListSpaStoreClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);
    QCoro::Task<ListSpaStore> getListSpaStore(foundation::net::QueryParams queries) const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

class ListSpaStoreRepositoryImp : public ListSpaStoresRepository {
  public:
    explicit ListSpaStoreRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<ListSpaStore> getListSpaStore() override;

  private:
    core::ApiSource _api;
};

class BookingSpaRepositoryImp : public BookingSpaRepository {};
class ShowBookingRepositoryImp : public ShowBookingRepository {};
class UserSpaRepositoryImp : public UserSpaRepository {};
class BookingStatusRepositoryImp : public BookingStatusRepository {};
class BookingUpdateRepositoryImp : public BookingUpdateRepository {};

}  // namespace dashboard
