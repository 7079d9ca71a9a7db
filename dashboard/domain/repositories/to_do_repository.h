#pragma once

#include <QCoroTask>

#include "dashboard/data/models/to_do/to_do_model.h"

namespace dashboard {

// The signed-in user's to-do list, page by page (pages from 0). Failures reach the
// caller as they were raised.
class TodoRepository {
  public:
    virtual ~TodoRepository() = default;

    virtual QCoro::Task<TodoModel> getTodo(qint64 page) = 0;
};

}  // namespace dashboard
