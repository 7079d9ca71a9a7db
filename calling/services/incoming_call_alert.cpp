/*
 * Announces an incoming call with a desktop notification and a ring tone that is computed here,
 * written once to a temporary folder and played in a loop. `_ringing` ties the parts together:
 * start() sets it and ignores a second start, the player's listener rewinds only while it is set,
 * and stop() clears it. The player and the tone file are made on the first ring and used again for
 * later ones.
 */
#include "calling/services/incoming_call_alert.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>
#include <cmath>

#include "calling/services/audio_routes.h"
#include "core/services/notifications/native_notification_service.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/media/media_backend.h"
#include "user_interface/style/style.h"

namespace calling {

IncomingCallAlert& IncomingCallAlert::instance() {
    static IncomingCallAlert* alert = new IncomingCallAlert(QCoreApplication::instance());
    return *alert;
}

IncomingCallAlert::IncomingCallAlert(QObject* parent) : QObject(parent) {}

// Defined here because `_dir` points to a type that the header only declares; deleting it needs
// the full QTemporaryDir.
IncomingCallAlert::~IncomingCallAlert() = default;

QByteArray IncomingCallAlert::ringTone() {
    // 8 kHz, 16-bit mono: 440 Hz + 480 Hz for a second, then two seconds of silence.
    constexpr int rate = 8000;
    constexpr int onSamples = rate;
    constexpr int totalSamples = rate * 3;
    QByteArray pcm;
    pcm.reserve(totalSamples * 2);
    for (int i = 0; i < totalSamples; ++i) {
        double v = 0;
        if (i < onSamples) {
            const double t = double(i) / rate;
            // Soft edges: no click at the start and end of the tone.
            const double edge = std::min({1.0, i / 160.0, (onSamples - i) / 160.0});
            // Two sines of 0.35 add up to at most 0.7, which times 16000 is 11200, well inside the
            // 16-bit range.
            v = edge * 0.35 * (std::sin(2 * M_PI * 440 * t) + std::sin(2 * M_PI * 480 * t));
        }
        const qint16 s = qint16(std::lround(v * 16000));
        pcm.append(char(s & 0xff));
        pcm.append(char((s >> 8) & 0xff));
    }
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Written raw, since streaming a `const char*` into QDataStream would put a length before the
    // four letters.
    const auto tag = [&out](const char* t) { out.writeRawData(t, 4); };
    tag("RIFF");
    // Counts what follows this field: 36 header bytes and the samples. 24000 samples of 2 bytes
    // are 48000, so the value is 48036.
    out << quint32(36 + pcm.size());
    tag("WAVE");
    tag("fmt ");
    out << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2)
        << quint16(2) << quint16(16);
    tag("data");
    out << quint32(pcm.size());
    out.writeRawData(pcm.constData(), int(pcm.size()));
    return wav;
}

QString IncomingCallAlert::title() {
    return user_interface::CallingStrings::forLanguage(user_interface::CurrentLanguage::get())
        .incomingCall;
}

// Name and number are joined only when both are given and differ; a caller whose name is just the
// number is shown once.
QString IncomingCallAlert::body(const QString& name, const QString& number) {
    const auto& t =
        user_interface::CallingStrings::forLanguage(user_interface::CurrentLanguage::get());
    if (!name.isEmpty() && !number.isEmpty() && name != number)
        return name + user_interface::symbols::partSeparator() + number;
    if (!name.isEmpty()) return name;
    return number.isEmpty() ? t.unknown : number;
}

// The call that creates the folder also writes the file; later calls only build the path. An empty
// result means no tone, and start() then skips playback.
QString IncomingCallAlert::_tonePath() {
    if (!_dir) {
        _dir = std::make_unique<QTemporaryDir>();
        if (!_dir->isValid()) return {};
        QFile file(_dir->filePath(QStringLiteral("ring.wav")));
        if (!file.open(QIODevice::WriteOnly) || file.write(ringTone()) < 0) return {};
    }
    return _dir->isValid() ? _dir->filePath(QStringLiteral("ring.wav")) : QString();
}

void IncomingCallAlert::start(const QString& name, const QString& number) {
    if (_ringing) return;
    _ringing = true;
    // The notice first: it costs nothing here (the notification runs on its own).
    foundation::spawn(core::NativeNotificationService::showMacOS(title(), body(name, number)));
    if (auto* media = user_interface::mediaBackend()) {
        if (!_player) {
            _player = media->createAudioPlayback(this);
            user_interface::AudioPlayback::Listener listener;
            // Loop for as long as the call rings.
            listener.changed = [this] {
                if (_ringing && _player->status() == user_interface::AudioPlayback::Status::ended) {
                    _player->setPosition(0);
                    _player->play();
                }
            };
            _player->setListener(std::move(listener));
        }
        const QString path = _tonePath();
        if (!path.isEmpty()) {
            _player->setAudioOutput(AudioRoutes::chosenForCalls());
            // The source stays the same between rings, so it is set once, while the output is set
            // on each start to follow the latest choice.
            if (_player->source().isEmpty()) _player->setSource(QUrl::fromLocalFile(path));
            _player->setPosition(0);
            _player->play();
        }
    }
    Q_EMIT rang();
}

void IncomingCallAlert::stop() {
    if (!_ringing) return;
    // Cleared before the player stops, so a state change reported by the stop cannot make the
    // listener play again.
    _ringing = false;
    if (_player) _player->stop();
    Q_EMIT stopped();
}

}  // namespace calling

#include "moc_incoming_call_alert.cpp"
