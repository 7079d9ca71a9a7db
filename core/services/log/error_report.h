#pragma once

#include <QMap>
#include <QString>
#include <boost/json/object.hpp>
#include <optional>

#include "foundation/log/logger.h"

namespace core {

// One report of the remote error log.
struct ErrorReport {
    QString appVersion;
    QString appName;
    QString appBundleId;
    QString brand;
    QString model;
    QString os;
    QString osVersion;
    QString severity;     // "error" or "exception"
    QString description;  // the record's text, cut to 30 characters
    QString logString;    // the record's full text

    // The keys in their order, every value a text.
    boost::json::object toJson() const;

    // The report of an error or exception record; none for a plain record.
    static std::optional<ErrorReport> forRecord(const foundation::LogRecord& record,
                                                const QMap<QString, QString>& appInfo,
                                                const QMap<QString, QString>& deviceInfo);
};

// The text as it stands when at most 30 characters long, else its first 27
// characters and "...".
QString cutDescription(const QString& text);

}  // namespace core
