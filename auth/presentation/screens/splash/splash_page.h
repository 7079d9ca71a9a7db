#pragma once

#include <QCoro/QCoroTask>
#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <chrono>

namespace core {
class Connectivity;
}

namespace auth {

// The first page of the main navigator. It decides once whether the stored
// sign-in can be resumed (a domain and an access token are stored): then it
// starts the preload and hands its outcome to the AuthController; otherwise
// the sign-in screen replaces it after two seconds. While it decides it shows
// one of the four splash pictures, the next one at every start.
//
// The decision waits for the credential store's start-up secrets (the token,
// the SIP and broker passwords), read only once the page has been painted: the
// first paint never waits on the store, and no holder is built from a stored
// state before its secrets are there to be joined back.
class SplashPage : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kLoginDelayMs = 2000;
    // When the page is not painted by then (a window that is not mapped), the
    // secrets are read anyway.
    static constexpr int kUnpaintedReadMs = 500;
    // How long the decision waits for the credential store: a keyring that asks behind
    // the window (or is never answered) does not hold the agent here. Past it, the splash
    // decides with what it has read (no token read: the sign-in page).
    static std::chrono::milliseconds keyringWait();
    static void setKeyringWait(std::chrono::milliseconds wait);  // tests

    explicit SplashPage(QWidget* parent = nullptr);

    // The picture index shown (-1 while SplashInitial).
    int pictureIndex() const { return _picture; }

    // Replaces the connectivity check (tests).
    void setConnectivity(std::shared_ptr<core::Connectivity> connectivity) {
        _connectivity = std::move(connectivity);
    }

    void toLoginPage();
    void getInfo();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _firstFrame();
    void _afterFirstPaint();
    QCoro::Task<> _readSecretsThenDecide();
    void _decide();
    QCoro::Task<> _onInformationError();
    void _replaceWithLogin();

    int _picture = -1;
    QPixmap _pixmap;
    bool _started = false;
    bool _painted = false;
    bool _secretsAsked = false;
    bool _decided = false;
    bool _leaving = false;
    std::shared_ptr<core::Connectivity> _connectivity;
};

}  // namespace auth
