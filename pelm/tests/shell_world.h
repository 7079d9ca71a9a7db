#pragma once

#include <QTemporaryDir>
#include <memory>

#include "foundation/store/memory_secure_store.h"
#include "pelm/environments/environment.h"
#include "testing/fake_backend.h"

class QWidget;

namespace auth {
class LoginPage;
class LoginView;
}  // namespace auth

namespace foundation {
class Navigator;
}

namespace pelm {
class App;
class Home;
class MainWindow;
}  // namespace pelm

// The shell as the entry point builds it (every module registered, the window
// and the application view), in a data folder of its own, against the demo
// data set of the fake backend. The credential store is kept in memory, unless
// the world is given one; a world given a data folder keeps its stores there
// (two worlds one after the other on one folder are two runs of the app).
class ShellWorld {
  public:
    explicit ShellWorld(std::shared_ptr<foundation::SecureStore> store = nullptr,
                        QString dataFolder = QString());
    ~ShellWorld();

    // A new window and application view (the splash first), as at a start of
    // the app; the stores keep what the earlier view left in them.
    void open();
    void close();

    pelm::App* app() const { return _app; }
    pelm::MainWindow* window() const { return _window.get(); }
    foundation::Navigator* mainNavigator() const;
    foundation::Navigator* rootNavigator() const;
    // The page on top of the main navigator, when it is of type T.
    template <class T>
    T* top() const {
        return qobject_cast<T*>(_topPage());
    }
    // The sign-in view once the sign-in page is on top (waits for it).
    auth::LoginView* waitForLogin(int timeoutMs = 6000) const;
    pelm::Home* waitForHome(int timeoutMs = 10000) const;

    // The signed-in road of a user: types the domain, user name and password
    // and taps the sign-in button.
    void typeCredentials(auth::LoginView* view, const QString& username,
                         const QString& password) const;
    // Opens the app and signs the demo account in by password, answering the
    // save question; true once the home window shows.
    bool signInDemo(bool saveAccount);
    // Answers the confirmation sheet on top (the save question, a call
    // question): accept or reject; false when none opens.
    bool answerConfirmation(bool accept) const;
    // The top dialog or sheet of the root navigator, when it is of type T.
    template <class T>
    T* topOverlay() const {
        return qobject_cast<T*>(_topOverlay(T::staticMetaObject));
    }

    QTemporaryDir dir;
    testing::FakeBackend backend;
    std::shared_ptr<foundation::MemorySecureStore> secure;
    pelm::Environment env{QStringLiteral("test")};

  private:
    QWidget* _topPage() const;
    QWidget* _topOverlay(const QMetaObject& type) const;

    std::unique_ptr<pelm::MainWindow> _window;
    pelm::App* _app = nullptr;
};
