#include "foundation/log/redact.h"

#include <QRegularExpression>

namespace foundation {

namespace {

// A member or parameter name that carries a secret.
constexpr auto kSecretName =
    R"([A-Za-z0-9_\-]*(?:password|passwd|pwd|secret|token|authorization|api_?key)[A-Za-z0-9_\-]*)";

const QRegularExpression& authSchemes() {
    static const QRegularExpression re(QStringLiteral(R"(\b(Bearer|Basic)\s+[A-Za-z0-9._~+/=\-]+)"),
                                       QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& jsonMembers() {
    // "name": "value" (escaped quotes inside the value included) or "name": 123
    static const QRegularExpression re(
        QStringLiteral(R"((\\?"%1\\?"\s*:\s*)("(?:[^"\\]|\\.)*"|\\"(?:(?!\\").)*\\"|[^,}\s]+))")
            .arg(QLatin1String(kSecretName)),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

const QRegularExpression& pairs() {
    // name=value in queries and forms, name: value in header-like lines
    static const QRegularExpression re(
        QStringLiteral(R"(\b(%1)(\s*[=:]\s*)(?!\*\*\*)([^&\s,;"'}]+))")
            .arg(QLatin1String(kSecretName)),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

}  // namespace

QString redactSecrets(const QString& text) {
    if (text.isEmpty()) return text;
    QString out = text;
    out.replace(authSchemes(), QStringLiteral("\\1 ***"));
    out.replace(jsonMembers(), QStringLiteral("\\1\"***\""));
    out.replace(pairs(), QStringLiteral("\\1\\2***"));
    return out;
}

}  // namespace foundation
