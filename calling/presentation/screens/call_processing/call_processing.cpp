/*
 * Builds the call screen and keeps its buttons, captions and status line in step with the call.
 * Presses leave through the CallControls callbacks; the call's reports come in through setState,
 * directly or by way of setCurrentCall. Both kinds of change end in _enableInCallActions and
 * _showStatus, which work out what is allowed and shown from the shared fields _state, _timer,
 * _ending, _transferring and _held. Texts that depend on the language or the number are set in
 * _retranslate, which runs again when either changes.
 */
#include "calling/presentation/screens/call_processing/call_processing.h"

#include <QCoroTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "calling/presentation/screens/call_processing/transfer_contact_picker.h"
#include "calling/presentation/screens/customer_summary/customer_view1.h"
#include "calling/presentation/widgets/dial_pad/dial_pad.h"
#include "calling/services/audio_routes.h"
#include "calling/utils/hide_phone.h"
#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/p2p/sip/sip_helper.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/navigator.h"
#include "foundation/time/stop_watch.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/metrics.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace calling {

namespace {

namespace m = user_interface::metrics;

// The cast cuts the fraction off: 27.9 becomes 27.
int scaled(double v) { return int(user_interface::sy(v)); }

QSize iconSize() { return {scaled(m::callButtonIcon), scaled(m::callButtonIcon)}; }

// White on every fill (some pictures are drawn dark).
QIcon whiteIcon(const QString& icon) {
    const QSize size = iconSize();
    return QIcon(user_interface::assetPixmap(icon, QSizeF(size),
                                             QColor::fromRgba(user_interface::colors::white), 2.0));
}

// An empty `icon` leaves the button without a picture, for a caller that sets a text or an icon
// afterwards.
QPushButton* roundButton(const QString& icon, const QString& name, QWidget* parent, QRgb fill) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    if (!icon.isEmpty()) b->setIcon(whiteIcon(icon));
    b->setIconSize(iconSize());
    const int side = scaled(m::callButton);
    b->setFixedSize(side, side);
    b->setCheckable(false);
    // The first arg call fills %1 to %4 together, the second what is left, %5. Half the side as
    // radius makes the square a circle; a side of 57 gives 28.
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:%5px;"
                                    "color:%2}QPushButton:checked{background:%3}"
                                    "QPushButton:disabled{background:%4}")
                         .arg(QColor::fromRgba(fill).name(),
                              QColor::fromRgba(user_interface::colors::white).name(),
                              QColor::fromRgba(user_interface::colors::brand).name(),
                              QColor::fromRgba(user_interface::colors::muted).name())
                         .arg(side / 2));
    return b;
}

}  // namespace

// `incoming` goes into two fields: _incoming is cleared once the call is answered and drives the
// ringing line, while _incomingCall keeps the direction for the wording of a failed call. The
// widgets have to exist before _enableInCallActions and _retranslate run at the end, since both
// use them unchecked.
CallProcessing::CallProcessing(CallControls controls, QString number, QString name, bool incoming,
                               QWidget* parent)
    : QWidget(parent),
      _controls(std::move(controls)),
      _numberText(std::move(number)),
      _nameText(std::move(name)),
      _incoming(incoming),
      _incomingCall(incoming) {
    setObjectName(QStringLiteral("CallProcessing"));
    // A child widget does not fill its background by itself; without this the window colour set
    // below would not show.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::callScreen));
    pal.setColor(QPalette::WindowText, QColor::fromRgba(user_interface::colors::white));
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 16, 32, 32);
    layout->setSpacing(10);
    // Back to the rest of the app: the call goes on in the home's call bubble,
    // which brings this screen back.
    _back = new QPushButton(this);
    _back->setObjectName(QStringLiteral("CallBack"));
    _back->setIcon(
        QIcon(user_interface::assetPixmap(user_interface::glyphs::back, QSizeF(24, 24),
                                          QColor::fromRgba(user_interface::colors::white), 2.0)));
    _back->setIconSize(QSize(24, 24));
    _back->setFixedSize(40, 40);
    _back->setFlat(true);
    _back->setCursor(Qt::PointingHandCursor);
    _back->setStyleSheet(QStringLiteral("QPushButton{border:none;background:transparent}"));
    connect(_back, &QPushButton::clicked, this,
            [this] { foundation::Navigator::closeRouteOf(this); });
    layout->addWidget(_back, 0, Qt::AlignLeft);
    layout->addSpacing(8);
    // The caller box: the customer's name, the party, the status line and the
    // customer's facts; a tap on it (not on the facts) opens the customer summary.
    _box = new QWidget(this);
    _box->setObjectName(QStringLiteral("CallerBox"));
    _box->setAutoFillBackground(true);
    QPalette boxPalette = _box->palette();
    QColor translucent = QColor::fromRgba(user_interface::colors::white);
    translucent.setAlphaF(0.1);
    boxPalette.setColor(QPalette::Window, translucent);
    _box->setPalette(boxPalette);
    _box->setCursor(Qt::PointingHandCursor);
    // A plain QWidget has no clicked signal, so taps are picked up in eventFilter.
    _box->installEventFilter(this);
    auto* box = new QVBoxLayout(_box);
    box->setContentsMargins(16, 12, 16, 12);
    box->setSpacing(6);
    _customer = new QLabel(_box);
    _customer->setObjectName(QStringLiteral("CallCustomer"));
    _customer->setAlignment(Qt::AlignCenter);
    // The name comes from outside; as plain text, any markup in it is shown as characters rather
    // than rendered.
    _customer->setTextFormat(Qt::PlainText);
    _customer->setFont(user_interface::interFont(14));
    _customer->hide();
    box->addWidget(_customer);
    _name = new QLabel(_box);
    _name->setObjectName(QStringLiteral("CallName"));
    _name->setAlignment(Qt::AlignCenter);
    _name->setFont(user_interface::interFont(26, 600));
    _number = new QLabel(_box);
    _number->setObjectName(QStringLiteral("CallNumber"));
    _number->setAlignment(Qt::AlignCenter);
    _number->setFont(user_interface::interFont(16));
    _status = new QLabel(_box);
    _status->setObjectName(QStringLiteral("CallStatus"));
    _status->setAlignment(Qt::AlignCenter);
    _status->setFont(user_interface::interFont(15));
    box->addWidget(_name);
    box->addWidget(_number);
    box->addWidget(_status);
    // Two lines in two columns, each only with its value.
    _facts = new QWidget(_box);
    _facts->setObjectName(QStringLiteral("CallCustomerFacts"));
    _facts->setCursor(Qt::ArrowCursor);
    // With its own filter the facts area can swallow a tap before Qt passes it on to the box
    // around it.
    _facts->installEventFilter(this);
    auto* facts = new QGridLayout(_facts);
    facts->setContentsMargins(0, 4, 0, 0);
    facts->setHorizontalSpacing(12);
    // The row order is fixed by _renderFacts: row 0 is the last purchase, row 1 the membership.
    // The labels start hidden until there is a value.
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(_facts);
        auto* value = new QLabel(_facts);
        for (QLabel* l : {label, value}) {
            l->setTextFormat(Qt::PlainText);
            l->setFont(user_interface::interFont(14));
            l->hide();
        }
        facts->addWidget(label, i, 0, Qt::AlignLeft);
        facts->addWidget(value, i, 1, Qt::AlignRight);
        _factLabels[i] = label;
        _factValues[i] = value;
    }
    _facts->hide();
    box->addWidget(_facts);
    layout->addWidget(_box);
    layout->addStretch(1);

    const auto scale = user_interface::Scale::current();
    _keypad = new DialPad(scale, m::inCallKey, this);
    // Tones go out key by key, so this pad has nothing to submit.
    _keypad->callButton()->hide();
    _keypad->setMaximumWidth(scaled(m::callPadWidth));
    _keypad->hide();
    layout->addWidget(_keypad, 0, Qt::AlignHCenter);
    // Each key goes out as its own tone: never the whole text typed so far.
    connect(_keypad, &DialPad::keyPressed, this, [this](QChar key) {
        if (_controls.sendDtmf) _controls.sendDtmf(QString(key));
    });
    // The transfer pad: the number typed or pasted, and its button transfers; or a
    // colleague picked from the phonebook.
    _transferPad = new DialPad(scale, m::inCallKey, this);
    _transferPad->setObjectName(QStringLiteral("CallTransferPad"));
    _transferPad->setMaximumWidth(scaled(m::callPadWidth));
    _transferPad->callButton()->setIcon(whiteIcon(QStringLiteral("assets/icons/refer.png")));
    _transferPad->contactsButton()->setIcon(
        whiteIcon(QStringLiteral("assets/icons/icon_search_contact.png")));
    _transferPad->setContactsButtonShown(true);
    _transferPad->hide();
    layout->addWidget(_transferPad, 0, Qt::AlignHCenter);
    connect(_transferPad, &DialPad::callRequested, this, [this](const QString& target) {
        // A second press while a transfer is under way is dropped, as is an empty number.
        if (!_transferring && !target.isEmpty()) foundation::spawn(_transferTo(target));
    });
    connect(_transferPad, &DialPad::contactsRequested, this, &CallProcessing::_pickTransferTarget);

    auto* actions = new QHBoxLayout;
    actions->setSpacing(scaled(m::callButtonGap));
    const QRgb slate = user_interface::colors::slate;
    _mute = roundButton(QStringLiteral(":/assets/icons/microphone.png"), "CallMute", this, slate);
    // Glyphs on the slate buttons are white, whatever colour their picture has.
    const auto whiten = [](QPushButton* b, const QString& icon) { b->setIcon(whiteIcon(icon)); };
    whiten(_mute, QStringLiteral("assets/icons/microphone.png"));
    _mute->setCheckable(true);
    _hold = roundButton(QStringLiteral(":/assets/icons/hold.png"), "CallHold", this, slate);
    _hold->setCheckable(true);
    _keypadButton =
        roundButton(QStringLiteral(":/assets/icons/keypad.png"), "CallKeypad", this, slate);
    _keypadButton->setCheckable(true);
    _output = roundButton({}, "CallOutput", this, slate);
    _output->setText(user_interface::symbols::speaker());
    _transfer = roundButton({}, "CallTransfer", this, slate);
    whiten(_transfer, QStringLiteral("assets/icons/refer.png"));
    _transfer->setCheckable(true);
    // _captioned also registers the label under each button, which _retranslate and the audio
    // route's change later look up.
    for (QPushButton* b : {_transfer, _output, _hold, _mute, _keypadButton})
        actions->addWidget(_captioned(b));
    layout->addLayout(actions);
    layout->setAlignment(actions, Qt::AlignHCenter);

    auto* ends = new QHBoxLayout;
    ends->setSpacing(scaled(m::callEndsGap));
    _answer = roundButton(QStringLiteral(":/assets/icons/call.png"), "CallAnswer", this,
                          user_interface::colors::green);
    _hangUp = roundButton(QStringLiteral(":/assets/icons/call_cancel.png"), "CallHangUp", this,
                          user_interface::colors::red);
    ends->addWidget(_captioned(_answer));
    ends->addWidget(_captioned(_hangUp));
    layout->addLayout(ends);
    layout->setAlignment(ends, Qt::AlignHCenter);

    // A control whose callback is not set is left out, caption included. The output button has no
    // such test and stays.
    _mute->setVisible(bool(_controls.setMuted));
    _hold->setVisible(bool(_controls.setHeld));
    _keypadButton->setVisible(bool(_controls.sendDtmf));
    _transfer->setVisible(bool(_controls.transfer));
    _answer->setVisible(_incoming && bool(_controls.answer));

    // `clicked` rather than `toggled`: setChecked, used when the engine reports a mute, does not
    // emit `clicked`, so a report is not sent back to the engine as a new command. The same goes
    // for hold below.
    connect(_mute, &QPushButton::clicked, this, [this](bool on) {
        _muted = on;
        if (_controls.setMuted) _controls.setMuted(on);
    });
    connect(_hold, &QPushButton::clicked, this, [this](bool on) {
        _held = on;
        if (_controls.setHeld) _controls.setHeld(on);
        _showStatus();
    });
    // One pad at a time: the keypad's tones or the transfer's number.
    connect(_keypadButton, &QPushButton::toggled, this, [this](bool on) {
        // `toggled` is wanted here, since unchecking from code must also hide the pad. Unchecking
        // the other button runs its handler with false, which only hides its own pad, so the two
        // do not call each other in a loop.
        if (on) _transfer->setChecked(false);
        _keypad->setVisible(on);
        if (on) _keypad->field()->setFocus();  // keys typed send their tones
    });
    connect(_transfer, &QPushButton::toggled, this, [this](bool on) {
        if (on) _keypadButton->setChecked(false);
        _transferPad->setVisible(on);
        if (on) _transferPad->field()->setFocus();
    });
    connect(_answer, &QPushButton::clicked, this, [this] {
        // Hidden at once, so the call cannot be answered twice while the engine works on it.
        _answer->hide();
        if (_controls.answer) _controls.answer();
    });
    connect(_hangUp, &QPushButton::clicked, this, [this] {
        // Set before the callback runs, so a report made from inside it already finds the screen
        // ending.
        _ending = true;  // "Ending..." until the engine says so
        _enableInCallActions();
        _showStatus();
        if (_controls.hangUp) _controls.hangUp();
    });

    _routes = new AudioRoutes(this);
    connect(_output, &QPushButton::clicked, this, &CallProcessing::_chooseOutput);
    // The route chosen here is where the engine plays the call.
    connect(_routes, &AudioRoutes::changed, this, [this](const AudioRoutes::Route& route) {
        // The caption follows the route that was really taken, not the one clicked in the menu.
        if (_controls.setAudioOutput) _controls.setAudioOutput(route.id, route.name);
        if (QLabel* c = _captions.value(_output)) c->setText(_outputLabel());
    });
    connect(_routes, &AudioRoutes::failed, this, &CallProcessing::reportAudioOutputFailed);

    // The first run: without a state or a timer the call is not connected, so hold, keypad and
    // transfer start disabled.
    _enableInCallActions();
    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
}

// Cut here, while the members still exist: QObject's own destructor would do it only after they
// are gone, and the stopwatch is held by a pointer others may share.
CallProcessing::~CallProcessing() { disconnect(_tick); }

void CallProcessing::reportAudioOutputFailed() {
    user_interface::MyToast::show(ModuleLocalization::of(this).audioOutputSwitchFailed,
                                  user_interface::MyToastType::fail);
}

void CallProcessing::setRemoteNumber(const QString& number) {
    // An empty number never wipes the one already shown, and a repeated one costs no redraw.
    if (number.isEmpty() || number == _numberText) return;
    _numberText = number;
    _retranslate();
}

// Empty values hide their label. Rank and date are kept in fields because _renderFacts runs again
// when the language changes.
void CallProcessing::setCustomer(const QString& name, const QString& rank,
                                 const QString& lastPurchaseDate) {
    _customer->setText(name);
    _customer->setVisible(!name.isEmpty());
    _lastPurchaseDate = lastPurchaseDate;
    _rank = rank;
    _renderFacts();
}

void CallProcessing::_renderFacts() {
    const auto& t = ModuleLocalization::of(this);
    // In the order of the rows built in the constructor. With no date and the rank "Gold", row 0
    // is hidden and row 1 shown; with both empty the whole area goes.
    const std::pair<QString, QString> facts[] = {{t.recentPurchaseDate, _lastPurchaseDate},
                                                 {t.membership, _rank}};
    bool any = false;
    for (int i = 0; i < 2; ++i) {
        const bool shown = !facts[i].second.isEmpty();
        _factLabels[i]->setText(facts[i].first);
        _factValues[i]->setText(facts[i].second);
        _factLabels[i]->setVisible(shown);
        _factValues[i]->setVisible(shown);
        any = any || shown;
    }
    _facts->setVisible(any);
}

void CallProcessing::setCustomerData(const core::CustomerData& data) {
    // An answer without a customer leaves the box as it is, yet is still stored below for
    // openSummary.
    if (data.customerInfo)
        setCustomer(data.customerInfo->name, data.customerInfo->rank,
                    data.customerInfo->lastPurchaseDate);
    _customerData = data;
}

void CallProcessing::openSummary() {
    // The lookup's customer, or an empty one before (or without) an answer.
    CustomerView1::open(this, _customerData.value_or(core::CustomerData{}), _numberText);
}

bool CallProcessing::eventFilter(QObject* watched, QEvent* event) {
    // The type is tested first, which is what makes the cast to QMouseEvent valid.
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Returning true ends the event here; otherwise Qt would offer it to the box, which would
        // open the summary.
        if (watched == _facts) return true;  // the facts are not a way in
        // The position check drops a press that began on the box but was dragged off it before the
        // release.
        if (watched == _box && _box->rect().contains(static_cast<QMouseEvent*>(event)->pos())) {
            openSummary();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QWidget* CallProcessing::_captioned(QPushButton* button) {
    // The round control with its label under it; both show and hide together.
    auto* column = new QWidget(this);
    auto* l = new QVBoxLayout(column);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(4);
    l->addWidget(button, 0, Qt::AlignHCenter);
    auto* caption = new QLabel(column);
    // The button "CallMute" gets the label "CallMuteLabel".
    caption->setObjectName(button->objectName() + QStringLiteral("Label"));
    caption->setAlignment(Qt::AlignHCenter);
    caption->setFont(user_interface::interFont(12));
    l->addWidget(caption, 0, Qt::AlignHCenter);
    _captions.insert(button, caption);
    // Makes the caption follow its button, so the code elsewhere only shows or hides the button.
    // It is the button's child and is deleted with it.
    struct Mirror : QObject {
        QLabel* caption;
        explicit Mirror(QLabel* c, QObject* parent) : QObject(parent), caption(c) {}
        bool eventFilter(QObject* watched, QEvent* e) override {
            // These two events tell of the button's own visibility, even while the whole screen is
            // hidden. isVisibleTo with the parent asks the same question; isVisible would be false
            // for as long as the screen is not shown.
            if (e->type() == QEvent::ShowToParent || e->type() == QEvent::HideToParent)
                caption->setVisible(static_cast<QWidget*>(watched)->isVisibleTo(
                    static_cast<QWidget*>(watched)->parentWidget()));
            // The event is only watched, never consumed: the button still handles it.
            return false;
        }
    };
    button->installEventFilter(new Mirror(caption, button));
    // The filter hears of changes only, so the starting state is copied by hand.
    caption->setVisible(!button->isHidden());
    return column;
}

// Null for a button that did not go through _captioned.
QLabel* CallProcessing::captionOf(QPushButton* button) const { return _captions.value(button); }

QString CallProcessing::timeText(qint64 ms) {
    // All the minutes (75:03 after 75 minutes), as the home's call bubble shows them.
    const qint64 s = std::max<qint64>(0, ms / 1000);
    // 4505999 ms are 4505 whole seconds: 75 minutes and 5 seconds, shown as 75:05. A negative time
    // gives 00:00.
    return QStringLiteral("%1:%2")
        .arg(s / 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString CallProcessing::callingText(const QString& calling,
                                    const auth::HidePhoneNumberOptions& options) {
    // The dialled number when the phonebook named it, masked whatever the
    // agent's masking switch says (a long number only).
    QString part;
    const auto& phone = core::GlobalVars::currentTargetPhone;
    if (phone && !phone->isEmpty()) {
        // A copy, so that masking is forced for this one text and the caller's options stay as
        // they are.
        auth::HidePhoneNumberOptions always = options;
        always.enable = true;
        part = QLatin1Char(' ') + hidePhone(*phone, always);
    }
    // Without a dialled number only the word and the dots remain, with no stray space between
    // them.
    return calling + part + QStringLiteral("...");
}

void CallProcessing::_retranslate() {
    // The party: the name this app placed the call under, the engine's name, or
    // the number, masked for the agent in every case.
    QString name = core::GlobalVars::currentTargetName.value_or(_nameText);
    const QString masked = hidePhone(_numberText, hideOptionsOf(this));
    // A name that merely repeats the number is replaced too, or the unmasked digits would appear
    // in the name line. A name that is set but empty also lands here, since value_or falls back
    // only when nothing is set.
    if (name.isEmpty() || name == _numberText) name = masked;
    if (name.isEmpty()) name = ModuleLocalization::of(this).unknown;  // nothing names the party
    _name->setText(name);
    // When the masked number already serves as the name, the second line stays empty instead of
    // repeating it.
    _number->setText(masked == name ? QString() : masked);
    const auto& t = ModuleLocalization::of(this);
    // The controls' labels follow the language; on the TLS engine's screen they
    // are Vietnamese in both, as is the audio button's everywhere.
    const auto& labels = _controls.vietnameseLabels
                             ? ModuleLocalization::forLanguage(user_interface::Language::vi)
                             : t;
    const auto caption = [this](QPushButton* b, const QString& text) {
        if (QLabel* c = _captions.value(b)) c->setText(text);
        b->setToolTip(text);
    };
    caption(_transfer, labels.callTransfer);
    caption(_hold, labels.pause);
    caption(_mute, labels.offMic);
    caption(_keypadButton, labels.keyBoard);
    caption(_hangUp, labels.finish);
    caption(_answer, labels.call);
    caption(_output, _outputLabel());
    _transferPad->callButton()->setToolTip(t.callTransfer);
    _transferPad->contactsButton()->setToolTip(t.callForwardingContacts);
    _back->setToolTip(t.back);
    // The fact labels and the status line are worded by language too, so both are redone last.
    _renderFacts();
    _showStatus();
}

// Follows the app's current call. The state held right now is applied once by hand, so a screen
// opened in the middle of a call starts out right.
void CallProcessing::setCurrentCall(core::CurrentCallBloc* current) {
    if (!current) return;
    const auto apply = [this](const core::CurrentCallState& s) {
        const auto* loaded = std::get_if<core::CallLoaded>(&s);
        if (!loaded) return;
        // The phase goes in first, through the same rules as any other report; timer and mute are
        // taken over after it.
        if (loaded->sipCall) setState(loaded->sipCall->state);
        if (loaded->timer != _timer) {
            // The old watch is let go before the field changes, or its ticks would go on redrawing
            // this screen. The new one may be null, and then nothing is connected.
            disconnect(_tick);
            _timer = loaded->timer;
            if (_timer)
                _tick = connect(_timer.get(), &foundation::StopWatch::ticked, this,
                                [this](qint64) { _showStatus(); });
            // A timer alone counts as connected, so its arrival or loss can switch the in-call
            // buttons.
            _enableInCallActions();
        }
        // The bloc has the last word on mute, over what setState has just set. Hold is not touched
        // here; it changes only through setState or the button.
        _muted = loaded->isMuted;
        _mute->setChecked(_muted);
        _showStatus();
    };
    current->listen(this, apply);
    apply(current->state());
}

void CallProcessing::setState(core::CallSipState state) {
    using S = core::CallSipState;
    // Reports out of order never bring an ended call back.
    if (_state == S::ended || _state == S::failed) {
        // Ended and failed may still replace each other; everything else that comes late is
        // ignored, hold and mute included.
        if (state != S::ended && state != S::failed) return;
    }
    // Hold and mute are kept beside the phase, not in it: a confirmed call put on hold stays
    // confirmed, so its buttons remain enabled and its time goes on showing.
    if (state == S::hold || state == S::unHold) {
        _held = state == S::hold;
        _hold->setChecked(_held);
    } else if (state == S::muted || state == S::unMuted) {
        _muted = state == S::muted;
        _mute->setChecked(_muted);
    } else if (!(_connected() && (state == S::progress || state == S::stream ||
                                  state == S::connecting || state == S::initiation))) {
        // A connected call stays connected: a late progress or media report
        // never brings back the calling line.
        _state = state;
    }
    if (state == S::accepted || state == S::confirmed || state == S::ended || state == S::failed)
        _answer->hide();
    // _incomingCall is left alone on purpose here, as the failure text still needs the direction.
    if (state == S::accepted || state == S::confirmed) _incoming = false;  // no longer ringing
    _enableInCallActions();
    _showStatus();
}

// The end is tested first because the timer may still be set when the call is over. A timer
// without any state counts as connected: the screen may have been opened on a running call and
// have had no report yet.
bool CallProcessing::_connected() const {
    using S = core::CallSipState;
    if (_state == S::ended || _state == S::failed) return false;
    return _state == S::accepted || _state == S::confirmed || _timer;
}

// Hold, key tones and transfer act on a connected call only.
void CallProcessing::_enableInCallActions() {
    // All three conditions matter: a connected call that is being hung up or transferred takes no
    // further action.
    const bool on = _connected() && !_ending && !_transferring;
    for (QPushButton* b : {_hold, _keypadButton, _transfer}) {
        b->setEnabled(on);
        // Unchecking keypad and transfer closes their pads through the toggled handlers. Hold
        // keeps its check, since that shows whether the call is held rather than whether a pad is
        // open.
        if (!on && b != _hold) b->setChecked(false);
    }
    if (!on) {
        _keypad->hide();
        _transferPad->hide();
    }
}

void CallProcessing::_pickTransferTarget() {
    if (!_transfer->isEnabled() || _transferring) return;
    // The picker's answer may come after this screen is gone; the pointer is null by then.
    QPointer<CallProcessing> self(this);
    _picker = TransferContactPicker::open(this, [self](QString alias) {
        // The call may have ended or moved on while the page was open.
        if (self && self->_transfer->isEnabled() && !self->_transferring)
            foundation::spawn(self->_transferTo(std::move(alias)));
    });
}

// Runs one transfer from start to outcome. Both ways in, the pad and the picker, check
// _transferring first, so no two run at once.
QCoro::Task<> CallProcessing::_transferTo(QString target) {
    // The screen can be closed during the wait, so after the co_await no member may be touched
    // before this pointer is checked.
    QPointer<CallProcessing> self(this);
    _transferring = true;
    // With _transferring set this disables the buttons and closes the pads, the one the number was
    // typed on included.
    _enableInCallActions();
    // Copied into the coroutine's frame, so the callback and what it captured outlive a screen
    // closed during the wait.
    auto transfer = _controls.transfer;
    bool ok = false;
    if (transfer) {
        QCoro::Task<bool> task = transfer(std::move(target));
        ok = co_await std::move(task);
    }
    if (!self) co_return;
    _transferring = false;
    if (ok) {
        // The engine leaves the call; its end closes the screen.
        _ending = true;
        // _ending stays set, so the status reads as ending and the buttons remain disabled until
        // the call's end is reported.
        _showStatus();
        _enableInCallActions();
        co_return;
    }
    // The buttons come back only if the call is still connected. The pad stays closed, so a new
    // attempt starts with the transfer button.
    _enableInCallActions();
    user_interface::MyToast::show(ModuleLocalization::of(this).transferFailed,
                                  user_interface::MyToastType::fail);
}

// Picks one line by priority, then adds the hold mark. It is run on every tick of the timer, so it
// only reads fields and sets the label.
void CallProcessing::_showStatus() {
    using S = core::CallSipState;
    const auto& t = ModuleLocalization::of(this);
    QString text;
    // The order decides: a reported end or failure wins over "ending", and that wins over the
    // running time. A failed incoming call reads as rejected, a failed outgoing one as ended. If a
    // timer arrives while the phase is still progress, the ringing or calling line stays.
    if (_state == S::ended)
        text = t.endCall;
    else if (_ending && _state != S::failed)
        text = t.ending;
    else if (_state == S::failed)
        text = _incomingCall ? t.rejected : t.ended;
    else if (_timer && (_state == S::accepted || _state == S::confirmed || !_state))
        text = timeText(_timer->elapsedMs());
    else if (_incoming)
        text = t.incomingCallRinging;
    else
        text = callingText(t.calling, hideOptionsOf(this));
    // A call held after 65 seconds reads 01:05, the separator and the pause word. A call that is
    // ending or over drops the mark.
    if (_held && !_ending && _state != S::ended && _state != S::failed)
        text += user_interface::symbols::partSeparator() + t.pause;
    _status->setText(text);
}

QString CallProcessing::_outputLabel() const {
    // "Bluetooth", "Tai nghe" (headphones) or "Loa ngoài" by the route the call takes.
    const auto& t = ModuleLocalization::of(this);
    // Without routes the name is empty, matches nothing below and ends as the loudspeaker.
    const QString route = _routes ? _routes->current().name.toLower() : QString();
    // Tested before the headphones, so a route named "Bluetooth Headset" is labelled Bluetooth.
    if (route.contains(QLatin1String("bluetooth"))) return t.bluetooth;
    if (route.contains(QLatin1String("headphone")) || route.contains(QLatin1String("headset")))
        return t.headphones;
    return t.loudspeaker;
}

void CallProcessing::_chooseOutput() {
    // The menu lives on the stack: exec blocks until it is closed, and the actions are destroyed
    // with it on return.
    QMenu menu(this);
    const auto current = _routes->current();
    const auto routes = _routes->available();
    if (routes.isEmpty()) {
        _routes->switchTo(QByteArray());  // reported as a failure
        return;
    }
    for (const AudioRoutes::Route& r : routes) {
        QAction* a = menu.addAction(r.name);
        a->setCheckable(true);
        a->setChecked(r.id == current.id);
        // The slot captures its own copy of the id instead of a reference into the list.
        const QByteArray id = r.id;
        connect(a, &QAction::triggered, this, [this, id] { _routes->switchTo(id); });
    }
    // Opens at the button's lower left corner, in screen coordinates as exec expects.
    menu.exec(_output->mapToGlobal(QPoint(0, _output->height())));
}

}  // namespace calling

#include "moc_call_processing.cpp"
