#pragma once

#include <QString>
#include <variant>

#include "dashboard/data/models/to_do/to_do_model.h"
#include "dashboard/domain/repositories/to_do_repository.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// What every to-do state carries: the rows shown (pages from 0, `currentPage` the
// last one loaded), whether the last page is in, whether a further page is on its way.
struct TodoData {
    TodoModel todoModel;
    bool hasReachedMax = false;
    qint64 currentPage = 0;
    bool isLoadingMore = false;
    bool operator==(const TodoData&) const = default;
};
struct TodoInitial : TodoData {
    bool operator==(const TodoInitial&) const = default;
};
struct TodoLoading : TodoData {
    bool operator==(const TodoLoading&) const = default;
};
struct TodoLoaded : TodoData {
    bool operator==(const TodoLoaded&) const = default;
};
// A failed first page (no rows), or a failed further page: the rows shown so far
// stay, and the next FetchTodo with a non-zero page asks for that page again.
struct TodoError : TodoData {
    QString message;
    bool operator==(const TodoError&) const = default;
};
using TodoState = std::variant<TodoInitial, TodoLoading, TodoLoaded, TodoError>;

const TodoData& todoData(const TodoState& state);

// Page 0 starts the list afresh (dropping the answers of every earlier request); any
// other value asks for the next page, and is ignored while one is on its way or after
// the last.
struct FetchTodo {
    qint64 page = 0;
    bool operator==(const FetchTodo&) const = default;
};
// Sign-out: back to the initial state, requests on their way dropped.
struct ResetTodo {
    bool operator==(const ResetTodo&) const = default;
};
using TodoEvent = std::variant<FetchTodo, ResetTodo>;

// The signed-in user's to-do list of the home screen. Nothing is stored.
class TodoBloc : public foundation::Bloc<TodoEvent, TodoState> {
    Q_OBJECT

  public:
    explicit TodoBloc(TodoRepository& repository, QObject* parent = nullptr);

    const TodoData& data() const { return todoData(state()); }

  private:
    QCoro::Task<> _fetchTodo(FetchTodo event);
    void _reset(ResetTodo event);
    QCoro::Task<> _fetchInitTodo(quint64 generation);
    QCoro::Task<> _loadMore(quint64 generation);

    TodoRepository& _repository;
    quint64 _generation = 0;
};

}  // namespace dashboard
