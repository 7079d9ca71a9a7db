/*
 * Lists the system's audio outputs and keeps the one picked for calls, both in the object that was
 * asked and in lastChosen(), a static shared by the whole process, so a later call or ring tone
 * can read it.
 */
#include "calling/services/audio_routes.h"

#include "user_interface/presentation/widgets/media/media_backend.h"

namespace calling {

namespace {
QByteArray& lastChosen() {
    static QByteArray id;
    return id;
}
}  // namespace

QByteArray AudioRoutes::chosenForCalls() { return lastChosen(); }

AudioRoutes::AudioRoutes(QObject* parent) : QObject(parent) {}

QList<AudioRoutes::Route> AudioRoutes::available() const {
    QList<Route> out;
    if (auto* media = user_interface::mediaBackend())
        for (const user_interface::AudioDevice& d : media->audioOutputs())
            out.append({d.id, d.description});
    return out;
}

// A chosen device that is no longer listed gives way to the default output; `_chosen` is kept, so
// the device counts again once it is back.
AudioRoutes::Route AudioRoutes::current() const {
    if (!_chosen.isEmpty())
        for (const Route& r : available())
            if (r.id == _chosen) return r;
    auto* media = user_interface::mediaBackend();
    const user_interface::AudioDevice d =
        media ? media->defaultAudioOutput() : user_interface::AudioDevice{};
    return {d.id, d.description};
}

bool AudioRoutes::switchTo(const QByteArray& id) {
    for (const Route& r : available()) {
        if (r.id != id) continue;
        _chosen = id;
        lastChosen() = id;
        Q_EMIT changed(r);
        return true;
    }
    Q_EMIT failed(QString::fromUtf8(id));
    return false;
}

}  // namespace calling

#include "moc_audio_routes.cpp"
