#include <QDataStream>
#include <QFile>
#include <QTemporaryDir>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtMath>
#include <QtTest>

#include "core/presentation/blocs/app_bloc.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/widgets/media/my_audio_player.h"

using user_interface::AudioPlayback;
using user_interface::MyAudioPlayer;
using State = AudioPlayback::State;

namespace {
// A mono 16-bit PCM WAV file of a sine tone.
void writeWav(const QString& path, int seconds) {
    const int rate = 8000;
    QByteArray pcm;
    QDataStream d(&pcm, QIODevice::WriteOnly);
    d.setByteOrder(QDataStream::LittleEndian);
    for (int i = 0; i < rate * seconds; ++i) d << qint16(8000 * qSin(2 * M_PI * 440 * i / rate));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    QDataStream w(&f);
    w.setByteOrder(QDataStream::LittleEndian);
    w.writeRawData("RIFF", 4);
    w << quint32(36 + pcm.size());
    w.writeRawData("WAVEfmt ", 8);
    w << quint32(16) << quint16(1) << quint16(1) << quint32(rate) << quint32(rate * 2) << quint16(2)
      << quint16(16);
    w.writeRawData("data", 4);
    w << quint32(pcm.size());
    w.writeRawData(pcm.constData(), int(pcm.size()));
}
// Whether a shared library whose file name contains `name` is mapped here.
bool mapped(const QByteArray& name) {
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains(name);
}

// Two players of one recording on a screen that provides the app-wide bus.
struct Screen {
    QWidget widget;
    MyAudioPlayer* first;
    MyAudioPlayer* second;
    explicit Screen(
        const QString& path, std::function<void()> onPlay = [] {}) {
        foundation::Scope::attach(&widget).provide(foundation::Provider::of<core::AppBloc>(
            [](QWidget*) { return std::make_unique<core::AppBloc>(); }));
        auto* layout = new QVBoxLayout(&widget);
        first = new MyAudioPlayer({}, {}, QUrl::fromLocalFile(path).toString(), {}, onPlay);
        second = new MyAudioPlayer({}, {}, QUrl::fromLocalFile(path).toString(), {}, onPlay);
        layout->addWidget(first);
        layout->addWidget(second);
        widget.show();
    }
    core::AppBloc& bus() { return foundation::Scope::of(&widget).get<core::AppBloc>(); }
};
}  // namespace

class TstAudio : public QObject {
    Q_OBJECT
    QTemporaryDir _dir;

  private Q_SLOTS:
    // First, while nothing in this process has played: players are built and
    // shown without Qt Multimedia; a press on an address that is never handed
    // to the back end loads nothing either; the first real press loads it.
    void multimediaComesWithTheFirstPress() {
        const QString path = _dir.filePath("first.wav");
        writeWav(path, 2);
        Screen screen(path);
        MyAudioPlayer refused({}, {}, "javascript:alert(1)", {}, [] {});
        refused._play();
        QVERIFY(!refused.player());
        QCoreApplication::processEvents();
        QVERIFY(!screen.first->player());
        QVERIFY(!user_interface::mediaBackendLoaded());
        QVERIFY(!mapped("libQt6Multimedia"));

        screen.first->_play();
        QVERIFY(user_interface::mediaBackendLoaded());
        QVERIFY(mapped("libQt6Multimedia"));
        QVERIFY(screen.first->player());
        QCOMPARE(screen.first->player()->source(), QUrl::fromLocalFile(path));
        QVERIFY(!screen.second->player());  // each player has its own, made when pressed
    }

    void seeks_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("back");
        QTest::addColumn<qint64>("forward");
        QTest::newRow("3.9 s") << qint64(3900) << qint64(0) << qint64(8000);
        QTest::newRow("4.99 s") << qint64(4990) << qint64(0) << qint64(9000);
        QTest::newRow("5 s") << qint64(5000) << qint64(0) << qint64(10000);
        QTest::newRow("7.5 s") << qint64(7500) << qint64(2000) << qint64(12000);
        QTest::newRow("12.7 s") << qint64(12700) << qint64(7000) << qint64(17000);
        QTest::newRow("none") << qint64(0) << qint64(0) << qint64(5000);
    }
    void seeks() {
        QFETCH(qint64, position);
        QFETCH(qint64, back);
        QFETCH(qint64, forward);
        QCOMPARE(MyAudioPlayer::previousTarget(position), back);
        QCOMPARE(MyAudioPlayer::nextTarget(position), forward);
    }

    void timeLabel_data() {
        QTest::addColumn<qint64>("position");
        QTest::addColumn<QString>("label");
        QTest::newRow("65.2 s") << qint64(65200) << "01:05";
        QTest::newRow("3723 s") << qint64(3723000) << "1:02:03";
        QTest::newRow("59.999 s") << qint64(59999) << "00:59";
        QTest::newRow("10 h") << qint64(36000000) << "10:00:00";
    }
    void timeLabel() {
        QFETCH(qint64, position);
        QFETCH(QString, label);
        QCOMPARE(MyAudioPlayer::timeLabel(position, 0), label);
    }

    // Before the first second the label shows the minutes and seconds of the
    // call's local start time.
    void timeLabelBeforeFirstSecond() {
        const qint64 callTime = 1700000000 + 7 * 60 + 9;
        const QString expected = QDateTime::fromSecsSinceEpoch(callTime).toString("mm:ss");
        QCOMPARE(MyAudioPlayer::timeLabel(999, callTime), expected);
    }

    void fill() {
        QCOMPARE(MyAudioPlayer::fillFraction(30500, 60), 0.5);
        QCOMPARE(MyAudioPlayer::fillFraction(30500, 0), 0.0001);
    }

    // A player that starts makes every other player on the app-wide bus pause;
    // it keeps playing, since the bus's answer names its own player.
    void onePlaysAtATime() {
        const QString path = _dir.filePath("rec.wav");
        writeWav(path, 20);
        int plays = 0;
        Screen screen(path, [&] { ++plays; });
        auto* first = screen.first;
        auto* second = screen.second;
        QList<QObject*> stopped;
        screen.bus().listen(this, [&](const core::AppState& s) {
            if (const auto* e = std::get_if<core::CurrentAudioStopped>(&s))
                stopped << e->player.data();
        });
        QTest::mouseClick(first->findChild<QToolButton*>("playPause"), Qt::LeftButton);
        QCOMPARE(plays, 1);
        if (!QTest::qWaitFor(
                [&] { return first->player() && first->player()->state() == State::playing; },
                5000))
            QSKIP("no audio playback back end on this machine");
        QTest::mouseClick(second->findChild<QToolButton*>("playPause"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(first->player()->state() == State::paused, 5000);
        QCOMPARE(stopped, (QList<QObject*>{first->player()->object(), second->player()->object()}));
        QTRY_VERIFY_WITH_TIMEOUT(second->player()->state() == State::playing, 5000);
        QTest::qWait(200);
        QVERIFY(second->player()->state() == State::playing);  // not paused by itself
        // Hiding a playing player pauses it.
        second->hide();
        QVERIFY(second->player()->state() == State::paused);
    }

    // Two starts before the bus answers either: the later one plays on.
    void startsInOneTurn() {
        const QString path = _dir.filePath("turn.wav");
        writeWav(path, 20);
        Screen screen(path);
        screen.first->_play();
        screen.second->_play();
        QTRY_VERIFY_WITH_TIMEOUT(screen.first->player()->state() == State::paused, 5000);
        QTest::qWait(200);
        if (screen.second->player()->status() == AudioPlayback::Status::invalid)
            QSKIP("no audio playback back end");
        QVERIFY(screen.second->player()->state() == State::playing);
    }

    // Outside any scope with the bus a player still plays, alone.
    void playsWithoutABus() {
        const QString path = _dir.filePath("alone.wav");
        writeWav(path, 2);
        MyAudioPlayer a({}, {}, QUrl::fromLocalFile(path).toString(), {}, [] {});
        a._play();
        QCOMPARE(a.player()->source(), QUrl::fromLocalFile(path));
    }
};

QTEST_MAIN(TstAudio)
#include "tst_audio.moc"
