/*
 * Runs the calling tab: phonebook, call log and missed calls as pages on the left, with the dial
 * pad beside them or, in a narrow window, as a fourth page. Call requests from the pad, the lists
 * and the sheets end in _call, which spawns _place and hands the target to a call placer. The log
 * reloads on a live call event of this agent and a while after a WebRTC call ends. The holders
 * come from the scope above or, failing that, belong to the tab. Live events and the engine may
 * appear later, so both are looked for again whenever the tab is shown.
 */
#include "calling/presentation/screens/calling/calling.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "calling/data/repositories/calling_repository_imp.h"
#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/blocs/my_calls_bloc.h"
#include "calling/presentation/screens/calling/my_calls_list.h"
#include "calling/presentation/screens/calling/phonebook_tab.h"
#include "calling/presentation/widgets/bottom_sheet/contact_info.h"
#include "calling/presentation/widgets/cards/call_log_card.h"
#include "calling/presentation/widgets/dial_pad/dial_pad.h"
#include "calling/presentation/widgets/lists/call_log_rows.h"
#include "calling/services/call_placer_imp.h"
#include "calling/utils/hide_phone.h"
#include "core/base/core_controller.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/presentation/widgets/sip/sip_status_text.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/tab_bar_style.h"
#include "user_interface/utils/toast.h"

namespace calling {

namespace {
// Gives null both without a scope and when building throws, so callers need a single check. It may
// build the object; use findBuilt where that is not wanted.
template <class T>
T* provided(QWidget* w) {
    auto* scope = foundation::Scope::maybeOf(w);
    try {
        return scope ? scope->findOrBuild<T>() : nullptr;
    } catch (...) {
        return nullptr;  // a provider above could not build it
    }
}
}  // namespace

Calling::Calling(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Calling"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::white));
    setPalette(pal);

    _myCalls = provided<MyCallsBloc>(parent);
    _contacts = provided<ContactsBloc>(parent);
    // Each holder can be missing on its own. With only the contacts holder absent above, the tab
    // makes a repository and that holder, and keeps the shared call log.
    if (!_myCalls || !_contacts) {
        _ownRepository = std::make_unique<CallingRepositoryImp>();
        QPointer<QWidget> self(this);
        if (!_myCalls) {
            _ownMyCalls = std::make_unique<MyCallsBloc>(*_ownRepository);
            _myCalls = _ownMyCalls.get();
        }
        if (!_contacts) {
            _ownContacts = std::make_unique<ContactsBloc>(
                *_ownRepository, [self] { return ModuleLocalization::of(self.data()).other; });
            _contacts = _ownContacts.get();
        }
    }
    const auto scale = user_interface::Scale::current();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    // The bar: the title and the account's state; a tap on it scrolls the shown
    // list to its top.
    _appBar = new QWidget(left);
    _appBar->setObjectName(QStringLiteral("CallingAppBar"));
    auto* barLayout = new QHBoxLayout(_appBar);
    barLayout->setContentsMargins(16, 14, 16, 6);
    _title = new QLabel(_appBar);
    _title->setObjectName(QStringLiteral("CallingTitle"));
    _title->setFont(user_interface::interFont(20, 600));
    barLayout->addWidget(_title);
    barLayout->addStretch(1);
    _appBar->installEventFilter(this);
    _title->installEventFilter(this);
    leftLayout->addWidget(_appBar);
    _tabs = new QTabBar(left);
    _tabs->setObjectName(QStringLiteral("CallingTabs"));
    user_interface::styleTabBar(_tabs, scale);
    // The tabs start without text because _retranslate names them by index, so all four have to
    // exist before it runs.
    _tabs->addTab(QString());
    _tabs->addTab(QString());
    _tabs->addTab(QString());
    _tabs->addTab(QString());  // the dial pad, in a window too narrow to show it beside
    // A hidden tab keeps its index, so the pad can come and go without shifting the other three.
    _tabs->setTabVisible(kPadTab, false);
    leftLayout->addWidget(_tabs);
    _pages = new QStackedWidget(left);
    _all = new MyCallsList(*_myCalls, false, scale, _pages);
    _missed = new MyCallsList(*_myCalls, true, scale, _pages);
    _phonebook = new PhonebookTab(*_contacts, scale, _pages);
    // The pages are added in tab order, since currentChanged passes its index straight to the
    // stack: phonebook 0, all calls 1, missed calls 2. The pad is appended as 3 when it moves in.
    _pages->addWidget(_phonebook);
    _pages->addWidget(_all);
    _pages->addWidget(_missed);
    leftLayout->addWidget(_pages, 1);
    connect(_tabs, &QTabBar::currentChanged, _pages, &QStackedWidget::setCurrentIndex);
    layout->addWidget(left, 1);

    auto* divider = new QWidget(this);
    divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::shadow));
    divider->setPalette(dp);
    layout->addWidget(divider);
    // The row and the divider are kept because _placePad takes the pad out of the row and puts it
    // back later.
    _row = layout;
    _divider = divider;
    auto* padColumn = new QWidget(this);
    _padColumn = padColumn;
    padColumn->setFixedWidth(kPadWidth);
    auto* padLayout = new QVBoxLayout(padColumn);
    padLayout->setContentsMargins(0, 0, 0, 0);
    padLayout->setSpacing(0);
    // The state of the agent's switchboard account, above the pad.
    _statusSlot = new QWidget(padColumn);
    _statusSlot->setObjectName(QStringLiteral("CallingStatusSlot"));
    auto* slotLayout = new QVBoxLayout(_statusSlot);
    slotLayout->setContentsMargins(12, 12, 16, 0);
    padLayout->addWidget(_statusSlot);
    _dialPad = new DialPad(scale, padColumn);
    padLayout->addWidget(_dialPad, 1);
    layout->addWidget(padColumn);

    // A typed number has no name to go with it, unlike a call from the phonebook, which passes the
    // contact's name on.
    connect(_dialPad, &DialPad::callRequested, this, [this](const QString& number) {
        _call(core::CallTarget{number, std::nullopt, false});
    });
    for (MyCallsList* list : {_all, _missed}) {
        connect(list, &MyCallsList::callBackRequested, this, &Calling::_confirmCallBack);
        connect(list, &MyCallsList::callOpened, this, &Calling::_openCall);
    }
    connect(_phonebook, &PhonebookTab::contactOpened, this, &Calling::_openContact);
    // The staff chat of a colleague; the controller checks the right again.
    connect(_phonebook, &PhonebookTab::chatRequested, this, [this](const Contact& contact) {
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            foundation::spawn(controller->onDirectChat(this, contact.idUser));
    });
    connect(_phonebook, &PhonebookTab::callRequested, this,
            [this](const Contact& contact, const QString& number) {
                _call(core::CallTarget{number, contact.name, true});
            });
    if (auto* preloads = provided<core::PreloadsBloc>(parent)) {
        if (const auto& sip = preloads->data().sip) _phonebook->setOwnAlias(sip->alias);
        preloads->listen(this, [this](const core::PreloadsState&) { _renderStatus(); });
    }
    // Also needed without preloads: the keys then have to be switched off, and no listener would
    // do it.
    _renderStatus();

    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    _contacts->add(GetContactsEvent{});

    // A live call event of this agent means the log has a new row; other agents' are ignored.
    if (auto* auth = provided<auth::AuthenticationBloc>(parent)) {
        // Each auth state has to carry information.id for this visit to compile. The id is read
        // once here, while the sheets read the chat right from _auth again as they open.
        _agentId = std::visit([](const auto& st) { return st.information.id; }, auth->state());
        _auth = auth;
        _phonebook->setChat(_agentId, auth::checkerOf(auth->state()).internal);
    }
    // Either call may find nothing yet; showEvent repeats both.
    _listenToLiveEvents();
    _followWebRtcEngine();
}

// The banner of the account's engine (TLS or WebSocket), picked again when the
// account's protocol changes; none without an account.
void Calling::_renderStatus() {
    // The lookup starts at the parent, as in the constructor, and falls back to the tab itself
    // when it has none.
    auto* preloads = provided<core::PreloadsBloc>(parentWidget() ? parentWidget() : this);
    const auto& sip = preloads ? preloads->data().sip : std::nullopt;
    // The keys need only a non-empty account, while the protocol below stays empty unless the
    // account is TLS or WebSocket.
    _dialPad->setKeysEnabled(sip && !sip->isEmpty());
    const QString protocol = sip && (sip->isTls() || sip->isWss()) ? sip->protocol : QString();
    // Other changes of the preloads leave the banners alone. If the protocol is known but no
    // banner could be made last time, the check lets the code through to try again on the next
    // state.
    if (protocol == _statusProtocol && (_statusBanner || protocol.isEmpty())) return;
    _statusProtocol = protocol;
    delete _statusBanner.data();
    delete _barStatus.data();
    // The hint above the pad, and the state alone in the bar.
    _statusBanner =
        user_interface::makeSipStatusBanner(user_interface::SipStatusTextType::hint, _statusSlot);
    if (_statusBanner) _statusSlot->layout()->addWidget(_statusBanner);
    // Without a banner the slot is hidden, or its margins would leave a gap above the pad.
    _statusSlot->setVisible(bool(_statusBanner));
    _barStatus =
        user_interface::makeSipStatusBanner(user_interface::SipStatusTextType::statusOnly, _appBar);
    if (_barStatus) _appBar->layout()->addWidget(_barStatus);
}

bool Calling::eventFilter(QObject* watched, QEvent* event) {
    // The release is only observed, not consumed, so the widget still gets it.
    if ((watched == _appBar || watched == _title) && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        _scrollToTop();
    return QWidget::eventFilter(watched, event);
}

void Calling::_scrollToTop() {
    QAbstractScrollArea* list = nullptr;
    if (_pages->currentWidget() == _phonebook)
        list = _phonebook->view();
    else if (_pages->currentWidget() == _all)
        list = _all->view();
    else if (_pages->currentWidget() == _missed)
        list = _missed->view();
    // The dial pad page has no list to scroll, so a tap on the bar does nothing there.
    if (!list) return;
    QScrollBar* bar = list->verticalScrollBar();
    // The scroll bar is the animation's parent, so closing the tab in mid-scroll removes both;
    // otherwise the animation deletes itself when it stops.
    auto* motion = new QPropertyAnimation(bar, "value", bar);
    motion->setDuration(kScrollToTopMs);
    motion->setEasingCurve(QEasingCurve::InOutQuad);
    motion->setStartValue(bar->value());
    motion->setEndValue(bar->minimum());
    motion->start(QAbstractAnimation::DeleteWhenStopped);
}

void Calling::_followWebRtcEngine() {
    core::CallEngine* engine = core::CallEngines::instance().webRtcMain.data();
    // Staying with the same engine returns here, so showing the tab many times does not connect it
    // twice and refresh the log twice per call.
    if (!engine || engine == _webRtcEngine) return;
    // After a change of engine, a call ending on the former one must no longer reach this tab.
    if (_webRtcEngine) disconnect(_webRtcEngine, nullptr, this, nullptr);
    _webRtcEngine = engine;
    connect(engine, &core::CallEngine::webRtcCallStateChanged, this,
            [this](core::WebRtcCall* call, core::WebRtcCallState state) {
                // A failed call is treated as an ended one: it too reloads the log and may leave a
                // current call to clear.
                if (state == core::WebRtcCallState::ended || state == core::WebRtcCallState::failed)
                    webRtcCallEnded(call);
            });
}

void Calling::_listenToLiveEvents() {
    // The live-event connection is built by the sign-in road; the tab only joins it.
    if (_listening) return;
    auto* scope = foundation::Scope::maybeOf(parentWidget() ? parentWidget() : this);
    // findBuilt takes the connection only if it already exists. Until then _listening stays false
    // and the next showEvent looks again.
    auto* mqtt = scope ? scope->findBuilt<core::MQTTBloc>() : nullptr;
    if (!mqtt) return;
    _listening = true;
    mqtt->listen(this, [this](const core::MQTTState& state) {
        const auto* call = std::get_if<core::MQTTMessageCall>(&state);
        // A negative _agentId means the agent is not known, and then no event matches. For agent
        // 7, an event with userId 7 refreshes the log and one with userId 8 does not.
        if (!call || _agentId < 0 || call->model.userId != _agentId) return;
        refreshCallLog();
    });
}

void Calling::showEvent(QShowEvent* event) {
    _listenToLiveEvents();
    _followWebRtcEngine();
    QWidget::showEvent(event);
}

// Both lists are asked for, since the new row may be a missed call and each list has its own
// refresh event.
void Calling::refreshCallLog() {
    _myCalls->add(RefreshMyCallsEvent{});
    _myCalls->add(RefreshMyMissedCallsEvent{});
}

void Calling::webRtcCallEnded(core::WebRtcCall* call) {
    // The call object may be gone when the timer fires, so it is held weakly; the timer itself is
    // dropped with the tab.
    QPointer<core::WebRtcCall> ended(call);
    // The backend writes the call's row shortly after the call ends.
    QTimer::singleShot(kRefreshAfterCall, this, [this, ended] {
        // Comes before the checks below, which return early: the log is reloaded even when the
        // current call is left as it is.
        refreshCallLog();
        auto* current = provided<core::CurrentCallBloc>(parentWidget());
        if (!current) return;
        // A call that began in the meantime keeps its state.
        if (const auto* loaded = std::get_if<core::CallLoaded>(&current->state())) {
            const core::WebRtcCall* held = loaded->webRtcCall.data();
            const bool heldIsOver = held && (held->state() == core::WebRtcCallState::ended ||
                                             held->state() == core::WebRtcCallState::failed);
            // Suppose call A ended and the state is looked at after the delay. If it holds a SIP
            // call, or a call B that is still running, it stays. If it holds A, no call at all, or
            // a B that is over by now, it is reset.
            if (loaded->sipCall || (held && held != ended.data() && !heldIsOver)) return;
        }
        current->add(core::CurrentCallReset{});
    });
}

// Null when no card was opened or the last one is gone.
CallLogCard* Calling::openCard() const { return _openCard.data(); }

Calling::~Calling() {
    // The lists hold the holders this tab may own: they go first (the pad before
    // them: in a narrow window it is one of their pages).
    delete _dialPad;
    // Members are destroyed before the base class deletes its children, so pages left to QWidget
    // would outlive the holders owned here and refer to dead objects.
    delete _pages;
}

void Calling::_retranslate() {
    const auto& t = ModuleLocalization::of(this);
    _title->setText(t.calls);
    _tabs->setTabText(kPhonebookTab, t.phonebook);
    _tabs->setTabText(kAllTab, t.all);
    _tabs->setTabText(kMissedTab, t.missedCallShort);
    // Named even while hidden, so the pad tab has its text when a resize brings it out.
    _tabs->setTabText(kPadTab, t.keyBoard);
}

void Calling::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // A width exactly equal to the sum still counts as wide; one pixel less moves the pad into the
    // tabs.
    _placePad(width() < kPadWidth + kMinListWidth);
}

void Calling::_placePad(bool narrow) {
    // Resizing calls this for every step of a drag; only crossing the limit may move widgets.
    if (narrow == _padInPages) return;
    _padInPages = narrow;
    if (narrow) {
        // One column: the pad becomes a page of the tabs, after the phonebook.
        _row->removeWidget(_padColumn);
        _divider->hide();
        // The fixed width had set both the minimum and the maximum, so both are opened up for the
        // pad to fill the page.
        _padColumn->setMinimumWidth(0);
        _padColumn->setMaximumWidth(QWIDGETSIZE_MAX);
        // Adding the column to the stack also makes it the stack's child, and as the last page it
        // gets the index of the pad tab.
        _pages->addWidget(_padColumn);
        _tabs->setTabVisible(kPadTab, true);
    } else {
        // The pad tab is left before it is hidden and its page taken out, so the stack turns to
        // the phonebook rather than to whatever Qt would choose.
        if (_tabs->currentIndex() == kPadTab) _tabs->setCurrentIndex(0);
        _tabs->setTabVisible(kPadTab, false);
        _pages->removeWidget(_padColumn);
        // Goes to the end of the row, which is again to the right of the divider.
        _row->addWidget(_padColumn);
        _padColumn->setFixedWidth(kPadWidth);
        // Taking a page out of the stack leaves it hidden, so it has to be shown explicitly.
        _padColumn->show();
        _divider->show();
    }
}

// Opens the details of a logged call as a sheet from the bottom; a call back from there skips the
// confirmation that the lists ask for.
void Calling::_openCall(const MyCall& call) {
    auto* card = new CallLogCard(call, hideOptionsOf(this), this);
    foundation::ModalOptions o;
    o.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    o.draggable = true;
    o.placement = foundation::PanelPlacement::bottom;
    auto* sheet = new user_interface::SheetCard(card, 10, QMargins(20, 16, 20, 24));
    QPointer<foundation::ModalRoute> route = user_interface::pushModal(
        this, false, sheet, o, {QStringLiteral("callLogCard"), foundation::RouteKind::sheet});
    if (!route) {
        // No navigator above (a bare tab; pushModal has dropped the sheet): the number
        // goes to the dial pad instead.
        _dialPad->setNumber(call.dial.isEmpty() ? call.otherNumber() : call.dial);
        // The card went with the dropped sheet, so nothing below may touch it.
        return;
    }
    _openCard = card;
    connect(card, &CallLogCard::callBackRequested, this, [this, route](const MyCall& c) {
        // The sheet is asked to leave before the call is placed. The route is held weakly because
        // it may already be gone.
        if (route) route->requestLeave(foundation::ModalRoute::LeaveRequest::other);
        // The dial form of the number wins when the log has one; with an empty dial, the other
        // party's number is called. The dial pad fallback and the confirmation choose the same
        // way.
        _call(core::CallTarget{c.dial.isEmpty() ? c.otherNumber() : c.dial, std::nullopt, false});
    });
}

void Calling::_confirmCallBack(const MyCall& call) {
    const auto& t = ModuleLocalization::of(this);
    const QString number = call.dial.isEmpty() ? call.otherNumber() : call.dial;
    // The other party by name, or by number masked as the agent may see it.
    auto always = hideOptionsOf(this);
    // Masking is switched on for this text whatever the options said. Only the displayed name is
    // affected: the number that gets dialled stays whole.
    always.enable = true;
    const QString name =
        call.otherName().isEmpty() ? hidePhone(call.otherNumber(), always) : call.otherName();
    // A colleague with a user account: the sheet offers the staff chat in place of
    // cancelling, for an agent allowed to chat with staff.
    const qint64 colleague = call.isIncoming() ? call.idUserSrc : call.idUserDst;
    const bool chat = colleague != -1 && _auth && auth::checkerOf(_auth->state()).internal;
    QPointer<Calling> self(this);
    // Either choice closes the sheet first.
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    const auto close = [route] {
        // A sheet that is already gone or off its navigator needs no closing.
        if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
    };
    const auto place = [self, number] {
        if (self) self->_call(core::CallTarget{number, std::nullopt, false});
    };
    foundation::ModalRoute* sheet = user_interface::MyBottomSheet::showConfirmation(
        this, t.callFromThisAccount(name),
        [close, place] {
            close();
            place();
        },
        [self, chat, colleague, close] {
            close();
            // Without the right to chat, the button is labelled cancel and closing the sheet is
            // all it does; the same flag picks the label.
            if (!self || !chat) return;
            if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
                foundation::spawn(controller->onDirectChat(self, colleague));
        },
        user_interface::Scale::current(), t.makeACall, t.call, chat ? t.chat : t.cancel);
    *route = sheet;
    _callBackSheet = sheet;
    if (!sheet) place();  // no navigator above (a bare tab): call at once
}

void Calling::_openContact(const Contact& contact) {
    // A colleague's chat button, for an agent allowed to chat with staff.
    const bool internalChat = _auth && auth::checkerOf(_auth->state()).internal;
    auto* info = new ContactInfo(contact, _agentId, internalChat, this);
    foundation::ModalOptions o;
    o.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    o.draggable = true;
    o.placement = foundation::PanelPlacement::bottom;
    auto* sheet = new user_interface::SheetCard(info, 20, QMargins(0, 0, 0, 0));
    QPointer<foundation::ModalRoute> route = user_interface::pushModal(
        this, false, sheet, o, {QStringLiteral("contactInfo"), foundation::RouteKind::sheet});
    if (!route) return;  // no navigator above: pushModal has dropped the sheet
    // Set only after the route check, since a dropped sheet takes info with it.
    _openContactSheet = info;
    // The sheet stays open while the call is placed.
    connect(info, &ContactInfo::callRequested, this,
            [this](const Contact& c, const QString& number) {
                // A contact without a number gives an empty string here, and nothing is dialled.
                if (!number.isEmpty()) _call(core::CallTarget{number, c.name, true});
            });
    // The staff chat opens as a page above the sheet; the controller checks the right again.
    connect(info, &ContactInfo::chatRequested, this, [this](qint64 idUser) {
        if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
            foundation::spawn(controller->onDirectChat(this, idUser));
    });
}

// Lets plain signal handlers start the coroutine; it does not wait for the outcome, which
// callPlaced reports.
void Calling::_call(core::CallTarget target) { foundation::spawn(_place(std::move(target))); }

// The target is taken by value so that it lives in the coroutine's frame and not in the caller's.
QCoro::Task<> Calling::_place(core::CallTarget target) {
    // The tab can be closed while the call is being placed, so members may be used after co_await
    // only behind the check of self.
    QPointer<Calling> self(this);
    core::CallPlacer* placer = foundation::Locator::instance().tryGet<core::CallPlacer>();
    if (!placer) {
        // A placer registered with the locator comes first. Otherwise the tab makes its own on the
        // first call and keeps it for later ones.
        if (!_ownPlacer) _ownPlacer = std::make_unique<CallPlacerImp>();
        placer = _ownPlacer.get();
    }
    // Has to be read before the target is moved into the placer.
    const bool hasNumber = !target.number.trimmed().isEmpty();
    const core::CallOutcome outcome = co_await placer->placeCall(this, std::move(target));
    if (!self) co_return;
    // Nothing runs to call with: say why rather than do nothing (an account whose
    // switchboard cannot be reached is not a missing configuration).
    if (outcome == core::CallOutcome::noEngine && hasNumber) {
        auto* scope = foundation::Scope::maybeOf(this);
        auto* preloads = scope ? scope->findBuilt<core::PreloadsBloc>() : nullptr;
        const auto& sip = preloads ? preloads->data().sip : std::nullopt;
        // Missing preloads count as no configuration. A non-empty TLS account gives the message
        // about the switchboard that cannot be reached, an empty account the one about the missing
        // configuration.
        const bool configured = sip && !sip->isEmpty() && (sip->isTls() || sip->isWss());
        user_interface::MyToast::show(configured
                                          ? user_interface::UserInterfaceStrings::forLanguage(
                                                user_interface::languageOf(this))
                                                .cannotConnectToSwitchboard
                                          : ModuleLocalization::of(this).noSwitchboardConfiguration,
                                      user_interface::MyToastType::fail);
    }
    _lastOutcome = outcome;
    // The pad is cleared only after success, so a number that could not be called stays there for
    // another try.
    if (outcome == core::CallOutcome::placed) _dialPad->setNumber({});
    // Sent for failures as well as successes, after _lastOutcome is set, so a listener can already
    // read it.
    Q_EMIT callPlaced(outcome);
}

}  // namespace calling

#include "moc_calling.cpp"
