/*
 * Turns the app's profile and password calls into request bodies for ChangePasswordClient. Each
 * call asks the API source for a client, packs its arguments under the server's field names and
 * awaits the typed answer. Nothing is caught here, so a failure travels through the awaited task
 * to the caller.
 */
#include "menu/data/repositories/change_password_repository_imp.h"

#include "foundation/di/locator.h"
#include "foundation/net/http_client.h"
#include "menu/data/remote/clients/change_password_client/change_password_client.h"

namespace menu {

namespace {
// Goes through UTF-8, so Vietnamese names and non-ASCII passwords keep their characters in the
// JSON body.
boost::json::string text(const QString& s) { return boost::json::string(s.toStdString()); }
}  // namespace

// Gives a source with a null HTTP client when none is registered, so building a repository does
// not itself depend on that registration.
core::ApiSource sharedApi() {
    auto& locator = foundation::Locator::instance();
    return core::ApiSource{locator.isRegistered<foundation::net::HttpClient>()
                               ? locator.shared<foundation::net::HttpClient>()
                               : nullptr};
}

ChangePasswordRepositoryImp::ChangePasswordRepositoryImp(core::ApiSource api)
    : _api(std::move(api)) {}

QCoro::Task<ValidationInformation> ChangePasswordRepositoryImp::validationInformation(
    QString confirmPassword, QString email, QString password) {
    // The client is a named local, so it lives in the coroutine frame until the answer is there;
    // the awaited member coroutine reads its HTTP client and base address through it.
    const auto client = _api.client<ChangePasswordClient>();
    boost::json::object body;
    body["password"] = text(password);
    body["confirm_password"] = text(confirmPassword);
    body["email"] = text(email);
    co_return co_await client.validationInformation(std::move(body));
}

foundation::net::MultipartBody ChangePasswordRepositoryImp::informationForm(
    const std::optional<QString>& fullName, const std::optional<QString>& locale,
    const std::optional<AvatarPart>& avatar) {
    // The five text fields always go, in this order, empty when not given; the
    // profile update never carries a password, its confirmation or an e-mail.
    foundation::net::MultipartBody form;
    form.addField(QStringLiteral("full_name"), fullName.value_or(QString()));
    form.addField(QStringLiteral("password"), QString());
    form.addField(QStringLiteral("confirm_password"), QString());
    form.addField(QStringLiteral("email"), QString());
    form.addField(QStringLiteral("locale"), locale.value_or(QString()));
    // The avatar part is left out altogether when no picture is given, unlike the text fields. A
    // given picture is declared as image/png whatever its file name says.
    if (avatar)
        form.addFile(QStringLiteral("avatar"), avatar->filePath, avatar->fileName, "image/png");
    return form;
}

QCoro::Task<ChangeInformation> ChangePasswordRepositoryImp::changeInformation(
    std::optional<QString> fullName, std::optional<QString> locale,
    std::optional<AvatarPart> avatar) {
    const auto client = _api.client<ChangePasswordClient>();
    auto form = informationForm(fullName, locale, avatar);
    co_return co_await client.changeInformation(std::move(form));
}

QCoro::Task<ChangePassword> ChangePasswordRepositoryImp::changePassword(QString confirmPassword,
                                                                        QString email,
                                                                        QString fullName,
                                                                        QString oldPassword,
                                                                        QString password) {
    const auto client = _api.client<ChangePasswordClient>();
    boost::json::object body;
    // Unlike the check, this body also carries the full name and the old password.
    body["full_name"] = text(fullName);
    body["password"] = text(password);
    body["confirm_password"] = text(confirmPassword);
    body["email"] = text(email);
    body["old_password"] = text(oldPassword);
    co_return co_await client.changePassword(std::move(body));
}

}  // namespace menu
