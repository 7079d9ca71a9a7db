#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/check_in_repository.h"
#include "dashboard/domain/repositories/contract_repository.h"
#include "foundation/net/query_params.h"

namespace dashboard {

// A keyword query: "page", then "keyword" (a bare key when there is none), then the
// bare `alsoBare` keys.
foundation::net::QueryParams keywordPageQuery(qint64 page, const std::optional<QString>& keyword,
                                              std::initializer_list<const char*> alsoBare = {});

// Contracts over the stored server (the domain is read for every request).
class ContractRepositoryImp : public ContractRepository {
  public:
    explicit ContractRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<core::MetaListResponse<Contract>> getContractList(
        qint64 page, std::optional<QString> keyword) override;

  private:
    core::ApiSource _api;
};

// The check-in log over the stored server; the two time bounds always go bare.
class CheckInRepositoryImp : public CheckInRepository {
  public:
    explicit CheckInRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());
    QCoro::Task<core::MetaListResponse<CheckIn>> getCheckInList(
        qint64 page, std::optional<QString> keyword) override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
