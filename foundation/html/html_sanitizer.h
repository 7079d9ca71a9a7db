#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

namespace foundation {

// Turns HTML that comes from outside (the backend, a message) into a small,
// inert subset that QTextDocument can show: only allowlisted tags and
// attributes survive, scripts, styles, forms and embedded objects are dropped
// with their content, event attributes never survive, links keep only
// http/https/mailto targets and pictures only http/https sources.
// The output is always well-formed and every text and attribute is escaped.
class HtmlSanitizer {
  public:
    struct Result {
        QString html;           // the safe fragment
        QStringList imageUrls;  // the picture sources kept, in document order
    };

    static Result sanitize(const QString& html);
    static QString sanitizedHtml(const QString& html) { return sanitize(html).html; }

    // Link targets that may be opened from outside content.
    static bool isAllowedLink(const QUrl& url);
    // Picture sources that may be fetched for outside content.
    static bool isAllowedImage(const QUrl& url);
};

}  // namespace foundation
