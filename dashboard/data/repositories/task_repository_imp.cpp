#include "dashboard/data/repositories/task_repository_imp.h"

#include "core/data/remote/clients/rest_call.h"
#include "dashboard/data/remote/clients/task/task_client.h"
#include "dashboard/data/repositories/accepted_answer.h"

namespace dashboard {

namespace {

using core::rest::dataOf;
using Pair = foundation::net::QueryParams::Pair;

// The task of a creation or processing answer: `data`, unless the server said no.
core::Task accepted(core::BaseResponse<core::Task> answer) {
    return acceptedData<TaskRefused>(std::move(answer), "the server refused the task");
}

}  // namespace

TaskRepositoryImp::TaskRepositoryImp(core::ApiSource api) : _api(std::move(api)) {}

foundation::net::QueryParams TaskRepositoryImp::listQuery(
    std::optional<qint64> ticketId, qint64 page, const foundation::net::QueryParams& filters) {
    QList<Pair> pairs = {
        {QStringLiteral("feedback_related"),
         ticketId ? std::optional<QString>(QString::number(*ticketId)) : std::nullopt},
        {QStringLiteral("page"), QString::number(page)}};
    // The filters grouped by key, in the order each key first appears.
    QList<QPair<QString, QList<Pair>>> groups;
    for (const Pair& p : filters.pairs()) {
        auto it = std::find_if(groups.begin(), groups.end(),
                               [&](const auto& g) { return g.first == p.key; });
        if (it == groups.end())
            groups.append({p.key, {p}});
        else
            it->second.append(p);
    }
    for (const auto& [key, group] : groups) {
        const auto at =
            std::find_if(pairs.begin(), pairs.end(), [&](const Pair& p) { return p.key == key; });
        if (at == pairs.end()) {
            pairs.append(group);
            continue;
        }
        const qsizetype index = at - pairs.begin();
        pairs.removeAt(index);
        for (qsizetype k = 0; k < group.size(); ++k) pairs.insert(index + k, group[k]);
    }
    foundation::net::QueryParams query;
    query.addAll(pairs);
    return query;
}

QCoro::Task<core::MetaListResponse<core::Task>> TaskRepositoryImp::getTaskList(
    std::optional<qint64> ticketId, qint64 page, foundation::net::QueryParams filters) {
    const auto client = _api.client<TaskClient>();
    auto query = listQuery(ticketId, page, filters);
    co_return co_await client.getTaskList(std::move(query));
}

QCoro::Task<core::Task> TaskRepositoryImp::getTaskInfo(qint64 id) {
    const auto client = _api.client<TaskClient>();
    foundation::net::QueryParams query;
    query.add(QStringLiteral("id"), id);
    co_return co_await client.getTaskInfo(std::move(query));
}

QCoro::Task<std::vector<TaskCalendar>> TaskRepositoryImp::getTaskCalendar(QString dateFrom,
                                                                          QString dateTo) {
    const auto client = _api.client<TaskClient>();
    co_return dataOf(
        (co_await client.getTaskCalendar(std::move(dateFrom), std::move(dateTo))).data);
}

QCoro::Task<core::Task> TaskRepositoryImp::createNewTask(TaskCreatingEntity entity) {
    const auto client = _api.client<TaskClient>();
    auto form = entity.toFormData();
    co_return accepted(co_await client.createNewTask(std::move(form)));
}

QCoro::Task<core::Task> TaskRepositoryImp::updateTask(TaskUpdatingEntity entity) {
    const auto client = _api.client<TaskClient>();
    auto form = entity.toFormData();
    co_return accepted(co_await client.updateTask(std::move(form)));
}

QCoro::Task<std::vector<core::Status>> TaskRepositoryImp::getTaskStatuses() {
    const auto client = _api.client<TaskClient>();
    co_return dataOf((co_await client.getTaskStatuses()).data);
}

QCoro::Task<std::vector<core::IdName>> TaskRepositoryImp::getTaskOwners() {
    const auto client = _api.client<TaskClient>();
    co_return dataOf((co_await client.getTaskOwners()).data);
}

QCoro::Task<std::vector<core::IdName>> TaskRepositoryImp::getTaskGroups() {
    const auto client = _api.client<TaskClient>();
    co_return dataOf((co_await client.getTaskGroups()).data);
}

QCoro::Task<std::vector<core::Priority>> TaskRepositoryImp::getTaskPriorities() {
    const auto client = _api.client<TaskClient>();
    co_return dataOf((co_await client.getTaskPriorities()).data);
}

}  // namespace dashboard
