/*
 * Registers the fake answers of the staff chat calls on the backend. The handlers share one Data
 * through the shared pointer they capture, so what one call changes shows in later answers. A
 * chat's messages are rebuilt on request by chatMessages() from the data set's pool, plus what
 * /send-msg kept, minus what /detail-delete marked. Sending a text, deleting, pinning and marking
 * as read change that shared state; images, files, reactions, forwards and group edits get a built
 * reply and leave the chats and their messages as they were.
 */
#include <QDateTime>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>
#include <vector>

#include "foundation/text/diacritics.h"
#include "testing/chatting_route_data.h"
#include "testing/customer_routes.h"
#include "testing/fake_backend.h"
#include "testing/page_meta.h"

namespace testing::chat_routes {

void addInternalRoutes(FakeBackend& b, const std::shared_ptr<Data>& d) {
    // The handlers keep this plain pointer because answer() asks the backend for its address at
    // each request, so the backend has to outlive them.
    const FakeBackend* self = &b;
    const QString api = QStringLiteral("/apiv2/internal-chat");

    // The name filter runs before paging, so meta counts the matching chats and not the whole
    // list. Pages count from 1 on the wire but slice() counts from 0, hence page - 1: page 2 holds
    // matches 20 to 39.
    b.routeHandler("GET", api, [self, d](const RecordedRequest& r) {
        // A missing or unreadable page reads as 1, and so does zero or a negative number.
        const qint64 page = std::max<qint64>(1, queryNumber(r, "page").value_or(1));
        const QString name = queryText(r, "name");
        bj::array matching;
        for (const auto& c : d->chats)
            if (name.isEmpty() || folded(textOf(c.as_object().at("name")), name))
                matching.push_back(c);
        return answer(self,
                      bj::object{{"meta", pageMeta(qint64(matching.size()), page, kChatPage, 1)},
                                 {"data", slice(matching, page - 1, kChatPage)}});
    });
    b.routeHandler("GET", api + "/details", [self, d](const RecordedRequest& r) {
        // Pages from 1 until meta.next is absent; page 0 reads as the first page.
        const qint64 id = queryNumber(r, "internal_chat_id").value_or(-1);
        const qint64 page = std::max<qint64>(1, queryNumber(r, "page").value_or(1));
        const bj::array oldestFirst = d->chatMessages(id);
        // chatMessages() lists oldest first while this call pages from the newest, so the copy is
        // reversed before slicing: page 1 holds the 15 latest. An unknown chat has no messages and
        // gets an empty page.
        bj::array messages(oldestFirst.rbegin(), oldestFirst.rend());
        return answer(
            self,
            bj::object{{"meta", pageMeta(qint64(messages.size()), page, kStaffMessagePage, 1)},
                       {"data", slice(messages, page - 1, kStaffMessagePage)}});
    });
    // The chat itself is the body here, without the success/data envelope, and an unknown id is
    // told by the 404 status rather than by a success flag.
    b.routeHandler("GET", api + "/info", [self, d](const RecordedRequest& r) {
        const auto* c = d->chat(queryNumber(r, "internal_chat_id").value_or(-1));
        if (!c)
            return FakeReply::json(R"({"code":"NOT_FOUND","message":"Không tìm thấy nhóm chat"})",
                                   404);
        return answer(self, *c);
    });
    b.routeHandler("GET", api + "/get-users",
                   [self, d](const RecordedRequest&) { return answer(self, ok(d->staff)); });
    b.routeHandler("GET", api + "/get-user", [self, d](const RecordedRequest& r) {
        const auto* p = d->person(queryNumber(r, "id_user").value_or(-1));
        if (!p)
            return answer(self,
                          bj::object{{"success", false}, {"errors", bj::array{"Không tìm thấy"}}});
        const std::string login(p->at("username").as_string());
        const qint64 id = numberIn(*p, "id_user");
        // Every third colleague has no number to call; the others an extension, most
        // an alias and a mobile too. Leaders are the first two people of the list.
        const bool reachable = id % 3 != 0;
        // The person asked about is passed over, so the first colleague of the list gets the
        // second and third as leaders.
        bj::array leaders;
        for (const auto& s : d->staff) {
            const auto& o = s.as_object();
            if (leaders.size() == 2) break;
            if (numberIn(o, "id_user") == id) continue;
            leaders.push_back(bj::object{{"id", o.at("id_user")},
                                         {"name", o.at("name")},
                                         {"username", o.at("username")},
                                         {"avatar", o.at("avatar")}});
        }
        // Id 20 gives extension 1020, alias 81020 and phone 0912345630; id 17 is odd, so it has an
        // extension and a phone but no alias; id 18 divides by three and gets empty strings. 10 +
        // id % 90 stays between 10 and 99, which keeps the phone at ten digits.
        const std::string ext = reachable ? std::to_string(1000 + id % 100) : std::string();
        return answer(
            self,
            ok(bj::object{
                {"id", p->at("id_user")},
                {"username", login},
                {"name", p->at("name")},
                {"email", login + "@pelm.vn"},
                {"extension", ext},
                {"extension_alias", reachable && id % 2 == 0 ? "8" + ext : std::string()},
                {"phone", reachable ? "09123456" + std::to_string(10 + id % 90) : std::string()},
                {"role", id == 17 ? "Trưởng nhóm" : "Nhân viên"},
                {"group_name", "Phòng Chăm sóc khách hàng"},
                {"store_name", "PELM Hà Nội"},
                {"organization_name", "Công ty TNHH PELM"},
                {"process_units",
                 bj::array{bj::object{{"id_process_unit", 3}, {"name", "Chăm sóc khách hàng"}}}},
                {"group_manager", id == 17 ? bj::array() : leaders},
                {"is_manager", id == 17},
                {"avatar", p->at("avatar")}}));
    });
    // chatMut() returns a pointer into the shared list, so the zero written through it is what the
    // list and info calls answer next.
    b.routeHandler("GET", api + "/set-read", [self, d](const RecordedRequest& r) {
        // The chat stays read for the next page of the list.
        auto* c = d->chatMut(queryNumber(r, "internal_chat_id").value_or(-1));
        if (!c)
            return answer(self, bj::object{{"success", false},
                                           {"errors", bj::array{"Không tìm thấy nhóm chat"}},
                                           {"data", bj::array()}});
        (*c)["unread_count"] = 0;
        return answer(
            self, bj::object{{"success", true}, {"errors", bj::array()}, {"data", bj::array()}});
    });
    b.routeHandler("GET", api + "/get-pin", [self, d](const RecordedRequest& r) {
        const qint64 id = queryNumber(r, "internal_chat_id").value_or(-1);
        // Works on a copy of the pin list's envelope: the original's data is the seed pinsOf()
        // reads when another chat is opened for the first time, and must stay unchanged.
        bj::object pins = d->pinList.as_object();
        pins["data"] = d->pinsNow(id);
        return answer(self, pins);
    });

    // Builds a message of the agent from the pool's second row: a field not set here keeps that
    // row's value, and the pool needs at least two rows. It only takes the next id and returns the
    // message; putting it in sentStaff is up to the caller.
    auto stored = [d](qint64 chatId, qint64 type) {
        bj::object m = d->staffMessages.at(1).as_object();
        // One counter, starting at 990001, serves all chats, while pool messages are numbered chat
        // id * 1000 + index.
        m["internal_chat_detail_id"] = d->nextMessageId++;
        m["internal_chat_id"] = chatId;
        m["type"] = type;
        m["is_msg_in"] = false;
        m["reacts"] = nullptr;
        m["detail_reacts"] = bj::array();
        // sent now, as a server stamps it
        const QDateTime now = QDateTime::currentDateTime();
        // The three time fields come from the same moment, so they can't disagree across a
        // second's edge.
        m["created_at"] = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        m["created_at_format"] = now.toString(QStringLiteral("HH:mm dd/MM/yyyy")).toStdString();
        m["created_at_timestamp"] = now.toSecsSinceEpoch();
        m["href"] = "";
        m["thumb"] = "";
        m["file_info"] = nullptr;
        return m;
    };
    b.routeHandler("POST", api + "/send-msg", [self, d, stored](const RecordedRequest& r) {
        const bj::object body = jsonBody(r);
        const qint64 chatId = numberIn(body, "internal_chat_id");
        bj::object m = stored(chatId, 1);
        m["content"] = body.contains("message") ? body.at("message") : bj::value("");
        // -1 means no reply. The id is echoed even when no such message is found; the quoted text
        // is added only when the chat still holds it.
        const qint64 replyTo = numberIn(body, "reply_internal_chat_detail_id", -1);
        m["id_quoted_reply"] = replyTo;
        if (auto quoted = replyTo > 0 ? d->chatMessage(chatId, replyTo) : std::nullopt) {
            // The quoted message loses its own quote, so a reply to a reply carries one level and
            // not the whole chain.
            quoted->erase("quoted");
            m["quoted"] = std::move(*quoted);
        }
        // A copy is kept, since m is still read for the chat's row below and moved into the answer
        // at the end.
        d->sentStaff[chatId].push_back(m);
        // The chat's newest message is the agent's own now.
        if (auto* c = toTop(d->chats, "internal_chat_id", chatId)) {
            (*c)["last_message"] = m["content"];
            (*c)["last_user"] = bj::object{{"id", kSignedInUser}, {"name", "Nguyễn Thị Lan"}};
        }
        return answer(self, ok(std::move(m)));
    });
    // Both uploads share one handler and differ in type and in the served file. The type is
    // captured as type = type because a structured binding can't be captured by its bare name
    // before C++20.
    for (const auto& [path, type] :
         {std::pair{"/send-image", qint64(2)}, std::pair{"/send-file", qint64(4)}}) {
        b.routeHandler("POST", api + QString::fromLatin1(path),
                       [self, stored, type = type](const RecordedRequest& r) {
                           bj::object m = stored(
                               formField(r, QStringLiteral("internal_chat_id")).toLongLong(), type);
                           const QString name = formFileName(r);
                           // QFileInfo only splits the name here and needs no such file on disk:
                           // "report.final.pdf" gives extension "pdf" and filename "report.final".
                           const QFileInfo info(name);
                           m["content"] = "";
                           // The uploaded bytes aren't kept; the link leads to a sample under
                           // /media/chat/, whose files addMediaRoutes() serves.
                           m["href"] = type == 2 ? "{{BASE}}/media/chat/chat-5.png"
                                                 : "{{BASE}}/media/chat/bao-gia-thang-12.pdf";
                           m["file_info"] =
                               bj::object{{"dirname", "/chat"},
                                          {"basename", name.toStdString()},
                                          {"extension", info.suffix().toStdString()},
                                          {"filename", info.completeBaseName().toStdString()}};
                           // Measured on the whole multipart body in full kilobytes, at least 1:
                           // 500 bytes read as 1 KB, 5000 as 4 KB.
                           m["size"] = (QString::number(qMax<qsizetype>(1, r.body.size() / 1024)) +
                                        QStringLiteral(" KB"))
                                           .toStdString();
                           return answer(self, ok(std::move(m)));
                       });
    }
    for (const char* path : {"/add-pin", "/remove-pin"}) {
        // Wrapped in QByteArray to compare the text; two plain char pointers would compare
        // addresses.
        const bool pin = QByteArray(path) == "/add-pin";
        b.routeHandler(
            "POST", api + QString::fromLatin1(path), [self, d, pin](const RecordedRequest& r) {
                const bj::object body = jsonBody(r);
                const qint64 chatId = numberIn(body, "internal_chat_id");
                const qint64 messageId = numberIn(body, "internal_chat_detail_id");
                // The lookup leaves out deleted messages, so those can be neither pinned nor
                // unpinned.
                auto message = d->chatMessage(chatId, messageId);
                if (!message)
                    return answer(self, bj::object{{"success", false},
                                                   {"errors", bj::array{"Không tìm thấy tin nhắn"}},
                                                   {"data", bj::array()}});
                // pinsOf() seeds the chat's pins on first use, so pinning before the pin list was
                // ever opened still keeps the data set's own pins.
                bj::array& pins = d->pinsOf(chatId);
                const auto same = [messageId](const bj::value& p) {
                    return numberIn(p.as_object(), "internal_chat_detail_id") == messageId;
                };
                // The old entry goes first in both cases: pinning twice moves the message to the
                // front instead of listing it twice, and unpinning is this step alone.
                pins.erase(std::remove_if(pins.begin(), pins.end(), same), pins.end());
                bj::object item = *message;
                item.erase("quoted");
                item["is_pinned"] = pin;
                // Inserted before the erasures below, so the kept pin has all its fields and only
                // the answer goes without them.
                if (pin) pins.insert(pins.begin(), item);
                item.erase("created_at_format");
                item.erase("file_info");
                item.erase("reacts");
                return answer(self, bj::object{{"success", true},
                                               {"errors", bj::array()},
                                               {"data", bj::array{item}}});
            });
    }
    b.routeHandler("POST", api + "/send-react", [self](const RecordedRequest& r) {
        const bj::object body = jsonBody(r);
        // A body without a reaction counts as "like".
        const bj::value react = body.contains("react") ? body.at("react") : bj::value("like");
        return answer(self, ok(bj::array{bj::object{{"user_id", kSignedInUser},
                                                    {"react_sender_name", "Nguyễn Thị Lan"},
                                                    {"reacts", bj::array{react}}}}));
    });
    b.routeHandler(
        "POST", api + "/forward-internal-chat", [self, d, stored](const RecordedRequest& r) {
            const bj::object body = jsonBody(r);
            bj::object m = stored(numberIn(body, "forward_internal_chat_id"), 1);
            // The new message belongs to the target chat and the text comes from the source chat.
            // When the source isn't found, the pool's first message lends its text.
            const auto source = d->chatMessage(numberIn(body, "current_internal_chat_id"),
                                               numberIn(body, "current_internal_chat_detail_id"));
            m["content"] = source ? source->at("content") : d->staffMessages.at(0).at("content");
            m.erase("loading");
            m.erase("error");
            return answer(self, ok(std::move(m)));
        });
    b.routeHandler("POST", api + "/detail-delete", [self, d](const RecordedRequest& r) {
        // The message is gone for good: from the chat's pages, its pins and, when it was the
        // newest, the chat's last message.
        const qint64 messageId = numberIn(jsonBody(r), "internal_chat_detail_id");
        // The request is searched by message id alone, so the chats are tried in turn until one
        // holds it. A message already deleted is found in none, and the answer is the same
        // success.
        for (auto& c : d->chats) {
            const qint64 chatId = numberIn(c.as_object(), "internal_chat_id");
            if (!d->chatMessage(chatId, messageId)) continue;
            // Marked before the messages are read again, because chatMessages() filters by this
            // set; the other way round, the deleted text could stay as the chat's last message.
            d->deletedStaff[chatId].insert(messageId);
            const bj::array left = d->chatMessages(chatId);
            c.as_object()["last_message"] =
                left.empty() ? bj::value("") : left.back().as_object().at("content");
            // Does nothing for a chat left empty, which then has an empty last_message and its
            // former last_user.
            d->creditNewest(c.as_object());
            break;
        }
        return answer(self, done("Đã thu hồi tin nhắn"));
    });
    b.routeHandler("POST", api + "/direct-chat", [self, d](const RecordedRequest& r) {
        const qint64 user = numberIn(jsonBody(r), "id_user");
        for (const auto& c : d->chats) {
            // A chat of exactly two members counts as direct, and the person may stand in either
            // place. No chat is made when none fits.
            const auto& users = c.as_object().at("users").as_array();
            if (users.size() == 2 && (numberIn(users[0].as_object(), "id_user") == user ||
                                      numberIn(users[1].as_object(), "id_user") == user))
                return answer(self, ok(c));
        }
        return answer(self, bj::object{{"success", false},
                                       {"errors", bj::array{"Không tìm thấy người dùng"}}});
    });
    for (const char* path : {"/create", "/update"}) {
        const bool create = QByteArray(path) == "/create";
        b.routeHandler(
            "POST", api + QString::fromLatin1(path), [self, d, create](const RecordedRequest& r) {
                // New chats are numbered from 900 up; an update names its chat in the form.
                const qint64 id =
                    create ? d->nextChatId++
                           : formField(r, QStringLiteral("internal_chat_id")).toLongLong();
                const auto* existing = d->chat(id);
                // A copy either way, so the shared list doesn't change. An id without a chat
                // starts from the first chat's fields.
                bj::object chat = existing ? *existing : d->chats.at(0).as_object();
                chat["internal_chat_id"] = id;
                const QString name = formField(r, QStringLiteral("name"));
                if (!name.isEmpty()) chat["name"] = name.toStdString();
                bj::array users;
                // Matches one form part per member: the name line, optional further header lines,
                // the empty line, then the digits of the id.
                static const QRegularExpression member(QStringLiteral(
                    "name=\"ids_user\\[\\]\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n(\\d+)"));
                auto it = member.globalMatch(QString::fromUtf8(r.body));
                while (it.hasNext()) {
                    // Ids that aren't in the staff list are dropped; if none is left, the members
                    // copied above stay.
                    if (const auto* p = d->person(it.next().captured(1).toLongLong()))
                        users.push_back(*p);
                }
                if (!users.empty()) chat["users"] = std::move(users);
                // A new picture is kept as one of the served avatars.
                if (r.body.contains("name=\"image\""))
                    chat["avatar"] =
                        "{{BASE}}/media/chat/avatar-" + std::to_string(1 + id % 12) + ".png";
                // With a new picture, chat 900 answers avatar-1.png, as 900 % 12 is 0, and 901
                // answers avatar-2.png.
                return answer(self, ok(std::move(chat)));
            });
    }
}

}  // namespace testing::chat_routes
