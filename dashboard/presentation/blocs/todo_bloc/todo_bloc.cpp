/*
 * Loads the to-do list page by page, appending each further page to the rows shown. Page 0 raises
 * the generation and clears the rows; a further page runs under the generation it found. After
 * each wait the handler compares its number with the current one, so an answer from before a
 * restart or reset changes nothing.
 */
#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"

#include <QLoggingCategory>

#include "core/data/remote/app_failure.h"

Q_LOGGING_CATEGORY(lcTodo, "pelm.dashboard.todo")

namespace dashboard {

namespace {

template <class S>
S as(TodoData data) {
    S state;
    static_cast<TodoData&>(state) = std::move(data);
    return state;
}

// isLoadingMore is cleared because _fetchTodo ignores further pages while it is set; left on, the
// failed page could not be asked for again.
TodoError errorOf(TodoData data, std::exception_ptr error) {
    auto state = as<TodoError>(std::move(data));
    state.isLoadingMore = false;
    state.message = core::failureText(error);
    qCDebug(lcTodo).noquote() << "to-do page failed:" << state.message;
    return state;
}

}  // namespace

const TodoData& todoData(const TodoState& state) {
    return std::visit([](const auto& s) -> const TodoData& { return s; }, state);
}

TodoBloc::TodoBloc(TodoRepository& repository, QObject* parent)
    : Bloc(TodoInitial{}, foundation::EventHandling::Concurrent, parent), _repository(repository) {
    on(&TodoBloc::_fetchTodo);
    on(&TodoBloc::_reset);
}

QCoro::Task<> TodoBloc::_fetchTodo(FetchTodo event) {
    if (event.page == 0) {
        co_await _fetchInitTodo(++_generation);
        co_return;
    }
    // A further page follows the rows shown: a loaded list, or one whose further
    // page failed (an error with rows).
    const TodoData& now = data();
    // A failed first page leaves no rows, so from there a non-zero page is ignored and the list
    // starts again with page 0.
    const bool hasRows = is<TodoLoaded>() || (is<TodoError>() && !now.todoModel.data.empty());
    if (!hasRows || now.hasReachedMax || now.isLoadingMore) co_return;
    co_await _loadMore(_generation);
}

QCoro::Task<> TodoBloc::_fetchInitTodo(quint64 generation) {
    const auto session = sessionTicket();
    emit(TodoLoading{});
    try {
        TodoModel page = co_await _repository.getTodo(0);
        if (!session || generation != _generation) co_return;
        TodoLoaded loaded;
        // Asked of `page` before the next line moves it away.
        loaded.hasReachedMax = page.isLast();
        loaded.todoModel = std::move(page);
        emit(std::move(loaded));
    } catch (...) {
        if (!session || generation != _generation) co_return;
        emit(errorOf(TodoData{}, std::current_exception()));
    }
}

QCoro::Task<> TodoBloc::_loadMore(quint64 generation) {
    const auto session = sessionTicket();
    TodoData loading = data();
    loading.isLoadingMore = true;
    emit(as<TodoLoaded>(loading));
    try {
        TodoModel page = co_await _repository.getTodo(loading.currentPage + 1);
        if (!session || generation != _generation) co_return;
        TodoData next = data();
        next.todoModel.data.insert(next.todoModel.data.end(),
                                   std::make_move_iterator(page.data.begin()),
                                   std::make_move_iterator(page.data.end()));
        next.hasReachedMax = page.isLast();
        // Raised here alone: with currentPage 2 and a failed request for page 3, it stays 2 and
        // the next ask is for 3 again.
        next.currentPage += 1;
        next.isLoadingMore = false;
        emit(as<TodoLoaded>(std::move(next)));
    } catch (...) {
        if (!session || generation != _generation) co_return;
        emit(errorOf(data(), std::current_exception()));
    }
}

void TodoBloc::_reset(ResetTodo) {
    ++_generation;
    endSession();
    emit(TodoInitial{});
}

}  // namespace dashboard

#include "moc_todo_bloc.cpp"
