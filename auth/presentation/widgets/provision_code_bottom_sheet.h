#pragma once

#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/dialog/dialogs.h"

namespace user_interface {
class TextFieldWidget;
class SolidButtonWidget;
}  // namespace user_interface

namespace auth {

// The sheet where the agent types the provisioning code. "Confirm" hands the
// code, trimmed, to the confirm action; the sheet neither checks the code nor
// closes itself.
class ProvisionCodeBottomSheet : public QWidget {
    Q_OBJECT

  public:
    explicit ProvisionCodeBottomSheet(std::function<void(const QString&)> onConfirm,
                                      QWidget* parent = nullptr);

    user_interface::TextFieldWidget* codeField() const { return _field; }
    user_interface::SolidButtonWidget* confirmButton() const { return _confirm; }

  private:
    user_interface::TextFieldWidget* _field = nullptr;
    user_interface::SolidButtonWidget* _confirm = nullptr;
};

// Announces a provisioned account and offers to sign in with it: "Cancel"
// only closes it, "Login" closes it and then signs in.
class ProvisionCodeDialog : public user_interface::SuccessDialog {
    Q_OBJECT

  public:
    ProvisionCodeDialog(const QString& fullName, const QString& sipAlias,
                        std::function<void()> onLogin, QWidget* parent = nullptr);

  private:
    static QList<QWidget*> _content(const QString& fullName, const QString& sipAlias);
};

}  // namespace auth
