#include "foundation/async/spawn.h"

#include "foundation/log/logger.h"

namespace foundation {

namespace {

QCoro::Task<> runDetached(QCoro::Task<> task) {
    try {
        co_await task;
    } catch (...) {
        Logger::instance().uncaught(std::current_exception());
    }
}

}  // namespace

void spawn(QCoro::Task<> task) {
    // The returned task is dropped on purpose: QCoro keeps an unfinished coroutine
    // running and frees its frame when it completes.
    runDetached(std::move(task));
}

}  // namespace foundation
