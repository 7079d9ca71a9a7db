/*
 * Checks each address against the sanitizer's link rule and hands those that pass to a replaceable
 * opener or, when none is set, to the desktop.
 */
#include "foundation/launch/url_launcher.h"

#include <QDesktopServices>
#include <QLoggingCategory>

#include "foundation/html/html_sanitizer.h"

namespace foundation {

namespace {
Q_LOGGING_CATEGORY(lcLauncher, "pelm.foundation.launcher", QtInfoMsg)

UrlLauncher::Opener& opener() {
    static UrlLauncher::Opener o;
    return o;
}
}  // namespace

bool UrlLauncher::isAllowed(const QUrl& url) { return HtmlSanitizer::isAllowedLink(url); }

bool UrlLauncher::open(const QUrl& url) {
    if (!isAllowed(url)) {
        qCInfo(lcLauncher) << "refused to open an address of scheme" << url.scheme();
        return false;
    }
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

bool UrlLauncher::open(const QString& address) {
    // StrictMode turns malformed text into an invalid QUrl instead of repairing it; only blanks
    // around the address are forgiven.
    return open(QUrl(address.trimmed(), QUrl::StrictMode));
}

void UrlLauncher::setOpener(Opener o) { opener() = std::move(o); }

}  // namespace foundation
