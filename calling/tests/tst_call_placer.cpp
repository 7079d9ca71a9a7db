/*
 * Drives calling::CallPlacerImp through an Environment of lambdas, so that accounts, engines,
 * questions, device calls and toasts are supplied and recorded by the test. One table-driven test
 * checks which engine is dialled, which outcome comes back and what is left in core::GlobalVars. A
 * second leaves the confirm hook unset and clicks the real question sheet inside a Navigator. The
 * target name and phone are global state shared between rows, so they are reset before every run.
 * Placing a call is a coroutine, and testing::await turns its result into something a plain test
 * slot can compare.
 */
#include <QtTest>

#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/services/call_placer_imp.h"
#include "calling_world.h"
#include "core/constants/global_vars.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "core/services/calls/call_engine.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "testing/await.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"

using core::CallOutcome;

namespace {

// An engine that records what it is asked; `refuse` makes it refuse at once.
class RecordingEngine : public core::CallEngine {
  public:
    explicit RecordingEngine(Kind kind) : _kind(kind) {}
    Kind kind() const override { return _kind; }
    bool makeCall(const QString& number) override {
        // Recorded before the refusal is decided, so a refused attempt still shows up here; the
        // refused row therefore expects "tls" as the engine dialled although no target is left.
        dialled << number;
        return !refuse;
    }
    void hangUp() override { ++hangUps; }
    void dispose() override {}

    QStringList dialled;
    int hangUps = 0;
    bool refuse = false;

  private:
    Kind _kind;
};

// Stands in for a call already in progress. It only counts hang-ups, which lets a test tell a call
// that was kept (0) from one that was ended exactly once (1).
class LiveCall : public core::WebRtcCall {
  public:
    QString remoteDisplayName() const override { return {}; }
    void hangUp() override { ++hangUps; }
    int hangUps = 0;
};

// Only the protocol is filled in; the other fields keep their defaults.
core::SipAccount accountWith(const QString& protocol) {
    core::SipAccount a;
    a.protocol = protocol;
    return a;
}

}  // namespace

// Qt Test finds the private slots by name: a slot ending in _data fills the table for the slot it
// is named after, which then runs once per row.
class TstCallPlacer : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before each row as well as each test. Without it a target stored by one row would still
    // be there for the next, and rows expecting "-" would fail.
    void init() { core::GlobalVars::reset(); }
    void placesThroughTheAccountsEngine_data();
    void placesThroughTheAccountsEngine();
    void theQuestionSheetGoesWithEitherAnswer_data();
    void theQuestionSheetGoesWithEitherAnswer();
};

// Values are streamed in the order the columns are added here, so a new column must be inserted at
// the same place in every row.
void TstCallPlacer::placesThroughTheAccountsEngine_data() {
    QTest::addColumn<QString>("protocol");  // "" no account
    QTest::addColumn<QString>("engines");   // which run: "tls", "wss", "both", "none"
    QTest::addColumn<bool>("refuse");       // the engine refuses
    QTest::addColumn<int>("live");          // 0 none, 1 live + agent declines, 2 live + accepts
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("fromPhonebook");  // the caller names the party, offers the device
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("dialledOn");    // "tls", "wss" or ""
    QTest::addColumn<QString>("targetName");   // "-" none
    QTest::addColumn<QString>("targetPhone");  // "-" none
    QTest::addColumn<bool>("device");

    // Outcomes travel through the table as int, so the comparison in the test casts the result the
    // same way.
    const int placed = int(CallOutcome::placed), declined = int(CallOutcome::declinedByAgent),
              none = int(CallOutcome::noEngine), refused = int(CallOutcome::refusedByEngine);
    // Both engines run here and in the next row, so it is the account's protocol, not
    // availability, that decides which one dials.
    QTest::newRow("tls, extension of a contact")
        << "tls"
        << "both" << false << 0 << "101" << false << placed << "tls"
        << "Nguyễn Thị Lan"
        << "101" << false;
    QTest::newRow("wss, leading zero kept")
        << "wss"
        << "both" << false << 0 << "0901234567" << false << placed << "wss"
        << "0901234567"
        << "-" << false;
    QTest::newRow("tls, plus kept")
        << "tls"
        << "tls" << false << 0 << "+84912000111" << false << placed << "tls"
        << "+84912000111"
        << "-" << false;
    // The number matches no contact's extension, so it serves as the target name itself and no
    // target phone is stored.
    QTest::newRow("mobile is no extension")
        << "tls"
        << "tls" << false << 0 << "0901234567" << false << placed << "tls"
        << "0901234567"
        << "-" << false;
    // Only "wss" selects the other engine; "udp" ends up at tls. The phonebook row with the same
    // protocol and engine further down expects the device instead.
    QTest::newRow("unknown protocol goes to tls")
        << "udp"
        << "tls" << false << 0 << "102" << false << placed << "tls"
        << "Trần Minh Quân"
        << "102" << false;
    // A tls engine is running, yet a wss account does not fall back to it.
    QTest::newRow("wss, no user agent") << "wss"
                                        << "tls" << false << 0 << "102" << false << none << ""
                                        << "-"
                                        << "-" << false;
    QTest::newRow("no account, no engine") << ""
                                           << "none" << false << 0 << "102" << false << none << ""
                                           << "-"
                                           << "-" << false;
    // Account and engine are both ready, but the text is empty once trimmed, so nothing is dialled
    // and the outcome is the no-engine one, without a toast.
    QTest::newRow("blank number") << "tls"
                                  << "tls" << false << 0 << "  " << false << none << ""
                                  << "-"
                                  << "-" << false;
    QTest::newRow("refused leaves no target")
        << "tls"
        << "tls" << true << 0 << "101" << false << refused << "tls"
        << "-"
        << "-" << false;
    QTest::newRow("live call kept") << "tls"
                                    << "tls" << false << 1 << "101" << false << declined << ""
                                    << "-"
                                    << "-" << false;
    QTest::newRow("live call ended first")
        << "wss"
        << "wss" << false << 2 << "101" << false << placed << "wss"
        << "Nguyễn Thị Lan"
        << "101" << false;
    // The name given by the caller wins over the one the contacts hold for 101. In the phone cell
    // only the part after the colon is compared.
    QTest::newRow("phonebook names the party")
        << "tls"
        << "tls" << false << 0 << "101" << true << placed << "tls"
        << "Lan N."
        << "Lan N.:101" << false;
    QTest::newRow("phonebook, no switchboard: device")
        << "udp"
        << "tls" << false << 0 << "0901234567" << true << none << ""
        << "-"
        << "-" << true;
    // The agent is still asked and accepts, but the text never reaches openDeviceCall.
    QTest::newRow("phonebook, device refuses odd text")
        << ""
        << "none" << false << 0 << "090;rm" << true << none << ""
        << "-"
        << "-" << false;
}

void TstCallPlacer::placesThroughTheAccountsEngine() {
    QFETCH(QString, protocol);
    QFETCH(QString, engines);
    QFETCH(bool, refuse);
    QFETCH(int, live);
    QFETCH(QString, number);
    QFETCH(bool, fromPhonebook);
    QFETCH(int, outcome);
    QFETCH(QString, dialledOn);
    QFETCH(QString, targetName);
    QFETCH(QString, targetPhone);
    QFETCH(bool, device);

    CallingWorld world;
    calling::ContactsBloc contacts(world.repository);
    contacts.add(calling::GetContactsEvent{});
    // Loading finishes through the event loop; placing a call before it does could miss the
    // contact names that the extension rows expect.
    QTRY_VERIFY(contacts.state().is(calling::ContactsState::Kind::ContactsLoaded));

    core::CurrentCallBloc current;
    LiveCall liveCall;
    if (live) {
        current.add(core::CurrentCallLoad{&liveCall, std::nullopt, nullptr, false});
        QTRY_VERIFY(current.hasLiveCall());
    }
    RecordingEngine tls(core::CallEngine::Kind::tls), wss(core::CallEngine::Kind::webRtc);
    tls.refuse = wss.refuse = refuse;
    QStringList asked, deviceCalls, toasts;

    calling::CallPlacerImp::Environment env;
    env.currentCall = [&](QWidget*) { return &current; };
    env.account = [&](QWidget*) -> std::optional<core::SipAccount> {
        if (protocol.isEmpty()) return std::nullopt;
        return accountWith(protocol);
    };
    env.contacts = [&](QWidget*) { return &contacts; };
    // Returns null for an engine the row does not list as running, which is how "no engine" is
    // simulated.
    env.engine = [&](bool isWss) -> core::CallEngine* {
        if (isWss) return (engines == "wss" || engines == "both") ? &wss : nullptr;
        return (engines == "tls" || engines == "both") ? &tls : nullptr;
    };
    // One hook answers both questions, ending the live call and using the device. It declines only
    // when live is 1, so phonebook rows with live 0 accept.
    env.confirm = [&](QWidget*, QString title, QString) -> QCoro::Task<bool> {
        asked << title;
        const bool yes = live != 1;
        co_return yes;
    };
    env.openDeviceCall = [&](const QString& n) {
        deviceCalls << n;
        return true;
    };
    env.failureToast = [&](const QString& text) { toasts << text; };
    // The hooks capture locals of this test by reference, so the placer must not be used after it
    // returns.
    calling::CallPlacerImp placer(env);

    QWidget screen;
    core::CallTarget target{number, std::nullopt, fromPhonebook};
    if (fromPhonebook) target.name = QStringLiteral("Lan N.");
    const auto result = testing::await(placer.placeCall(&screen, target));
    QVERIFY(result.ok());
    QCOMPARE(int(*result.value), outcome);

    // The engine must receive the trimmed text and otherwise unchanged, so a leading zero or plus
    // survives.
    const QStringList expectedDial =
        dialledOn.isEmpty() ? QStringList{} : QStringList{number.trimmed()};
    QCOMPARE(tls.dialled, dialledOn == "tls" ? expectedDial : QStringList{});
    QCOMPARE(wss.dialled, dialledOn == "wss" ? expectedDial : QStringList{});
    // An unset optional reads as "-", matching the table's mark for no target.
    QCOMPARE(core::GlobalVars::currentTargetName.value_or("-"), targetName);
    // "Lan N.:101" becomes "101"; cells without a colon are compared as they stand.
    if (targetPhone.contains(':')) targetPhone = targetPhone.section(':', 1);
    QCOMPARE(core::GlobalVars::currentTargetPhone.value_or("-"), targetPhone);
    QCOMPARE(!deviceCalls.isEmpty(), device);
    QCOMPARE(liveCall.hangUps, live == 2 ? 1 : 0);
    QCOMPARE(!toasts.isEmpty(), refuse);
    // One question for a live call, plus one when a phonebook call finds no engine. The live row
    // that accepts gives 1 + 0, the odd-text row 0 + 1.
    QCOMPARE(asked.size(),
             (live ? 1 : 0) + (fromPhonebook && outcome == int(CallOutcome::noEngine) ? 1 : 0));
}

void TstCallPlacer::theQuestionSheetGoesWithEitherAnswer_data() {
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("dialler");  // the device has an app for "tel:"
    QTest::newRow("accept") << true << true;
    QTest::newRow("reject") << false << true;
    QTest::newRow("accept, no dialler: told") << true << false;
}

// The device-call question on the real sheet: either answer closes it (its buttons only
// report), only Accept hands the number to the device, and a device that cannot take it
// says so.
void TstCallPlacer::theQuestionSheetGoesWithEitherAnswer() {
    QFETCH(bool, accept);
    QFETCH(bool, dialler);
    QWidget window;
    window.resize(500, 700);
    auto* nav = new foundation::Navigator(&window);
    nav->resize(window.size());
    auto* page = new QWidget;
    nav->push(new foundation::PageRoute(page, {"page"}));
    window.show();

    core::CurrentCallBloc current;
    QStringList deviceCalls, toasts;
    calling::CallPlacerImp::Environment env;  // the app's own question sheet
    env.currentCall = [&](QWidget*) { return &current; };
    // No account and no engine leaves the device as the only way to call, which brings up the
    // question.
    env.account = [](QWidget*) -> std::optional<core::SipAccount> { return std::nullopt; };
    env.engine = [](bool) -> core::CallEngine* { return nullptr; };
    env.openDeviceCall = [&](const QString& n) {
        deviceCalls << n;
        return dialler;
    };
    env.failureToast = [&](const QString& text) { toasts << text; };
    calling::CallPlacerImp placer(env);
    const core::CallTarget target{"0981230007", "An", true};
    // Kept as a pending task rather than awaited: it cannot finish until the sheet is answered,
    // and the click comes later in this same function.
    auto call = placer.placeCall(page, target);
    // Depth 2 is the page plus the sheet on top of it.
    QTRY_COMPARE(nav->depth(), 2);
    auto* sheet = qobject_cast<foundation::ModalRoute*>(nav->currentRoute());
    QVERIFY(sheet);
    auto* body = sheet->panel()->findChild<user_interface::Confirmation*>();
    QVERIFY(body);
    QTest::mouseClick(accept ? body->acceptButton() : body->rejectButton(), Qt::LeftButton);
    const auto outcome = testing::await(std::move(call));
    QVERIFY(outcome.ok());
    // Accepting reports noEngine whether or not the device took the number, since no engine placed
    // the call.
    QCOMPARE(*outcome.value, accept ? CallOutcome::noEngine : CallOutcome::declinedByAgent);
    // Polled, because the route may leave the navigator only after the outcome has been delivered.
    QTRY_COMPARE(nav->depth(), 1);
    QCOMPARE(deviceCalls, accept ? QStringList{"0981230007"} : QStringList{});
    QCOMPARE(toasts.size(), accept && !dialler ? 1 : 0);
}

// Supplies main() with an application object; the moc include after it is needed because the
// Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstCallPlacer)
#include "tst_call_placer.moc"
