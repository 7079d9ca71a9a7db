#pragma once

#include <optional>
#include <variant>

#include "core/data/models/language.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

struct SetLanguageEvent {
    LanguageType type = LanguageType::vi;
    bool operator==(const SetLanguageEvent&) const = default;
};

using LanguageEvent = std::variant<SetLanguageEvent>;

// No language chosen yet: Vietnamese.
struct LanguageInitial {
    Language language;
    bool operator==(const LanguageInitial&) const = default;
};
struct LanguageLoaded {
    Language language;
    bool operator==(const LanguageLoaded&) const = default;
};

using LanguageState = std::variant<LanguageInitial, LanguageLoaded>;

// The interface language, persisted between runs (only a chosen language is
// written). The shell passes every state on to the kit's current language.
class LanguageBloc : public foundation::PersistedBloc<LanguageBloc, LanguageEvent, LanguageState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "LanguageBloc";

    explicit LanguageBloc(QObject* parent = nullptr);

    LanguageType languageType() const;
    // "en" for English, "vi" otherwise.
    QString localeName() const;

    static std::optional<LanguageState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const LanguageState& state);

  private:
    void _onSetLanguage(SetLanguageEvent event);
};

}  // namespace core
