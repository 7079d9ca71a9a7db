/*
 * Builds the report of a log record and writes it as a JSON object. forRecord takes the severity
 * from the record's kind, masks the text and fills the other fields from the two maps; toJson then
 * copies each field under its key.
 */
#include "core/services/log/error_report.h"

#include "foundation/log/redact.h"

namespace core {

namespace {

// Copies nothing: the byte array must outlive the use of the view.
boost::json::string_view view(const QByteArray& utf8) {
    return {utf8.constData(), static_cast<std::size_t>(utf8.size())};
}

}  // namespace

QString cutDescription(const QString& text) {
    // A text of 30 characters stays whole; one of 31 becomes its first 27 and three dots, 30
    // again.
    if (text.size() <= 30) return text;
    return text.left(27) + QStringLiteral("...");
}

boost::json::object ErrorReport::toJson() const {
    boost::json::object json;
    const auto put = [&json](const char* key, const QString& value) {
        // The temporary from toUtf8() lives until the end of this statement, and the assignment
        // copies its characters into the JSON value, so no view is left dangling.
        json[key] = view(value.toUtf8());
    };
    put("app_version", appVersion);
    put("app_name", appName);
    put("app_bundle_id", appBundleId);
    put("brand", brand);
    put("model", model);
    put("os", os);
    put("os_version", osVersion);
    put("severity", severity);
    put("description", description);
    put("log_string", logString);
    return json;
}

std::optional<ErrorReport> ErrorReport::forRecord(const foundation::LogRecord& record,
                                                  const QMap<QString, QString>& appInfo,
                                                  const QMap<QString, QString>& deviceInfo) {
    QString severity;
    switch (record.kind) {
        case foundation::LogKind::Error:
            severity = QStringLiteral("error");
            break;
        case foundation::LogKind::Exception:
            severity = QStringLiteral("exception");
            break;
        case foundation::LogKind::Log:
            return std::nullopt;
    }
    // The logger masks secrets already; a record built elsewhere is masked here.
    const QString text = foundation::redactSecrets(record.text());
    ErrorReport report;
    // QMap::value gives an empty string for an absent key, so an incomplete map yields empty
    // fields and no failure.
    report.appVersion = appInfo.value(QStringLiteral("appVersion"));
    report.appName = appInfo.value(QStringLiteral("appName"));
    report.appBundleId = appInfo.value(QStringLiteral("packageName"));
    report.brand = deviceInfo.value(QStringLiteral("brand"));
    report.model = deviceInfo.value(QStringLiteral("model"));
    report.os = deviceInfo.value(QStringLiteral("os"));
    report.osVersion = deviceInfo.value(QStringLiteral("osVersion"));
    report.severity = severity;
    // Cut from the masked text: cutting first could leave part of a secret that the masking no
    // longer recognises.
    report.description = cutDescription(text);
    report.logString = text;
    return report;
}

}  // namespace core
