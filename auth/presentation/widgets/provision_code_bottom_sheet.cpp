/*
 * Builds the provisioning code form and the dialog shown for a provisioned account. The sheet
 * stacks a masked code field and a confirm button; a press reads the field and passes its text to
 * the caller's action, which decides what follows. The dialog adds little to its base: the rows,
 * the two button texts and the login action are all handed over at construction.
 */
#include "auth/presentation/widgets/provision_code_bottom_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/notify_widget.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/dialog/dialog_frame.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"

namespace auth {

ProvisionCodeBottomSheet::ProvisionCodeBottomSheet(std::function<void(const QString&)> onConfirm,
                                                   QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("ProvisionCodeBottomSheet"));
    const auto& strings = ModuleLocalization::of(parent);
    user_interface::TextFieldWidget::Params params;
    params.label = strings.provisionCode;
    params.hint = strings.enterProvisionCode;
    params.isPassword = true;
    params.enableSuggestions = true;
    params.showValidity = false;
    _field = new user_interface::TextFieldWidget(params);
    _field->setObjectName(QStringLiteral("provisionCodeField"));

    auto* gap = new QWidget;
    gap->setFixedHeight(24);
    user_interface::SolidButtonWidget::Params button;
    button.text = strings.confirm;
    button.borderRadius = 24;
    // The button's action and the focus timer hold the field weakly, so either one does nothing
    // once the field is gone.
    QPointer<user_interface::TextFieldWidget> field(_field);
    button.onPressed = [field, onConfirm] {
        if (!field) return;
        // The focus leaves the field before the action runs. Only the ends are trimmed: " VT 1 "
        // arrives as "VT 1", and an empty field is passed on as an empty string.
        field->input()->clearFocus();
        if (onConfirm) onConfirm(field->text().trimmed());
    };
    _confirm = new user_interface::SolidButtonWidget(button);
    _confirm->setObjectName(QStringLiteral("provisionConfirm"));
    auto* bottom = new QWidget;
    bottom->setFixedHeight(16);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new user_interface::BottomSheetBody(strings.provisionCode,
                                                          {_field, gap, _confirm, bottom}, this));

    // The code field takes the keyboard focus once the sheet is up.
    QTimer::singleShot(0, _field, [field] {
        // The zero timer fires when control is back in the event loop, after this constructor has
        // returned; a focus request made inside it would come before the sheet is shown.
        if (field) field->input()->setFocus();
    });
}

// Static because it runs while the base class is still being given its arguments, before there is
// a dialog to use as parent; hence the null parents and the strings looked up without a widget.
QList<QWidget*> ProvisionCodeDialog::_content(const QString& fullName, const QString& sipAlias) {
    const auto& strings = ModuleLocalization::of();
    auto* gap = new QWidget;
    gap->setFixedHeight(10);
    auto* name = user_interface::kitLabel(fullName, 17, 700, nullptr);
    name->setObjectName(QStringLiteral("provisionedName"));
    auto* alias = user_interface::kitLabel(sipAlias, 17, 700, nullptr);
    alias->setObjectName(QStringLiteral("provisionedAlias"));
    return {user_interface::kitLabel(strings.activateAccountSuccessfully, 17, 700, nullptr),
            user_interface::kitLabel(strings.youCanNowLoginWithThis, 17, 500, nullptr), gap, name,
            alias};
}

ProvisionCodeDialog::ProvisionCodeDialog(const QString& fullName, const QString& sipAlias,
                                         std::function<void()> onLogin, QWidget* parent)
    : user_interface::SuccessDialog(_content(fullName, sipAlias), ModuleLocalization::of().cancel,
                                    ModuleLocalization::of().login, std::move(onLogin), parent) {
    setObjectName(QStringLiteral("ProvisionCodeDialog"));
}

}  // namespace auth

#include "moc_provision_code_bottom_sheet.cpp"
