// What a customer conversation opens about its customer, driven as an agent would
// against the fake backend: the customer picker (paging, search, masked numbers, a link
// that reports success only when the server accepted it), the notes page (a note leaves
// the field only once saved), the ZNS contacts (the send rules, a send without
// `success`, linking a contact's customer) and creating a customer by number.
#include <QAction>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <boost/json.hpp>

#include "chatting/chatting_module.h"
#include "chatting/presentation/screens/routes/chat_detail/chat_note/chat_note.h"
#include "chatting/presentation/screens/routes/chat_detail/link_to_customer/link_to_customer.h"
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"
#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_item.h"
#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_screen.h"
#include "chatting/presentation/widgets/hide_phone/hide_phone_number.h"
#include "chatting/presentation/widgets/sub_page/confirm_dialog.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "core/presentation/blocs/zns_customer_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "list_world.h"
#include "testing/await.h"
#include "testing/customer_routes.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/utils/toast.h"

using namespace chatting;
using foundation::Scope;

namespace {
// Milliseconds, and an upper bound, not a delay: the QTRY macros and toastShows come back as soon
// as their condition holds, so a large value costs time only when a check fails.
constexpr int kWait = 10000;

// A window as the home window is for these screens: the core and chat holders above a
// navigator, toasts bound to it.
struct Host {
    // Without a language nothing is pinned on the window. The languages test passes one; znsAsTab
    // leaves it out and switches CurrentLanguage while its page stands.
    explicit Host(std::optional<user_interface::Language> language = {}) {
        foundation::setAnimationsEnabled(false);
        window.resize(900, 720);
        // The scope hangs on the window, so it must be filled before any screen is built: screens
        // are created under the navigator, and a lookup such as Scope::of(picker) finds the blocs
        // provided here.
        Scope::attach(&window)
            .provide(core::coreRepositoryProviders())
            .provide(core::coreBlocProviders())
            .provide(ChattingModule::instance().repositoryProviders())
            .provide(ChattingModule::instance().blocProviders());
        if (language) user_interface::pinLanguage(&window, *language);
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        // Parented to the window, so Qt deletes the navigator, and what is parented to it,
        // together with `window`. The raw pointer in `nav` does not own it.
        nav = new foundation::Navigator(&window);
        column->addWidget(nav);
        // An empty bottom route. The screens under test are pushed above it, so popping one of
        // them still leaves a route in the navigator.
        nav->push(new foundation::PageRoute(new QWidget, {QStringLiteral("home")}));
        // Toasts are bound to this host's navigator. init() calls MyToast::reset() before a test
        // builds its Host, so the order is reset, then create; linkToCustomer repeats that pair
        // halfway through.
        user_interface::MyToast::create(nav);
        window.show();
    }

    SocialChatDetail* openConversation(const ConversationInfo& chat) {
        auto* screen = new SocialChatDetail(chat, nav);
        nav->push(new foundation::PageRoute(screen, {QStringLiteral("social_chat")}));
        return screen;
    }
    template <class Page>
    Page* page() const {
        // Looks at the top route alone and gives null when that is a dialog, a page of another
        // type or nothing. So a test that waits for page<X>() to equal a known pointer also proves
        // that any dialog above that page has closed.
        auto* route = dynamic_cast<foundation::PageRoute*>(nav->currentRoute());
        return route ? qobject_cast<Page*>(route->page()) : nullptr;
    }
    template <class Panel>
    Panel* dialog() const {
        // The counterpart of page() for dialogs: null unless the top route is a modal whose panel
        // is a Panel. A negative check therefore says that no such dialog is on top.
        auto* route = qobject_cast<foundation::ModalRoute*>(nav->currentRoute());
        return route ? qobject_cast<Panel*>(route->panel()) : nullptr;
    }
    void shot(const QString& name) {
        // grab() paints the widgets as they are now. Running the event loop briefly first lets
        // pending layout and data updates reach them.
        QTest::qWait(60);
        window.grab().save(::testing::shotPath(name));
    }

    QWidget window;
    foundation::Navigator* nav = nullptr;
};

// Loads the conversation through the repository of the fake world. On failure qFatal ends the
// whole test program, so callers can use the result without checking it.
ConversationInfo conversation(ListWorld& world, qint64 id) {
    auto info = testing::await(world.social.getConversationInfo(id));
    if (!info.ok()) qFatal("conversation %lld did not load", static_cast<long long>(id));
    return *info.value;
}

// Every toast shown since the test began, in order: a check that starts late (a busy
// machine) still finds one that came and went.
struct ShownToasts : QObject {
    // Message and type are copied when the card is shown, not kept as a pointer, because the card
    // may be deleted before a test asks about it.
    QList<QPair<QString, user_interface::MyToastType>> shown;
    // Installed on the application, so it sees the events of every widget. It compares the event
    // type before the costlier cast, and returns false so that the event still reaches its
    // receiver.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* card = qobject_cast<user_interface::ToastCard*>(watched))
                shown.append({card->message(), card->type()});
        return false;
    }
};
ShownToasts& shownToasts() {
    // Built and installed once, on the first call, which needs an existing qApp. init() makes that
    // call before the first test, so no toast of any test is missed. The object lives until the
    // process ends, so the filter never has to be taken out.
    static auto* toasts = [] {
        auto* t = new ShownToasts;
        qApp->installEventFilter(t);
        return t;
    }();
    return *toasts;
}

// Waits until a toast with `text` shows (or has shown since the last one found); toasts
// before it are closed on the way.
bool toastShows(const QString& text, bool failure) {
    const auto wanted =
        failure ? user_interface::MyToastType::fail : user_interface::MyToastType::success;
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < kWait) {
        auto& seen = shownToasts().shown;
        for (qsizetype i = 0; i < seen.size(); ++i) {
            if (seen[i].first != text) continue;
            const bool same = seen[i].second == wanted;
            // Drops the match and everything before it, so a later call cannot be answered by an
            // older toast. With A, B, C recorded, a search for B finds i = 1, removes two entries
            // and leaves C. `same` is worked out first, because the removal shifts the entries.
            seen.remove(0, i + 1);
            return same;
        }
        if (auto* card = user_interface::MyToast::current()) {
            if (card->message() == text)
                return card->type() == (failure ? user_interface::MyToastType::fail
                                                : user_interface::MyToastType::success);
            // Closes through the card's own signal, as its close button would be expected to be
            // heard, so the toast code does the clearing up and a card with another text does not
            // stay for its full time.
            Q_EMIT card->closeRequested();
        }
        // Runs the event loop. Without it no reply would arrive and no show event would be
        // delivered, and the loop would spin until the time is up.
        QTest::qWait(20);
    }
    qWarning() << "toast not shown:" << text;
    return false;
}

// The body is viewed by pointer and length, with no need for a terminating zero, and the returned
// object owns its data. An empty or malformed body makes the parser throw, and so does JSON that
// is not an object.
boost::json::object bodyOf(const testing::RecordedRequest& r) {
    return boost::json::parse(std::string_view(r.body.constData(), std::size_t(r.body.size())))
        .as_object();
}

// Builds a contact with just the parts asked for, so that "absent" and "present but zero" can be
// told apart in the send rules. contactInfo exists only if a customer or a Zalo account is wanted.
core::CustomerDataList znsRecord(std::optional<qint64> sent, std::optional<qint64> max,
                                 std::optional<bool> show, bool customer, bool zalo) {
    core::CustomerDataList r;
    r.idCampaignPhonestock = 71001;
    r.contactName = QStringLiteral("Trần Thị Bích");
    r.encryptedPhone = QStringLiteral("0912345678");
    if (customer || zalo) r.contactInfo.emplace();
    if (customer) r.contactInfo->customer = core::zns::ContactCustomer{53002};
    if (zalo) r.contactInfo->zalo = core::ContactSocial{QStringLiteral("849000001"), {}};
    // Tests whether the values were given, not what they are: a `sent` of 0 still creates the
    // check, while three empty optionals leave it out altogether, which is the "no check at all"
    // row of znsRule.
    if (sent || max || show) {
        r.checkZnsConnect.emplace();
        r.checkZnsConnect->currentSent = sent;
        r.checkZnsConnect->maxSent = max;
        r.checkZnsConnect->show = show;
        r.checkZnsConnect->error = std::vector<boost::json::value>{};
    }
    return r;
}

// The record is taken by value, so a caller can change and reuse its own copy. The fields are read
// before the move at the end; read after it, they could be empty. A customer id of 0 stands for a
// contact without a customer.
ZnsCustomerItem::Params rowParams(core::CustomerDataList r, bool selectMode = false) {
    ZnsCustomerItem::Params p;
    p.contactName = r.contactName.value_or(QString());
    p.encryptedPhone = r.encryptedPhone.value_or(QString());
    p.customerId = r.customerId().value_or(0);
    p.data = std::move(r);
    p.selectMode = selectMode;
    return p;
}

QString vi(const char* text) { return QString::fromUtf8(text); }
}  // namespace

// A slot ending in _data fills the table for the slot of the same name, which then runs once per
// row. The slots that show screens build their own ListWorld and Host, so replaced routes and
// opened pages do not carry over.
class TestCustomerLinks : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test function and before each row of a data-driven one.
    // Clearing the record keeps a toast of an earlier run from answering toastShows.
    void init() {
        shownToasts().shown.clear();
        user_interface::MyToast::reset();
        user_interface::MyToast::setTimings({4000, 8000, 1});
    }

    // The rows fix the masking rule: `prefix` characters are kept at the start and the size of
    // `suffix` at the end, whatever its sign, with four stars between them however many characters
    // are hidden. If the kept parts would leave nothing to hide, the whole number becomes four
    // stars.
    void hiddenPhone_data() {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<bool>("enable");
        QTest::addColumn<int>("prefix");
        QTest::addColumn<int>("suffix");
        QTest::addColumn<QString>("shown");
        QTest::newRow("off") << "0912345678" << false << 3 << -3 << "0912345678";
        // Ten digits with 3 and 3 kept: 091, then the four hidden digits as four stars, then 678.
        QTest::newRow("3 / -3") << "0912345678" << true << 3 << -3 << "091****678";
        QTest::newRow("defaults") << "0912345678" << true << 0 << 0 << "****";
        QTest::newRow("4 / 0") << "0912345678" << true << 4 << 0 << "0912****";
        QTest::newRow("short, kept parts overlap") << "12345" << true << 3 << -3 << "****";
        // 3 + 3 kept characters are all 6 of the number, so keeping them would show it in full; it
        // is masked entirely. One digit more and the kept parts would show.
        QTest::newRow("kept parts touch") << "123456" << true << 3 << -3 << "****";
        QTest::newRow("prefix past the end") << "0912" << true << 9 << 0 << "****";
        QTest::newRow("positive suffix") << "0912345678" << true << 2 << 3 << "09****678";
        QTest::newRow("suffix longer than the number") << "0912" << true << 0 << -9 << "****";
        // A negative prefix keeps nothing at the start, unlike a negative suffix, which counts
        // from the end: -2 and -2 leave only the last two digits, 78.
        QTest::newRow("negative prefix") << "0912345678" << true << -2 << -2 << "****78";
        QTest::newRow("one character") << "7" << true << 0 << 0 << "****";
        QTest::newRow("empty") << "" << true << 3 << -3 << "";
    }
    void hiddenPhone() {
        QFETCH(QString, phone);
        QFETCH(bool, enable);
        QFETCH(int, prefix);
        QFETCH(int, suffix);
        QFETCH(QString, shown);
        auth::HidePhoneNumberOptions options;
        options.enable = enable;
        options.prefix = prefix;
        options.suffix = suffix;
        QCOMPARE(HidePhoneNumber::getHiddenPhone(phone, options), shown);
    }

    // The picker from the conversation's header: pages, the last submitted search rules
    // paging, a refused link says so and keeps the old one, an accepted one closes the
    // page, shows the toast and the screen shows the new customer.
    void linkToCustomer() {
        // Declared before the Host on purpose to keep: locals are destroyed in reverse order, so
        // the window and its screens go while the fake backend they talk to still exists. The
        // other tests use the same order.
        ListWorld world;
        Host host;
        auto* screen = host.openConversation(conversation(world, 8001));
        const QString oldCustomer = screen->chat().customerName;
        auto* open = screen->findChild<QToolButton*>(QStringLiteral("linkToCustomerButton"));
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        LinkToCustomer* picker = nullptr;
        // The macro evaluates its expression again on every try, so the assignment inside it both
        // polls for the page and leaves the pointer set for the lines below.
        QTRY_VERIFY_WITH_TIMEOUT((picker = host.page<LinkToCustomer>()), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(picker->model()->size(), testing::kCustomerPage, kWait);
        QVERIFY(!picker->showsSpinner());
        // Masked by the default options (on, nothing kept); no number: "no data".
        QCOMPARE(picker->shownPhone(0), QStringLiteral("****"));
        QCOMPARE(picker->model()->at(5).phone.size(), std::size_t(0));
        QCOMPARE(picker->shownPhone(5), vi("Không có dữ liệu nào"));
        host.shot(QStringLiteral("pelm_link_customer.png"));

        // Typed, not submitted: nothing changes.
        picker->searchField()->input()->setText(vi("Trần"));
        // Nothing is expected to happen, so there is no condition to poll for. The fixed wait
        // gives a search started by mere typing time to show itself before the checks.
        QTest::qWait(200);
        QCOMPARE(picker->keyword(), QString());
        QCOMPARE(picker->model()->size(), testing::kCustomerPage);
        QTest::keyClick(picker->searchField()->input(), Qt::Key_Return);
        // Both bounds are needed: more than none rules out a list emptied while the search runs,
        // and less than a page rules out the old unfiltered list still standing.
        QTRY_VERIFY_WITH_TIMEOUT(
            picker->model()->size() > 0 && picker->model()->size() < testing::kCustomerPage, kWait);
        QCOMPARE(picker->keyword(), vi("Trần"));
        for (const auto& c : picker->model()->items()) QVERIFY(c.name.startsWith(vi("Trần")));
        // Spaces only: the full list again, not a search.
        world.backend.clearRequests();
        // The earlier requests were cleared just above, because the search for a name did carry a
        // keyword and would fail the loop below.
        picker->search(QStringLiteral("   "));
        QTRY_COMPARE_WITH_TIMEOUT(picker->model()->size(), testing::kCustomerPage, kWait);
        QCOMPARE(picker->keyword(), QString());
        for (const auto& r : world.backend.requestsTo("/apiv2/customer"))
            QVERIFY(!r.query.hasQueryItem(QStringLiteral("keyword")));
        // Near the end: the next page, once.
        auto& customers = Scope::of(picker).get<core::CustomerBloc>();
        // A full model does not by itself say that the bloc has finished. Waiting for its loaded
        // state makes the scroll below start from a settled list and not in the middle of a load.
        QTRY_VERIFY_WITH_TIMEOUT(customers.state().is(core::CustomerState::Kind::CustomerLoaded),
                                 kWait);
        picker->list()->verticalScrollBar()->setValue(
            picker->list()->verticalScrollBar()->maximum());
        QTRY_COMPARE_WITH_TIMEOUT(picker->model()->size(), 2 * testing::kCustomerPage, kWait);

        // Refused: a failure toast, the page stays, the old link stays.
        world.backend.routeJson("POST", "/apiv2/conversation/set-customer",
                                R"({"success":false,"errors":["Khách hàng đã bị khóa"]})");
        // Choosing a row highlights it at once, which is why the next line compares without
        // waiting, and then asks for confirmation in a dialog that is waited for.
        picker->chooseRow(1);
        QCOMPARE(picker->highlightedRow(), 1);
        ConfirmDialog* confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = host.dialog<ConfirmDialog>()), kWait);
        host.shot(QStringLiteral("pelm_link_customer_confirm.png"));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QVERIFY(toastShows(vi("Khách hàng đã bị khóa"), true));
        // page() gives null while the confirm dialog is on top, so this shows both that the dialog
        // has gone and that the same picker is still open.
        QTRY_COMPARE_WITH_TIMEOUT(host.page<LinkToCustomer>(), picker, kWait);
        QCOMPARE(screen->chat().customerName, oldCustomer);

        // Accepted: closed with true, the toast, the screen reads the conversation again.
        world.backend.addDefaultRoutes();
        world.backend.clearRequests();
        // A copy, not a reference: the picker closes once the link is accepted, and its model must
        // not be read after that, while the name and id are still compared below.
        const core::Customer chosen = picker->model()->at(2);
        picker->chooseRow(2);
        QTRY_VERIFY_WITH_TIMEOUT((confirm = host.dialog<ConfirmDialog>()), kWait);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(host.page<SocialChatDetail>(), screen, kWait);
        QVERIFY(toastShows(vi("Gán số điện thoại thành công"), false));
        QTRY_COMPARE_WITH_TIMEOUT(screen->chat().customerName, chosen.name, kWait);
        const auto posted = world.backend.requestsTo("/apiv2/conversation/set-customer");
        QCOMPARE(posted.size(), 1);
        QCOMPARE(bodyOf(posted.first()).at("conversation_id").as_int64(), 8001);
        QCOMPARE(bodyOf(posted.first()).at("customer_id").as_int64(), chosen.id);

        // Left by its back button: no result, no toast.
        user_interface::MyToast::reset();
        user_interface::MyToast::create(host.nav);
        QTest::mouseClick(open, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT((picker = host.page<LinkToCustomer>()), kWait);
        QTest::mouseClick(picker->backButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(host.page<SocialChatDetail>(), screen, kWait);
        QTest::qWait(200);
        QVERIFY(!user_interface::MyToast::current());
    }

    // Notes of the conversation's list row; a saved note leaves the field and shows once
    // the list read the conversation again; a refused or failed one keeps the text.
    void notes() {
        ListWorld world;
        Host host;
        auto* screen = host.openConversation(conversation(world, 8001));
        auto* open = screen->findChild<QToolButton*>(QStringLiteral("notesButton"));
        QVERIFY(open);
        QTest::mouseClick(open, Qt::LeftButton);
        ChatNote* page = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((page = host.page<ChatNote>()), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(page->notes().size(), std::size_t(2), kWait);
        QVERIFY(page->emptyLabel()->isHidden());
        QVERIFY(page->toggleOf(0) && page->toggleOf(1));

        // One note at most is unfolded: opening 1 replaces 0 as the expanded index, and a second
        // click on 1 leaves none.
        QTest::mouseClick(page->toggleOf(0), Qt::LeftButton);
        QCOMPARE(page->expandedIndex(), std::optional<int>(0));
        QTest::mouseClick(page->toggleOf(1), Qt::LeftButton);
        QCOMPARE(page->expandedIndex(), std::optional<int>(1));
        QTest::mouseClick(page->toggleOf(1), Qt::LeftButton);
        QCOMPARE(page->expandedIndex(), std::nullopt);

        const QString note = vi("Khách muốn đổi sang size L, gọi lại trước 17h thứ Sáu");
        // Two ways for a save to fail: an answer that says it was refused, with no error text, and
        // an HTTP error. Both must end in the same toast with the typed text and the two notes
        // unchanged.
        for (const QByteArray& status : {QByteArray("refused"), QByteArray("failed")}) {
            if (status == "refused")
                world.backend.routeJson("POST", "/apiv2/conversation/add-note",
                                        R"({"success":false,"errors":[]})");
            else
                world.backend.routeJson("POST", "/apiv2/conversation/add-note", "{}", 500);
            page->noteField()->setPlainText(note);
            QTest::mouseClick(page->saveButton(), Qt::LeftButton);
            QVERIFY(toastShows(vi("Lưu thất bại"), true));
            // The button becoming enabled again marks the end of the save. Comparing the text
            // earlier could pass while the page had yet to handle the answer.
            QTRY_VERIFY_WITH_TIMEOUT(page->saveButton()->isEnabled(), kWait);
            QCOMPARE(page->noteField()->toPlainText(), note);
            QCOMPARE(page->notes().size(), std::size_t(2));
        }

        world.backend.addDefaultRoutes();
        world.backend.clearRequests();
        // The field still holds the note from the last failed round, so the save below sends it
        // without typing it again. Note 1 is unfolded first to see that it stays so when a third
        // note is added.
        page->toggle(1);
        QTest::mouseClick(page->saveButton(), Qt::LeftButton);
        QVERIFY(toastShows(vi("Lưu thành công"), false));
        // Two separate waits, because the field empties on the saved answer while the third note
        // comes from the conversation being read again.
        QTRY_VERIFY_WITH_TIMEOUT(page->noteField()->toPlainText().isEmpty(), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(page->notes().size(), std::size_t(3), kWait);
        QCOMPARE(page->notes().back(), note);
        QCOMPARE(page->expandedIndex(), std::optional<int>(1));  // a position, kept
        const auto sent = world.backend.requestsTo("/apiv2/conversation/add-note");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(bodyOf(sent.first()).at("id").as_int64(), 8001);
        QCOMPARE(QString::fromUtf8(bodyOf(sent.first()).at("note").as_string().c_str()), note);
        page->toggle(2);
        host.shot(QStringLiteral("pelm_notes.png"));

        // Cancel empties the field and sends nothing.
        page->noteField()->setPlainText(QStringLiteral("nháp"));
        world.backend.clearRequests();
        QTest::mouseClick(page->cancelButton(), Qt::LeftButton);
        QVERIFY(page->noteField()->toPlainText().isEmpty());
        QCOMPARE(world.backend.requestsTo("/apiv2/conversation/add-note").size(), 0);

        // A conversation the list does not hold shows no notes.
        auto* other = new ChatNote(987654, host.nav);
        host.nav->push(new foundation::PageRoute(other, {QStringLiteral("other")}));
        // A fixed wait, since an empty page is the expected end state as well as the starting one;
        // notes loaded by mistake need time to appear.
        QTest::qWait(300);
        QVERIFY(other->notes().empty());
        QVERIFY(!other->emptyLabel()->isHidden());
    }

    // Which rows may send a ZNS message, at which strength, and what the number shows.
    void znsRule_data() {
        // `blue` follows from a check being present, fewer sent than the maximum, a customer and
        // no Zalo account; `active` needs `show` on top of that. The rows mostly change one of
        // these at a time from the "2 of 3, shown" case.
        QTest::addColumn<qint64>("sent");  // -1: absent
        QTest::addColumn<qint64>("max");
        QTest::addColumn<int>("show");  // -1 absent, 0, 1
        QTest::addColumn<bool>("customer");
        QTest::addColumn<bool>("zalo");
        QTest::addColumn<bool>("blue");
        QTest::addColumn<bool>("active");
        QTest::newRow("no check at all")
            << qint64(-1) << qint64(-1) << -1 << true << false << false << false;
        QTest::newRow("3 of 3") << qint64(3) << qint64(3) << 1 << true << false << false << false;
        QTest::newRow("2 of 3, shown")
            << qint64(2) << qint64(3) << 1 << true << false << true << true;
        // 2 is below 3, so the button has the sendable colour, but `show` is 0 and a click must
        // send nothing. This is the row where colour and effect differ.
        QTest::newRow("2 of 3, hidden")
            << qint64(2) << qint64(3) << 0 << true << false << true << false;
        QTest::newRow("on Zalo already")
            << qint64(0) << qint64(3) << 1 << true << true << false << false;
        QTest::newRow("no customer")
            << qint64(0) << qint64(3) << 1 << false << false << false << false;
        // With a check present but no maximum, 1 sent is not held against any limit, so the row
        // can send. Compare "no check at all", where the same absence of a maximum comes without a
        // check and nothing may be sent.
        QTest::newRow("max unknown")
            << qint64(1) << qint64(-1) << 1 << true << false << true << true;
    }
    void znsRule() {
        QFETCH(qint64, sent);
        QFETCH(qint64, max);
        QFETCH(int, show);
        QFETCH(bool, customer);
        QFETCH(bool, zalo);
        QFETCH(bool, blue);
        QFETCH(bool, active);
        ListWorld world;
        Host host;
        // Turns the table's -1 into an absent value while 0 stays a real count. `show` is mapped
        // likewise below: -1 absent, 0 false, 1 true.
        auto opt = [](qint64 v) { return v < 0 ? std::nullopt : std::optional<qint64>(v); };
        auto record =
            znsRecord(opt(sent), opt(max), show < 0 ? std::nullopt : std::optional<bool>(show == 1),
                      customer, zalo);
        // A local with a parent: it is destroyed before the Host, being declared after it, and Qt
        // then takes it out of the navigator's children, so it is not deleted twice.
        ZnsCustomerItem row(rowParams(record), host.nav);
        QCOMPARE(row.znsSendable(), blue);
        QCOMPARE(row.znsActive(), active);
        QCOMPARE(row.znsButton()->objectName(),
                 blue ? QStringLiteral("znsBlue") : QStringLiteral("znsYellow"));
        world.backend.clearRequests();
        QTest::mouseClick(row.znsButton(), Qt::LeftButton);
        // An inactive row gets time for a wrongly sent request to reach the backend before the
        // count is read. For an active row the count is not checked here; znsFromConversation
        // covers the sending.
        QTest::qWait(active ? 0 : 200);
        if (!active) QCOMPARE(world.backend.requestCount(), 0);
        QCOMPARE(row.phoneTail()->text(), QStringLiteral("5678"));
        // The tail is the last four digits, 5678 of 0912345678. With three digits there is no such
        // tail and the label stays empty; showing 091 would give away the whole number.
        record.encryptedPhone = QStringLiteral("091");
        ZnsCustomerItem shortNumber(rowParams(record), host.nav);
        QCOMPARE(shortNumber.phoneTail()->text(), QString());
    }

    // Names of contacts and conversations are text: markup in them shows as written.
    void hostileNamesStayText() {
        ListWorld world;
        Host host;
        auto record = znsRecord(0, 3, true, true, false);
        record.contactName = QStringLiteral("<img src=\"http://127.0.0.1:1/x\"><b>Hoa</b>");
        // Select mode is on, so the tap below opens the confirm dialog, where both names are put
        // into one text, and does not unfold the row.
        auto params = rowParams(record, true);
        params.displayName = QStringLiteral("<a href=\"http://127.0.0.1:1\">Zalo</a>");
        ZnsCustomerItem row(params, host.nav);
        QTest::mouseClick(row.tapArea(), Qt::LeftButton);
        ConfirmDialog* confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = host.dialog<ConfirmDialog>()), kWait);
        QString shown;
        // Only a rich text label would interpret tags, so that is the one examined. If the dialog
        // had none, `shown` would stay empty and the checks for the escaped forms would fail.
        for (auto* label : confirm->findChildren<QLabel*>())
            if (label->textFormat() == Qt::RichText) shown = label->text();
        QVERIFY(shown.contains(QStringLiteral("&lt;img src=&quot;")));
        QVERIFY(shown.contains(QStringLiteral("&lt;a href=")));
        QVERIFY(!shown.contains(QStringLiteral("<img")) && !shown.contains(QStringLiteral("<a ")));
        QTest::mouseClick(confirm->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!host.dialog<ConfirmDialog>(), kWait);
        QCOMPARE(world.backend.requestsTo("/apiv2/conversation/set-customer").size(), 0);
    }

    // From the conversation: sending as the answers say (a send without `success` did not
    // go; a failed request is a failure, not the limit), the filter, then linking a
    // contact's customer closes the page with the conversation's toast.
    void znsFromConversation() {
        ListWorld world;
        Host host;
        auto* screen = host.openConversation(conversation(world, 8001));
        QTest::mouseClick(screen->findChild<QToolButton*>(QStringLiteral("znsCustomersButton")),
                          Qt::LeftButton);
        ZnsCustomerScreen* zns = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((zns = host.page<ZnsCustomerScreen>()), kWait);
        // The window is taller than a page: the list loads on until it fills, then a page
        // more each time it is scrolled to its end.
        QTRY_COMPARE_WITH_TIMEOUT(int(zns->rows().size()), 2 * testing::kZnsPage, kWait);
        // The scroll is part of the polled expression, with the comma operator handing back the
        // row count. Each loaded page makes the maximum larger, so one scroll would stop at the
        // end of the list as it was then.
        QTRY_COMPARE_WITH_TIMEOUT((zns->scrollArea()->verticalScrollBar()->setValue(
                                       zns->scrollArea()->verticalScrollBar()->maximum()),
                                   int(zns->rows().size())),
                                  testing::kZnsContactCount, kWait);
        QCOMPARE(zns->totalLabel()->text(), vi("Tổng cộng: 23"));
        QVERIFY(zns->selectMode() && zns->backButton());
        host.shot(QStringLiteral("pelm_zns_customers.png"));

        ZnsCustomerItem* sendable = nullptr;
        // Ends with the last row that may send. The pointer is used for three sends and not after
        // the third, whose success makes the list load again.
        for (auto* r : zns->rows())
            if (r->znsActive()) sendable = r;
        QVERIFY(sendable);
        const QString path = QStringLiteral("/apiv2/v3/customer/get-customer-zns-connect-list");
        const QString send = QStringLiteral("/apisupport/send/customer-zns-connect");

        // The answer has neither success nor an error text, and the user is told of the sending
        // limit. The list must not be asked for again, as nothing was sent.
        world.backend.routeJson("POST", send, R"({"success":false,"errors":[],"data":[]})");
        world.backend.clearRequests();
        QTest::mouseClick(sendable->znsButton(), Qt::LeftButton);
        QVERIFY(
            toastShows(vi("Bạn đã đạt đến giới hạn gửi tin nhắn ZNS, vui lòng thử lại sau"), true));
        QCOMPARE(world.backend.requestsTo(path).size(), 0);

        world.backend.routeJson("POST", send, "{}", 502);
        QTest::mouseClick(sendable->znsButton(), Qt::LeftButton);
        // The text after the prefix depends on the error, and toastShows compares whole texts, so
        // the current toast is polled directly. Its entry in the record does no harm: the next
        // match removes it with the others before it.
        QTRY_VERIFY_WITH_TIMEOUT(
            user_interface::MyToast::current() &&
                user_interface::MyToast::current()->message().startsWith(vi("Thất bại: ")),
            kWait);
        QCOMPARE(world.backend.requestsTo(path).size(), 0);
        QVERIFY(!host.dialog<user_interface::DialogFrame>());  // no processing dialog left

        world.backend.addDefaultRoutes();
        world.backend.clearRequests();
        QTest::mouseClick(sendable->znsButton(), Qt::LeftButton);
        QVERIFY(toastShows(vi("Thành công"), false));
        const auto sent = world.backend.requestsTo(send);
        QCOMPARE(sent.size(), 1);
        QVERIFY(bodyOf(sent.first()).at("id_customer").is_int64());
        // The list again from its first page, loading on until it fills the window.
        const auto pages = [&] {
            QStringList out;
            for (const auto& r : world.backend.requestsTo(path))
                out << r.query.queryItemValue(QStringLiteral("page"));
            return out;
        };
        // The parentheses around the expected list are needed: the preprocessor does not treat
        // braces as grouping, so the comma between the two strings would split the macro's
        // arguments.
        QTRY_COMPARE_WITH_TIMEOUT(pages(), (QStringList{"0", "1"}), kWait);
        QTRY_COMPARE_WITH_TIMEOUT(int(zns->rows().size()), 2 * testing::kZnsPage, kWait);

        // Typed without Return: this list filters while typing, unlike the customer picker, which
        // waits for a submit. The capitals also show that case does not matter.
        QTest::keyClicks(zns->searchField()->input(), QStringLiteral("NGUY"));
        // The found rows and their count land together only once the search's pages are in.
        QTRY_VERIFY_WITH_TIMEOUT(int(zns->rows().size()) < 2 * testing::kZnsPage &&
                                     zns->totalLabel()->text() ==
                                         vi("Tổng cộng: ") + QString::number(zns->rows().size()),
                                 kWait);

        // Linking the first listed contact's customer.
        world.backend.clearRequests();
        ZnsCustomerItem* first = zns->rows().front();
        QTest::mouseClick(first->tapArea(), Qt::LeftButton);
        ConfirmDialog* confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = host.dialog<ConfirmDialog>()), kWait);
        // In select mode a tap means choosing the contact, so the row must stay folded behind the
        // dialog.
        QVERIFY(!first->isExpanded());
        host.shot(QStringLiteral("pelm_zns_confirm.png"));
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(host.page<SocialChatDetail>(), screen, kWait);
        QVERIFY(toastShows(vi("Gán số điện thoại thành công"), false));
        const auto linked = world.backend.requestsTo("/apiv2/conversation/set-customer");
        QCOMPARE(linked.size(), 1);
        QCOMPARE(bodyOf(linked.first()).at("conversation_id").as_int64(), 8001);
    }

    // As the campaign chat's tab: no title bar; one row unfolded at a time.
    void znsAsTab() {
        ListWorld world;
        Host host;
        // No conversation and no name, and select mode off: taps unfold rows and open no dialog,
        // and there is no back button.
        auto* tab = new ZnsCustomerScreen(std::nullopt, std::nullopt, false, host.nav);
        host.nav->push(new foundation::PageRoute(tab, {QStringLiteral("zns_tab")}));
        QTRY_VERIFY_WITH_TIMEOUT(int(tab->rows().size()) >= testing::kZnsPage, kWait);
        QVERIFY(!tab->backButton());
        auto* a = tab->rows().at(0);
        auto* b = tab->rows().at(1);
        QTest::mouseClick(a->tapArea(), Qt::LeftButton);
        QVERIFY(a->isExpanded());
        QTest::mouseClick(b->tapArea(), Qt::LeftButton);
        QVERIFY(!a->isExpanded() && b->isExpanded());
        // The unfolded row is shared through a static accessor, which is how opening b folds a. It
        // must go back to null when the last one folds, or it would name a row that is closed.
        QCOMPARE(ZnsCustomerItem::expandedItem(), b);
        QTest::mouseClick(b->tapArea(), Qt::LeftButton);
        QVERIFY(!b->isExpanded());
        QCOMPARE(ZnsCustomerItem::expandedItem(), nullptr);
        QVERIFY(!host.dialog<ConfirmDialog>());
        // The notice line: the server's first error without its quotes, else "may send".
        for (auto* r : tab->rows()) {
            const QString notice = r->noticeLabel()->text();
            QVERIFY(!notice.contains(QLatin1Char('"')));
        }
        QTest::mouseClick(tab->rows().at(1)->tapArea(), Qt::LeftButton);
        host.shot(QStringLiteral("pelm_zns_tab.png"));

        // A search that matches no one: the empty text in the rows' place, the headings
        // where they were (they slid to the middle of the page). Every page in first: the
        // rows are built as the list is scrolled to them.
        const auto allRowsBuilt = [tab] {
            if (auto* area = tab->findChild<QScrollArea*>())
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
            return int(tab->rows().size()) == testing::kZnsContactCount;
        };
        QTRY_VERIFY_WITH_TIMEOUT(allRowsBuilt(), kWait);
        QLabel* heading = nullptr;
        for (auto* l : tab->findChildren<QLabel*>())
            if (l->text() == vi("Tên khách hàng")) heading = l;
        QVERIFY(heading);
        // Measured in the tab's coordinates, not the direct parent's, so a move of any container
        // in between shows up as well. It has to be taken before the search empties the list.
        const QRect headingAt(heading->mapTo(tab, QPoint()), heading->size());
        QTest::keyClicks(tab->searchField()->input(), QStringLiteral("khong ai co ten nay"));
        QTRY_VERIFY_WITH_TIMEOUT(tab->rows().empty(), kWait);
        QCOMPARE(tab->totalLabel()->text(), vi("Tổng cộng: 0"));
        QCOMPARE(QRect(heading->mapTo(tab, QPoint()), heading->size()), headingAt);
        host.shot(QStringLiteral("pelm_zns_tab_no_match.png"));

        // The language switched in the menu while the tab stands: its texts follow.
        using user_interface::CurrentLanguage;
        CurrentLanguage::set(user_interface::Language::en);
        // The language is shared beyond this window, and a failing QCOMPARE returns from the
        // function early. The guard puts Vietnamese back on every way out, so the tests that
        // follow do not meet English texts.
        const auto backToVietnamese =
            qScopeGuard([] { CurrentLanguage::set(user_interface::Language::vi); });
        // Compared without waiting: the texts of the standing tab must have changed by the time
        // the language setter returns.
        QCOMPARE(heading->text(), QStringLiteral("Customer name"));
        QCOMPARE(tab->totalLabel()->text(), QStringLiteral("Total: 0"));
        QCOMPARE(tab->emptyLabel()->text(), QStringLiteral("No data"));
        QCOMPARE(tab->searchField()->input()->placeholderText(),
                 QStringLiteral("Enter your search"));
        // Clearing the field from code does not emit textEdited, so the Return key below submits
        // the empty search that brings the whole list back.
        tab->searchField()->input()->clear();
        QTest::keyClick(tab->searchField()->input(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(allRowsBuilt(), kWait);
    }

    // A list longer than a screenful builds its rows as it is scrolled to them; a search
    // shows its contacts in the rows built already, each row the contact at its place (one
    // that keeps its contact stays unfolded, one that changes folds).
    void znsRowsFollowTheList() {
        ListWorld world;
        Host host;
        // Even numbers get one name and odd ones the other, so a search for either name finds 60
        // of the 120.
        constexpr int kCount = 120;
        boost::json::array contacts;
        for (int i = 0; i < kCount; ++i)
            contacts.push_back(boost::json::object{
                {"id_campaign_phonestock", 90000 + i},
                {"contact_name", (i % 2 ? "Trần Văn Bảo " : "Nguyễn Thị Hoa ") + std::to_string(i)},
                {"encrypted_phone", "09" + std::to_string(87650000 + i)},
                {"contact_info", boost::json::object{{"customer", {{"id_customer", 30000 + i}}}}}});
        // The route answers with all 120 contacts at once and a total to match, so one request
        // completes the list. What grows on scrolling in this test is the number of built rows,
        // not the data.
        world.backend.routeJson(
            "GET", QStringLiteral("/apiv2/v3/customer/get-customer-zns-connect-list"),
            QByteArray::fromStdString(boost::json::serialize(boost::json::object{
                {"meta", {{"total", kCount}}}, {"data", std::move(contacts)}})));
        auto* tab = new ZnsCustomerScreen(std::nullopt, std::nullopt, false, host.nav);
        host.nav->push(new foundation::PageRoute(tab, {QStringLiteral("zns_tab")}));
        auto* zns = foundation::Scope::of(tab).findOrBuild<core::ZnsCustomerBloc>();
        QTRY_VERIFY_WITH_TIMEOUT(!tab->rows().empty(), kWait);
        QVERIFY(int(tab->rows().size()) < kCount);
        // Each row shows the holder's contact at its place.
        const auto follows = [&] {
            const auto& shown = zns->state().rows();
            if (tab->rows().empty() || tab->rows().size() > shown.size()) return false;
            for (std::size_t i = 0; i < tab->rows().size(); ++i)
                if (tab->rows()[i]->params().contactName != shown[i].contactName ||
                    tab->rows()[i]->isHidden())
                    return false;
            return true;
        };
        QTRY_VERIFY_WITH_TIMEOUT(follows(), kWait);

        // Unfolding row 1 folds row 0. After the search the even contacts 0, 2, 4 and so on move
        // up: row 0 keeps contact 0, while row 1 changes from contact 1 to contact 2 and therefore
        // has to fold.
        tab->rows().at(0)->toggleDropdown();
        tab->rows().at(1)->toggleDropdown();
        QVERIFY(tab->rows().at(1)->isExpanded());
        auto* first = tab->rows().at(0);
        QTest::keyClicks(tab->searchField()->input(), QStringLiteral("nguy"));
        QTRY_COMPARE_WITH_TIMEOUT(tab->totalLabel()->text(), vi("Tổng cộng: 60"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(follows(), kWait);
        QCOMPARE(tab->rows().at(0), first);  // the same row, its contact at the same place
        QVERIFY(!tab->rows().at(1)->isExpanded());
        // Unfolded during the search this time. With the search cleared, contact 0 is still in
        // first place, so the row must come through that change unfolded.
        QTest::mouseClick(first->tapArea(), Qt::LeftButton);
        QVERIFY(first->isExpanded());
        QTest::mouseClick(tab->searchField()->clearButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(tab->totalLabel()->text(), vi("Tổng cộng: 120"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(follows(), kWait);
        QVERIFY(first->isExpanded());
        // A row unfolded past the next list's end folds as it leaves.
        auto* tenth = tab->rows().at(10);
        tenth->toggleDropdown();
        QVERIFY(tenth->isExpanded() && !first->isExpanded());
        // Typed as an input method would (the test's key clicks know no such letters).
        tab->searchField()->input()->setText(QStringLiteral("TRẦN VĂN BẢO 11"));
        // QLineEdit emits textEdited for typing but not for setText, so it is sent by hand. The
        // search matches inside the name: the odd numbers starting with 11 are 11, 111, 113, 115,
        // 117 and 119, which makes the six expected; 110 and the other even ones carry the other
        // name.
        Q_EMIT tab->searchField()->input()->textEdited(tab->searchField()->input()->text());
        QTRY_COMPARE_WITH_TIMEOUT(tab->totalLabel()->text(), vi("Tổng cộng: 6"), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(follows(), kWait);
        QCOMPARE(int(tab->rows().size()), 6);
        QVERIFY(!tenth->isExpanded() && !ZnsCustomerItem::expandedItem());
        host.shot(QStringLiteral("pelm_zns_search.png"));

        // Scrolled to its end, the whole list gets its rows; nothing more is asked.
        QTest::mouseClick(tab->searchField()->clearButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT((tab->scrollArea()->verticalScrollBar()->setValue(
                                       tab->scrollArea()->verticalScrollBar()->maximum()),
                                   int(tab->rows().size())),
                                  kCount, kWait);
        QTRY_VERIFY_WITH_TIMEOUT(follows(), kWait);
        // One request for the whole test: searching, clearing and scrolling worked on the contacts
        // already held.
        QCOMPARE(world.backend
                     .requestsTo(QStringLiteral("/apiv2/v3/customer/get-customer-zns-connect-list"))
                     .size(),
                 1);
    }

    // "Create and link with customers": the number typed goes to the server; a refusal is
    // a failure toast.
    void createCustomer() {
        ListWorld world;
        Host host;
        auto* screen = host.openConversation(conversation(world, 8003));
        // The action is triggered directly, so the menu that holds it need not be opened.
        auto* create = screen->findChild<QAction*>(QStringLiteral("createCustomerAction"));
        QVERIFY(create);
        // The accepted round goes first, on the default route, because the refusing route stays in
        // place once it is set.
        for (const bool refused : {false, true}) {
            if (refused)
                world.backend.routeJson(
                    "POST", "/apiv2/conversation/create-customer",
                    R"({"success":false,"errors":["Số điện thoại đã tồn tại"]})");
            world.backend.clearRequests();
            create->trigger();
            ConfirmDialog* dialog = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT((dialog = host.dialog<ConfirmDialog>()), kWait);
            auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("createCustomerPhone"));
            QVERIFY(field);
            QTest::keyClicks(field, QStringLiteral("0909123456"));
            if (!refused) host.shot(QStringLiteral("pelm_create_customer.png"));
            QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
            // Waiting for the count to reach one makes the first() below valid; on an empty list
            // it would not be. The clearing at the top of the loop keeps the first round's request
            // out.
            QTRY_COMPARE_WITH_TIMEOUT(
                world.backend.requestsTo("/apiv2/conversation/create-customer").size(), 1, kWait);
            const auto body =
                bodyOf(world.backend.requestsTo("/apiv2/conversation/create-customer").first());
            // Compared as a string: a number would lose the leading zero.
            QCOMPARE(body.at("phone").as_string(), "0909123456");
            QCOMPARE(body.at("conversation_id").as_int64(), 8003);
            if (refused) QVERIFY(toastShows(vi("Số điện thoại đã tồn tại"), true));
        }
    }

    // Each page in both languages, as a user sees it.
    void languages_data() {
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("pickerTitle");
        QTest::addColumn<QString>("notesTitle");
        QTest::newRow("vi") << true << vi("Chọn khách hàng") << vi("Ghi chú");
        QTest::newRow("en") << false << QStringLiteral("Select Customer")
                            << QStringLiteral("Notes");
    }
    void languages() {
        QFETCH(bool, vietnamese);
        QFETCH(QString, pickerTitle);
        QFETCH(QString, notesTitle);
        const QString tag = vietnamese ? QStringLiteral("vi") : QStringLiteral("en");
        ListWorld world;
        Host host(vietnamese ? user_interface::Language::vi : user_interface::Language::en);
        auto* screen = host.openConversation(conversation(world, 8001));
        // Waits for the messages to finish loading, so the picture shows the conversation and not
        // its loading state.
        QTRY_VERIFY_WITH_TIMEOUT(!screen->feed()->isLoading(), kWait);
        host.shot("pelm_customer_links_screen_" + tag + ".png");

        // The pages are built directly for the conversation, without the header's buttons, and
        // each is popped before the next is pushed. After pop() its pointer is not used again.
        auto* picker = new LinkToCustomer(8001, host.nav);
        host.nav->push(new foundation::PageRoute(picker, {QStringLiteral("picker")}));
        QTRY_COMPARE_WITH_TIMEOUT(picker->model()->size(), testing::kCustomerPage, kWait);
        QCOMPARE(picker->titleLabel()->text(), pickerTitle);
        host.shot("pelm_link_customer_" + tag + ".png");
        host.nav->pop();

        auto* notes = new ChatNote(8001, host.nav);
        host.nav->push(new foundation::PageRoute(notes, {QStringLiteral("notes")}));
        QTRY_COMPARE_WITH_TIMEOUT(notes->notes().size(), std::size_t(2), kWait);
        QCOMPARE(notes->titleLabel()->text(), notesTitle);
        notes->toggle(0);
        host.shot("pelm_notes_" + tag + ".png");
        host.nav->pop();

        auto* zns = new ZnsCustomerScreen(8001, QStringLiteral("Nguyễn Thị Hoa"), true, host.nav);
        host.nav->push(new foundation::PageRoute(zns, {QStringLiteral("zns")}));
        QTRY_VERIFY_WITH_TIMEOUT(int(zns->rows().size()) >= testing::kZnsPage, kWait);
        // Unfolded by a direct call, because select mode is on here and a tap would open the
        // confirm dialog instead.
        zns->rows().at(2)->toggleDropdown();
        host.shot("pelm_zns_" + tag + ".png");
    }
};

// Supplies main() with an application object and runs the slots in order. The moc output is
// included below because the Q_OBJECT class is declared in this .cpp and not in a header.
QTEST_MAIN(TestCustomerLinks)
#include "tst_customer_links.moc"
