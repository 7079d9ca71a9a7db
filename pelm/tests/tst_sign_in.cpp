// The sign-in road as a user walks it: the splash, the sign-in page against
// the demo data set of the fake backend, provisioning by code, saved accounts,
// and the home window at the end of it.
#include <qcoro/qcorosignal.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <boost/json/array.hpp>
#include <boost/json/value.hpp>

#include "auth/data/remote/clients/authentication_client.h"
#include "auth/domain/repositories/auth_repository.h"
#include "auth/foundation/extension/aes_decryption.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "auth/presentation/screens/login/login_page.h"
#include "auth/presentation/screens/splash/splash_page.h"
#include "auth/presentation/widgets/cards/account_card_v2.h"
#include "auth/presentation/widgets/provision_code_bottom_sheet.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/services/secrets.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/persisted_state_store.h"
#include "pelm/presentation/app/app.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/window/main_window.h"
#include "shell_world.h"
#include "testing/cipher_support.h"
#include "testing/demo_world.h"
#include "testing/file_scan.h"
#include "testing/ports.h"
#include "testing/test_ca.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/qr/qr_code_scanner.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"
#include "user_interface/tests/screen_checks.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/metrics.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

using testing::DemoWorld;

namespace {

const QByteArray kKey = "shell-test-key-0123456789abcdefg";  // 32 bytes, these tests' own
const QByteArray kIv = "shell-test-iv-01";                   // 16 bytes

// Saves a picture of `widget` when PELM_SHOTS_DIR names a folder.
void shot(QWidget* widget, const QString& name) {
    const QString folder = qEnvironmentVariable("PELM_SHOTS_DIR");
    if (folder.isEmpty() || !widget) return;
    QDir().mkpath(folder);
    QTest::qWait(800);  // transitions and dialogs settle first
    widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}

QString loadingText(ShellWorld& world) {
    auto* dialog = world.topOverlay<user_interface::LoadingDialog>();
    return dialog && dialog->messageLabel() ? dialog->messageLabel()->text() : QString();
}

// The text of the error dialog on top, or "" when none is open.
QString errorText(ShellWorld& world) {
    auto* dialog = world.topOverlay<user_interface::ErrorDialog>();
    if (!dialog) return {};
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        if (!label->text().isEmpty()) texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

std::vector<auth::SavedAccount> savedFor(ShellWorld& world, const QString& domain) {
    auto& bloc = foundation::Scope::of(world.app()).get<auth::SavedAccountsBloc>();
    const auto& map = auth::savedAccountsOf(bloc.state());
    const auto it = map.find(domain);
    return it == map.end() ? std::vector<auth::SavedAccount>{} : it->second;
}

// The loading dialogs anywhere on the root navigator, not only on top.
int loadingDialogs(ShellWorld& world) {
    int count = 0;
    for (foundation::Route* route : world.rootNavigator()->routes())
        if (route->view() && (qobject_cast<user_interface::LoadingDialog*>(route->view()) ||
                              route->view()->findChild<user_interface::LoadingDialog*>()))
            ++count;
    return count;
}

// Types `domain` (not the fake backend's) with the demo credentials and taps
// the sign-in button.
void signInTo(auth::LoginView* view, const QString& domain) {
    const auto type = [](user_interface::TextFieldWidget* field, const QString& text) {
        field->input()->selectAll();
        QTest::keyClick(field->input(), Qt::Key_Backspace);
        QTest::keyClicks(field->input(), text);
    };
    type(view->urlField(), domain);
    type(view->usernameField(), DemoWorld::defaultUsername());
    type(view->passwordField(), DemoWorld::defaultPassword());
    QTest::mouseClick(view->loginButton(), Qt::LeftButton);
}

// A server on loopback that takes connections and never says a word.
class SilentServer : public QTcpServer {
  public:
    SilentServer() {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = nextPendingConnection()) _held << socket;
        });
    }
    QString domain() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }

  private:
    QList<QTcpSocket*> _held;
};

int signInRequests(ShellWorld& world) {
    return int(world.backend.requestsTo(QStringLiteral("/apiv2/auth/pelm")).size());
}

// Routes the provider's code exchange and an encrypted account for the demo
// user, opens the app and gives its AuthenticationBloc the tests' key. Returns
// the provisioning address.
QString openProvisioning(ShellWorld& world) {
    const QString address = world.backend.url(QStringLiteral("/pelm/provision/VT-2026-4821"));
    world.backend.routeJson(
        "GET", QStringLiteral("/pelm/auto-provision"),
        "{\"success\":true,\"errors\":[],\"data\":\"" + address.toUtf8() + "\"}");
    const QByteArray account = "{\"username\":\"" + DemoWorld::defaultUsername().toUtf8() +
                               "\",\"password\":\"" + DemoWorld::defaultPassword().toUtf8() +
                               "\",\"full_name\":\"Nguyễn Thị Lan\",\"sip_account_alias\":\"1024\","
                               "\"domain\":\"https://" +
                               world.backend.domain().toUtf8() + "/\"}";
    world.backend.routeJson(
        "GET", QStringLiteral("/pelm/provision/VT-2026-4821"),
        "{\"success\":true,\"data\":\"" + encryptForTest(kKey, kIv, account).toBase64() + "\"}");
    world.open();
    // This build's provisioning key is the tests' own.
    foundation::Scope::of(world.app())
        .provide(foundation::Provider::of<auth::AuthenticationBloc>([](QWidget* context) {
            return std::make_unique<auth::AuthenticationBloc>(
                foundation::Scope::of(context).get<auth::AuthRepository>(),
                std::make_shared<auth::AESDecryption>(kKey, kIv));
        }));
    return address;
}

}  // namespace

class TstSignIn : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void signInByPasswordLandsOnHome();
    void wrongPasswordKeepsTheAgentOnSignIn();
    void theSecondDemoAgentSignsInAsItself();
    void aWrongPasswordIsReplacedByTheNextTyping();
    void enterSignsInWithThePasswordAsTyped();
    void emptyFieldsSendNothing();
    void languageSwitchRetranslatesTheCard();
    void provisioningByCodeSignsInWithoutAsking();
    void provisioningByQr();
    void aStalledProviderIsBoundedAndCancellable_data();
    void aStalledProviderIsBoundedAndCancellable();
    void savedAccountSignsInAtOneTap();
    void changedPasswordAsksToUpdate();
    void splashShowsTheNextPictureEachStart();
    void storedSessionResumesStraightToHome();
    void expiredSessionReturnsToSignIn();
    void failedPreloadStillOpensHome();
    void loadingDialogLeavesByItsOwnRoute();
    void signInFailureTellsTheRealCause_data();
    void signInFailureTellsTheRealCause();
    void escapeCancelsAWaitingSignIn();
    void cardKeepsItsWidthAndGrowsWithItsMessages();
    void noCredentialStoreKeepsOnlyTheUserName();
    void aKeyringLeftLockedKeepsTheSavedCardAndAsksNothing();
    void anUnansweredKeyringDoesNotHoldTheSplash();
    void sessionEndingDuringThePreloadLeavesNoDialog();
    void brokerConnectsAfterSignIn_data();
    void brokerConnectsAfterSignIn();
};

void TstSignIn::signInByPasswordLandsOnHome() {
    ShellWorld world;
    world.open();
    QTRY_VERIFY(world.top<auth::SplashPage>() &&
                world.top<auth::SplashPage>()->pictureIndex() >= 0);
    shot(world.window(), QStringLiteral("splash"));
    // Nothing stored: the sign-in page after two seconds.
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    QCOMPARE(login->mode(), auth::LoginTypeEnum::manual);
    shot(world.window(), QStringLiteral("sign-in"));

    world.typeCredentials(login, DemoWorld::defaultUsername(), DemoWorld::defaultPassword());
    QVERIFY(login->isLoading());
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);  // a second tap is ignored
    QCOMPARE(loadingText(world), QStringLiteral("Đang tiến hành đăng nhập"));
    // The sign-in call carried the typed credentials, to the typed domain.
    QTRY_COMPARE(signInRequests(world), 1);
    const auto request = world.backend.requestsTo(QStringLiteral("/apiv2/auth/pelm")).at(0);
    QCOMPARE(request.header("Authorization").value_or(QByteArray()),
             "Basic " + (DemoWorld::defaultUsername() + ':' + DemoWorld::defaultPassword())
                            .toUtf8()
                            .toBase64());

    // A new account: the save question, then the preload, then home.
    QVERIFY(world.answerConfirmation(true));
    pelm::Home* home = world.waitForHome();
    QVERIFY(home);
    QCOMPARE(home->currentIndex(), 3);
    QCOMPARE(home->currentTab(), QStringLiteral("Home"));
    // Every page beneath home is gone: the sign-in page, its dialogs and sheets.
    QCOMPARE(world.mainNavigator()->depth(), 1);
    QTRY_COMPARE(world.rootNavigator()->depth(), 1);
    QVERIFY(world.backend.requestsTo(QStringLiteral("/apiv2/user/sip-account/index")).size() >= 1);
    shot(world.window(), QStringLiteral("home"));
    QCOMPARE(signInRequests(world), 1);

    const auto saved = savedFor(world, world.backend.domain());
    QCOMPARE(saved.size(), std::size_t(1));
    QCOMPARE(saved[0].username, DemoWorld::defaultUsername());
    // The entry keeps the account as signed in, without the full name.
    QCOMPARE(saved[0].displayName, std::nullopt);
    // The password lives in the credential store only.
    foundation::PersistedStateStore::instance().flush();
    QCOMPARE(testing::filesContaining(world.dir.path(), DemoWorld::defaultPassword()),
             QStringList());
}

void TstSignIn::theSecondDemoAgentSignsInAsItself() {
    ShellWorld world;
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    world.typeCredentials(login, DemoWorld::secondUsername(), DemoWorld::defaultPassword());
    QVERIFY(world.answerConfirmation(false));
    QVERIFY(world.waitForHome());
    const auto& state = foundation::Scope::of(world.app()).get<auth::AuthenticationBloc>().state();
    const auto* loaded = std::get_if<auth::AuthenticationLoaded>(&state);
    QVERIFY(loaded);
    QCOMPARE(loaded->information.username, DemoWorld::secondUsername());
    QCOMPARE(loaded->information.fullName, QStringLiteral("Trần Minh Quân"));
}

void TstSignIn::wrongPasswordKeepsTheAgentOnSignIn() {
    ShellWorld world;
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    world.typeCredentials(login, DemoWorld::defaultUsername(), QStringLiteral("not-the-password"));
    QTRY_COMPARE(errorText(world),
                 QStringLiteral("Đăng nhập thất bại. Vui lòng kiểm tra lại thông tin đăng nhập."));
    QVERIFY(!login->isLoading());
    QVERIFY(!world.topOverlay<user_interface::LoadingDialog>());
    QVERIFY(world.top<auth::LoginPage>());
    // The fields keep what was typed, so the agent only mends the password.
    QCOMPARE(login->usernameField()->text(), DemoWorld::defaultUsername());
    QCOMPARE(login->passwordField()->text(), QStringLiteral("not-the-password"));
    QVERIFY(savedFor(world, world.backend.domain()).empty());

    // Dismissed, the agent tries again with the right password.
    world.rootNavigator()->maybePop();
    QTRY_VERIFY(!world.topOverlay<user_interface::ErrorDialog>());
    world.typeCredentials(login, DemoWorld::defaultUsername(), DemoWorld::defaultPassword());
    QVERIFY(world.answerConfirmation(false));
    QVERIFY(world.waitForHome());
    QVERIFY(savedFor(world, world.backend.domain()).empty());  // "Reject" saved nothing
}

// Editing the password as a desktop user does: Ctrl+A selects it; after a
// refusal, the click that puts the failure dialog away (aimed at the clear
// button) leaves the wrong password selected in a focused field, so the next
// typing replaces it instead of being appended to it.
void TstSignIn::aWrongPasswordIsReplacedByTheNextTyping() {
    ShellWorld world;
    world.open();
    world.window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(world.window()));
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    QLineEdit* password = login->passwordField()->input();

    QTest::mouseClick(password, Qt::LeftButton);
    QTest::keyClicks(password, QStringLiteral("nhap-nham"));
    QTest::keyClick(password, Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(password->selectionLength(), 9);
    QTest::keyClick(password, Qt::Key_Backspace);
    QCOMPARE(password->text(), QString());

    world.typeCredentials(login, DemoWorld::defaultUsername(), QStringLiteral("not-the-password"));
    QTRY_VERIFY(world.topOverlay<user_interface::ErrorDialog>());
    QWidget* clear = login->passwordField()->clearButton();
    QVERIFY(clear->isVisible());
    const QPoint aim = clear->mapTo(world.window(), clear->rect().center());
    QTest::mouseClick(world.window()->childAt(aim), Qt::LeftButton, {},
                      world.window()->childAt(aim)->mapFrom(world.window(), aim));
    QTRY_VERIFY(!world.topOverlay<user_interface::ErrorDialog>());
    QTRY_COMPARE(QApplication::focusWidget(), password);
    QTest::keyClicks(QApplication::focusWidget(), DemoWorld::defaultPassword());
    QCOMPARE(password->text(), DemoWorld::defaultPassword());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QVERIFY(world.answerConfirmation(false));
    QVERIFY(world.waitForHome());
}

void TstSignIn::enterSignsInWithThePasswordAsTyped() {
    ShellWorld world;
    const QString spaced = QStringLiteral("  with spaces 2026 ");
    DemoWorld::install(world.backend, DemoWorld::defaultUsername(), spaced);
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    for (auto [field, text] : {std::pair{login->urlField(), world.backend.domain()},
                               std::pair{login->usernameField(), DemoWorld::defaultUsername()},
                               std::pair{login->passwordField(), spaced}})
        QTest::keyClicks(field->input(), text);
    QTest::keyClick(login->passwordField()->input(), Qt::Key_Return);
    QTRY_COMPARE(signInRequests(world), 1);
    const auto request = world.backend.requestsTo(QStringLiteral("/apiv2/auth/pelm")).at(0);
    QCOMPARE(request.header("Authorization").value_or(QByteArray()),
             "Basic " + (DemoWorld::defaultUsername() + ':' + spaced).toUtf8().toBase64());
    QVERIFY(world.answerConfirmation(false));
    QVERIFY(world.waitForHome());
}

void TstSignIn::emptyFieldsSendNothing() {
    ShellWorld world;
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    login->urlField()->setText(QStringLiteral("not a host"));
    QTest::mouseClick(login->loginButton(), Qt::LeftButton);
    QCOMPARE(login->urlField()->errorText(), QStringLiteral("Url không hợp lệ"));
    QCOMPARE(login->usernameField()->errorText(), QStringLiteral("Vui lòng nhập"));
    QCOMPARE(login->passwordField()->errorText(), QStringLiteral("Vui lòng nhập"));
    QVERIFY(!login->isLoading());
    QTest::qWait(100);
    QCOMPARE(signInRequests(world), 0);
}

void TstSignIn::languageSwitchRetranslatesTheCard() {
    ShellWorld world;
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    login->usernameField()->setText(QStringLiteral("lan"));
    auto* title = login->findChild<QLabel*>(QStringLiteral("loginTitle"));
    QCOMPARE(title->text(), QStringLiteral("Đăng nhập"));
    auto* page = world.top<auth::LoginPage>();
    Q_EMIT page->languageSwitch()->activated(1);  // the English flag
    QTRY_COMPARE(title->text(), QStringLiteral("Login"));
    QCOMPARE(login->usernameField()->input()->placeholderText(), QStringLiteral("Username"));
    QCOMPARE(login->usernameField()->text(), QStringLiteral("lan"));  // typed text kept
    // Every text of the page in English, nothing cut off; the QR page too.
    QCOMPARE(screen_checks::screenFaults(page, user_interface::Language::en), QString());
    shot(world.window(), QStringLiteral("sign-in-en"));
    login->openQrScanner();
    QTRY_VERIFY(world.top<user_interface::QrCodeScanner>());
    QCOMPARE(screen_checks::screenFaults(world.top<user_interface::QrCodeScanner>(),
                                         user_interface::Language::en),
             QString());
    shot(world.window(), QStringLiteral("qr-en"));
    world.mainNavigator()->pop();
    QTRY_VERIFY(world.top<auth::LoginPage>());
    Q_EMIT page->languageSwitch()->activated(0);
    QTRY_COMPARE(title->text(), QStringLiteral("Đăng nhập"));
    QCOMPARE(screen_checks::screenFaults(page, user_interface::Language::vi), QString());
}

void TstSignIn::provisioningByCodeSignsInWithoutAsking() {
    ShellWorld world;
    openProvisioning(world);
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    QVERIFY(login->urlField()->text().isEmpty());

    QTest::mouseClick(login->provisionCodeButton(), Qt::LeftButton);
    QTRY_VERIFY(world.topOverlay<auth::ProvisionCodeBottomSheet>());
    auto* sheet = world.topOverlay<auth::ProvisionCodeBottomSheet>();
    QTRY_VERIFY(sheet->codeField()->input()->hasFocus());
    QTest::keyClicks(sheet->codeField()->input(), QStringLiteral("  VT-2026-4821 "));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);

    // The code is exchanged, the account fetched and announced; the address
    // field now holds the provisioned domain.
    QTRY_VERIFY(world.topOverlay<auth::ProvisionCodeDialog>());
    const auto exchanges = world.backend.requestsTo(QStringLiteral("/pelm/auto-provision"));
    QCOMPARE(exchanges.size(), 1);
    QVERIFY(exchanges[0].rawQuery.contains("VT-2026-4821"));
    QVERIFY(!exchanges[0].rawQuery.contains("%20"));
    QCOMPARE(login->urlField()->text(), world.backend.domain());
    auto* dialog = world.topOverlay<auth::ProvisionCodeDialog>();
    auto* name = dialog->findChild<QLabel*>(QStringLiteral("provisionedName"));
    QVERIFY(name);
    QCOMPARE(name->text(), QStringLiteral("Nguyễn Thị Lan"));
    shot(world.window(), QStringLiteral("provisioned"));

    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    // No save question: the account is saved at once.
    QVERIFY(world.waitForHome());
    QVERIFY(!world.topOverlay<user_interface::ConfirmationV2>());
    QCOMPARE(signInRequests(world), 1);
    const auto saved = savedFor(world, world.backend.domain());
    QCOMPARE(saved.size(), std::size_t(1));
    QCOMPARE(saved[0].username, DemoWorld::defaultUsername());
}

void TstSignIn::aStalledProviderIsBoundedAndCancellable_data() {
    QTest::addColumn<QString>("stalled");
    QTest::newRow("code exchange") << QStringLiteral("/pelm/auto-provision");
    QTest::newRow("account address") << QStringLiteral("/pelm/provision/VT-2026-4821");
}
// A provider that takes the request and does not answer: each provisioning dialog can be
// given up with Esc (no message, the code sheet is back), and fails by itself after the
// sign-in's bound.
void TstSignIn::aStalledProviderIsBoundedAndCancellable() {
    QFETCH(QString, stalled);
    ShellWorld world;
    openProvisioning(world);
    const auto answer = world.backend.handler("GET", stalled);
    world.backend.routeHandler("GET", stalled, [answer](const testing::RecordedRequest& r) {
        testing::FakeReply reply = answer(r);
        reply.delayMs = 60000;
        return reply;
    });
    const auto wait = auth::AuthenticationClient::signInWait();
    auth::AuthenticationClient::setSignInWait(std::chrono::milliseconds(60000));
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    QTest::mouseClick(login->provisionCodeButton(), Qt::LeftButton);
    QTRY_VERIFY(world.topOverlay<auth::ProvisionCodeBottomSheet>());
    auto* sheet = world.topOverlay<auth::ProvisionCodeBottomSheet>();
    QTest::keyClicks(sheet->codeField()->input(), QStringLiteral("VT-2026-4821"));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(world.backend.requestsTo(stalled).size(), 1);
    QTRY_VERIFY(world.topOverlay<user_interface::LoadingDialog>() &&
                world.topOverlay<user_interface::LoadingDialog>()->findChild<QLabel*>(
                    QStringLiteral("escToCancel")));
    QTest::keyClick(world.window(), Qt::Key_Escape);
    QTRY_VERIFY(!login->isLoading());
    QCOMPARE(loadingDialogs(world), 0);
    QTest::qWait(100);
    QCOMPARE(errorText(world), QString());
    QVERIFY(world.topOverlay<auth::ProvisionCodeBottomSheet>());

    // Unanswered past the bound: the provisioning failed, said as such.
    auth::AuthenticationClient::setSignInWait(std::chrono::milliseconds(300));
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTRY_COMPARE(errorText(world), QStringLiteral("Provision Code không hợp lệ hoặc đã được sử "
                                                  "dụng. Vui lòng kiểm tra lại."));
    QVERIFY(!login->isLoading());
    auth::AuthenticationClient::setSignInWait(wait);
}

void TstSignIn::provisioningByQr() {
    ShellWorld world;
    const QString address = openProvisioning(world);
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    const auto scanner = [&]() {
        return world.top<QWidget>()
                   ? qobject_cast<user_interface::QrCodeScanner*>(world.top<QWidget>())
                   : nullptr;
    };
    // A code that is not a provisioning address: the QR error, no request.
    QTest::mouseClick(login->qrButton(), Qt::LeftButton);
    QTRY_VERIFY(scanner());
    scanner()->_handleBarcode({QStringLiteral("WIFI:S:office;T:WPA;P:secret;;")});
    QTRY_COMPARE(errorText(world),
                 QStringLiteral("Không thể tìm thấy thông tin QR hợp lệ, vui lòng thử lại"));
    QCOMPARE(world.backend.requestsTo(QStringLiteral("/pelm/provision/VT-2026-4821")).size(), 0);
    world.app()->requestBack();  // the dialog
    world.app()->requestBack();  // the scanner page
    QTRY_VERIFY(world.top<auth::LoginPage>());

    // The provider's address: the account is fetched, announced and signed in.
    QTest::mouseClick(login->qrButton(), Qt::LeftButton);
    QTRY_VERIFY(scanner());
    scanner()->_handleBarcode({address});
    QTRY_VERIFY(world.topOverlay<auth::ProvisionCodeDialog>());
    QCOMPARE(login->urlField()->text(), world.backend.domain());
    QTest::mouseClick(world.topOverlay<auth::ProvisionCodeDialog>()->confirmButton(),
                      Qt::LeftButton);
    QVERIFY(world.waitForHome());
    QCOMPARE(world.mainNavigator()->depth(), 1);  // the scanner page went with the sign-in page
}

void TstSignIn::savedAccountSignsInAtOneTap() {
    ShellWorld world;
    QVERIFY(world.signInDemo(true));

    // Back on the sign-in page (as after sign-out): the last address and its
    // saved account are offered.
    world.app()->showLogin();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    QCOMPARE(login->urlField()->text(), world.backend.domain());
    QVERIFY(login->modeButton());
    QCOMPARE(login->modeButton()->text(), QStringLiteral("Tài khoản đã lưu"));
    QTest::mouseClick(login->modeButton(), Qt::LeftButton);
    QCOMPARE(login->mode(), auth::LoginTypeEnum::selectAccount);
    QTRY_COMPARE(login->accountCards().size(), 1);
    auto* card = qobject_cast<auth::AccountCardV2*>(login->accountCards().at(0));
    QVERIFY(card);
    QCOMPARE(card->nameLabel()->text(), DemoWorld::defaultUsername());
    shot(world.window(), QStringLiteral("saved-accounts"));

    // Another address withdraws the offer at once; the right one brings it back.
    login->urlField()->setText(QStringLiteral("crm.other.vn"));
    QTRY_COMPARE(login->accountCards().size(), 0);
    login->urlField()->setText(world.backend.domain());
    QTRY_COMPARE(login->accountCards().size(), 1);
    card = qobject_cast<auth::AccountCardV2*>(login->accountCards().at(0));

    const int before = signInRequests(world);
    QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(40, 60));
    // Saved unchanged: no question, straight home.
    QVERIFY(world.waitForHome());
    QVERIFY(!world.topOverlay<user_interface::ConfirmationV2>());
    QCOMPARE(signInRequests(world), before + 1);
}

void TstSignIn::changedPasswordAsksToUpdate() {
    ShellWorld world;
    QVERIFY(world.signInDemo(true));
    // The password was changed on the server; the agent signs in with the new one.
    testing::DemoWorld::install(world.backend, DemoWorld::defaultUsername(),
                                QStringLiteral("pelm-demo-2"));
    world.app()->showLogin();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    world.typeCredentials(login, DemoWorld::defaultUsername(), QStringLiteral("pelm-demo-2"));
    QTRY_VERIFY(world.topOverlay<user_interface::ConfirmationV2>());
    QStringList texts;
    for (QLabel* label :
         world.topOverlay<user_interface::ConfirmationV2>()->findChildren<QLabel*>())
        texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("Cập nhật tài khoản?")));
    QVERIFY(texts.join(QLatin1Char(' '))
                .contains(QStringLiteral("sự thay đổi về tài khoản lan.nguyen của bạn")));
    // "Reject" goes on home and leaves the saved account as it was.
    QVERIFY(world.answerConfirmation(false));
    QVERIFY(world.waitForHome());
    const auto saved = savedFor(world, world.backend.domain());
    QCOMPARE(saved.size(), std::size_t(1));
    QCOMPARE(saved[0].password, DemoWorld::defaultPassword());
}

void TstSignIn::splashShowsTheNextPictureEachStart() {
    ShellWorld world;
    QList<int> shown;
    for (int start = 0; start < 5; ++start) {
        world.open();
        QTRY_VERIFY(world.top<auth::SplashPage>() &&
                    world.top<auth::SplashPage>()->pictureIndex() >= 0);
        shown << world.top<auth::SplashPage>()->pictureIndex();
    }
    QCOMPARE(shown, (QList<int>{0, 1, 2, 3, 0}));
}

void TstSignIn::storedSessionResumesStraightToHome() {
    ShellWorld world;
    QVERIFY(world.signInDemo(false));

    // The next start finds the domain and the token: the preload, then home,
    // without the sign-in page and without a new sign-in call.
    world.backend.clearRequests();
    world.open();
    bool sawLogin = false;
    (void)QTest::qWaitFor(
        [&] {
            sawLogin = sawLogin || world.top<auth::LoginPage>();
            return world.top<pelm::Home>() != nullptr;
        },
        10000);
    QVERIFY(world.top<pelm::Home>());
    QVERIFY(!sawLogin);
    QCOMPARE(signInRequests(world), 0);
    const auto preload = world.backend.requestsTo(QStringLiteral("/apiv2/user/sip-account/index"));
    QVERIFY(!preload.isEmpty());
    QVERIFY(preload[0].header("Authorization").value_or(QByteArray()).startsWith("Bearer "));
}

void TstSignIn::expiredSessionReturnsToSignIn() {
    ShellWorld world;
    QVERIFY(world.signInDemo(false));
    // The signed-in agent's SIP password sits in the credential store, its account on disk.
    QTRY_COMPARE(world.secure->read(core::sipPasswordKey()), QStringLiteral("Vt8#qLm2xZ"));
    QTRY_VERIFY(foundation::PersistedStateStore::instance().read("PreloadsBloc"));
    // The firm's organisations, kept by a customer summary page.
    foundation::PersistedStateStore::instance().write(
        "OrganizationBloc", boost::json::value{{"list", boost::json::array{}}});

    // The backend no longer knows the token.
    world.backend.routeJson("GET", QStringLiteral("/apiv2/user/sip-account/index"),
                            R"({"code":401,"message":"Unauthorized"})", 401);
    // The toast's text is Vietnamese whatever the interface language.
    auto& language = foundation::Scope::of(world.app()).get<core::LanguageBloc>();
    language.add(core::SetLanguageEvent{core::LanguageType::en});
    QTRY_COMPARE(language.languageType(), core::LanguageType::en);
    foundation::PersistedStateStore::instance().flush();
    world.open();
    QVERIFY(world.waitForLogin(10000));
    QVERIFY(!world.top<pelm::Home>());
    // The sign-in page slides in from the right.
    auto* transition =
        qobject_cast<user_interface::PageTransition*>(world.mainNavigator()->currentRoute());
    QVERIFY(transition);
    QCOMPARE(transition->type(), user_interface::PageTransitionType::slideToLeft);
    QTRY_VERIFY(user_interface::MyToast::current());
    QCOMPARE(user_interface::MyToast::current()->message(),
             QStringLiteral("Phiên đăng nhập đã hết hạn. Vui lòng đăng nhập lại."));
    QTest::qWait(300);
    QCOMPARE(user_interface::MyToast::pendingCount(), 0);  // told once
    auto& repository = foundation::Scope::of(world.app()).get<auth::AuthRepository>();
    QTRY_COMPARE(repository.cacheAccessToken(), std::nullopt);
    // An ended session leaves no SIP or broker password and no SIP account behind.
    QTRY_COMPARE(world.secure->read(core::sipPasswordKey()), std::nullopt);
    QCOMPARE(world.secure->read(core::brokerPasswordKey()), std::nullopt);
    QTRY_VERIFY(!foundation::PersistedStateStore::instance().read("PreloadsBloc"));
    QVERIFY(!foundation::PersistedStateStore::instance().read("OrganizationBloc"));
}

void TstSignIn::failedPreloadStillOpensHome() {
    ShellWorld world;
    world.backend.routeJson("GET", QStringLiteral("/apiv2/user/sip-account/index"),
                            R"({"code":500,"message":"Internal error"})", 500);
    QVERIFY(world.signInDemo(false));
    // No message: the dialogs are gone, home shows.
    QTRY_COMPARE(world.rootNavigator()->depth(), 1);
    QVERIFY(!world.topOverlay<user_interface::ErrorDialog>());
}

// A dialog opened over the loading dialog while the sign-in runs stays open
// when the sign-in ends: only the loading dialog leaves.
void TstSignIn::loadingDialogLeavesByItsOwnRoute() {
    ShellWorld world;
    world.backend.routeHandler(
        "GET", QStringLiteral("/apiv2/auth/pelm"), [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::fixture(QStringLiteral("auth/user_invalid.json"), 400);
            reply.delayMs = 700;
            return reply;
        });
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    world.typeCredentials(login, DemoWorld::defaultUsername(), QStringLiteral("sai-mat-khau"));
    QCOMPARE(loadingDialogs(world), 1);
    QPointer<QLabel> other(new QLabel(QStringLiteral("Thông báo khác")));
    user_interface::ContextExtensions::showAppDialog(login, other, true);
    QTRY_VERIFY(!login->isLoading());
    QTRY_COMPARE(loadingDialogs(world), 0);
    QVERIFY(other);
    QVERIFY(foundation::Navigator::routeOf(other));
}

// The backend ends the new session while the preload runs (401 on the SIP
// account): the sign-in page comes back without a dialog nobody can close.
void TstSignIn::sessionEndingDuringThePreloadLeavesNoDialog() {
    ShellWorld world;
    world.backend.routeJson("GET", QStringLiteral("/apiv2/user/sip-account/index"),
                            R"({"code":401,"message":"Unauthorized"})", 401);
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    QPointer<auth::LoginView> first(login);
    world.typeCredentials(login, DemoWorld::defaultUsername(), DemoWorld::defaultPassword());
    QVERIFY(world.answerConfirmation(false));
    QTRY_VERIFY_WITH_TIMEOUT(!first, 10000);  // replaced by a fresh sign-in page
    QVERIFY(world.waitForLogin());
    QTRY_COMPARE(loadingDialogs(world), 0);
    QTRY_COMPARE(world.rootNavigator()->depth(), 1);
    QVERIFY(!world.top<pelm::Home>());
}

// A sign-in that never got an answer from the server does not blame the
// credentials: the agent reads what really went wrong.
void TstSignIn::signInFailureTellsTheRealCause_data() {
    QTest::addColumn<QString>("world");
    QTest::addColumn<QString>("english");
    QTest::newRow("refused") << "refused"
                             << "Cannot reach the server. Please check the address and your "
                                "network connection.";
    QTest::newRow("untrusted certificate")
        << "foreign"
        << "The server's certificate is not trusted, so signing in to it is not safe. "
           "Please check the address or ask your administrator.";
    QTest::newRow("no answer") << "silent"
                               << "The server did not answer. Please try again later.";
    QTest::newRow("wrong password") << "backend"
                                    << "Login failed. Please check your login information again.";
}

void TstSignIn::signInFailureTellsTheRealCause() {
    QFETCH(QString, world);
    QFETCH(QString, english);
    ShellWorld shell;
    const testing::TestCa foreignCa = testing::TestCa::makeForeign();
    testing::FakeBackend foreign(nullptr, 0, &foreignCa);
    SilentServer silent;
    QTcpServer closed;
    closed.listen(QHostAddress::LocalHost);
    const QString refused = QStringLiteral("127.0.0.1:%1").arg(closed.serverPort());
    closed.close();
    auth::AuthenticationClient::setSignInWait(std::chrono::milliseconds(1500));
    shell.open();
    auto& language = foundation::Scope::of(shell.app()).get<core::LanguageBloc>();
    language.add(core::SetLanguageEvent{core::LanguageType::en});
    QTRY_COMPARE(language.languageType(), core::LanguageType::en);
    auth::LoginView* login = shell.waitForLogin();
    QVERIFY(login);
    if (world == QLatin1String("backend")) {
        shell.typeCredentials(login, DemoWorld::defaultUsername(), QStringLiteral("sai"));
    } else {
        signInTo(login, world == QLatin1String("refused")   ? refused
                        : world == QLatin1String("foreign") ? foreign.domain()
                                                            : silent.domain());
    }
    QTRY_COMPARE_WITH_TIMEOUT(errorText(shell), english, 10000);
    QVERIFY(!login->isLoading());
    QCOMPARE(loadingDialogs(shell), 0);
    shot(shell.window(), QStringLiteral("sign-in-error-") + world);
    auth::AuthenticationClient::setSignInWait(std::chrono::seconds(30));
}

// The agent gives up on a server that does not answer: Esc, and the form is
// back at once, with no message.
void TstSignIn::escapeCancelsAWaitingSignIn() {
    ShellWorld world;
    SilentServer silent;
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    signInTo(login, silent.domain());
    QVERIFY(login->isLoading());
    QCOMPARE(loadingDialogs(world), 1);
    auto* hint = world.topOverlay<user_interface::LoadingDialog>()->findChild<QLabel*>(
        QStringLiteral("escToCancel"));
    QVERIFY(hint);
    QCOMPARE(hint->text(), QStringLiteral("Nhấn Esc để huỷ"));
    QTest::keyClick(world.window(), Qt::Key_Escape);
    QTRY_VERIFY(!login->isLoading());
    QCOMPARE(loadingDialogs(world), 0);
    QTest::qWait(100);
    QCOMPARE(errorText(world), QString());
    // The form is usable again at once.
    world.typeCredentials(login, DemoWorld::defaultUsername(), DemoWorld::defaultPassword());
    QVERIFY(world.answerConfirmation(false));
    QVERIFY(world.waitForHome());
}

// Maximised, the card keeps its design width in the middle; the fields'
// messages make the card taller, never the fields thinner.
void TstSignIn::cardKeepsItsWidthAndGrowsWithItsMessages() {
    ShellWorld world;
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    auto* page = world.top<auth::LoginPage>();
    QCOMPARE(QApplication::palette().color(QPalette::Highlight),
             QColor::fromRgba(user_interface::colors::brand));
    QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(Qt::white));
    const int fieldHeight = login->usernameField()->height();
    world.window()->resize(1400, 900);
    QTRY_COMPARE(page->width(), 1400);
    QTRY_COMPARE(page->card()->width(), user_interface::metrics::signInCardWidth);
    QVERIFY(qAbs(page->card()->geometry().center().x() - page->width() / 2) <= 1);
    const int cardHeight = page->card()->height();

    login->urlField()->input()->clear();
    login->onLoginTapped();  // all three fields empty: three "Vui lòng nhập"
    QTRY_VERIFY(page->card()->height() > cardHeight);
    QTRY_VERIFY(login->usernameField()->height() >= fieldHeight);
    for (auto* field : {login->urlField(), login->usernameField(), login->passwordField()}) {
        QTRY_VERIFY(field->height() >= field->sizeHint().height());
        QVERIFY(field->input()->height() >= field->input()->sizeHint().height());
    }
    QVERIFY(page->card()->geometry().bottom() <= page->height());
    shot(world.window(), QStringLiteral("sign-in-maximised-messages"));
}

// No credential store on this computer: the agent is told once, and no card
// without a password is saved (it could not sign in next time).
void TstSignIn::noCredentialStoreKeepsOnlyTheUserName() {
    ShellWorld world;
    world.secure->setKeepsSecrets(false);
    world.open();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    world.typeCredentials(login, DemoWorld::defaultUsername(), DemoWorld::defaultPassword());
    QVERIFY(!world.answerConfirmation(true));  // no save question
    QVERIFY(world.waitForHome());
    QTRY_VERIFY(user_interface::MyToast::current());
    QVERIFY(user_interface::MyToast::current()->message().contains(
        QStringLiteral("không thể lưu mật khẩu")));
    // Only the user name is kept: no card to offer, no secret written.
    const auto kept = savedFor(world, world.backend.domain());
    QCOMPARE(int(kept.size()), 1);
    QCOMPARE(kept[0].username, DemoWorld::defaultUsername());
    QVERIFY(kept[0].password.isEmpty());

    // Back on the sign-in page (a sign-out, or the next start): the user name is there,
    // the password is typed again, and no card is offered.
    world.app()->showLogin();
    login = world.waitForLogin();
    QVERIFY(login);
    QTRY_COMPARE(login->usernameField()->text(), DemoWorld::defaultUsername());
    QVERIFY(login->passwordField()->text().isEmpty());
    QVERIFY(!login->modeButton() || login->mode() == auth::LoginTypeEnum::manual);
    QVERIFY(login->accountCards().isEmpty());
    world.secure->setKeepsSecrets(true);
}

// The agent left the keyring locked at this start: the saved account's password is in
// it, out of reach. Its card stays and fills in the user name; signing in with the typed
// password asks nothing about saving an account that is saved already.
void TstSignIn::aKeyringLeftLockedKeepsTheSavedCardAndAsksNothing() {
    ShellWorld world;
    QVERIFY(world.signInDemo(true));
    const QString domain = world.backend.domain();
    // The next start, with the keyring left locked: the entry is there, its password not.
    world.secure->setRefused(true);
    auto& saved = foundation::Scope::of(world.app()).get<auth::SavedAccountsBloc>();
    saved.add(auth::SaveAnAccount{
        auth::SavedAccount{DemoWorld::defaultUsername(), QString(), std::nullopt},
        auth::SavedAccountType::none,
        domain,
        {}});
    QTRY_VERIFY(savedFor(world, domain).at(0).password.isEmpty());

    world.app()->showLogin();
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    QTRY_VERIFY(login->modeButton());
    QTest::mouseClick(login->modeButton(), Qt::LeftButton);
    QTRY_COMPARE(login->accountCards().size(), 1);
    QTest::mouseClick(login->accountCards().at(0), Qt::LeftButton, {}, QPoint(40, 60));
    QCOMPARE(login->mode(), auth::LoginTypeEnum::manual);
    QCOMPARE(login->usernameField()->text(), DemoWorld::defaultUsername());
    QVERIFY(login->passwordField()->text().isEmpty());
    QTRY_VERIFY(user_interface::MyToast::current());
    QCOMPARE(user_interface::MyToast::current()->message(),
             user_interface::AuthStrings::vi().keyringNotOpened);

    world.typeCredentials(login, DemoWorld::defaultUsername(), DemoWorld::defaultPassword());
    QVERIFY(world.waitForHome());
    QVERIFY(!world.topOverlay<user_interface::ConfirmationV2>());
    const auto kept = savedFor(world, domain);
    QCOMPARE(int(kept.size()), 1);
    QCOMPARE(kept[0].username, DemoWorld::defaultUsername());
    world.secure->setRefused(false);
}

namespace {
// A credential store whose keyring question is never answered.
class UnansweredKeyring : public QObject, public foundation::MemorySecureStore {
    Q_OBJECT
  public:
    QCoro::Task<> ready() override { co_await qCoro(this, &UnansweredKeyring::answered); }
  Q_SIGNALS:
    void answered();
};
}  // namespace

void TstSignIn::anUnansweredKeyringDoesNotHoldTheSplash() {
    const auto wait = auth::SplashPage::keyringWait();
    auth::SplashPage::setKeyringWait(std::chrono::milliseconds(300));
    auto keyring = std::make_shared<UnansweredKeyring>();
    {
        ShellWorld world(keyring);
        world.open();
        // The splash decides with what it has: no token read, so the sign-in page.
        auth::LoginView* login = world.waitForLogin();
        QVERIFY(login);
        Q_EMIT keyring->answered();  // answered at last: nothing moves
        QTest::qWait(50);
        QVERIFY(world.top<auth::LoginPage>());
    }
    auth::SplashPage::setKeyringWait(wait);
}

void TstSignIn::brokerConnectsAfterSignIn_data() {
    QTest::addColumn<QByteArray>("success");
    QTest::addColumn<QByteArray>("enable");
    QTest::addColumn<bool>("connects");
    QTest::newRow("usable") << QByteArray("true") << QByteArray("1") << true;
    QTest::newRow("enable not a number") << QByteArray("true") << QByteArray("on") << false;
    QTest::newRow("not a success") << QByteArray("false") << QByteArray("1") << false;
}
void TstSignIn::brokerConnectsAfterSignIn() {
    QFETCH(QByteArray, success);
    QFETCH(QByteArray, enable);
    QFETCH(bool, connects);
    ShellWorld world;
    // A broker on loopback that refuses: the request is what counts here.
    world.backend.routeJson(
        "GET", QStringLiteral("/apiv2/v2/dashboard-config/mqtt"),
        "{\"success\":" + success + ",\"data\":{\"enable\":\"" + enable +
            "\",\"server\":\"127.0.0.1\",\"service_port\":\"" +
            QByteArray::number(testing::closedPort()) +
            "\",\"username\":\"agent\",\"password\":\"mq-secret\",\"topic\":\"crm/hn\"}}");
    world.open();
    auto& mqtt = foundation::Scope::of(world.app()).get<core::MQTTBloc>();
    bool asked = false;
    QObject context;
    mqtt.listen(&context, [&](const core::MQTTState& state) {
        asked = asked || std::holds_alternative<core::MQTTConnecting>(state);
    });
    auth::LoginView* login = world.waitForLogin();
    QVERIFY(login);
    world.typeCredentials(login, DemoWorld::defaultUsername(), DemoWorld::defaultPassword());
    QVERIFY(world.answerConfirmation(false));
    QVERIFY(world.waitForHome());
    if (connects)
        QTRY_VERIFY(asked);
    else
        QTest::qWait(300);
    QCOMPARE(asked, connects);
    QVERIFY(!world.backend.requestsTo(QStringLiteral("/apiv2/v2/dashboard-config/mqtt")).isEmpty());
}

QTEST_MAIN(TstSignIn)
#include "tst_sign_in.moc"
