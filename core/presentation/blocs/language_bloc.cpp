#include "core/presentation/blocs/language_bloc.h"

#include "foundation/json/codec.h"

namespace core {

LanguageBloc::LanguageBloc(QObject* parent)
    : PersistedBloc(LanguageInitial{}, foundation::EventHandling::Concurrent, parent) {
    on(&LanguageBloc::_onSetLanguage);
}

void LanguageBloc::_onSetLanguage(SetLanguageEvent event) {
    emit(LanguageLoaded{Language{event.type}});
}

LanguageType LanguageBloc::languageType() const {
    return std::visit([](const auto& s) { return s.language.type; }, state());
}

QString LanguageBloc::localeName() const {
    return languageType() == LanguageType::en ? QStringLiteral("en") : QStringLiteral("vi");
}

std::optional<LanguageState> LanguageBloc::fromJson(const boost::json::value& json) {
    if (!json.is_object()) return std::nullopt;
    return LanguageLoaded{foundation::json::decode<Language>(json)};
}

std::optional<boost::json::value> LanguageBloc::toJson(const LanguageState& state) {
    if (const auto* loaded = std::get_if<LanguageLoaded>(&state))
        return foundation::json::encode(loaded->language);
    return std::nullopt;
}

}  // namespace core

#include "moc_language_bloc.cpp"
