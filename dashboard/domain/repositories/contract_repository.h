#pragma once

#include <QCoroTask>
#include <optional>

#include "core/data/models/meta_list_response.h"
#include "dashboard/data/models/contract/contract.h"

namespace dashboard {

// The contract list, page by page (from 1), optionally filtered by a keyword.
class ContractRepository {
  public:
    virtual ~ContractRepository() = default;
    virtual QCoro::Task<core::MetaListResponse<Contract>> getContractList(
        qint64 page, std::optional<QString> keyword) = 0;
};

}  // namespace dashboard
