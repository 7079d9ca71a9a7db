#include "core/presentation/blocs/font_size_bloc.h"

#include <stdexcept>

#include "foundation/log/categories.h"
#include "foundation/store/preferences.h"

namespace core {

namespace {
const QString fontSizeKey = QStringLiteral("font_size");
}

FontSizeBloc::FontSizeBloc(QObject* parent)
    : Bloc(FontSizeState{kDefaultSize}, foundation::EventHandling::Sequential, parent) {
    on(&FontSizeBloc::_onLoad);
    on(&FontSizeBloc::_onIncrease);
    on(&FontSizeBloc::_onDecrease);
    on(&FontSizeBloc::_onReset);
}

void FontSizeBloc::_store(double size) {
    // A size that cannot be stored is not shown either; the failure goes on to the
    // holder's handling of uncaught errors.
    if (!foundation::Preferences::instance().setDouble(fontSizeKey, size))
        throw std::runtime_error("the font size could not be stored");
}

void FontSizeBloc::_onLoad(LoadFontSize) {
    const double size =
        foundation::Preferences::instance().getDouble(fontSizeKey).value_or(kDefaultSize);
    qCDebug(foundation::lcCore) << "font size loaded:" << size;
    emit(FontSizeState{size});
}

void FontSizeBloc::_onIncrease(IncreaseFontSize) {
    const double size = state().fontSize + kStep;
    _store(size);
    emit(FontSizeState{size});
}

void FontSizeBloc::_onDecrease(DecreaseFontSize) {
    const double size = state().fontSize - kStep;
    _store(size);
    emit(FontSizeState{size});
}

void FontSizeBloc::_onReset(ResetFontSize) {
    _store(kDefaultSize);
    emit(FontSizeState{kDefaultSize});
}

}  // namespace core

#include "moc_font_size_bloc.cpp"
