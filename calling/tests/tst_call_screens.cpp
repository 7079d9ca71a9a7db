/*
 * Drives the calling module's widgets with simulated clicks, key presses and engine reports, then
 * compares the texts, buttons and requests that result. The call screen is fed in two ways:
 * through Recorded, whose callbacks log what the screen asks for, or through a StandInWebRtcCall
 * opened on a navigator, which logs requests and is told by hand what to report. Tests that need a
 * server build a CallingWorld and count the requests its backend received. Language, text size,
 * call target, toasts, service locator and attached navigator are process-wide, so tests set them
 * before building widgets and put them back afterwards. Expected texts are Vietnamese unless a
 * test switches the language itself.
 */
#include <QCheckBox>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QtTest>
#include <boost/json.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "calling/presentation/screens/call_processing/call_processing.h"
#include "calling/presentation/screens/call_processing/call_screens.h"
#include "calling/presentation/screens/call_processing/transfer_contact_picker.h"
#include "calling/presentation/screens/call_rating/call_rating.h"
#include "calling/presentation/screens/calling/phonebook_tab.h"
#include "calling/presentation/widgets/bottom_sheet/call_setting_sheets.h"
#include "calling/presentation/widgets/cards/call_log_card.h"
#include "calling/presentation/widgets/dial_pad/dial_pad.h"
#include "calling/presentation/widgets/lists/call_log_rows.h"
#include "calling/services/audio_routes.h"
#include "calling/services/incoming_call_alert.h"
#include "calling/utils/hide_phone.h"
#include "calling_world.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/data/local/session_store.h"
#include "core/data/repositories/preloads_repository_impl.h"
#include "core/presentation/blocs/current_call_bloc.h"
#include "foundation/di/locator.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "foundation/store/memory_secure_store.h"
#include "foundation/time/stop_watch.h"
#include "testing/await.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"
#include "web_rtc_stand_ins.h"

#if defined(__SANITIZE_ADDRESS__)
// The sound server's client the ring tone loads keeps a few objects until the
// process ends; not ours to mend.
extern "C" const char* __lsan_default_suppressions() {
    // The leak checker reads one pattern per line. The two literals join with no gap, so the last
    // pattern is "leak:__vasprintf_internal"; a break or space put between the halves would stop
    // it matching.
    return "leak:libpulse.so\nleak:libglib-2.0.so\nleak:libpulsecommon\nleak:__vasprintf_"
           "internal\n";
}
#endif

using namespace calling;
using S = core::CallSipState;

namespace {

// Contains no suspension point, so the result is ready as soon as the screen awaits it. It gives a
// transfer callback its outcome without an engine or an event loop turn of its own.
QCoro::Task<bool> answered(bool ok) { co_return ok; }

// Stands in for a call engine by logging each request as text. The callbacks capture this object's
// address, so a Recorded has to stay in place and alive for as long as a screen may call them.
struct Recorded {
    QStringList actions;
    QStringList tones;
    QStringList transfers;
    // The answer for the next transfer request. It is read when the callback runs, not when the
    // controls are built, so a test may set it any time before the call button is pressed.
    bool transferTaken = true;
    // With full false, the hold, tone and transfer callbacks stay empty. That is how an engine
    // without those abilities is described: the screen hides the hold and keypad buttons when
    // their callbacks are missing.
    CallControls controls(bool full) {
        CallControls c;
        c.hangUp = [this] { actions << "hangUp"; };
        c.answer = [this] { actions << "answer"; };
        c.setMuted = [this](bool m) { actions << (m ? "mute" : "unmute"); };
        if (full) {
            c.setHeld = [this](bool h) { actions << (h ? "hold" : "resume"); };
            c.sendDtmf = [this](const QString& t) { tones << t; };
            // Logs the target before handing back the outcome, so a refused transfer is counted in
            // the list just like an accepted one.
            c.transfer = [this](QString target) {
                transfers << target;
                return answered(transferTaken);
            };
        }
        return c;
    }
};

// Does nothing unless PELM_SHOTS_DIR is set, so ordinary runs write no files. The directory must
// exist already, since saving does not create it, and a failed save goes unreported and fails no
// test.
void shoot(QWidget* w, const QString& name) {
    const QString dir = qEnvironmentVariable("PELM_SHOTS_DIR");
    if (!dir.isEmpty()) w->grab().save(dir + u'/' + name + QStringLiteral(".png"));
}

}  // namespace

class TstCallScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // A test machine has no sound device: the multimedia framework plays into its null
    // audio output (set before the framework starts).
    void initTestCase() { qputenv("GST_PLUGIN_FEATURE_RANK", "fakeaudiosink:MAX"); }
    // Runs before each data row, not once per test. Tests leave a target name or phone in these
    // globals, and a leftover one would change the name line or the status line of the next
    // screen.
    void init() { core::GlobalVars::reset(); }
    // Runs after a row even when a check failed and returned early, so a test that stopped while
    // in English does not hand that language on to the next one.
    void cleanup() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
    void masking_data();
    void masking();
    void inCallActionsAndStatus();
    void transferPad_data();
    void transferPad();
    void transferTargetFromPhonebook_data();
    void transferTargetFromPhonebook();
    void incomingCallAlert();
    void roundControlsCarryTheirLabels_data();
    void roundControlsCarryTheirLabels();
    void webRtcTransferWaitsForItsOutcome_data();
    void webRtcTransferWaitsForItsOutcome();
    void webRtcCallLooksUpItsCustomer_data();
    void webRtcCallLooksUpItsCustomer();
    void webRtcAudioOutputGoesToTheCall();
    void buttonsFollowTheTextSize();
    void reportsOutOfOrderNeverReviveTheCall();
    void statusLineTexts_data();
    void statusLineTexts();
    void incomingCallIsAnsweredOnce();
    void webRtcCallIsDrivenThroughItsCallObject();
    void forwardingSendsOnlyChanges();
    void ratingIsSentOnce_data();
    void ratingIsSentOnce();
    void recordingAddresses_data();
    void recordingAddresses();
    void callLogCardKeepsNumbersMasked_data();
    void callLogCardKeepsNumbersMasked();
    void recordingDotTellsWhetherItPlays_data();
    void recordingDotTellsWhetherItPlays();
};

// Rows for which addresses count as a recording that may be played: web addresses with a host and
// no login inside. Everything else has to give no address at all.
void TstCallScreens::recordingAddresses_data() {
    QTest::addColumn<QString>("record");
    QTest::addColumn<bool>("playable");
    QTest::newRow("https") << "https://rec.pelm.vn/a/rec-1.wav" << true;
    QTest::newRow("http") << "http://rec.pelm.vn/rec-1.mp3" << true;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    QTest::newRow("javascript") << "javascript:alert(1)" << false;
    // Three slashes leave the host part empty, so the scheme alone is not enough to pass.
    QTest::newRow("no host") << "https:///rec.wav" << false;
    // Free text parses as a relative address without a scheme, which is refused like a foreign
    // scheme.
    QTest::newRow("not a url") << "bản ghi số 12" << false;
    // Same scheme and host as the accepted row; the user and password in front of the host are
    // what make the difference.
    QTest::newRow("credentials inside") << "https://user:pw@rec.pelm.vn/r.wav" << false;
    QTest::newRow("custom scheme") << "sip:101@pelm.vn" << false;
}

void TstCallScreens::recordingAddresses() {
    QFETCH(QString, record);
    QFETCH(bool, playable);
    // Checks only whether an address came back, not what it is.
    QCOMPARE(CallLogCard::playableRecording(record).has_value(), playable);
}

// The card's title masks a nameless party's number whatever the agent's switch
// says; the number line under it follows the switch. The detail lines: time and
// outcome, talk time in words, switchboard, own number, the number dialled.
void TstCallScreens::callLogCardKeepsNumbersMasked_data() {
    QTest::addColumn<bool>("enable");
    QTest::addColumn<QString>("numberLine");  // "" for none
    // With masking on, the number line is left out altogether, not shown in masked form.
    QTest::newRow("masking on") << true << "";
    QTest::newRow("masking off") << false << "0901234567";
}

void TstCallScreens::callLogCardKeepsNumbersMasked() {
    QFETCH(bool, enable);
    QFETCH(QString, numberLine);
    MyCall call;
    // A QDateTime built without a zone is local time, so the expected "09:05" holds in any time
    // zone as long as the card formats in local time too.
    call.callDate = QDateTime(QDate(2026, 3, 14), QTime(9, 5)).toSecsSinceEpoch();
    call.callerInfo = {QStringLiteral("0901234567"), QString()};
    call.receiverInfo = {QStringLiteral("101"), QStringLiteral("Lan")};
    call.typeInfo.callType = QStringLiteral("IN");
    call.statusInfo.status = QStringLiteral("ANSWERED");
    // In seconds: 125 is 2 × 60 + 5, shown further down as "02 phút 05 giây".
    call.time.duration = 125;
    call.dial = QStringLiteral("84901234567");
    call.did = {QStringLiteral("02873000123"), QStringLiteral("PELM"), QStringLiteral("tong-dai")};
    // Refused by playableRecording because of its scheme, which leads the card into its branch
    // without a player.
    call.record = QStringLiteral("javascript:alert(1)");
    // Declared before the card on purpose: the card is destroyed first and leaves its parent. In
    // the opposite order the host would delete a child that lives on the stack.
    QWidget host;
    // Prefix 3 and suffix -2 keep "090" and "67" of 0901234567, which gives the title "090****67"
    // in both rows.
    CallLogCard card(call, auth::HidePhoneNumberOptions{enable, 3, -2}, &host);
    QCOMPARE(card.titleLabel()->text(), QStringLiteral("090****67"));
    // The log's row says the same; its second line follows the switch.
    CallLogDelegate row(user_interface::Scale::current());
    row.setHideOptions(auth::HidePhoneNumberOptions{enable, 3, -2});
    QCOMPARE(row.titleOf(call), QStringLiteral("090****67"));
    // The second line ends with the full number exactly when masking is off, hence the comparison
    // with the negated switch.
    QCOMPARE(row.subtitleOf(call).endsWith(QStringLiteral("0901234567")), !enable);
    // A name takes the place of the masked number in the title. This one is cut after 14
    // characters, "Nguyễn Thị Lan", and three dots are added.
    call.callerInfo.name = QStringLiteral("Nguyễn Thị Lan Anh");  // 18 characters
    QCOMPARE(row.titleOf(call), QStringLiteral("Nguyễn Thị Lan..."));
    call.callerInfo.name.clear();
    QStringList expected{QStringLiteral("09:05 Cuộc gọi đến")};
    if (!numberLine.isEmpty()) expected << numberLine;
    // Of the three switchboard fields the line joins the first and the last; the middle one,
    // "PELM", does not appear.
    expected << QStringLiteral("Thời gian gọi: 02 phút 05 giây")
             << QStringLiteral("Tổng đài: 02873000123 - tong-dai")
             << QStringLiteral("Số nội bộ: 101") << QStringLiteral("Số gọi (Alias): 84901234567");
    // Splitting at line breaks compares the number and order of the lines as well as their texts,
    // so an empty line left in place of the hidden number would fail.
    QCOMPARE(card.detailsLabel()->text().split(u'\n'), expected);
    // A recording that may not be played: no player, its note, and the dot red.
    QVERIFY(!card.player());
    // Uses isHidden and not isVisible because the host is not shown here: isVisible would be false
    // for every child, whatever the card decided.
    QVERIFY(!card.recordingNote()->isHidden());
    QVERIFY(!card.recordingReachable());
    // The card itself places no call; it emits a signal, and one click must give exactly one.
    QSignalSpy back(&card, &CallLogCard::callBackRequested);
    card.callBackButton()->click();
    QCOMPARE(back.size(), 1);
}

// The detail's dot is green once the multimedia back end could load the recording (a
// WAV the fake backend serves, over HTTPS with its own authority), red when it cannot:
// not on the server, or nobody listening at the address.
void TstCallScreens::recordingDotTellsWhetherItPlays_data() {
    QTest::addColumn<QString>("path");  // on the fake backend; "" for a port nobody listens on
    QTest::addColumn<bool>("reachable");
    QTest::newRow("served") << "/media/recordings/rec-0.wav" << true;
    QTest::newRow("not on the server") << "/media/recordings/gone.wav" << false;
    QTest::newRow("nobody listening") << "" << false;
}

void TstCallScreens::recordingDotTellsWhetherItPlays() {
    QFETCH(QString, path);
    QFETCH(bool, reachable);
    // Each row gets its own backend, so its address and recordings do not depend on the row
    // before.
    CallingWorld world;
    // For the row with an empty path this value is a placeholder and is replaced below.
    QString record = world.backend.url(path);
    if (path.isEmpty()) {
        // Listening on a free port and then letting the server go out of scope yields an address
        // where connections are refused. The port has to be read while the server still listens,
        // since it is gone once the block ends.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost));
        record = QStringLiteral("https://127.0.0.1:%1/rec-0.wav").arg(closed.serverPort());
    }
    MyCall call;
    call.callDate = QDateTime(QDate(2026, 3, 14), QTime(9, 5)).toSecsSinceEpoch();
    call.callerInfo = {QStringLiteral("0901234567"), QStringLiteral("Hoa")};
    call.receiverInfo = {QStringLiteral("101"), QStringLiteral("Lan")};
    call.typeInfo.callType = QStringLiteral("IN");
    call.statusInfo.status = QStringLiteral("ANSWERED");
    call.time.duration = 15;
    call.record = record;
    QWidget host;
    // Owned by the host through its parent, so it needs no delete and ends together with the
    // window.
    auto* card = new CallLogCard(call, auth::HidePhoneNumberOptions{}, &host);
    // Attached before the host is shown, so an outcome that comes early is still caught.
    QSignalSpy checked(card, &CallLogCard::recordingChecked);
    host.resize(420, 480);
    host.show();
    QVERIFY(card->player());
    QVERIFY(!card->recordingReachable());  // red until the recording was tried
    // The load runs in the multimedia back end and may be slow to start or to give up on an
    // address, hence the long limit. The wait ends as soon as the signal arrives.
    QVERIFY(checked.wait(20000));
    // The signal's argument and the card's own state are both checked, since listeners use one and
    // the dot's colour goes with the other.
    QCOMPARE(checked.first().first().toBool(), reachable);
    QCOMPARE(card->recordingReachable(), reachable);
    QWidget* dot = card->findChild<QWidget*>(QStringLiteral("RecordingReachable"));
    QVERIFY(dot);
    // Reads the pixel in the middle of the painted dot, away from its smoothed edge, where the
    // colour would be mixed with the background.
    const QColor shown = dot->grab().toImage().pixelColor(dot->width() / 2, dot->height() / 2);
    // Both sides go through rgb(), which sets alpha to opaque, so only the red, green and blue
    // parts are compared.
    QCOMPARE(shown.rgb(), QColor::fromRgba(reachable ? user_interface::colors::green
                                                     : user_interface::colors::failRed)
                              .rgb());
    shoot(&host, QStringLiteral("call_log_recording_%1").arg(reachable ? "green" : "red"));
}

// The rows fix how many characters stay readable at each end. The gap is four stars however many
// characters it hides: four in "090****567", seven in "+84****67", all twelve in the row with zero
// counts.
void TstCallScreens::masking_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<int>("prefix");
    QTest::addColumn<int>("suffix");
    QTest::addColumn<QString>("shown");
    QTest::newRow("off") << "0901234567" << false << 3 << -3 << "0901234567";
    // Eight digits with both counts at zero are shown whole, while twelve characters with the same
    // counts become "****". The length is therefore decided on before the counts are looked at.
    QTest::newRow("short shown whole") << "10234567" << true << 0 << 0 << "10234567";
    QTest::newRow("prefix and suffix") << "0901234567" << true << 3 << -3 << "090****567";
    QTest::newRow("nothing visible") << "+84901234567" << true << 0 << 0 << "****";
    // The plus sign counts as a character, so a prefix of 3 is "+84" and not "+849".
    QTest::newRow("plus kept in prefix") << "+84901234567" << true << 3 << -2 << "+84****67";
    // Counts that would show every character show none.
    QTest::newRow("oversized counts") << "0901234567" << true << 40 << -40 << "****";
    // 5 + 6 = 11 is more than the number's 10 characters. Joining both ends would repeat a digit
    // and reveal the whole number, so nothing is kept.
    QTest::newRow("kept ends overlap") << "0901234567" << true << 5 << -6 << "****";
    // The sign of the suffix does not matter: 3 keeps the last three, "567", just as -3 does in
    // the row "prefix and suffix".
    QTest::newRow("positive suffix as its size") << "0901234567" << true << 2 << 3 << "09****567";
}

void TstCallScreens::masking() {
    QFETCH(QString, number);
    QFETCH(bool, enable);
    QFETCH(int, prefix);
    QFETCH(int, suffix);
    QFETCH(QString, shown);
    QCOMPARE(hidePhone(number, auth::HidePhoneNumberOptions{enable, prefix, suffix}), shown);
}

// Follows one outgoing call from dialling to its end with the recorded engine. The connection
// arrives through the CurrentCallBloc, while the end is reported directly with setState.
void TstCallScreens::inCallActionsAndStatus() {
    Recorded rec;
    // Declared before the screen that holds its address, so it is destroyed after it.
    core::CurrentCallBloc current;
    // Has to be set before the screen is built. The screen gets an empty name below and falls back
    // on this one.
    core::GlobalVars::currentTargetName = QStringLiteral("Nguyễn Văn An");
    CallProcessing screen(rec.controls(true), QStringLiteral("0901234567"), QString(), false);
    screen.resize(420, 720);
    screen.setCurrentCall(&current);
    screen.show();
    // The name this app placed the call under; the number masked (no session here).
    QCOMPARE(screen.nameLabel()->text(), QStringLiteral("Nguyễn Văn An"));
    QCOMPARE(screen.numberLabel()->text(), QStringLiteral("****"));
    // The call is outgoing, as the last constructor argument says, and nothing has been reported
    // yet.
    QCOMPARE(screen.statusLabel()->text(), QStringLiteral("Đang gọi..."));

    auto watch = std::make_shared<foundation::StopWatch>();
    // Reports a confirmed call together with the stop watch the screen takes its running time
    // from.
    current.add(core::CurrentCallLoad{nullptr, core::SipCall{"0901234567", "", S::confirmed}, watch,
                                      false});
    // The dialling text has no colon, so one appearing means that the running time has replaced
    // it. The check retries because the event may be handled later than the call to add.
    QTRY_VERIFY(screen.statusLabel()->text().contains(u':'));
    // Takes milliseconds: 65 000 is 65 s, or 1 min 5 s.
    QCOMPARE(CallProcessing::timeText(65'000), QStringLiteral("01:05"));
    // Minutes are not carried into hours: 3 725 s is 62 × 60 + 5.
    QCOMPARE(CallProcessing::timeText(3'725'000), QStringLiteral("62:05"));  // as the bubble

    QTest::mouseClick(screen.muteButton(), Qt::LeftButton);
    // No hold report follows from the engine, so the change in the status line must come from the
    // click itself.
    QTest::mouseClick(screen.holdButton(), Qt::LeftButton);
    QVERIFY(screen.statusLabel()->text().contains(QStringLiteral("Tạm dừng")) ||
            screen.statusLabel()->text().contains(QStringLiteral("·")));
    QTest::mouseClick(screen.keypadButton(), Qt::LeftButton);
    QVERIFY(screen.keypad()->isVisible());
    // Each key goes out alone, never the text typed so far.
    QTest::mouseClick(screen.keypad()->key(u'5'), Qt::LeftButton);
    QTest::mouseClick(screen.keypad()->key(u'#'), Qt::LeftButton);
    // Keys typed on the keyboard go out as tones too (the pad takes the focus).
    QVERIFY(screen.keypad()->field()->hasFocus() || !screen.isActiveWindow());
    // Typing goes to the pad's field and not to the screen, which shows that the keyboard and the
    // painted keys share one path to sendDtmf.
    QTest::keyClicks(screen.keypad()->field(), QStringLiteral("9*"));
    // Exact list with order: a key that sent the whole field would give "5#" as its second entry.
    QCOMPARE(rec.tones, (QStringList{"5", "#", "9", "*"}));
    shoot(&screen, QStringLiteral("in-call-vi"));
    // Switched while the screen is up; the later checks expect English texts from the same widget,
    // so it must re-read its texts and not keep those it was built with.
    user_interface::CurrentLanguage::set(user_interface::Language::en);
    shoot(&screen, QStringLiteral("in-call-en"));
    QTest::mouseClick(screen.hangUpButton(), Qt::LeftButton);
    // The text changes on the click, before the engine has confirmed anything. The end itself is
    // reported on the next line.
    QCOMPARE(screen.statusLabel()->text(), QStringLiteral("Ending..."));
    screen.setState(S::ended);
    QCOMPARE(screen.statusLabel()->text(), QStringLiteral("End call"));
    // One entry per click and nothing for the key tones, which are logged in their own list.
    QCOMPARE(rec.actions, (QStringList{"mute", "hold", "hangUp"}));
    // Engines without hold or key tones hide those buttons.
    CallProcessing bare(rec.controls(false), QStringLiteral("101"), QStringLiteral("Lan"), false);
    QVERIFY(bare.holdButton()->isHidden());
    QVERIFY(bare.keypadButton()->isHidden());
    QVERIFY(!bare.muteButton()->isHidden());
}

void TstCallScreens::transferPad_data() {
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("status");
    QTest::newRow("taken: the call ends here") << true << QStringLiteral("Đang kết thúc...");
    // The prefix of a running time under ten minutes: a refused transfer must leave the call timer
    // on the status line.
    QTest::newRow("refused: told, the call goes on") << false << QStringLiteral("00:");
}

// The transfer pad opens only on a connected call, sends the typed number once,
// and a refusal is told with the call kept.
void TstCallScreens::transferPad() {
    QFETCH(bool, taken);
    QFETCH(QString, status);
    // Toasts are kept for the whole process, and one left from an earlier test would spoil the
    // counts below.
    user_interface::MyToast::reset();
    Recorded rec;
    rec.transferTaken = taken;
    core::CurrentCallBloc current;
    CallProcessing screen(rec.controls(true), QStringLiteral("0901234567"), QString(), false);
    screen.setCurrentCall(&current);
    screen.show();
    // Before the call connects the button is there but cannot be pressed, which differs from a
    // missing ability, where a button is hidden.
    QVERIFY(screen.transferButton()->isVisible());
    QVERIFY(!screen.transferButton()->isEnabled());
    auto watch = std::make_shared<foundation::StopWatch>();
    // Uses accepted where the in-call test uses confirmed; either state has to count as connected.
    current.add(
        core::CurrentCallLoad{nullptr, core::SipCall{"0901234567", "", S::accepted}, watch, false});
    QTRY_VERIFY(screen.transferButton()->isEnabled());
    // Opens the keypad first, so that the next click can show that the two pads replace each
    // other.
    QTest::mouseClick(screen.keypadButton(), Qt::LeftButton);
    QTest::mouseClick(screen.transferButton(), Qt::LeftButton);
    QVERIFY(screen.transferPad()->isVisible());
    QVERIFY(!screen.keypad()->isVisible());
    QTest::keyClicks(screen.transferPad()->field(), QStringLiteral("2001"));
    if (taken) {
        screen.resize(420, 760);
        shoot(&screen, QStringLiteral("in-call-transfer-vi"));
    }
    QTest::mouseClick(screen.transferPad()->callButton(), Qt::LeftButton);
    // Compared as a whole list: the typed number goes out in one piece and once, not key by key.
    QTRY_COMPARE(rec.transfers, QStringList{"2001"});
    QTRY_VERIFY(screen.statusLabel()->text().startsWith(status));
    if (taken) {
        // After an accepted transfer the button stays disabled, so the same call cannot be
        // referred a second time while it ends.
        QVERIFY(!screen.transferButton()->isEnabled());
        QCOMPARE(user_interface::MyToast::pendingCount(), 0);
    } else {
        QVERIFY(screen.transferButton()->isEnabled());
        // A toast may be waiting or already on screen when this is checked, so both are added up.
        // The sum must be one: the refusal is told once.
        QTRY_VERIFY(user_interface::MyToast::pendingCount() +
                        (user_interface::MyToast::current() ? 1 : 0) ==
                    1);
    }
    QVERIFY(rec.tones.isEmpty());  // the transfer number is no key tone
    user_interface::MyToast::reset();
}

void TstCallScreens::transferTargetFromPhonebook_data() {
    QTest::addColumn<bool>("webSocket");
    QTest::addColumn<bool>("taken");
    QTest::newRow("web socket: referred to the alias") << true << true;
    QTest::newRow("tls: a refusal keeps the call") << false << false;
}

// The transfer pad's phonebook button opens the picking phonebook over the call;
// only a contact's transfer button picks, the page closes and the call goes to the
// contact's extension. Back picks nothing.
void TstCallScreens::transferTargetFromPhonebook() {
    QFETCH(bool, webSocket);
    QFETCH(bool, taken);
    using W = core::WebRtcCallState;
    user_interface::MyToast::reset();
    CallingWorld world;
    {
        // The phonebook as a previous run stored it; the picker's own load cannot
        // reach a server here and keeps that list.
        ContactsBloc stored(world.repository);
        // Loads the contacts while the backend can be used; the wait below makes sure they are in
        // before the picker opens.
        stored.add(GetContactsEvent{});
        QTRY_VERIFY(stored.state().is(ContactsState::Kind::ContactsLoaded));
    }
    foundation::Navigator nav;
    nav.resize(420, 760);
    // Attached before any page is opened, because openWebRtcCall puts its screen on the attached
    // navigator. It is detached at the end, while the navigator is still alive.
    core::NavigationKeys::navState().attach(&nav);
    nav.show();
    StandInWebRtcCall call(core::WebRtcDirection::outgoing, QStringLiteral("0901234567"),
                           QString());
    Recorded rec;
    rec.transferTaken = taken;
    CallProcessing* screen = nullptr;
    // The two rows reach the same screen by different routes: one is opened from a call object
    // that answers through signals, the other is pushed by hand with recorded callbacks and told
    // its state directly.
    if (webSocket) {
        QVERIFY(CallScreens::openWebRtcCall(&call));
        screen = nav.findChild<CallProcessing*>();
        // Without a connected state the transfer button stays disabled and the clicks below would
        // do nothing.
        call.report(W::confirmed);
    } else {
        screen = new CallProcessing(rec.controls(true), QStringLiteral("0901234567"), QString(),
                                    false, &nav);
        nav.push(new foundation::PageRoute(screen));
        screen->setState(S::confirmed);
    }
    QVERIFY(screen);
    QTRY_VERIFY(screen->isVisible());
    QTest::mouseClick(screen->transferButton(), Qt::LeftButton);
    QVERIFY(screen->transferPad()->contactsButton()->isVisible());
    // Both pads are the same kind of widget, but the phonebook button belongs to the transfer pad
    // alone: a contact makes no sense as a key tone.
    QVERIFY(!screen->keypad()->contactsButton()->isVisible());

    // Returns null on failure and leaves the check to the caller, because QVERIFY returns without
    // a value and cannot be used in a lambda that has a result.
    const auto openPicker = [&]() -> TransferContactPicker* {
        QTest::mouseClick(screen->transferPad()->contactsButton(), Qt::LeftButton);
        TransferContactPicker* picker = screen->transferPicker();
        if (!picker || !QTest::qWaitFor([picker] { return picker->isVisible(); }, 3000))
            return nullptr;
        return picker;
    };
    // Back: nothing is transferred.
    TransferContactPicker* picker = openPicker();
    QVERIFY(picker);
    QTest::mouseClick(picker->backButton(), Qt::LeftButton);
    // Waits until the page has closed and the screen has forgotten it. The old pointer must not be
    // used after this, which is why the picker is fetched again below.
    QTRY_VERIFY(!screen->transferPicker());

    picker = openPicker();
    QVERIFY(picker);
    PhonebookTab* book = picker->phonebook();
    // The rows come from the stored contacts and are filled in after the page opens, so the search
    // for a contact below has to wait for them.
    QTRY_VERIFY(book->model()->rowCount() > 12);
    QTRY_VERIFY(!picker->findChild<QLabel*>(QStringLiteral("TransferContactPickerTitle"))
                     ->text()
                     .isEmpty());
    QCOMPARE(picker->findChild<QLabel*>(QStringLiteral("TransferContactPickerTitle"))->text(),
             QStringLiteral("Danh bạ chuyển cuộc gọi"));
    // Changed while the picker is open, so its title must follow without the page being reopened.
    user_interface::CurrentLanguage::set(user_interface::Language::en);
    QCOMPARE(picker->findChild<QLabel*>(QStringLiteral("TransferContactPickerTitle"))->text(),
             QStringLiteral("Call forwarding contacts"));
    if (!qEnvironmentVariableIsEmpty("PELM_SHOTS_DIR")) {
        QTest::qWait(400);
        shoot(&nav, QStringLiteral("in-call-transfer-contacts-en"));
    }
    user_interface::CurrentLanguage::set(user_interface::Language::vi);
    // -1 marks "not found". Should several contacts match, the last one wins, which is enough
    // because any of them serves.
    int row = -1, noAlias = -1;
    for (int i = 0; i < book->model()->rowCount(); ++i) {
        const Contact* c = book->model()->at(i).contact();
        // Some rows of the list carry no contact and must be passed over before their fields are
        // read.
        if (!c) continue;
        if (c->sipAlias == QLatin1String("103")) row = i;
        if (c->sipAlias.isEmpty()) noAlias = i;
    }
    // Guards the fixture: without both contacts the clicks below would use an invalid index and
    // prove nothing.
    QVERIFY(row >= 0 && noAlias >= 0);
    QSignalSpy opened(book, &PhonebookTab::contactOpened);
    // Worked out anew on each use, because visualRect is relative to the viewport and changes with
    // every scroll.
    const auto rectOf = [&](int i) { return book->view()->visualRect(book->model()->index(i, 0)); };
    // Scrolls first and measures afterwards; in the other order the click would land where the row
    // used to be. The button is painted by the delegate and is no widget, so its place is computed
    // with a delegate of the same scale and clicked on the viewport.
    const auto pressButtonOf = [&](int i) {
        book->view()->scrollTo(book->model()->index(i, 0));
        const QRect r = rectOf(i);
        QTest::mouseClick(
            book->view()->viewport(), Qt::LeftButton, {},
            PhonebookDelegate(user_interface::Scale::current()).callButtonRect(r).center());
    };
    // A tap on the row and a contact without an extension pick nothing.
    book->view()->scrollTo(book->model()->index(row, 0));
    QTest::mouseClick(book->view()->viewport(), Qt::LeftButton, {}, rectOf(row).center());
    pressButtonOf(noAlias);
    // Gives a wrongly accepted pick time to close the page before the next lines check that
    // nothing happened.
    QTest::qWait(50);
    // The same page must still be open, compared by pointer so that one closed and opened anew
    // would not pass.
    QCOMPARE(screen->transferPicker(), picker);
    QCOMPARE(opened.count(), 0);
    if (!qEnvironmentVariableIsEmpty("PELM_SHOTS_DIR")) {
        book->view()->scrollToTop();
        QTest::qWait(400);
        shoot(&nav, QStringLiteral("in-call-transfer-contacts-vi"));
    }
    pressButtonOf(row);
    QTRY_VERIFY(!screen->transferPicker());
    if (webSocket) {
        // The contact's extension goes out, not its name or phone number.
        QTRY_VERIFY(call.asked.contains(QStringLiteral("refer 103")));
        Q_EMIT call.referFinished(true);
        QTRY_COMPARE(screen->statusLabel()->text(), QStringLiteral("Đang kết thúc..."));
    } else {
        // The pick ran through the recorded callback, which refuses in this row, so the call stays
        // and the refusal is told once.
        QTRY_COMPARE(rec.transfers, QStringList{"103"});
        QTRY_VERIFY(user_interface::MyToast::pendingCount() +
                        (user_interface::MyToast::current() ? 1 : 0) ==
                    1);
        QVERIFY(screen->transferButton()->isEnabled());
    }
    // Counted at the very end, so it also covers Back, the tap on the row and the contact without
    // an extension. The hand-built screen has nothing to do with the call object and must leave it
    // alone.
    QCOMPARE(call.asked.filter(QStringLiteral("refer")).size(), webSocket ? 1 : 0);
    core::NavigationKeys::navState().detach();
    user_interface::MyToast::reset();
}

// The ring of an incoming call: a tone of our own (a sound file the media module
// plays), a notice naming the caller, stopped once; "Không xác định" when nothing
// names the caller.
void TstCallScreens::incomingCallAlert() {
    const QByteArray tone = IncomingCallAlert::ringTone();
    // The marks of a WAV file: "RIFF" in bytes 0 to 3 and "WAVE" in bytes 8 to 11.
    QVERIFY(tone.startsWith("RIFF") && tone.mid(8, 4) == "WAVE");
    // 48 044 bytes in all: the usual 44-byte WAV header and 48 000 bytes of sound.
    QCOMPARE(tone.size(), 44 + 8000 * 2 * 3);
    QCOMPARE(IncomingCallAlert::title(), QStringLiteral("Cuộc gọi đến"));
    QCOMPARE(IncomingCallAlert::body(QStringLiteral("Nguyễn Văn An"), QStringLiteral("0901234567")),
             QStringLiteral("Nguyễn Văn An · 0901234567"));
    // Without a name the number stands alone, with no separator in front of it.
    QCOMPARE(IncomingCallAlert::body({}, QStringLiteral("101")), QStringLiteral("101"));
    QCOMPARE(IncomingCallAlert::body({}, {}), QStringLiteral("Không xác định"));
    // One instance for the whole process, so the test has to leave it silent. Both spies are
    // attached before the first start.
    auto& alert = IncomingCallAlert::instance();
    QSignalSpy rang(&alert, &IncomingCallAlert::rang);
    QSignalSpy stopped(&alert, &IncomingCallAlert::stopped);
    alert.start(QString(), QStringLiteral("0901234567"));
    alert.start(QString(), QStringLiteral("0901234567"));  // one ring per call
    QCOMPARE(rang.size(), 1);
    QVERIFY(alert.ringing());
    alert.stop();
    // A second stop finds nothing ringing and must not emit again, so callers may stop without
    // asking first.
    alert.stop();
    QCOMPARE(stopped.size(), 1);
    QVERIFY(!alert.ringing());
}

void TstCallScreens::webRtcTransferWaitsForItsOutcome_data() {
    QTest::addColumn<int>("outcome");  // 0 taken, 1 refused, 2 the call ended meanwhile
    QTest::addColumn<bool>("done");
    QTest::newRow("taken and answered") << 0 << true;
    QTest::newRow("refused or failed") << 1 << false;
    QTest::newRow("call handed over") << 2 << true;
}

// A WebSocket transfer is done only once the far end says so; a refusal tells
// the agent "Không chuyển được cuộc gọi" and the call goes on.
void TstCallScreens::webRtcTransferWaitsForItsOutcome() {
    QFETCH(int, outcome);
    QFETCH(bool, done);
    using W = core::WebRtcCallState;
    user_interface::MyToast::reset();
    foundation::Navigator nav;
    core::NavigationKeys::navState().attach(&nav);
    nav.show();
    StandInWebRtcCall call(core::WebRtcDirection::outgoing, QStringLiteral("101"), QString());
    QVERIFY(CallScreens::openWebRtcCall(&call));
    auto* screen = nav.findChild<CallProcessing*>();
    QVERIFY(screen);
    call.report(W::confirmed);
    QTest::mouseClick(screen->transferButton(), Qt::LeftButton);
    for (QChar key : {u'1', u'0', u'2'})
        QTest::mouseClick(screen->transferPad()->key(key), Qt::LeftButton);
    QTest::mouseClick(screen->transferPad()->callButton(), Qt::LeftButton);
    // The request goes out with the click, before any answer, and carries the keys joined into one
    // number.
    QVERIFY(call.asked.contains(QStringLiteral("refer 102")));
    // Leaves time for a screen that finished on sending alone to show it; the button must still be
    // disabled after that.
    QTest::qWait(200);
    QVERIFY(!screen->transferButton()->isEnabled());  // waiting for the far end
    // The call can end before an outcome is reported. With a transfer under way that counts as a
    // success, so no failure may be told.
    if (outcome == 2)
        call.report(W::ended);
    else
        Q_EMIT call.referFinished(outcome == 0);
    if (done) {
        // Either text will do, since an accepted transfer shows the call as ending and a reported
        // end shows it as ended.
        QTRY_VERIFY(screen->statusLabel()->text() == QStringLiteral("Đang kết thúc...") ||
                    screen->statusLabel()->text() == QStringLiteral("Kết thúc cuộc gọi"));
        QVERIFY(!user_interface::MyToast::current() && !user_interface::MyToast::pendingCount());
    } else {
        QTRY_VERIFY(user_interface::MyToast::current() || user_interface::MyToast::pendingCount());
        // The message can be read only from a toast on screen; one that is still waiting is merely
        // known to exist.
        if (user_interface::MyToast::current())
            QCOMPARE(user_interface::MyToast::current()->message(),
                     QStringLiteral("Không chuyển được cuộc gọi"));
        // The button comes back after a refusal, so the agent can try another number on the same
        // call.
        QTRY_VERIFY(screen->transferButton()->isEnabled());
    }
    core::NavigationKeys::navState().detach();
    user_interface::MyToast::reset();
}

void TstCallScreens::webRtcCallLooksUpItsCustomer_data() {
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QString>("firstIdentity");  // as the call's first report has it
    QTest::addColumn<QString>("laterIdentity");  // as a later report brings it
    QTest::addColumn<QString>("dialledAs");      // the target this app placed it under
    QTest::addColumn<QString>("lookedUp");       // as sent; "" when no lookup is made
    // A leading zero is dropped for the lookup: 0981230007 is sent as 981230007.
    QTest::newRow("incoming mobile") << true << "0981230007"
                                     << ""
                                     << ""
                                     << "981230007";
    // Only the plus is dropped; the country code stays, so this form differs from the one with a
    // leading zero.
    QTest::newRow("incoming +84") << true << "+84901234500"
                                  << ""
                                  << ""
                                  << "84901234500";
    QTest::newRow("outgoing, number in a later report") << false << ""
                                                        << "0981230007"
                                                        << "0981230007"
                                                        << "981230007";
    // The identity is an extension that would not be looked up, so the dialled mobile number is
    // used in its place.
    QTest::newRow("outgoing through an extension to a dialled mobile") << false << "9001"
                                                                       << ""
                                                                       << "0981230007"
                                                                       << "981230007";
    // The target may be a name as well as a number. Neither this name nor the extension 103
    // qualifies for a lookup.
    QTest::newRow("colleague: no lookup") << false << "103"
                                          << ""
                                          << "Lê Thu Trang"
                                          << "";
    // As long as a mobile number and starting with zero too, so length alone does not decide.
    QTest::newRow("landline: no lookup") << true << "0281234567"
                                         << ""
                                         << ""
                                         << "";
}

// A WebSocket call looks its customer up by the other party's number as the TLS
// screen does, and the line "Khách hàng: …" shows it; an extension or a colleague
// is no customer and costs no request.
void TstCallScreens::webRtcCallLooksUpItsCustomer() {
    QFETCH(bool, incoming);
    QFETCH(QString, firstIdentity);
    QFETCH(QString, laterIdentity);
    QFETCH(QString, dialledAs);
    QFETCH(QString, lookedUp);
    using W = core::WebRtcCallState;
    CallingWorld world;
    // The saved domain sends the lookup to this world's backend. It must be in place before the
    // screen opens.
    core::SessionStore().saveDomain(world.backend.domain());
    auto& locator = foundation::Locator::instance();
    // The locator outlives each test, so it is emptied before this world's client is registered
    // and once more at the end, where no later test should find it.
    locator.reset();
    locator.registerSingleton<foundation::net::HttpClient>(world.http);
    // Set only when the row has a target; init cleared the one from the row before.
    if (!dialledAs.isEmpty()) core::GlobalVars::currentTargetName = dialledAs;
    foundation::Navigator nav;
    nav.resize(420, 760);
    core::NavigationKeys::navState().attach(&nav);
    nav.show();
    StandInWebRtcCall call(
        incoming ? core::WebRtcDirection::incoming : core::WebRtcDirection::outgoing, firstIdentity,
        QString());
    QVERIFY(CallScreens::openWebRtcCall(&call));
    auto* screen = nav.findChild<CallProcessing*>();
    QVERIFY(screen);
    if (!laterIdentity.isEmpty()) {
        // The identity is changed before the report, because the report is what makes the screen
        // read it again.
        call.setIdentity(laterIdentity);
        call.report(W::progress);
        QCOMPARE(screen->remoteNumber(), laterIdentity);
    }
    call.report(W::confirmed);
    const QString path = QStringLiteral("/apiv2/v2/ob-campaign/get-phonestock");
    if (lookedUp.isEmpty()) {
        // There is no event to wait for when nothing should happen, so a short pause gives a wrong
        // request time to reach the backend.
        QTest::qWait(200);
        QCOMPARE(world.backend.requestsTo(path).size(), 0);
        QVERIFY(screen->customerLabel()->isHidden());
    } else {
        QTRY_VERIFY(screen->customerLabel()->isVisible());
        QCOMPARE(screen->customerLabel()->text(), QStringLiteral("Nguyễn Văn An"));
        // Fact 1 is the membership tier; fact 0 is the date of the last purchase.
        QCOMPARE(screen->factValue(1)->text(), QStringLiteral("VIP"));
        const auto sent = world.backend.requestsTo(path);
        QCOMPARE(sent.size(), 1);  // once, also when a later report repeats the number
        // Compared decoded, so that the way the number is escaped in the query plays no part.
        QCOMPARE(sent.first().query.queryItemValue(QStringLiteral("phone"), QUrl::FullyDecoded),
                 lookedUp);
    }
    core::NavigationKeys::navState().detach();
    locator.reset();
}

// The output chosen on a WebSocket call goes to the call by the device's name (the
// web engine's ids are not the system's); a refusal from the engine is told.
void TstCallScreens::webRtcAudioOutputGoesToTheCall() {
    using W = core::WebRtcCallState;
    user_interface::MyToast::reset();
    foundation::Navigator nav;
    core::NavigationKeys::navState().attach(&nav);
    nav.show();
    StandInWebRtcCall call(core::WebRtcDirection::outgoing, QStringLiteral("101"), QString());
    QVERIFY(CallScreens::openWebRtcCall(&call));
    auto* screen = nav.findChild<CallProcessing*>();
    QVERIFY(screen);
    call.report(W::confirmed);
    // Depends on the machine and may be empty, in which case the switch is left out while the
    // refusal below is still tested.
    const auto routes = screen->audioRoutes()->available();
    if (!routes.isEmpty()) {
        QVERIFY(screen->audioRoutes()->switchTo(routes.last().id));
        // Filtering for "audio " and comparing the whole list shows that the device name was sent
        // and sent once, not the id given to switchTo.
        QCOMPARE(call.asked.filter(QStringLiteral("audio ")),
                 QStringList(QStringLiteral("audio ") + routes.last().name));
    }
    // Switching, or doing nothing, must not tell the agent anything so far; the next signal is
    // then the sole cause of a toast.
    QCOMPARE(user_interface::MyToast::pendingCount() + (user_interface::MyToast::current() ? 1 : 0),
             0);
    Q_EMIT call.audioOutputChanged(false);
    QTRY_COMPARE(
        user_interface::MyToast::pendingCount() + (user_interface::MyToast::current() ? 1 : 0), 1);
    QVERIFY(call.asked.filter(QStringLiteral("hangup")).isEmpty());  // the call goes on
    core::NavigationKeys::navState().detach();
    user_interface::MyToast::reset();
    // Placed last because QSKIP leaves the function at once: the refusal has been checked and the
    // shared state restored by then.
    if (routes.isEmpty()) QSKIP("no audio output on this machine: the switch itself was not run");
}

// The pads' keys and the in-call buttons grow with the user's text size, and the
// key labels still fit them.
void TstCallScreens::buttonsFollowTheTextSize() {
    struct Sizes {
        int dialKey, inCallKey, callButton;
    };
    // Builds new widgets on each call, so that the sizes are taken with the text size in force at
    // that moment.
    const auto measure = [] {
        Recorded rec;
        DialPad dial(user_interface::Scale::current());
        CallProcessing screen(rec.controls(true), QStringLiteral("0901234567"), QString(), false);
        QPushButton* key = dial.key(u'7');
        const QFontMetrics fm(key->font());
        const QRect label = fm.boundingRect(QRect(), Qt::AlignCenter, key->text());
        // A label larger than its key yields all zeros, which the checks for a size above zero
        // turn into a failure.
        if (label.width() > key->width() || label.height() > key->height()) return Sizes{};
        return Sizes{key->width(), screen.keypad()->key(u'7')->width(),
                     screen.hangUpButton()->width()};
    };
    const Sizes normal = measure();
    user_interface::FontSizeValue::set(24);
    const Sizes large = measure();
    // Restored before the first check, since a failing QVERIFY returns at once and would leave the
    // large text to the tests that follow.
    user_interface::FontSizeValue::set(user_interface::FontSizeValue::defaultSize);
    QVERIFY(normal.dialKey > 0 && large.dialKey > 0);  // labels fit
    QVERIFY(large.dialKey > normal.dialKey);
    QVERIFY(large.inCallKey > normal.inCallKey);
    QVERIFY(large.callButton > normal.callButton);
    QVERIFY(normal.inCallKey <= normal.dialKey);  // the in-call pads are a little smaller
}

void TstCallScreens::reportsOutOfOrderNeverReviveTheCall() {
    Recorded rec;
    CallProcessing screen(rec.controls(true), QStringLiteral("101"), QStringLiteral("Lan"), false);
    // Once ended, the later confirmed and progress reports must change nothing, as an engine may
    // deliver them late.
    screen.setState(S::ended);
    screen.setState(S::confirmed);
    screen.setState(S::progress);
    QCOMPARE(screen.statusLabel()->text(), QStringLiteral("Kết thúc cuộc gọi"));
    // A final state may still be replaced by another final one: after ended, failed changes the
    // text to that of a failed outgoing call.
    screen.setState(S::failed);
    QCOMPARE(screen.statusLabel()->text(), QStringLiteral("Đã kết thúc"));
}

void TstCallScreens::statusLineTexts_data() {
    QTest::addColumn<bool>("incoming");
    QTest::addColumn<QString>("targetPhone");  // the number the phonebook named
    QTest::addColumn<int>("state");            // -1: no report yet
    QTest::addColumn<QString>("vi");
    QTest::addColumn<QString>("en");
    // With no target phone known, the text names no number, even though the screen itself was
    // given one.
    QTest::newRow("calling a bare number") << false << "" << -1 << "Đang gọi..."
                                           << "Calling...";
    QTest::newRow("calling a named contact, in progress")
        << false << "0901234567" << int(S::progress) << "Đang gọi 090****67..."
        << "Calling 090****67...";
    // Three digits are short enough to be shown whole, so the extension appears without stars.
    QTest::newRow("calling an extension")
        << false << "101" << int(S::connecting) << "Đang gọi 101..."
        << "Calling 101...";
    QTest::newRow("ringing") << true << "" << int(S::progress) << "Đang gọi đến..."
                             << "Incoming call...";
    // The same state reads differently by direction: an incoming call that failed was "rejected",
    // an outgoing one merely "ended".
    QTest::newRow("incoming failed") << true << "" << int(S::failed) << "Đã từ chối"
                                     << "Rejected";
    QTest::newRow("outgoing failed") << false << "" << int(S::failed) << "Đã kết thúc"
                                     << "Ended";
    QTest::newRow("ended") << true << "" << int(S::ended) << "Kết thúc cuộc gọi"
                           << "End call";
}

// The status line's texts: the dialled number masked by the agent's prefix and
// suffix even with masking switched off, a refused incoming call "rejected".
void TstCallScreens::statusLineTexts() {
    QFETCH(bool, incoming);
    QFETCH(QString, targetPhone);
    QFETCH(int, state);
    QFETCH(QString, vi);
    QFETCH(QString, en);
    Recorded rec;
    // Set before the screen is built; the empty case keeps the cleared value from init.
    if (!targetPhone.isEmpty()) core::GlobalVars::currentTargetPhone = targetPhone;
    // Switched off, yet with counts: 0901234567 has to appear as "090****67" all the same.
    const auth::HidePhoneNumberOptions off{false, 3, -2};
    CallProcessing screen(rec.controls(true), QStringLiteral("0901234567"), QString(), incoming);
    if (state >= 0) screen.setState(S(state));
    // Before an outgoing call connects, the line as an agent with those options sees it.
    const bool beforeConnect =
        !incoming && (state < 0 || state == int(S::progress) || state == int(S::connecting));
    // Before an outgoing call connects, the text is taken from callingText with the options above,
    // because no session supplies them here; in the other rows it is read from the label. The
    // localization is looked up on each call, so the lambda follows the language change below.
    const auto shown = [&] {
        return beforeConnect ? CallProcessing::callingText(
                                   calling::ModuleLocalization::of(&screen).calling, off)
                             : screen.statusLabel()->text();
    };
    QCOMPARE(shown(), vi);
    user_interface::CurrentLanguage::set(user_interface::Language::en);
    QCOMPARE(shown(), en);
    user_interface::CurrentLanguage::set(user_interface::Language::vi);
    core::GlobalVars::currentTargetPhone.reset();
}

void TstCallScreens::incomingCallIsAnsweredOnce() {
    Recorded rec;
    CallProcessing screen(rec.controls(false), QStringLiteral("0987654321"),
                          QStringLiteral("Trần Thị Bích"), true);
    screen.show();
    QVERIFY(screen.answerButton()->isVisible());
    QCOMPARE(screen.nameLabel()->text(), QStringLiteral("Trần Thị Bích"));
    QTest::mouseClick(screen.answerButton(), Qt::LeftButton);
    // Gone with the click, before any report, so a second press cannot answer twice.
    QVERIFY(!screen.answerButton()->isVisible());
    // The engine's own report of the answered call must not ask for an answer again.
    screen.setState(S::accepted);
    QCOMPARE(rec.actions, QStringList{"answer"});
    // The customer's name above the party; of the facts only those known.
    QVERIFY(screen.factsBox()->isHidden());
    // The third argument is left out, so the date of the last purchase is unknown and its line
    // stays hidden, while the tier keeps its fixed place at index 1.
    screen.setCustomer(QStringLiteral("Trần Thị Bích"), QStringLiteral("VIP"));
    QCOMPARE(screen.customerLabel()->text(), QStringLiteral("Trần Thị Bích"));
    QVERIFY(screen.factLabel(0)->isHidden());
    QCOMPARE(screen.factLabel(1)->text(), QStringLiteral("Hạng thành viên"));
    QCOMPARE(screen.factValue(1)->text(), QStringLiteral("VIP"));
    // A second call adds to the same lines: the date now appears and the tier stays.
    screen.setCustomer(QStringLiteral("Trần Thị Bích"), QStringLiteral("VIP"),
                       QStringLiteral("12/03/2026"));
    QCOMPARE(screen.factLabel(0)->text(), QStringLiteral("Ngày mua gần nhất"));
    QCOMPARE(screen.factValue(0)->text(), QStringLiteral("12/03/2026"));
    QVERIFY(screen.factLabel(0)->isVisible() && screen.factValue(1)->isVisible());
}

// Every round control carries its label under it (and as its tooltip): in the
// active language, except the TLS engine's screen, whose labels are Vietnamese.
void TstCallScreens::roundControlsCarryTheirLabels_data() {
    // The language is English in both rows, so the labels of the TLS row show that its flag
    // outranks the active language.
    QTest::addColumn<bool>("tls");
    QTest::addColumn<QStringList>("labels");  // transfer, hold, mic, keypad, hang up, audio
    QTest::newRow("web, en") << false << QStringList{"Call transfer", "Pause",  "Off Mic",
                                                     "Key board",     "Finish", "Loa ngoài"};
    QTest::newRow("tls, en") << true << QStringList{"Chuyển máy", "Giữ máy",  "Tắt mic",
                                                    "Bàn phím",   "Kết thúc", "Loa ngoài"};
}

void TstCallScreens::roundControlsCarryTheirLabels() {
    QFETCH(bool, tls);
    QFETCH(QStringList, labels);
    user_interface::CurrentLanguage::set(user_interface::Language::en);
    Recorded rec;
    CallControls controls = rec.controls(true);
    // Set on the copy before it goes to the constructor, which is where the screen gets its
    // controls.
    controls.vietnameseLabels = tls;
    CallProcessing screen(controls, QStringLiteral("0987654321"), QString(), false);
    screen.resize(420, 760);
    screen.show();
    screen.setState(S::confirmed);
    // In the order of the "labels" column; the two lists must be changed together.
    const QList<QPushButton*> buttons{screen.transferButton(), screen.holdButton(),
                                      screen.muteButton(),     screen.keypadButton(),
                                      screen.hangUpButton(),   screen.outputButton()};
    QStringList shown;
    for (QPushButton* b : buttons) {
        QLabel* caption = screen.captionOf(b);
        // The button's object name goes into the failure message, as the loop alone would not tell
        // which control lacks its label.
        QVERIFY2(caption && caption->isVisible(), qPrintable(b->objectName()));
        QCOMPARE(b->toolTip(), caption->text());
        shown << caption->text();
    }
    QCOMPARE(shown, labels);
    // A control that goes goes with its label.
    QVERIFY(!screen.captionOf(screen.answerButton())->isVisible());
    shoot(&screen,
          tls ? QStringLiteral("in-call-labels-tls-en") : QStringLiteral("in-call-labels-web-en"));
}

// The WebSocket in-call screen as the frame opens it: every control reaches the
// call object, and the screen follows the call's own reports.
void TstCallScreens::webRtcCallIsDrivenThroughItsCallObject() {
    using W = core::WebRtcCallState;
    foundation::Navigator nav;
    nav.resize(420, 760);
    core::NavigationKeys::navState().attach(&nav);
    nav.show();
    StandInWebRtcCall call(core::WebRtcDirection::incoming, QStringLiteral("0987654321"),
                           QStringLiteral("Trần Thị Bích"));
    QVERIFY(CallScreens::openWebRtcCall(&call));
    // The call already has its screen, so the second request is refused and findChild below has
    // one screen to find.
    QVERIFY(!CallScreens::openWebRtcCall(&call));  // once per call
    auto* screen = nav.findChild<CallProcessing*>();
    QVERIFY(screen);
    QTRY_VERIFY(screen->isVisible());
    QCOMPARE(screen->nameLabel()->text(), QStringLiteral("Trần Thị Bích"));
    QCOMPARE(screen->statusLabel()->text(), QStringLiteral("Đang gọi đến..."));
    QVERIFY(screen->answerButton()->isVisible());
    // Unlike transfer on a call still dialling, only visibility is asked here, while the call is
    // still ringing.
    for (QPushButton* b : {screen->muteButton(), screen->holdButton(), screen->keypadButton(),
                           screen->transferButton()})
        QVERIFY2(b->isVisible(), qPrintable(b->objectName()));

    QTest::mouseClick(screen->answerButton(), Qt::LeftButton);
    call.report(W::confirmed);
    QVERIFY(!screen->answerButton()->isVisible());
    // The click sends the request; the call object then reports the change by hand, and the
    // button's checked state must agree with that report. Muting and holding are tried in both
    // directions.
    QTest::mouseClick(screen->muteButton(), Qt::LeftButton);
    call.report(W::muted);
    QVERIFY(screen->muteButton()->isChecked());
    QTest::mouseClick(screen->muteButton(), Qt::LeftButton);
    call.report(W::unmuted);
    QVERIFY(!screen->muteButton()->isChecked());
    QTest::mouseClick(screen->holdButton(), Qt::LeftButton);
    call.report(W::hold);
    QVERIFY(screen->statusLabel()->text().contains(QStringLiteral("Giữ máy")));
    QTest::mouseClick(screen->holdButton(), Qt::LeftButton);
    call.report(W::unhold);
    QVERIFY(!screen->holdButton()->isChecked());
    QVERIFY(!screen->statusLabel()->text().contains(QStringLiteral("Giữ máy")));

    // Keys go out one by one.
    QTest::mouseClick(screen->keypadButton(), Qt::LeftButton);
    for (QChar key : {u'1', u'2', u'3'})
        QTest::mouseClick(screen->keypad()->key(key), Qt::LeftButton);
    // The transfer pad replaces the keypad; its call button transfers at once.
    QTest::mouseClick(screen->transferButton(), Qt::LeftButton);
    QVERIFY(!screen->keypad()->isVisible());
    QVERIFY(screen->transferPad()->isVisible());
    // An empty field must send nothing; an empty transfer request would show up in the list
    // compared at the end.
    QTest::mouseClick(screen->transferPad()->callButton(), Qt::LeftButton);  // nothing typed
    for (QChar key : {u'1', u'0', u'2'})
        QTest::mouseClick(screen->transferPad()->key(key), Qt::LeftButton);
    if (!qEnvironmentVariableIsEmpty("PELM_SHOTS_DIR")) {
        QTest::qWait(400);  // past the fade
        shoot(&nav, QStringLiteral("in-call-webrtc-transfer-vi"));
    }
    QTest::mouseClick(screen->transferPad()->callButton(), Qt::LeftButton);
    // The pad closes as soon as the transfer is sent, without waiting for its outcome, which this
    // test does not report.
    QVERIFY(!screen->transferPad()->isVisible());

    QTest::mouseClick(screen->hangUpButton(), Qt::LeftButton);
    QCOMPARE(screen->statusLabel()->text(), QStringLiteral("Đang kết thúc..."));
    call.report(W::ended);
    QCOMPARE(screen->statusLabel()->text(), QStringLiteral("Kết thúc cuộc gọi"));
    // Everything the call object was asked for, in order. Extra, missing or repeated requests fail
    // here, including any from the press on the empty pad.
    QCOMPARE(call.asked, (QStringList{"answer", "mute", "unmute", "hold", "unhold", "dtmf 1",
                                      "dtmf 2", "dtmf 3", "refer 102", "hangup"}));
    core::NavigationKeys::navState().detach();
    // An ended call opens no screen.
    foundation::Navigator other;
    // The first navigator was detached just above, so a screen opened by mistake would land on
    // this one.
    core::NavigationKeys::navState().attach(&other);
    StandInWebRtcCall over(core::WebRtcDirection::outgoing, QStringLiteral("101"), QString());
    // The failure is reported before the screen is asked for, so the refusal rests on the call's
    // state and not on an earlier opening.
    over.report(W::failed);
    QVERIFY(!CallScreens::openWebRtcCall(&over));
    core::NavigationKeys::navState().detach();
}

void TstCallScreens::forwardingSendsOnlyChanges() {
    CallingWorld world;
    // The domain is copied into the lambda, so the address does not depend on a later lookup of
    // the backend.
    core::PreloadsRepositoryImpl repository(
        core::ApiSource{world.http, [d = world.backend.domain()] { return std::optional(d); }},
        core::PushRegistration{});
    core::PreloadsBloc preloads(repository);
    preloads.add(core::GetInformationEvent{});
    // The forms read their starting values from this setting, so they may be built only after it
    // has arrived.
    QTRY_VERIFY(preloads.data().callSetting.has_value());
    const QString forward = QStringLiteral("/apiv2/user/sip-account/forward-status");

    QWidget host;
    auto* form = new ForwardCall(preloads, &host);
    // Starting values as loaded from the server; the comparison for "nothing changed" is made
    // against them.
    QCOMPARE(form->noAnswerField()->text(), QStringLiteral("0912345678"));
    QVERIFY(form->failOverSwitch()->isChecked());
    QTest::mouseClick(form->updateButton(), Qt::LeftButton);  // nothing changed
    // Time for a wrong request to arrive, as there is nothing to wait for when none is sent.
    QTest::qWait(100);
    QVERIFY(world.backend.requestsTo(forward).isEmpty());
    form->failOverSwitch()->setChecked(false);
    form->noAnswerField()->clear();
    QTest::mouseClick(form->updateButton(), Qt::LeftButton);
    QTRY_COMPARE(world.backend.requestsTo(forward).size(), 1);
    const auto body = boost::json::parse(world.backend.requestsTo(forward)[0].body.toStdString());
    // The switch travels as the number 0, and the cleared field as an empty text, not left out:
    // that is how the server is told to drop the old number.
    QCOMPARE(body.at("fail_over_gsm").as_int64(), 0);
    QCOMPARE(body.at("forward_no_answer").as_string(), "");

    auto* setting = new CallSetting(preloads, &host);
    QVERIFY(!setting->dndSwitch()->isChecked());
    // This switch sends its request on the click itself, without an update button.
    setting->dndSwitch()->click();
    QTRY_COMPARE(
        world.backend.requestsTo(QStringLiteral("/apiv2/user/sip-account/dnd-status")).size(), 1);
}

// The rating page as the frame opens it after a call: dark, its two pictures and
// its close mark on it; a rating thanks at once, is sent once with the page's id,
// and the page closes 800 ms later whatever the server answers. The close button
// leaves without sending.
void TstCallScreens::ratingIsSentOnce_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<int>("status");      // of the server's answer
    QTest::addColumn<QString>("action");  // sent; empty for nothing
    QTest::newRow("good") << "good" << 200 << "rated-good";
    // A server error must not keep the page open or cause a second request, so this row expects
    // the same course as the one with status 200.
    QTest::newRow("not good, refused") << "bad" << 500 << "rated-bad";
    QTest::newRow("closed") << "close" << 200 << "";
}

void TstCallScreens::ratingIsSentOnce() {
    QFETCH(QString, choice);
    QFETCH(int, status);
    QFETCH(QString, action);
    CallingWorld world;
    core::SessionStore().saveDomain(world.backend.domain());
    const QString callback = QStringLiteral("/apiv2/user/notification/callback");
    // Replaces the answer for this one path with the row's status; the body says success even in
    // the refused row.
    world.backend.routeJson("POST", callback, R"({"success":true})", status);
    auto secure = std::make_shared<foundation::MemorySecureStore>();
    auth::AuthHiveServiceImp local(*secure);
    // The local service has to finish its start before the repository built on it is used.
    QVERIFY(testing::await(local.initialize()).finished);
    foundation::Locator::instance().reset();
    // The rating page gets its repository from the locator, so it must be registered before the
    // page is opened.
    foundation::Locator::instance().registerSingleton<auth::AuthRepository>(
        std::make_shared<auth::AuthRepositoryImp>(local, *world.http));
    foundation::Navigator nav;
    nav.resize(420, 760);
    // An empty page underneath gives the rating something to close onto: the depth goes from 1 to
    // 2 and back to 1.
    nav.push(new foundation::PageRoute(new QWidget));
    nav.show();
    QVERIFY(CallScreens::openRating(&nav, QStringLiteral("n-42")));
    QCOMPARE(nav.depth(), 2);
    auto* page = nav.findChild<CallRating*>();
    QVERIFY(page);
    QTRY_VERIFY(page->isVisible());
    // Lightness runs from 0 to 255, so a value below 80 means a dark background without fixing the
    // exact colour.
    QCOMPARE(page->palette().color(QPalette::Window).lightness() < 80, true);
    QCOMPARE(page->goodButton()->label(), QStringLiteral("Tốt"));
    QCOMPARE(page->badButton()->label(), QStringLiteral("Không tốt"));
    QVERIFY(page->closeButton()->isVisible());
    // The close mark is drawn light on the dark page.
    const QImage close = page->closeButton()->icon().pixmap(28).toImage();
    // Counts pixels that are more than half opaque and nearly white. An icon drawn dark would give
    // none, and its transparent surroundings are not counted.
    int light = 0;
    for (int y = 0; y < close.height(); ++y)
        for (int x = 0; x < close.width(); ++x)
            if (close.pixelColor(x, y).alpha() > 128 && close.pixelColor(x, y).lightness() > 200)
                ++light;
    QVERIFY(light > 0);
    if (!qEnvironmentVariableIsEmpty("PELM_SHOTS_DIR")) {
        QTRY_VERIFY(!page->graphicsEffect());  // past the fade
        shoot(&nav, QStringLiteral("call-rating-vi"));
    }

    if (choice == QLatin1String("close")) {
        QTest::mouseClick(page->closeButton(), Qt::LeftButton);
        QTRY_COMPARE(nav.depth(), 1);
        // Checked after the page has closed, so a request sent on the way out would be seen too.
        QVERIFY(world.backend.requestsTo(callback).isEmpty());
        foundation::Locator::instance().reset();
        return;
    }
    QTest::mouseClick(choice == QLatin1String("good") ? page->goodButton() : page->badButton(),
                      Qt::LeftButton);
    // Compared without waiting: the thanks come with the click and do not depend on the server's
    // answer.
    QCOMPARE(page->questionLabel()->text(), QStringLiteral("Cảm ơn bạn đã đóng góp ý kiến"));
    QVERIFY(page->goodButton()->isHidden() && page->badButton()->isHidden());
    // The close button goes as well, which leaves the page to close by itself and rules out a
    // second way out meanwhile.
    QVERIFY(page->closeButton()->isHidden());
    QTRY_COMPARE(world.backend.requestsTo(callback).size(), 1);
    const auto body = boost::json::parse(world.backend.requestsTo(callback)[0].body.toStdString());
    QCOMPARE(body.at("id_notification").as_string(), "n-42");
    QCOMPARE(QString::fromStdString(std::string(body.at("action").as_string())), action);
    // Waits for the page's own timer; the default limit of the retrying check is well above the
    // 800 ms.
    QTRY_COMPARE(nav.depth(), 1);
    // Counted again after closing, so that a repeat after the error answer would be noticed.
    QCOMPARE(world.backend.requestsTo(callback).size(), 1);
    foundation::Locator::instance().reset();
}

// With Qt Widgets in use this starts a full QApplication, which must exist before any test builds
// a widget.
QTEST_MAIN(TstCallScreens)
#include "tst_call_screens.moc"
