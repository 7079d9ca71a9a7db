// How long the user-interface thread stalls when a valid answer holds a very large
// number of records (far under the body bound): the whole road of each holder, from
// its event to its settled state and its stored entry, on the app's own holders
// against the fake HTTPS backend. A 1 ms timer on the user-interface thread records
// the longest gap between its ticks. Run from a Release build:
//   cmake --preset bench && cmake --build --preset bench --target bench_large_pages
//   build/bench/bench/bench_large_pages
// Options: --records <records per answer, default 200000>, --mb <emote text, default 10>.
// The conversation rows open a staff and a customer conversation whose first page holds
// 5 000 and 20 000 messages, or --records when fewer (cold, then warm from the cache its
// closing left).

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/parse.hpp>
#include <boost/json/serialize.hpp>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "bench_support.h"
#include "calling/calling_module.h"
#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/screens/calling/phonebook_tab.h"
#include "chatting/chatting_module.h"
#include "chatting/presentation/blocs/conversation/internal_conversation_feed.h"
#include "chatting/presentation/blocs/conversation/social_conversation_feed.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"
#include "chatting/presentation/widgets/items/message_list_view.h"
#include "core/core_providers.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/net/http_client.h"
#include "foundation/store/key_value_box.h"
#include "foundation/store/persisted_state_store.h"
#include "notifications/notifications_module.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/screens/notifications.h"
#include "notifications/presentation/widgets/notification_rows.h"
#include "testing/fake_backend.h"
#include "testing/page_meta.h"

namespace bj = boost::json;

namespace {

// Upper bound, in milliseconds, that the printed verdicts compare with. A miss changes the word in
// the row and nothing else: main still ends with 0.
constexpr double kTargetMs = 50;

// Indexed with i % 6 by the staff, contact and notification records, so those divisors must change
// along with the number of names. Record 8, for example, takes the third name.
const char* const kNames[] = {"Nguyễn Thị Thu Hà", "Trần Văn Đức", "Lê Hoàng Yến",
                              "Phạm Minh Khôi",    "Vũ Quang Huy", "Đặng Thu Trang"};

// Calls `record` with 0 to records - 1 in order and wraps the results in the success/errors/data
// envelope. `records` must not be negative, since it is cast to an unsigned size for the
// reservation; main's callers pass at least 1.
QByteArray listAnswer(int records, const std::function<bj::object(int)>& record) {
    bj::array data;
    data.reserve(std::size_t(records));
    for (int i = 0; i < records; ++i) data.push_back(record(i));
    return QByteArray::fromStdString(
        bj::serialize(bj::object{{"success", true}, {"errors", bj::array{}}, {"data", data}}));
}

// Fills the scope that main later reads through Scope::of(host), so it has to run before the first
// findOrBuild. Within each module the repositories are provided ahead of the blocs.
void provide(QWidget* host) {
    auto& scope = bench::provideSignedIn(host);
    scope.provide(chatting::ChattingModule::instance().repositoryProviders());
    scope.provide(chatting::ChattingModule::instance().blocProviders());
    scope.provide(calling::CallingModule::instance().repositoryProviders());
    scope.provide(calling::CallingModule::instance().blocProviders());
    scope.provide(notifications::NotificationsModule::instance().repositoryProviders());
    scope.provide(notifications::NotificationsModule::instance().blocProviders());
}

// Longest gap between ticks of a 1 ms timer from `start` until `done` holds, then
// 300 ms more (the coalesced writes of the stored entry run in that time).
double longestStall(const std::function<void()>& start, const std::function<bool()>& done,
                    bool* finished) {
    // The figure is taken before the flush below, so the time the flush blocks this thread is not
    // part of the result.
    const double ms = bench::longestStall(start, done, 300, finished);
    // The stored entry's write is waited for here only so that the next holder
    // starts on a quiet store; the app never waits for it while it runs.
    foundation::PersistedStateStore::instance().flush();
    return ms;
}

void row(const char* what, qsizetype bytes, double ms, bool finished, const QString& outcome) {
    std::printf("%-24s %7.1f MB  longest UI-thread stall %8.1f ms  (target <= %.0f ms) %-8s %s\n",
                what, double(bytes) / 1048576.0, ms, kTargetMs,
                !finished ? "NO END" : (ms <= kTargetMs ? "met" : "NOT MET"),
                outcome.toUtf8().constData());
}

// A first page of `count` messages, newest first, cycled from the data set's own
// conversation (texts, markdown, HTML, pictures, files, reactions), each with an id
// of its own; every seventeenth text is long.
QByteArray conversationPage(const testing::FakeBackend& backend, const char* fixture,
                            const char* idKey, const char* chatKey, qint64 chatId, int count) {
    // The fixture must be a JSON array with at least one message: as_array() throws on another
    // kind, and the loop below takes the index modulo the array's size.
    const QByteArray bytes = testing::FakeBackend::fixture(QStringLiteral("chatting/") + fixture);
    const bj::array source =
        bj::parse(bj::string_view(bytes.constData(), std::size_t(bytes.size()))).as_array();
    const std::string longText =
        "Khách phản ánh đơn DH-1207 giao trễ 3 ngày, nhờ anh kiểm tra giúp em với kho "
        "Hà Đông và báo lại cho khách trước 17h hôm nay. ";
    bj::array data;
    data.reserve(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        bj::object m = source[std::size_t(i) % source.size()].as_object();
        // Ids run down while the index runs up, which gives newest first without repeats: with a
        // count of 5000, message 0 has id 5000 and message 4999 has id 1.
        m[idKey] = count - i;
        m[chatKey] = chatId;
        // Messages lie 45 seconds apart, going back in time in step with the falling ids. On a
        // page of 20 000 the last one is 19 999 * 45 = 899 955 seconds older than the first.
        m["created_at_timestamp"] = 1798358400 - qint64(i) * 45;
        // The copies have new ids, so a quoted-reply id carried over from the fixture would no
        // longer stand for the message it named. Both quote fields are cleared together.
        m["id_quoted_reply"] = -1;
        m["quoted"] = nullptr;
        // The test is on the position in the page: of messages 0, 17, 34 and so on, those of type
        // 1 get twelve copies of the long text, and one of another type keeps its content.
        // as_int64() throws if the fixture's type is not a signed integer.
        if (i % 17 == 0 && m["type"].as_int64() == 1) {
            std::string text;
            for (int k = 0; k < 12; ++k) text += longText;
            m["content"] = text;
        }
        data.push_back(std::move(m));
    }
    // `data` is moved into the answer, which spares a second copy of thousands of messages; it
    // must not be read after this statement.
    QByteArray text = QByteArray::fromStdString(bj::serialize(
        bj::object{{"meta", testing::pageMeta(count, 1, count, 1)}, {"data", std::move(data)}}));
    // Done once on the finished text, so the placeholder is resolved in all the repeated messages
    // together. JSON leaves braces inside strings unescaped, so it is still found after
    // serializing. The backend must already know its address here.
    text.replace("{{BASE}}", backend.url().toUtf8());
    return text;
}

// S has to be exactly one of the variant's alternatives, otherwise std::holds_alternative does not
// compile.
template <class S, class Variant>
bool holds(const Variant& v) {
    return std::holds_alternative<S>(v);
}

// Whether a list's viewport was painted since it was watched.
struct MessageListViewWatch : QObject {
    // Latched: once set it is not cleared, so each opening of a screen needs a watch of its own.
    bool painted = false;
    chatting::MessageListView* view = nullptr;
    // The filter sits on the viewport because an item view paints its rows there. Call it before
    // the screen is shown, so that the first paint is not missed.
    void attach(chatting::MessageListView* list) {
        view = list;
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        // A paint of the still empty list does not count. The filter runs before the viewport
        // handles the event, so the flag is set as the painting begins.
        if (e->type() == QEvent::Paint && view->model()->rowCount() > 0) painted = true;
        // Lets the event go on to the viewport; returning true would swallow it and the rows would
        // not be drawn.
        return false;
    }
};

// A screen that is not the staff one is taken for the customer one by an unchecked cast, so pass a
// screen of one of these two types. A third type needs its own branch, here and in feedOf.
chatting::MessageListView* list(QWidget* screen) {
    if (auto* s = qobject_cast<chatting::InternalChatDetail*>(screen)) return s->pane()->list();
    return static_cast<chatting::SocialChatDetail*>(screen)->pane()->list();
}

// Chooses by the same rule as list(), with the same condition on the type.
chatting::ConversationFeedBase* feedOf(QWidget* screen) {
    if (auto* s = qobject_cast<chatting::InternalChatDetail*>(screen)) return s->feed();
    return static_cast<chatting::SocialChatDetail*>(screen)->feed();
}

}  // namespace

int main(int argc, char** argv) {
    // Comes before QApplication, whose constructor is where Qt loads its platform plugin.
    bench::offscreenByDefault();
    QApplication app(argc, argv);
    // Unbuffered, so each row appears as soon as it is measured, even through a pipe, and stays
    // visible if a later holder hangs.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int records = 200000;
    double mb = 10;
    const QStringList args = app.arguments();
    // Stops one short of the end so that args[i + 1] exists; an option given last without a value
    // is ignored. Text that is not a number turns into 0, which `--records` raises to 1. Of
    // repeated options the last wins.
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args[i] == QLatin1String("--records")) records = std::max(1, args[i + 1].toInt());
        if (args[i] == QLatin1String("--mb")) mb = args[i + 1].toDouble();
    }
    QTemporaryDir dir;
    // Set ahead of the store resets and of the first opened box, so the directory is in place
    // before the stores are used. QTemporaryDir removes it when main returns.
    qputenv("PELM_DATA_DIR", dir.path().toUtf8());
    foundation::PersistedStateStore::resetForTests();
    foundation::KeyValueBox::resetForTests();
    auto http = std::make_shared<foundation::net::HttpClient>();
    foundation::Locator::instance().registerSingleton<foundation::net::HttpClient>(http);
    bench::ServedBackend served;
    testing::FakeBackend& backend = served.backend();
    // The default routes go in first; the large answers are routed after them, each before the
    // event that asks for it.
    backend.addDefaultRoutes();
    foundation::KeyValueBox::open(QStringLiteral("AuthCache"))
        .put("Url", bj::string(backend.domain().toStdString()));

    const QByteArray presets = listAnswer(records, [](int i) {
        return bj::object{{"id", i}, {"name", "Phiếu chưa hoàn thành"}, {"count", i % 40}};
    });
    const QByteArray users = listAnswer(records, [](int i) {
        return bj::object{{"id_user", 1000 + i},
                          {"name", kNames[i % 6]},
                          {"username", "nv" + std::to_string(i)},
                          {"avatar", ""}};
    });
    const QByteArray groups = listAnswer(records, [](int i) {
        return bj::object{{"id", 10 + i},
                          {"name", "Chăm sóc khách hàng"},
                          {"code", "CSKH"},
                          {"telegram", "cskh"},
                          {"stat", bj::object{{"total_count", "7"}, {"total_not_replied", "1"}}}};
    });
    // Whole copies of the sentence are appended, so the text ends at or just past the wanted size.
    // size() counts UTF-8 bytes, not letters: the default of 10 means at least 10 485 760 bytes.
    // `--records` has no effect on this answer, which is one huge value instead of many records.
    std::string text;
    const std::string filler = "Khách phản ánh đơn DH-1207 giao trễ 3 ngày. ";
    while (text.size() < std::size_t(mb * 1024 * 1024)) text += filler;
    const QByteArray emotes = QByteArray::fromStdString(bj::serialize(
        bj::object{{"success", true}, {"errors", nullptr}, {"data", bj::object{{"like", text}}}}));
    backend.routeJson("GET", QStringLiteral("/apiv2/feedback/get-presets"), presets);
    backend.routeJson("GET", QStringLiteral("/apiv2/internal-chat/get-users"), users);
    backend.routeJson("GET", QStringLiteral("/apiv2/chat-group"), groups);
    backend.routeJson("GET", QStringLiteral("/apiv2/internal-chat/get-reacts"), emotes);
    const char* const groupNames[] = {"Chăm sóc khách hàng", "Kinh doanh", "Kỹ thuật", "Kế toán"};
    // The phonebook and the notifications carry larger records: at most 100 000
    // of them stay under the body bound (32 MB).
    const int bigRecords = std::min(records, 100000);
    // Every seventh contact has no group, and the others fall into four: contact 9 goes to group
    // 11, contact 14 to none. The inner `groups` hides the chat groups' answer of the same name.
    // Mobile numbers keep ten digits over the whole range, up to 0910099999 for contact 99 999.
    const QByteArray contacts = listAnswer(bigRecords, [&](int i) {
        bj::array groups;
        if (i % 7)
            groups.push_back(
                bj::object{{"id_group", 10 + i % 4}, {"name", groupNames[i % 4]}, {"position", 1}});
        return bj::object{{"id_contact", 500 + i},
                          {"id_user", 30 + i},
                          {"contact_name", std::string(kNames[i % 6]) + " " + std::to_string(i)},
                          {"sip_alias", std::to_string(1000 + i)},
                          {"mobile_number", "09" + std::to_string(10000000 + i)},
                          {"extension", std::to_string(1000 + i)},
                          {"status", bj::object{{"id", i % 9}, {"name", "online"}}},
                          {"groups", groups}};
    });
    backend.routeJson("GET", QStringLiteral("/apiv2/v2/user/sip-account/contact"), contacts);
    const char* const types[] = {"CHAT", "FEEDBACK", "INTERNAL_CHAT", "TASK"};
    // Types cycle by four, every third notice is read, and each is a minute older than the one
    // before. Notice 5 is thus an unread FEEDBACK with id 9005 and object 8005.
    const QByteArray notices = listAnswer(bigRecords, [&](int i) {
        return bj::object{
            {"id", 9000 + i},
            {"type", types[i % 4]},
            {"object", "Yêu cầu #YC-" + std::to_string(i) + " được giao cho bạn"},
            {"content", "<p>Khách <b>" + std::string(kNames[i % 6]) + "</b> hỏi lịch hẹn.</p>"},
            {"action", "message"},
            {"read", i % 3 == 0 ? 1 : 0},
            {"created_at", 1798358400 - i * 60},
            {"id_object", 8000 + i}};
    });
    backend.routeJson("GET", QStringLiteral("/apiv2/user/notification/index"), notices);

    auto* host = new QWidget;
    provide(host);
    auto& scope = foundation::Scope::of(host);
    std::printf("Answers of %d records (emote text %.0f MB), release figures\n", records, mb);

    {
        // The holder is built before the clock runs, so the figure covers the event and what
        // follows it, not the construction.
        auto* bloc = scope.findOrBuild<core::PreloadsBloc>();
        bool finished = false;
        // An error state ends the wait too, so a failed load yields a row instead of waiting for a
        // loaded state that will not come. The count in the row's outcome tells how much was kept.
        const double ms = longestStall([&] { bloc->add(core::GetInformationEvent{}); },
                                       [&] {
                                           return holds<core::InformationLoaded>(bloc->state()) ||
                                                  holds<core::InformationError>(bloc->state());
                                       },
                                       &finished);
        row("presets", presets.size(), ms, finished,
            QStringLiteral("%1 presets kept").arg(bloc->data().presets.size()));
    }
    {
        auto* bloc = scope.findOrBuild<chatting::InternalChatBloc>();
        bool finished = false;
        const double ms =
            longestStall([&] { bloc->add(chatting::GetInternalChatEvent{}); },
                         [&] {
                             return holds<chatting::InternalChatLoaded>(bloc->state()) ||
                                    holds<chatting::InternalChatError>(bloc->state());
                         },
                         &finished);
        row("staff chat users", users.size(), ms, finished,
            QStringLiteral("%1 users kept").arg(bloc->data().users.size()));
    }
    {
        auto* bloc = scope.findOrBuild<chatting::SocialChatBloc>();
        bool finished = false;
        // Set by a listener instead of polling the state: the answer counts even if the holder has
        // moved on to another state by the time the condition is checked.
        bool answered = false;
        QObject context;
        bloc->listen(&context, [&](const chatting::SocialChatState& s) {
            if (holds<chatting::GroupsSocialChatLoaded>(s) ||
                holds<chatting::GroupsSocialChatError>(s))
                answered = true;
        });
        const double ms = longestStall([&] { bloc->add(chatting::GetGroupsSocialChatEvent{}); },
                                       [&] { return answered; }, &finished);
        row("customer chat groups", groups.size(), ms, finished,
            QStringLiteral("%1 groups kept").arg(bloc->data().groups.size()));
    }
    {
        auto* bloc = scope.findOrBuild<core::EmoteBloc>();
        bool finished = false;
        const double ms = longestStall([&] { bloc->add(core::FetchEmote{}); },
                                       [&] {
                                           return holds<core::EmoteLoaded>(bloc->state()) ||
                                                  holds<core::EmoteError>(bloc->state());
                                       },
                                       &finished);
        // The outcome names the final state because the number of reactions says nothing about the
        // size of the text in them.
        row("emote text", emotes.size(), ms, finished,
            QStringLiteral("%1 reactions kept (%2)")
                .arg(bloc->emote().data.size())
                .arg(holds<core::EmoteLoaded>(bloc->state()) ? "loaded" : "error"));
    }
    // The host becomes visible only now, so the holders above were measured without a window,
    // while the rows below include showing, layout and painting.
    host->resize(420, 800);
    host->show();
    {
        // The phonebook tab loads when shown: grouping, the model and the view.
        auto* bloc = scope.findOrBuild<calling::ContactsBloc>();
        // Built, hidden and sized outside the timed part; show() alone starts the measured work.
        auto* tab = new calling::PhonebookTab(*bloc, user_interface::Scale::current(), host);
        tab->hide();
        tab->resize(420, 800);
        bool finished = false;
        const double ms = longestStall(
            [&] { tab->show(); },
            [&] {
                // Loaded contacts are not enough: the model must have rows as well, which keeps
                // its filling inside the measured time.
                return (bloc->state().is(calling::ContactsState::Kind::ContactsLoaded) &&
                        tab->model()->rowCount() > 0) ||
                       bloc->state().is(calling::ContactsState::Kind::ContactsError);
            },
            &finished);
        row("phonebook", contacts.size(), ms, finished,
            QStringLiteral("%1 contacts kept, %2 rows")
                .arg(bloc->state().contactList.size())
                .arg(tab->model()->rowCount()));
        // Deleted after the row has read its model, and before the next screen is built on the
        // same host, so that the two do not share layout and repaint work.
        delete tab;
    }
    {
        // The notifications screen's first page: the holder, the rows of the
        // category, the model and the view.
        auto* screen = new notifications::NotificationsMain(host);
        screen->hide();
        screen->resize(420, 800);
        auto* bloc = scope.findOrBuild<notifications::AllNotificationsBloc>();
        bool finished = false;
        // The wait ends on the model's rows, not on the holder's loaded state, so the step from
        // the holder to the list is measured too.
        const double ms = longestStall([&] { screen->show(); },
                                       [&] {
                                           return screen->model()->rowCount() > 0 ||
                                                  bloc->is<notifications::AllNotificationsError>();
                                       },
                                       &finished);
        row("notifications", notices.size(), ms, finished,
            QStringLiteral("%1 notifications kept, %2 rows")
                .arg(bloc->data().notifications.size())
                .arg(screen->model()->rowCount()));
        delete screen;
    }
    {
        // The notifications holder alone, reloading the list it holds: what it copies
        // of its rows on the user-interface thread (loading, loaded, stored entry).
        auto* bloc = scope.findOrBuild<notifications::AllNotificationsBloc>();
        bool finished = false;
        // The holder outlives the deleted screen and may already be in its loaded state. Polling
        // that state would then end the wait before the reload had begun, so the flag waits for a
        // state announced after the listener was added.
        bool answered = false;
        QObject context;
        bloc->listen(&context, [&](const notifications::AllNotificationsState& s) {
            if (holds<notifications::AllNotificationsLoaded>(s) ||
                holds<notifications::AllNotificationsError>(s))
                answered = true;
        });
        const double ms = longestStall(
            [&] {
                bloc->add(notifications::FilterNotificationsEvent{QString(), 0});
            },
            [&] { return answered; }, &finished);
        row("notifications holder", notices.size(), ms, finished,
            QStringLiteral("%1 notifications kept (reload)")
                .arg(bloc->data().notifications.size()));
    }
    // A conversation opened on its screen with a first page of thousands of messages:
    // the feed's merge, the model's reset and the list's layout. Done once the newest
    // rows are painted and the feed settled; the first paint of the list with rows is
    // the first screen. Opened cold, closed (its rows go to the list's stored cache),
    // then opened warm: the cached rows show, and the first page replaces them.
    auto conversation = [&](const char* what, auto makeScreen, int count) {
        // The order matters: the warm pass depends on the cache that closing the cold pass's
        // screen wrote.
        for (const char* pass : {"cold", "warm"}) {
            QElapsedTimer clock;
            double firstPaint = -1;
            QWidget* screen = nullptr;
            MessageListViewWatch watch;
            bool finished = false;
            // Unlike the phonebook and notifications rows, this one builds the screen inside the
            // timed part, so its constructor counts in both the stall and the first-paint time.
            // The condition uses `screen`, which is null until the start function has run.
            const double ms = longestStall(
                [&] {
                    clock.start();
                    screen = makeScreen();
                    watch.attach(list(screen));
                    screen->resize(420, 800);
                    screen->show();
                },
                [&] {
                    auto* view = list(screen);
                    // Read when the condition is polled, so the figure can be slightly later than
                    // the paint itself. It is taken once and then kept.
                    if (firstPaint < 0 && watch.painted && view->model()->rowCount() > 0)
                        firstPaint = double(clock.nsecsElapsed()) / 1e6;
                    // Both halves are needed: in the warm pass the cached rows can be painted
                    // while the first page is still on its way, and the run must include their
                    // replacement.
                    return firstPaint >= 0 && !feedOf(screen)->isLoading();
                },
                &finished);
            auto* view = list(screen);
            const int rows = view->model()->rowCount();
            // Probes the middle of the viewport, 4 pixels above its bottom edge, where the newest
            // message belongs: the last row, although the answer lists it first. With 5000 rows,
            // "yes" needs row 4999 there; an empty spot gives an invalid index and "no".
            const QModelIndex newest = view->indexAt(
                QPoint(view->viewport()->width() / 2, view->viewport()->height() - 4));
            bool closed = false;
            // The condition holds at once, so this measures the deletion and the 300 ms of writes
            // after it; longestStall's flush then settles the store before the next pass. The
            // model may be gone afterwards, which is why `rows` was copied and `newest` is asked
            // only for its own validity and row number.
            const double closeMs =
                longestStall([&] { delete screen; }, [] { return true; }, &closed);
            std::printf(
                "%-22s %-4s %6d msgs  longest UI-thread stall %6.1f ms (target <= %.0f ms) "
                "%-7s first screen %6.1f ms, %5d rows, newest in view: %s; closing %5.1f ms\n",
                what, pass, count, ms, kTargetMs,
                !finished ? "NO END" : (ms <= kTargetMs ? "met" : "NOT MET"), firstPaint, rows,
                newest.isValid() && newest.row() == rows - 1 ? "yes" : "no", closeMs);
        }
    };
    // Each size gets a new chat id. With a shared one, the cold pass of the second size would find
    // the rows cached by the first and would not be cold.
    qint64 chatId = 401;
    // With `--records` at 5000 or below, both sizes come out equal and the same count is measured
    // twice, under two ids.
    for (const int count : {std::min(records, 5000), std::min(records, 20000)}) {
        const qint64 id = chatId++;
        // The path carries no chat id, so the page is routed again for each size, before the
        // screen that asks for it is built. Both passes get the same answer.
        backend.routeJson(
            "GET", QStringLiteral("/apiv2/internal-chat/details"),
            conversationPage(backend, "internal_messages.json", "internal_chat_detail_id",
                             "internal_chat_id", id, count));
        conversation(
            "staff conversation",
            [&]() -> QWidget* {
                core::ChatInfo chat;
                // Must be the id written into the page's messages above, so that the screen and
                // its answer speak of the same chat.
                chat.id = id;
                chat.name = QStringLiteral("Team Bán hàng Hà Nội");
                return new chatting::InternalChatDetail({chat}, host);
            },
            count);
    }
    // Counted up per size for the same reason as the staff chats' ids: 8001 for the first size,
    // 8002 for the second.
    qint64 conversationId = 8001;
    for (const int count : {std::min(records, 5000), std::min(records, 20000)}) {
        const qint64 id = conversationId++;
        backend.routeJson("GET", QStringLiteral("/apiv2/conversation-detail"),
                          conversationPage(backend, "conversation_messages.json",
                                           "conversation_detail_id", "conversation_id", id, count));
        conversation(
            "customer conversation",
            [&]() -> QWidget* {
                chatting::ConversationInfo chat;
                chat.id = id;
                chat.name = QStringLiteral("Trần Thu Hà");
                return new chatting::SocialChatDetail(chat, host);
            },
            count);
    }
    // The widgets go first, while the HTTP client is still registered and the backend still runs;
    // the backend stops last.
    delete host;
    foundation::Locator::instance().reset();
    served.stop();
    return 0;
}
