/*
 * Passes the caller's query unchanged to one GET and hands back its task directly.
 */
#include "dashboard/data/remote/clients/to_do/to_do_client.h"

namespace dashboard {

QCoro::Task<TodoModel> TodoClient::getTodo(foundation::net::QueryParams query) const {
    return _get<TodoModel>(QStringLiteral("/v2/to-do/index"), std::move(query));
}

}  // namespace dashboard
