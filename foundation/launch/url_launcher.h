#pragma once

#include <QUrl>
#include <functional>

namespace foundation {

// The one place where the app hands an address from outside content to the
// system's URL opener. Only http and https addresses with a host and mailto
// addresses are opened; everything else (javascript:, file:, data:, custom
// schemes) is refused without reaching the desktop.
class UrlLauncher {
  public:
    using Opener = std::function<bool(const QUrl&)>;

    static bool isAllowed(const QUrl& url);
    // Opens the address in the default browser or mail client when allowed;
    // yields whether it was handed over and opened.
    static bool open(const QUrl& url);
    static bool open(const QString& address);

    // Replaces QDesktopServices::openUrl (tests record instead of launching).
    // An empty opener restores the system's.
    static void setOpener(Opener opener);
};

}  // namespace foundation
