#pragma once

#include <QString>
#include <boost/json.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

#include "testing/fake_backend.h"

// The chat routes' data set and the helpers they share: the customer conversations'
// routes (chatting_social_routes.cpp), the staff chats' (chatting_internal_routes.cpp)
// and the media and the wiring (chatting_routes.cpp).

namespace testing::chat_routes {

namespace bj = boost::json;

constexpr qint64 kConversationPage = 20;
constexpr qint64 kMessagePage = 20;
constexpr qint64 kChatPage = 20;
constexpr qint64 kStaffMessagePage = 15;
constexpr qint64 kAgentPage = 10;
// The demo account ("auth/login.json"): what it sends is its own.
constexpr qint64 kSignedInUser = 1024;

bj::value load(const QString& name);

// The answer's text with the data set's "{{BASE}}" made this backend's address.
FakeReply answer(const FakeBackend* backend, const bj::value& body, int status = 200);
std::optional<qint64> queryNumber(const RecordedRequest& r, const char* key);
QString queryText(const RecordedRequest& r, const char* key);
bj::object jsonBody(const RecordedRequest& r);
qint64 numberIn(const bj::object& o, const char* key, qint64 fallback = -1);

// A text field of a multipart form, or "" when the form has none.
QString formField(const RecordedRequest& r, const QString& name);
QString formFileName(const RecordedRequest& r);
bool folded(const QString& haystack, const QString& needle);
QString textOf(const bj::value& v);
bj::array slice(const bj::array& all, qint64 index, qint64 pageSize);

// Moves the row of `list` whose `key` is `id` to the top, as a backend lists the newest
// activity first, and returns it (null when there is none).
bj::object* toTop(bj::array& list, const char* key, qint64 id);
bj::value ok(bj::value data = nullptr);
bj::value done(const char* message);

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
bj::object wireConversation(const bj::object& c);

void addSocialRoutes(FakeBackend& b, const std::shared_ptr<Data>& d);
void addInternalRoutes(FakeBackend& b, const std::shared_ptr<Data>& d);
void addMediaRoutes(FakeBackend& b);

}  // namespace testing::chat_routes
