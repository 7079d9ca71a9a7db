#pragma once

#include <QString>

#include "auth/data/models/hide_phone_number_options.h"

class QWidget;

namespace calling {

// The number as the agent may see it: with masking on, the first `prefix`
// characters, "****", then the characters from length + `suffix` on (suffix
// counts from the end, zero or negative). Numbers of at most 8 characters are
// shown whole.
QString hidePhone(const QString& number, const auth::HidePhoneNumberOptions& options);

// The signed-in agent's masking options, found above `context` (masking on with
// nothing visible when no session is found: a number is never shown by mistake).
auth::HidePhoneNumberOptions hideOptionsOf(const QWidget* context);

}  // namespace calling
