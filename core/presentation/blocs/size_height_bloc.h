#pragma once

#include <optional>
#include <variant>

#include "foundation/bloc/bloc.h"

namespace core {

struct ShowSizeHeightEvent {
    bool operator==(const ShowSizeHeightEvent&) const = default;
};
struct HideSizeHeightEvent {
    bool operator==(const HideSizeHeightEvent&) const = default;
};

using SizeHeightEvent = std::variant<ShowSizeHeightEvent, HideSizeHeightEvent>;

// Whether the home window's bottom area is to show. States never compare equal:
// every event is broadcast.
struct SizeHeightState {
    bool isVisible = true;
    SizeHeightState copyWith(std::optional<bool> visible) const {
        return {visible.value_or(isVisible)};
    }
    bool operator==(const SizeHeightState&) const { return false; }
};

// The show or hide signal for the bottom area of the home window: visible after
// ShowSizeHeightEvent, hidden after HideSizeHeightEvent.
class SizeHeightBloc : public foundation::Bloc<SizeHeightEvent, SizeHeightState> {
    Q_OBJECT

  public:
    explicit SizeHeightBloc(QObject* parent = nullptr);

  private:
    void _onShow(ShowSizeHeightEvent event);
    void _onHide(HideSizeHeightEvent event);
};

}  // namespace core
