/*
 * Plays one video at a time through a libmpv handle that the object owns. The constructor creates,
 * configures and initialises the handle in that order; open() then checks an address, sets which
 * protocols it may use and starts loading. Results come back as mpv events: the wakeup callback
 * queues _drainEvents(), which updates the stored state and emits the signals.
 */
#include "user_interface/presentation/widgets/media/mpv_player.h"

#include <mpv/client.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMetaObject>
#include <QStandardPaths>
#include <clocale>

#include "user_interface/presentation/widgets/media/ca_bundle.h"

namespace user_interface {

namespace {
Q_LOGGING_CATEGORY(lcMpv, "pelm.user_interface.video", QtInfoMsg)
}  // namespace

MpvPlayer::MpvPlayer(QObject* parent) : MpvPlayer(Options{}, parent) {}

// When creation or initialisation fails, _mpv is null: open() then returns false, and stop() and
// setPaused() do nothing. The locale change below applies to the whole process.
MpvPlayer::MpvPlayer(Options options, QObject* parent) : QObject(parent) {
    // libmpv refuses to start unless numbers are formatted the C way.
    std::setlocale(LC_NUMERIC, "C");
    _mpv = mpv_create();
    if (!_mpv) {
        qCWarning(lcMpv) << "libmpv could not be created";
        return;
    }
    _configure(options);
    if (mpv_initialize(_mpv) < 0) {
        qCWarning(lcMpv) << "libmpv could not be initialised";
        mpv_terminate_destroy(_mpv);
        _mpv = nullptr;
        return;
    }
    // The numbers 1 and 2 come back as reply_userdata in _drainEvents(), which takes anything but
    // 1 for the position; a third property needs a branch there.
    mpv_observe_property(_mpv, 1, "duration", MPV_FORMAT_DOUBLE);
    mpv_observe_property(_mpv, 2, "time-pos", MPV_FORMAT_DOUBLE);
    // mpv may call this from a thread of its own and forbids calling its API from inside it, so
    // the work is queued to this object's thread.
    mpv_set_wakeup_callback(
        _mpv,
        [](void* self) {
            QMetaObject::invokeMethod(static_cast<MpvPlayer*>(self), "_drainEvents",
                                      Qt::QueuedConnection);
        },
        this);
}

MpvPlayer::~MpvPlayer() {
    if (_mpv) {
        // The callback is removed first, so that no mpv thread calls into an object being
        // destroyed.
        mpv_set_wakeup_callback(_mpv, nullptr, nullptr);
        mpv_terminate_destroy(_mpv);
    }
}

// Must run between mpv_create() and mpv_initialize(): options such as `config` and `load-scripts`
// take effect during initialisation.
void MpvPlayer::_configure(const Options& options) {
    auto set = [this](const char* name, const QString& value) {
        if (mpv_set_option_string(_mpv, name, value.toUtf8().constData()) < 0)
            qCDebug(lcMpv) << "mpv option not taken:" << name;
    };
    set("config", "no");
    set("load-scripts", "no");
    set("ytdl", "no");
    set("osc", "no");
    set("load-stats-overlay", "no");
    set("load-osd-console", "no");
    set("load-auto-profiles", "no");
    set("input-default-bindings", "no");
    set("input-vo-keyboard", "no");
    set("input-terminal", "no");
    set("terminal", "no");
    set("load-unsafe-playlists", "no");
    set("access-references", "no");
    // Narrowed again for each address by open(): what a played file may make
    // the demuxer open besides itself (playlist segments, keys).
    set("demuxer-lavf-o", "protocol_whitelist=[file]");
    set("tls-verify", "yes");
    // mpv reads the certificate authorities from one file.
    const QString ca = mediaCaBundle();
    // Without a bundle the option stays unset, leaving mpv its own default.
    if (!ca.isEmpty()) set("tls-ca-file", ca);
    set("keep-open", "yes");
    set("idle", "yes");
    set("vo", options.output == Output::render ? "libmpv" : "null");
    if (!options.audio) set("ao", "null");
}

// Asking for the folder also creates it, so a check in refusal() may be what makes it.
QString MpvPlayer::ownMediaFolder() {
    // Per user (never a shared /tmp folder someone else could have made).
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                           QStringLiteral("/media-temp");
    if (!QFileInfo::exists(folder)) {
        QDir().mkpath(folder);
        QFile::setPermissions(
            folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    return folder;
}

QString MpvPlayer::refusal(const QString& address) {
    const QString invalid = QStringLiteral("Invalid URL: ") + address;
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative()) return invalid;
    const QString scheme = url.scheme();  // QUrl lower-cases it
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return url.host().isEmpty() ? invalid : QString();
    if (scheme == QLatin1String("file") && url.host().isEmpty() && !url.hasQuery() &&
        !url.hasFragment()) {
        // Only a file the app itself put in its media folder (a download).
        const QFileInfo file(url.toLocalFile());
        const QString own = QFileInfo(ownMediaFolder()).canonicalFilePath();
        const QString real = file.canonicalFilePath();
        // Canonical paths have links and `..` resolved, so a link inside the folder is judged by
        // its target. The added slash keeps `/c/media-temp2/a.mp4` from matching `/c/media-temp`.
        // A missing path gives an empty string; with `own` empty the prefix would be `/` and match
        // every absolute path, hence the check.
        if (!real.isEmpty() && file.isFile() && !own.isEmpty() && real.startsWith(own + u'/'))
            return {};
    }
    return invalid;
}

bool MpvPlayer::open(const QString& address) {
    if (!_mpv || !isAllowed(address)) return false;
    const QUrl url(address, QUrl::StrictMode);
    // Hand mpv a plain path for our own files, so no URL parsing of its own
    // can turn the text into another protocol.
    const QByteArray target =
        url.isLocalFile() ? QFile::encodeName(QFileInfo(url.toLocalFile()).canonicalFilePath())
                          : url.toString(QUrl::FullyEncoded).toUtf8();
    // A network playlist may name segments and keys over the network only,
    // never a local file; one of our own files may name only local files.
    const char* nested = url.isLocalFile() ? "protocol_whitelist=[file]"
                                           : "protocol_whitelist=[http,https,tcp,tls,crypto]";
    // Has to precede loadfile, since the demuxer takes the list when it opens the file; if it
    // cannot be set, nothing is loaded.
    if (mpv_set_property_string(_mpv, "demuxer-lavf-o", nested) < 0) return false;
    _loaded = false;
    _lastError.clear();
    const char* cmd[] = {"loadfile", target.constData(), "replace", nullptr};
    // True means only that mpv accepted the command. Whether the file plays is known later, from
    // fileLoaded() or playbackEnded(true).
    return mpv_command(_mpv, cmd) >= 0;
}

void MpvPlayer::stop() {
    if (!_mpv) return;
    const char* cmd[] = {"stop", nullptr};
    mpv_command(_mpv, cmd);
}

void MpvPlayer::setPaused(bool paused) {
    if (!_mpv) return;
    // MPV_FORMAT_FLAG reads an int through the pointer, so the address of a bool would not do.
    int flag = paused ? 1 : 0;
    mpv_set_property(_mpv, "pause", MPV_FORMAT_FLAG, &flag);
}

void MpvPlayer::_drainEvents() {
    // One wakeup can stand for several events, so the queue is read until it is empty; the timeout
    // of 0 keeps the thread from waiting.
    while (_mpv) {
        mpv_event* e = mpv_wait_event(_mpv, 0);
        if (!e || e->event_id == MPV_EVENT_NONE) break;
        switch (e->event_id) {
            case MPV_EVENT_FILE_LOADED:
                _loaded = true;
                Q_EMIT fileLoaded();
                break;
            case MPV_EVENT_END_FILE: {
                const auto* end = static_cast<mpv_event_end_file*>(e->data);
                if (end && end->reason == MPV_END_FILE_REASON_ERROR) {
                    _lastError = QString::fromUtf8(mpv_error_string(end->error));
                    qCInfo(lcMpv) << "playback failed:" << _lastError;
                }
                // Also emitted when a file ends because of stop() or a replacing open(), then with
                // false.
                Q_EMIT playbackEnded(end && end->reason == MPV_END_FILE_REASON_ERROR);
                break;
            }
            case MPV_EVENT_PROPERTY_CHANGE: {
                const auto* p = static_cast<mpv_event_property*>(e->data);
                // A property that has no value at the moment arrives without a double; the last
                // known number is kept.
                if (p->format != MPV_FORMAT_DOUBLE || !p->data) break;
                const double v = *static_cast<double*>(p->data);
                if (e->reply_userdata == 1) {
                    _duration = v;
                    Q_EMIT durationChanged(v);
                } else {
                    _position = v;
                    Q_EMIT positionChanged(v);
                }
                break;
            }
            case MPV_EVENT_SHUTDOWN:
                // The handle is left for the destructor to destroy.
                return;
            default:
                break;
        }
    }
}

}  // namespace user_interface

#include "moc_mpv_player.cpp"
