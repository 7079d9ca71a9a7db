// Which VoIP engine the app starts: the one named by PELM_VOIP_ENGINE, else the
// one beside its own executable, and no other. Each case copies this test into
// a bin folder of its own (beside an engine or not) and runs the copy there
// without the setting, as an installed app runs; with PELM_INSTALLED_TREE the
// engine is the installed tree's, and that tree holds no test library.
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/p2p/sip/voip_engine_process.h"

using namespace core;

namespace {

const char* childMark = "PELM_LOOKUP_CHILD";
const char* expectedVariable = "PELM_LOOKUP_EXPECT";

// The program a process runs, as the kernel has it.
QString programOf(qint64 pid) {
    return QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath();
}

}  // namespace

class TestVoipEngineLookup : public QObject {
    Q_OBJECT

    // The engine the cases put beside the app or name in the setting.
    QString _engine() const {
        const QString tree = qEnvironmentVariable("PELM_INSTALLED_TREE");
        return tree.isEmpty() ? qEnvironmentVariable("PELM_VOIP_ENGINE")
                              : tree + QStringLiteral("/bin/pelm-voip-engine");
    }

  private Q_SLOTS:
    void startsOnlyItsOwnEngine_data() {
        QTest::addColumn<bool>("beside");
        QTest::addColumn<bool>("setting");
        QTest::addColumn<bool>("starts");
        QTest::newRow("an engine beside the app") << true << false << true;
        QTest::newRow("none beside the app") << false << false << false;
        QTest::newRow("the setting names one") << false << true << true;
    }
    void startsOnlyItsOwnEngine() {
        if (qEnvironmentVariableIsSet(childMark)) QSKIP("the copy runs only its own case");
        QFETCH(bool, beside);
        QFETCH(bool, setting);
        QFETCH(bool, starts);
        const QString engine = _engine();
        QVERIFY2(QFileInfo(engine).isExecutable(), qPrintable(engine));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString bin = dir.filePath(QStringLiteral("bin"));
        QVERIFY(QDir().mkpath(bin));
        const QString app = bin + QStringLiteral("/tst_core_voip_engine_lookup");
        QVERIFY(QFile::copy(QCoreApplication::applicationFilePath(), app));
        QVERIFY(QFile::setPermissions(app, QFile::permissions(app) | QFile::ExeOwner));
        if (beside) QVERIFY(QFile::link(engine, bin + QStringLiteral("/pelm-voip-engine")));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("PELM_VOIP_ENGINE"));
        if (setting) env.insert(QStringLiteral("PELM_VOIP_ENGINE"), engine);
        env.insert(QString::fromLatin1(childMark), QStringLiteral("1"));
        env.insert(QString::fromLatin1(expectedVariable),
                   starts ? QFileInfo(engine).canonicalFilePath() : QString());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(app, {QStringLiteral("runsTheEngineItFinds")});
        QVERIFY(child.waitForFinished(30000));
        const QByteArray output = child.readAll();
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0,
                 output.right(2000).constData());
        QVERIFY2(output.contains("PASS   : TestVoipEngineLookup::runsTheEngineItFinds()"),
                 output.right(2000).constData());
    }

    // The copy's own case: the engine it starts is the one expected, or (with
    // none expected) it starts none and says the engine is lost.
    void runsTheEngineItFinds() {
        if (!qEnvironmentVariableIsSet(childMark)) QSKIP("run by startsOnlyItsOwnEngine");
        const QString expected = qEnvironmentVariable(expectedVariable);
        VoipEngineProcess process;
        QSignalSpy lost(&process, &VoipChannel::engineLost);
        process.open();
        if (expected.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(!lost.isEmpty(), 5000);
            QCOMPARE(process.processId(), 0);
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(programOf(process.processId()), expected, 5000);
            QVERIFY(lost.isEmpty());
        }
        process.close();
    }

    // What `cmake --install` put in the tree: the app and its engine side by
    // side, and nothing made only for tests.
    void installedTreeHoldsNoTestLibrary() {
        if (qEnvironmentVariableIsSet(childMark)) QSKIP("the copy runs only its own case");
        const QString tree = qEnvironmentVariable("PELM_INSTALLED_TREE");
        if (tree.isEmpty())
            QSKIP("the installed tree is tried by core.voip_engine_lookup_installed");
        QVERIFY(QFileInfo(tree + QStringLiteral("/bin/pelm")).isExecutable());
        QVERIFY(QFileInfo(tree + QStringLiteral("/bin/pelm-voip-engine")).isExecutable());
        QStringList installed;
        QDirIterator it(tree, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) installed << QDir(tree).relativeFilePath(it.next());
        QVERIFY(installed.contains(QStringLiteral("lib/pelm/libpelm_web_calls.so")));
        const QStringList forTests = installed.filter(QRegularExpression(
            QStringLiteral("test|tst_"), QRegularExpression::CaseInsensitiveOption));
        QVERIFY2(forTests.isEmpty(), qPrintable(forTests.join(u' ')));
    }
};

QTEST_MAIN(TestVoipEngineLookup)
#include "tst_voip_engine_lookup.moc"
