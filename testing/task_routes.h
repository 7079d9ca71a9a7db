#pragma once

#include <QtGlobal>
#include <boost/json/object.hpp>

namespace testing {

class FakeBackend;

// The tasks of the data set: kTaskCount of them, ids from kFirstTaskId, task k
// belonging to ticket kFirstTicketId + k % kTicketsWithTasks; kTaskPage to a page
// (pages from 1). Their times lie around the day the route answers, so the
// calendar shows them. The to-do list: kTodoCount items, kTodoPage to a page, pages
// counted from 0. Creation answers a new task (ids from kFirstCreatedTaskId) with the
// name it was sent; processing answers the task with the status, solution and minutes it
// was sent. Both are kept by the server: the list (created tasks first), the detail and
// the calendar answer them, and so do the tickets' task records and the dashboard
// summary's task counters. The list honours the keyword, the ticket, and the status and
// priority ids of a filter.
constexpr qint64 kFirstTaskId = 95001;
constexpr int kTaskCount = 36;
constexpr int kTicketsWithTasks = 12;
constexpr int kTaskPage = 10;
constexpr qint64 kFirstCreatedTaskId = 96001;
constexpr int kTodoCount = 45;
constexpr int kTodoPage = 20;

void addTaskRoutes(FakeBackend& backend);

// The "tasks" record of ticket `ticketId` as a ticket of `backend` carries it: its tasks,
// as created and processed there, with their total and unfinished counts.
boost::json::object ticketTasks(const FakeBackend& backend, qint64 ticketId);

}  // namespace testing
