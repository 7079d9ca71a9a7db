/*
 * Loads the chat data set into one shared Data and wires the customer, staff and media routes to
 * the backend. The helpers before that are what the route handlers build on: they read numbers and
 * texts from queries, JSON bodies and multipart forms, cut pages and wrap answers. Request readers
 * fall back to a default on bad input, while a broken data file throws as the routes are added.
 */
#include "testing/chatting_routes.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <boost/json.hpp>
#include <memory>

#include "foundation/text/diacritics.h"
#include "testing/chatting_route_data.h"
#include "testing/fake_backend.h"

namespace testing {

namespace chat_routes {

bj::value load(const QString& name) {
    const QByteArray bytes = FakeBackend::fixture(QStringLiteral("chatting/") + name);
    return bj::parse(bj::string_view(bytes.constData(), std::size_t(bytes.size())));
}

FakeReply answer(const FakeBackend* backend, const bj::value& body, int status) {
    QByteArray text = QByteArray::fromStdString(bj::serialize(body));
    // Replaced in the serialized text, so links at any depth of the body are reached without
    // walking it.
    text.replace("{{BASE}}", backend->url().toUtf8());
    return FakeReply::json(std::move(text), status);
}

std::optional<qint64> queryNumber(const RecordedRequest& r, const char* key) {
    const QString text = r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
    bool ok = false;
    const qint64 n = text.toLongLong(&ok);
    // Missing, empty and non-numeric values all come back as nullopt, so the caller picks the
    // default.
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

QString queryText(const RecordedRequest& r, const char* key) {
    return r.query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded);
}

bj::object jsonBody(const RecordedRequest& r) {
    bj::error_code ec;
    bj::value v = bj::parse(bj::string_view(r.body.constData(), std::size_t(r.body.size())), ec);
    // A body that isn't a JSON object reads as an empty one; lookups through numberIn() then give
    // their fallback.
    if (ec || !v.is_object()) return {};
    return v.as_object();
}

qint64 numberIn(const bj::object& o, const char* key, qint64 fallback) {
    const auto* v = o.if_contains(key);
    if (!v) return fallback;
    if (v->is_int64()) return v->get_int64();
    // Fractions are cut off, 12.9 to 12; a number sent as a string gives the fallback.
    if (v->is_double()) return qint64(v->get_double());
    return fallback;
}

QString formField(const RecordedRequest& r, const QString& name) {
    const QString body = QString::fromUtf8(r.body);
    // The line must end right after the name, so a file part, with its filename behind, doesn't
    // match. The value runs to the first carriage return. The name is escaped for brackets such as
    // those of "ids_user[]".
    const QRegularExpression re(
        QStringLiteral("name=\"%1\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n([^\\r]*)")
            .arg(QRegularExpression::escape(name)));
    const auto m = re.match(body);
    return m.hasMatch() ? m.captured(1) : QString();
}

QString formFileName(const RecordedRequest& r) {
    static const QRegularExpression re(QStringLiteral("filename=\"([^\"]*)\""));
    // Looks at the first 4096 bytes only, which spares decoding a whole upload; a filename further
    // in reads as "file".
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

// Index counts from 0: of 45 rows at 20 a page, index 2 gives rows 40 to 44. An index past the end
// or below zero gives an empty page.
bj::array slice(const bj::array& all, qint64 index, qint64 pageSize) {
    bj::array out;
    const qint64 from = index * pageSize;
    for (qint64 i = from; i >= 0 && i < qint64(all.size()) && i < from + pageSize; ++i)
        out.push_back(all[std::size_t(i)]);
    return out;
}

bj::object* toTop(bj::array& list, const char* key, qint64 id) {
    auto it = std::find_if(list.begin(), list.end(),
                           [&](const bj::value& v) { return numberIn(v.as_object(), key) == id; });
    if (it == list.end()) return nullptr;
    // Rotating up to the found row shifts those above it down by one and keeps their order: A, B,
    // C with C found becomes C, A, B. The returned pointer holds only until the list changes
    // again.
    std::rotate(list.begin(), it, it + 1);
    auto& row = list.front().as_object();
    row["updated_at_timestamp"] = QDateTime::currentSecsSinceEpoch();
    return &row;
}

bj::value ok(bj::value data) {
    return bj::object{{"success", true}, {"errors", bj::array()}, {"data", std::move(data)}};
}

bj::value done(const char* message) { return bj::object{{"success", true}, {"message", message}}; }

bj::object wireConversation(const bj::object& c) {
    // Erases from a copy, since the filters still need both keys in the data set.
    bj::object out = c;
    out.erase("unreplied");
    out.erase("form");
    return out;
}

void addMediaRoutes(FakeBackend& b) {
    const QDir dir(FakeBackend::fixturesDir() + QStringLiteral("/chatting/media"));
    // Files are read once, here, and each handler holds its bytes; one that can't be opened gets
    // no route.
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
                           // Built as a JSON reply for its body, then given the file's real
                           // content type.
                           FakeReply reply = FakeReply::json(bytes);
                           reply.contentType = type;
                           return reply;
                       });
    }
}

}  // namespace chat_routes

using namespace chat_routes;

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
    // Comes after the staff messages and chat texts are loaded, as creditNewest() works out each
    // chat's newest message from them.
    for (auto& c : data->chats) data->creditNewest(c.as_object());
    addSocialRoutes(backend, data);
    addInternalRoutes(backend, data);
    addMediaRoutes(backend);
}

}  // namespace testing
