/*
 * Declares the repository that the menu module provides under its domain interface. Its calls are
 * coroutines that take their arguments by value, so the strings stay alive in the coroutine frame
 * while a request is under way.
 */
#pragma once

#include "core/data/remote/api_source.h"
#include "foundation/net/multipart_body.h"
#include "menu/domain/repositories/change_password_repository.h"

namespace menu {

// The shared HTTP client and the stored domain, as the app wires them.
core::ApiSource sharedApi();

class ChangePasswordRepositoryImp : public ChangePasswordRepository {
  public:
    // The default argument is evaluated at each construction without an argument, so the HTTP
    // client is looked up then; passing a source bypasses the locator.
    explicit ChangePasswordRepositoryImp(core::ApiSource api = sharedApi());

    // The confirmation comes first and the password last. All three are QString, so the compiler
    // does not notice a swap.
    QCoro::Task<ValidationInformation> validationInformation(QString confirmPassword, QString email,
                                                             QString password) override;
    QCoro::Task<ChangeInformation> changeInformation(std::optional<QString> fullName,
                                                     std::optional<QString> locale,
                                                     std::optional<AvatarPart> avatar) override;
    QCoro::Task<ChangePassword> changePassword(QString confirmPassword, QString email,
                                               QString fullName, QString oldPassword,
                                               QString password) override;

    // The form of a profile update.
    static foundation::net::MultipartBody informationForm(const std::optional<QString>& fullName,
                                                          const std::optional<QString>& locale,
                                                          const std::optional<AvatarPart>& avatar);

  private:
    core::ApiSource _api;
};

}  // namespace menu
