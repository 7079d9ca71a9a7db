// The screens that open from a staff conversation, driven as a user would against the
// fake backend: the group page and its two editors, the group creation sheet, the staff
// profile, who reacted, and calling from the conversation.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QtTest>

#include "auth/data/local/auth_hive_service_imp.h"
#include "auth/data/repositories/auth_repository_imp.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/screens/chatting_tabs/internal_chat.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/info/internal_chat_info.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"
#include "chatting/presentation/screens/routes/chat_detail/list_grounds_forward_chat/list_grounds_forward_chat.h"
#include "chatting/presentation/screens/routes/chat_detail/list_member_react/list_member_react.h"
#include "chatting/presentation/screens/routes/user/person_row.h"
#include "chatting/presentation/screens/routes/user/user_detail.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_creating/chat_creating.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_new/chat_update.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_new2/chat_update2.h"
#include "chatting/presentation/widgets/items/message_list_model.h"
#include "chatting/presentation/widgets/items/message_list_view.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "chatting/utils/bottom_sheet.h"
#include "core/base/core_controller.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/services/calls/call_placer.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/image_cache/image_cache.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/memory_secure_store.h"
#include "list_world.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

using namespace chatting;

namespace {

constexpr int kWait = 10000;
constexpr qint64 kSignedIn = 1024;  // the agent of the stored sign-in

QPointer<QWidget> toastHost;

// The message of the toast on screen ("" for none).
QString toastText() {
    auto* t = user_interface::MyToast::current();
    return t ? t->message() : QString();
}

// Takes the toast off the screen, with any waiting behind it.
void clearToasts() {
    user_interface::MyToast::reset();
    if (toastHost) user_interface::MyToast::create(toastHost);
}

// Records what the chat screens ask the app's call placer (the placer itself is the
// calling module's, tested there).
class RecordingPlacer : public core::CallPlacer {
  public:
    QList<core::CallTarget> targets;
    QCoro::Task<core::CallOutcome> placeCall(QWidget*, core::CallTarget target) override {
        targets.append(target);
        co_return core::CallOutcome::placed;
    }
};

// What the profile asks of the shell's forms (the dashboard's, not built here).
class RecordingController : public core::CoreController {
  public:
    QList<std::pair<qint64, std::optional<qint64>>> tickets;
    QList<qint64> tasks;
    bool hasTicketCreating() const override { return true; }
    void onTicketCreating(QWidget*, qint64 userId, std::optional<qint64> unit) override {
        tickets.append({userId, unit});
    }
    void onTaskCreating(QWidget*, qint64 userId) override { tasks.append(userId); }
};

// The chat module's holders above a navigator with one empty page, as in the home window;
// the agent of the fixtures is signed in.
struct ScreenWorld : ListWorld {
    explicit ScreenWorld(bool internalPermission = true) {
        QByteArray login = testing::FakeBackend::fixture(QStringLiteral("auth/login.json"));
        if (!internalPermission)
            login = QString::fromUtf8(login)
                        .replace(QRegularExpression(
                                     QStringLiteral("\"internal-chat\"\\s*:\\s*\\[[^\\]]*\\]")),
                                 QStringLiteral("\"internal-chat\": []"))
                        .toUtf8();
        ListWorld::storeEntry("AuthenticationBloc", "{\"information\":" + login + "}");
        host.resize(900, 720);
        auto& scope = foundation::Scope::attach(&host);
        scope.provide(core::coreRepositoryProviders());
        scope.provide(core::coreBlocProviders());
        auto& locator = foundation::Locator::instance();
        locator.registerSingleton<foundation::SecureStore>(secure);
        local = std::make_shared<auth::AuthHiveServiceImp>(*secure);
        authRepository = std::make_shared<auth::AuthRepositoryImp>(*local, *http);
        scope.provide(foundation::Provider::of<auth::AuthenticationBloc>([this](QWidget*) {
            return std::make_unique<auth::AuthenticationBloc>(*authRepository);
        }));
        scope.provide(ChattingModule::instance().repositoryProviders());
        scope.provide(ChattingModule::instance().blocProviders());
        locator.registerSingleton<core::CallPlacer>(placer);
        locator.registerSingleton<core::CoreController>(controller);
        nav = new foundation::Navigator(&host);
        nav->resize(host.size());
        nav->push(new foundation::PageRoute(new QWidget));
        user_interface::MyToast::reset();
        user_interface::MyToast::create(&host);
        toastHost = &host;
        host.show();
    }
    ~ScreenWorld() {
        setChatImageChooser({});
        user_interface::ImageEditorPage::setEditor({});
        user_interface::unpinLanguage(&host);
    }
    template <class T>
    T* holder() {
        return foundation::Scope::of(&host).findOrBuild<T>();
    }
    template <class T>
    T* top() const {
        const auto all = nav->findChildren<T*>();
        for (auto it = all.rbegin(); it != all.rend(); ++it)
            if ((*it)->isVisible()) return *it;
        return nullptr;
    }
    void shot(const QString& name) {
        QTest::qWait(400);  // page transitions and pictures
        QDir().mkpath(::testing::shotPath("pelm-staff-screens"));
        host.grab().save(::testing::shotPath("pelm-staff-screens/" + name + ".png"));
    }
    // The staff list page, so the list holder offers its people.
    void loadChatList() {
        auto* chats = holder<InternalChatBloc>();
        chats->add(GetInternalChatEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(!chats->data().users.empty() && !chats->data().chatList.empty(),
                                 kWait);
    }

    std::shared_ptr<foundation::MemorySecureStore> secure =
        std::make_shared<foundation::MemorySecureStore>();
    std::shared_ptr<auth::AuthHiveServiceImp> local;
    std::shared_ptr<auth::AuthRepositoryImp> authRepository;
    std::shared_ptr<RecordingPlacer> placer = std::make_shared<RecordingPlacer>();
    std::shared_ptr<RecordingController> controller = std::make_shared<RecordingController>();
    QWidget host;
    foundation::Navigator* nav = nullptr;
};

core::ChatUserSuggested person(qint64 id, QString name, QString username) {
    core::ChatUserSuggested u;
    u.id = id;
    u.name = std::move(name);
    u.username = std::move(username);
    return u;
}

core::ChatInfo group(qint64 id, std::vector<core::ChatUserSuggested> users) {
    core::ChatInfo c;
    c.id = id;
    c.name = QStringLiteral("Team Bán hàng Hà Nội");
    c.users = std::move(users);
    return c;
}

const std::vector<core::ChatUserSuggested>& members() {
    static const std::vector<core::ChatUserSuggested> m{
        person(17, QStringLiteral("Nguyễn Thị Lan"), QStringLiteral("lan.nguyen")),
        person(200, QStringLiteral("Bùi Ngọc Yến"), QStringLiteral("bui.ngoc.yen")),
        person(201, QStringLiteral("Phạm Gia Sơn"), QStringLiteral("pham.gia.son")),
        person(215, QStringLiteral("Hoàng Minh Bình"), QStringLiteral("hoang.minh.binh"))};
    return m;
}

// The whole-number values of a multipart field, in the order sent.
QList<qint64> formNumbers(const QByteArray& body, const QString& field) {
    QList<qint64> out;
    const QRegularExpression re(QStringLiteral("name=\"%1\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n(\\d+)")
                                    .arg(QRegularExpression::escape(field)));
    auto it = re.globalMatch(QString::fromUtf8(body));
    while (it.hasNext()) out.append(it.next().captured(1).toLongLong());
    return out;
}

QString formText(const QByteArray& body, const QString& field) {
    const QRegularExpression re(
        QStringLiteral("name=\"%1\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n([^\\r]*)\\r\\n").arg(field));
    return re.match(QString::fromUtf8(body)).captured(1);
}

QString writePng(const QTemporaryDir& dir, const QString& name, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(0x2E, 0xAD, 0x5B));
    const QString path = dir.filePath(name);
    image.save(path);
    return path;
}

}  // namespace

class TestStaffScreens : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { user_interface::MyToast::reset(); }

    void memberCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("text");
        QTest::newRow("0 en") << 0 << false << "0 member";
        QTest::newRow("1 en") << 1 << false << "1 member";
        QTest::newRow("2 en") << 2 << false << "2 members";
        QTest::newRow("0 vi") << 0 << true << "0 thành viên";
        QTest::newRow("5 vi") << 5 << true << "5 thành viên";
    }
    void memberCount() {
        QFETCH(int, count);
        QFETCH(bool, vietnamese);
        QFETCH(QString, text);
        QCOMPARE(InternalChatInfo::memberCountText(count, vietnamese), text);
    }

    // The member search: folded names, user names as stored, the chat's order.
    void memberSearch_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QList<qint64>>("ids");
        QTest::newRow("blanks keep all") << "   " << QList<qint64>{17, 200, 201, 215};
        QTest::newRow("folded name") << "hoang minh" << QList<qint64>{215};
        QTest::newRow("accented query") << "Bùi" << QList<qint64>{200};
        QTest::newRow("user name") << "pham.gia" << QList<qint64>{201};
        QTest::newRow("nobody") << "zzqx" << QList<qint64>{};
    }
    void memberSearch() {
        QFETCH(QString, query);
        QFETCH(QList<qint64>, ids);
        QList<qint64> found;
        for (const auto& m : InternalChatInfo::searchMembers(members(), query)) found << m.id;
        QCOMPARE(found, ids);
    }

    // The header of the conversation opens the group page; it searches, shows why it is
    // empty, follows the app bus for its own chat only, and a member opens the profile.
    void groupPage() {
        ScreenWorld world;
        user_interface::pinLanguage(&world.host, user_interface::Language::en);
        InternalChatDetail::Params params;
        params.chatInfo = group(401, members());
        auto* chat = new InternalChatDetail(params, world.nav);
        world.nav->push(new foundation::PageRoute(chat));
        QCOMPARE(chat->pane()->subtitle()->text(), QStringLiteral("4 members"));
        QVERIFY(!chat->callButton()->isVisible());  // a group has no number to call

        auto* header = chat->pane()->findChild<QWidget*>(QStringLiteral("conversationHeader"));
        QTest::mouseClick(header, Qt::LeftButton, {}, QPoint(200, 10));
        QTRY_VERIFY_WITH_TIMEOUT(world.top<InternalChatInfo>(), kWait);
        auto* info = world.top<InternalChatInfo>();
        QTRY_COMPARE(info->memberRows().size(), 4);
        QCOMPARE(info->countLabel()->text(), QStringLiteral("4 members"));
        QCOMPARE(info->editButton()->text(), QStringLiteral("Edit"));
        world.shot("group_en");

        QTest::keyClicks(info->searchField()->input(), QStringLiteral("zzqx"));
        QCOMPARE(info->memberRows().size(), 0);
        QCOMPARE(info->emptyMessage(), QStringLiteral("No member found"));
        QCOMPARE(info->countLabel()->text(), QStringLiteral("4 members"));
        info->searchField()->input()->selectAll();
        QTest::keyClick(info->searchField()->input(), Qt::Key_Backspace);
        QCOMPARE(info->memberRows().size(), 4);

        // Another chat's news changes nothing; this chat's is taken over, search emptied.
        auto* app = world.holder<core::AppBloc>();
        auto other = group(999, {});
        app->add(core::UpdateChat{other});
        QTest::keyClicks(info->searchField()->input(), QStringLiteral("lan"));
        auto renamed = group(401, {members()[0], members()[1]});
        renamed.name = QStringLiteral("Team Bán hàng Hà Nội 2027");
        app->add(core::UpdateChat{renamed});
        QTRY_COMPARE(info->nameLabel()->text(), renamed.name);
        QCOMPARE(info->countLabel()->text(), QStringLiteral("2 members"));
        QCOMPARE(info->searchField()->text(), QString());
        QCOMPARE(info->memberRows().size(), 2);
        QTRY_COMPARE(chat->pane()->title()->text(), renamed.name);

        // A row pressed while the search box loses its focus (which searches again) still
        // opens its profile.
        world.host.activateWindow();
        QTRY_VERIFY(world.host.isActiveWindow());
        info->searchField()->input()->setFocus();
        QTest::keyClicks(info->searchField()->input(), QStringLiteral("bui"));
        QTRY_VERIFY(info->searchField()->input()->hasFocus());
        QCOMPARE(info->memberRows().size(), 1);
        QTest::mouseClick(info->memberRows().at(0), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(world.top<UserDetail>(), kWait);
        QCOMPARE(world.top<UserDetail>()->params().userId, qint64(200));
    }

    // A conversation left open while the agent switches the language takes the new one at
    // once: the member count under its name and the author line of its pinned message.
    void openConversationFollowsTheLanguage() {
        ScreenWorld world;
        struct Restore {
            ~Restore() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }
        } restore;
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        InternalChatDetail::Params params;
        params.chatInfo = group(401, members());
        auto* chat = new InternalChatDetail(params, world.nav);
        world.nav->push(new foundation::PageRoute(chat));
        QCOMPARE(chat->pane()->subtitle()->text(), QString::fromUtf8("4 thành viên"));
        const auto authorLine = [chat](const QString& start) {
            auto* bar = chat->findChild<QWidget*>(QStringLiteral("pinBar"));
            if (!bar || !bar->isVisible()) return false;
            const auto labels = bar->findChildren<QLabel*>();
            return std::any_of(labels.begin(), labels.end(),
                               [&](const QLabel* l) { return l->text().startsWith(start); });
        };
        QTRY_VERIFY_WITH_TIMEOUT(authorLine(QString::fromUtf8("Tin nhắn của")), kWait);

        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(chat->pane()->subtitle()->text(), QStringLiteral("4 members"));
        QVERIFY(authorLine(QStringLiteral("Message from")));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QCOMPARE(chat->pane()->subtitle()->text(), QString::fromUtf8("4 thành viên"));
    }

    // The bubbles of an open conversation grow and shrink with the text size, and come
    // back to their first sizes with it (no row keeps a layout of another size).
    void bubblesFollowTheTextSize() {
        ScreenWorld world;
        struct Restore {
            ~Restore() { user_interface::FontSizeValue::set(16); }
        } restore;
        InternalChatDetail::Params params;
        params.chatInfo = group(401, members());
        auto* chat = new InternalChatDetail(params, world.nav);
        world.nav->push(new foundation::PageRoute(chat));
        QTRY_VERIFY_WITH_TIMEOUT(!chat->feed()->isLoading(), kWait);
        MessageListView* list = chat->pane()->list();
        QTRY_VERIFY(list->messageModel()->rowCount() > 0);
        const QModelIndex newest =
            list->messageModel()->index(list->messageModel()->rowCount() - 1);
        const int at16 = list->sizeHintForIndex(newest).height();
        QVERIFY(at16 > 0);
        user_interface::FontSizeValue::set(20);
        QTRY_VERIFY2(list->sizeHintForIndex(newest).height() > at16,
                     qPrintable(QString::number(list->sizeHintForIndex(newest).height())));
        user_interface::FontSizeValue::set(16);
        QTRY_COMPARE(list->sizeHintForIndex(newest).height(), at16);
        // the pictures the rows asked for are in (or failed) while their server still runs
        QTRY_COMPARE_WITH_TIMEOUT(foundation::ImageCache::instance()->loadsInFlight(), 0, kWait);
    }

    // A chat without members says so, in both languages.
    void groupWithoutMembers_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("empty");
        QTest::newRow("vi") << true << "0 thành viên"
                            << "Không có thành viên nào";
        QTest::newRow("en") << false << "0 member"
                            << "No member";
    }
    void groupWithoutMembers() {
        QFETCH(bool, vietnamese);
        QFETCH(QString, count);
        QFETCH(QString, empty);
        ScreenWorld world;
        user_interface::pinLanguage(
            &world.host, vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        auto* info = new InternalChatInfo({group(402, {}), {}, {}}, world.nav);
        world.nav->push(new foundation::PageRoute(info));
        QTRY_COMPARE(info->emptyMessage(), empty);
        QCOMPARE(info->countLabel()->text(), count);
    }

    // The name-and-picture editor: no change and an empty name send nothing; a name of
    // blanks counts; a new picture is cropped square into a private file with an
    // unpredictable name, sent with the unchanged members, and gone with the page. The
    // answer reaches the group page and the conversation, which notes the change.
    void nameAndPictureEditor() {
        ScreenWorld world;
        QTemporaryDir pictures;
        const QString wide = writePng(pictures, QStringLiteral("wide.png"), QSize(300, 200));
        InternalChatDetail::Params params;
        params.chatInfo = group(401, members());
        auto* chat = new InternalChatDetail(params, world.nav);
        world.nav->push(new foundation::PageRoute(chat));
        QTRY_VERIFY_WITH_TIMEOUT(!chat->feed()->isLoading(), kWait);
        chat->_goToInfo();
        QTRY_VERIFY(world.top<InternalChatInfo>());
        auto* info = world.top<InternalChatInfo>();
        QTest::mouseClick(info->editButton(), Qt::LeftButton);
        QTRY_VERIFY(world.top<ChatUpdate>());
        auto* editor = world.top<ChatUpdate>();
        world.backend.clearRequests();

        QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
        QTRY_COMPARE(toastText(), QStringLiteral("Không nhận thấy thay đổi nào!"));
        clearToasts();
        auto* input = qobject_cast<QLineEdit*>(editor->nameField()->input());
        QVERIFY(input);
        QTRY_COMPARE(input->text(), QStringLiteral("Team Bán hàng Hà Nội"));  // after a frame
        input->selectAll();
        QTest::keyClick(input, Qt::Key_Delete);
        QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
        QTRY_COMPARE(toastText(), QStringLiteral("Vui lòng điền đầy đủ vào các mục bắt buộc!"));
        clearToasts();
        QVERIFY(world.backend.requestsTo("/apiv2/internal-chat/update").isEmpty());

        // The crop page closed without a result keeps the old picture.
        setChatImageChooser([wide](QWidget*) { return wide; });
        user_interface::ImageEditorPage::setEditor(
            [](QWidget*, const QByteArray&) { return std::optional<QByteArray>(); });
        QCoro::waitFor(editor->_pickImage());
        QTRY_COMPARE(toastText(), QStringLiteral("Hủy"));
        clearToasts();
        QVERIFY(editor->imagePath().isEmpty());
        user_interface::ImageEditorPage::setEditor(
            [](QWidget*, const QByteArray& bytes) { return std::optional<QByteArray>(bytes); });
        QCoro::waitFor(editor->_pickImage());
        const QString temp = editor->imagePath();
        QVERIFY(ChatTempFiles::owns(temp));
        QVERIFY(QFileInfo(temp).fileName().startsWith("cropped_chat_avatar_"));
        QCOMPARE(QImage(temp).size(), QSize(200, 200));
        QCOMPARE(QFileInfo(QFileInfo(temp).path()).permissions() & 0x0077,
                 QFileDevice::Permissions());
        world.shot("name_editor_vi");

        input = qobject_cast<QLineEdit*>(editor->nameField()->input());  // rebuilt red
        QTest::keyClicks(input, QStringLiteral("   "));                  // blanks are a name
        QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!world.top<ChatUpdate>(), kWait);
        const auto sent = world.backend.requestsTo("/apiv2/internal-chat/update");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(formNumbers(sent[0].body, "ids_user[]"), (QList<qint64>{17, 200, 201, 215}));
        QCOMPARE(formNumbers(sent[0].body, "internal_chat_id"), QList<qint64>{401});
        QCOMPARE(formText(sent[0].body, "name"), QStringLiteral("   "));
        QVERIFY(sent[0].body.contains("name=\"image\""));
        QTRY_COMPARE(toastText(), QStringLiteral("Đã cập nhật cuộc trò chuyện."));
        clearToasts();
        QTRY_VERIFY(!QFileInfo::exists(temp));  // released with the page
        QVERIFY(!info->currentChat().avatar.isEmpty());
        // The conversation notes the change as its newest line.
        QCOMPARE(chat->feed()->messages().front().content, QStringLiteral("Đã cập nhật!"));
        QCOMPARE(chat->feed()->messages().front().type, qint64(0));
        QVERIFY(chat->feed()->messages().front().id < 0);

        // A refused update leaves the editor open and the chat as it was.
        QTest::mouseClick(info->editButton(), Qt::LeftButton);
        QTRY_VERIFY(world.top<ChatUpdate>());
        editor = world.top<ChatUpdate>();
        world.backend.routeJson("POST", "/apiv2/internal-chat/update", "{}", 500);
        QTest::keyClicks(qobject_cast<QLineEdit*>(editor->nameField()->input()),
                         QStringLiteral("X"));
        const QString before = info->currentChat().name;
        QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(toastText(),
                                  QStringLiteral("Không thể cập nhật cuộc trò chuyện!"), kWait);
        clearToasts();
        QVERIFY(world.top<ChatUpdate>());
        QCOMPARE(info->currentChat().name, before);
    }

    // The member editor: the chat's members chosen, one not among the offered people
    // stays chosen and is sent; a tap changes the choice; nothing chosen sends nothing;
    // with no people offered there is no picker.
    void memberEditor() {
        ScreenWorld world;
        world.loadChatList();
        auto chat = group(401, members());
        chat.users.push_back(
            person(9999, QStringLiteral("Cựu nhân viên"), QStringLiteral("cu.nv")));
        std::optional<core::ChatInfo> reported;
        auto* editor = new ChatUpdate2(
            {chat, [&reported](const core::ChatInfo& c) { reported = c; }}, world.nav);
        world.nav->push(new foundation::PageRoute(editor));
        QTRY_VERIFY(editor->pickerShown());
        QCOMPARE(editor->selected().size(), std::size_t(5));
        world.shot("member_editor_vi");

        // Untick the first offered member that is chosen (chosen ones are listed first).
        auto* picker = editor->picker();
        int row = -1;
        for (int i = 0; i < picker->shown().size(); ++i)
            if (picker->shown().at(i).intId() == 200) row = i;
        QVERIFY(row >= 0);
        picker->tapRow(row);
        QCOMPARE(editor->selected().size(), std::size_t(4));
        world.backend.clearRequests();
        QTest::mouseClick(editor->doneButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(reported.has_value(), kWait);
        const auto sent = world.backend.requestsTo("/apiv2/internal-chat/update");
        QCOMPARE(sent.size(), 1);
        const auto ids = formNumbers(sent[0].body, "ids_user[]");
        QVERIFY(ids.contains(9999));
        QVERIFY(!ids.contains(200));
        QCOMPARE(ids.size(), 4);
        QVERIFY(!sent[0].body.contains("name=\"image\""));
        QCOMPARE(reported->id, qint64(401));

        // No people offered: no picker, and Done has nothing to send.
        ScreenWorld bare;
        auto* empty = new ChatUpdate2({chat, {}}, bare.nav);
        bare.nav->push(new foundation::PageRoute(empty));
        QTest::qWait(50);
        QVERIFY(!empty->pickerShown());
        bare.backend.clearRequests();
        QTest::mouseClick(empty->doneButton(), Qt::LeftButton);
        QTRY_COMPARE(toastText(), QStringLiteral("Không nhận thấy thay đổi nào!"));
        clearToasts();
        QVERIFY(bare.backend.requestsTo("/apiv2/internal-chat/update").isEmpty());
    }

    // The creation sheet: required fields first; then one request with the name, the
    // picture and the members in order; the new chat, first in the list, is handed over
    // and the sheet closes. Without a taker the new conversation takes the sheet's place.
    // A refused creation keeps the sheet with its input.
    void creationSheet() {
        ScreenWorld world;
        world.loadChatList();
        QTemporaryDir pictures;
        const QString picture = writePng(pictures, QStringLiteral("nhom.png"), QSize(64, 64));
        std::optional<core::ChatInfo> created;
        auto* route = MyChattingBottomSheet::showChatCreating(
            world.nav->currentRoute() ? world.nav : world.nav, user_interface::Scale::current(),
            [&created](const core::ChatInfo& c) { created = c; });
        QVERIFY(route);
        QTRY_VERIFY(world.top<ChatCreating>());
        auto* sheet = world.top<ChatCreating>();
        world.backend.clearRequests();
        sheet->_startCreating();
        QTRY_COMPARE(toastText(), QStringLiteral("Vui lòng điền đầy đủ vào các mục bắt buộc!"));
        clearToasts();
        QVERIFY(sheet->submitted());
        QVERIFY(sheet->nameField()->params().requiredError.value_or(false));
        QVERIFY(sheet->memberField()->params().requiredError.value_or(false));
        QVERIFY(!sheet->memberField()->params().items.isEmpty());  // the offered people
        world.shot("creation_sheet_vi");

        setChatImageChooser([picture](QWidget*) { return picture; });
        sheet->_pickImage();
        QTest::keyClicks(qobject_cast<QLineEdit*>(sheet->nameField()->input()),
                         QStringLiteral("Du an Tet 2027"));
        sheet->_setMembers({201, 17});
        QTRY_VERIFY(!sheet->nameField()->params().requiredError.value_or(false));
        sheet->_startCreating();
        sheet->_startCreating();  // while creating, a second tap does nothing
        QTRY_VERIFY_WITH_TIMEOUT(created.has_value(), kWait);
        const auto sent = world.backend.requestsTo("/apiv2/internal-chat/create");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(formText(sent[0].body, "name"), QStringLiteral("Du an Tet 2027"));
        QCOMPARE(formNumbers(sent[0].body, "ids_user[]"), (QList<qint64>{201, 17}));
        QVERIFY(sent[0].body.contains("name=\"image\""));
        QCOMPARE(world.holder<InternalChatBloc>()->data().chatList.front().id, created->id);
        QTRY_VERIFY(!world.top<ChatCreating>());

        // Without a taker: the conversation in place of the sheet, with its way back.
        MyChattingBottomSheet::showChatCreating(world.nav, user_interface::Scale::current());
        QTRY_VERIFY(world.top<ChatCreating>());
        sheet = world.top<ChatCreating>();
        QTest::keyClicks(qobject_cast<QLineEdit*>(sheet->nameField()->input()),
                         QStringLiteral("Kho Tet"));
        sheet->_setMembers({200});
        const int depth = world.nav->depth();
        sheet->_startCreating();
        QTRY_VERIFY_WITH_TIMEOUT(world.top<InternalChatDetail>(), kWait);
        QCOMPARE(world.nav->depth(), depth);
        QCOMPARE(world.top<InternalChatDetail>()->chatInfo().name, QStringLiteral("Kho Tet"));
        world.nav->pop();

        world.backend.routeJson("POST", "/apiv2/internal-chat/create", "{}", 500);
        MyChattingBottomSheet::showChatCreating(world.nav, user_interface::Scale::current());
        QTRY_VERIFY(world.top<ChatCreating>());
        sheet = world.top<ChatCreating>();
        QTest::keyClicks(qobject_cast<QLineEdit*>(sheet->nameField()->input()),
                         QStringLiteral("Loi"));
        sheet->_setMembers({200});
        sheet->_startCreating();
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Không thể tạo cuộc trò chuyện!"),
                                  kWait);
        clearToasts();
        QVERIFY(world.top<ChatCreating>());
        QCOMPARE(sheet->name(), QStringLiteral("Loi"));
    }

    // The staff list's "+" opens the creation sheet; the new group opens beside the list.
    void newGroupFromTheList() {
        ScreenWorld world;
        auto* tab = new InternalChat(world.nav);
        world.nav->push(new foundation::PageRoute(tab));
        world.loadChatList();
        QTRY_VERIFY(tab->newGroupButton()->isVisible());
        QTest::mouseClick(tab->newGroupButton(), Qt::LeftButton);
        QTRY_VERIFY(world.top<ChatCreating>());
        auto* sheet = world.top<ChatCreating>();
        QTest::keyClicks(qobject_cast<QLineEdit*>(sheet->nameField()->input()),
                         QStringLiteral("Nhom Tet"));
        sheet->_setMembers({200, 201});
        sheet->_startCreating();
        QTRY_VERIFY_WITH_TIMEOUT(!world.top<ChatCreating>(), kWait);
        QTRY_COMPARE(tab->detailTitle(), QStringLiteral("Nhom Tet"));
        world.shot("list_new_group");
    }

    // The forward picker's rows show each chat's avatar and name; its "+" opens the
    // creation sheet, and the new group opens in the sheet's place over the picker.
    void newGroupFromTheForwardPicker() {
        ScreenWorld world;
        world.loadChatList();
        auto* chats = world.holder<InternalChatBloc>();
        auto& repo = foundation::Scope::of(&world.host).get<InternalChatRepository>();
        auto* picker = ListGroundsForwardChat::open(world.nav, chats, &repo, 401008, 401);
        QVERIFY(picker);
        QTRY_VERIFY(picker->isVisible() && picker->list()->count() > 1);
        const auto& first = chats->data().chatList.front();
        QWidget* card = picker->list()->itemWidget(picker->list()->item(0));
        QVERIFY(card);
        auto* avatar = card->findChild<user_interface::MyNetworkAvatar*>();
        QVERIFY(avatar);
        QCOMPARE(avatar->diameter(), 40.0);
        QCOMPARE(card->findChild<QLabel*>(QStringLiteral("chatForwardName"))->text(), first.name);
        QVERIFY(picker->newChatButton()->isVisible());
        world.shot("forward_picker");

        // at the very end of the whole list the "+" moves down out of the way, and back
        for (int i = 0; i < 20 && !chats->data().hasReachedMax; ++i) {
            const auto before = chats->data().chatList.size();
            chats->add(GetInternalChatEvent{});
            QTRY_VERIFY_WITH_TIMEOUT(
                chats->data().chatList.size() > before || chats->data().hasReachedMax, kWait);
        }
        QVERIFY(chats->data().hasReachedMax);
        QScrollBar* bar = picker->list()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        // where the "+" rests once the loaded list is laid out
        QTest::qWait(100);
        const int y = picker->newChatButton()->y();
        bar->setValue(bar->maximum());
        QVERIFY(picker->endReached());
        QTRY_COMPARE(picker->newChatButton()->y(), y + 175);
        bar->setValue(0);
        QVERIFY(!picker->endReached());
        QTRY_COMPARE(picker->newChatButton()->y(), y);

        const int depth = world.nav->depth();
        QTest::mouseClick(picker->newChatButton(), Qt::LeftButton);
        QTRY_VERIFY(world.top<ChatCreating>());
        auto* sheet = world.top<ChatCreating>();
        QTest::keyClicks(qobject_cast<QLineEdit*>(sheet->nameField()->input()),
                         QStringLiteral("Chuyen tiep Tet"));
        sheet->_setMembers({200});
        sheet->_startCreating();
        QTRY_VERIFY_WITH_TIMEOUT(world.top<InternalChatDetail>(), kWait);
        QCOMPARE(world.top<InternalChatDetail>()->chatInfo().name,
                 QStringLiteral("Chuyen tiep Tet"));
        QCOMPARE(world.nav->depth(), depth + 1);  // the picker stays beneath
        QCOMPARE(chats->data().chatList.front().name, QStringLiteral("Chuyen tiep Tet"));
    }

    // The profile shows the opener's values, then the loaded ones; the call button dials
    // the first number there is, a tapped number dials that number, and a name that is
    // the number itself is not passed on as a name.
    void profile() {
        ScreenWorld world;
        user_interface::pinLanguage(&world.host, user_interface::Language::en);
        auto* page = UserDetail::open(
            world.nav,
            {200, QStringLiteral("Bùi Ngọc Yến"), QStringLiteral("bui.ngoc.yen"), {}, {}});
        QVERIFY(page);
        QCOMPARE(page->fieldText("phone"), QString());  // loading
        QVERIFY(!page->actionButton("call")->isInteractive());
        QVERIFY(!page->actionButton("task")->isInteractive());
        QTRY_VERIFY_WITH_TIMEOUT(page->profile().has_value(), kWait);
        QCOMPARE(page->fieldText("extensionAlias"), QStringLiteral("81000"));
        QCOMPARE(page->fieldText("extension"), QStringLiteral("1000"));
        QCOMPARE(page->fieldText("unit"), QStringLiteral("Chăm sóc khách hàng"));
        QCOMPARE(page->leaderRows().size(), 2);
        QVERIFY(page->actionButton("call")->isInteractive());
        QVERIFY(page->actionButton("chat")->isInteractive());
        world.shot("profile_en");

        page->_callTap();
        QTRY_COMPARE(world.placer->targets.size(), 1);
        QCOMPARE(world.placer->targets[0].number, QStringLiteral("81000"));
        QCOMPARE(world.placer->targets[0].name,
                 std::optional<QString>(QStringLiteral("Bùi Ngọc Yến")));
        QVERIFY(world.placer->targets[0].offerDeviceCall);
        auto* phone = page->findChild<QToolButton*>(QStringLiteral("value_phone"));
        QVERIFY(phone);
        QTest::mouseClick(phone, Qt::LeftButton);
        QTRY_COMPARE(world.placer->targets.size(), 2);
        QCOMPARE(world.placer->targets[1].number, phone->text());

        // The forms for this colleague: the ticket in the first unit.
        QTest::mouseClick(page->actionButton("ticket"), Qt::LeftButton);
        QTest::mouseClick(page->actionButton("task"), Qt::LeftButton);
        QCOMPARE(world.controller->tickets.size(), 1);
        QCOMPARE(world.controller->tickets[0].first, qint64(200));
        QCOMPARE(world.controller->tickets[0].second, std::optional<qint64>(3));
        QCOMPARE(world.controller->tasks, QList<qint64>{200});

        // A leader opens a profile of its own.
        QTest::mouseClick(page->leaderRows().first(), Qt::LeftButton);
        QTRY_VERIFY(world.top<UserDetail>() && world.top<UserDetail>() != page);
    }

    // Who can be called and what is shown without numbers, on one's own profile and
    // without the staff-chat permission.
    void profileButtons_data() {
        QTest::addColumn<qint64>("userId");
        QTest::addColumn<bool>("permission");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("enabled");
        QTest::newRow("no numbers")
            << qint64(201) << true << QStringList{"chat", "call", "ticket", "task"}
            << QStringList{"chat", "ticket"};
        QTest::newRow("own profile")
            << kSignedIn << true << QStringList{"ticket", "task"} << QStringList{"ticket", "task"};
        QTest::newRow("no staff chat")
            << qint64(200) << false << QStringList{"chat", "call", "ticket", "task"}
            << QStringList{"call", "task"};
    }
    void profileButtons() {
        QFETCH(qint64, userId);
        QFETCH(bool, permission);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, enabled);
        ScreenWorld world(permission);
        if (userId == kSignedIn)  // the signed-in agent as a colleague sees them
            world.backend.routeJson("GET", "/apiv2/internal-chat/get-user",
                                    R"({"success":true,"errors":[],"data":{"id":1024,
                                    "name":"Nguyễn Thị Lan","extension":"1024"}})");
        auto* page =
            UserDetail::open(world.nav, {userId, QStringLiteral("Đồng nghiệp"), {}, {}, {}});
        QTRY_VERIFY_WITH_TIMEOUT(page->profile().has_value(), kWait);
        QStringList isShown, isEnabled;
        for (const QString role : {"chat", "call", "ticket", "task"})
            if (auto* b = page->actionButton(role)) {
                isShown << role;
                if (b->isInteractive()) isEnabled << role;
            }
        QCOMPARE(isShown, shown);
        QCOMPARE(isEnabled, enabled);
        if (userId == 201) {
            QCOMPARE(page->fieldText("phone"), QStringLiteral("Không có thông tin"));
            page->_callTap();
            QTest::qWait(50);
            QVERIFY(world.placer->targets.isEmpty());
        }
    }

    // The action row in both languages.
    void profileLabels_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("vi") << true
                            << QStringList{QString::fromUtf8("Trò chuyện"),
                                           QString::fromUtf8("Gọi điện"),
                                           QString::fromUtf8("Tạo yêu cầu"),
                                           QString::fromUtf8("Tạo công việc")};
        QTest::newRow("en") << false
                            << QStringList{"Chat", "Call", "Ticket creating", "Task creating"};
    }
    void profileLabels() {
        QFETCH(bool, vietnamese);
        QFETCH(QStringList, labels);
        ScreenWorld world;
        user_interface::pinLanguage(
            &world.host, vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        auto* page = UserDetail::open(world.nav, {201, QStringLiteral("Đồng nghiệp"), {}, {}, {}});
        QTRY_VERIFY_WITH_TIMEOUT(page->profile().has_value(), kWait);
        QStringList shown;
        for (const QString role : {"chat", "call", "ticket", "task"})
            if (auto* b = page->actionButton(role)) shown << b->label();
        QCOMPARE(shown, labels);
        world.shot(QStringLiteral("profile_%1").arg(vietnamese ? "vi" : "en"));
    }

    // A profile that cannot be loaded closes with a message; the direct chat opens once
    // however often it is asked, over the profile.
    void profileFailureAndDirectChat() {
        ScreenWorld world;
        world.backend.routeJson("GET", "/apiv2/internal-chat/get-user", "{}", 500);
        const int depth = world.nav->depth();
        UserDetail::open(world.nav, {210, QStringLiteral("Lê Ngọc Dũng"), {}, {}, {}});
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Không thể tải dữ liệu!"), kWait);
        clearToasts();
        QTRY_COMPARE(world.nav->depth(), depth);

        world.backend.addDefaultRoutes();
        auto* page = UserDetail::open(world.nav, {210, QStringLiteral("Lê Ngọc Dũng"), {}, {}, {}});
        QTRY_VERIFY_WITH_TIMEOUT(page->profile().has_value(), kWait);
        world.backend.clearRequests();
        page->_directChat();
        page->_directChat();
        QVERIFY(page->awaitingDirectChat());
        QTRY_VERIFY_WITH_TIMEOUT(world.top<InternalChatDetail>(), kWait);
        QCOMPARE(world.top<InternalChatDetail>()->chatInfo().id, qint64(410));
        QCOMPARE(world.backend.requestsTo("/apiv2/internal-chat/direct-chat").size(), 1);
        QVERIFY(!page->awaitingDirectChat());
        world.nav->pop();
        QTRY_VERIFY(world.top<UserDetail>() == page);
    }

    // Who reacted: a tab of everyone and one per emoji in first-seen order, codes the
    // catalogue lacks shown as they are, the user's own row marked; a row of an emoji's
    // tab sends that emoji for the signed-in user, and the sheet closes once it is taken.
    void whoReacted() {
        ScreenWorld world;
        core::MyEmote emote;
        emote.data.insert(QStringLiteral("like"), QStringLiteral("👍"));
        emote.data.insert(QStringLiteral("love"), QStringLiteral("❤️"));
        emote.data.insert(QStringLiteral("haha"), QStringLiteral("😆"));
        core::ChatDetail message;
        message.id = 401007;
        auto react = [](qint64 id, QString name, std::vector<QString> codes) {
            core::DetailReact r;
            r.userId = id;
            r.reactSenderName = std::move(name);
            r.reacts = std::move(codes);
            return r;
        };
        ListMemberReact::Params p;
        p.detailReacts = {
            react(kSignedIn, QStringLiteral("Nguyễn Thị Lan"), {"like", "love", "haha"}),
            react(200, QStringLiteral("Bùi Ngọc Yến"), {"love"}),
            react(201, QStringLiteral("Phạm Gia Sơn"), {"wow_new"})};
        p.emote = emote;
        p.message = message;
        p.repository = world.holder<InternalChatRepository>();
        p.signedInUserId = kSignedIn;
        std::vector<QString> selected;
        p.onEmojiSelected = [&selected](const core::ChatDetail&, const QString& code) {
            selected.push_back(code);
        };
        auto* route = user_interface::MyBottomSheet::showMemberReact(
            world.nav, [p](QWidget* parent) { return new ListMemberReact(p, parent); },
            user_interface::Scale::current());
        QVERIFY(route);
        QTRY_VERIFY(world.top<ListMemberReact>());
        auto* sheet = world.top<ListMemberReact>();
        QStringList tabs;
        for (int i = 0; i < sheet->tabs()->count(); ++i) tabs << sheet->tabs()->tabText(i);
        QCOMPARE(tabs, (QStringList{"Tất cả", "👍", "❤️", "😆", "wow_new"}));
        QCOMPARE(sheet->rowTexts(0),
                 (QStringList{"Nguyễn Thị Lan|👍 ❤️ 😆|", "Bùi Ngọc Yến|❤️|",
                              "Phạm Gia Sơn|wow_new|"}));
        QCOMPARE(sheet->rowTexts(2), (QStringList{"Nguyễn Thị Lan|❤️|Nhấn để gỡ",
                                                  "Bùi Ngọc Yến|❤️|"}));
        world.shot("who_reacted");

        sheet->tapRow(0, 1);  // the first tab does nothing
        world.backend.routeJson("POST", "/apiv2/internal-chat/send-react",
                                R"({"success": false, "errors": ["Lỗi"], "data": []})");
        sheet->tapRow(2, 1);
        QTRY_COMPARE_WITH_TIMEOUT(toastText(), QStringLiteral("Thất bại"), kWait);
        clearToasts();
        QVERIFY(world.top<ListMemberReact>());
        QVERIFY(selected.empty());

        world.backend.addDefaultRoutes();
        world.backend.clearRequests();
        sheet->tapRow(2, 1);  // another user's row: the emoji is sent as the agent's own
        QTRY_COMPARE_WITH_TIMEOUT(selected.size(), std::size_t(1), kWait);
        QCOMPARE(selected[0], QStringLiteral("love"));
        const auto sent = world.backend.requestsTo("/apiv2/internal-chat/send-react");
        QCOMPARE(sent.size(), 1);
        QVERIFY(sent[0].body.contains("\"react\":\"love\""));
        QVERIFY(sent[0].body.contains("401007"));
        QTRY_VERIFY(!world.top<ListMemberReact>());

        // No reactions: the one tab, empty.
        ListMemberReact none({{}, emote, message, {}, nullptr, kSignedIn});
        QCOMPARE(none.tabs()->count(), 1);
        QVERIFY(none.rowTexts(0).isEmpty());
    }

    // The phone button of a direct chat places the call to its alias through the app's
    // placer.
    void callFromConversation() {
        ScreenWorld world;
        InternalChatDetail::Params params;
        params.chatInfo = group(410, {members()[0], members()[1]});
        params.chatInfo.directCall = QStringLiteral("1010");
        auto* chat = new InternalChatDetail(params, world.nav);
        world.nav->push(new foundation::PageRoute(chat));
        QTRY_VERIFY(chat->callButton()->isVisible());
        QTest::mouseClick(chat->callButton(), Qt::LeftButton);
        QTRY_COMPARE(world.placer->targets.size(), 1);
        QCOMPARE(world.placer->targets[0].number, QStringLiteral("1010"));
        QCOMPARE(world.placer->targets[0].name, std::optional<QString>(QStringLiteral("1010")));
    }
};

QTEST_MAIN(TestStaffScreens)
#include "tst_staff_screens.moc"
