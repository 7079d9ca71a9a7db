#include "testing/chatting_routes.h"

#include <QDateTime>
#include <QDir>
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
#include "testing/customer_routes.h"
#include "testing/fake_backend.h"
#include "testing/page_meta.h"

namespace testing {

namespace bj = boost::json;

namespace {

constexpr qint64 kConversationPage = 20;
constexpr qint64 kMessagePage = 20;
constexpr qint64 kChatPage = 20;
constexpr qint64 kStaffMessagePage = 15;
constexpr qint64 kAgentPage = 10;
// The demo account ("auth/login.json"): what it sends is its own.
constexpr qint64 kSignedInUser = 1024;

bj::value load(const QString& name) {
    const QByteArray bytes = FakeBackend::fixture(QStringLiteral("chatting/") + name);
    return bj::parse(bj::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// The answer's text with the data set's "{{BASE}}" made this backend's address.
FakeReply answer(const FakeBackend* backend, const bj::value& body, int status = 200) {
    QByteArray text = QByteArray::fromStdString(bj::serialize(body));
    text.replace("{{BASE}}", backend->url().toUtf8());
    return FakeReply::json(std::move(text), status);
}

std::optional<qint64> queryNumber(const RecordedRequest& r, const char* key) {
    const QString text = r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString queryText(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

bj::object jsonBody(const RecordedRequest& r) {
    bj::error_code ec;
    bj::value v = bj::parse(bj::string_view(r.body.constData(), std::size_t(r.body.size())), ec);
    if (ec || !v.is_object()) return {};
    return v.as_object();
}

qint64 numberIn(const bj::object& o, const char* key, qint64 fallback = -1) {
    const auto* v = o.if_contains(key);
    if (!v) return fallback;
    if (v->is_int64()) return v->get_int64();
    if (v->is_double()) return qint64(v->get_double());
    return fallback;
}

// A text field of a multipart form, or "" when the form has none.
QString formField(const RecordedRequest& r, const QString& name) {
    const QString body = QString::fromUtf8(r.body);
    const QRegularExpression re(
        QStringLiteral("name=\"%1\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n([^\\r]*)")
            .arg(QRegularExpression::escape(name)));
    const auto m = re.match(body);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString formFileName(const RecordedRequest& r) {
    static const QRegularExpression re(QStringLiteral("filename=\"([^\"]*)\""));
    const auto m = re.match(QString::fromUtf8(r.body.left(4096)));
    return m.hasMatch() ? m.captured(1) : QStringLiteral("file");
}

bool folded(const QString& haystack, const QString& needle) {
    return foundation::removeDiacritics(haystack).contains(foundation::removeDiacritics(needle),
                                                           Qt::CaseInsensitive);
}

QString textOf(const bj::value& v) {
    if (!v.is_string()) return {};
    return QString::fromUtf8(v.get_string().data(), qsizetype(v.get_string().size()));
}

bj::array slice(const bj::array& all, qint64 index, qint64 pageSize) {
    bj::array out;
    const qint64 from = index * pageSize;
    for (qint64 i = from; i >= 0 && i < qint64(all.size()) && i < from + pageSize; ++i)
        out.push_back(all[std::size_t(i)]);
    return out;
}

// Moves the row of `list` whose `key` is `id` to the top, as a backend lists the newest
// activity first, and returns it (null when there is none).
bj::object* toTop(bj::array& list, const char* key, qint64 id) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const bj::value& v) { return numberIn(v.as_object(), key) == id; });
    if (it == list.end()) return nullptr;
    std::rotate(list.begin(), it, it + 1);
    auto& row = list.front().as_object();
    row["updated_at_timestamp"] = QDateTime::currentSecsSinceEpoch();
    return &row;
}

bj::value ok(bj::value data = nullptr) {
    return bj::object{{"success", true}, {"errors", bj::array()}, {"data", std::move(data)}};
}

bj::value done(const char* message) { return bj::object{{"success", true}, {"message", message}}; }

struct Data {
    bj::array conversations;
    bj::array conversationMessages;
    bj::array agents;
    bj::array staff;
    bj::array chats;
    bj::array staffMessages;
    bj::object chatTexts;  // chat id -> the texts of its messages, oldest first
    bj::value pinList;
    qint64 nextMessageId = 990001;
    // The staff messages the agent sent in this run, by chat, oldest first: a conversation
    // opened again shows them (with their quotes).
    std::map<qint64, std::vector<bj::object>> sentStaff;
    // What the agent deleted, by chat: those messages are gone from every later page.
    std::map<qint64, std::set<qint64>> deletedStaff;
    // The pinned messages of each chat the agent has opened, newest pin first: the data
    // set's own pins at first, then what the agent pins and unpins.
    std::map<qint64, bj::array> pins;
    qint64 nextChatId = 900;

    const bj::object* conversation(qint64 id) const {
        for (const auto& c : conversations)
            if (numberIn(c.as_object(), "conversation_id") == id) return &c.as_object();
        return nullptr;
    }
    bj::object* conversationMut(qint64 id) {
        for (auto& c : conversations)
            if (numberIn(c.as_object(), "conversation_id") == id) return &c.as_object();
        return nullptr;
    }
    bj::object* chatMut(qint64 id) {
        for (auto& c : chats)
            if (numberIn(c.as_object(), "internal_chat_id") == id) return &c.as_object();
        return nullptr;
    }
    const bj::object* chat(qint64 id) const {
        for (const auto& c : chats)
            if (numberIn(c.as_object(), "internal_chat_id") == id) return &c.as_object();
        return nullptr;
    }
    const bj::object* person(qint64 id) const {
        for (const auto& s : staff)
            if (numberIn(s.as_object(), "id_user") == id) return &s.as_object();
        return nullptr;
    }

    // The messages of one staff chat, oldest first: the message pool with this chat's ids,
    // its own texts and its own members as senders (the signed-in agent writes the pool's
    // own share). A group holds the whole pool, a direct chat fewer; the newest text is
    // the chat's last message.
    bj::array chatMessages(qint64 id) const {
        const bj::object* c = chat(id);
        if (!c) return {};
        std::vector<const bj::object*> others;
        if (const auto* users = c->if_contains("users"); users && users->is_array())
            for (const auto& u : users->as_array())
                if (u.is_object() && numberIn(u.as_object(), "id_user") != kSignedInUser)
                    others.push_back(&u.as_object());
        const bj::array* texts = nullptr;
        if (const auto* t = chatTexts.if_contains(std::to_string(id)); t && t->is_array())
            texts = &t->as_array();
        const qint64 n = qint64(staffMessages.size());
        const bool direct = !textOf(c->at("direct_call_alias")).isEmpty();
        const qint64 count = direct ? std::min<qint64>(n, 12 + (id * 7) % 34) : n;
        std::vector<bj::object> all;
        for (qint64 k = 0; k < n; ++k) {
            bj::object m = staffMessages[std::size_t(k)].as_object();
            m["internal_chat_detail_id"] = id * 1000 + k;
            m["internal_chat_id"] = id;
            if (numberIn(m, "sender_id") != kSignedInUser && !others.empty()) {
                const bj::object& who = *others[std::size_t((k + id) % qint64(others.size()))];
                const std::string login(who.at("username").as_string());
                m["sender_id"] = who.at("id_user");
                m["sender_name"] = who.at("name");
                m["user"] = bj::object{{"id", who.at("id_user")},     {"username", login},
                                       {"full_name", who.at("name")}, {"email", login + "@pelm.vn"},
                                       {"role", "Nhân viên"},         {"avatar", who.at("avatar")}};
                m["is_msg_in"] = true;
            }
            if (texts && k < qint64(texts->size()) && numberIn(m, "type", 1) == 1)
                m["content"] = (*texts)[std::size_t(k)];
            const qint64 quoted = numberIn(m, "id_quoted_reply", -1);
            if (quoted >= 0 && quoted < k) {
                m["id_quoted_reply"] = id * 1000 + quoted;
                m["quoted"] = all[std::size_t(quoted)];
            } else {
                m["id_quoted_reply"] = -1;
                m["quoted"] = nullptr;
            }
            all.push_back(std::move(m));
        }
        const auto deleted = deletedStaff.find(id);
        const auto kept = [&](const bj::object& m) {
            return deleted == deletedStaff.end() ||
                   !deleted->second.count(numberIn(m, "internal_chat_detail_id"));
        };
        bj::array out;
        for (qint64 k = n - count; k < n; ++k)
            if (kept(all[std::size_t(k)])) out.push_back(all[std::size_t(k)]);
        // what the agent sent in this run, newest last
        if (auto it = sentStaff.find(id); it != sentStaff.end())
            for (const auto& m : it->second)
                if (kept(m)) out.push_back(m);
        return out;
    }
    // The chat's pins, seeded from the data set's pin list the first time (those of its
    // messages the chat holds: a direct chat holds fewer), each with what its message says
    // now.
    bj::array& pinsOf(qint64 chatId) {
        auto it = pins.find(chatId);
        if (it == pins.end()) {
            bj::array seeded;
            for (const auto& item : pinList.at("data").as_array()) {
                bj::object o = item.as_object();
                const qint64 id = chatId * 1000 + numberIn(o, "internal_chat_detail_id", 0);
                if (!chatMessage(chatId, id)) continue;
                o["internal_chat_detail_id"] = id;
                seeded.push_back(std::move(o));
            }
            it = pins.emplace(chatId, std::move(seeded)).first;
        }
        return it->second;
    }
    bj::array pinsNow(qint64 chatId) {
        bj::array out;
        for (const auto& item : pinsOf(chatId)) {
            bj::object o = item.as_object();
            o["internal_chat_id"] = chatId;
            const qint64 messageId = numberIn(o, "internal_chat_detail_id");
            if (auto d = deletedStaff.find(chatId);
                d != deletedStaff.end() && d->second.count(messageId))
                continue;
            // what the chat's own message says
            if (auto m = chatMessage(chatId, messageId))
                for (const char* key : {"content", "sender_id", "sender_name", "user", "type",
                                        "href", "thumb", "file_info", "size"})
                    if (m->contains(key)) o[key] = m->at(key);
            o["is_pinned"] = true;
            out.push_back(std::move(o));
        }
        return out;
    }
    // One message of a chat by its id, whether or not the chat's pages hold it.
    // A chat's row names who wrote its newest message, as the chat's own pages show it.
    void creditNewest(bj::object& c) const {
        const bj::array all = chatMessages(numberIn(c, "internal_chat_id"));
        if (all.empty()) return;
        const bj::object& newest = all.back().as_object();
        c["last_user"] =
            bj::object{{"id", newest.at("sender_id")}, {"name", newest.at("sender_name")}};
    }
    std::optional<bj::object> chatMessage(qint64 chatId, qint64 messageId) const {
        for (const auto& m : chatMessages(chatId))
            if (numberIn(m.as_object(), "internal_chat_detail_id") == messageId)
                return m.as_object();
        return std::nullopt;
    }
};

// What a conversation row looks like on the wire: the data set's own filter keys
// ("unreplied", "form") stay on the server.
bj::object wireConversation(const bj::object& c) {
    bj::object out = c;
    out.erase("unreplied");
    out.erase("form");
    return out;
}

void addSocialRoutes(FakeBackend& b, const std::shared_ptr<Data>& d) {
    const FakeBackend* self = &b;
    const QString api = QStringLiteral("/apiv2");

    b.routeHandler("GET", api + "/v2/conversation", [self, d](const RecordedRequest& r) {
        const qint64 page = std::max<qint64>(1, queryNumber(r, "page").value_or(1));
        const QString search = queryText(r, "sender_name");
        const auto group = queryNumber(r, "group_ids");
        const QString type = queryText(r, "type");
        const QString form = queryText(r, "form");
        const bool notReplied = queryText(r, "is_not_replied") == QLatin1String("true");
        const bool unread = queryText(r, "is_unread") == QLatin1String("true");
        bj::array matching;
        for (const auto& v : d->conversations) {
            const auto& c = v.as_object();
            if (!search.isEmpty() && !folded(textOf(c.at("display_name")), search)) continue;
            if (group && numberIn(c.at("group").as_object(), "id") != *group) continue;
            if (!type.isEmpty() && QString::number(numberIn(c, "type")) != type) continue;
            if (!form.isEmpty() && form != QLatin1String("all") && textOf(c.at("form")) != form)
                continue;
            if (notReplied && !c.at("unreplied").as_bool()) continue;
            if (unread && numberIn(c, "unread_count") <= 0) continue;
            matching.push_back(wireConversation(c));
        }
        return answer(
            self,
            bj::object{{"meta", pageMeta(qint64(matching.size()), page, kConversationPage, 1)},
                       {"data", slice(matching, page - 1, kConversationPage)}});
    });
    b.routeHandler("GET", api + "/conversation/info", [self, d](const RecordedRequest& r) {
        const auto* c = d->conversation(queryNumber(r, "conversation_id").value_or(-1));
        if (!c)
            return FakeReply::json(R"({"code":"NOT_FOUND","message":"Không tìm thấy hội thoại"})",
                                   404);
        return answer(self, wireConversation(*c));
    });
    b.routeHandler("GET", api + "/conversation-detail", [self, d](const RecordedRequest& r) {
        // By conversation (pages 1..totalPage) or, for a customer's channel, one page.
        const qint64 id = queryNumber(r, "conversation_id")
                              .value_or(8001 + queryNumber(r, "social_id").value_or(0) % 360);
        const qint64 page = std::max<qint64>(1, queryNumber(r, "page").value_or(1));
        bj::array messages;
        const qint64 n = qint64(d->conversationMessages.size());
        for (qint64 i = 0; i < n; ++i) {
            // Newest first, as the backend pages them; each conversation's own ids.
            bj::object m = d->conversationMessages[std::size_t(n - 1 - i)].as_object();
            const qint64 k = numberIn(m, "conversation_detail_id", 0);
            m["conversation_detail_id"] = id * 1000 + k;
            m["conversation_id"] = id;
            if (m["id_quoted_reply"].is_int64() && m["id_quoted_reply"].get_int64() >= 0)
                m["id_quoted_reply"] = id * 1000 + m["id_quoted_reply"].get_int64();
            if (m["quoted"].is_object()) {
                auto& q = m["quoted"].as_object();
                q["conversation_detail_id"] = id * 1000 + numberIn(q, "conversation_detail_id", 0);
                q["conversation_id"] = id;
            }
            if (m["is_msg_in"].as_bool() && m["user"].as_object().empty()) {
                if (const auto* c = d->conversation(id)) {
                    m["sender_name"] = c->at("display_name");
                    m["sender_id"] = c->at("sender_id");
                }
            }
            messages.push_back(std::move(m));
        }
        return answer(self, bj::object{{"meta", pageMeta(n, page, kMessagePage, 1)},
                                       {"data", slice(messages, page - 1, kMessagePage)}});
    });
    for (const auto& [path, file] :
         {std::pair{"/conversation/get-forms", "conversation_forms.json"},
          std::pair{"/conversation/get-types", "conversation_types.json"},
          std::pair{"/conversation/get-quick-replies", "quick_replies.json"}}) {
        const bj::value body = load(QString::fromLatin1(file));
        b.routeHandler("GET", api + QString::fromLatin1(path),
                       [self, body](const RecordedRequest&) { return answer(self, body); });
    }
    // The groups' counters are those of the conversations as they stand now.
    b.routeHandler("GET", api + "/chat-group",
                   [self, d, groups = load(QStringLiteral("conversation_groups.json"))](
                       const RecordedRequest&) {
                       bj::value body = groups;
                       for (auto& g : body.at("data").as_array()) {
                           auto& group = g.as_object();
                           const qint64 id = numberIn(group, "id");
                           qint64 total = 0, notReplied = 0;
                           for (const auto& v : d->conversations) {
                               const auto& c = v.as_object();
                               if (numberIn(c.at("group").as_object(), "id") != id) continue;
                               ++total;
                               if (c.at("unreplied").as_bool()) ++notReplied;
                           }
                           group["stat"] =
                               bj::object{{"total_count", std::to_string(total)},
                                          {"total_not_replied", std::to_string(notReplied)}};
                       }
                       return answer(self, body);
                   });
    b.routeHandler("GET", api + "/conversation/get-zalo-quota", [self](const RecordedRequest& r) {
        const qint64 id = queryNumber(r, "conversation_id").value_or(0);
        const qint64 quota = id % 5 == 0 ? 0 : 8 - id % 5;
        const std::string message =
            quota > 0 ? "Bạn còn <strong>" + std::to_string(quota) +
                            "</strong> tin nhắn miễn phí trong <strong>48 giờ</strong> tới"
                      : "Đã hết hạn mức gửi tin. Khách hàng cần nhắn lại để mở <strong>phiên "
                        "chat mới</strong>";
        return answer(self, bj::object{{"success", true},
                                       {"errors", bj::array()},
                                       {"data", bj::object{{"message", message},
                                                           {"quota", quota},
                                                           {"time", "48"},
                                                           {"date", "2026-12-28 09:00:00"}}}});
    });

    // Messages sent by the agent come back as stored.
    auto stored = [d](qint64 conversationId, qint64 type) {
        bj::object m = d->conversationMessages.at(1).as_object();
        m["conversation_detail_id"] = d->nextMessageId++;
        m["conversation_id"] = conversationId;
        m["type"] = type;
        m["is_msg_in"] = false;
        // sent now, as a server stamps it
        const QDateTime now = QDateTime::currentDateTime();
        m["created_at"] = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        m["created_at_format"] = now.toString(QStringLiteral("HH:mm dd/MM/yyyy")).toStdString();
        m["created_at_timestamp"] = now.toSecsSinceEpoch();
        m["id_quoted_reply"] = -1;
        m["quoted"] = nullptr;
        m["href"] = "";
        m["thumb"] = "";
        m["file_name"] = "";
        m["size"] = "";
        m["send_status"] = "SENT";
        return m;
    };
    b.routeHandler("POST", api + "/conversation/send-msg",
                   [self, d, stored](const RecordedRequest& r) {
                       const bj::object body = jsonBody(r);
                       const qint64 id = numberIn(body, "conversation_id");
                       bj::object m = stored(id, 1);
                       m["content"] = body.contains("message") ? body.at("message") : bj::value("");
                       if (const auto* reply = body.if_contains("reply_to_detail_id");
                           reply && reply->is_int64())
                           m["id_quoted_reply"] = *reply;
                       // A reply reads the conversation and answers it.
                       if (auto* c = toTop(d->conversations, "conversation_id", id)) {
                           (*c)["unread_count"] = 0;
                           (*c)["unreplied"] = false;
                           (*c)["is_msg_in"] = false;
                           (*c)["last_message"] = m["content"];
                           (*c)["content"] = m["content"];
                       }
                       return answer(self, ok(std::move(m)));
                   });
    for (const auto& [path, type] : {std::pair{"/conversation/send-image", qint64(2)},
                                     std::pair{"/conversation/send-file", qint64(4)}}) {
        b.routeHandler("POST", api + QString::fromLatin1(path),
                       [self, stored, type = type](const RecordedRequest& r) {
                           bj::object m = stored(
                               formField(r, QStringLiteral("conversation_id")).toLongLong(), type);
                           const QString name = formFileName(r);
                           m["content"] = "";
                           m["file_name"] = name.toStdString();
                           m["href"] = type == 2 ? "{{BASE}}/media/chat/chat-2.png"
                                                 : "{{BASE}}/media/chat/bao-gia-thang-12.pdf";
                           m["thumb"] = type == 2 ? "{{BASE}}/media/chat/chat-2.png" : "";
                           m["size"] = (QString::number(qMax<qsizetype>(1, r.body.size() / 1024)) +
                                        QStringLiteral(" KB"))
                                           .toStdString();
                           return answer(self, ok(std::move(m)));
                       });
    }
    // Locking (and taking) hands the case to the signed-in agent, whose case it is now
    // ("processing"); unlocking frees it for anyone ("waiting").
    for (const auto& [path, text, holder, form] :
         {std::tuple{"/conversation/lock", "Đã khoá hội thoại", "Nguyễn Thị Lan", "processing"},
          std::tuple{"/conversation/unlock", "Đã mở khoá hội thoại", "", "waiting"}}) {
        const bj::value body = done(text);
        b.routeHandler(
            "POST", api + QString::fromLatin1(path),
            [self, d, body, holder = std::string(holder),
             form = std::string(form)](const RecordedRequest& r) {
                if (auto* c = d->conversationMut(numberIn(jsonBody(r), "conversation_id"))) {
                    (*c)["locked_name"] = holder;
                    (*c)["form"] = form;
                }
                return answer(self, body);
            });
    }
    // A closed case is done.
    for (const auto& [path, text] :
         {std::pair{"/conversation/close-case", "Đã đóng case"},
          std::pair{"/conversation/close-case-reply", "Đã đóng case không gửi tin nhắn"},
          std::pair{"/conversation/close-case-none", "Đã đóng case không xử lý"}}) {
        const bj::value body = done(text);
        b.routeHandler(
            "POST", api + QString::fromLatin1(path), [self, d, body](const RecordedRequest& r) {
                if (auto* c = d->conversationMut(numberIn(jsonBody(r), "conversation_id")))
                    (*c)["form"] = "done";
                return answer(self, body);
            });
    }
    b.routeHandler("POST", api + "/conversation/revoke", [self, d](const RecordedRequest& r) {
        if (auto* c = d->conversationMut(numberIn(jsonBody(r), "conversation_id"))) {
            (*c)["locked_name"] = "Nguyễn Thị Lan";
            (*c)["form"] = "processing";
        }
        return answer(self,
                      bj::object{{"success", true}, {"errors", "Bạn đã nhận xử lý hội thoại này"}});
    });
    b.routeJson("POST", api + "/conversation/block",
                R"({"success": true, "errors": [], "data": null})");
    b.routeJson("POST", api + "/conversation/user-assign",
                R"({"success": true, "message": "Đã gán số điện thoại cho hội thoại"})");
    b.routeJson("POST", api + "/conversation/delete-phone",
                R"({"success": true, "message": "Đã xoá số điện thoại khỏi hội thoại"})");
    b.routeHandler(
        "POST", api + "/conversation/user-transfer",
        [self, d, groups = load(QStringLiteral("transfer_groups.json"))](const RecordedRequest& r) {
            // A staff member's or a user group's id, as the picker sends either.
            const qint64 to = numberIn(jsonBody(r), "transfer_to_user");
            std::string name = "nhân viên khác";
            for (const auto& a : d->agents)
                if (numberIn(a.as_object(), "id") == to)
                    name = std::string(a.as_object().at("full_name").as_string());
            for (const auto& g : groups.at("data").as_array())
                if (numberIn(g.as_object(), "id") == to)
                    name = "nhóm " + std::string(g.as_object().at("name").as_string());
            return answer(
                self, bj::object{{"success", true}, {"errors", "Đã chuyển hội thoại cho " + name}});
        });
    b.routeHandler("GET", api + "/conversation/get-users", [self, d](const RecordedRequest& r) {
        // Pages until meta.next is absent.
        const qint64 page = std::max<qint64>(1, queryNumber(r, "page").value_or(1));
        const QString keyword = queryText(r, "keyword");
        bj::array matching;
        for (const auto& a : d->agents)
            if (keyword.isEmpty() || folded(textOf(a.as_object().at("full_name")), keyword))
                matching.push_back(a);
        bj::object m = pageMeta(qint64(matching.size()), page, kAgentPage, 1);
        m["total_page"] = m["totalPage"];
        m["page_size"] = m["pageSize"];
        return answer(self, bj::object{{"meta", std::move(m)},
                                       {"data", slice(matching, page - 1, kAgentPage)}});
    });
    {
        const bj::value groups = load(QStringLiteral("transfer_groups.json"));
        b.routeHandler("GET", api + "/v2/chat-group", [self, groups](const RecordedRequest& r) {
            const QString keyword = queryText(r, "keyword");
            bj::object out = groups.as_object();
            bj::array kept;
            for (const auto& g : groups.at("data").as_array())
                if (keyword.isEmpty() || folded(textOf(g.as_object().at("name")), keyword))
                    kept.push_back(g);
            out["data"] = std::move(kept);
            return answer(self, out);
        });
    }
    b.routeHandler(
        "POST", api + "/conversation/create-customer", [self, d, api](const RecordedRequest& r) {
            const bj::object body = jsonBody(r);
            const bj::value phone = body.contains("phone") ? body.at("phone") : bj::value("");
            const std::string number = phone.is_string() ? std::string(phone.as_string()) : "";
            // The customer is made in the CRM list as its own creation form makes one (it
            // opens as itself, with the number given); without that list (or a number), an
            // id no customer of the data set has.
            qint64 customerId = 59000 + numberIn(body, "conversation_id", 0) % 1000;
            const std::string newName = "Khách hàng mới";
            if (const FakeHandler create = self->handler("POST", api + "/v2/customer/create")) {
                RecordedRequest made;
                made.method = "POST";
                made.path = api + "/v2/customer/create";
                made.body = QByteArray::fromStdString(
                    bj::serialize(bj::object{{"full_name", newName}, {"phone_1", number}}));
                bj::error_code ec;
                const FakeReply reply = create(made);
                const bj::value v = bj::parse(
                    bj::string_view(reply.body.constData(), std::size_t(reply.body.size())), ec);
                const bj::value* id = !ec && v.is_object() && v.as_object().contains("data") &&
                                              v.at("data").is_object()
                                          ? v.at("data").as_object().if_contains("id")
                                          : nullptr;
                if (id && id->is_int64()) customerId = id->as_int64();
            }
            // The new customer is the conversation's from now on, with the number given.
            if (auto* c = d->conversationMut(numberIn(body, "conversation_id"))) {
                (*c)["id_customer"] = customerId;
                (*c)["customer_name"] = newName;
                if (phone.is_string() && !phone.as_string().empty()) {
                    auto& phones = (*c)["phones"];
                    if (!phones.is_array()) phones = bj::array();
                    if (std::find(phones.as_array().begin(), phones.as_array().end(), phone) ==
                        phones.as_array().end())
                        phones.as_array().push_back(phone);
                }
            }
            bj::object customer{
                {"id", customerId},
                {"name", newName},
                {"phone", bj::array{phone}},
                {"email", nullptr},
                {"address", nullptr},
                {"type", nullptr},
                {"points_summary", {{"points", 0}, {"valid", 0}, {"gift", 0}, {"cumulative", 0}}},
                {"orders_summary", {{"count", 0}, {"best", 0}, {"total", 0}}},
                {"feedback_summary", bj::object()},
                {"history_summary", bj::array()},
                {"note_summary", bj::array()},
                {"phonestocks", bj::array()},
                {"contact_social", {{"zalo", 1}, {"facebook", nullptr}}},
                {"contact_codes", bj::array()},
                {"source", "Hội thoại"},
                {"address_summary", bj::object()},
                {"display_address", ""}};
            return answer(
                self, bj::object{{"success", true}, {"errors", bj::array()}, {"data", customer}});
        });
    b.routeHandler("POST", api + "/conversation/set-customer", [self, d](const RecordedRequest& r) {
        const bj::object body = jsonBody(r);
        auto* c = d->conversationMut(numberIn(body, "conversation_id"));
        if (!c)
            return FakeReply::json(R"({"code":"NOT_FOUND","message":"Không tìm thấy hội thoại"})",
                                   404);
        const qint64 customerId = numberIn(body, "customer_id");
        (*c)["id_customer"] = customerId;
        const auto name = customerName(customerId);
        if (name)
            (*c)["customer_name"] = name->toStdString();
        else
            (*c)["customer_name"] = c->at("display_name");
        return answer(self, ok(wireConversation(*c)));
    });
    b.routeHandler("POST", api + "/conversation/unset-customer",
                   [self, d](const RecordedRequest& r) {
                       auto* c = d->conversationMut(numberIn(jsonBody(r), "conversation_id"));
                       if (!c)
                           return FakeReply::json(
                               R"({"code":"NOT_FOUND","message":"Không tìm thấy hội thoại"})", 404);
                       (*c)["id_customer"] = -1;
                       (*c)["customer_name"] = "";
                       bj::object copy = wireConversation(*c);
                       copy.erase("notes");
                       return answer(self, ok(std::move(copy)));
                   });
    b.routeHandler("POST", api + "/conversation/add-note", [self, d](const RecordedRequest& r) {
        const bj::object body = jsonBody(r);
        auto* c = d->conversationMut(numberIn(body, "id"));
        if (!c)
            return FakeReply::json(R"({"code":"NOT_FOUND","message":"Không tìm thấy hội thoại"})",
                                   404);
        if (const auto* note = body.if_contains("note"); note && note->is_string())
            (*c)["notes"].as_array().push_back(*note);
        return answer(self, ok(wireConversation(*c)));
    });
}

void addInternalRoutes(FakeBackend& b, const std::shared_ptr<Data>& d) {
    const FakeBackend* self = &b;
    const QString api = QStringLiteral("/apiv2/internal-chat");

    b.routeHandler("GET", api, [self, d](const RecordedRequest& r) {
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
        bj::array messages(oldestFirst.rbegin(), oldestFirst.rend());
        return answer(
            self,
            bj::object{{"meta", pageMeta(qint64(messages.size()), page, kStaffMessagePage, 1)},
                       {"data", slice(messages, page - 1, kStaffMessagePage)}});
    });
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
        bj::object pins = d->pinList.as_object();
        pins["data"] = d->pinsNow(id);
        return answer(self, pins);
    });

    auto stored = [d](qint64 chatId, qint64 type) {
        bj::object m = d->staffMessages.at(1).as_object();
        m["internal_chat_detail_id"] = d->nextMessageId++;
        m["internal_chat_id"] = chatId;
        m["type"] = type;
        m["is_msg_in"] = false;
        m["reacts"] = nullptr;
        m["detail_reacts"] = bj::array();
        // sent now, as a server stamps it
        const QDateTime now = QDateTime::currentDateTime();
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
        const qint64 replyTo = numberIn(body, "reply_internal_chat_detail_id", -1);
        m["id_quoted_reply"] = replyTo;
        if (auto quoted = replyTo > 0 ? d->chatMessage(chatId, replyTo) : std::nullopt) {
            quoted->erase("quoted");
            m["quoted"] = std::move(*quoted);
        }
        d->sentStaff[chatId].push_back(m);
        // The chat's newest message is the agent's own now.
        if (auto* c = toTop(d->chats, "internal_chat_id", chatId)) {
            (*c)["last_message"] = m["content"];
            (*c)["last_user"] = bj::object{{"id", kSignedInUser}, {"name", "Nguyễn Thị Lan"}};
        }
        return answer(self, ok(std::move(m)));
    });
    for (const auto& [path, type] :
         {std::pair{"/send-image", qint64(2)}, std::pair{"/send-file", qint64(4)}}) {
        b.routeHandler("POST", api + QString::fromLatin1(path),
                       [self, stored, type = type](const RecordedRequest& r) {
                           bj::object m = stored(
                               formField(r, QStringLiteral("internal_chat_id")).toLongLong(), type);
                           const QString name = formFileName(r);
                           const QFileInfo info(name);
                           m["content"] = "";
                           m["href"] = type == 2 ? "{{BASE}}/media/chat/chat-5.png"
                                                 : "{{BASE}}/media/chat/bao-gia-thang-12.pdf";
                           m["file_info"] =
                               bj::object{{"dirname", "/chat"},
                                          {"basename", name.toStdString()},
                                          {"extension", info.suffix().toStdString()},
                                          {"filename", info.completeBaseName().toStdString()}};
                           m["size"] = (QString::number(qMax<qsizetype>(1, r.body.size() / 1024)) +
                                        QStringLiteral(" KB"))
                                           .toStdString();
                           return answer(self, ok(std::move(m)));
                       });
    }
    for (const char* path : {"/add-pin", "/remove-pin"}) {
        const bool pin = QByteArray(path) == "/add-pin";
        b.routeHandler(
            "POST", api + QString::fromLatin1(path), [self, d, pin](const RecordedRequest& r) {
                const bj::object body = jsonBody(r);
                const qint64 chatId = numberIn(body, "internal_chat_id");
                const qint64 messageId = numberIn(body, "internal_chat_detail_id");
                auto message = d->chatMessage(chatId, messageId);
                if (!message)
                    return answer(self, bj::object{{"success", false},
                                                   {"errors", bj::array{"Không tìm thấy tin nhắn"}},
                                                   {"data", bj::array()}});
                bj::array& pins = d->pinsOf(chatId);
                const auto same = [messageId](const bj::value& p) {
                    return numberIn(p.as_object(), "internal_chat_detail_id") == messageId;
                };
                pins.erase(std::remove_if(pins.begin(), pins.end(), same), pins.end());
                bj::object item = *message;
                item.erase("quoted");
                item["is_pinned"] = pin;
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
        const bj::value react = body.contains("react") ? body.at("react") : bj::value("like");
        return answer(self, ok(bj::array{bj::object{{"user_id", kSignedInUser},
                                                    {"react_sender_name", "Nguyễn Thị Lan"},
                                                    {"reacts", bj::array{react}}}}));
    });
    b.routeHandler(
        "POST", api + "/forward-internal-chat", [self, d, stored](const RecordedRequest& r) {
            const bj::object body = jsonBody(r);
            bj::object m = stored(numberIn(body, "forward_internal_chat_id"), 1);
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
        for (auto& c : d->chats) {
            const qint64 chatId = numberIn(c.as_object(), "internal_chat_id");
            if (!d->chatMessage(chatId, messageId)) continue;
            d->deletedStaff[chatId].insert(messageId);
            const bj::array left = d->chatMessages(chatId);
            c.as_object()["last_message"] =
                left.empty() ? bj::value("") : left.back().as_object().at("content");
            d->creditNewest(c.as_object());
            break;
        }
        return answer(self, done("Đã thu hồi tin nhắn"));
    });
    b.routeHandler("POST", api + "/direct-chat", [self, d](const RecordedRequest& r) {
        const qint64 user = numberIn(jsonBody(r), "id_user");
        for (const auto& c : d->chats) {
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
                const qint64 id =
                    create ? d->nextChatId++
                           : formField(r, QStringLiteral("internal_chat_id")).toLongLong();
                const auto* existing = d->chat(id);
                bj::object chat = existing ? *existing : d->chats.at(0).as_object();
                chat["internal_chat_id"] = id;
                const QString name = formField(r, QStringLiteral("name"));
                if (!name.isEmpty()) chat["name"] = name.toStdString();
                bj::array users;
                static const QRegularExpression member(QStringLiteral(
                    "name=\"ids_user\\[\\]\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n(\\d+)"));
                auto it = member.globalMatch(QString::fromUtf8(r.body));
                while (it.hasNext()) {
                    if (const auto* p = d->person(it.next().captured(1).toLongLong()))
                        users.push_back(*p);
                }
                if (!users.empty()) chat["users"] = std::move(users);
                // A new picture is kept as one of the served avatars.
                if (r.body.contains("name=\"image\""))
                    chat["avatar"] =
                        "{{BASE}}/media/chat/avatar-" + std::to_string(1 + id % 12) + ".png";
                return answer(self, ok(std::move(chat)));
            });
    }
}

void addMediaRoutes(FakeBackend& b) {
    const QDir dir(FakeBackend::fixturesDir() + QStringLiteral("/chatting/media"));
    for (const QFileInfo& info : dir.entryInfoList(QDir::Files)) {
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QByteArray bytes = file.readAll();
        const QByteArray type = info.suffix() == QLatin1String("png") ? "image/png"
                                : info.suffix() == QLatin1String("pdf")
                                    ? "application/pdf"
                                    : "application/octet-stream";
        b.routeHandler("GET", QStringLiteral("/media/chat/") + info.fileName(),
                       [bytes, type](const RecordedRequest&) {
                           FakeReply reply = FakeReply::json(bytes);
                           reply.contentType = type;
                           return reply;
                       });
    }
}

}  // namespace

void addChattingRoutes(FakeBackend& backend) {
    auto data = std::make_shared<Data>();
    data->conversations = load(QStringLiteral("conversations.json")).as_array();
    data->conversationMessages = load(QStringLiteral("conversation_messages.json")).as_array();
    data->agents = load(QStringLiteral("transfer_users.json")).as_array();
    data->staff = load(QStringLiteral("staff.json")).as_array();
    data->chats = load(QStringLiteral("internal_chats.json")).as_array();
    data->staffMessages = load(QStringLiteral("internal_messages.json")).as_array();
    data->chatTexts = load(QStringLiteral("internal_chat_texts.json")).as_object();
    data->pinList = load(QStringLiteral("pin_list.json"));
    for (auto& c : data->chats) data->creditNewest(c.as_object());
    addSocialRoutes(backend, data);
    addInternalRoutes(backend, data);
    addMediaRoutes(backend);
}

}  // namespace testing
