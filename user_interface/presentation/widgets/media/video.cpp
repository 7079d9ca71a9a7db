/*
 * Shows one video on a page that switches between a spinner, a failure text and the player with
 * its controls. The constructor refuses a bad address at once; otherwise a zero timer lets the
 * page appear first and then builds the player, whose signals drive the slider, the time and the
 * failure text. Saving runs beside playback as a coroutine that fetches the video into a temporary
 * file, asks for a target and moves the file there. The page can be destroyed while that coroutine
 * waits, so it checks a guarded pointer before it touches the widget again.
 */
#include "user_interface//presentation/widgets/media/video.h"

#include <mpv/client.h>

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QSlider>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include "foundation/async/spawn.h"
#include "foundation/image_cache/media_source.h"
#include "foundation/net/http_error.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/media/mpv_video_widget.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/close_page.h"
#include "user_interface/utils/media_glyphs.h"
#include "user_interface/utils/media_toast.h"
#include "user_interface/utils/save_dialog.h"
#include "user_interface/utils/save_file_naming.h"

namespace user_interface {

namespace {
// The video widget's category has the same name, so one logging rule governs both. The QtInfoMsg
// threshold keeps the debug lines of the download silent until such a rule enables them.
Q_LOGGING_CATEGORY(lcVideo, "pelm.user_interface.video", QtInfoMsg)

QToolButton* roundButton(MediaGlyph glyph, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(mediaGlyph(glyph, Qt::white, 30));
    b->setIconSize(QSize(30, 30));
    b->setFixedSize(46, 46);
    b->setCursor(Qt::PointingHandCursor);
    // The radius is half of the 46 pixel side, which makes the hover background a circle.
    b->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; background: transparent; border: none; border-radius: 23px;"
        " font-size: 26px; } QToolButton:hover { background: rgba(255,255,255,0.15); }"));
    return b;
}

// Drops fractions and shows hours only from 3600 s on: 65.4 gives 01:05 and 3725 gives 1:02:05.
QString clock(double seconds) {
    const int s = int(seconds);
    return s >= 3600 ? QStringLiteral("%1:%2:%3")
                           .arg(s / 3600)
                           .arg(s / 60 % 60, 2, 10, QChar('0'))
                           .arg(s % 60, 2, 10, QChar('0'))
                     : QStringLiteral("%1:%2")
                           .arg(s / 60, 2, 10, QChar('0'))
                           .arg(s % 60, 2, 10, QChar('0'));
}
}  // namespace

Video::Video(const QString& url, QWidget* parent) : Video(url, MpvPlayer::Options{}, parent) {}

Video::Video(const QString& url, MpvPlayer::Options options, QWidget* parent)
    : QWidget(parent), _url(url), _options(options) {
    // Without this attribute a QWidget subclass does not paint the background of its style sheet.
    // The selector writes the namespace separator as two dashes, as Qt style sheets require.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("user_interface--Video { background: black; }"));
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    _build();
    // The reason is kept without its translated prefix, so a language change can rebuild the whole
    // text from it.
    CurrentLanguage::listen(this, [this](Language) {
        if (_failed) _showFailure(_failureReason);
    });
    const QString refused = MpvPlayer::refusal(_url);
    // A refused address returns before the timer is set, so no player is started and _player stays
    // null. Other methods check for that.
    if (!refused.isEmpty()) {
        _showFailure(refused);
        return;
    }
    // The start-up task: shown as the spinner until the player exists.
    QTimer::singleShot(0, this, [this] { initDesktopVideoPlayer(); });
}

// The player has no parent and is deleted by hand. The view is a child widget that the base class
// would delete only after this body, too late for the render context, so it goes first.
Video::~Video() {
    if (_player) _player->stop();
    delete _videoView;  // the render context goes before the player
    _videoView = nullptr;
    delete _player;
}

// Builds only the pages that must exist before there is a player; initDesktopVideoPlayer adds the
// third one. The failure page has a close button of its own because the other one sits on that
// third page.
void Video::_build() {
    _pages = new QStackedLayout(this);
    _pages->setStackingMode(QStackedLayout::StackOne);

    _spinnerPage = new QWidget(this);
    auto* spinnerLayout = new QVBoxLayout(_spinnerPage);
    auto* spinner = new QLabel(symbols::rotate(), _spinnerPage);
    spinner->setAlignment(Qt::AlignCenter);
    spinner->setStyleSheet(
        QStringLiteral("color: %1; background: white; border-radius: 20px; font-size: 24px;")
            .arg(cssColor(colors::brand)));
    spinner->setFixedSize(40, 40);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);
    _pages->addWidget(_spinnerPage);

    _failurePage = new QWidget(this);
    auto* failureLayout = new QGridLayout(_failurePage);
    failureLayout->setContentsMargins(0, 24, 0, 0);
    _failureLabel = new QLabel(_failurePage);
    _failureLabel->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    _failureLabel->setAlignment(Qt::AlignCenter);
    _failureLabel->setWordWrap(true);
    // Created after the label, so it is stacked above it in the grid cell they share and still
    // gets its clicks.
    _failureCloseButton = roundButton(MediaGlyph::close, _failurePage);
    _failureCloseButton->setObjectName(QStringLiteral("closeButton"));
    connect(_failureCloseButton, &QToolButton::clicked, this, [this] { _closeVideo(); });
    failureLayout->addWidget(_failureCloseButton, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    failureLayout->addWidget(_failureLabel, 0, 0, 2, 1, Qt::AlignCenter);
    failureLayout->setRowStretch(1, 1);
    _pages->addWidget(_failurePage);

    _pages->setCurrentWidget(_spinnerPage);
}

void Video::initDesktopVideoPlayer() {
    // Start-up happens once: a second call would create another player and another page.
    if (_started) return;
    _started = true;
    // Without OpenGL the page still plays (sound, controls), without a picture.
    if (_options.output == MpvPlayer::Output::render && !MpvVideoWidget::isSupported())
        _options.output = MpvPlayer::Output::none;
    _player = new MpvPlayer(_options);
    // _videoPage is still null here, so the text goes to the separate failure page.
    if (!_player->isValid()) {
        _showFailure(QStringLiteral("libmpv"));
        return;
    }
    _videoPage = new QWidget(this);
    auto* grid = new QGridLayout(_videoPage);
    grid->setContentsMargins(0, 0, 0, 0);
    if (_options.output == MpvPlayer::Output::render) {
        _videoView = new MpvVideoWidget(_player, _videoPage);
        // The picture spans both rows, and the close bar and the controls are created later in the
        // same cells, so they lie on top of it.
        grid->addWidget(_videoView, 0, 0, 2, 1);
    } else {
        auto* blank = new QWidget(_videoPage);
        grid->addWidget(blank, 0, 0, 2, 1);
    }

    auto* top = new QWidget(_videoPage);
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(0, 24, 0, 0);
    topRow->setSpacing(0);
    _closeButton = roundButton(MediaGlyph::close, top);
    _closeButton->setObjectName(QStringLiteral("closeButton"));
    _downloadButton = roundButton(MediaGlyph::download, top);
    _downloadButton->setObjectName(QStringLiteral("downloadButton"));
    connect(_closeButton, &QToolButton::clicked, this, [this] { _closeVideo(); });
    connect(_downloadButton, &QToolButton::clicked, this, [this] {
        // A second download is not started while one runs. The coroutine is detached, and nothing
        // here waits for it.
        if (!_downloading) foundation::spawn(_downloadVideo());
    });
    topRow->addWidget(_closeButton);
    topRow->addSpacing(-6);  // the download button sits 40 from the left
    topRow->addWidget(_downloadButton);
    topRow->addStretch();
    grid->addWidget(top, 0, 0, Qt::AlignTop);

    auto* controls = new QWidget(_videoPage);
    controls->setStyleSheet(QStringLiteral("background: rgba(0,0,0,0.45);"));
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(12, 6, 12, 6);
    // Starts with the pause glyph because open() begins playing straight away.
    _playButton = roundButton(MediaGlyph::pause, controls);
    _playButton->setObjectName(QStringLiteral("playButton"));
    _seek = new QSlider(Qt::Horizontal, controls);
    _seek->setObjectName(QStringLiteral("seekBar"));
    _seek->setStyleSheet(
        QStringLiteral("QSlider::groove:horizontal { height: 4px; background: "
                       "rgba(255,255,255,0.3); border-radius: 2px; }"
                       " QSlider::sub-page:horizontal { background: %1; border-radius: 2px; }"
                       " QSlider::handle:horizontal { background: white; width: 12px; margin: -4px "
                       "0; border-radius: 6px; }")
            .arg(cssColor(colors::brand)));
    // Leaves the handle nowhere to go until the duration is known.
    _seek->setRange(0, 0);
    _time = new QLabel(QStringLiteral("00:00 / 00:00"), controls);
    _time->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    row->addWidget(_playButton);
    row->addWidget(_seek, 1);
    row->addWidget(_time);
    grid->addWidget(controls, 1, 0, Qt::AlignBottom);
    grid->setRowStretch(0, 1);
    _playbackFailureLabel = new QLabel(_videoPage);
    _playbackFailureLabel->setObjectName(QStringLiteral("playbackFailure"));
    _playbackFailureLabel->setStyleSheet(
        QStringLiteral("color: white; font-size: 16px; background: transparent;"));
    _playbackFailureLabel->setAlignment(Qt::AlignCenter);
    _playbackFailureLabel->setWordWrap(true);
    _playbackFailureLabel->hide();
    // The label spans the whole page and is raised above the buttons when shown. Without this
    // attribute it would swallow the clicks meant for close and download.
    _playbackFailureLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    _playbackFailureLabel->setContentsMargins(24, 0, 24, 0);
    grid->addWidget(_playbackFailureLabel, 0, 0, 2, 1);

    connect(_playButton, &QToolButton::clicked, this, [this] {
        if (!_player || !_player->handle()) return;
        // The state is read from mpv rather than remembered here. The glyph shows what the next
        // press will do: if mpv was paused, it now plays and the button offers pause.
        int paused = 0;
        mpv_get_property(_player->handle(), "pause", MPV_FORMAT_FLAG, &paused);
        _player->setPaused(!paused);
        _playButton->setIcon(
            mediaGlyph(paused ? MediaGlyph::pause : MediaGlyph::play, Qt::white, 30));
    });
    // The seek is sent when the handle is let go, not during the drag. The slider counts whole
    // seconds from the start, so a value of 90 becomes "seek 90 absolute"; the asynchronous call
    // keeps the interface from waiting for mpv.
    connect(_seek, &QSlider::sliderReleased, this, [this] {
        if (!_player || !_player->handle()) return;
        const QByteArray to = QByteArray::number(_seek->value());
        const char* cmd[] = {"seek", to.constData(), "absolute", nullptr};
        mpv_command_async(_player->handle(), 0, cmd);
    });
    // A video that cannot be opened (missing, not a video, refused by the
    // server) says why instead of leaving a black page; closing and saving
    // stay available.
    connect(_player, &MpvPlayer::playbackEnded, this, [this](bool failed) {
        if (failed && !_player->isLoaded()) _showFailure(_player->lastError());
    });
    connect(_player, &MpvPlayer::durationChanged, this, [this] { _updateControls(); });
    connect(_player, &MpvPlayer::positionChanged, this, [this] { _updateControls(); });

    // The page is made current before open(), so that a failure to open is shown over the picture
    // with the close and download buttons still in reach.
    _pages->addWidget(_videoPage);
    _pages->setCurrentWidget(_videoPage);
    _player->open(_url);  // starts playing; start-up does not wait for the media
}

void Video::_updateControls() {
    if (!_player || !_seek) return;
    // The range is set first, because QSlider clamps a value to the range it has. Both are cut to
    // whole seconds: a duration of 90.7 gives 0 to 90.
    _seek->setRange(0, int(_player->duration()));
    // While the user drags, playback must not pull the handle away; the time label goes on
    // following playback.
    if (!_seek->isSliderDown()) _seek->setValue(int(_player->position()));
    _time->setText(clock(_player->position()) + QStringLiteral(" / ") + clock(_player->duration()));
}

// Chooses the place by the page in view: over the picture once the player page is current,
// otherwise on the failure page. An empty reason reads "Unknown error". The bare reason is stored
// for the language listener.
void Video::_showFailure(const QString& text) {
    _failed = true;
    _failureReason = text;
    const QString shown = ModuleLocalization::of(this).failure + QStringLiteral(": ") +
                          (text.isEmpty() ? QStringLiteral("Unknown error") : text);
    if (_videoPage && _pages->currentWidget() == _videoPage) {
        // The player exists: its page stays, with the reason over the picture.
        _playbackFailureLabel->setText(shown);
        _playbackFailureLabel->show();
        _playbackFailureLabel->raise();
        return;
    }
    _failureLabel->setText(shown);
    _pages->setCurrentWidget(_failurePage);
}

QString Video::failureText() const {
    if (_pages->currentWidget() == _failurePage) return _failureLabel->text();
    // isVisibleTo ignores whether the window itself is on screen, so the text can be read even
    // before the page is shown.
    if (_playbackFailureLabel && _playbackFailureLabel->isVisibleTo(this))
        return _playbackFailureLabel->text();
    return {};
}

// Playback stops first, so the sound does not outlast the page. A slot on closeRequested must
// leave this widget alive, since closeOwnRoute still uses it.
void Video::_closeVideo() {
    if (_player) _player->stop();
    Q_EMIT closeRequested();
    closeOwnRoute(this);
}

void Video::_setDownloading(bool on) {
    _downloading = on;
    // The button exists only once the player page has been built; the flag is set either way.
    if (_downloadButton) {
        _downloadButton->setEnabled(!on);
        _downloadButton->setIcon(
            mediaGlyph(on ? MediaGlyph::busy : MediaGlyph::download, Qt::white, 30));
    }
}

QCoro::Task<> Video::_downloadVideo() {
    // Turns null when the page is destroyed. Locals live on in the coroutine frame, but members
    // may be used only after this has been tested.
    QPointer<Video> self(this);
    _setDownloading(true);
    // Copied so that the address stays readable without the widget.
    const QString url = _url;
    const UserInterfaceStrings& texts = ModuleLocalization::of(this);
    // Names the temporary file for as long as this coroutine has to remove it. Each early exit and
    // the catch block delete it when the name is not empty.
    QString temp;
    try {
        qCDebug(lcVideo).noquote() << "[DownloadVideo] Starting video download, url:"
                                   << foundation::net::loggablePath(url);
        const QString suggested = SaveFileNaming::suggestedVideoName(url);
        const QUrl address(url, QUrl::StrictMode);
        const QString refused = MpvPlayer::refusal(url);
        // The same rule as for playback, so nothing is fetched that the player would refuse.
        if (!refused.isEmpty()) {
            qCDebug(lcVideo).noquote()
                << "[DownloadVideo] Invalid URL:" << foundation::net::loggablePath(url);
            throw std::runtime_error(("Exception: " + refused).toStdString());
        }
        temp = MpvPlayer::ownMediaFolder() + QStringLiteral("/save-") +
               QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".part");
        if (address.isLocalFile()) {
            // One of our own downloads: copied, so the playing file stays.
            if (!QFile::copy(address.toLocalFile(), temp))
                throw std::runtime_error("Exception: cannot read " + url.toStdString());
        } else {
            // Any other address is fetched over the network into the same temporary file, so that
            // the steps after this branch are shared.
            auto media = foundation::MediaSource::instance();
            if (!media) throw std::runtime_error("Exception: no media client");
            qint64 size = 0;
            try {
                // The coroutine may be suspended here for as long as the transfer takes, and the
                // page can be closed meanwhile.
                size = co_await media->download(address, temp);
            } catch (const foundation::MediaFetchError& e) {
                if (e.kind == foundation::MediaFetchError::Kind::status) {
                    qCDebug(lcVideo).noquote()
                        << "[DownloadVideo] Network error: statusCode=" << e.status;
                    // The text ends up in the toast: a status of 404 is shown as the translated
                    // failure word followed by ": Exception: Network error: 404".
                    throw std::runtime_error(
                        ("Exception: Network error: " + QString::number(e.status)).toStdString());
                }
                throw std::runtime_error(std::string("Exception: ") + e.what());
            }
            qCDebug(lcVideo).noquote() << "[DownloadVideo] Downloaded bytes:" << size;
        }
        // The page is gone, so there is nobody to ask for a target; only the temporary file is
        // left to clear away.
        if (!self) {
            if (!temp.isEmpty()) QFile::remove(temp);
            co_return;
        }
        qCDebug(lcVideo).noquote() << "[DownloadVideo] Opening file picker for desktop save...";
        const QString chosen = SaveDialog::choose(this, QStringLiteral("Save Video"), suggested);
        // Tested again after the dialog, because the steps below use the widget.
        if (!self) {
            if (!temp.isEmpty()) QFile::remove(temp);
            co_return;
        }
        // An empty path means the user cancelled. That is no error, so the toast is a plain one,
        // and the button is released here because this exit skips the last line.
        if (chosen.isEmpty()) {
            qCDebug(lcVideo).noquote() << "[DownloadVideo] User cancelled file picker";
            if (!temp.isEmpty()) QFile::remove(temp);
            MediaToast::show(texts.cancel, false);
            _setDownloading(false);
            co_return;
        }
        qCDebug(lcVideo).noquote() << "[DownloadVideo] Saving to:"
                                   << SaveFileNaming::withExtension(chosen, QStringLiteral(".mp4"));
        const auto saved = SaveFileNaming::moveNew(chosen, suggested, QStringLiteral(".mp4"), temp);
        // Throwing hands a failed move to the catch block, which removes the temporary file and
        // shows the reason.
        if (!saved.ok()) throw std::runtime_error(saved.error.toStdString());
        // The file now has its final place; clearing the name keeps the catch block from trying to
        // remove it.
        temp.clear();
        qCDebug(lcVideo).noquote() << "[DownloadVideo] Saved successfully to:" << saved.path;
        MediaToast::show(texts.success, false);
    } catch (const std::exception& e) {
        // Clean-up comes before the test of self, so the file is removed even when the page no
        // longer exists.
        if (!temp.isEmpty()) QFile::remove(temp);
        qCDebug(lcVideo).noquote() << "[DownloadVideo] Error:" << e.what();
        if (!self) co_return;
        MediaToast::show(texts.failure + QStringLiteral(": ") + QString::fromStdString(e.what()),
                         true);
    }
    // Reached after success and after failure alike, so the button works again in both cases.
    if (self) _setDownloading(false);
}

}  // namespace user_interface

#include "moc_video.cpp"
