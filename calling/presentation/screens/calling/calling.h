#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "core/services/calls/call_engine.h"
#include "core/services/calls/call_placer.h"
#include "user_interface/utils/relative_builder.h"

class QBoxLayout;
class QTabBar;
class QStackedWidget;
class QLabel;

namespace auth {
class AuthenticationBloc;
}

namespace calling {

class CallingRepository;
class ContactsBloc;
class MyCallsBloc;
class MyCallsList;
class PhonebookTab;
class DialPad;
class CallLogCard;
struct MyCall;
struct Contact;

// The calling tab: the call log (all and missed calls), the phonebook and the
// dial pad beside them. Every call goes through the one call placer.
class Calling : public QWidget {
    Q_OBJECT
  public:
    // The holders come from the scopes above; a tab built where none provides
    // them makes its own.
    explicit Calling(QWidget* parent = nullptr);
    ~Calling() override;

    MyCallsList* allCalls() const { return _all; }
    MyCallsList* missedCalls() const { return _missed; }
    PhonebookTab* phonebook() const { return _phonebook; }
    DialPad* dialPad() const { return _dialPad; }
    // The switchboard status line above the dial pad (null without an account).
    QWidget* statusBanner() const { return _statusBanner.data(); }
    QTabBar* tabs() const { return _tabs; }
    MyCallsBloc* myCalls() const { return _myCalls; }
    ContactsBloc* contacts() const { return _contacts; }

    // The outcome of the last call asked for here (tests, the status line).
    std::optional<core::CallOutcome> lastOutcome() const { return _lastOutcome; }
    // The details of the call opened last (null when none is open).
    CallLogCard* openCard() const;
    // The contact sheet opened last (null when none is open).
    QWidget* openContact() const { return _openContactSheet.data(); }
    // The call-back sheet of a call-log row ("Gọi", and "Trò chuyện" for a colleague).
    QObject* callBackSheet() const { return _callBackSheet.data(); }

    // Reloads both call lists.
    void refreshCallLog();
    // A call of the WebSocket engine ended or failed: the lists reload a little
    // later and the current call is reset, unless another call is live by then.
    // The tab hears it from the WebSocket user agent that runs when it is made
    // or shown.
    void webRtcCallEnded(core::WebRtcCall* call = nullptr);
    static constexpr int kRefreshAfterCall = 2000;

    // The dial pad stands beside the lists, or, in a window too narrow for both, is
    // the last tab.
    QWidget* padColumn() const { return _padColumn; }
    // The tabs, in their order; the tab opens on the phonebook.
    static constexpr int kPhonebookTab = 0;
    static constexpr int kAllTab = 1;
    static constexpr int kMissedTab = 2;
    static constexpr int kPadTab = 3;
    // The account's state in the bar above the tabs (null without an account).
    QWidget* barStatus() const { return _barStatus.data(); }
    // A tap on the bar above the tabs brings the shown list back to its top.
    QWidget* appBar() const { return _appBar; }
    static constexpr int kScrollToTopMs = 320;
    static constexpr int kPadWidth = 300;
    static constexpr int kMinListWidth = 320;

  Q_SIGNALS:
    void callPlaced(core::CallOutcome outcome);

  protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _listenToLiveEvents();
    void _followWebRtcEngine();
    void _renderStatus();
    void _scrollToTop();
    void _retranslate();
    void _placePad(bool narrow);
    void _openCall(const MyCall& call);
    void _openContact(const Contact& contact);
    void _confirmCallBack(const MyCall& call);
    void _call(core::CallTarget target);
    QCoro::Task<> _place(core::CallTarget target);

    std::unique_ptr<CallingRepository> _ownRepository;
    std::unique_ptr<MyCallsBloc> _ownMyCalls;
    std::unique_ptr<ContactsBloc> _ownContacts;
    MyCallsBloc* _myCalls = nullptr;
    ContactsBloc* _contacts = nullptr;
    std::unique_ptr<core::CallPlacer> _ownPlacer;

    QWidget* _appBar = nullptr;
    QLabel* _title = nullptr;
    QPointer<QWidget> _barStatus;
    QTabBar* _tabs = nullptr;
    QStackedWidget* _pages = nullptr;
    MyCallsList* _all = nullptr;
    MyCallsList* _missed = nullptr;
    PhonebookTab* _phonebook = nullptr;
    DialPad* _dialPad = nullptr;
    QBoxLayout* _row = nullptr;
    QWidget* _divider = nullptr;
    QWidget* _padColumn = nullptr;
    bool _padInPages = false;
    QWidget* _statusSlot = nullptr;
    QPointer<QWidget> _statusBanner;
    QString _statusProtocol;
    std::optional<core::CallOutcome> _lastOutcome;
    qint64 _agentId = -1;
    QPointer<auth::AuthenticationBloc> _auth;
    bool _listening = false;
    QPointer<core::CallEngine> _webRtcEngine;
    QPointer<CallLogCard> _openCard;
    QPointer<QWidget> _openContactSheet;
    QPointer<QObject> _callBackSheet;
};

}  // namespace calling
