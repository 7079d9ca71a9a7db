#pragma once

#include <variant>

#include "foundation/bloc/bloc.h"

namespace core {

struct LoadFontSize {
    bool operator==(const LoadFontSize&) const = default;
};
struct IncreaseFontSize {
    bool operator==(const IncreaseFontSize&) const = default;
};
struct DecreaseFontSize {
    bool operator==(const DecreaseFontSize&) const = default;
};
struct ResetFontSize {
    bool operator==(const ResetFontSize&) const = default;
};

using FontSizeEvent = std::variant<LoadFontSize, IncreaseFontSize, DecreaseFontSize, ResetFontSize>;

// The base text size. States never compare equal, so every emitted state is
// broadcast, an unchanged size too.
struct FontSizeState {
    double fontSize = 16.0;
    bool operator==(const FontSizeState&) const { return false; }
};

// The base text size the kit's scaling applies, kept in the preference
// "font_size". Events are applied one after another, each to the size the
// previous one left; the size is stored before its state is emitted. It starts
// at 16 on every run; LoadFontSize brings the stored size back.
class FontSizeBloc : public foundation::Bloc<FontSizeEvent, FontSizeState> {
    Q_OBJECT

  public:
    static constexpr double kDefaultSize = 16.0;
    static constexpr double kStep = 1.0;

    explicit FontSizeBloc(QObject* parent = nullptr);

    double fontSize() const { return state().fontSize; }

  private:
    void _onLoad(LoadFontSize event);
    void _onIncrease(IncreaseFontSize event);
    void _onDecrease(DecreaseFontSize event);
    void _onReset(ResetFontSize event);
    void _store(double size);
};

}  // namespace core
