#pragma once

#include <QString>

#include "auth/data/models/hide_phone_number_options.h"

class QWidget;

namespace auth {

// The one masking rule of phone numbers: with masking on, the first `prefix` characters,
// "****", then the last |suffix| characters (a suffix of -3 keeps three, 0 keeps none; a
// positive one counts as its size). Where the kept start and end would together show
// every character, only "****" is shown: masking never gives the whole number away. A
// prefix below 0 keeps nothing at the start.
QString hidePhoneNumber(const QString& phone, const HidePhoneNumberOptions& options);

// The signed-in agent's options, as the session holder above `context` has them (masking
// on, nothing kept, when there is none).
HidePhoneNumberOptions hidePhoneNumberOptionsOf(const QWidget* context);

}  // namespace auth
