// Start-up of the app against a bare Qt Widgets window (one 500 x 700 widget):
// the time from launching the process to its first painted window, and its
// resident memory and mapped libraries at that moment, with 0 and 1 000 saved
// accounts. Each figure is the median of several runs; every run gets the same
// private profile (HOME, XDG_RUNTIME_DIR, data folder) and, where gnome-keyring
// is installed, a private session bus with an unlocked keyring that holds the
// saved accounts' passwords.
//   cmake --preset bench && cmake --build --preset bench && build/bench/bench/bench_start_up
// Options: --runs <per figure, default 9>, --accounts <list, default 0,1000>;
// PELM_BENCH_APP=<another build of the app> runs that build in the same rounds.
// Goal: first paint at most 2x the bare window's, at most 45 MiB, flat in the
// number of saved accounts.

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "foundation/launch/first_paint_probe.h"
#include "foundation/store/keychain_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/secret_service.h"

namespace {

struct Run {
    double ms = 0;
    double rssMib = 0;
    int libs = 0;
    int imagePlugins = 0;
};

struct Profile {
    QTemporaryDir dir;
    QString home() const { return dir.filePath(QStringLiteral("home")); }
    QString runtime() const { return dir.filePath(QStringLiteral("run")); }
    QString data() const { return dir.filePath(QStringLiteral("data")); }

    bool make() {
        for (const QString& path : {home(), runtime(), data()})
            if (!QDir().mkpath(path)) return false;
        return QFile::setPermissions(
            runtime(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home() + QStringLiteral("/.config"));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home() + QStringLiteral("/.local/share"));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home() + QStringLiteral("/.cache"));
        env.insert(QStringLiteral("PELM_DATA_DIR"), data());
        env.insert(QStringLiteral("PELM_FIRST_PAINT_PROBE"), QStringLiteral("1"));
        if (!env.contains(QStringLiteral("QT_QPA_PLATFORM")) &&
            !env.contains(QStringLiteral("DISPLAY")))
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        return env;
    }
};

std::optional<Run> launch(const QString& program, const QProcessEnvironment& env) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::SeparateChannels);
    QElapsedTimer clock;
    clock.start();
    const qint64 startNs = foundation::FirstPaintProbe::monotonicNs();
    process.start(program, {});
    QByteArray out;
    while (!out.contains('\n')) {
        if (!process.waitForReadyRead(30000)) break;
        out += process.readAllStandardOutput();
    }
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(2000);
    }
    const int at = out.indexOf("first-paint");
    if (at < 0) {
        std::fprintf(stderr, "%s painted nothing: %s\n", qPrintable(program),
                     process.readAllStandardError().right(400).constData());
        return std::nullopt;
    }
    Run run;
    run.ms = ms;
    for (const QByteArray& field : out.mid(at).split('\n').first().split(' ')) {
        const QList<QByteArray> kv = field.split('=');
        if (kv.size() != 2) continue;
        // The paint itself, on the clock read before the launch: what the probe then
        // gathers (more for a program with more libraries) and the pipe stay out.
        if (kv[0] == "at-ns" && kv[1].toLongLong() > startNs)
            run.ms = double(kv[1].toLongLong() - startNs) / 1e6;
        if (kv[0] == "rss-kib") run.rssMib = kv[1].toDouble() / 1024.0;
        if (kv[0] == "libs") run.libs = kv[1].toInt();
        if (kv[0] == "image-plugins") run.imagePlugins = kv[1].toInt();
    }
    return run;
}

template <class T>
T median(std::vector<T> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Figures {
    double ms, rssMib;
    int libs, imagePlugins;
};

struct Measured {
    Figures bare;
    std::vector<Figures> apps;   // in the order of the programs asked for
    std::vector<double> ratios;  // each the median of the rounds' own ratios to the bare window
};

// Each round launches the bare window and every build of the app with the same profile,
// each round starting one further along the list: a ratio is taken within its round, so
// a change of the machine's load between rounds does not enter it, nor does going
// first. Medians of `runs` rounds, after one round of warm-up.
std::optional<Measured> measure(const QString& barePath, const QStringList& appPaths,
                                const QProcessEnvironment& env, int runs) {
    QStringList programs{barePath};
    programs += appPaths;
    for (const QString& program : programs)
        if (!launch(program, env)) return std::nullopt;  // warm-up
    std::vector<std::vector<Run>> runsOf(size_t(programs.size()));
    std::vector<std::vector<double>> ratiosOf(size_t(appPaths.size()));
    for (int i = 0; i < runs; ++i) {
        std::vector<Run> round(size_t(programs.size()));
        for (qsizetype k = 0; k < programs.size(); ++k) {
            const qsizetype which = (i + k) % programs.size();
            const auto run = launch(programs[which], env);
            if (!run) return std::nullopt;
            round[size_t(which)] = *run;
        }
        for (size_t p = 0; p < round.size(); ++p) runsOf[p].push_back(round[p]);
        for (size_t a = 0; a < ratiosOf.size(); ++a)
            ratiosOf[a].push_back(round[a + 1].ms / round[0].ms);
    }
    const auto figures = [](const std::vector<Run>& runs) {
        std::vector<double> ms, rss;
        std::vector<int> libs, plugins;
        for (const Run& r : runs) {
            ms.push_back(r.ms);
            rss.push_back(r.rssMib);
            libs.push_back(r.libs);
            plugins.push_back(r.imagePlugins);
        }
        return Figures{median(ms), median(rss), median(libs), median(plugins)};
    };
    Measured measured{figures(runsOf[0]), {}, {}};
    for (size_t a = 0; a < ratiosOf.size(); ++a) {
        measured.apps.push_back(figures(runsOf[a + 1]));
        measured.ratios.push_back(median(ratiosOf[a]));
    }
    return measured;
}

double loadAverage() {
    QFile file(QStringLiteral("/proc/loadavg"));
    if (!file.open(QIODevice::ReadOnly)) return -1;
    return file.readAll().split(' ').value(0).toDouble();
}

// `count` saved accounts on one server, their passwords in the keyring.
bool seedAccounts(Profile& profile, int count, foundation::KeychainSecureStore* keyring) {
    if (count == 0) return true;
    qputenv("PELM_DATA_DIR", profile.data().toUtf8());
    const QString url = QStringLiteral("crm.hoasen.vn");
    boost::json::array accounts;
    for (int i = 0; i < count; ++i) {
        const QString user = QStringLiteral("nhanvien%1").arg(i, 4, 10, QLatin1Char('0'));
        accounts.push_back(boost::json::object{
            {"username", user.toStdString()},
            {"password", ""},
            {"displayName", QStringLiteral("Nhân viên %1").arg(i).toStdString()}});
        if (keyring)
            keyring->write(auth::SavedAccountsBloc::secretKey(url, user),
                           QStringLiteral("mat-khau-%1").arg(i));
    }
    boost::json::object entry{
        {"saved_accounts", boost::json::object{{url.toStdString(), std::move(accounts)}}}};
    foundation::PersistedStateStore::instance().write(auth::SavedAccountsBloc::kTypeName,
                                                      std::move(entry));
    foundation::PersistedStateStore::instance().flush();
    foundation::PersistedStateStore::resetForTests();
    if (keyring) QCoro::waitFor(keyring->waitForWrites());
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    int runs = 9;
    QList<int> accountCounts{0, 1000};
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--runs")) runs = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--accounts")) {
            accountCounts.clear();
            for (const QString& n : args[i + 1].split(QLatin1Char(','))) accountCounts << n.toInt();
        }
    }

    testing::SecretService secrets;
    const bool keyringUp = secrets.start();
    std::unique_ptr<foundation::KeychainSecureStore> keyring;
    if (keyringUp)
        keyring = std::make_unique<foundation::KeychainSecureStore>();
    else
        std::printf("No private keyring (%s): saved passwords are not stored.\n",
                    qPrintable(secrets.error()));

    // PELM_BENCH_APP names another build of the app to compare with: it runs in the same
    // rounds, and its figures are printed above this build's.
    QStringList appPaths;
    QStringList appLabels;
    if (qEnvironmentVariableIsSet("PELM_BENCH_APP")) {
        appPaths << qEnvironmentVariable("PELM_BENCH_APP");
        appLabels << QStringLiteral("other build");
    }
    appPaths << QStringLiteral(PELM_APP_PATH);
    appLabels << QStringLiteral("app");
    const QString barePath = QStringLiteral(PELM_BARE_WINDOW_PATH);
    std::printf(
        "Median of %d runs each; platform %s.\n", runs,
        qPrintable(qEnvironmentVariable("QT_QPA_PLATFORM", qEnvironmentVariableIsSet("DISPLAY")
                                                               ? QStringLiteral("xcb")
                                                               : QStringLiteral("offscreen"))));
    // Offscreen the first painted window; under X the first mapped one, which also waits
    // for the X server.
    const bool onX = qEnvironmentVariable("QT_QPA_PLATFORM").isEmpty()
                         ? qEnvironmentVariableIsSet("DISPLAY")
                         : qEnvironmentVariable("QT_QPA_PLATFORM") == QLatin1String("xcb");
    const double target = onX ? 1.5 : 2.0;
    std::printf("%-34s %10s %9s %6s %9s\n", "", "first paint", "memory", "libs", "img plugs");
    bool ok = true;
    for (int count : accountCounts) {
        Profile profile;
        if (!profile.make() || !seedAccounts(profile, count, keyring.get())) {
            std::fprintf(stderr, "the profile could not be made\n");
            return 1;
        }
        const auto env = profile.environment();
        const double loadBefore = loadAverage();
        const auto measured = measure(barePath, appPaths, env, runs);
        if (!measured) {
            ok = false;
            continue;
        }
        const Figures& bare = measured->bare;
        std::printf("%-34s %8.1f ms %5.1f MiB %6d %9d\n", "bare window", bare.ms, bare.rssMib,
                    bare.libs, bare.imagePlugins);
        for (size_t a = 0; a < measured->apps.size(); ++a) {
            const Figures& pelm = measured->apps[a];
            const QString label =
                QStringLiteral("%1, %2 saved accounts").arg(appLabels[qsizetype(a)]).arg(count);
            std::printf("%-34s %8.1f ms %5.1f MiB %6d %9d\n", qPrintable(label), pelm.ms,
                        pelm.rssMib, pelm.libs, pelm.imagePlugins);
            std::printf(
                "%-34s %8.2fx    (target <= %.2fx; rounds alternated); memory %.1f MiB (target <= "
                "45 MiB)\n",
                "ratio", measured->ratios[a], target, pelm.rssMib);
        }
        std::printf("%-34s %.2f before, %.2f after\n", "1-minute load", loadBefore, loadAverage());
    }
    return ok ? 0 : 1;
}
