// The profile and password endpoints of the fake backend: the password check, the
// profile update (the user read back afterwards carries the new name) and the
// password change, checked against the demo account's password.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <memory>

#include "testing/default_routes.h"
#include "testing/demo_world.h"
#include "testing/fake_backend.h"

namespace testing {

namespace {

QByteArray compact(const QJsonObject& o) { return QJsonDocument(o).toJson(QJsonDocument::Compact); }

// The text field `name` of a multipart body, if present.
std::optional<QString> formField(const QByteArray& body, const QString& name) {
    // A line break must follow the quoted name, so a part with a filename does not match. Further
    // header lines are skipped up to the blank line, and the value ends at the line break before
    // the next "--". A field sent empty yields an empty string, not nullopt.
    const QRegularExpression re(
        QStringLiteral("name=\"%1\"\\r\\n(?:[^\\r\\n]+\\r\\n)*\\r\\n(.*?)\\r\\n--")
            .arg(QRegularExpression::escape(name)),
        QRegularExpression::DotMatchesEverythingOption);
    const auto match = re.match(QString::fromUtf8(body));
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1);
}

// The file part `name` of a multipart body (its bytes), if present.
std::optional<QByteArray> formFile(const QByteArray& body, const QByteArray& name) {
    // A multipart body opens with its delimiter line, so the boundary is taken from there and not
    // from the Content-Type header. The test covers a body with no line break (-1) and one that
    // starts with it (0).
    const qsizetype lineEnd = body.indexOf("\r\n");
    if (lineEnd <= 0) return std::nullopt;
    // The line break before a delimiter belongs to the delimiter, so it is searched for as well
    // and stays out of the file's bytes.
    const QByteArray boundary = "\r\n" + body.left(lineEnd);
    const qsizetype part = body.indexOf("name=\"" + name + "\"; filename=");
    if (part < 0) return std::nullopt;
    const qsizetype start = body.indexOf("\r\n\r\n", part);
    if (start < 0) return std::nullopt;
    const qsizetype end = body.indexOf(boundary, start + 4);
    if (end < 0) return std::nullopt;
    // The 4 skips the blank line's "\r\n\r\n": with start 100 and end 350 the file is the 246
    // bytes from 104 on. An empty file gives empty bytes, not nullopt.
    return body.mid(start + 4, end - start - 4);
}

// What was changed since addMenuRoutes ran. The handlers share one instance, and in its initial
// state the fixture's own values stand.
struct Profile {
    std::optional<QString> fullName;
    // The last picture sent, served at kAvatarPath with its version in the query.
    QByteArray avatar;
    // 0 means no picture was sent. It goes up with each upload, so the address changes and a
    // client that caches by address loads the new picture.
    int avatarVersion = 0;
};

// Serves both as route key and in the user's avatar address. The "?v=" part plays no role in the
// lookup, so any version leads to the latest picture.
const QString kAvatarPath = QStringLiteral("/media/profile/avatar.png");

// The user as the profile now reads: the stored record with what the agent changed.
QJsonObject userOf(const FakeBackend* backend, const Profile& profile) {
    // Read afresh on each call, so the changes live in Profile alone. A missing fixture throws,
    // which the backend turns into a 500.
    QJsonObject user =
        QJsonDocument::fromJson(FakeBackend::fixture(QStringLiteral("auth/user_info.json")))
            .object();
    if (profile.fullName) user[QStringLiteral("full_name")] = *profile.fullName;
    if (profile.avatarVersion > 0)
        user[QStringLiteral("avatar")] =
            backend->url(kAvatarPath) + QStringLiteral("?v=%1").arg(profile.avatarVersion);
    return user;
}

}  // namespace

// Calling this again replaces the five routes and starts with an unchanged profile. The current
// password is held by DemoWorld, not by the profile.
void addMenuRoutes(FakeBackend& backend) {
    auto profile = std::make_shared<Profile>();
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/user/check-password"), [](const RecordedRequest& r) {
            // A body that is not a JSON object reads as empty fields. That reports the email and
            // the password, but not the confirmation, because two empty strings match.
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            const QString password = body.value(QStringLiteral("password")).toString();
            const QString confirm = body.value(QStringLiteral("confirm_password")).toString();
            const QString email = body.value(QStringLiteral("email")).toString();
            QJsonObject error;
            // The checks do not stop at the first failure, so one answer can name several fields.
            // A refusal still has status 200 and is told by "success": false.
            if (!email.contains(QLatin1Char('@')))
                error[QStringLiteral("email")] = QStringLiteral("Email không hợp lệ");
            if (password.size() < 6)
                error[QStringLiteral("password")] =
                    QStringLiteral("Mật khẩu phải có ít nhất 6 ký tự");
            if (confirm != password)
                error[QStringLiteral("confirm_password")] =
                    QStringLiteral("Mật khẩu xác nhận không khớp");
            if (error.isEmpty()) return FakeReply::json(R"({"success":true,"message":"Hợp lệ"})");
            return FakeReply::json(compact(
                QJsonObject{{QStringLiteral("success"), false},
                            {QStringLiteral("message"), QStringLiteral("Dữ liệu không hợp lệ")},
                            {QStringLiteral("error"), error}}));
        });
    // The handlers are stored in this backend's own route table, so the plain pointer stays valid
    // while the backend calls them.
    const FakeBackend* self = &backend;
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/user/update"), [profile, self](const RecordedRequest& r) {
            // Every update carries all its text fields; an empty name beside a locale
            // is a change of language only, and keeps the name.
            const auto locale = formField(r.body, QStringLiteral("locale"));
            const bool languageChange = locale && !locale->isEmpty();
            // "Lan" is stored. An empty name with locale "vi" keeps the old name, an empty one
            // without a locale is refused, and one of blanks is refused even with a locale. When
            // the field is absent the name is left alone.
            if (const auto name = formField(r.body, QStringLiteral("full_name"))) {
                if (!name->trimmed().isEmpty())
                    profile->fullName = *name;
                else if (!languageChange || !name->isEmpty())
                    return FakeReply::json(
                        R"({"success":false,"errors":["Họ và tên không được để trống"]})");
            }
            // Reached only when the name was not refused, so a refused update leaves the picture
            // as it was. An empty file does not wipe the current picture.
            if (auto picture = formFile(r.body, "avatar"); picture && !picture->isEmpty()) {
                profile->avatar = std::move(*picture);
                ++profile->avatarVersion;
            }
            QJsonObject user = userOf(self, *profile);
            // The locale goes into this reply alone, as Profile does not hold it.
            if (languageChange) user[QStringLiteral("locale")] = *locale;
            return FakeReply::json(compact(QJsonObject{{QStringLiteral("success"), true},
                                                       {QStringLiteral("errors"), QJsonArray()},
                                                       {QStringLiteral("data"), user}}));
        });
    backend.routeHandler("GET", QStringLiteral("/apiv2/user/info"),
                         [profile, self](const RecordedRequest&) {
                             return FakeReply::json(compact(userOf(self, *profile)));
                         });
    backend.routeHandler("GET", kAvatarPath, [profile](const RecordedRequest&) {
        if (profile->avatar.isEmpty()) return FakeReply::json(R"({"message":"Not Found"})", 404);
        // json() fills in body and status, then the type is overwritten. Any type other than JSON
        // also keeps the backend from replacing {{BASE}} inside the picture's bytes.
        FakeReply reply = FakeReply::json(profile->avatar);
        reply.contentType = "image/png";
        return reply;
    });
    backend.routeHandler(
        "POST", QStringLiteral("/apiv2/user/change-password"), [](const RecordedRequest& r) {
            const QJsonObject body = QJsonDocument::fromJson(r.body).object();
            // The old password is checked first, so a wrong one is reported whatever the new one
            // looks like.
            if (body.value(QStringLiteral("old_password")).toString() !=
                DemoWorld::currentPassword())
                return FakeReply::json(R"({"success":false,"errors":["Mật khẩu cũ không đúng"]})");
            const QString password = body.value(QStringLiteral("password")).toString();
            // A password that is too short and a confirmation that differs get the same answer,
            // with both messages.
            if (password.size() < 6 ||
                password != body.value(QStringLiteral("confirm_password")).toString())
                return FakeReply::json(
                    R"({"success":false,"errors":["Mật khẩu mới không hợp lệ","Mật khẩu xác nhận không khớp"]})");
            // Set only after both checks have passed, so a refused change has no effect.
            DemoWorld::setCurrentPassword(password);
            return FakeReply::json(compact(QJsonObject{
                {QStringLiteral("success"), true},
                {QStringLiteral("errors"), QJsonArray()},
                {QStringLiteral("data"),
                 QJsonObject{
                     {QStringLiteral("id_user"), 1024},
                     {QStringLiteral("username"), DemoWorld::defaultUsername()},
                     {QStringLiteral("access_token"), QStringLiteral("tok-after-password-change")},
                     {QStringLiteral("full_name"), QStringLiteral("Nguyễn Thị Lan")},
                     {QStringLiteral("email"), QStringLiteral("lan.nguyen@hoasen-spa.vn")}}}}));
        });
}

}  // namespace testing
