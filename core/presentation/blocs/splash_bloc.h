#pragma once

#include <QStringList>
#include <variant>

#include "foundation/bloc/bloc.h"

namespace core {

// The splash index in the core module's box, through the GlobalRepository of the
// service locator.
class SplashApi {
  public:
    // The stored index, or 0 when none is stored.
    static int getSplashIndex();
    // Stores `index`; completes when the box has written it.
    static QCoro::Task<> saveSplashIndex(int index);
};

struct SplashInitial {
    int index = 0;
    bool operator==(const SplashInitial&) const = default;
};
struct SplashLoading {
    int index = 0;
    bool operator==(const SplashLoading&) const = default;
};
struct SplashLoaded {
    int index = 0;
    bool operator==(const SplashLoaded&) const = default;
};
struct SplashError {
    int index = 0;
    bool operator==(const SplashError&) const = default;
};

using SplashState = std::variant<SplashInitial, SplashLoading, SplashLoaded, SplashError>;

struct GetSplashIndexEvent {
    bool operator==(const GetSplashIndexEvent&) const = default;
};
struct SetSplashIndexEvent {
    bool operator==(const SetSplashIndexEvent&) const = default;
};

using SplashEvent = std::variant<GetSplashIndexEvent, SetSplashIndexEvent>;

// Which splash picture shows: the stored position, moved on by one at every start.
class SplashBloc : public foundation::Bloc<SplashEvent, SplashState> {
    Q_OBJECT

  public:
    // The number of splash pictures the index cycles through.
    static constexpr int kPictureCount = 4;

    explicit SplashBloc(QObject* parent = nullptr);

    int index() const;

  private:
    void _onGet(GetSplashIndexEvent event);
    void _onSet(SetSplashIndexEvent event);
};

}  // namespace core
