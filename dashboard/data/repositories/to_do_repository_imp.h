#pragma once

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/to_do_repository.h"

namespace dashboard {

// The to-do list over the stored server (the domain read for every request).
class ToDoRepositoryImp : public TodoRepository {
  public:
    explicit ToDoRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());

    QCoro::Task<TodoModel> getTodo(qint64 page) override;

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
