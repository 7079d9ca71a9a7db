#include "user_interface/presentation/widgets/media/audio_playback_coordinator.h"


namespace user_interface {

AudioPlaybackCoordinator& AudioPlaybackCoordinator::instance() {
    static AudioPlaybackCoordinator* c = new AudioPlaybackCoordinator;  // lives for the process
    return *c;
}

void AudioPlaybackCoordinator::stopCurrentAudio(QObject* player) {
    if (_bus) {
        _bus(player);
        return;
    }
    // Delivered at once: a later delivery could reach a player that started
    // in between and pause the wrong one.
    deliverStopped(player);
}

void AudioPlaybackCoordinator::deliverStopped(QObject* player) { Q_EMIT currentAudioStopped(player); }

}  // namespace user_interface
