#include "calling/presentation/screens/call_processing/call_processing.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "calling/presentation/widgets/dial_pad/dial_pad.h"
#include "calling/services/audio_routes.h"
#include "calling/utils/hide_phone.h"
#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/p2p/sip/sip_helper.h"
#include "foundation/async/spawn.h"
#include "foundation/time/stop_watch.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/customer_summary/customer_tab_view.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace calling {

CallControls CallControls::forSipHelper(core::SIPHelper* helper) {
    QPointer<core::SIPHelper> h(helper);
    CallControls c;
    c.hangUp = [h] {
        if (h) foundation::spawn(h->hangUp());
    };
    c.answer = [h] {
        if (h) foundation::spawn(h->pickUpCall({}));
    };
    c.setMuted = [h](bool muted) {
        if (!h) return;
        if (muted)
            h->mute();
        else
            h->unmute();
    };
    return c;
}

CallControls CallControls::forWebRtc(core::WebRtcCall* call) {
    QPointer<core::WebRtcCall> held(call);
    CallControls c;
    c.hangUp = [held] {
        if (held) held->hangUp();
    };
    c.answer = [held] {
        if (held) held->answer({});
    };
    c.setMuted = [held](bool muted) {
        if (!held) return;
        if (muted)
            held->mute();
        else
            held->unmute();
    };
    c.setHeld = [held](bool onHold) {
        if (!held) return;
        if (onHold)
            held->hold();
        else
            held->unhold();
    };
    c.sendDtmf = [held](const QString& tone) {
        if (held) held->sendDTMF(tone);
    };
    c.refer = [held](const QString& target) {
        if (held) held->refer(target);
    };
    return c;
}

std::optional<core::CallSipState> CallProcessing::sipStateOf(core::WebRtcCallState state) {
    using W = core::WebRtcCallState;
    using S = core::CallSipState;
    switch (state) {
        case W::callInitiation:
            return S::initiation;
        case W::connecting:
            return S::connecting;
        case W::progress:
        case W::stream:
            return S::progress;
        case W::accepted:
            return S::accepted;
        case W::confirmed:
            return S::confirmed;
        case W::ended:
            return S::ended;
        case W::failed:
            return S::failed;
        case W::hold:
            return S::hold;
        case W::unhold:
            return S::unHold;
        case W::muted:
            return S::muted;
        case W::unmuted:
            return S::unMuted;
        case W::refer:
        case W::none:
            break;
    }
    return std::nullopt;
}

namespace {

QPushButton* roundButton(const QString& icon, const QString& name, QWidget* parent, QRgb fill) {
    auto* b = new QPushButton(parent);
    b->setObjectName(name);
    if (!icon.isEmpty()) b->setIcon(QIcon(icon));
    b->setIconSize(QSize(26, 26));
    b->setFixedSize(64, 64);
    b->setCheckable(false);
    b->setStyleSheet(QStringLiteral("QPushButton{background:%1;border:none;border-radius:32px;"
                                    "color:white}QPushButton:checked{background:#FF8A4B}")
                         .arg(QColor::fromRgba(fill).name()));
    return b;
}

}  // namespace

CallProcessing::CallProcessing(CallControls controls, QString number, QString name, bool incoming,
                               QWidget* parent)
    : QWidget(parent),
      _controls(std::move(controls)),
      _numberText(std::move(number)),
      _nameText(std::move(name)),
      _incoming(incoming) {
    setObjectName(QStringLiteral("CallProcessing"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x2B, 0x2F, 0x33));
    pal.setColor(QPalette::WindowText, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 48, 32, 32);
    layout->setSpacing(10);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("CallName"));
    _name->setAlignment(Qt::AlignCenter);
    _name->setFont(user_interface::interFont(26, 600));
    _number = new QLabel(this);
    _number->setObjectName(QStringLiteral("CallNumber"));
    _number->setAlignment(Qt::AlignCenter);
    _number->setFont(user_interface::interFont(16));
    _status = new QLabel(this);
    _status->setObjectName(QStringLiteral("CallStatus"));
    _status->setAlignment(Qt::AlignCenter);
    _status->setFont(user_interface::interFont(15));
    layout->addWidget(_name);
    layout->addWidget(_number);
    layout->addWidget(_status);
    _customer = new QLabel(this);
    _customer->setObjectName(QStringLiteral("CallCustomer"));
    _customer->setAlignment(Qt::AlignCenter);
    _customer->setTextFormat(Qt::PlainText);
    _customer->setFont(user_interface::interFont(14));
    _customer->hide();
    layout->addWidget(_customer);
    _summaryButton = new QPushButton(this);
    _summaryButton->setObjectName(QStringLiteral("CallCustomerSummary"));
    _summaryButton->setCheckable(true);
    _summaryButton->setFlat(true);
    _summaryButton->setCursor(Qt::PointingHandCursor);
    _summaryButton->setStyleSheet(
        QStringLiteral("QPushButton { color: white; text-decoration: underline; border: none; }"));
    _summaryButton->hide();
    layout->addWidget(_summaryButton, 0, Qt::AlignHCenter);
    auto* area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("CallCustomerSummaryArea"));
    area->setWidgetResizable(true);
    area->setFrameShape(QFrame::NoFrame);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setStyleSheet(QStringLiteral(
        "QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->hide();
    _summaryArea = area;
    layout->addWidget(area, 3);
    connect(_summaryButton, &QPushButton::toggled, area, &QWidget::setVisible);
    layout->addStretch(1);

    _keypad = new DialPad(user_interface::Scale::current(), this);
    _keypad->callButton()->hide();
    _keypad->setMaximumWidth(320);
    _keypad->hide();
    layout->addWidget(_keypad, 0, Qt::AlignHCenter);
    // Each key goes out as its own tone: never the whole text typed so far.
    connect(_keypad, &DialPad::keyPressed, this, [this](QChar key) {
        if (_controls.sendDtmf) _controls.sendDtmf(QString(key));
    });
    // The transfer target: typed, then sent at once with the pad's call button.
    _transferPad = new DialPad(user_interface::Scale::current(), this);
    _transferPad->setObjectName(QStringLiteral("CallTransferPad"));
    _transferPad->setMaximumWidth(320);
    _transferPad->hide();
    layout->addWidget(_transferPad, 0, Qt::AlignHCenter);
    connect(_transferPad, &DialPad::callRequested, this, [this](const QString& target) {
        if (target.isEmpty() || !_controls.refer) return;
        _controls.refer(target);
        _transferButton->setChecked(false);
        _transferPad->setNumber({});
    });

    auto* actions = new QHBoxLayout;
    actions->setSpacing(18);
    const QRgb slate = user_interface::colors::slate;
    _mute = roundButton(QStringLiteral(":/assets/icons/microphone.png"), "CallMute", this, slate);
    // Glyphs on the slate buttons are white, whatever colour their picture has.
    const auto whiten = [](QPushButton* b, const QString& icon) {
        b->setIcon(QIcon(user_interface::assetPixmap(icon, QSizeF(26, 26), Qt::white, 2.0)));
    };
    whiten(_mute, QStringLiteral("assets/icons/microphone.png"));
    _mute->setCheckable(true);
    _hold = roundButton(QStringLiteral(":/assets/icons/hold.png"), "CallHold", this, slate);
    _hold->setCheckable(true);
    _keypadButton =
        roundButton(QStringLiteral(":/assets/icons/keypad.png"), "CallKeypad", this, slate);
    _keypadButton->setCheckable(true);
    _transferButton = roundButton({}, "CallTransfer", this, slate);
    whiten(_transferButton, QStringLiteral("assets/icons/refer.png"));
    _transferButton->setCheckable(true);
    _output = roundButton({}, "CallOutput", this, slate);
    for (QPushButton* b : {_mute, _hold, _keypadButton, _transferButton, _output})
        actions->addWidget(b);
    layout->addLayout(actions);
    layout->setAlignment(actions, Qt::AlignHCenter);

    auto* ends = new QHBoxLayout;
    ends->setSpacing(48);
    _answer = roundButton(QStringLiteral(":/assets/icons/call.png"), "CallAnswer", this,
                          user_interface::colors::green);
    _hangUp = roundButton(QStringLiteral(":/assets/icons/call_cancel.png"), "CallHangUp", this,
                          user_interface::colors::red);
    ends->addWidget(_answer);
    ends->addWidget(_hangUp);
    layout->addLayout(ends);
    layout->setAlignment(ends, Qt::AlignHCenter);

    _mute->setVisible(bool(_controls.setMuted));
    _hold->setVisible(bool(_controls.setHeld));
    _keypadButton->setVisible(bool(_controls.sendDtmf));
    _transferButton->setVisible(bool(_controls.refer));
    _answer->setVisible(_incoming && bool(_controls.answer));

    connect(_mute, &QPushButton::clicked, this, [this](bool on) {
        _muted = on;
        if (_controls.setMuted) _controls.setMuted(on);
    });
    connect(_hold, &QPushButton::clicked, this, [this](bool on) {
        _held = on;
        if (_controls.setHeld) _controls.setHeld(on);
        _showStatus();
    });
    // One pad at a time: the key tones or the transfer target.
    connect(_keypadButton, &QPushButton::toggled, this, [this](bool on) {
        if (on) _transferButton->setChecked(false);
        _keypad->setVisible(on);
    });
    connect(_transferButton, &QPushButton::toggled, this, [this](bool on) {
        if (on) _keypadButton->setChecked(false);
        _transferPad->setVisible(on);
    });
    connect(_answer, &QPushButton::clicked, this, [this] {
        _answer->hide();
        if (_controls.answer) _controls.answer();
    });
    connect(_hangUp, &QPushButton::clicked, this, [this] {
        _ending = true;  // "Ending..." until the engine says so
        _showStatus();
        if (_controls.hangUp) _controls.hangUp();
    });

    _routes = new AudioRoutes(this);
    connect(_output, &QPushButton::clicked, this, &CallProcessing::_chooseOutput);
    connect(_routes, &AudioRoutes::failed, this, [this](const QString&) {
        user_interface::MyToast::show(
            user_interface::languageOf(this) == user_interface::Language::vi
                ? QStringLiteral("Không chuyển được thiết bị âm thanh")
                : QStringLiteral("Could not switch the audio output"),
            user_interface::MyToastType::fail);
    });

    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
}

CallProcessing::~CallProcessing() { disconnect(_tick); }

void CallProcessing::setCustomer(const QString& name, const QString& rank) {
    if (name.isEmpty()) return;
    const auto& t = ModuleLocalization::of(this);
    _customer->setText(t.customer + QStringLiteral(": ") + name +
                       (rank.isEmpty() ? QString() : u" · "_qs + rank));
    _customer->show();
}

void CallProcessing::setCustomerData(const core::CustomerData& data) {
    if (data.customerInfo) setCustomer(data.customerInfo->name, data.customerInfo->rank);
    if (!data.customerInfo && !data.orderInfo) return;
    const auto& t = ModuleLocalization::of(this);
    user_interface::CustomerTabOptions options;
    options.vietnamese = t.isVietnamese();
    if (_summary) {
        _summary->setOrderInfo(data.orderInfo.value_or(core::OrderInfo{}));
    } else {
        _summary = new user_interface::CustomerTabView(data.orderInfo.value_or(core::OrderInfo{}),
                                                       options);
        static_cast<QScrollArea*>(_summaryArea)->setWidget(_summary);
    }
    _summaryButton->setText(t.customerInformation);
    _summaryButton->show();
}

QString CallProcessing::timeText(qint64 ms) {
    const qint64 s = std::max<qint64>(0, ms / 1000);
    const auto two = [](qint64 v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    if (s >= 3600) return QString::number(s / 3600) + u':' + two(s / 60 % 60) + u':' + two(s % 60);
    return two(s / 60) + u':' + two(s % 60);
}

void CallProcessing::_retranslate() {
    // The party: the name this app placed the call under, the engine's name, or
    // the number, masked for the agent in every case.
    QString name = core::GlobalVars::currentTargetName.value_or(_nameText);
    const QString masked = hidePhone(_numberText, hideOptionsOf(this));
    if (name.isEmpty() || name == _numberText) name = masked;
    _name->setText(name);
    _output->setText(user_interface::languageOf(this) == user_interface::Language::vi
                         ? QStringLiteral("Loa")
                         : QStringLiteral("Audio"));
    _number->setText(masked == name ? QString() : masked);
    _transferButton->setToolTip(ModuleLocalization::of(this).callTransfer);
    _showStatus();
}

void CallProcessing::setCurrentCall(core::CurrentCallBloc* current) {
    if (!current) return;
    const auto apply = [this](const core::CurrentCallState& s) {
        const auto* loaded = std::get_if<core::CallLoaded>(&s);
        if (!loaded) return;
        if (loaded->sipCall) setState(loaded->sipCall->state);
        if (loaded->timer != _timer) {
            disconnect(_tick);
            _timer = loaded->timer;
            if (_timer)
                _tick = connect(_timer.get(), &foundation::StopWatch::ticked, this,
                                [this](qint64) { _showStatus(); });
        }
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
        if (state != S::ended && state != S::failed) return;
    }
    if (state == S::hold || state == S::unHold) {
        _held = state == S::hold;
        _hold->setChecked(_held);
    } else if (state == S::muted || state == S::unMuted) {
        _muted = state == S::muted;
        _mute->setChecked(_muted);
    } else {
        _state = state;
    }
    if (state == S::accepted || state == S::confirmed || state == S::ended || state == S::failed)
        _answer->hide();
    if (state == S::accepted || state == S::confirmed) _incoming = false;  // no longer ringing
    _showStatus();
}

void CallProcessing::_showStatus() {
    using S = core::CallSipState;
    const auto& t = ModuleLocalization::of(this);
    const bool vi = user_interface::languageOf(this) == user_interface::Language::vi;
    QString text;
    if (_state == S::ended)
        text = t.ended;
    else if (_ending && _state != S::failed)
        text = t.ending;
    else if (_state == S::failed)
        text = vi ? QStringLiteral("Cuộc gọi thất bại") : QStringLiteral("Call failed");
    else if (_timer && (_state == S::accepted || _state == S::confirmed || !_state))
        text = timeText(_timer->elapsedMs());
    else if (_incoming)
        text = t.incomingCallRinging;
    else
        text = t.connecting;
    if (_held && !_ending && _state != S::ended && _state != S::failed) text += u" · "_qs + t.pause;
    _status->setText(text);
}

void CallProcessing::_chooseOutput() {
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
        const QByteArray id = r.id;
        connect(a, &QAction::triggered, this, [this, id] { _routes->switchTo(id); });
    }
    menu.exec(_output->mapToGlobal(QPoint(0, _output->height())));
}

}  // namespace calling
