#include "chatting/data/models/zalo_quote/zalo_quote_model.h"

#include <QRegularExpression>

namespace chatting {

QString zaloQuotaRichText(const QString& message) {
    // Non-greedy and without nesting: each <strong>…</strong> pair becomes one bold
    // run; a tag without its partner stays visible as escaped text.
    static const QRegularExpression strong(
        QStringLiteral("<strong>(.*?)</strong>"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    QString out;
    qsizetype at = 0;
    auto it = strong.globalMatch(message);
    while (it.hasNext()) {
        const auto m = it.next();
        out += message.mid(at, m.capturedStart() - at).toHtmlEscaped();
        out += QLatin1String("<b>") + m.captured(1).toHtmlEscaped() + QLatin1String("</b>");
        at = m.capturedEnd();
    }
    out += message.mid(at).toHtmlEscaped();
    return out;
}

}  // namespace chatting
