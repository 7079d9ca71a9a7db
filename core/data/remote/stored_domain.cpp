#include "core/data/remote/stored_domain.h"

#include "core/config/env.h"
#include "foundation/store/key_value_box.h"

namespace core {

std::optional<QString> storedDomain() {
    const auto value = foundation::KeyValueBox::open(QStringLiteral("AuthCache")).get("Url");
    if (!value || !value->is_string()) return std::nullopt;
    const auto& text = value->get_string();
    QString domain = QString::fromUtf8(text.data(), qsizetype(text.size())).trimmed();
    if (domain.isEmpty()) return std::nullopt;
    return domain;
}

QString apiBaseFor(const QString& domain) {
    return QStringLiteral("https://") + domain + QLatin1Char('/') + Env::apiVersion();
}

}  // namespace core
