/*
 * Builds the signed-in window: a rail of tab buttons, a stack with one navigator per tab and a
 * floating call bubble, all fed by state holders from the window's scope. The constructor
 * registers the modules' providers, builds the widgets and then subscribes, in that order. Rail
 * taps and IndexChanged states both end in _selectTab, which moves the stack and repaints the rail
 * from _currentIndex. Back requests pop the current tab first, then fall back to the first tab,
 * and only after that let the window be left. The bubble keeps a copy of the current call and
 * refreshes its text on each tick of that call's stop-watch.
 */
#include "pelm/presentation/screens/home/home.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "auth/presentation/screens/common/broker_connection.h"
#include "calling/calling_module.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "core/base/core_controller.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/presentation/blocs/address_items_bloc.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "core/services/notifications/unread_notifications.h"
#include "core/services/p2p/sip/sip_api.h"
#include "dashboard/dashboard_module.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "menu/menu_module.h"
#include "notifications/notifications_module.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "pelm/presentation/screens/home/desktop/tab_navigator_desktop.h"
#include "pelm/presentation/screens/home/server_status_bar.h"
#include "user_interface/presentation/localization/app_strings.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/metrics.h"
#include "user_interface/utils/rail_glyphs.h"
#include "user_interface/utils/relative_builder.h"

namespace pelm {

namespace m = user_interface::metrics;
namespace colors = user_interface::colors;
using user_interface::railIcon;

namespace {

// Pointers to the modules' single instances; the vector owns none of them. Its order is the order
// in which providers are registered.
std::vector<core::BaseModule*> featureModules() {
    return {&calling::CallingModule::instance(), &chatting::ChattingModule::instance(),
            &dashboard::DashboardModule::instance(), &menu::MenuModule::instance(),
            &notifications::NotificationsModule::instance()};
}

}  // namespace

Home::Home(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Home"));
    auto& scope = foundation::Scope::attach(this);
    // The feature modules' providers: repositories first, then state holders,
    // each in module order; a new set at every sign-in.
    for (core::BaseModule* module : featureModules()) scope.provide(module->repositoryProviders());
    for (core::BaseModule* module : featureModules()) scope.provide(module->blocProviders());
    // Has to stand between the providers and the listeners: the tabs look for state holders in the
    // scope while they are being made, and the code below writes to the badges, the stack and the
    // bubble created here.
    _build();

    // As with the other lookups in this constructor, a state holder that cannot be found just
    // leaves its part out.
    if (auto* addressItems = scope.findOrBuild<core::AddressItemsBloc>())
        addressItems->add(core::GetAddressItemsEvent{});
    // The broker configuration may arrive after the sign-in screen has gone.
    auth::connectBrokerFromDashboard(this, true);
    // The two chat lists' first pages load here, so that the badges fill before a
    // chat tab is opened; the badges follow the loaded lists.
    if (auto* internal = scope.findOrBuild<chatting::InternalChatBloc>()) {
        internal->add(chatting::GetInternalChatEvent{});
        // Every settled state with chats: a chat read (or a live message) changes the sum
        // outside a page load. A list that is loading, failed or empty keeps the last sum.
        const auto badge = [this, internal](const chatting::InternalChatState& state) {
            if (chatting::InternalChatBloc::isSettled(state) && !internal->data().chatList.empty())
                setUnreadSum(1, internal->unreadSum());
        };
        // Applies the state reached so far, since the listener is attached after the load was
        // requested. The internal list feeds tab 1, the social one below tab 0.
        badge(internal->state());
        internal->listen(this, badge);
    }
    if (auto* social = scope.findOrBuild<chatting::SocialChatBloc>()) {
        social->add(chatting::GetSocialChatEvent{});
        const auto badge = [this, social](const chatting::SocialChatState& state) {
            if (chatting::SocialChatBloc::isSettled(state) && !social->data().chatList.empty())
                setUnreadSum(0, social->unreadSum());
        };
        badge(social->state());
        social->listen(this, badge);
    }

    if (auto* app = scope.findOrBuild<core::AppBloc>()) {
        app->listen(this, [this](const core::AppState& state) {
            if (const auto* changed = std::get_if<core::IndexChanged>(&state)) {
                // The index comes from outside the window, and _selectTab uses it without a check
                // of its own.
                if (changed->index < 0 || changed->index >= HomeTabs::count) return;
                _selectTab(changed->index);
            }
        });
    }
    // The total unread count of the notifications, whatever state the counters are
    // in, for the dashboard's bell (the rail's entry carries no badge).
    if (auto* counters = scope.findOrBuild<notifications::NotificationCategoryBloc>()) {
        // Reads the total from the model instead of the state it is called for, so each state
        // change, a failed one included, republishes the last known count.
        const auto show = [counters] {
            core::UnreadNotifications::instance().setTotal(
                counters->categoryModel().data.total_unread);
        };
        show();
        counters->listen(this, [show](const notifications::NotificationCategoryState&) { show(); });
    }
    if (auto* currentCall = scope.findOrBuild<core::CurrentCallBloc>()) {
        auto* preloads = scope.findOrBuild<core::PreloadsBloc>();
        // Evaluated again at every call state, because the SIP data may be filled in after this
        // window is built. It is false while that data is missing.
        const auto wss = [preloads] {
            return preloads && preloads->data().sip && preloads->data().sip->isWss();
        };
        // Shows a call that is already running when the window is created.
        _bubble->setCall(currentCall->state(), wss());
        currentCall->listen(this, [this, wss](const core::CurrentCallState& state) {
            _bubble->setCall(state, wss());
        });
    }
}

void Home::_build() {
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(colors::white));
    setPalette(pal);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* topLine = new QWidget(this);
    topLine->setFixedHeight(m::hairline);
    topLine->setAutoFillBackground(true);
    // This palette is used again below for the vertical divider beside the rail.
    QPalette lp = topLine->palette();
    lp.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::line));
    topLine->setPalette(lp);
    outer->addWidget(topLine);
    _serverStatus = new ServerStatusBar(this);
    outer->addWidget(_serverStatus);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    outer->addLayout(row, 1);

    auto* rail = new QWidget(this);
    rail->setObjectName(QStringLiteral("HomeRail"));
    rail->setMinimumWidth(m::railWidth);
    auto* railLayout = new QVBoxLayout(rail);
    railLayout->setContentsMargins(m::railPadding, m::gapM, m::railPadding, m::gapM);
    railLayout->setSpacing(m::gapS);
    for (int i = 0; i < HomeTabs::count; ++i) {
        auto* button = new QToolButton(rail);
        button->setObjectName(QStringLiteral("rail_") + HomeTabs::names().at(i));
        button->setText(HomeTabs::railLabel(i));
        button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        button->setIconSize(QSize(m::railIcon, m::railIcon));
        button->setAutoRaise(true);
        button->setCheckable(true);
        button->setMinimumSize(m::railButtonWidth, m::railButtonHeight);
        button->setFont(user_interface::interFont(m::railFont, 500));
        // Fixed boxes: the rail keeps its label size whatever the text size.
        button->setProperty("pelmKeepsTextSize", true);
        button->setCursor(Qt::PointingHandCursor);
        // The signal is clicked, not toggled: the setChecked calls in _refreshRail must not count
        // as taps. The index is captured by value, one per button.
        connect(button, &QToolButton::clicked, this, [this, i] { onRailTapped(i); });
        railLayout->addWidget(button);
        _rail.at(std::size_t(i)) = button;
        if (i < 2) {  // the two chat tabs
            auto* badge = new QLabel(button);
            badge->setObjectName(QStringLiteral("badge_") + HomeTabs::names().at(i));
            badge->setAlignment(Qt::AlignCenter);
            badge->setFixedSize(m::badgeSize, m::badgeSize);
            badge->setFont(user_interface::interFont(m::railFont, 600));
            badge->setProperty("pelmKeepsTextSize", true);
            // A corner radius of half the badge size draws a circle at the starting size and keeps
            // round ends when setUnreadSum widens the badge.
            badge->setStyleSheet(
                QStringLiteral("QLabel{background:%1;color:%2;border-radius:%3px;}")
                    .arg(QColor::fromRgba(colors::failRed).name(),
                         QColor::fromRgba(colors::white).name())
                    .arg(m::badgeSize / 2));
            badge->move(m::badgeLeft, m::badgeTop);
            badge->hide();
            _badges.at(std::size_t(i)) = badge;
        }
    }
    railLayout->addStretch(1);
    row->addWidget(rail);

    auto* divider = new QWidget(this);
    divider->setFixedWidth(m::hairline);
    divider->setAutoFillBackground(true);
    divider->setPalette(lp);
    row->addWidget(divider);

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("HomeContent"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    _stack = new QStackedWidget(content);
    contentLayout->addWidget(_stack);
    row->addWidget(content, 1);
    // All six tabs at once, so every module navigator key has its navigator
    // from the first frame on.
    for (int i = 0; i < HomeTabs::count; ++i) {
        auto* tab = new TabNavigatorDesktop(HomeTabs::names().at(i), _stack);
        _stack->addWidget(tab);
        _tabs.at(std::size_t(i)) = tab;
    }
    // Made after the stack and kept out of the layout, so it floats over the tab pages and has to
    // position itself in place().
    _bubble = new CallBubble(content);
    _stack->setCurrentIndex(_currentIndex);
    _refreshRail();
}

// Derives every button from _currentIndex alone, so that index must be set before the call.
// Calling it again changes nothing.
void Home::_refreshRail() {
    const QColor selected = QColor::fromRgba(user_interface::colors::brand);
    const QColor idle = QColor::fromRgba(user_interface::colors::muted);
    for (int i = 0; i < HomeTabs::count; ++i) {
        auto* button = _rail.at(std::size_t(i));
        const bool current = i == _currentIndex;
        button->setChecked(current);
        // The colour is part of the drawn icon, so a change of selection needs a new icon as well
        // as a new style sheet.
        button->setIcon(railIcon(i, current ? selected : idle));
        button->setStyleSheet(
            current ? QStringLiteral("QToolButton{color:%1;background:%2;border-radius:%3px;}")
                          .arg(selected.name(), QColor::fromRgba(colors::brandTint).name())
                          .arg(m::railRadius)
                    : QStringLiteral("QToolButton{color:%1;}").arg(idle.name()));
    }
}

QLabel* Home::badge(int index) const {
    return index >= 0 && index < HomeTabs::count ? _badges.at(std::size_t(index)) : nullptr;
}

// Zero or less gives an empty text, which hides the badge. 99 stays "99" and 100 becomes "99+".
QString Home::badgeText(int sum) {
    if (sum <= 0) return {};
    if (sum >= 100) return QStringLiteral("99+");
    return QString::number(sum);
}

// Does nothing for a tab that has no badge. The exact sum is stored even though the label shows
// "99+" from 100 on.
void Home::setUnreadSum(int index, int sum) {
    QLabel* label = badge(index);
    if (!label) return;
    _unread.at(std::size_t(index)) = sum;
    const QString text = badgeText(sum);
    label->setText(text);
    // A round badge for one or two digits, a pill as wide as "99+" needs.
    const int width =
        std::max(m::badgeSize, label->fontMetrics().horizontalAdvance(text) + m::badgeSize / 2);
    label->setFixedWidth(width);
    // inside its rail button
    const int room = label->parentWidget() ? label->parentWidget()->width() - width : m::badgeLeft;
    // Starts at the usual left offset, moves left when the pill would pass the button's right
    // edge, and stops at 0. With a button 60 wide, a pill of 30 and an offset of 36, the room is
    // 30 and the badge goes to 30.
    label->move(std::max(0, std::min(m::badgeLeft, room)), m::badgeTop);
    label->setVisible(!text.isEmpty());
}

QString Home::currentTab() const { return HomeTabs::names().at(_currentIndex); }

// Expects an index within range. Selecting the tab that is already current returns its outer
// navigator to the module's root page and leaves the module's inner navigator as it is.
void Home::_selectTab(int index) {
    if (index == _currentIndex) {
        _tabs.at(std::size_t(index))->popUntil(foundation::isFirstRoute());
        return;
    }
    // Set before _refreshRail, which reads it to decide which button is highlighted.
    _currentIndex = index;
    _stack->setCurrentIndex(index);
    _refreshRail();
}

// A tap on the current tab unwinds the pages inside its module; a tap on another one switches and
// keeps the pages that tab had open.
void Home::onRailTapped(int index) {
    if (index < 0 || index >= HomeTabs::count) return;
    if (index == _currentIndex) {
        if (auto* module = _tabs.at(std::size_t(index))->moduleNavigator();
            module && module->canPop())
            module->popUntil(foundation::isFirstRoute());
        // A checkable button unchecks itself when it is tapped while checked, so the highlight has
        // to be put back although the tab stays the same.
        _refreshRail();
    } else {
        _selectTab(index);
    }
    // Sent after the switch. An IndexChanged that comes back with this index finds the tab current
    // already and takes the first branch of _selectTab.
    if (auto* app = foundation::Scope::of(this).findOrBuild<core::AppBloc>())
        app->add(core::ChangeIndex{index});
}

// Returns true only when the window itself may be left, which takes two requests in a row with
// nothing to pop on tab 0. From tab 3 at its root with _leave false, the first request goes to tab
// 0, the second sets _leave and the third returns true. A request that pops a page in between
// clears _leave again.
bool Home::onBackRequested() {
    TabNavigatorDesktop* tab = _tabs.at(std::size_t(_currentIndex));
    // The chat tabs pop their own navigator; the others their module navigator.
    foundation::Navigator* target = _currentIndex <= 1 ? tab : tab->moduleNavigator();
    bool nothingLeft = false;
    if (target && target->canPop()) {
        target->pop();
        if (auto* sizeHeight = foundation::Scope::of(this).findOrBuild<core::SizeHeightBloc>()) {
            // Asked again after the pop: pages still above the root send the hide event, being
            // back at the root sends the show event.
            if (target->canPop())
                sizeHeight->add(core::HideSizeHeightEvent{});
            else
                sizeHeight->add(core::ShowSizeHeightEvent{});
        }
    } else {
        // The module has nothing to pop, so the tab's outer navigator gets its turn. Only its
        // refusal counts as nothing left.
        nothingLeft = !tab->maybePop();
    }
    if (nothingLeft && _currentIndex != 0) {
        _selectTab(0);
        _leave = false;
        return false;
    }
    // Any change of the flag is stored and answered with false, so a single request can arm
    // leaving but not carry it out.
    if (nothingLeft != _leave) {
        qCDebug(foundation::lcShell) << "Nothing left to pop";
        _leave = nothingLeft;
        return false;
    }
    return _leave;
}

// ---------------------------------------------------------------- call bubble

CallBubble::CallBubble(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CallBubble"));
    // Only the circle and the text are painted; the page beneath shows through the rest of the
    // square.
    setAttribute(Qt::WA_TranslucentBackground);
    setCursor(Qt::PointingHandCursor);
    hide();
    // No layout moves the bubble, so it watches its parent for size changes. The parent must
    // therefore not be null.
    parent->installEventFilter(this);
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _refreshText(); });
}

// Both parts are padded to two digits: 75 seconds reads "01:15" and 3725 seconds reads "62:05".
QString CallBubble::elapsedText(qint64 seconds) {
    // All the minutes, no hours part.
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The first match wins: a running timer shows the elapsed time whatever the engine says, then come
// an ended call, a failed one, an incoming ring, and last the outgoing text. The wss flag decides
// which of the two call objects is looked at.
QString CallBubble::statusText(const core::CallLoaded& call, bool wss,
                               user_interface::Language language, bool tlsIncoming) {
    if (call.timer) return elapsedText(call.timer->elapsedSeconds());
    const auto& strings = user_interface::AppStrings::forLanguage(language);
    core::CallSipState state = core::CallSipState::none;
    bool incoming = false;
    if (wss) {
        if (call.webRtcCall) {
            // A WebRTC call counts as incoming when it carries a remote display name; the TLS
            // branch takes the caller's flag instead.
            incoming = !call.webRtcCall->remoteDisplayName().isEmpty();
            // The WebRTC call's own end reads as the TLS engine's.
            const core::WebRtcCallState webRtcState = call.webRtcCall->state();
            // Other WebRTC states leave the value at none, so they fall through to the ringing or
            // calling text.
            if (webRtcState == core::WebRtcCallState::ended) state = core::CallSipState::ended;
            if (webRtcState == core::WebRtcCallState::failed) state = core::CallSipState::failed;
        }
    } else if (call.sipCall) {
        state = call.sipCall->state;
        // The TLS engine's own flag: set from the ring until the call connects or ends.
        incoming = tlsIncoming;
    }
    if (state == core::CallSipState::ended) return strings.endCall;
    // The same failure reads as rejected for an incoming call and as ended for an outgoing one.
    if (state == core::CallSipState::failed) return incoming ? strings.rejected : strings.ended;
    if (incoming) return strings.incomingCallRinging;
    QString text = strings.calling;
    const auto& phone = core::GlobalVars::currentTargetPhone;
    // With 101 as the target the calling word is followed by " 101..."; without a number only the
    // dots are added.
    if (phone && !phone->isEmpty()) text += QLatin1Char(' ') + *phone;
    return text + QStringLiteral("...");
}

void CallBubble::setCall(const core::CurrentCallState& state, bool wss) {
    _wss = wss;
    if (const auto* loaded = std::get_if<core::CallLoaded>(&state)) {
        // Compared before _call is overwritten. While the call keeps its stop-watch the connection
        // stays, and only a different watch, or the first call, leads to a new one.
        const bool sameWatch = _call && _call->timer == loaded->timer;
        _call = *loaded;
        if (!sameWatch) _followWatch(_call->timer.get());
        _refreshText();
        place();
        show();
        raise();
    } else {
        // With _call empty, _refreshText and mouseReleaseEvent do nothing, so a language change
        // between calls is harmless.
        _call.reset();
        _followWatch(nullptr);
        hide();
    }
}

// Drops the old connection first, so no more than one stop-watch drives the text. A null watch
// just ends the ticking.
void CallBubble::_followWatch(foundation::StopWatch* watch) {
    disconnect(_tick);
    _tick = {};
    // One repaint per tick of the call's own stop-watch, for as long as it runs.
    if (watch)
        _tick = connect(watch, &foundation::StopWatch::ticked, this, [this] { _refreshText(); });
}

// Runs on ticks, language changes and new call states. The text is kept in _text so that painting
// only has to draw it; without a SIP helper the call is not taken as incoming.
void CallBubble::_refreshText() {
    if (!_call) return;
    const core::SIPHelper* helper = core::SipApi::instance().helper();
    _text =
        statusText(*_call, _wss, user_interface::languageOf(this), helper && helper->isIncoming());
    update();
}

// Anchors the square to the lower right corner of the parent. The overhang pushes it past the
// right edge: in scaled units, a parent 1000 wide, a box of 100 and an overhang of 20 give x =
// 920, so 20 stick out. The bottom area's height and the lift keep it above the lower edge.
void CallBubble::place() {
    const double box = user_interface::sy(m::bubbleBox);
    const QWidget* area = parentWidget();
    const int x = int(area->width() - box + user_interface::sx(m::bubbleOverhang));
    const int y =
        int(area->height() - (m::bottomAreaHeight + user_interface::sy(m::bubbleLift)) - box);
    setGeometry(x, y, int(box), int(box));
}

void CallBubble::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const double box = width();
    const double d = user_interface::sy(m::bubbleCircle);
    const QRectF circle((box - d) / 2, (box - d) / 2, d, d);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(user_interface::colors::green));
    p.drawEllipse(circle);
    // The phone in the middle.
    p.setPen(QPen(QColor::fromRgba(colors::white), d / 16, Qt::SolidLine, Qt::RoundCap));
    // An inset of 0.32 of the diameter on each side leaves a box 0.36 of it wide.
    const QRectF handset = circle.adjusted(d * 0.32, d * 0.32, -d * 0.32, -d * 0.32);
    // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock, so this
    // is the lower curve from 200 to 340 degrees.
    p.drawArc(handset, 200 * 16, 140 * 16);
    // The status text along the circle, on its left half.
    p.setPen(user_interface::withOpacity(colors::black, 0.6));
    QFont font = user_interface::interFont(user_interface::sy(m::bubbleFont), 500);
    p.setFont(font);
    const QFontMetricsF fm(font);
    // Puts the baseline outside the circle by 0.7 of the font height, so the letters do not touch
    // it.
    const double radius = d / 2 + fm.height() * 0.7;
    const QPointF centre = circle.center();
    double total = 0;
    for (const QChar c : _text) total += fm.horizontalAdvance(c);
    // Angles run counterclockwise in degrees, and the text covers total / radius radians. With
    // both at 60 that is about 57.3 degrees, so drawing starts near 208.6, at the lower left, and
    // goes clockwise up to about 151.4.
    double angle = 180.0 + (total / radius) * 180.0 / M_PI / 2;  // centred on the left
    for (const QChar c : _text) {
        const double w = fm.horizontalAdvance(c);
        const double step = (w / radius) * 180.0 / M_PI;
        // Half of the character's step is taken before drawing and half after, which centres each
        // character on its own piece of the arc.
        angle -= step / 2;
        p.save();
        p.translate(centre);
        // Qt's positive rotation is clockwise, hence the minus. The later turn by 90 degrees sets
        // the character upright on the arc with its top pointing outwards.
        p.rotate(-angle);
        p.translate(radius, 0);
        p.rotate(90);
        p.drawText(QPointF(-w / 2, 0), QString(c));
        p.restore();
        angle -= step / 2;
    }
}

bool CallBubble::eventFilter(QObject* watched, QEvent* event) {
    // The result is false in any case, so the parent still handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    return false;
}

void CallBubble::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton || !_call) return;
    // The call screen again, on the root navigator: the WebSocket call when
    // there is one, else the TLS call; nothing for a call of neither.
    auto* controller = foundation::Locator::instance().tryGet<core::CoreController>();
    if (!controller) return;
    // The choice depends on which call object exists, not on the wss flag used for the text.
    if (_call->webRtcCall)
        controller->onWebRTCCallIncoming(_call->webRtcCall);
    else if (_call->sipCall)
        controller->onSipCallIncoming(core::NavigationKeys::navState().navigator(),
                                      *_call->sipCall);
}

}  // namespace pelm

#include "moc_home.cpp"
