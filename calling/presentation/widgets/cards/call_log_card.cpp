/*
 * Shows one logged call as a card: title, day, a block of detail lines, the recording and a
 * call-back button. The constructor builds everything from the call it is given; only the dot
 * beside the day changes later. When the recording's address is usable, a visible player is made
 * for it and a second, separate one loads the same address just to learn whether it answers. That
 * first answer colours the dot and is emitted once as a signal. A press on the button emits the
 * whole call and leaves the dialling to the receiver.
 */
#include "calling/presentation/widgets/cards/call_log_card.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "calling/presentation/widgets/lists/call_log_rows.h"
#include "calling/utils/hide_phone.h"
#include "core/utils/string_extension.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/media/media_backend.h"
#include "user_interface/presentation/widgets/media/my_audio_player.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace calling {

// Accepts only an http or https address with a host and without a user name or password in it.
// Surrounding blanks are cut first, and strict parsing refuses malformed text instead of repairing
// it. A bare path such as "rec/1.mp3" parses as a URL but has no host, so it is refused.
std::optional<QUrl> CallLogCard::playableRecording(const QString& record) {
    const QUrl url(record.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return std::nullopt;
    return url;
}

CallLogCard::CallLogCard(MyCall call, auth::HidePhoneNumberOptions hide, QWidget* parent)
    : QWidget(parent), _call(std::move(call)) {
    setObjectName(QStringLiteral("CallLogCard"));
    const auto language = user_interface::languageOf(parent);
    const auto& t = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    // The title masks a number whatever the agent's switch says; the number line
    // under it follows the switch.
    auth::HidePhoneNumberOptions always = hide;
    always.enable = true;
    const QString number = hidePhone(_call.otherNumber(), hide);
    // The name wins; only a call without one is titled with its number, in masked form.
    _title = new QLabel(core::StringExtension::collapse(_call.otherName().isEmpty()
                                                            ? hidePhone(_call.otherNumber(), always)
                                                            : _call.otherName()),
                        this);
    _title->setFont(user_interface::interFont(18, 600));
    _title->setTextFormat(Qt::PlainText);
    layout->addWidget(_title);

    // The day, and the dot that tells whether the recording can be reached.
    auto* dayRow = new QHBoxLayout;
    // `callDate` counts seconds since the epoch, and the result is in local time, which both the
    // day and the clock below use.
    const QDateTime when = QDateTime::fromSecsSinceEpoch(_call.callDate);
    _day = new QLabel(user_interface::longHintTime(when, parent), this);
    _day->setTextFormat(Qt::PlainText);
    _day->setFont(user_interface::interFont(14, 600));
    dayRow->addWidget(_day);
    _reachDot = new QWidget(this);
    _reachDot->setObjectName(QStringLiteral("RecordingReachable"));
    _reachDot->setFixedSize(8, 8);
    dayRow->addWidget(_reachDot, 0, Qt::AlignVCenter);
    dayRow->addStretch(1);
    layout->addLayout(dayRow);
    // The dot starts as unreached and stays so unless the probe says otherwise. This must come
    // after the dot is created, because the method styles it.
    _setReachable(false);

    QStringList lines;
    // The format ends in a blank that separates the time from the outcome, so a call at five past
    // nine starts with "09:05 ".
    const QString clock = when.toString(QStringLiteral("HH:mm "));
    lines << clock + CallLogDelegate::outcomeLabel(_call, language);
    // Avoids the same number twice: with no name and the switch on, the title already shows this
    // masked text. With the switch off the two can differ, and the number gets its line.
    if (!number.isEmpty() && number != _title->text()) lines << number;
    // A call with a duration of 0 gets no talk-time line.
    if (_call.time.duration > 0)
        lines << t.talkTimeLabel +
                     user_interface::Date::getTimeFromSeconds(_call.time.duration, parent);
    // The context is added only when present: number "1900" with context "sales" reads "1900 -
    // sales", without it just "1900".
    if (!_call.did.number.isEmpty())
        lines << t.switchboard + QStringLiteral(": ") + _call.did.number +
                     (_call.did.context.isEmpty() ? QString() : u" - "_qs + _call.did.context);
    // The agent's own side is the receiver of an incoming call and the caller of an outgoing one.
    const QString own = _call.isIncoming() ? _call.receiverInfo.des : _call.callerInfo.src;
    if (!own.isEmpty()) lines << t.internalNumber + QStringLiteral(": ") + own;
    lines << t.dialNumberAlias + QStringLiteral(": ") + _call.dial;
    _details = new QLabel(lines.join(u'\n'), this);
    _details->setTextFormat(Qt::PlainText);  // server text is never markup
    _details->setFont(user_interface::interFont(14));
    layout->addWidget(_details);

    _recordingNote = new QLabel(this);
    _recordingNote->setTextFormat(Qt::PlainText);
    _recordingNote->hide();
    // There are three outcomes: no recording gives neither player nor note, a usable address gives
    // the player and starts the probe, and any other text gives the note alone.
    if (!_call.record.isEmpty()) {
        if (const auto url = playableRecording(_call.record)) {
            // The kit's player: progress, time, back and forward 5 s, play or pause.
            const auto sy = [](double v) { return user_interface::sy(v); };
            const auto sx = [](double v) { return user_interface::sx(v); };
            _player = new user_interface::MyAudioPlayer(
                sy, sx, url->toString(),
                user_interface::MyAudioPlayer::CallTime{_call.callDate, int(_call.time.duration)},
                {}, this);
            _player->setObjectName(QStringLiteral("RecordingPlayer"));
            layout->addWidget(_player);
            _probe(*url);
        } else {
            _recordingNote->setText(t.invalidRecordingAddress);
            _recordingNote->show();
        }
    }
    layout->addWidget(_recordingNote);

    _callBack = new QPushButton(t.call, this);
    _callBack->setObjectName(QStringLiteral("CallBack"));
    _callBack->setIcon(QIcon(QStringLiteral(":/assets/icons/call.png")));
    _callBack->setMinimumHeight(40);
    layout->addWidget(_callBack);
    connect(_callBack, &QPushButton::clicked, this, [this] { Q_EMIT callBackRequested(_call); });
}

// Sets the flag and the colour together so that they cannot disagree; a radius of 4 on the 8 x 8
// widget makes it round.
void CallLogCard::_setReachable(bool reachable) {
    _reachable = reachable;
    const QColor c = QColor::fromRgba(reachable ? user_interface::colors::green
                                                : user_interface::colors::failRed);
    _reachDot->setStyleSheet(QStringLiteral("background:%1;border-radius:4px").arg(c.name()));
}

// The recording is loaded once, in a player of its own, to tell whether it can be
// reached; without the media module it stays unreached.
void CallLogCard::_probe(const QUrl& url) {
    user_interface::MediaBackend* media = user_interface::mediaBackend();
    // Without a backend no answer ever comes: the dot keeps its first colour and
    // `recordingChecked` is not emitted.
    if (!media) return;
    _probePlayer = media->createAudioPlayback(this);
    // The listener may be called after the card is gone, so it holds a guarded pointer and checks
    // it before each use.
    QPointer<CallLogCard> self(this);
    _probePlayer->setListener({[self] {
                                   if (!self || !self->_probePlayer) return;
                                   using St = user_interface::AudioPlayback::Status;
                                   const St status = self->_probePlayer->status();
                                   // Any of these three statuses shows that data arrived. Only
                                   // `invalid` counts as a failure here; the remaining statuses
                                   // are no answer, and the probe goes on waiting.
                                   if (status == St::loaded || status == St::buffered ||
                                       status == St::buffering)
                                       self->_probeAnswered(true);
                                   else if (status == St::invalid)
                                       self->_probeAnswered(false);
                               },
                               [self](const QString&) {
                                   if (self) self->_probeAnswered(false);
                               }});
    // The source is set after the listener, so that a status reported straight away is not missed.
    _probePlayer->setSource(url);
}

// The first answer of the probe is the dot's: later changes of the probe's player say
// nothing more about the address.
void CallLogCard::_probeAnswered(bool reachable) {
    // If the player reports `loaded` and later an error, the dot stays green and the signal is not
    // repeated.
    if (_probed) return;
    _probed = true;
    _setReachable(reachable);
    Q_EMIT recordingChecked(reachable);
}

}  // namespace calling

#include "moc_call_log_card.cpp"
