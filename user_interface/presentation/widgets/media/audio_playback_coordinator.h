#pragma once

#include <QObject>

#include <functional>

namespace user_interface {

// "One recording plays at a time": a player that starts announces itself
// here, and every other player pauses when it hears the announcement.
// By default the announcement is delivered straight back; the app-wide event bus takes over delivery by setting a
// bus: it receives stopCurrentAudio(player) and calls deliverStopped(player)
// when its currentAudioStopped state reaches the views.
class AudioPlaybackCoordinator : public QObject {
    Q_OBJECT
public:
    using Bus = std::function<void(QObject* player)>;

    static AudioPlaybackCoordinator& instance();

    void stopCurrentAudio(QObject* player);
    void deliverStopped(QObject* player);
    // An empty bus restores direct delivery.
    void setBus(Bus bus) { _bus = std::move(bus); }

Q_SIGNALS:
    void currentAudioStopped(QObject* player);

private:
    AudioPlaybackCoordinator() = default;
    Bus _bus;
};

}  // namespace user_interface
