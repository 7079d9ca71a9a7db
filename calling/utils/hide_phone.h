#pragma once

#include <QString>

#include "auth/data/models/hide_phone_number_options.h"

class QWidget;

namespace calling {

// The number as the call screens and the call log show it: the app's one
// masking rule (auth::hidePhoneNumber), except that numbers of at most 8
// characters (extensions, short codes) are shown whole here.
QString hidePhone(const QString& number, const auth::HidePhoneNumberOptions& options);

// The signed-in agent's masking options, found above `context` (masking on with
// nothing visible when no session is found: a number is never shown by mistake).
auth::HidePhoneNumberOptions hideOptionsOf(const QWidget* context);

}  // namespace calling
