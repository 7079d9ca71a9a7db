/*
 * Builds the pieces that the chat clients and repositories share: parameter maps, query strings,
 * requests, upload checks and debug lines. A list query becomes a map in pageQuery, get passes
 * that map through queryOf into the request, and a file goes through prepareUpload before its form
 * is built. The map keeps insertion order, so the order of assignments in pageQuery is the order
 * on the wire.
 */
#include "chatting/data/remote/clients/chat_rest.h"

#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMimeDatabase>

#include "core/data/remote/clients/rest_call.h"
#include "foundation/json/lenient.h"

namespace chatting::rest {

namespace {
Q_LOGGING_CATEGORY(lcChatData, "pelm.chatting.data")
}

// Page 2 with the name "an" gives page=2 and name=an; without a name the key is left out, not sent
// empty.
boost::json::object pageQuery(qint64 page, const InternalChatQuery& query) {
    boost::json::object params;
    params["page"] = page;
    if (query.name) params["name"] = query.name->toStdString();
    return params;
}

boost::json::object pageQuery(qint64 page, const ConversationListQuery& query) {
    boost::json::object params;
    params["page"] = page;
    if (query.senderName) params["sender_name"] = query.senderName->toStdString();
    if (query.groupIds) params["group_ids"] = *query.groupIds;
    if (query.type) params["type"] = query.type->toStdString();
    if (query.form) params["form"] = query.form->toStdString();
    // Both flags are sent only as true; when the test fails the key is absent instead of false.
    if (query.isNotReplied) params["is_not_replied"] = true;
    if (query.isUnread) params["is_unread"] = true;
    return params;
}

foundation::net::QueryParams queryOf(const boost::json::object& params) {
    foundation::net::QueryParams query;
    for (const auto& kv : params) {
        // The key is a view with a length, not a terminated string, so its size is passed along.
        const QString key = QString::fromUtf8(kv.key().data(), qsizetype(kv.key().size()));
        const boost::json::value& v = kv.value();
        if (v.is_null())
            query.addBare(key);
        else
            query.add(key, QString::fromStdString(foundation::json::textForm(v)));
    }
    return query;
}

foundation::net::HttpRequest get(const QString& baseUrl, const QString& path,
                                 const boost::json::object& query) {
    auto request = core::rest::get(baseUrl, path, queryOf(query));
    request.setHeader("Accept", "application/json");
    return request;
}

foundation::net::HttpRequest postForm(const QString& baseUrl, const QString& path,
                                      foundation::net::MultipartBody form) {
    return core::rest::postForm(baseUrl, path, std::move(form));
}

double uploadPercent(qint64 sent, qint64 total) {
    // Guards the division and an unknown length: 50 of 200 gives 25, while 50 of 0 or of -1 gives
    // 0.
    if (total <= 0 || sent < 0) return 0.0;
    return double(sent) / double(total) * 100.0;
}

UploadFile prepareUpload(const QString& path) {
    const QFileInfo info(path);
    // isFile also turns away directories, which do exist. Opening the file below then catches
    // missing read permission before any request is made.
    if (path.isEmpty() || !info.exists() || !info.isFile())
        throw UnreadableFileError("the file to upload does not exist");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw UnreadableFileError("the file to upload cannot be read");
    UploadFile upload;
    upload.path = path;
    upload.fileName = info.fileName();
    const QMimeType type = QMimeDatabase().mimeTypeForData(&file);
    // A type that was not recognised is sent as plain binary. Since the content decides, PNG data
    // in a file named "a.txt" is still announced as image/png.
    upload.contentType = type.isValid() && !type.isDefault()
                             ? type.name().toLatin1()
                             : QByteArrayLiteral("application/octet-stream");
    return upload;
}

void logAnswer(const char* operation, qint64 id, std::size_t items) {
    qCDebug(lcChatData) << operation << "id" << id << "items" << items;
}

}  // namespace chatting::rest
