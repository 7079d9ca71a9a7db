#pragma once

#include <QPointer>
#include <QWidget>
#include <algorithm>
#include <array>
#include <limits>

#include "core/presentation/blocs/current_call_bloc.h"
#include "user_interface/presentation/localization/language.h"

class QAbstractButton;
class QLabel;
class QStackedWidget;

namespace foundation {
class Navigator;
}

namespace pelm {

class TabNavigatorDesktop;
class CallBubble;

// The home window: the feature modules' providers above a rail of six tabs and
// the current tab's navigator, with the call bubble floating over the tabs
// while a call is live. Every tab keeps its navigator (and its pages) while
// another one is shown. The window opens on "Home".
class ServerStatusBar;

class Home : public QWidget {
    Q_OBJECT

  public:
    explicit Home(QWidget* parent = nullptr);

    QString currentTab() const;
    int currentIndex() const { return _currentIndex; }
    bool leaveFlag() const { return _leave; }

    TabNavigatorDesktop* tabNavigator(int index) const { return _tabs.at(std::size_t(index)); }
    QAbstractButton* railButton(int index) const { return _rail.at(std::size_t(index)); }
    QLabel* badge(int index) const;
    CallBubble* callBubble() const { return _bubble; }
    // The strip shown while the server cannot be reached.
    ServerStatusBar* serverStatus() const { return _serverStatus; }

    // A tap on a rail entry (a re-tap pops the tab's module navigator to its
    // first page), then AppEvent.changeIndex(index) on the bus.
    void onRailTapped(int index);
    // A back request that reached the window: true when the window itself may
    // leave (the leave flag was armed by an earlier request).
    bool onBackRequested();

    // The unread sums of the two chat tabs and the notifications tab: the badge
    // shows nothing for 0, the number up to 99 and "99+" above.
    void setUnreadSum(int index, int sum);
    static QString badgeText(int sum);
    // The unread sum of a loaded chat list; a count the server left out (the
    // model's -1) counts as 0.
    template <class List>
    static int unreadSumOf(const List& conversations) {
        qint64 sum = 0;
        for (const auto& conversation : conversations)
            sum += std::max<qint64>(0, conversation.unreadCount);
        return int(std::min<qint64>(sum, std::numeric_limits<int>::max()));
    }

  private:
    void _selectTab(int index);
    void _build();
    void _refreshRail();

    int _currentIndex = 3;  // the Home tab
    bool _leave = false;
    std::array<int, 6> _unread{};
    std::array<TabNavigatorDesktop*, 6> _tabs{};
    std::array<QAbstractButton*, 6> _rail{};
    std::array<QLabel*, 6> _badges{};
    QStackedWidget* _stack = nullptr;
    CallBubble* _bubble = nullptr;
    ServerStatusBar* _serverStatus = nullptr;
};

// The green bubble of a live call, half hidden at the right edge of the tab
// area; a tap opens the call screen of its engine.
class CallBubble : public QWidget {
    Q_OBJECT

  public:
    explicit CallBubble(QWidget* parent);

    // The text around the bubble for `call` (the engine is the WebSocket one
    // when `wss`; `tlsIncoming` is the TLS engine's incoming-call flag).
    static QString statusText(const core::CallLoaded& call, bool wss,
                              user_interface::Language language, bool tlsIncoming = false);
    // A running stop-watch as minutes and seconds ("62:05").
    static QString elapsedText(qint64 seconds);

    void setCall(const core::CurrentCallState& state, bool wss);
    QString text() const { return _text; }
    void place();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _refreshText();
    void _followWatch(foundation::StopWatch* watch);

    std::optional<core::CallLoaded> _call;
    QMetaObject::Connection _tick;
    bool _wss = false;
    QString _text;
};

}  // namespace pelm
