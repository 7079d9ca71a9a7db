/*
 * Turns a multipart body into one short string per part, using a single regular expression.
 */
#include "testing/form_parts.h"

#include <QRegularExpression>

namespace testing {

QStringList formParts(const QByteArray& body) {
    static const QRegularExpression part(QStringLiteral(
        "Content-Disposition: form-data; name=\"([^\"]*)\"(?:; filename=\"([^\"]*)\")?"
        "\\r\\n(?:Content-Type: ([^\\r]*)\\r\\n)?\\r\\n([^\\r]*)"));
    QStringList out;
    auto it = part.globalMatch(QString::fromUtf8(body));
    while (it.hasNext()) {
        const auto m = it.next();
        // Without a filename or content type the part counts as text. For a file the content is
        // left out of the result.
        if (m.captured(2).isEmpty() && m.captured(3).isEmpty())
            out << m.captured(1) + QLatin1Char('=') + m.captured(4);
        else
            out << m.captured(1) + QLatin1Char('@') + m.captured(2) + QLatin1Char('[') +
                       m.captured(3) + QLatin1Char(']');
    }
    return out;
}

}  // namespace testing
