// The two chat repositories against the fake backend: the exact requests, both
// paging styles, what a missing `data` does, hostile answers and uploads.
#include <QRegularExpression>
#include <QtTest>
#include <boost/json.hpp>
#include <cmath>
#include <functional>
#include <set>
#include <typeindex>

#include "chat_world.h"
#include "chatting/chatting_module.h"
#include "foundation/json/decode_error.h"
#include "foundation/net/http_error.h"
#include "foundation/net/json_body.h"
#include "testing/form_parts.h"

using namespace chatting;
namespace bj = boost::json;
using Call = std::function<QCoro::Task<void>(ChatWorld&)>;
// QtTest stores the values of a row by metatype, so the function type has to be declared before it
// can be a column. The macro specialises a Qt template and therefore stands outside the unnamed
// namespace.
Q_DECLARE_METATYPE(Call)

namespace {

using testing::formParts;

// Parsing and serialising again removes differences in spacing and escaping but keeps the order of
// the keys, as Boost.JSON objects remember insertion order. Comparing two such texts is thus still
// a check of key order. Text that is not JSON throws.
QString canonicalJson(const QByteArray& text) {
    return QString::fromStdString(bj::serialize(bj::parse(text.toStdString())));
}

// The values are streamed in the order in which _shapeColumns declares the columns, so the two
// must change together. A body left empty means that the request must carry none.
void addRow(const char* name, Call call, QByteArray method, QString path, QByteArray query,
            QByteArray body = {}) {
    QTest::newRow(name) << call << method << path << query << body;
}

// A call that ran out of time has not finished and gives false, so a hang cannot pass for the
// expected error.
template <class E>
bool failsWith(const testing::Awaited<void>& r) {
    return r.finished && r.errorAs<E>().has_value();
}

}  // namespace

// The tests build a ChatWorld of their own, so request counts and changes to the served data do
// not carry over from one to the next. The two helpers at the top stand before the slots section,
// which keeps QtTest from running them as tests.
class ChatRepositoriesTest : public QObject {
    Q_OBJECT

    void _shapeColumns() {
        // The call column holds a function and not a started task, because the world it works on
        // is created later, once for each row.
        QTest::addColumn<Call>("call");
        QTest::addColumn<QByteArray>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<QByteArray>("body");  // JSON, or parts: and the parts of the form
    }

    void _checkShape() {
        QFETCH(Call, call);
        QFETCH(QByteArray, method);
        QFETCH(QString, path);
        QFETCH(QByteArray, query);
        QFETCH(QByteArray, body);
        ChatWorld world;
        // The outcome of the call is ignored on purpose: these rows check what was sent, not how
        // the answer was read.
        testing::await(call(world));
        // Exactly one request may leave for one call, which rules out hidden lookups and repeats.
        QCOMPARE(world.backend.requestCount(), 1);
        const auto r = world.backend.requests().at(0);
        QCOMPARE(r.method, method);
        QCOMPARE(r.path, path);
        // The raw query is compared, so percent-encoding and the order of the parameters count as
        // well as their values.
        QCOMPARE(r.rawQuery, query);
        if (body.startsWith("parts:")) {
            QVERIFY(r.header("Content-Type")->startsWith("multipart/form-data; boundary="));
            QCOMPARE(formParts(r.body).join(QLatin1Char(';')), QString::fromUtf8(body.mid(6)));
        } else if (!body.isEmpty()) {
            QCOMPARE(r.header("Content-Type").value_or(""), QByteArray("application/json"));
            QCOMPARE(canonicalJson(r.body), canonicalJson(body));
        } else {
            // Rows without a body make sure that nothing is sent along, which also covers the GET
            // requests.
            QVERIFY(r.body.isEmpty());
        }
    }

  private Q_SLOTS:
    void socialRequests_data() {
        _shapeColumns();
        const QString api = QStringLiteral("/apiv2");
        addRow(
            "list filters in order",
            [](ChatWorld& w) {
                // The unread flag is set before the group, yet group_ids comes first in the query:
                // the order belongs to the repository and not to the caller. Filters that are not
                // set are left out altogether.
                ConversationListQuery q;
                q.isUnread = true;
                q.groupIds = 5;
                return discard(w.social.getConversation(3, q));
            },
            "GET", api + "/v2/conversation", "page=3&group_ids=5&is_unread=true");
        addRow(
            "every filter, in the server's order",
            [](ChatWorld& w) {
                // The fields are filled by position, so reordering the members of the query type
                // would change what this row sends.
                ConversationListQuery q{QStringLiteral("Lan"),  2,    QStringLiteral("facebook"),
                                        QStringLiteral("chat"), true, true};
                return discard(w.social.getConversation(1, q));
            },
            "GET", api + "/v2/conversation",
            "page=1&sender_name=Lan&group_ids=2&type=facebook&form=chat&is_not_replied=true&"
            "is_unread=true");
        addRow(
            "search text encoded",
            [](ChatWorld& w) {
                // The ampersand and the equals sign inside the search text must arrive as %26 and
                // %3D, otherwise x=1 would become a parameter of its own. A space becomes %20 and
                // not a plus sign.
                ConversationListQuery q;
                q.senderName = QStringLiteral("Nguyễn Hà&x=1");
                return discard(w.social.getConversation(2, q));
            },
            "GET", api + "/v2/conversation", "page=2&sender_name=Nguy%E1%BB%85n%20H%C3%A0%26x%3D1");
        addRow(
            "info", [](ChatWorld& w) { return discard(w.social.getConversationInfo(8001)); }, "GET",
            api + "/conversation/info", "conversation_id=8001");
        // The call takes the conversation first and the page second, while the query has them the
        // other way round.
        addRow(
            "messages",
            [](ChatWorld& w) { return discard(w.social.getConversationDetail(8001, 2)); }, "GET",
            api + "/conversation-detail", "page=2&conversation_id=8001");
        // This uses the same address as the row before, and the query alone tells the two apart: a
        // channel is named by its social id and type, and no page is sent.
        addRow(
            "channel messages",
            [](ChatWorld& w) { return discard(w.social.getConversationDetail2(77, 2)); }, "GET",
            api + "/conversation-detail", "social_id=77&social_type=2");
        addRow(
            "forms", [](ChatWorld& w) { return discard(w.social.getConversationForms()); }, "GET",
            api + "/conversation/get-forms", "");
        addRow(
            "groups", [](ChatWorld& w) { return discard(w.social.getConversationGroups()); }, "GET",
            api + "/chat-group", "");
        addRow(
            "types", [](ChatWorld& w) { return discard(w.social.getConversationTypes()); }, "GET",
            api + "/conversation/get-types", "");
        addRow(
            "quick replies",
            [](ChatWorld& w) { return discard(w.social.getConversationQuickReply()); }, "GET",
            api + "/conversation/get-quick-replies", "");
        addRow(
            "zalo quota", [](ChatWorld& w) { return discard(w.social.getZaloQuote(42)); }, "GET",
            api + "/conversation/get-zalo-quota", "conversation_id=42&clear_cache=1");
        // Without a quoted message the key is still sent, with null as its value. Leaving it out
        // would be a different request.
        addRow(
            "text without quote",
            [](ChatWorld& w) {
                return discard(
                    w.social.sendSocialMessage(42, QStringLiteral("Dạ em chào chị"), std::nullopt));
            },
            "POST", api + "/conversation/send-msg", "",
            R"({"conversation_id":42,"message":"Dạ em chào chị","reply_to_detail_id":null})");
        addRow(
            "text quoting",
            [](ChatWorld& w) {
                return discard(w.social.sendSocialMessage(42, QStringLiteral("ok"), 9));
            },
            "POST", api + "/conversation/send-msg", "",
            R"({"conversation_id":42,"message":"ok","reply_to_detail_id":9})");
        // The file has a text name but PNG content, and the part must say image/png. The row after
        // it turns this round: a .png name with plain text inside is sent as text/plain.
        addRow(
            "image: type from content, not name",
            [](ChatWorld& w) {
                return discard(
                    w.social.sendSocialImageMessage(42, w.file("photo.txt", tinyPng()), {}));
            },
            "POST", api + "/conversation/send-image", "",
            "parts:conversation_id=42;image@photo.txt[image/png]");
        addRow(
            "file",
            [](ChatWorld& w) {
                return discard(
                    w.social.sendSocialFileMessage(42, w.file("bao-gia.png", "Báo giá\n"), {}));
            },
            "POST", api + "/conversation/send-file", "",
            "parts:conversation_id=42;file@bao-gia.png[text/plain]");
        // The case actions below send this same body and differ in their address alone, so a
        // mixed-up path is the mistake these rows catch.
        const QByteArray id42 = R"({"conversation_id":42})";
        addRow(
            "lock", [](ChatWorld& w) { return discard(w.social.lockChat(42)); }, "POST",
            api + "/conversation/lock", "", id42);
        addRow(
            "unlock", [](ChatWorld& w) { return discard(w.social.unlockChat(42)); }, "POST",
            api + "/conversation/unlock", "", id42);
        addRow(
            "close", [](ChatWorld& w) { return discard(w.social.closeCase(42)); }, "POST",
            api + "/conversation/close-case", "", id42);
        addRow(
            "close silently", [](ChatWorld& w) { return discard(w.social.closeCaseInSilent(42)); },
            "POST", api + "/conversation/close-case-reply", "", id42);
        addRow(
            "close unprocessed",
            [](ChatWorld& w) { return discard(w.social.closeCaseNoProcessing(42)); }, "POST",
            api + "/conversation/close-case-none", "", id42);
        addRow(
            "revoke", [](ChatWorld& w) { return discard(w.social.revokeChat(42)); }, "POST",
            api + "/conversation/revoke", "", id42);
        addRow(
            "block", [](ChatWorld& w) { return discard(w.social.blockSocialChat(42)); }, "POST",
            api + "/conversation/block", "", id42);
        // The user comes first in this call and the conversation second, the reverse of
        // transferUserChat in the next row. Both are plain numbers, so nothing but the body shows
        // a swap.
        addRow(
            "assign: conversation first",
            [](ChatWorld& w) { return discard(w.social.assignChat(7, 42)); }, "POST",
            api + "/conversation/user-assign", "", R"({"conversation_id":42,"assign_to_user":7})");
        addRow(
            "transfer", [](ChatWorld& w) { return discard(w.social.transferUserChat(42, 105)); },
            "POST", api + "/conversation/user-transfer", "",
            R"({"conversation_id":42,"transfer_to_user":105})");
        // Without a keyword the parameter is sent as a bare name with no equals sign, not dropped.
        // The list of groups to transfer to does the same.
        addRow(
            "agents, no keyword: bare key",
            [](ChatWorld& w) { return discard(w.social.transferListUser(1, std::nullopt)); }, "GET",
            api + "/conversation/get-users", "page=1&keyword");
        addRow(
            "agents by keyword",
            [](ChatWorld& w) {
                return discard(w.social.transferListUser(1, QStringLiteral("an")));
            },
            "GET", api + "/conversation/get-users", "page=1&keyword=an");
        // This list lives under the v2 path, unlike the groups of the conversation filter, which
        // are read from chat-group without it.
        addRow(
            "groups to transfer to",
            [](ChatWorld& w) { return discard(w.social.transferListGroup(std::nullopt)); }, "GET",
            api + "/v2/chat-group", "keyword");
        addRow(
            "delete phone",
            [](ChatWorld& w) {
                return discard(w.social.deletePhone(42, QStringLiteral("0912345678")));
            },
            "POST", api + "/conversation/delete-phone", "",
            R"({"conversation_id":42,"phone":"0912345678"})");
        addRow(
            "create customer",
            [](ChatWorld& w) {
                return discard(w.social.createAssignCustomerChat(42, QStringLiteral("0987654321")));
            },
            "POST", api + "/conversation/create-customer", "",
            R"({"conversation_id":42,"phone":"0987654321"})");
        addRow(
            "link customer", [](ChatWorld& w) { return discard(w.social.setCustomerChat(42, 9)); },
            "POST", api + "/conversation/set-customer", "",
            R"({"conversation_id":42,"customer_id":9})");
        // Linking through this method must stay identical on the wire to setCustomerChat, down to
        // the order of the keys.
        addRow(
            "zns: the same request",
            [](ChatWorld& w) { return discard(w.social.postConnectZns(42, 9)); }, "POST",
            api + "/conversation/set-customer", "", R"({"conversation_id":42,"customer_id":9})");
        addRow(
            "unlink customer",
            [](ChatWorld& w) { return discard(w.social.unassignCustomersChat(42)); }, "POST",
            api + "/conversation/unset-customer", "", id42);
        // The conversation travels as "id" here, where the other actions on a conversation call it
        // conversation_id.
        addRow(
            "note: id key",
            [](ChatWorld& w) {
                return discard(w.social.addChatNote(42, QStringLiteral("Khách hẹn gọi lại")));
            },
            "POST", api + "/conversation/add-note", "", R"({"id":42,"note":"Khách hẹn gọi lại"})");
    }
    void socialRequests() { _checkShape(); }

    void internalRequests_data() {
        _shapeColumns();
        const QString api = QStringLiteral("/apiv2/internal-chat");
        // The braces build the list query with just a name. Empty braces in the next row give no
        // filter, and the name parameter then disappears.
        addRow(
            "chats by name",
            [](ChatWorld& w) {
                return discard(w.internal.getInternalChat(3, {QStringLiteral("an")}));
            },
            "GET", api, "page=3&name=an");
        addRow(
            "chats", [](ChatWorld& w) { return discard(w.internal.getInternalChat(1, {})); }, "GET",
            api, "page=1");
        // Page 0 is passed on as it is; the repository neither raises it to 1 nor leaves it out.
        addRow(
            "messages",
            [](ChatWorld& w) { return discard(w.internal.getInternalChatDetail(401, 0)); }, "GET",
            api + "/details", "page=0&internal_chat_id=401");
        addRow(
            "info", [](ChatWorld& w) { return discard(w.internal.getInternalChatInfo(401)); },
            "GET", api + "/info", "internal_chat_id=401");
        addRow(
            "suggested", [](ChatWorld& w) { return discard(w.internal.getSuggestedUsers()); },
            "GET", api + "/get-users", "");
        addRow(
            "user", [](ChatWorld& w) { return discard(w.internal.getUser(201)); }, "GET",
            api + "/get-user", "id_user=201");
        // Marking a chat as read is a GET here although it changes something, and the chat goes in
        // the query.
        addRow(
            "read", [](ChatWorld& w) { return discard(w.internal.readMessage(401)); }, "GET",
            api + "/set-read", "internal_chat_id=401");
        addRow(
            "pins", [](ChatWorld& w) { return discard(w.internal.pinList(401)); }, "GET",
            api + "/get-pin", "internal_chat_id=401");
        addRow(
            "text without reply",
            [](ChatWorld& w) {
                return discard(w.internal.sendInternalMessage(
                    401, QStringLiteral("Chiều nay họp nhé"), std::nullopt));
            },
            "POST", api + "/send-msg", "",
            R"({"internal_chat_id":401,"message":"Chiều nay họp nhé","reply_internal_chat_detail_id":null})");
        // The internal uploads take the path first and the chat second, the reverse of the social
        // ones. The file name with an accent and a space has to reach the form unchanged.
        addRow(
            "image",
            [](ChatWorld& w) {
                return discard(w.internal.sendInternalImageMessage(
                    w.file("ảnh chụp.png", tinyPng()), 401, {}));
            },
            "POST", api + "/send-image", "",
            "parts:internal_chat_id=401;image@ảnh chụp.png[image/png]");
        // A real PDF is used because the part's type comes from the content; a few bytes of text
        // under this name would not be sent as application/pdf.
        addRow(
            "file",
            [](ChatWorld& w) {
                return discard(w.internal.sendInternalFileMessage(
                    w.file("bao-gia.pdf", testing::FakeBackend::fixture(QStringLiteral(
                                              "chatting/media/bao-gia-thang-12.pdf"))),
                    401, {}));
            },
            "POST", api + "/send-file", "",
            "parts:internal_chat_id=401;file@bao-gia.pdf[application/pdf]");
        // Shared by pinning and unpinning. The calls take the message first and the chat second,
        // while the body puts the chat first.
        const QByteArray pin = R"({"internal_chat_id":401,"internal_chat_detail_id":401008})";
        addRow(
            "pin", [](ChatWorld& w) { return discard(w.internal.addPinChat(401008, 401)); }, "POST",
            api + "/add-pin", "", pin);
        addRow(
            "unpin", [](ChatWorld& w) { return discard(w.internal.removePin(401008, 401)); },
            "POST", api + "/remove-pin", "", pin);
        addRow(
            "react",
            [](ChatWorld& w) {
                return discard(w.internal.sendEmote(401008, QStringLiteral("like")));
            },
            "POST", api + "/send-react", "", R"({"id":401008,"react":"like"})");
        // The three numbers are the message, the chat it is in and the chat it goes to. The body
        // sends the current chat first, so 401008, 401 and 402 check that none of them has changed
        // places.
        addRow(
            "forward",
            [](ChatWorld& w) { return discard(w.internal.forwardChat(401008, 401, 402)); }, "POST",
            api + "/forward-internal-chat", "",
            R"({"current_internal_chat_id":401,"current_internal_chat_detail_id":401008,"forward_internal_chat_id":402})");
        addRow(
            "delete", [](ChatWorld& w) { return discard(w.internal.detailChatDelete(401008)); },
            "POST", api + "/detail-delete", "", R"({"internal_chat_detail_id":401008})");
        addRow(
            "direct", [](ChatWorld& w) { return discard(w.internal.directChat(201)); }, "POST",
            api + "/direct-chat", "", R"({"id_user":201})");
        // Each member becomes a separate part with the same name, ids_user[], in the order given.
        // Without a picture the form has no image part.
        addRow(
            "create group",
            [](ChatWorld& w) {
                return discard(
                    w.internal.createNewChat({5, 9}, std::nullopt, QStringLiteral("Team")));
            },
            "POST", api + "/create", "", "parts:name=Team;ids_user[]=5;ids_user[]=9");
        // Here a missing name is sent as an empty name part and not left out, and an empty list of
        // members adds no parts.
        addRow(
            "update group picture",
            [](ChatWorld& w) {
                return discard(
                    w.internal.updateChat({}, w.file("team.png", tinyPng()), 401, std::nullopt));
            },
            "POST", api + "/update", "",
            "parts:internal_chat_id=401;name=;image@team.png[image/png]");
    }
    void internalRequests() { _checkShape(); }

    // Covers two ways of knowing the last page: the social list gives a number of pages, while
    // chat messages and agents show the end by having no next link.
    void pagingEnds() {
        ChatWorld w;
        // Pages 1..meta.totalPage.
        auto first = testing::await(w.social.getConversation(1, {}));
        QVERIFY(first.ok());
        const qint64 last = first.value->meta->totalPage;
        QVERIFY(first.value->meta->total >= 300);
        // Rounds up for pages of 20 rows: a total of 300 gives 319 / 20 = 15 pages, and 301 gives
        // 320 / 20 = 16.
        QCOMPARE(last, (first.value->meta->total + 19) / 20);
        auto end = testing::await(w.social.getConversation(last, {}));
        QVERIFY(!end.value->data->empty());
        // One page past the end answers with an empty list and not with an error, so a reader that
        // goes too far simply gets nothing.
        auto past = testing::await(w.social.getConversation(last + 1, {}));
        QVERIFY(past.value->data->empty());
        // Pages from 1 until meta.next is absent.
        int pages = 0;
        std::size_t messages = 0;
        for (qint64 page = 1;; ++page) {
            auto p = testing::await(w.internal.getInternalChatDetail(401, page));
            QVERIFY(p.ok());
            ++pages;
            messages += p.value->data->size();
            if (!p.value->meta->next) break;
            // Bounds the loop, which otherwise ends only when next is absent. An answer that kept
            // offering another page would fail here instead of running on.
            QVERIFY(pages < 20);
        }
        QVERIFY(pages > 1);
        // The sum over all pages shows that none was skipped or cut short. It depends on the
        // served data, so changing the messages of chat 401 means changing this count.
        QCOMPARE(messages, std::size_t(45));
        // Page 4 is the last one and still has agents on it, while page 3 points onward. The end
        // is thus known from the page itself, without asking for an empty one.
        auto agents = testing::await(w.social.transferListUser(4, std::nullopt));
        QVERIFY(!agents.value->meta.next && !agents.value->data.empty());
        QVERIFY(testing::await(w.social.transferListUser(3, std::nullopt)).value->meta.next);
    }

    // The data set keeps what the agent does, as a backend would: pins, deletions, a reply
    // (the row moves up, read and answered, the agent's own), a taken case.
    void theBackendKeepsWhatTheAgentDid() {
        ChatWorld w;
        const qint64 chat = 401;
        const auto messages = testing::await(w.internal.getInternalChatDetail(chat, 1));
        QVERIFY(messages.ok() && messages.value->data->size() >= 3);
        const qint64 first = messages.value->data->at(0).id;
        const qint64 second = messages.value->data->at(1).id;
        // Asks for the pins again on each call, so comparing two results compares the state of the
        // backend before and after an action.
        const auto pinned = [&w, chat] {
            std::vector<qint64> ids;
            const auto list = testing::await(w.internal.pinList(chat));
            for (const auto& p : list.value->data) ids.push_back(p.id);
            return ids;
        };
        const auto before = pinned();
        // The message must not be pinned yet. Otherwise removing the pin later would also remove
        // one that was there at the start, and the list could not return to its first state.
        QVERIFY(std::find(before.begin(), before.end(), first) == before.end());
        QVERIFY(testing::await(w.internal.addPinChat(first, chat)).ok());
        // A new pin goes to the front of the list, and taking it off again must leave the others
        // in their old order.
        QCOMPARE(pinned().front(), first);
        QVERIFY(testing::await(w.internal.removePin(first, chat)).ok());
        QCOMPARE(pinned(), before);

        QVERIFY(testing::await(w.internal.detailChatDelete(second)).ok());
        // The page is fetched again after the deletion, since the list read earlier is a copy that
        // does not change.
        const auto after = testing::await(w.internal.getInternalChatDetail(chat, 1));
        for (const auto& m : *after.value->data) QVERIFY(m.id != second);

        QVERIFY(
            testing::await(w.internal.sendInternalMessage(chat, QStringLiteral("Ok"), std::nullopt))
                .ok());
        const auto chats = testing::await(w.internal.getInternalChat(1, {}));
        QCOMPARE(chats.value->data->front().id, chat);
        QCOMPARE(chats.value->data->front().lastMessage, QStringLiteral("Ok"));
        QCOMPARE(chats.value->data->front().lastUser.id, qint64(1024));
        // Every row credits its last message to whoever wrote the chat's newest message,
        // also once the agent's own newest one is deleted.
        const auto newestSender = [&w](qint64 id) {
            // Messages come newest first, so the front of page 1 is the latest one. The value -2
            // stands for a page that failed or holds nothing, which keeps front() away from an
            // empty list.
            const auto page = testing::await(w.internal.getInternalChatDetail(id, 1));
            return page.ok() && !page.value->data->empty() ? page.value->data->front().senderId
                                                           : qint64(-2);
        };
        // The newest message is now the "Ok" sent above. Deleting it forces the chat's row to fall
        // back to the sender of the message before it.
        const auto sent = testing::await(w.internal.getInternalChatDetail(chat, 1));
        QVERIFY(testing::await(w.internal.detailChatDelete(sent.value->data->front().id)).ok());
        const auto rows = testing::await(w.internal.getInternalChat(1, {}));
        // Makes sure that the six rows read by the loop are there before they are indexed.
        QVERIFY(rows.value->data->size() >= 6);
        for (std::size_t i = 0; i < 6; ++i) {
            const auto& row = rows.value->data->at(i);
            QVERIFY2(row.lastUser.id == newestSender(row.id), qPrintable(row.name));
        }

        ConversationListQuery waiting;
        waiting.form = QStringLiteral("waiting");
        const auto open = testing::await(w.social.getConversation(1, waiting));
        // The reference points into the result held by open, which therefore has to stay alive to
        // the end of the test. The served data must have a waiting conversation with unread
        // messages on its first page, as the search result is used directly.
        const ConversationInfo& unread =
            *std::find_if(open.value->data->begin(), open.value->data->end(),
                          [](const ConversationInfo& c) { return c.unreadCount > 0; });
        QVERIFY(testing::await(
                    w.social.sendSocialMessage(unread.id, QStringLiteral("Ok"), std::nullopt))
                    .ok());
        // The list is read again without a filter: replying has moved the conversation to the top
        // and cleared its unread count.
        const auto replied = testing::await(w.social.getConversation(1, {}));
        QCOMPARE(replied.value->data->front().id, unread.id);
        QCOMPARE(replied.value->data->front().unreadCount, qint64(0));
        // Locking is what takes the case. The conversation then leaves the waiting list and
        // appears at the top of the processing one, and both sides are checked so that it can
        // neither stay in two lists nor vanish.
        QVERIFY(testing::await(w.social.lockChat(unread.id)).ok());
        const auto stillWaiting = testing::await(w.social.getConversation(1, waiting));
        for (const auto& c : *stillWaiting.value->data) QVERIFY(c.id != unread.id);
        ConversationListQuery processing;
        processing.form = QStringLiteral("processing");
        const auto taken = testing::await(w.social.getConversation(1, processing));
        QCOMPARE(taken.value->data->front().id, unread.id);
    }

    // Every pin of a chat is a message of that chat, with its own sender and text: a direct
    // chat and a group alike (the pinned bar names who wrote it).
    void pinsAreMessagesOfTheirChat() {
        ChatWorld w;
        const auto chats = testing::await(w.internal.getInternalChat(1, {}));
        QVERIFY(chats.ok() && chats.value->data && chats.value->data->size() > 2);
        int direct = 0, pins = 0;
        for (const auto& chat : *chats.value->data) {
            // Collects the messages of all pages before looking at the pins, because a pinned
            // message can be an old one that is not on the first page. Keying by id makes the
            // lookup direct and lets a repeated message overwrite itself.
            std::map<qint64, core::ChatDetail> messages;
            for (qint64 page = 1;; ++page) {
                const auto p = testing::await(w.internal.getInternalChatDetail(chat.id, page));
                QVERIFY(p.ok());
                // There are two ways out of the loop: a page without messages, and the last page
                // by the count in meta. Either one is enough, so a chat with no messages at all
                // ends here on page 1.
                if (!p.value->data || p.value->data->empty()) break;
                for (const auto& m : *p.value->data) messages[m.id] = m;
                if (!p.value->meta || page >= p.value->meta->totalPage) break;
            }
            const auto list = testing::await(w.internal.pinList(chat.id));
            QVERIFY(list.ok());
            for (const auto& pin : list.value->data) {
                const auto m = messages.find(pin.id);
                // The message names the chat and the pin, because the loops would otherwise not
                // show which of many pairs had failed.
                QVERIFY2(m != messages.end(),
                         qPrintable(QStringLiteral("chat %1, pin %2").arg(chat.id).arg(pin.id)));
                QCOMPARE(pin.internalChatId, chat.id);
                QCOMPARE(pin.senderName, m->second.senderName);
                QCOMPARE(pin.content, m->second.content);
                ++pins;
            }
            // A chat with a directCall value is counted as a direct one.
            if (!chat.directCall.isEmpty()) ++direct;
        }
        // Without these two counts the test would pass even if there were no pins or no direct
        // chats to look at.
        QVERIFY(direct > 0);
        QVERIFY(pins > 0);
    }

    // Where the envelope's data is the result, its absence is a failure; elsewhere not.
    void missingData() {
        ChatWorld w;
        const QByteArray bare = R"({"success":true})";
        // Each path is answered for both GET and POST, so the list does not have to say which
        // method a call uses.
        for (const char* path : {"/apiv2/conversation/get-forms", "/apiv2/conversation/get-types",
                                 "/apiv2/conversation/block", "/apiv2/internal-chat/set-read",
                                 "/apiv2/internal-chat/send-file",
                                 "/apiv2/internal-chat/direct-chat", "/apiv2/internal-chat/info"}) {
            w.backend.routeJson("GET", QString::fromLatin1(path), bare);
            w.backend.routeJson("POST", QString::fromLatin1(path), bare);
        }
        // The list of forms has to be there, so its absence is an error. The types just below
        // treat the same bare answer as an empty list.
        QVERIFY(
            failsWith<MissingDataError>(testing::await(discard(w.social.getConversationForms()))));
        auto types = testing::await(w.social.getConversationTypes());
        QVERIFY(types.ok() && types.value->empty());
        // Replaces the bare answer, which did contain a success key. With an empty object the call
        // still completes, and the missing key counts as false.
        w.backend.routeJson("POST", "/apiv2/conversation/block", "{}");
        QCOMPARE(*testing::await(w.social.blockSocialChat(42)).value, false);
        // Marking as read has no result beyond the success flag, so a missing data key is passed
        // on as absent and is not an error.
        auto read = testing::await(w.internal.readMessage(401));
        QVERIFY(read.ok() && read.value->success == true && !read.value->data);
        // An upload has to give back the message it created, so success without data fails. The
        // exact error text is part of what is checked.
        auto file =
            testing::await(w.internal.sendInternalFileMessage(w.file("a.txt", "x"), 401, {}));
        QCOMPARE(QString::fromUtf8(file.errorAs<MissingDataError>()->what()),
                 QStringLiteral("response.data is null"));
        QVERIFY(failsWith<MissingDataError>(testing::await(discard(w.internal.directChat(3)))));
        // The chat's own keys are read from the top level: a wrapped one reads as defaults.
        w.backend.routeJson("GET", "/apiv2/internal-chat/info",
                            R"({"data":{"internal_chat_id":401}})");
        // The answer succeeds but gives the default id of -1, so a caller cannot tell such a
        // wrapped answer from an error by its status.
        QCOMPARE(testing::await(w.internal.getInternalChatInfo(401)).value->id, -1);
    }

    void hostileAnswers_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("failure");
        const QByteArray json = "application/json";
        // The first row of this page is fine and the second has a number where the counter should
        // be text. The page as a whole must fail, without handing out the good row.
        QTest::newRow("wrong type deep inside")
            << 200 << json
            << QByteArray(
                   R"({"meta":{},"data":[{"conversation_id":1},{"group":{"stat":{"total_count":7}}}]})")
            << "decode";
        QTest::newRow("data not a list")
            << 200 << json << QByteArray(R"({"data":{"a":1}})") << "decode";
        // The answer must be a JSON object at the top. A list or a bare number is valid JSON but
        // is refused one step earlier than a wrong field, hence "json" and not "decode".
        QTest::newRow("envelope missing: a list") << 200 << json << QByteArray("[1,2]") << "json";
        QTest::newRow("a bare number") << 200 << json << QByteArray("42") << "json";
        QTest::newRow("empty body") << 200 << json << QByteArray() << "json";
        QTest::newRow("html error page, 200")
            << 200 << QByteArray("text/html")
            << QByteArray("<html><body><h1>502 Bad Gateway</h1></body></html>") << "json";
        // JSON under an HTML content type is refused as every list of the app refuses it.
        QTest::newRow("a page under text/html")
            << 200 << QByteArray("text/html; charset=UTF-8")
            << QByteArray(R"({"meta":{"total":1},"data":[{"conversation_id":1}]})") << "json";
        QTest::newRow("html error page, 502")
            << 502 << QByteArray("text/html") << QByteArray("<html><body>nginx</body></html>")
            << "http";
        // Cutting 20 bytes leaves only the opening of the last row, so the text breaks off in the
        // middle of a key. The row before it is complete and must not be handed out.
        QTest::newRow("truncated")
            << 200 << json
            << QByteArray(
                   R"({"meta":{"total":3},"data":[{"conversation_id":1},{"conversation_id":2}]})")
                   .chopped(20)
            << "json";
        // The bytes FF and FE never occur in valid UTF-8, so the text is refused although its JSON
        // structure is correct.
        QTest::newRow("invalid utf-8")
            << 200 << json << QByteArray("{\"data\":[{\"display_name\":\"\xff\xfe\"}]}") << "json";
        QByteArray big = R"({"meta":{"total":1},"data":[)";
        // The row ends in a comma so that it can be repeated as it is; the last row, added
        // separately, closes the list and the object.
        const QByteArray row =
            R"({"conversation_id":1,"display_name":"Nguyễn Thị Thu Hà","last_message":"Shop ơi"},)";
        while (big.size() < 20 * 1024 * 1024) big += row;
        // The copy is made before the bad last row is added. Both texts therefore start with the
        // same good rows, and only the smaller one gets the wrong id.
        QByteArray huge = big;
        // The error sits behind about 20 MB of good rows, so the reader has to go through all of
        // them before it can refuse the page.
        big += R"({"conversation_id":"oops"}]})";
        QTest::newRow("20 MB, bad last row") << 200 << json << big << "decode";
        // Past the client's bound on what an answer may hold in memory.
        while (huge.size() < 50 * 1024 * 1024) huge += row;
        // This text ends with a good row and is valid throughout, which leaves its size as the
        // only reason to fail.
        huge += R"({"conversation_id":1}]})";
        QTest::newRow("50 MB") << 200 << json << huge << "tooLarge";
    }
    void hostileAnswers() {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, failure);
        ChatWorld w;
        // The handler copies the row's values. It replaces the default answer of the list address
        // for this world only.
        w.backend.routeHandler(
            "GET", "/apiv2/v2/conversation", [=](const testing::RecordedRequest&) {
                testing::FakeReply reply = testing::FakeReply::json(body, status);
                // The content type is set after json() has built the reply, because some rows need
                // the body sent under a type other than JSON.
                reply.contentType = contentType;
                return reply;
            });
        // The time limit is given explicitly to leave room for the rows of 20 and 50 MB.
        const auto r = testing::await(w.social.getConversation(1, {}), 60000);
        QVERIFY(r.finished);
        QVERIFY(!r.value);  // never a half-read page
        if (failure == QLatin1String("decode")) QVERIFY(r.errorAs<foundation::json::DecodeError>());
        if (failure == QLatin1String("json")) {
            // Not JSON, or not an object: the body reader's failure (or the codec's
            // for malformed text).
            QVERIFY(r.errorAs<foundation::net::BadJsonBody>() ||
                    r.errorAs<foundation::json::DecodeError>());
        }
        if (failure == QLatin1String("http"))
            QCOMPARE(r.errorAs<foundation::net::HttpError>()->status(), status);
        // An answer that is too large arrives as the same error type as a bad status, so
        // tooLarge() is needed to tell them apart.
        if (failure == QLatin1String("tooLarge")) {
            QVERIFY(r.errorAs<foundation::net::HttpError>());
            QVERIFY(r.errorAs<foundation::net::HttpError>()->tooLarge());
        }
    }

    void uploadProgress() {
        ChatWorld w;
        const QByteArray content(3 * 1024 * 1024, 'x');
        std::vector<double> seen;
        // The callback writes into a local list by reference. That works because await returns
        // only after the upload, and the list is not read before then.
        auto r = testing::await(w.internal.sendInternalFileMessage(
            w.file("big.bin", content), 401, [&](double p) { seen.push_back(p); }));
        QVERIFY(r.ok());
        QVERIFY(!seen.empty());
        for (std::size_t i = 0; i < seen.size(); ++i) {
            QVERIFY(std::isfinite(seen[i]));
            QVERIFY(seen[i] >= 0 && seen[i] <= 100);
            // Values may repeat but never go back, so a progress bar fed with them cannot jump
            // backwards. The first value has nothing before it to compare with.
            if (i) QVERIFY(seen[i] >= seen[i - 1]);
        }
        // The last report must be exactly the end of the scale, so that a bar does not stop short
        // of it after a successful upload.
        QCOMPARE(seen.back(), 100.0);
        // The whole form went, not only the file.
        QVERIFY(w.backend.requests().at(0).body.size() > content.size());
    }

    void uploadPercentages_data() {
        QTest::addColumn<qint64>("sent");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<double>("percent");
        QTest::newRow("quarter") << qint64(1000) << qint64(4000) << 25.0;
        QTest::newRow("all") << qint64(4000) << qint64(4000) << 100.0;
        QTest::newRow("unround") << qint64(1) << qint64(3) << 100.0 / 3.0;
        // Qt's progress signals use -1 for a total that is not known. That and a total of 0 both
        // give 0 percent, which also avoids a division by zero.
        QTest::newRow("unknown total") << qint64(500) << qint64(-1) << 0.0;
        QTest::newRow("zero total") << qint64(0) << qint64(0) << 0.0;
    }
    void uploadPercentages() {
        QFETCH(qint64, sent);
        QFETCH(qint64, total);
        QFETCH(double, percent);
        // QCOMPARE allows a tiny relative difference between doubles, which the third of 100
        // needs. That tolerance shrinks to nothing at zero, so the last two rows demand exactly 0.
        QCOMPARE(rest::uploadPercent(sent, total), percent);
    }

    void unreadableFileSendsNothing() {
        ChatWorld w;
        // The path is kept while the file behind it is removed, as when a user deletes a picture
        // after choosing it.
        const QString gone = w.file("gone.png", tinyPng());
        QFile::remove(gone);
        QVERIFY(failsWith<UnreadableFileError>(
            testing::await(discard(w.social.sendSocialImageMessage(42, gone, {})))));
        // The new name and the member would be valid on their own, but an unreadable picture stops
        // the whole update and not just the image part.
        QVERIFY(failsWith<UnreadableFileError>(
            testing::await(discard(w.internal.updateChat({5}, gone, 401, QStringLiteral("A"))))));
        const QString locked = w.file("locked.pdf", "x");
        QFile::setPermissions(locked, QFileDevice::Permissions());
        if (!QFile(locked).open(QIODevice::ReadOnly))  // root reads anything
            QVERIFY(failsWith<UnreadableFileError>(
                testing::await(discard(w.internal.sendInternalFileMessage(locked, 401, {})))));
        // A directory exists but cannot be read as a file, so it must fail in the same way as a
        // missing one.
        QVERIFY(failsWith<UnreadableFileError>(
            testing::await(discard(w.internal.sendInternalFileMessage(w.dir.path(), 401, {})))));
        // Checked once for all the calls above: the file is opened before anything goes out, so
        // not even an empty or partial form reaches the server.
        QCOMPARE(w.backend.requestCount(), 0);
    }

    // A 401 re-send of an upload carries the whole form again, read from the file.
    void resentUploadIsWhole() {
        struct ResendOnce : foundation::net::HttpInterceptor {
            explicit ResendOnce(foundation::net::HttpClient& http) : http(http) {}
            QCoro::Task<std::optional<foundation::net::HttpResponse>> onError(
                foundation::net::HttpError error) override {
                // Returning no value lets the error go on to the caller. The mark in extra travels
                // with the request, so a second 401 on the repeated one ends here instead of
                // starting a loop.
                if (error.status() != 401 ||
                    error.request().extra.contains(QStringLiteral("again")))
                    co_return std::nullopt;
                // The failed request is copied because the error still owns its own; the copy is
                // marked and then moved into the client.
                auto again = error.request();
                again.extra.insert(QStringLiteral("again"), true);
                co_return co_await http.send(std::move(again));
            }
            // Holds a reference and not a share of the client, because the client itself keeps the
            // interceptor in its list and is the longer-lived of the two.
            foundation::net::HttpClient& http;
        };
        ChatWorld w;
        w.http->interceptors().append(std::make_shared<ResendOnce>(*w.http));
        int calls = 0;
        w.backend.routeHandler(
            "POST", "/apiv2/conversation/send-image", [&](const testing::RecordedRequest&) {
                // Only the first request is turned away. The counter is captured by reference, so
                // it keeps its value between calls to the handler.
                if (calls++ == 0)
                    return testing::FakeReply::json(R"({"message":"Unauthenticated."})", 401);
                return testing::FakeReply::json(
                    R"({"success":true,"data":{"conversation_detail_id":5}})");
            });
        const QByteArray png = tinyPng();
        auto r = testing::await(w.social.sendSocialImageMessage(42, w.file("a.png", png), {}));
        QVERIFY(r.ok());
        // The id comes from the answer to the second request, under the key
        // conversation_detail_id, which shows that the caller gets the repeated response.
        QCOMPARE(r.value->id, 5);
        const auto sent = w.backend.requests();
        QCOMPARE(sent.size(), 2);
        // The parts and the length are compared one after the other, not the raw bytes as a whole.
        // The search for the PNG content then shows that the file was sent in full the second time
        // and not from a stream already read to its end.
        QCOMPARE(formParts(sent.at(1).body), formParts(sent.at(0).body));
        QCOMPARE(sent.at(1).body.size(), sent.at(0).body.size());
        QVERIFY(sent.at(1).body.contains(png));
    }

    void moduleProvidesBothRepositories() {
        const auto providers = ChattingModule::instance().repositoryProviders();
        QCOMPARE(providers.size(), std::size_t(2));
        // Both, in either order.
        const std::set<std::type_index> types{providers[0].type(), providers[1].type()};
        // Comparing sets of type indexes ignores the order of registration. It also catches a type
        // that is registered twice, since the set would then hold just one entry.
        QVERIFY(types == (std::set<std::type_index>{typeid(SocialChatRepository),
                                                    typeid(InternalChatRepository)}));
        // Both factories must produce a repository even when they are given a null argument.
        QVERIFY(providers[0].make(nullptr) && providers[1].make(nullptr));
    }

    // The address comes from the domain stored at each request.
    void baseAddressPerRequest() {
        ChatWorld w;
        testing::FakeBackend other;
        other.addDefaultRoutes();
        // The first call goes to the world's own backend. After the stored domain changes, the
        // same repository object has to reach the other one, so the address may not be kept from
        // an earlier call.
        QVERIFY(testing::await(discard(w.internal.pinList(401))).ok());
        *w.domain = other.domain();
        QVERIFY(testing::await(discard(w.internal.pinList(401))).ok());
        // One request on each side proves that the second call moved to the other server and was
        // not sent to both.
        QCOMPARE(w.backend.requestCount(), 1);
        QCOMPARE(other.requestCount(), 1);
        *w.domain = std::nullopt;
        // Without a stored domain the call fails before any request is made, and does not fall
        // back to the last address used.
        QVERIFY(failsWith<core::NoServerDomain>(testing::await(discard(w.social.lockChat(1)))));
        // The sum is still 2, so the call that failed reached neither backend.
        QCOMPARE(w.backend.requestCount() + other.requestCount(), 2);
    }
};

// Needs only a QCoreApplication, whose event loop the awaited calls run on. As with any Q_OBJECT
// class defined in a source file, the moc include has to follow the class.
QTEST_GUILESS_MAIN(ChatRepositoriesTest)
#include "tst_chat_repositories.moc"
