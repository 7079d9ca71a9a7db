#include "dashboard/data/repositories/to_do_repository_imp.h"

#include "dashboard/data/remote/clients/to_do/to_do_client.h"

namespace dashboard {

ToDoRepositoryImp::ToDoRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

QCoro::Task<TodoModel> ToDoRepositoryImp::getTodo(qint64 page) {
    const auto client = _api.client<TodoClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("page"), page);
    co_return co_await client.getTodo(std::move(query));
}

}  // namespace dashboard
