#include "menu/presentation/screens/update_user_information.h"

#include <QLabel>
#include <QVBoxLayout>

#include "auth/domain/repositories/auth_repository.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "menu/domain/repositories/change_password_repository.h"
#include "menu/presentation/widgets/input_button_custom.h"
#include "user_interface//presentation/localization/menu_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace menu {

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(user_interface::interFont(14));
    return label;
}

// The result of a change: green with the success message, or red with the
// server's errors.
class ResultSheet : public QWidget {
  public:
    ResultSheet(bool success, const QString& text, const QString& close,
                std::function<void()> onClose) {
        setObjectName(success ? QStringLiteral("PasswordSuccessSheet")
                              : QStringLiteral("PasswordFailureSheet"));
        setAttribute(Qt::WA_StyledBackground);
        setStyleSheet(QStringLiteral("QWidget#%1{background:%2;border-radius:10px;}")
                          .arg(objectName(), user_interface::cssColor(
                                                 success ? user_interface::colors::green
                                                         : user_interface::colors::failRed)));
        setMinimumWidth(320);
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(20, 20, 20, 20);
        column->setSpacing(12);
        auto* picture = new QLabel(this);
        picture->setPixmap(
            user_interface::assetPixmap(success ? QStringLiteral("assets/icons/Check.png")
                                                : QStringLiteral("assets/icons/Wrong.png"),
                                        QSizeF(60, 52)));
        column->addWidget(picture, 0, Qt::AlignHCenter);
        auto* box = new QLabel(text, this);
        box->setObjectName(QStringLiteral("ResultText"));
        box->setWordWrap(true);
        box->setAlignment(Qt::AlignCenter);
        box->setFont(user_interface::interFont(15));
        box->setStyleSheet(QStringLiteral("background:white;border-radius:10px;padding:12px;"));
        column->addWidget(box);
        auto* button =
            new user_interface::BoxButton({.onTap = std::move(onClose), .label = close}, this);
        button->setObjectName(QStringLiteral("ResultClose"));
        column->addWidget(button);
    }
};

}  // namespace

UpdateUserInformation::UpdateUserInformation(QString fullName, QString email, QWidget* parent)
    : MenuPage(QStringLiteral("assets/images/background_red2.png"), parent) {
    setObjectName(QStringLiteral("UpdateUserInformation"));
    const auto& strings = ModuleLocalization::of(this);
    setTitle(strings.updateInformation);
    _form.fullName = fullName;
    _form.email = email;

    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 0, 24, 24);
    column->addWidget(new ProfileHeader({}, body));
    auto* card = menuCard(body);
    auto* form = static_cast<QVBoxLayout*>(card->layout());
    const auto clearOf = [this](InputButtonCustom*& field, bool check) {
        return [this, &field, check](const QString&) {
            if (!field) return;
            field->setErrorText(QString());
            if (check) field->setShowCheckIcon(false);
        };
    };
    const auto serverCheck = [this] { foundation::spawn(_check()); };

    form->addWidget(fieldLabel(strings.fullName, card));
    _fullName = new InputButtonCustomInitvalue(
        fullName, [this](const QString& t) { _form.fullName = t; }, {}, card);
    _fullName->setObjectName(QStringLiteral("FullNameInput"));
    form->addWidget(_fullName);

    form->addWidget(fieldLabel(strings.email, card));
    _email = new InputButtonCustomInitvalue(
        email,
        [this, clear = clearOf(_email, true)](const QString& t) {
            _form.email = t;
            clear(t);
        },
        serverCheck, card);
    _email->setObjectName(QStringLiteral("EmailInput"));
    _email->field()->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    form->addWidget(_email);

    const auto passwordInput = [&](InputButtonCustom*& field, QString PasswordChangeForm::*member,
                                   bool check, const QString& name) {
        field = new InputButtonCustom(
            {.onChanged =
                 [this, member, clear = clearOf(field, check)](const QString& t) {
                     _form.*member = t;
                     clear(t);
                 },
             .onTap = serverCheck},
            card);
        field->setObjectName(name);
        form->addWidget(field);
    };
    form->addWidget(fieldLabel(strings.newPassword, card));
    passwordInput(_password, &PasswordChangeForm::password, true,
                  QStringLiteral("NewPasswordInput"));
    form->addWidget(fieldLabel(strings.confirmPassword, card));
    passwordInput(_confirm, &PasswordChangeForm::confirmPassword, true,
                  QStringLiteral("ConfirmPasswordInput"));
    form->addWidget(fieldLabel(strings.oldPassword, card));
    passwordInput(_old, &PasswordChangeForm::oldPassword, false,
                  QStringLiteral("OldPasswordInput"));

    form->addSpacing(8);
    _updateHolder = new QWidget(card);
    auto* holder = new QVBoxLayout(_updateHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    form->addWidget(_updateHolder, 0, Qt::AlignHCenter);
    _setSending(false);
    column->addWidget(card);
    column->addStretch(1);
    setBody(body);
}

void UpdateUserInformation::_setSending(bool sending) {
    _sending = sending;
    const auto& strings = ModuleLocalization::of(this);
    auto* button = new user_interface::BoxButton(
        {.onTap = [this] { submit(); }, .label = strings.update, .loading = sending, .width = 220},
        _updateHolder);
    button->setObjectName(QStringLiteral("UpdateButton"));
    if (_update) {
        delete _updateHolder->layout()->replaceWidget(_update, button);
        _update->deleteLater();
    } else {
        _updateHolder->layout()->addWidget(button);
    }
    _update = button;
    button->show();
    _updateHolder->layout()->activate();
}

QCoro::Task<> UpdateUserInformation::_check() {
    const auto alive = foundation::guard(this);
    const auto ticket = _checks.next(this);
    auto* repository = foundation::Scope::of(this).findOrBuild<ChangePasswordRepository>();
    if (!repository) co_return;
    try {
        const auto answer = co_await repository->validationInformation(
            _form.confirmPassword, _email->text(), _form.password);
        if (!alive || !ticket) co_return;  // a newer check answers for the fields
        const Error error = answer.error.value_or(Error{});
        const QString email = answer.success ? QString() : error.email.value_or(QString());
        const QString password = answer.success ? QString() : error.password.value_or(QString());
        const QString confirm =
            answer.success ? QString() : error.confirmPassword.value_or(QString());
        _email->setErrorText(email);
        _email->setShowCheckIcon(email.isEmpty());
        _password->setErrorText(password);
        _password->setShowCheckIcon(password.isEmpty());
        _confirm->setErrorText(confirm);
        _confirm->setShowCheckIcon(confirm.isEmpty());
    } catch (...) {
        // The check only advises; "Update" applies the rules itself.
    }
}

void UpdateUserInformation::_showRules(const PasswordRuleMessages& m) {
    _email->setErrorText(m.email);
    _password->setErrorText(m.password);
    _confirm->setErrorText(m.confirmPassword);
    _old->setErrorText(m.oldPassword);
}

void UpdateUserInformation::submit() {
    if (_sending) return;  // one change at a time
    const PasswordRuleMessages rules = checkPasswordChange(_form, ModuleLocalization::of(this));
    if (!rules.passes()) {
        _showRules(rules);
        return;
    }
    _setSending(true);
    foundation::spawn(_send(_form));
}

QCoro::Task<> UpdateUserInformation::_send(PasswordChangeForm form) {
    const auto alive = foundation::guard(this);
    auto* repository = foundation::Scope::of(this).findOrBuild<ChangePasswordRepository>();
    try {
        if (!repository) throw std::runtime_error("no profile repository");
        const auto answer = co_await repository->changePassword(
            form.confirmPassword, form.email, form.fullName, form.oldPassword, form.password);
        if (!alive) co_return;
        _setSending(false);
        if (answer.success) {
            _keepSavedAccount(form.password);
            _showSheet(true, ModuleLocalization::of(this).passwordUpdatedSuccessfully);
        } else {
            // The server's reasons as a sentence, never as a list's text form.
            QStringList errors;
            for (const auto& e : answer.errors)
                if (!e.trimmed().isEmpty()) errors << e.trimmed();
            _showSheet(false, errors.isEmpty() ? ModuleLocalization::of(this).unachievable
                                               : errors.join(QStringLiteral("\n")));
        }
    } catch (...) {
        if (!alive) co_return;
        _setSending(false);
        user_interface::MyToast::show(ModuleLocalization::of(this).unachievable,
                                      user_interface::MyToastType::fail);
    }
}

void UpdateUserInformation::_keepSavedAccount(const QString& password) {
    auto& scope = foundation::Scope::of(this);
    auto* saved = scope.findOrBuild<auth::SavedAccountsBloc>();
    auto* session = scope.findOrBuild<auth::AuthenticationBloc>();
    if (!saved || !session) return;
    const auth::Authentication& info = auth::informationOf(session->state());
    QStringList servers;
    if (auto* repository = foundation::Locator::instance().tryGet<auth::AuthRepository>()) {
        if (const auto url = repository->cacheUrl()) servers << *url;
        if (const auto url = repository->previousCacheUrl()) servers << *url;
    }
    for (const auto& [url, accounts] : auth::savedAccountsOf(saved->state())) {
        if (!servers.contains(url)) continue;
        for (const auto& account : accounts) {
            if (account.username != info.username) continue;
            auth::SavedAccount updated = account;
            updated.password = password;
            saved->add(auth::SaveAnAccount{updated, auth::SavedAccountType::existedButChange, url,
                                           account.displayName.value_or(info.fullName)});
        }
    }
}

void UpdateUserInformation::_showSheet(bool success, const QString& text) {
    auto* navigator = foundation::Navigator::of(this);
    if (!navigator) return;
    const auto& strings = ModuleLocalization::of(this);
    QPointer<UpdateUserInformation> self(this);
    auto* panel = new ResultSheet(success, text, strings.close, [self, success] {
        if (!self) return;
        if (success) {
            self->closeSuccess();
        } else if (self->_sheet) {
            foundation::Navigator::of(self)->removeRoute(self->_sheet);
        }
    });
    foundation::ModalOptions options;
    options.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    options.barrierDismissible = !success;
    options.canLeave = !success;
    _sheet = new foundation::ModalRoute(
        panel, options, foundation::RouteSettings{QStringLiteral("passwordResult")});
    navigator->push(_sheet);
}

void UpdateUserInformation::closeSuccess() {
    if (_sheet) {
        if (auto* navigator = foundation::Navigator::of(this)) navigator->removeRoute(_sheet);
    }
    // The old session ends here: its token is cleared with the stored login, and
    // the sign-out resets run when the session state turns signed out.
    if (auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>())
        session->add(auth::ResetAuthenticationEvent{});
}

}  // namespace menu

#include "moc_update_user_information.cpp"
