/*
 * Reads and writes the code of an error body, putting a fixed text in place of a code that is not
 * text.
 */
#include "core/data/models/error_model.h"

namespace core {

std::optional<QString> ErrorModel::CodeReader::fromJson(const boost::json::value& v) {
    if (const auto* s = v.if_string())
        return QString::fromUtf8(s->data(), static_cast<qsizetype>(s->size()));
    return QString::fromLatin1(somethingWentWrong);
}

boost::json::value ErrorModel::CodeReader::toJson(const std::optional<QString>& code) {
    // An absent code does not survive a round trip: this null reads back as the fallback text.
    if (!code) return nullptr;
    const QByteArray utf8 = code->toUtf8();
    return boost::json::string(utf8.constData(), static_cast<std::size_t>(utf8.size()));
}

}  // namespace core
