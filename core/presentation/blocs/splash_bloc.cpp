/*
 * Reads the splash index from storage on one event and advances it on the other. Getting emits a
 * loading state, then the loaded index or an error state with index 0; setting stores the next
 * index and emits nothing, so index() keeps its value until the next get.
 */
#include "core/presentation/blocs/splash_bloc.h"

#include "core/domain/repositories/global_repository.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/log/categories.h"

namespace core {

int SplashApi::getSplashIndex() {
    return foundation::Locator::instance().get<GlobalRepository>().splashIndex().value_or(0);
}

QCoro::Task<> SplashApi::saveSplashIndex(int index) {
    co_await foundation::Locator::instance().get<GlobalRepository>().saveSplashIndex(index);
}

SplashBloc::SplashBloc(QObject* parent)
    : Bloc(SplashInitial{}, foundation::EventHandling::Concurrent, parent) {
    on(&SplashBloc::_onGet);
    on(&SplashBloc::_onSet);
}

int SplashBloc::index() const {
    return std::visit([](const auto& s) { return s.index; }, state());
}

void SplashBloc::_onGet(GetSplashIndexEvent) {
    emit(SplashLoading{});
    try {
        emit(SplashLoaded{SplashApi::getSplashIndex()});
    } catch (const std::exception& e) {
        qCDebug(foundation::lcCore) << "Get splash index error:" << e.what();
        emit(SplashError{});
    }
}

void SplashBloc::_onSet(SetSplashIndexEvent) {
    try {
        const qint64 stored = SplashApi::getSplashIndex();
        // Wraps into 0 to 3 even when the stored value is out of range: 3 gives 0, and -6 gives -5
        // % 4 = -1, then 3. The qint64 keeps stored + 1 from overflowing at the largest int.
        const int next = int(((stored + 1) % kPictureCount + kPictureCount) % kPictureCount);
        foundation::spawn(SplashApi::saveSplashIndex(next));
    } catch (const std::exception&) {
        qCDebug(foundation::lcCore) << "Save splash index error";
    }
}

}  // namespace core

#include "moc_splash_bloc.cpp"
