#pragma once

#include <QString>

#include "auth/data/models/hide_phone_number_options.h"

class QWidget;

namespace chatting {

// The chat module's masked phone number: the first `prefix` characters, "****", then
// the last |suffix| characters (a suffix of -3 keeps three, 0 keeps none). Where the
// kept start and end would together show every character of the number, only "****"
// is shown: masking never gives the whole number away. A prefix below 0 keeps nothing
// at the start; a suffix above 0 counts as its size, as the conversation's header reads
// the same options.
struct HidePhoneNumber {
    static QString getHiddenPhone(const QString& phone,
                                  const auth::HidePhoneNumberOptions& options);
    // The signed-in agent's options, as the session holder above `context` has them
    // (masking on, nothing kept, when there is none).
    static auth::HidePhoneNumberOptions optionsOf(QWidget* context);
};

}  // namespace chatting
