#pragma once

#include <QString>

namespace foundation {

// Masks what looks like a credential in a text that is about to be logged or
// reported: "Bearer …"/"Basic …" values, and the values of JSON members, query or
// form pairs and "name: value" lines whose name says password, secret, token,
// authorization or API key. Everything else is kept as it was.
QString redactSecrets(const QString& text);

}  // namespace foundation
