/*
 * Registers the handlers that answer conversation requests from one shared Data object. Handlers
 * that need conversations hold it through the same shared_ptr, so a POST that edits one is seen by
 * the next list, lookup or group count. Fixture bodies loaded here are read once, while the routes
 * are added, and filtered or recounted on copies. Lists are filtered first and paged afterwards,
 * so their meta counts matches rather than rows sent. Routes that only confirm an action answer
 * with a fixed body.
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

void addSocialRoutes(FakeBackend& b, const std::shared_ptr<Data>& d) {
    // The handlers see the backend through a const raw pointer: they use it to build replies and
    // to look up another handler, while their changes go to d. The pointer does not keep the
    // backend alive, so the backend has to outlive every call of these handlers.
    const FakeBackend* self = &b;
    const QString api = QStringLiteral("/apiv2");

    b.routeHandler("GET", api + "/v2/conversation", [self, d](const RecordedRequest& r) {
        // Pages count from one in the query; a missing, zero or negative page becomes 1. The slice
        // below counts from zero, hence page - 1 there.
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
            // The type is compared as text, so "2" matches a stored 2 but "02" matches nothing. An
            // empty type leaves the list unfiltered.
            if (!type.isEmpty() && QString::number(numberIn(c, "type")) != type) continue;
            if (!form.isEmpty() && form != QLatin1String("all") && textOf(c.at("form")) != form)
                continue;
            // Both flags need the exact text "true"; "1" or "false" leaves the filter off, so
            // there is no way to ask for only the replied or only the read conversations.
            if (notReplied && !c.at("unreplied").as_bool()) continue;
            if (unread && numberIn(c, "unread_count") <= 0) continue;
            // The filters above read the stored fields; the conversion to the wire form comes
            // last, for conversations that passed them all.
            matching.push_back(wireConversation(c));
        }
        return answer(
            self,
            bj::object{{"meta", pageMeta(qint64(matching.size()), page, kConversationPage, 1)},
                       {"data", slice(matching, page - 1, kConversationPage)}});
    });
    b.routeHandler("GET", api + "/conversation/info", [self, d](const RecordedRequest& r) {
        // A request without conversation_id is looked up as -1. A lookup that finds nothing gives
        // a 404 with a JSON error body, not an empty conversation.
        const auto* c = d->conversation(queryNumber(r, "conversation_id").value_or(-1));
        if (!c)
            return FakeReply::json(R"({"code":"NOT_FOUND","message":"Không tìm thấy hội thoại"})",
                                   404);
        return answer(self, wireConversation(*c));
    });
    // Without conversation_id the conversation is derived from social_id, always the same one for
    // the same channel: 849000013 % 360 is 133, which gives 8134. With neither parameter it is
    // 8001.
    b.routeHandler("GET", api + "/conversation-detail", [self, d](const RecordedRequest& r) {
        // By conversation (pages 1..totalPage) or, for a customer's channel, one page.
        const qint64 id = queryNumber(r, "conversation_id")
                              .value_or(8001 + queryNumber(r, "social_id").value_or(0) % 360);
        const qint64 page = std::max<qint64>(1, queryNumber(r, "page").value_or(1));
        // Every conversation shares the one list of template messages. Each is copied before its
        // ids are rewritten, so a request for one conversation cannot leave its ids in the
        // messages of another.
        bj::array messages;
        const qint64 n = qint64(d->conversationMessages.size());
        for (qint64 i = 0; i < n; ++i) {
            // Newest first, as the backend pages them; each conversation's own ids.
            bj::object m = d->conversationMessages[std::size_t(n - 1 - i)].as_object();
            // The template id is read before it is overwritten, because the new id is built from
            // it: message 12 of conversation 8005 becomes 8005012. Template ids have to stay below
            // 1000, or two conversations would produce the same message id.
            const qint64 k = numberIn(m, "conversation_detail_id", 0);
            m["conversation_detail_id"] = id * 1000 + k;
            m["conversation_id"] = id;
            // A quoted id moves by the same offset as the message it names, so the reply still
            // points into its own conversation. Negative values, such as the -1 that sent messages
            // carry for "no quote", stay as they are. The is_int64 test must come first, since
            // get_int64 does not check the type.
            if (m["id_quoted_reply"].is_int64() && m["id_quoted_reply"].get_int64() >= 0)
                m["id_quoted_reply"] = id * 1000 + m["id_quoted_reply"].get_int64();
            // The embedded copy of the quoted message carries ids of its own, which must be
            // shifted too, or they would disagree with id_quoted_reply.
            if (m["quoted"].is_object()) {
                auto& q = m["quoted"].as_object();
                q["conversation_detail_id"] = id * 1000 + numberIn(q, "conversation_detail_id", 0);
                q["conversation_id"] = id;
            }
            // An incoming message with an empty user object is the customer's, so its sender is
            // taken from the conversation being read. If that conversation is not found, the
            // template's sender stays. For outgoing messages the user field is not looked at.
            if (m["is_msg_in"].as_bool() && m["user"].as_object().empty()) {
                if (const auto* c = d->conversation(id)) {
                    m["sender_name"] = c->at("display_name");
                    m["sender_id"] = c->at("sender_id");
                }
            }
            messages.push_back(std::move(m));
        }
        // The total is the template count, the same for each conversation. The whole list is
        // rewritten on every request and only then cut to the page.
        return answer(self, bj::object{{"meta", pageMeta(n, page, kMessagePage, 1)},
                                       {"data", slice(messages, page - 1, kMessagePage)}});
    });
    for (const auto& [path, file] :
         {std::pair{"/conversation/get-forms", "conversation_forms.json"},
          std::pair{"/conversation/get-types", "conversation_types.json"},
          std::pair{"/conversation/get-quick-replies", "quick_replies.json"}}) {
        // The body is loaded here, not in the handler, and the handler keeps its own copy, so all
        // requests to this path get the same content.
        const bj::value body = load(QString::fromLatin1(file));
        b.routeHandler("GET", api + QString::fromLatin1(path),
                       [self, body](const RecordedRequest&) { return answer(self, body); });
    }
    // The groups' counters are those of the conversations as they stand now.
    b.routeHandler("GET", api + "/chat-group",
                   [self, d, groups = load(QStringLiteral("conversation_groups.json"))](
                       const RecordedRequest&) {
                       // The counters are written into a copy for this request, so the loaded
                       // groups stay untouched and nothing carries over from an earlier count. A
                       // reply sent through send-msg therefore lowers total_not_replied on the
                       // next call.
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
                           // The counts go out as text, so 12 conversations are sent as "12". A
                           // group without conversations gets "0" for both.
                           group["stat"] =
                               bj::object{{"total_count", std::to_string(total)},
                                          {"total_not_replied", std::to_string(notReplied)}};
                       }
                       return answer(self, body);
                   });
    b.routeHandler("GET", api + "/conversation/get-zalo-quota", [self](const RecordedRequest& r) {
        const qint64 id = queryNumber(r, "conversation_id").value_or(0);
        // The quota depends only on the id, so a test can choose its case: 8001 gives 7, 8004
        // gives 4, and 8005, like any multiple of five, gives 0 and the text for a used-up quota.
        // A missing id counts as 0 and gets that text as well.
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
        // The second template message supplies the fields not overwritten below. The copy goes to
        // the caller and is not added to conversationMessages, so conversation-detail keeps
        // returning the template list. The fixture must hold at least two messages, or at(1)
        // throws.
        bj::object m = d->conversationMessages.at(1).as_object();
        // The counter lives in the shared data, so text, image and file messages draw from one
        // sequence and no two sends get the same id.
        m["conversation_detail_id"] = d->nextMessageId++;
        m["conversation_id"] = conversationId;
        m["type"] = type;
        m["is_msg_in"] = false;
        // sent now, as a server stamps it
        const QDateTime now = QDateTime::currentDateTime();
        // All three time fields come from a single clock reading, so they cannot disagree when a
        // second or minute turns over between them.
        m["created_at"] = now.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
        m["created_at_format"] = now.toString(QStringLiteral("HH:mm dd/MM/yyyy")).toStdString();
        m["created_at_timestamp"] = now.toSecsSinceEpoch();
        // The quote and media fields are cleared because the template may have its own. Callers
        // fill in what they need afterwards, so their changes have to follow this call.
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
                       // A body without "message" gives an empty text instead of an error. The
                       // value is copied as it came, without checking that it is a string.
                       m["content"] = body.contains("message") ? body.at("message") : bj::value("");
                       // Only an integer id marks the message as a reply. The id alone is set;
                       // "quoted" stays null, as stored() left it.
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
                       // The message is moved out only here, because the conversation update above
                       // still reads m["content"]. An unknown conversation skips that update, yet
                       // the sender still gets the message back.
                       return answer(self, ok(std::move(m)));
                   });
    for (const auto& [path, type] : {std::pair{"/conversation/send-image", qint64(2)},
                                     std::pair{"/conversation/send-file", qint64(4)}}) {
        // The type is copied into the capture by name because a structured binding cannot be
        // captured directly before C++20. Unlike send-msg, these handlers leave the conversation's
        // unread, replied and last-message fields alone.
        b.routeHandler("POST", api + QString::fromLatin1(path),
                       [self, stored, type = type](const RecordedRequest& r) {
                           bj::object m = stored(
                               formField(r, QStringLiteral("conversation_id")).toLongLong(), type);
                           const QString name = formFileName(r);
                           m["content"] = "";
                           m["file_name"] = name.toStdString();
                           // The uploaded bytes are not kept. Both links lead to fixed media,
                           // chosen by type, and only the file name and size reflect the upload.
                           m["href"] = type == 2 ? "{{BASE}}/media/chat/chat-2.png"
                                                 : "{{BASE}}/media/chat/bao-gia-thang-12.pdf";
                           m["thumb"] = type == 2 ? "{{BASE}}/media/chat/chat-2.png" : "";
                           // The size is that of the whole request body, form framing included, in
                           // whole kilobytes and at least 1: 300 bytes show as "1 KB", 5000 as "4
                           // KB".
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
                // An id that is not found changes nothing and gets the same confirmation. For
                // unlock the holder is empty, which clears the name left by an earlier lock.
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
                // Only the form changes, so locked_name still tells who held the case. The three
                // closing paths have the same effect and differ in their confirmation text.
                if (auto* c = d->conversationMut(numberIn(jsonBody(r), "conversation_id")))
                    (*c)["form"] = "done";
                return answer(self, body);
            });
    }
    // Leaves the conversation in the same state as lock does, but the confirmation text travels in
    // "errors" next to a true "success".
    b.routeHandler("POST", api + "/conversation/revoke", [self, d](const RecordedRequest& r) {
        if (auto* c = d->conversationMut(numberIn(jsonBody(r), "conversation_id"))) {
            (*c)["locked_name"] = "Nguyễn Thị Lan";
            (*c)["form"] = "processing";
        }
        return answer(self,
                      bj::object{{"success", true}, {"errors", "Bạn đã nhận xử lý hội thoại này"}});
    });
    // This route and the two after it send constant replies and leave the shared data as it was,
    // so a later read shows the same conversation and phones.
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
            // This name is used when the id matches nobody. Neither loop stops at a match and the
            // groups come second, so a group wins over a staff member with the same id. Only the
            // reply text depends on the result; the conversation is not changed.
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
        // An empty keyword keeps all agents, in the order of the data set.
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
            // Starting from the whole fixture keeps its other top-level fields in the reply; only
            // "data" is replaced, by an empty array when no name matches. This list is not paged.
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
            // The phone is kept in two forms: the JSON value as received, for the conversation and
            // the reply, and a text for the creation form, which is empty if the value is not a
            // string.
            const bj::value phone = body.contains("phone") ? body.at("phone") : bj::value("");
            const std::string number = phone.is_string() ? std::string(phone.as_string()) : "";
            // The customer is made in the CRM list as its own creation form makes one (it
            // opens as itself, with the number given); without that list (or a number), an
            // id no customer of the data set has.
            qint64 customerId = 59000 + numberIn(body, "conversation_id", 0) % 1000;
            const std::string newName = "Khách hàng mới";
            // The handler is looked up on each request, so the customer routes may be added before
            // or after these. Without it the id comes from the conversation: 8012 gives 59012.
            if (const FakeHandler create = self->handler("POST", api + "/v2/customer/create")) {
                RecordedRequest made;
                made.method = "POST";
                made.path = api + "/v2/customer/create";
                made.body = QByteArray::fromStdString(
                    bj::serialize(bj::object{{"full_name", newName}, {"phone_1", number}}));
                // With an error code, parse reports malformed JSON instead of throwing. Each level
                // is then checked before it is read, so any unexpected reply leaves the fallback
                // id in place.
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
                // A number is added once: repeating the request with the same phone does not list
                // it twice. A "phones" value that is not an array is replaced by an empty one
                // first, since push_back needs an array.
                if (phone.is_string() && !phone.as_string().empty()) {
                    auto& phones = (*c)["phones"];
                    if (!phones.is_array()) phones = bj::array();
                    if (std::find(phones.as_array().begin(), phones.as_array().end(), phone) ==
                        phones.as_array().end())
                        phones.as_array().push_back(phone);
                }
            }
            // The reply is built whether or not the conversation was found. "phone" holds exactly
            // one entry, which is an empty string if none was given.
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
        // The id is linked even when no name is known for it; the conversation's display name then
        // stands in, so customer_name does not keep the previous customer's name.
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
                       // The notes are removed from this reply only. The stored conversation keeps
                       // them, and later replies are built from it.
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
        // A missing or non-text note is skipped, and the reply is still a success with the
        // conversation as it stands. Here the conversation's id arrives as "id", not
        // "conversation_id".
        if (const auto* note = body.if_contains("note"); note && note->is_string())
            (*c)["notes"].as_array().push_back(*note);
        return answer(self, ok(wireConversation(*c)));
    });
}

}  // namespace testing::chat_routes
