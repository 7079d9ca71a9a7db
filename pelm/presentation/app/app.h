#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "pelm/presentation/deep_links/call_deep_links.h"

namespace foundation {
class Navigator;
}

namespace pelm {

// The application view: the core and sign-in modules' repositories and state
// holders for the whole window, the interface language, and the two outer
// navigators: the root one (the in-call screens) and inside it the main one,
// which starts on the splash screen and later carries the sign-in screen, the
// home window and the rating page. It also handles the "sip" links.
class App : public QWidget {
    Q_OBJECT

  public:
    explicit App(QWidget* parent = nullptr);
    ~App() override;

    foundation::Navigator* rootNavigator() const { return _root; }
    foundation::Navigator* mainNavigator() const { return _main; }

    // Links handed to the program (its own arguments, or a later launch's):
    // every "sip:" link among them is handled in turn.
    void handleLinks(const QStringList& arguments);
    CallDeepLinks& deepLinks() { return *_links; }

    // The sign-in screen in place of every page of the main navigator (after
    // sign-out, or sliding in from the right after an expired session).
    void showLogin(bool slideIn = false);

    // A back request (the "back" key or mouse button): a dialog or sheet on
    // top closes when it lets itself; on the home window the window's own back
    // rules apply; otherwise the main navigator pops its top page when it can.
    // The application frame itself never pops.
    void requestBack();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _followLanguage();
    void _followFontSize();

    foundation::Navigator* _root = nullptr;
    foundation::Navigator* _main = nullptr;
    std::unique_ptr<CallDeepLinks> _links;
};

}  // namespace pelm
