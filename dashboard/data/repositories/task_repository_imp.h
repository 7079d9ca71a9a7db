#pragma once

#include <stdexcept>

#include "core/data/remote/api_source.h"
#include "dashboard/domain/repositories/task_repository.h"

namespace dashboard {

// A creation or processing step the server answered with "success": false; the text
// is the server's first error, when it gave one.
class TaskRefused : public std::runtime_error {
  public:
    explicit TaskRefused(const std::string& text) : std::runtime_error(text) {}
};

// Tasks over the stored server: the domain is read for every request, so a new
// sign-in never sends to the previous server.
class TaskRepositoryImp : public TaskRepository {
  public:
    explicit TaskRepositoryImp(core::ApiSource api = core::ApiSource::fromLocator());

    QCoro::Task<core::MetaListResponse<core::Task>> getTaskList(
        std::optional<qint64> ticketId, qint64 page, foundation::net::QueryParams filters) override;
    QCoro::Task<core::Task> getTaskInfo(qint64 id) override;
    QCoro::Task<std::vector<TaskCalendar>> getTaskCalendar(QString dateFrom,
                                                           QString dateTo) override;
    QCoro::Task<core::Task> createNewTask(TaskCreatingEntity entity) override;
    QCoro::Task<core::Task> updateTask(TaskUpdatingEntity entity) override;

    QCoro::Task<std::vector<core::Status>> getTaskStatuses() override;
    QCoro::Task<std::vector<core::IdName>> getTaskOwners() override;
    QCoro::Task<std::vector<core::IdName>> getTaskGroups() override;
    QCoro::Task<std::vector<core::Priority>> getTaskPriorities() override;

    // The list query: "feedback_related" (bare without a ticket), "page", then the
    // filters in their order. A filter key already present takes its place: all of
    // its pairs (a list sends one per element) stand where the key stood.
    static foundation::net::QueryParams listQuery(std::optional<qint64> ticketId, qint64 page,
                                                  const foundation::net::QueryParams& filters);

  private:
    core::ApiSource _api;
};

}  // namespace dashboard
