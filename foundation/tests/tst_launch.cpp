/*
 * Checks lazy loading of a plugin library, looking at the process's own memory map as well as at
 * what LazyModule reports. One test follows a good load and its reuse; the other runs a table of
 * file names and interfaces that must fail, with a temporary module folder set through the
 * environment. The first test needs a process in which nothing has loaded the greeter yet, so it
 * stays ahead of the table that also loads it.
 */
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "foundation/launch/lazy_module.h"
#include "foundation/tests/modules/greeter.h"

using foundation::LazyModule;

namespace {
const QString kGreeter = QStringLiteral("libpelm_greeter_for_tests.so");

// Whether a file of this name is mapped into the process.
bool mapped(const QString& fileName) {
    // Linux lists each mapped file here with its path, so searching for the bare file name is
    // enough. A map that cannot be opened counts as not mapped.
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly)) return false;
    return maps.readAll().contains(fileName.toUtf8());
}
}  // namespace

class TestLaunch : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The module is mapped on the first get() and not before; later calls give
    // the same object without loading again.
    void loadsOnFirstUse() {
        LazyModule module(kGreeter);
        QVERIFY(!mapped(kGreeter));
        QVERIFY(!module.isLoaded());
        Greeter* greeter = module.get<Greeter>();
        QVERIFY2(greeter, qPrintable(module.errorString()));
        QVERIFY(module.isLoaded());
        QVERIFY(mapped(kGreeter));
        QCOMPARE(greeter->greet(QStringLiteral("Lan")), QStringLiteral("Xin chào, Lan"));
        QCOMPARE(module.get<Greeter>(), greeter);
        QVERIFY(module.errorString().isEmpty());
    }

    void failures_data() {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<bool>("wrongInterface");
        QTest::addColumn<QString>("error");
        QTest::newRow("not installed") << "libpelm_absent.so" << false << "is not installed";
        QTest::newRow("a path, not a name") << "../modules/" + kGreeter << false << "file name";
        // The file itself loads; only the interface asked for is missing, so this row takes its
        // own branch below.
        QTest::newRow("another interface") << kGreeter << true << "";
        QTest::newRow("not a plugin") << "not_a_plugin.so" << false << "";
    }
    // Each failure gives null and a reason, and is not retried.
    void failures() {
        QFETCH(QString, fileName);
        QFETCH(bool, wrongInterface);
        QFETCH(QString, error);
        QTemporaryDir folder;
        QFile junk(folder.filePath(QStringLiteral("not_a_plugin.so")));
        QVERIFY(junk.open(QIODevice::WriteOnly));
        junk.write("not an ELF file");
        junk.close();
        // The folder holds just the junk file, so the greeter row expects its module to be found
        // although it is not in here.
        qputenv("PELM_MODULE_PATH", folder.path().toUtf8());
        LazyModule module(fileName);
        if (wrongInterface) {
            QVERIFY(module.get<Greeter>());
            QVERIFY(!module.get<Unimplemented>());
        } else {
            // Has to be registered before the get() that logs; Qt Test also fails the test when no
            // such warning arrives.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not loaded")));
            QVERIFY(!module.get<Greeter>());
            QVERIFY(!module.errorString().isEmpty());
            QVERIFY2(module.errorString().contains(error), qPrintable(module.errorString()));
            QVERIFY(!module.get<Greeter>());
        }
        qunsetenv("PELM_MODULE_PATH");
    }
};

QTEST_GUILESS_MAIN(TestLaunch)
#include "tst_launch.moc"
