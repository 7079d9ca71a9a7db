// The case actions of the customer conversation screen, driven as an agent would against the
// fake backend: the transfer picker (paging, search, assign and transfer to a user or a group),
// block and take with their questions, which action each case state offers, and the phone
// numbers as the agent's masking options show them.
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <boost/json.hpp>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/select_user/select_user.h"
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"
#include "chatting/presentation/widgets/popup/case_confirm_dialog.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/memory_secure_store.h"
#include "list_world.h"
#include "testing/await.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/tests/screen_checks.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

using namespace chatting;
using namespace Qt::StringLiterals;
namespace bj = boost::json;

namespace {

// Drives the customer conversation screen through real clicks and keys and checks what reaches the
// fake backend, what the toasts say and which page is on top. A test builds a CaseWorld, opens a
// conversation in its navigator, clears the recorded requests, acts, then polls until the answer
// shows on screen. The small helpers read the shared state: the current toast, the current route
// and the request log. Clearing must come just before the action, because the counts cover
// everything sent since then. The limit below is in milliseconds and bounds each polling wait that
// names it, so a passing test rarely uses much of it.
constexpr int kWait = 10000;

// Takes the picture's name without an extension and adds it here, so callers pass names such as
// pelm_quota_left.
QString shotPath(const QString& name) { return ::testing::shotPath(name + QStringLiteral(".png")); }

// The signed-in agent of the fixtures, stored as the sign-in left it, with the masking
// options given (none: the key is absent from the record).
void storeAgent(const std::optional<bj::object>& masking) {
    // The stored record starts from the same login answer the fake backend serves as a fixture, so
    // apart from the masking options the agent has the fixture's own values.
    const QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
    bj::object info = bj::parse(login.toStdString()).as_object();
    // Both branches are needed: with options the fixture's value is replaced, and without them the
    // key is erased, so that a value in the fixture cannot stand in for a missing one.
    if (masking)
        info["hidePhoneNumberOptions"] = *masking;
    else
        info.erase("hidePhoneNumberOptions");
    // The user record goes under "information", and the whole entry is stored under the name
    // AuthenticationBloc. A change to either key would leave the signed-in state unread and the
    // masking tests without their options.
    const bj::object entry{{"information", info}};
    ListWorld::storeEntry("AuthenticationBloc", QByteArray::fromStdString(bj::serialize(entry)));
}

// Builds the options in the shape the agent's record holds them. The numbers go in unchecked, so a
// negative or oversized value would reach the screen as given.
bj::object masking(bool enable, qint64 prefix, qint64 suffix) {
    return bj::object{{"enable", enable}, {"prefix", prefix}, {"suffix", suffix}};
}

// The window of the home screen as far as these screens need it: the chat module's holders,
// the signed-in agent, one navigator whose first page is the customer conversation.
struct CaseWorld : ListWorld {
    // The default masks with three leading and two trailing characters shown. Passing std::nullopt
    // is not the same as passing nothing: it erases the options from the agent's record, which is
    // what the "no options" row of maskedNumbers relies on.
    explicit CaseWorld(std::optional<bj::object> options = masking(true, 3, 2)) {
        // Set before any route or widget exists. The tests click and grab pages right after
        // opening them, and widgets still in motion would make the click positions and pictures
        // unreliable.
        foundation::setAnimationsEnabled(false);
        // The agent has to be in storage before an AuthenticationBloc is built, since the entry is
        // that bloc's saved state.
        storeAgent(options);
        host.resize(1000, 760);
        auto& scope = foundation::Scope::attach(&host);
        // The locator and the authentication service below share this one store, so both see the
        // same stored values.
        foundation::Locator::instance().registerSingleton<foundation::SecureStore>(secure);
        local = std::make_shared<auth::AuthHiveServiceImp>(*secure);
        authRepository = std::make_shared<auth::AuthRepositoryImp>(*local, *http);
        // The lambda reads authRepository when it runs, not when it is provided, so the member has
        // to be set by the lines above before anything asks for the bloc.
        scope.provide(foundation::Provider::of<auth::AuthenticationBloc>([this](QWidget*) {
            return std::make_unique<auth::AuthenticationBloc>(*authRepository);
        }));
        // Provided on the host's scope, so the screens inside the window, holder() and the tests
        // that fetch SocialChatRepository from the host all reach the module's objects through the
        // same scope.
        scope.provide(ChattingModule::instance().repositoryProviders());
        scope.provide(ChattingModule::instance().blocProviders());
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        nav = new foundation::Navigator(&host);
        column->addWidget(nav);
        // The toast is given the host, so it has to exist only while the host does. The destructor
        // takes it down again.
        user_interface::MyToast::create(&host);
    }
    // Runs before any member is destroyed, so the toast is released while the host it was created
    // on is still alive.
    ~CaseWorld() { user_interface::MyToast::reset(); }

    // Builds the conversation as the navigator's first page and returns once its feed is no longer
    // loading. With this page alone the depth is 1, the number the tests compare with after a
    // picker has closed.
    SocialChatDetail* open(ConversationInfo chat) {
        screen = new SocialChatDetail(std::move(chat), nav);
        nav->push(new foundation::PageRoute(screen, {QStringLiteral("conversation")}));
        host.show();
        // A timeout only warns and the screen is returned all the same, so a test that needs
        // loaded content has to check for it itself.
        if (!QTest::qWaitFor([this] { return !screen->feed()->isLoading(); }, kWait))
            qWarning("the conversation did not load");
        return screen;
    }
    // Gives the bloc of type T from the host's scope and builds it if nobody has asked for it yet.
    // Tests use it to read a state or send an event without going through a widget.
    template <class T>
    T* holder() {
        return foundation::Scope::of(&host).findOrBuild<T>();
    }
    // Finds a case action by its object name, which stays the same in either language. The result
    // is null when the screen did not create the button, as customerButton checks.
    QToolButton* button(const char* name) const {
        return screen->findChild<QToolButton*>(QLatin1String(name));
    }
    // Answers only for the route on top: with a question open over the picker, or with the
    // conversation itself on top, the result is null. Comparing it with an earlier pointer
    // therefore proves that the same picker is in front again.
    SelectUser* picker() const {
        auto* route = qobject_cast<foundation::PageRoute*>(nav->currentRoute());
        return route ? qobject_cast<SelectUser*>(route->page()) : nullptr;
    }
    // Looks for a T inside the panel of the top modal. findChild does not consider the panel
    // itself, so a dialog that is the panel has to be read with question() instead. Pending events
    // are handled first, so that a sheet just opened or closed is taken into account.
    template <class T>
    T* inTopModal() const {
        QCoreApplication::processEvents();
        auto* route = qobject_cast<foundation::ModalRoute*>(nav->currentRoute());
        return route && route->panel() ? route->panel()->findChild<T*>() : nullptr;
    }
    // Here the panel itself is the dialog, hence the cast in place of a child search. A null
    // result means that no such question is on top, which tests use both to see one open and to
    // wait for it to go.
    CaseConfirmDialog* question() const {
        QCoreApplication::processEvents();
        auto* route = qobject_cast<foundation::ModalRoute*>(nav->currentRoute());
        return route ? qobject_cast<CaseConfirmDialog*>(route->panel()) : nullptr;
    }
    // The body of the one request sent to `path` since the last clear.
    bj::object onlyBody(const QString& path) const {
        // Zero requests and several requests both give an empty object, so reading a field from
        // the result fails in either case. A body that is read successfully thus also proves that
        // the request was sent exactly once.
        const auto sent = backend.requestsTo(path);
        if (sent.size() != 1) return {};
        return bj::parse(sent.first().body.toStdString()).as_object();
    }

    // The order of these members matters, because they are destroyed in reverse. The host goes
    // first, with the scope, blocs and pages that hang on it, while the repository, the service
    // and the store they refer to still exist.
    std::shared_ptr<foundation::MemorySecureStore> secure =
        std::make_shared<foundation::MemorySecureStore>();
    std::shared_ptr<auth::AuthHiveServiceImp> local;
    std::shared_ptr<auth::AuthRepositoryImp> authRepository;
    QWidget host;
    // Both pointers are plain references to widgets that Qt's parent chain owns: the navigator
    // belongs to the host and the screen is created under the navigator. Neither may be deleted
    // here.
    foundation::Navigator* nav = nullptr;
    SocialChatDetail* screen = nullptr;
};

// The id 8002 is the conversation_id the request checks expect, so a test that changes it has to
// change those numbers too. Phones can be replaced to give the screen several numbers, or an empty
// one.
ConversationInfo zaloChat(std::vector<QString> phones = {QStringLiteral("0912345678")}) {
    ConversationInfo chat;
    chat.id = 8002;
    chat.name = QStringLiteral("Trần Minh Khoa");
    chat.oaName = QStringLiteral("Zalo OA PELM");
    chat.phones = std::move(phones);
    return chat;
}

// No toast reads as an empty string, so polling with this until it equals an expected text also
// waits for the toast to appear.
QString toastText() {
    auto* toast = user_interface::MyToast::current();
    return toast ? toast->message() : QString();
}

// False means either a toast of another type or no toast at all. Tests therefore wait for the text
// first and ask for the type afterwards.
bool toastFailed() {
    auto* toast = user_interface::MyToast::current();
    return toast && toast->type() == user_interface::MyToastType::fail;
}

// Gives the ids as strings because QStringList::removeDuplicates returns how many entries it
// dropped, so a result of 0 proves that no person was listed twice.
QStringList userIds(const SelectUser* page) {
    QStringList ids;
    for (const auto& u : page->users().data) ids << QString::number(u.id);
    return ids;
}

// The conversation as the backend holds it (none when it could not be read).
QCoro::Task<> readInfo(SocialChatRepository* repo, qint64 id,
                       std::optional<ConversationInfo>* out) {
    // Any failure leaves the target empty instead of escaping the coroutine, and callers check the
    // optional before using it. The pointers must stay valid until the task ends; callers ensure
    // that by blocking in QCoro::waitFor on their own locals.
    try {
        *out = co_await repo->getConversationInfo(id);
    } catch (...) {
    }
}

// Moves the bar to the maximum of the rows present now. When a further page arrives the maximum
// grows, so the call has to be repeated to stay at the end.
void scrollToEnd(QListView* list) {
    auto* bar = list->verticalScrollBar();
    bar->setValue(bar->maximum());
}

}  // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot ending in _data,
// whose rows are run one after another. Tests build their own CaseWorld, so routes, requests and
// changed cases do not carry over through it.
class TestCaseActions : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Runs before each test and each data row, so a toast left by one row cannot satisfy the text
    // check of the next.
    void init() { user_interface::MyToast::reset(); }

    // The picker opens from the transfer button with both lists; the staff page on
    // scrolling until the answer has no `meta.next`, each page asked once; after the end,
    // scrolling asks nothing.
    // The Zalo quota banner: red once the free messages are spent, green while some are
    // left, the server's <strong> spans bold and any other markup shown as text.
    void zaloQuotaBanner_data() {
        // The column types must be exactly the types QFETCH names later. That is why the ids are
        // written as qint64(8005): a plain int literal would not match the column and the run
        // would stop there.
        QTest::addColumn<qint64>("id");
        QTest::addColumn<bool>("spent");
        QTest::addColumn<QString>("bold");
        QTest::newRow("spent") << qint64(8005) << true << QStringLiteral("phiên chat mới");
        QTest::newRow("left") << qint64(8002) << false << QStringLiteral("48 giờ");
    }
    void zaloQuotaBanner() {
        QFETCH(qint64, id);
        QFETCH(bool, spent);
        QFETCH(QString, bold);
        CaseWorld world;
        ConversationInfo chat = zaloChat();
        // Only the id differs between the rows, so the colour and the text come from what the
        // backend answers for that conversation and not from the object passed in.
        chat.id = id;
        world.open(chat);
        auto* banner = world.screen->findChild<QLabel*>(QStringLiteral("zaloQuota"));
        QVERIFY(banner);
        // The screen may be open before the quota has been answered, so the banner is polled for
        // and its contents are read only once it is visible.
        QTRY_VERIFY_WITH_TIMEOUT(banner->isVisible(), kWait);
        QCOMPARE(banner->textFormat(), Qt::RichText);
        QVERIFY(banner->text().contains(QStringLiteral("<b>") + bold + QStringLiteral("</b>")));
        QCOMPARE(banner->property("spent").toBool(), spent);
        const QImage shot = banner->grab().toImage();
        // The sample is taken two pixels below the top edge, above the text, so the pixel belongs
        // to the ground and not to a letter.
        const QColor ground = shot.pixelColor(shot.width() / 2, 2);
        QCOMPARE(ground, QColor::fromRgba(spent ? user_interface::colors::quotaSpentGround
                                                : user_interface::colors::quotaLeftGround));
        world.host.grab().save(shotPath(spent ? QStringLiteral("pelm_quota_spent")
                                              : QStringLiteral("pelm_quota_left")));
    }

    // Leaving a conversation reads the group counters again: its case may have moved.
    void leavingReloadsTheGroups() {
        CaseWorld world;
        world.open(zaloChat());
        // The first page of the feed has to be in before the log is cleared. Otherwise requests
        // from opening the first conversation could arrive afterwards and pass for the reload
        // being tested.
        QTRY_VERIFY_WITH_TIMEOUT(world.screen->feed()->page() >= 1, kWait);
        world.backend.clearRequests();
        ConversationInfo next = zaloChat();
        next.id = 8003;
        world.screen->reloadWithNewChat(next);
        // This path is the counters' one. The picker reads its groups from /apiv2/v2/chat-group,
        // which would not be counted here.
        QTRY_VERIFY_WITH_TIMEOUT(!world.backend.requestsTo("/apiv2/chat-group").isEmpty(), kWait);
    }

    // The customer reply banner names the kind of what it quotes and its text, as the
    // staff one does.
    void replyBannerShowsKindAndText_data() {
        QTest::addColumn<qint64>("type");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("line");
        // The numbers are the message types the banner tells apart: 1 text, 2 image, 4 file, 6
        // video. Text stands alone, while the others get a label before the content, and with
        // empty content the label stays with its colon, as in "Hình ảnh:".
        QTest::newRow("text") << qint64(1) << "Cho em hỏi giá"
                              << "Cho em hỏi giá";
        QTest::newRow("html") << qint64(1) << "<p>Xin <b>chào</b></p>"
                              << "Xin chào";
        QTest::newRow("image") << qint64(2) << ""
                               << "Hình ảnh:";
        QTest::newRow("file") << qint64(4) << "bao_gia.pdf"
                              << "Tệp: bao_gia.pdf";
        QTest::newRow("video") << qint64(6) << "clip.mp4"
                               << "Video: clip.mp4";
        // Text is cut at 160 characters and gets one ellipsis character: 200 letters in give 160
        // letters and U+2026, 161 characters in all.
        QTest::newRow("long") << qint64(1) << QString(200, QLatin1Char('a'))
                              << QString(160, QLatin1Char('a')) + QChar(0x2026);
    }
    // Calls the static text builder directly, so it needs neither a window nor a backend.
    void replyBannerShowsKindAndText() {
        QFETCH(qint64, type);
        QFETCH(QString, content);
        QFETCH(QString, line);
        core::ConversationDetail m;
        m.type = type;
        m.content = content;
        m.senderName = QStringLiteral("Lê Hải Quân");
        const auto& vi = user_interface::ChattingStrings::vi();
        const QStringList banner = SocialChatDetail::replyBannerText(m, vi).split(u'\n');
        // Exactly two lines are allowed, the sender with the kind and then the quoted content. A
        // line break coming from the content would show up here as a third.
        QCOMPARE(banner.size(), 2);
        QVERIFY(banner[0].contains(QStringLiteral("Lê Hải Quân")));
        QCOMPARE(banner[1], line);
    }

    // Opens the picker from the transfer button and keeps the staff list at its end until the bloc
    // reports that nothing is left, then compares the rows, the ids and the page numbers asked
    // for.
    void pickerPagesStaffToTheEnd() {
        CaseWorld world;
        world.open(zaloChat());
        // The requests made while the conversation opened are dropped, so the page numbers
        // collected below belong to the picker alone.
        world.backend.clearRequests();
        QTest::mouseClick(world.button("transferButton"), Qt::LeftButton);
        SelectUser* page = world.picker();
        QVERIFY(page);
        QCOMPARE(page->mode(), SelectUserMode::transfer);
        QCOMPARE(page->conversationId(), qint64(8002));
        QTRY_COMPARE_WITH_TIMEOUT(int(page->groups().data.size()), 5, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(int(page->users().data.size()), 10, kWait);
        QVERIFY(page->userList()->isVisible() && page->groupList()->isVisible());
        QVERIFY(!page->userEmpty()->isVisible() && !page->groupEmpty()->isVisible());
        world.host.grab().save(shotPath(QStringLiteral("pelm_select_user_vi")));

        auto* holder = world.holder<TransferChatUserBloc>();
        // The fixture needs three more pages after the first: 10, 20, 30, then 34 people. The
        // bound of ten rounds only keeps the loop from running on if the end is never reported.
        for (int round = 0; round < 10; ++round) {
            const auto* loaded = std::get_if<TransferListUserLoaded>(&holder->state());
            if (loaded && loaded->hasReachedMax) break;
            // The size is taken before scrolling, and a round is over only when the list has
            // grown. The comma expression in the check scrolls again at each poll, because one
            // jump made before the new rows are laid out would leave the bar short of the end.
            const int before = int(page->users().data.size());
            // The agent stays at the end while the page comes.
            QTRY_VERIFY_WITH_TIMEOUT(
                (scrollToEnd(page->userList()), int(page->users().data.size()) > before), kWait);
        }
        QCOMPARE(int(page->users().data.size()), 34);
        QCOMPARE(userIds(page).removeDuplicates(), 0);
        // The view's model has to agree with the page's data: a row added for loading or left over
        // from an earlier page would make the count differ from 34.
        QCOMPARE(page->userList()->model()->rowCount(), 34);
        QStringList pages;
        for (const auto& r :
             world.backend.requestsTo(QStringLiteral("/apiv2/conversation/get-users")))
            pages << r.query.queryItemValue(QStringLiteral("page"));
        // Equality of the whole list checks the order, that no page is missing and that none was
        // asked twice.
        QCOMPARE(pages, (QStringList{"1", "2", "3", "4"}));

        world.backend.clearRequests();
        // The bar goes to the top first because setting a slider to the value it already has emits
        // nothing. Without the move, scrolling to the end would not be a scroll at all and the
        // check would prove nothing.
        page->userList()->verticalScrollBar()->setValue(0);
        scrollToEnd(page->userList());
        // A request that must not come cannot be polled for, so the test gives it time to appear
        // before counting.
        QTest::qWait(200);
        QCOMPARE(world.backend.requestsTo(QStringLiteral("/apiv2/conversation/get-users")).size(),
                 0);
    }

    // A search goes to both lists as typed (spaces too); later staff pages continue it; the
    // empty text and the clear button reload both lists without a keyword.
    void pickerSearch() {
        CaseWorld world;
        world.open(zaloChat());
        QTest::mouseClick(world.button("assignButton"), Qt::LeftButton);
        SelectUser* page = world.picker();
        QVERIFY(page);
        QTRY_COMPARE_WITH_TIMEOUT(int(page->users().data.size()), 10, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(int(page->groups().data.size()), 5, kWait);

        auto* input = page->searchField()->input();
        world.backend.clearRequests();
        // Two spaces match nothing in either list, so both empty notices appear. That also proves
        // that the text was not trimmed to nothing, since an empty search brings all rows back.
        QTest::keyClicks(input, QStringLiteral("  "));
        QTest::keyClick(input, Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(page->userEmpty()->isVisible() && page->groupEmpty()->isVisible(),
                                 kWait);
        QCOMPARE(page->userEmpty()->text(), QStringLiteral("Không có dữ liệu nào"));
        auto users = world.backend.requestsTo(QStringLiteral("/apiv2/conversation/get-users"));
        auto groups = world.backend.requestsTo(QStringLiteral("/apiv2/v2/chat-group"));
        // One request for two keys and Return: the search is sent on Return and not once per typed
        // key.
        QCOMPARE(users.size(), 1);
        QCOMPARE(groups.size(), 1);
        // FullyDecoded turns percent escapes back into characters, so the two typed spaces are
        // compared as two spaces.
        QCOMPARE(users.first().query.queryItemValue(QStringLiteral("keyword"), QUrl::FullyDecoded),
                 QStringLiteral("  "));
        // The field searching again when it loses the focus asks nothing new.
        input->clearFocus();
        // Losing the focus could send a second search a moment later, so there is a pause before
        // the count is taken again.
        QTest::qWait(100);
        QCOMPARE(world.backend.requestsTo(QStringLiteral("/apiv2/conversation/get-users")).size(),
                 1);

        // Selecting first makes the typed letter replace the spaces, so the keyword is "n" and not
        // "  n".
        input->selectAll();
        QTest::keyClicks(input, QStringLiteral("n"));
        QTest::keyClick(input, Qt::Key_Return);
        // The list was empty after the previous search, so ten rows can only come from the new
        // one. The log is cleared after that, which leaves page 2 as the only staff request to
        // check.
        QTRY_COMPARE_WITH_TIMEOUT(int(page->users().data.size()), 10, kWait);
        world.backend.clearRequests();
        scrollToEnd(page->userList());
        QTRY_COMPARE_WITH_TIMEOUT(int(page->users().data.size()), 20, kWait);
        users = world.backend.requestsTo(QStringLiteral("/apiv2/conversation/get-users"));
        QCOMPARE(users.size(), 1);
        QCOMPARE(users.first().query.queryItemValue(QStringLiteral("page")), QStringLiteral("2"));
        QCOMPARE(users.first().query.queryItemValue(QStringLiteral("keyword")),
                 QStringLiteral("n"));

        world.backend.clearRequests();
        QTest::mouseClick(page->searchField()->clearButton(), Qt::LeftButton);
        // The list held 20 rows before the clear button, so falling back to 10 shows that the
        // reload has arrived and started from the first page.
        QTRY_COMPARE_WITH_TIMEOUT(int(page->users().data.size()), 10, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(int(page->groups().data.size()), 5, kWait);
        users = world.backend.requestsTo(QStringLiteral("/apiv2/conversation/get-users"));
        groups = world.backend.requestsTo(QStringLiteral("/apiv2/v2/chat-group"));
        QCOMPARE(users.size(), 1);
        QCOMPARE(groups.size(), 1);
        // Either form counts as no keyword: the parameter left out, or sent with an empty value.
        QVERIFY(!users.first().query.hasQueryItem(QStringLiteral("keyword")) ||
                users.first().query.queryItemValue(QStringLiteral("keyword")).isEmpty());
        QCOMPARE(users.first().query.queryItemValue(QStringLiteral("page")), QStringLiteral("1"));
    }

    // A confirmed choice sends exactly one request with the target's id in the mode's field,
    // closes the picker before any answer, and tells the outcome afterwards; Cancel sends
    // nothing and keeps the picker.
    void confirmSendsOneRequest_data() {
        QTest::addColumn<bool>("assign");
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("answer");  // the route's body; empty: the default route
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("toast");
        const QString assign = QStringLiteral("/apiv2/conversation/user-assign");
        const QString transfer = QStringLiteral("/apiv2/conversation/user-transfer");
        // The id goes in the same field for a user and for a group, so the field depends on the
        // mode alone. Successful assignments share one text, while transfers name the target and
        // call a group a group.
        QTest::newRow("assign to a user") << true << false << assign << "assign_to_user"
                                          << "" << true << "Chuyển đoạn chat thành công";
        QTest::newRow("assign to a group") << true << true << assign << "assign_to_user"
                                           << "" << true << "Chuyển đoạn chat thành công";
        QTest::newRow("assign refused")
            << true << false << assign << "assign_to_user"
            << R"({"success":false,"message":"Nhân viên đang nghỉ phép"})" << false
            << "Chuyển đoạn chat thất bại: Nhân viên đang nghỉ phép";
        // An answer that lacks "success" counts as refused, and its message follows the usual
        // failure text.
        QTest::newRow("assign without success")
            << true << true << assign << "assign_to_user"
            << R"({"message":"?"})" << false << "Chuyển đoạn chat thất bại: ?";
        QTest::newRow("transfer to a user") << false << false << transfer << "transfer_to_user"
                                            << "" << true << "Đã chuyển hội thoại cho Hồ Thu Minh";
        QTest::newRow("transfer to a group")
            << false << true << transfer << "transfer_to_user"
            << "" << true << "Đã chuyển hội thoại cho nhóm Kỹ thuật - Bảo hành";
        // A refused transfer shows the server's error by itself, without the prefix a refused
        // assignment gets.
        QTest::newRow("transfer refused")
            << false << true << transfer << "transfer_to_user"
            << R"({"success":false,"errors":"Nhóm không nhận hội thoại"})" << false
            << "Nhóm không nhận hội thoại";
    }
    void confirmSendsOneRequest() {
        QFETCH(bool, assign);
        QFETCH(bool, group);
        QFETCH(QString, path);
        QFETCH(QString, field);
        QFETCH(QString, answer);
        QFETCH(bool, ok);
        QFETCH(QString, toast);
        CaseWorld world;
        // Installed before the screen opens and only for rows that bring an answer; with an empty
        // one the fake backend's default route stays in place.
        if (!answer.isEmpty()) world.backend.routeJson("POST", path, answer.toUtf8());
        world.open(zaloChat());
        QTest::mouseClick(world.button(assign ? "assignButton" : "transferButton"), Qt::LeftButton);
        SelectUser* page = world.picker();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->users().data.empty() && !page->groups().data.empty(),
                                 kWait);
        QListView* list = group ? page->groupList() : page->userList();
        // The indexes match the rows clicked below: group 2 or user 0. Using a group other than
        // the first catches a click that always sends the first entry. The transfer rows also
        // spell out these two names in their toasts, so the order of the fixtures matters.
        const qint64 target = group ? page->groups().data[2].id : page->users().data[0].id;
        const QString name = group ? page->groups().data[2].name : page->users().data[0].fullName;

        world.backend.clearRequests();
        // visualRect gives positions relative to the viewport, so the click has to go to the
        // viewport and not to the list widget around it.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(group ? 2 : 0, 0)).center());
        CaseConfirmDialog* dialog = world.question();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), QStringLiteral("Chuyển đoạn chat này đến"));
        QCOMPARE(dialog->emphasisLabel()->text(), name + QLatin1Char('?'));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!world.question(), kWait);
        // The same pointer on top means that Cancel closed only the question and did not rebuild
        // the picker.
        QCOMPARE(world.picker(), page);

        // The log is not cleared between Cancel and this second choice. The single request read
        // further down therefore also shows that Cancel sent none.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualRect(list->model()->index(group ? 2 : 0, 0)).center());
        dialog = world.question();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        // Closed at once, before the answer: the agent is back on the conversation.
        QCOMPARE(world.nav->depth(), 1);
        // The toast waits for the answer, so once its text matches, the request has been recorded
        // and its body can be read without another wait.
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), toast, kWait);
        QCOMPARE(toastFailed(), !ok);
        const bj::object body = world.onlyBody(path);
        QVERIFY2(body.contains(field.toStdString()), qPrintable(path));
        QCOMPARE(body.at(field.toStdString()).as_int64(), target);
        QCOMPARE(body.at("conversation_id").as_int64(), qint64(8002));
        // The other mode's path must stay unused, so a choice that was sent to both would fail
        // here.
        QCOMPARE(world.backend
                     .requestsTo(path == QStringLiteral("/apiv2/conversation/user-assign")
                                     ? QStringLiteral("/apiv2/conversation/user-transfer")
                                     : QStringLiteral("/apiv2/conversation/user-assign"))
                     .size(),
                 0);
    }

    // An assignment that gets no answer still tells the agent; the picker has closed.
    void assignWithoutAnswerIsAFailure() {
        CaseWorld world;
        // Status 502 with an empty object gives the screen neither a success flag nor a message to
        // show.
        world.backend.routeJson("POST", "/apiv2/conversation/user-assign", "{}", 502);
        world.open(zaloChat());
        QTest::mouseClick(world.button("assignButton"), Qt::LeftButton);
        SelectUser* page = world.picker();
        QTRY_VERIFY_WITH_TIMEOUT(!page->users().data.empty(), kWait);
        // Calls confirm directly and so skips the question, which confirmSendsOneRequest already
        // covers. The depth is compared right after, without waiting, because the picker closes
        // before the answer.
        page->confirm(page->users().data[3].id);
        QCOMPARE(world.nav->depth(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(toastFailed(), kWait);
        // Only the beginning is compared, since what follows it depends on how the failed call is
        // described.
        QVERIFY(toastText().startsWith(QStringLiteral("Chuyển đoạn chat thất bại")));
    }

    // An assignment answered after the session ended tells nothing.
    void assignAfterSignOutIsDropped() {
        CaseWorld world;
        world.open(zaloChat());
        QTest::mouseClick(world.button("assignButton"), Qt::LeftButton);
        SelectUser* page = world.picker();
        QTRY_VERIFY_WITH_TIMEOUT(!page->users().data.empty(), kWait);
        world.backend.clearRequests();
        page->confirm(page->users().data[1].id);
        // No events are handled between confirm and this line, so the session is over before the
        // answer can be delivered.
        world.holder<SocialChatBloc>()->endSession();
        QTRY_COMPARE_WITH_TIMEOUT(
            world.backend.requestsTo(QStringLiteral("/apiv2/conversation/user-assign")).size(), 1,
            kWait);
        // The request still goes out once; only its outcome is dropped. The pause lets the answer
        // arrive, and then both the shown toast and the queue have to be empty, so that a message
        // merely waiting its turn is noticed too.
        QTest::qWait(300);
        QVERIFY(!user_interface::MyToast::current());
        QCOMPARE(user_interface::MyToast::pendingCount(), 0);
    }

    // Block asks first, with the texts the list's tabs call for; Cancel sends nothing;
    // Accept blocks through the list, which tells the outcome and, when done, the screen
    // closes; a refused block keeps the screen and says so.
    void blockChat_data() {
        QTest::addColumn<bool>("blockedTab");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<bool>("closes");
        // In these rows success and closing go together, so the test derives the expected toast
        // type from the closes column. The failure text is the same for a refusal with a reason
        // and for a server error.
        QTest::newRow("blocks") << false << ""
                                << "Chặn tin nhắn này?"
                                << "Đã chặn tin nhắn từ Trần Minh Khoa." << true;
        QTest::newRow("toggles with a blocked tab")
            << true << ""
            << "Chặn hoặc bỏ chặn tin nhắn này?"
            << "Đã thực hiện Chặn/Bỏ chặn tin nhắn từ Trần Minh Khoa." << true;
        QTest::newRow("refused") << false << R"({"success":false,"errors":["Không có quyền"]})"
                                 << "Chặn tin nhắn này?"
                                 << "Không thể chặn tin nhắn từ Trần Minh Khoa!" << false;
        QTest::newRow("server error") << false << "500"
                                      << "Chặn tin nhắn này?"
                                      << "Không thể chặn tin nhắn từ Trần Minh Khoa!" << false;
    }
    void blockChat() {
        QFETCH(bool, blockedTab);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, toast);
        QFETCH(bool, closes);
        CaseWorld world;
        const QString path = QStringLiteral("/apiv2/conversation/block");
        // The value "500" in the answer column is a marker for the status code and not a body. Any
        // other text that is not empty is served as the answer, and an empty one keeps the default
        // route.
        if (answer == QLatin1String("500"))
            world.backend.routeJson("POST", path, "{}", 500);
        else if (!answer.isEmpty())
            world.backend.routeJson("POST", path, answer.toUtf8());
        // The tabs have to be replaced before the event below asks for them, because the title of
        // the question depends on whether a blocked tab is among them.
        if (blockedTab) {
            world.backend.routeJson(
                "GET", "/apiv2/conversation/get-forms",
                R"({"success":true,"errors":[],"data":[{"form":"waiting","label":"Chờ xử lý","is_default":true},{"form":"blocked","label":"Đã chặn","is_default":false}]})");
        }
        auto* chats = world.holder<SocialChatBloc>();
        chats->add(GetConversationItemsEvent{});
        // The question reads the list's tabs, so they have to be loaded before the block button is
        // pressed.
        QTRY_VERIFY_WITH_TIMEOUT(!chats->data().forms.empty(), kWait);
        world.open(zaloChat());
        QSignalSpy closed(world.screen, &SocialChatDetail::closeRequested);

        world.backend.clearRequests();
        QTest::mouseClick(world.button("blockButton"), Qt::LeftButton);
        auto* sheet = world.inTopModal<user_interface::Confirmation>();
        QVERIFY(sheet);
        QVERIFY(!sheet->findChildren<QLabel*>().isEmpty());
        // The sheet does not offer its title by itself here, so all label texts are collected and
        // the expected one must be among them. On failure the message lists what was found.
        QStringList texts;
        for (auto* l : sheet->findChildren<QLabel*>()) texts << l->text();
        QVERIFY2(texts.contains(title), qPrintable(texts.join(u'|')));
        QCOMPARE(sheet->rejectButton()->params().label, QStringLiteral("Hủy bỏ"));
        world.host.grab().save(shotPath(QStringLiteral("pelm_block_sheet_vi")));
        QTest::mouseClick(sheet->rejectButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!world.inTopModal<user_interface::Confirmation>(), kWait);
        QTest::qWait(100);
        QCOMPARE(world.backend.requestsTo(path).size(), 0);

        QTest::mouseClick(world.button("blockButton"), Qt::LeftButton);
        // The first sheet was dismissed, so its pointer must not be used again and the new sheet
        // is looked up.
        sheet = world.inTopModal<user_interface::Confirmation>();
        QVERIFY(sheet);
        QTest::mouseClick(sheet->acceptButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), toast, kWait);
        // Checked only after the text has matched, since toastFailed also says false when there is
        // no toast.
        QCOMPARE(toastFailed(), !closes);
        QCOMPARE(world.onlyBody(path).at("conversation_id").as_int64(), qint64(8002));
        // Closing may come a moment after the toast, so it is waited for; a refused block must not
        // have asked to close by the time its toast shows.
        if (closes)
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kWait);
        else
            QCOMPARE(closed.size(), 0);
        QVERIFY(!world.inTopModal<user_interface::Confirmation>());
    }

    // Take and unlinking ask first: Cancel sends nothing; Confirm sends the request once and
    // tells its outcome; take then leaves the conversation.
    void asksFirst_data() {
        QTest::addColumn<bool>("take");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("toast");
        QTest::newRow("take") << true << "Bạn có muốn lấy cuộc chat này không?"
                              << "/apiv2/conversation/revoke"
                              << "Bạn đã nhận xử lý hội thoại này";
        QTest::newRow("unlink") << false << "Hủy liên kết khách hàng này?"
                                << "/apiv2/conversation/unset-customer"
                                << "Hủy liên hết thành công";
    }
    void asksFirst() {
        QFETCH(bool, take);
        QFETCH(QString, title);
        QFETCH(QString, path);
        QFETCH(QString, toast);
        CaseWorld world;
        auto chat = zaloChat();
        chat.customerName = QStringLiteral("Trần Minh Khoa");
        // A linked customer is set so that unlinking has something to remove. The id and the name
        // are filled in together.
        chat.idCustomer = 52001;
        world.open(chat);
        QSignalSpy closed(world.screen, &SocialChatDetail::closeRequested);
        // Both cases end in the same kind of dialog but start differently: take has its own
        // button, while unlinking is called on the screen itself. The short wait lets the dialog
        // open, and null is returned if none did.
        auto ask = [&] {
            if (take)
                QTest::mouseClick(world.button("takeButton"), Qt::LeftButton);
            else
                world.screen->unassignCustomers();
            QTest::qWait(20);
            return world.question();
        };
        world.backend.clearRequests();
        CaseConfirmDialog* dialog = ask();
        QVERIFY(dialog);
        QCOMPARE(dialog->titleLabel()->text(), title);
        // The emphasis line is where the picker's question shows the chosen name. These questions
        // have no target, so it must stay hidden.
        QVERIFY(!dialog->emphasisLabel()->isVisible());
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTest::qWait(100);
        QCOMPARE(world.backend.requestsTo(path).size(), 0);

        dialog = ask();
        QVERIFY(dialog);
        QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), toast, kWait);
        QVERIFY(!toastFailed());
        // The log was cleared once, before the first question, so a single body here covers both
        // rounds: none from Cancel and one from Confirm.
        QCOMPARE(world.onlyBody(path).at("conversation_id").as_int64(), qint64(8002));
        if (take)
            QTRY_COMPARE_WITH_TIMEOUT(closed.size(), 1, kWait);
        else
            QCOMPARE(closed.size(), 0);
    }

    // What the case state decides: the lock button locks a free conversation and unlocks a
    // locked one, then shows the state read back; every action stays offered whatever the
    // case allows (the server refuses what it must).
    void lockFollowsTheCase_data() {
        QTest::addColumn<qint64>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("after");
        // 8001 is locked by a colleague in the fixtures; 8003 is free. The backend keeps
        // what the click changed and reads it back.
        QTest::newRow("locked") << qint64(8001) << "Mở khóa"
                                << "/apiv2/conversation/unlock"
                                << "Khóa";
        QTest::newRow("free") << qint64(8003) << "Khóa"
                              << "/apiv2/conversation/lock"
                              << "Mở khóa";
    }
    void lockFollowsTheCase() {
        QFETCH(qint64, id);
        QFETCH(QString, label);
        QFETCH(QString, path);
        QFETCH(QString, after);
        CaseWorld world;
        auto& repo = foundation::Scope::of(&world.host).get<SocialChatRepository>();
        std::optional<ConversationInfo> chat;
        // The conversation is read through the repository and not built by hand, so its lock state
        // is the one the backend holds. The later read after the click then starts from the same
        // state.
        QCoro::waitFor(readInfo(&repo, id, &chat));
        QVERIFY(chat);
        world.open(*chat);
        // The label names what the click will do and not the current state, so a locked
        // conversation shows "Mở khóa" and turns to "Khóa" once it is free.
        QCOMPARE(world.button("lockButton")->text(), label);
        for (const char* name : {"takeButton", "transferButton", "assignButton", "blockButton"})
            QVERIFY2(world.button(name) && world.button(name)->isVisibleTo(world.screen), name);
        world.backend.clearRequests();
        QTest::mouseClick(world.button("lockButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(world.button("lockButton")->text(), after, kWait);
        // Counted after the label has changed, so the request belongs to a finished round, and its
        // path tells locking from unlocking.
        QCOMPARE(world.backend.requestsTo(path).size(), 1);
    }

    // Switching the interface language in the menu relabels the bar at once, its menus and
    // the entries other parts of the screen add included; the lock keeps its state, and the
    // header's "handled by" follows.
    void barFollowsTheLanguage() {
        using user_interface::CurrentLanguage;
        using user_interface::Language;
        // The language is shared by the whole process, and a failed check returns early. The guard
        // restores Vietnamese on every way out; being declared before the world, it runs after the
        // world has been destroyed.
        const auto restore = qScopeGuard([] { CurrentLanguage::set(Language::vi); });
        CurrentLanguage::set(Language::vi);
        CaseWorld world;
        auto& repo = foundation::Scope::of(&world.host).get<SocialChatRepository>();
        std::optional<ConversationInfo> chat;
        QCoro::waitFor(readInfo(&repo, 8001, &chat));  // locked by a colleague
        QVERIFY(chat);
        world.open(*chat);
        // Joins the three button texts, then the entries of the two menus in their order, so one
        // comparison covers wording, order and number. Notes stands third, and each menu adds
        // three entries.
        const auto labels = [&world] {
            QStringList out;
            for (const char* name : {"takeButton", "lockButton", "notesButton"})
                out << world.button(name)->text();
            for (const char* name : {"closeCaseButton", "moreButton"})
                for (const QAction* a : world.button(name)->menu()->actions()) out << a->text();
            return out.join(u'|');
        };
        QCOMPARE(labels(), QStringLiteral("Lấy chat|Mở khóa|Ghi chú|Kết thúc phiên chat|"
                                          "Kết thúc phiên chat trong im lặng|"
                                          "Kết thúc phiên chat không xử lý|"
                                          "Tạo và liên kết khách hàng|Hủy liên kết khách hàng|"
                                          "Xóa số điện thoại"));
        CurrentLanguage::set(Language::en);
        // Compared straight after the switch with no waiting, so the texts must change within the
        // call. "Unlock" in place of "Mở khóa" shows that the lock's state was kept and only its
        // wording changed.
        QCOMPARE(labels(), QStringLiteral("Take|Unlock|Notes|Close this case|"
                                          "Close this case in silent|"
                                          "Close this case but not handle it|"
                                          "Create and link with customers|"
                                          "Cancel link with customer|Delete phone number"));
        QCOMPARE(world.button("takeButton")->toolTip(), QStringLiteral("Take"));
        QStringList texts;
        for (const QLabel* l : world.screen->findChildren<QLabel*>()) texts << l->text();
        QVERIFY2(texts.join(u'|').contains(QStringLiteral("Handled by ")),
                 qPrintable(texts.join(u'|')));
        QTest::qWait(50);
        world.host.grab().save(shotPath(QStringLiteral("pelm_case_bar_en")));
        // Switching back checks that the relabelling works in both directions and not only the
        // first time.
        CurrentLanguage::set(Language::vi);
        QVERIFY(labels().startsWith(QStringLiteral("Lấy chat|Mở khóa|Ghi chú|")));
    }

    // However narrow the conversation, no case action is cut to an ellipsis: each shows
    // its label, or only its icon with the label as its tooltip when the labels do not
    // all fit; in a wide one every label shows.
    void barLabelsAreWholeOrIcons_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("labels");
        // The label column is the expectation for the take button: its text must be painted at
        // 1400 and must not be at 420.
        QTest::newRow("narrow") << 420 << false << false;
        QTest::newRow("narrow, English") << 420 << true << false;
        QTest::newRow("wide") << 1400 << false << true;
        QTest::newRow("wide, English") << 1400 << true << true;
    }
    void barLabelsAreWholeOrIcons() {
        QFETCH(int, width);
        QFETCH(bool, english);
        QFETCH(bool, labels);
        using user_interface::CurrentLanguage;
        using user_interface::Language;
        const auto restore = qScopeGuard([] { CurrentLanguage::set(Language::vi); });
        CurrentLanguage::set(english ? Language::en : Language::vi);
        CaseWorld world;
        // Resized before the screen is opened and shown, so the bar is laid out for this width
        // from the start.
        world.host.resize(width, 700);
        world.open(zaloChat());
        QToolButton* take = world.button("takeButton");
        QVERIFY(take);
        auto* bar = take->parentWidget();
        QTRY_VERIFY(bar->isVisible() && bar->width() <= width);
        // Collects the buttons that break the rule, each as its label and what was painted. A
        // button passes if its full text is painted, or if nothing is painted and it has an icon
        // and a tooltip equal to its label. An elided text fails both, because the painted string
        // differs from the label.
        const auto cut = [bar] {
            QStringList out;
            // Only the bar's direct children are the case actions; buttons nested inside other
            // widgets are left out, and hidden ones are skipped.
            for (auto* b : bar->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
                if (!b->isVisible()) continue;
                const QStringList painted = screen_checks::paintedTexts(b);
                const bool whole = painted.contains(b->text());
                const bool iconOnly = painted.isEmpty() && !b->icon().isNull() &&
                                      b->toolTip() == b->text() && !b->text().isEmpty();
                if (!whole && !iconOnly) out << b->text() + u'=' + painted.join(u'/');
            }
            return out;
        };
        // Polled because the choice between labels and icons can settle only after the layout has
        // run.
        QTRY_VERIFY2(cut().isEmpty(), qPrintable(cut().join(u'|')));
        QCOMPARE(screen_checks::paintedTexts(take).contains(take->text()), labels);
        world.host.grab().save(shotPath(u"pelm_case_bar_%1_%2"_s.arg(width).arg(english)));
    }

    // The customer button stands only where the dashboard brings its screens; it opens
    // the linked customer's record, and without a linked customer it says what is missing.
    void customerButton_data() {
        QTest::addColumn<bool>("dashboard");
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("idCustomer");
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("toast");
        QTest::newRow("linked") << true << "Lê Hải Quân" << qint64(52000) << "52000|Lê Hải Quân"
                                << "";
        QTest::newRow("not linked") << true << "" << qint64(-1) << ""
                                    << "Vui lòng gán số điện thoại";
        QTest::newRow("no dashboard") << false << "Lê Hải Quân" << qint64(52000) << ""
                                      << "";
    }
    void customerButton() {
        QFETCH(bool, dashboard);
        QFETCH(QString, name);
        QFETCH(qint64, idCustomer);
        QFETCH(QString, opened);
        QFETCH(QString, toast);
        // Implements the opener just far enough to record calls: the customer record notes what it
        // was asked for, and the other two do nothing.
        struct Screens : core::DashboardScreenOpener {
            void openOrderLookup(QWidget*, QString, QString) override {}
            QCoro::Task<QVariant> openContactNotes(QWidget*, std::optional<qint64>,
                                                   qint64) override {
                co_return QVariant();
            }
            void openCustomerDetail(QWidget*, qint64 id, QString title) override {
                asked << QString::number(id) + u'|' + title;
            }
            QStringList asked;
        };
        auto screens = std::make_shared<Screens>();
        CaseWorld world;
        // Registered before the conversation is opened, because the screen decides from it whether
        // to have the button at all.
        if (dashboard)
            foundation::Locator::instance().registerSingleton<core::DashboardScreenOpener>(screens);
        auto& repo = foundation::Scope::of(&world.host).get<SocialChatRepository>();
        std::optional<ConversationInfo> chat;
        QCoro::waitFor(readInfo(&repo, 8003, &chat));
        QVERIFY(chat);
        chat->customerName = name;
        chat->idCustomer = idCustomer;
        world.open(*chat);
        auto* button = world.button("customerButton");
        if (!dashboard) {
            // The button is missing altogether, not merely hidden, so there is nothing to click
            // and the row ends here.
            QVERIFY(!button);
            return;
        }
        QVERIFY(button);
        QVERIFY(button->isVisibleTo(world.screen));
        QTest::mouseClick(button, Qt::LeftButton);
        // Joining the calls checks their number as well: a second call would add a comma and
        // another entry, and none gives the empty string of the row without a customer.
        QCOMPARE(screens->asked.join(u','), opened);
        if (!toast.isEmpty()) {
            QTRY_VERIFY(user_interface::MyToast::current());
            QCOMPARE(user_interface::MyToast::current()->message(), toast);
        }
    }

    // The phone numbers as the agent's masking options show them, number by number; the
    // number deleted is always the stored one at the chosen position, and an empty stored
    // number is never sent.
    void maskedNumbers_data() {
        QTest::addColumn<QString>("options");  // JSON; empty: the record has none
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QString>("shown");
        // The suffix of -3 is used on purpose: the rows below show it counts as 3, while a
        // negative prefix counts as 0.
        const QString on32 = QStringLiteral(R"({"enable":true,"prefix":3,"suffix":2})");
        const QString on33 = QStringLiteral(R"({"enable":true,"prefix":3,"suffix":-3})");
        const QString off = QStringLiteral(R"({"enable":false,"prefix":3,"suffix":3})");
        // Stars replace characters one for one, so the length is kept: ten characters with 3 and 2
        // shown give five stars. Spaces and the plus sign count as characters, so "+84912345678"
        // keeps "+84" and "678" around six stars.
        QTest::newRow("3/2 ten digits") << on32 << "0912345678"
                                        << "091*****78";
        QTest::newRow("3/-3 ten digits") << on33 << "0912345678"
                                         << "091****678";
        QTest::newRow("3/-3 international") << on33 << "+84912345678"
                                            << "+84******678";
        QTest::newRow("3/-3 spaced") << on33 << "091 234 5678"
                                     << "091******678";
        // When the shown ends would cover the whole number, all of it is hidden. With 3 and 3,
        // five and six characters become stars only, and seven is the first length to show its
        // ends, with one star between them.
        QTest::newRow("3/-3 five digits") << on33 << "11345"
                                          << "*****";
        QTest::newRow("3/-3 six digits") << on33 << "113456"
                                         << "******";
        QTest::newRow("3/-3 seven digits") << on33 << "1134567"
                                           << "113*567";
        QTest::newRow("3/2 one digit") << on32 << "5"
                                       << "*";
        QTest::newRow("prefix beyond") << R"({"enable":true,"prefix":40,"suffix":0})"
                                       << "0912345678"
                                       << "**********";
        QTest::newRow("negative prefix") << R"({"enable":true,"prefix":-2,"suffix":3})"
                                         << "0912345678"
                                         << "*******678";
        QTest::newRow("zero zero") << R"({"enable":true,"prefix":0,"suffix":0})"
                                   << "0912345678"
                                   << "**********";
        // Missing options hide everything and do not mean that masking is off. The same holds when
        // only "enable" is given, where no end is shown.
        QTest::newRow("no options") << ""
                                    << "0912345678"
                                    << "**********";
        QTest::newRow("enable only") << R"({"enable":true})"
                                     << "0987"
                                     << "****";
        QTest::newRow("masking off") << off << "0912345678"
                                     << "0912345678";
        QTest::newRow("off, odd text") << off << "<b>09</b>"
                                       << "<b>09</b>";
        // The text is masked as plain characters, markup included: "<b>0912</b>" has eleven, so
        // three, six stars and two remain.
        QTest::newRow("on, odd text") << on32 << "<b>0912</b>"
                                      << "<b>******b>";
        QTest::newRow("empty stored") << on32 << ""
                                      << "";
    }
    void maskedNumbers() {
        QFETCH(QString, options);
        QFETCH(QString, phone);
        QFETCH(QString, shown);
        std::optional<bj::object> parsed;
        if (!options.isEmpty()) parsed = bj::parse(options.toStdString()).as_object();
        CaseWorld world(parsed);
        const QString other = QStringLiteral("0987654321");
        // The number under test stands second, so a delete that always took the first entry would
        // send the wrong one.
        world.open(zaloChat({other, phone}));
        auto* box = world.screen->findChild<QComboBox*>();
        QVERIFY(box);
        QCOMPARE(box->count(), 2);
        QCOMPARE(box->itemText(1), shown);
        QCOMPARE(world.screen->phones().at(1), shown);
        // The rows that turn masking off are recognised by the word false in their options. The
        // first number must then appear as stored, and in the other rows it must differ, which
        // shows that each entry is masked on its own.
        if (!options.isEmpty() && options.contains(QLatin1String("false")))
            QCOMPARE(box->itemText(0), other);
        else
            QVERIFY(box->itemText(0) != other);

        world.backend.clearRequests();
        box->setCurrentIndex(1);
        // Runs the action to its end before the log is read, so neither a missing nor a surplus
        // request depends on timing.
        QCoro::waitFor(world.screen->run(SocialChatDetail::CaseAction::deletePhone));
        const auto sent =
            world.backend.requestsTo(QStringLiteral("/apiv2/conversation/delete-phone"));
        // An empty number is stopped on the client: nothing is sent and a toast gives the reason.
        if (phone.isEmpty()) {
            QCOMPARE(sent.size(), 0);
            QCOMPARE(toastText(), QStringLiteral("Không có số điện thoại nào"));
            return;
        }
        QCOMPARE(sent.size(), 1);
        // Compared with the stored number and not with the shown one, so a masked text such as
        // 091*****78 must not reach the server.
        QCOMPARE(QString::fromStdString(std::string(
                     bj::parse(sent.first().body.toStdString()).at("phone").as_string())),
                 phone);
    }

    // The picker as it reads in each language.
    void pickerLanguages_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("empty");
        QTest::newRow("vi") << true << "Chọn người dùng"
                            << "Không có dữ liệu nào";
        QTest::newRow("en") << false << "Select User"
                            << "No data";
    }
    void pickerLanguages() {
        QFETCH(bool, vietnamese);
        QFETCH(QString, title);
        QFETCH(QString, empty);
        CaseWorld world;
        // The language is pinned on this window alone and not set for the process, so nothing has
        // to be restored after the test.
        user_interface::pinLanguage(
            &world.host, vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        // An empty answer for the groups brings up the empty notice, whose wording is part of what
        // is compared, while the staff list keeps its rows for the click below.
        world.backend.routeJson("GET", "/apiv2/v2/chat-group",
                                R"({"success":true,"errors":[],"data":[]})");
        world.open(zaloChat());
        QTest::mouseClick(world.button("transferButton"), Qt::LeftButton);
        SelectUser* page = world.picker();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->users().data.empty(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(page->groupEmpty()->isVisible(), kWait);
        QStringList texts;
        for (auto* l : page->findChildren<QLabel*>()) texts << l->text();
        QVERIFY2(texts.contains(title), qPrintable(texts.join(u'|')));
        QCOMPARE(page->groupEmpty()->text(), empty);
        QTest::qWait(50);
        world.host.grab().save(shotPath(vietnamese ? QStringLiteral("pelm_picker_vi")
                                                   : QStringLiteral("pelm_picker_en")));
        // Opens the question from the second row to compare its button text, then cancels, so the
        // picker is in front again for the back button.
        QTest::mouseClick(
            page->userList()->viewport(), Qt::LeftButton, {},
            page->userList()->visualRect(page->userList()->model()->index(1, 0)).center());
        CaseConfirmDialog* dialog = world.question();
        QVERIFY(dialog);
        QCOMPARE(dialog->confirmButton()->text(),
                 vietnamese ? QStringLiteral("Xác nhận") : QStringLiteral("Confirm"));
        world.host.grab().save(shotPath(vietnamese ? QStringLiteral("pelm_picker_confirm_vi")
                                                   : QStringLiteral("pelm_picker_confirm_en")));
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!world.question(), kWait);
        world.backend.clearRequests();
        QTest::mouseClick(page->backButton(), Qt::LeftButton);
        // Going back leaves the conversation as the only page, and the count below shows that this
        // way out sends no transfer.
        QTRY_COMPARE_WITH_TIMEOUT(world.nav->depth(), 1, kWait);
        QCOMPARE(
            world.backend.requestsTo(QStringLiteral("/apiv2/conversation/user-transfer")).size(),
            0);
    }
};

// Generates main with a widget application and runs the class above. The moc output is included
// after it because a class with Q_OBJECT defined in a source file needs its meta-object code
// compiled in the same file.
QTEST_MAIN(TestCaseActions)
#include "tst_case_actions.moc"
