/*
 * Shows and controls one recording, creating the playback object only when play is first pressed.
 * A press runs _play, which checks the address, announces the start on the app-wide bus and then
 * starts the sound. Reports from the playback come back through _render, which redraws label,
 * button and bar from the current position. The answers of the bus reach _listener, where
 * _ownAnnouncements tells this player's own starts from those of others. Until the first press
 * _player is null, and the code that uses it allows for that.
 */
#include "user_interface/presentation/widgets/media/my_audio_player.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QRegularExpression>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/media_glyphs.h"

namespace user_interface {

namespace {
const QColor kBrand = QColor::fromRgba(colors::brand);

// The thin progress bar; its fill is the played fraction.
class ProgressBar : public QWidget {
  public:
    ProgressBar(std::function<double()> fraction, int height, QWidget* parent)
        : QWidget(parent), _fraction(std::move(fraction)) {
        setFixedHeight(height);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(colors::black51));
        // The fraction is fetched at paint time, so a plain update() is enough to move the bar. It
        // can pass 1 when playback outlasts the stated duration: 65 s played of 60 gives 1.08,
        // drawn as a full bar.
        const double f = qBound(0.0, _fraction(), 1.0);
        p.fillRect(QRectF(0, 0, width() * f, height()), kBrand);
    }

  private:
    std::function<double()> _fraction;
};

QToolButton* controlButton(MediaGlyph glyph, const QString& name, int size, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(mediaGlyph(glyph, kBrand, size));
    // _render reads this size back when it swaps the glyph, so a new icon keeps the size of the
    // old one.
    b->setIconSize(QSize(size, size));
    b->setCursor(Qt::PointingHandCursor);
    b->setFixedSize(size + 8, size + 8);
    b->setStyleSheet(
        QStringLiteral("QToolButton { color: %2; background: transparent; border: none;"
                       " font-size: %1px; }")
            .arg(size * 3 / 4)
            .arg(cssColor(colors::brand)));
    return b;
}
}  // namespace

MyAudioPlayer::MyAudioPlayer(Scale sy, Scale sx, QString url, CallTime callTime,
                             std::function<void()> onPlay, QWidget* parent)
    : QWidget(parent),
      _sy(std::move(sy)),
      _sx(std::move(sx)),
      _url(std::move(url)),
      _callTime(callTime),
      _onPlay(std::move(onPlay)) {
    // An empty Scale would throw when called, so the identity function replaces it before the
    // first use below.
    if (!_sy) _sy = [](double v) { return v; };
    if (!_sx) _sx = [](double v) { return v; };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(_sy(4)));
    // A strong downscale could truncate the height to 0: a factor of 0.2 gives 0.8, so qMax keeps
    // one pixel visible.
    _bar = new ProgressBar([this] { return fillFraction(_position(), _callTime.duration); },
                           qMax(1, int(_sy(4))), this);
    column->addWidget(_bar);
    _time = new QLabel(this);
    _time->setObjectName(QStringLiteral("timeLabel"));
    _time->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    _time->setStyleSheet(
        QStringLiteral("color: rgba(0,0,0,0.4); font-family: Inter; font-size: %1px;")
            .arg(int(_sy(16))));
    column->addWidget(_time);

    auto* controls = new QHBoxLayout;
    controls->setContentsMargins(int(_sx(48)), 0, int(_sx(48)), 0);
    const int icon = int(_sy(32));
    auto* back = controlButton(MediaGlyph::back5, QStringLiteral("back5"), icon, this);
    _middle = controlButton(MediaGlyph::play, QStringLiteral("playPause"), icon, this);
    auto* forward = controlButton(MediaGlyph::forward5, QStringLiteral("forward5"), icon, this);
    back->setToolTip(QStringLiteral("-5s"));
    forward->setToolTip(QStringLiteral("+5s"));
    controls->addWidget(back);
    controls->addStretch();
    controls->addWidget(_middle);
    controls->addStretch();
    controls->addWidget(forward);
    column->addLayout(controls);

    connect(back, &QToolButton::clicked, this, [this] { _seekToPrevious(); });
    connect(forward, &QToolButton::clicked, this, [this] { _seekToNext(); });
    connect(_middle, &QToolButton::clicked, this, [this] {
        if (_isPlaying())
            _player->pause();
        else
            _play();
    });
    // Any state other than active pauses, so losing the focus to another application is enough.
    // Nothing here resumes playback on return.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) _forcePause();
    });
    // Must come last, as it uses _time, _middle and _bar.
    _render();
}

MyAudioPlayer::~MyAudioPlayer() {
    if (!_player) return;
    _player->setListener({});  // its last reports would reach a view being torn down
    _player->stop();
}

qint64 MyAudioPlayer::_position() const { return _player ? _player->position() : 0; }

bool MyAudioPlayer::_isPlaying() const {
    return _player && _player->state() == AudioPlayback::State::playing;
}

AudioPlayback* MyAudioPlayer::_ensurePlayback() {
    if (_player) return _player;
    MediaBackend* media = mediaBackend();
    if (!media) {
        qCWarning(foundation::lcUserInterface) << "No media module: the recording cannot be played";
        return nullptr;
    }
    _player = media->createAudioPlayback(this);
    // The playback object calls this on its reports; the second callback is left empty.
    _player->setListener({[this] { _render(); }, {}});
    return _player;
}

core::AppBloc* MyAudioPlayer::_appBloc() {
    foundation::Scope* scope = foundation::Scope::maybeOf(this);
    core::AppBloc* bloc = scope ? scope->findOrBuild<core::AppBloc>() : nullptr;
    // Listens once per bloc however often play is pressed. _listenedBloc is a QPointer and turns
    // null when the bloc dies, so a later bloc is listened to afresh.
    if (bloc && bloc != _listenedBloc) {
        // Listening starts with the first play: a player that never played has
        // nothing to pause.
        _listenedBloc = bloc;
        bloc->listen(this, [this](const core::AppState& state) {
            if (const auto* stopped = std::get_if<core::CurrentAudioStopped>(&state))
                _listener(stopped->player);
        });
    }
    return bloc;
}

void MyAudioPlayer::_play() {
    // Runs before the address is checked, so the callback fires even for a press that plays
    // nothing.
    if (_onPlay) _onPlay();
    const QUrl url(_url, QUrl::StrictMode);
    const QString scheme = url.scheme();
    if (!url.isValid() || !(scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                            scheme == QLatin1String("file")))
        return;  // nothing else is handed to the playback back end
    // The playback must exist before the announcement, because its object() is the identity that
    // _listener compares.
    if (!_ensurePlayback()) return;
    // "One plays at a time": every other player on the app-wide bus pauses.
    if (core::AppBloc* bus = _appBloc()) {
        // Counted before posting, so that the answer finds the count already raised. _appBloc has
        // also started listening by then.
        ++_ownAnnouncements;
        bus->add(core::StopCurrentAudio{_player->object()});
    }
    // Each press sets the source again before playing.
    _player->setSource(url);
    _player->play();
}

// Example: A starts, then B, before the bus has answered; both counts are 1. The answer for A
// lowers A to 0 and is ignored by B, whose count is still 1. The answer for B lowers B to 0 and
// pauses A, whose count is 0. The last one started keeps playing.
void MyAudioPlayer::_listener(QObject* stoppedBy) {
    if (!_player) return;  // never played: nothing to pause
    if (stoppedBy == _player->object()) {
        if (_ownAnnouncements > 0) --_ownAnnouncements;
        return;
    }
    // The bus answers in the order the players started: while this player's
    // own announcement is still on its way, the other one started earlier,
    // and it is the other that will pause.
    if (_ownAnnouncements > 0) return;
    _player->pause();
}

void MyAudioPlayer::_forcePause() {
    if (_isPlaying()) _player->pause();
}

void MyAudioPlayer::hideEvent(QHideEvent* event) {
    _forcePause();
    QWidget::hideEvent(event);
}

// Works in whole seconds and stops at the start: 12700 ms becomes 12 s and gives 7000, while 4900
// ms becomes 4 s and gives 0.
qint64 MyAudioPlayer::previousTarget(qint64 positionMs) {
    const qint64 s = qMax<qint64>(0, positionMs) / 1000;
    return s > 4 ? (s - 5) * 1000 : 0;
}

// Drops the fraction before adding: 12700 ms gives 17000, not 17700.
qint64 MyAudioPlayer::nextTarget(qint64 positionMs) {
    return (qMax<qint64>(0, positionMs) / 1000 + 5) * 1000;
}

void MyAudioPlayer::_seekToPrevious() {
    if (_player) _player->setPosition(previousTarget(_player->position()));
}
void MyAudioPlayer::_seekToNext() {
    if (_player) _player->setPosition(nextTarget(_player->position()));
}

// Moves in steps of a second: 7900 ms of 20 s gives 7 / 20 = 0.35. A duration of 0 would divide by
// zero, so a sliver too thin to notice stands in for it.
double MyAudioPlayer::fillFraction(qint64 positionMs, int duration) {
    if (duration == 0) return 0.0001;
    return double(positionMs / 1000) / duration;
}

QString MyAudioPlayer::timeLabel(qint64 positionMs, qint64 callTime) {
    QString source;
    const qint64 whole = positionMs / 1000;
    if (whole == 0) {
        source = QDateTime::fromSecsSinceEpoch(callTime).toString(
            QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
    } else {
        // 65250 ms is built as 0:01:05.250000, with the fraction padded to six digits.
        const qint64 micros = positionMs * 1000;
        source = QStringLiteral("%1:%2:%3.%4")
                     .arg(whole / 3600)
                     .arg(whole / 60 % 60, 2, 10, QChar(u'0'))
                     .arg(whole % 60, 2, 10, QChar(u'0'))
                     .arg(micros % 1000000, 6, 10, QChar(u'0'));
    }
    // Cuts the fraction and keeps the hours only when they are not zero: 0:01:05.250000 becomes
    // 01:05, and 1:02:05.000000 becomes 1:02:05. A text that does not match is returned whole.
    static const QRegularExpression pattern(
        QStringLiteral("((^0*[1-9]\\d*:)?\\d{2}:\\d{2})\\.\\d+$"));
    const auto m = pattern.match(source);
    return m.hasMatch() ? m.captured(1) : source;
}

void MyAudioPlayer::_render() {
    _time->setText(timeLabel(_position(), _callTime.callTime));
    const int icon = _middle->iconSize().width();
    // The end is tested before the playing state, so a finished recording offers replay whatever
    // state it reports.
    if (_player && _player->status() == AudioPlayback::Status::ended)
        _middle->setIcon(mediaGlyph(MediaGlyph::replay, kBrand, icon));
    else if (_isPlaying())
        _middle->setIcon(mediaGlyph(MediaGlyph::pause, kBrand, icon));
    else
        _middle->setIcon(mediaGlyph(MediaGlyph::play, kBrand, icon));
    _bar->update();
}

}  // namespace user_interface

#include "moc_my_audio_player.cpp"
