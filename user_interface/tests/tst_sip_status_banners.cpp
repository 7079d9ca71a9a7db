// The SIP status banners: their texts and colours as a table of engine states,
// and the WebSocket banner following a running user agent (its page scripted)
// and re-registering it on a tap.
#include <QWidget>
#include <QtTest>
#include <boost/json.hpp>

#include "core/data/repositories/preloads_repository_impl.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/services/calls/call_engines.h"
#include "core/services/p2p/sip/sip_api.h"
#include "core/services/p2p/sip/voip_channel.h"
#include "core/services/p2p/webRTC/sip_webrtc_channel.h"
#include "core/services/p2p/webRTC/sip_webrtc_ua.h"
#include "core/services/secrets.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/time/clock.h"
#include "user_interface/presentation/widgets/sip/sip_status_look.h"
#include "user_interface/presentation/widgets/sip/sip_status_text.h"
#include "user_interface/utils/relative_builder.h"

using namespace user_interface;
using I = SipBannerLook::Indicator;
using T = SipBannerTransport;
using R = SipBannerRegistration;

// Lets these types be columns of a test table, which stores its cells by metatype. The macro has
// to stand outside any namespace and before the first use of the type as a column.
Q_DECLARE_METATYPE(SipStatusTextType)
Q_DECLARE_METATYPE(SipBannerTransport)
Q_DECLARE_METATYPE(SipBannerRegistration)
Q_DECLARE_METATYPE(SipBannerLook::Indicator)
Q_DECLARE_METATYPE(user_interface::Language)

namespace {

// The user agent's page, scripted: what it was told, and reports on demand.
class ScriptedPage : public core::SipWebRTCChannel {
  public:
    using SipWebRTCChannel::SipWebRTCChannel;
    // Records the command, and answers a start through a zero timer, so the answer comes after
    // send() has returned and the caller is ready for it. The timer is tied to this object and
    // does not fire once the page is deleted.
    void send(const QJsonObject& command) override {
        ops.append(command.value(QStringLiteral("op")).toString());
        if (ops.last() == QLatin1String("start"))
            QTimer::singleShot(0, this, [this] { say({{"type", "started"}, {"ok", true}}); });
    }
    // The parameter hides the signal of the same name, so this-> is needed to reach the signal.
    void say(const QJsonObject& report) { Q_EMIT this->report(report); }
    // Names of the commands in the order they were sent. Reports played with say() are not
    // recorded.
    QStringList ops;
};

// The TLS engine's process, scripted: it answers its start and reports on demand.
class ScriptedEngine : public core::VoipChannel {
  public:
    using VoipChannel::VoipChannel;
    // Opening and closing flip a flag; no process is started.
    void open() override { _open = true; }
    void close() override { _open = false; }
    bool isOpen() const override { return _open; }
    // A coroutine that answers without suspending. It takes the method name by value, so the name
    // lives in the coroutine's own frame and does not depend on the caller's string.
    QCoro::Task<QJsonValue> invoke(QString method, QJsonValue) override {
        asked.append(method);
        if (method == QLatin1String("getConfigs"))
            co_return QJsonObject{{QStringLiteral("audioCodecs"), QStringLiteral("PCMU")}};
        // Requests other than getConfigs get a JSON null, and are still listed in asked.
        co_return QJsonValue();
    }
    // Plays an engine report with no arguments; the name alone carries the state, such as
    // registered or registration_failed.
    void send(const QString& name) { Q_EMIT report(name, {}); }
    QStringList asked;

  private:
    bool _open = false;
};

}  // namespace

class TestSipStatusBanners : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Each row gives seven inputs, from the banner type to the language, and then the four
    // expected results. The values must follow the column order, as each is stored in the next
    // column.
    void look_data() {
        QTest::addColumn<SipStatusTextType>("type");
        QTest::addColumn<bool>("account");
        QTest::addColumn<bool>("dnd");
        QTest::addColumn<bool>("forwarding");
        QTest::addColumn<SipBannerTransport>("transport");
        QTest::addColumn<SipBannerRegistration>("registration");
        QTest::addColumn<user_interface::Language>("language");
        QTest::addColumn<SipBannerLook::Indicator>("indicator");
        QTest::addColumn<QColor>("indicatorColor");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("textColor");
        const auto main = SipStatusTextType::main;
        const auto hint = SipStatusTextType::hint;
        const auto only = SipStatusTextType::statusOnly;
        const auto en = Language::en;
        const auto vi = Language::vi;
        const QColor green = sip_colors::green, red = sip_colors::red, amber = sip_colors::amber;
        // A default QColor is invalid. In an expected column it means that the colour is not
        // checked in that row.
        const QColor none;
        // main
        QTest::newRow("main healthy vi: the protocol alone")
            << main << true << false << false << T::connected << R::registered << vi << I::circle
            << green << QStringLiteral("TLS") << green;
        // The state of the row above in English: the protocol, passed in as tls, is shown in
        // capitals within a sentence, where Vietnamese shows it alone.
        QTest::newRow("main healthy en")
            << main << true << false << false << T::connected << R::registered << en << I::circle
            << green << QStringLiteral("Switchboard is active with the TLS protocol") << green;
        // The text is the same as in the healthy row, so the colour alone tells that no
        // registration has been reported yet.
        QTest::newRow("main connected, not yet registered: amber")
            << main << true << false << false << T::connected << R::notReported << en << I::circle
            << amber << QStringLiteral("Switchboard is active with the TLS protocol") << amber;
        // The last registration report still says registered, but a lost transport outranks it.
        QTest::newRow("main transport lost while registered: broken")
            << main << true << false << false << T::disconnected << R::registered << en << I::circle
            << red << QStringLiteral("Cannot connect to switchboard") << red;
        // The other way round: the transport is up and the registration failed, with the same red
        // result in the main banner.
        QTest::newRow("main registration failed vi")
            << main << true << false << false << T::connected << R::failed << vi << I::circle << red
            << QStringLiteral("Không thể kết nối tổng đài") << red;
        // The main banner draws its dots as the second indicator, which mainSecondPart checks, so
        // the first one is empty here.
        QTest::newRow("main connecting: dots, no circle")
            << main << true << false << false << T::connecting << R::notReported << en << I::none
            << none << QStringLiteral("Connecting...") << amber;
        // Both flags are set, and both the icon and the text are those of do not disturb.
        QTest::newRow("main dnd wins over forwarding")
            << main << true << true << true << T::connected << R::registered << en
            << I::doNotDisturb << red << QStringLiteral("Do not disturb") << red;
        // Forwarding replaces the icon and the text, but the colour still follows the connection:
        // green here, amber in the last row, where the account is unregistered.
        QTest::newRow("main forwarding")
            << main << true << false << true << T::connected << R::registered << en << I::forward
            << green << QStringLiteral("Call forwarding") << green;
        // Without an account the main banner is blank even though transport and registration are
        // fine. The other two types still draw an indicator in that case.
        QTest::newRow("main without account: nothing")
            << main << false << false << false << T::connected << R::registered << en << I::none
            << none << QString() << none;
        // hint
        QTest::newRow("hint healthy: the alias")
            << hint << true << false << false << T::connected << R::registered << en << I::circle
            << green << QStringLiteral("Tổng đài 1021") << QColor(Qt::black);
        QTest::newRow("hint connected, not reported: alias, amber")
            << hint << true << false << false << T::connected << R::notReported << en << I::circle
            << amber << QStringLiteral("Tổng đài 1021") << QColor(Qt::black);
        // The hint replaces the alias by the reason, and words a lost transport differently from a
        // failed registration in the next row. Its label stays black throughout, so the indicator
        // carries the colour.
        QTest::newRow("hint disconnected")
            << hint << true << false << false << T::disconnected << R::registered << en << I::circle
            << red << QStringLiteral("Not connected") << QColor(Qt::black);
        QTest::newRow("hint registration failed vi")
            << hint << true << false << false << T::connected << R::failed << vi << I::circle << red
            << QStringLiteral("Đăng ký thất bại") << QColor(Qt::black);
        QTest::newRow("hint without account: red")
            << hint << false << false << false << T::connected << R::registered << en << I::circle
            << red << QStringLiteral("Permission has not been granted") << QColor(Qt::black);
        // The hint draws the dots as its first indicator, and keeps the alias as label while
        // connecting.
        QTest::newRow("hint connecting: orange dots")
            << hint << true << false << false << T::connecting << R::notReported << en << I::dots
            << sip_colors::orange << QStringLiteral("Tổng đài 1021") << QColor(Qt::black);
        // The two inputs act on different parts: forwarding picks the icon, while the missing
        // account sets the red colour and the label.
        QTest::newRow("hint forwarding without account: red")
            << hint << false << false << true << T::connected << R::registered << en << I::forward
            << red << QStringLiteral("Permission has not been granted") << QColor(Qt::black);
        // the indicator alone
        QTest::newRow("status only healthy")
            << only << true << false << false << T::connected << R::registered << en << I::circle
            << green << QString() << none;
        // This type has no red: a broken connection gives the dimmed white, and so does a missing
        // account in the next row.
        QTest::newRow("status only broken: dimmed")
            << only << true << false << false << T::disconnected << R::registered << en << I::circle
            << sip_colors::dimWhite << QString() << none;
        QTest::newRow("status only no account: dimmed")
            << only << false << false << false << T::connected << R::registered << en << I::circle
            << sip_colors::dimWhite << QString() << none;
        QTest::newRow("status only connecting: dimmed dots")
            << only << true << false << false << T::connecting << R::notReported << en << I::dots
            << sip_colors::dimWhite << QString() << none;
        // Do not disturb is dimmed although the connection is healthy, whereas forwarding below
        // keeps the colour of the connection.
        QTest::newRow("status only dnd")
            << only << true << true << false << T::connected << R::registered << en
            << I::doNotDisturb << sip_colors::dimWhite << QString() << none;
        QTest::newRow("status only forwarding, amber")
            << only << true << false << true << T::connected << R::unregistered << en << I::forward
            << amber << QString() << none;
    }
    void look() {
        QFETCH(SipStatusTextType, type);
        QFETCH(bool, account);
        QFETCH(bool, dnd);
        QFETCH(bool, forwarding);
        QFETCH(SipBannerTransport, transport);
        QFETCH(SipBannerRegistration, registration);
        QFETCH(user_interface::Language, language);
        // Filled by position. Three bools stand side by side, so a change in the order of the
        // struct's fields would still compile and mix up the flags.
        SipBannerInput in{account,
                          dnd,
                          forwarding,
                          transport,
                          registration,
                          QStringLiteral("Tổng đài 1021"),
                          QStringLiteral("tls"),
                          language};
        const SipBannerLook l = sipBannerLook(type, in);
        // QTEST fetches the expected value from the named column. The colours are compared by hand
        // instead, so that an invalid one can be skipped.
        QTEST(l.indicator, "indicator");
        QFETCH(QColor, indicatorColor);
        if (indicatorColor.isValid()) QCOMPARE(l.indicatorColor, indicatorColor);
        QTEST(l.text, "text");
        QFETCH(QColor, textColor);
        if (textColor.isValid()) QCOMPARE(l.textColor, textColor);
    }

    // The healthy main banner of the WebSocket engine pulses green; while
    // connecting it shows orange dots beside no circle.
    void mainSecondPart() {
        SipBannerInput in;
        in.account = true;
        in.transport = T::connected;
        in.registration = R::registered;
        QCOMPARE(sipBannerLook(SipStatusTextType::main, in).second, I::circle);
        in.transport = T::connecting;
        const SipBannerLook connecting = sipBannerLook(SipStatusTextType::main, in);
        QCOMPARE(connecting.second, I::dots);
        QCOMPARE(connecting.secondColor, sip_colors::orange);
        // The transport is still connecting from the step before, so this shows that do not
        // disturb removes the dots as well.
        in.doNotDisturb = true;
        QCOMPARE(sipBannerLook(SipStatusTextType::main, in).second, I::none);
    }

    // The home's banner grows with the text size (its lines are drawn at it) and is back
    // at its design size at the default.
    void mainBannerFollowsTheTextSize() {
        SipStatusText banner(SipStatusTextType::main);
        const QSize atDefault = banner.sizeHint();
        // The banner already exists when the size changes, so its size hint has to follow the
        // setting and not a value taken at construction.
        user_interface::FontSizeValue::set(20);
        QVERIFY(banner.sizeHint().height() > atDefault.height());
        // Put back before the last check, as the setting is shared with the tests that follow.
        user_interface::FontSizeValue::set(user_interface::FontSizeValue::defaultSize);
        QCOMPARE(banner.sizeHint(), atDefault);
    }

    // The WebSocket banner reads the running user agent after its first frame,
    // follows its reports, re-registers it on a tap of the indicator, and stops
    // listening when it goes.
    void followsTheUserAgent() {
        QPointer<ScriptedPage> page;
        // The user agent makes its page through this factory. The assignment keeps a pointer to
        // it, so page is null until the agent has created one.
        core::SipWebRTCUA ua([&page](QObject* parent) { return page = new ScriptedPage(parent); });
        // The banner finds the agent through this raw pointer to a local object, so it has to be
        // cleared before the agent goes out of scope.
        core::CallEngines::instance().webRtcMain = &ua;
        core::SipWebRTCSettings settings;
        // Runs the event loop until the start is done; the scripted page's zero timer delivers its
        // answer in that loop.
        QCoro::waitFor(ua.start(settings));
        // Reported before the banner exists, so the banner can learn it only by reading the
        // agent's present state, not from a signal.
        page->say({{"type", "transport"}, {"state", "connected"}});
        {
            auto banner = std::make_unique<SipWebRTCStatusText>(SipStatusTextType::statusOnly);
            // The first read comes with the event loop, hence the wait. The later reports are
            // compared directly, as they reach the banner before say() returns.
            QTRY_COMPARE(banner->input().transport, T::connected);
            QCOMPARE(banner->input().registration, R::notReported);
            page->say({{"type", "registration"}, {"state", "registered"}});
            QCOMPARE(banner->input().registration, R::registered);
            page->say({{"type", "transport"}, {"state", "disconnected"}});
            QCOMPARE(banner->input().transport, T::disconnected);
            // No account is preloaded here: a tap does nothing.
            page->ops.clear();
            // The record was emptied just before, so a list that is still empty means that the tap
            // sent no command to the page.
            QTest::mouseClick(banner.get(), Qt::LeftButton);
            QVERIFY(page->ops.isEmpty());
        }
        // Gone: a report after it finds nobody.
        page->say({{"type", "registration"}, {"state", "unregistered"}});
        core::CallEngines::instance().webRtcMain = nullptr;
    }

    // The TLS banner follows the engine in force: a failed registration drops
    // the engine, the next start makes a new one, and the banner shows that one.
    void followsTheTlsEngineInForce() {
        // Time moves only when the test advances this clock, so the retry delay passes without
        // real waiting. The clock is declared before its scope and outlives it.
        foundation::FakeClock clock;
        foundation::ScopedClock scoped(clock);
        core::SipApi& api = core::SipApi::instance();
        // The engines belong to the parent they are created with, so the list holds QPointers,
        // which turn null when one is deleted.
        QList<QPointer<ScriptedEngine>> engines;
        // The factory refers to the local list, and the SipApi keeps it beyond this function
        // unless it is replaced, which the last line does.
        api.setChannelFactory([&engines](QObject* parent) {
            engines.append(new ScriptedEngine(parent));
            return engines.last().data();
        });
        core::SipAccount account;
        account.sipServer = QStringLiteral("pbx.pelm.vn");
        account.authUsername = account.username = QStringLiteral("1021");
        account.password = QStringLiteral("Tls#1021");
        account.protocol = QStringLiteral("tls");
        // Has to finish before the first report is sent: the factory fills the list during this
        // call, and last() must not be used on an empty list.
        QCoro::waitFor(api.initWith(account));
        SipStatusText banner(SipStatusTextType::hint);
        engines.last()->send(QStringLiteral("registered"));
        QTRY_COMPARE(banner.input().registration, R::registered);
        QCOMPARE(banner.input().transport, T::connected);
        // Held as a QPointer because a new helper may be placed at the address of a deleted one,
        // and a raw pointer could then compare equal.
        QPointer<core::SIPHelper> first = api.helper();
        engines.last()->send(QStringLiteral("registration_failed"));
        QTRY_VERIFY(!api.helper());
        // With the helper gone the banner falls back to disconnected by itself, without a
        // transport report.
        QCOMPARE(banner.input().transport, T::disconnected);
        // Moves the clock by exactly the delay in force, which makes the retry due. The wait below
        // gives it the event loop it needs to run.
        clock.advance(api.retryDelayMs());
        QTRY_VERIFY(api.helper());
        QVERIFY(api.helper() != first);
        engines.last()->send(QStringLiteral("registered"));
        // The banner is the same object as before the failure, so it must have attached itself to
        // the new helper.
        QTRY_COMPARE(banner.input().registration, R::registered);
        QCOMPARE(banner.input().transport, T::connected);
        // The API is shut down while the factory and the list it refers to still exist, and only
        // then is the factory removed.
        QCoro::waitFor(api.dispose());
        api.setChannelFactory({});
    }

    // With the agent's TLS account: a tap re-registers the running engine, and
    // starts a dropped one again at once (not after the back-off).
    void tapReRegistersTheAccount() {
        foundation::FakeClock clock;
        foundation::ScopedClock scoped(clock);
        // The password lives in the secure store under its own key. The JSON state written below
        // holds the rest of the account and no password.
        auto secure = std::make_shared<foundation::MemorySecureStore>();
        secure->write(core::sipPasswordKey(), QStringLiteral("Tls#1021"));
        foundation::Locator::instance().registerSingleton<foundation::SecureStore>(secure);
        // Written before the bloc is made and before storedSipAccount() is called, since both
        // start from the stored state.
        foundation::PersistedStateStore::instance().write(
            "PreloadsBloc",
            boost::json::parse(
                R"({"sip":{"sip_server":"pbx.pelm.vn","auth_username":"1021",)"
                R"("username":"1021","protocol":"tls","alias":"Lan"},"presets":[]})"));
        // Declared before the host, so it is destroyed after it. The bloc made for the host's
        // scope refers to this repository.
        core::PreloadsRepositoryImpl repository(core::ApiSource{}, core::PushRegistration{});
        QWidget host;
        foundation::Scope::attach(&host).provide(foundation::Provider::of<core::PreloadsBloc>(
            [&repository](QWidget*) { return std::make_unique<core::PreloadsBloc>(repository); }));
        core::SipApi& api = core::SipApi::instance();
        QList<QPointer<ScriptedEngine>> engines;
        api.setChannelFactory([&engines](QObject* parent) {
            engines.append(new ScriptedEngine(parent));
            return engines.last().data();
        });
        // Goes through the stored data instead of a hand-made account, so the engine and the
        // banner work with the same one.
        const auto account = core::PreloadsBloc::storedSipAccount();
        QVERIFY(account && !account->isEmpty());
        QCoro::waitFor(api.initWith(*account));
        // The engine's process (one for the app: an earlier test may have made it).
        const auto engine = [&api] { return static_cast<ScriptedEngine*>(api.channel()); };
        // The channel is asked for afresh at each use. The cast holds because the factories set in
        // these tests make nothing but ScriptedEngine.
        QVERIFY(engine());
        // A child of host, and so under the scope that provides the bloc. That is where the
        // account checked below comes from.
        auto* banner = new SipStatusText(SipStatusTextType::hint, &host);
        host.show();
        engine()->send(QStringLiteral("registered"));
        QTRY_COMPARE(banner->input().registration, R::registered);
        QVERIFY(banner->input().account);
        // Empties the record, so an unregister found afterwards comes from the tap and not from
        // the start.
        engine()->asked.clear();
        QTest::mouseClick(banner, Qt::LeftButton);
        // Re-registering a running engine shows as an unregister request. The check asks whether
        // it is in the list, as other requests may stand beside it.
        QTRY_VERIFY(engine()->asked.contains(QStringLiteral("unregister")));
        engine()->send(QStringLiteral("registration_failed"));
        QTRY_VERIFY(!api.helper());
        // Proves that the back-off is still waiting. The clock stands still in this test, so that
        // retry cannot be what brings the helper back after the tap.
        QVERIFY(api.retryPending());
        QTest::mouseClick(banner, Qt::LeftButton);
        QTRY_VERIFY(api.helper());  // at once: the clock never moved
        QTRY_COMPARE(banner->input().transport, T::connected);
        // Shut down while the account's stores are still registered; the locator is emptied last,
        // so that later tests do not find this password store.
        QCoro::waitFor(api.dispose());
        api.setChannelFactory({});
        foundation::Locator::instance().reset();
    }

    // Without an engine the banner shows the disconnected state and does not
    // pick up an engine made later. Without an account the hint is drawn with a
    // red indicator beside its label, handle on top.
    void noEngine() {
        SipWebRTCStatusText banner(SipStatusTextType::hint, true);
        // The widget is not in a layout and not shown, so it gets its natural size here before it
        // is drawn into a picture.
        banner.resize(banner.sizeHint());
        // followsTheUserAgent has set the engine pointer back to null, so the disconnected state
        // comes from the missing engine and not from a report.
        QTRY_COMPARE(banner.input().transport, T::disconnected);
        QCOMPARE(banner.input().registration, R::notReported);
        const QImage picture = banner.grab().toImage();
        // With the variable set to a directory, the picture is kept there for viewing. The result
        // of saving is not checked and cannot fail the test.
        if (const QByteArray dir = qgetenv("PELM_GRAB_DIR"); !dir.isEmpty())
            picture.save(QString::fromLocal8Bit(dir) + QStringLiteral("/sip_hint.png"));
        // Counts pixels of exactly this red, which leaves out blended edges. The label of a hint
        // is black, so the red comes from the indicator, and more than 100 pixels means that it
        // was really drawn.
        int red = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) == sip_colors::red) ++red;
        QVERIFY2(red > 100, qPrintable(QString::number(red)));
    }
};

QTEST_MAIN(TestSipStatusBanners)
#include "tst_sip_status_banners.moc"
