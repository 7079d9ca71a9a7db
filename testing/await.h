#pragma once

#include <QCoroTask>
#include <QEventLoop>
#include <QTimer>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <variant>

namespace testing {

// The outcome of a coroutine run to its end (or to a time limit) by `await`.
template <typename T>
struct Awaited {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    bool finished = false;

    bool ok() const { return finished && !error; }
    // The failure as E, or nothing when it is of another type (or there is none).
    template <typename E>
    std::optional<E> errorAs() const {
        if (!error) return std::nullopt;
        try {
            std::rethrow_exception(error);
        } catch (const E& e) {
            return e;
        } catch (...) {
        }
        return std::nullopt;
    }
};

namespace detail {
template <typename T>
struct AwaitState {
    Awaited<T> result;
    QEventLoop* loop = nullptr;
};

template <typename T>
QCoro::Task<void> awaitInto(QCoro::Task<T> task, std::shared_ptr<AwaitState<T>> state) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            state->result.value.emplace();
        } else {
            state->result.value.emplace(co_await std::move(task));
        }
    } catch (...) {
        state->result.error = std::current_exception();
    }
    state->result.finished = true;
    if (state->loop) state->loop->quit();
}
}  // namespace detail

// Runs `task` in a nested event loop until it ends or `timeoutMs` passes, and
// returns its value or its failure (QCoro::waitFor would hang on a failure).
template <typename T>
Awaited<T> await(QCoro::Task<T> task, int timeoutMs = 10000) {
    auto state = std::make_shared<detail::AwaitState<T>>();
    QEventLoop loop;
    state->loop = &loop;
    auto runner = detail::awaitInto<T>(std::move(task), state);
    if (!state->result.finished) {
        QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
        loop.exec();
    }
    state->loop = nullptr;
    return state->result;
}

}  // namespace testing
