#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/utils/relative_builder.h"

namespace user_interface {

class BoxButton;
class SolidButtonWidget;

// The confirmation sheet's body: title, message, accept and reject buttons. The buttons
// run the caller's actions and do not close the sheet; a change of the interface
// language closes it without calling either.
class Confirmation : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        Scale scale = Scale::current();
        QString title;
        QString message;
        std::function<void()> onAccept;
        std::function<void()> onReject;
        std::optional<QString> acceptText;
        std::optional<QString> rejectText;
    };

    explicit Confirmation(Params params, QWidget* parent = nullptr);

    BoxButton* acceptButton() const { return _accept; }
    BoxButton* rejectButton() const { return _reject; }

  private:
    BoxButton* _accept;
    BoxButton* _reject;
};

// The unscaled confirmation of the second kind (a solid accept button and a text
// reject button).
class ConfirmationV2 : public QWidget {
    Q_OBJECT

  public:
    ConfirmationV2(const QString& title, const QString& message, std::function<void()> onAccept,
                   std::function<void()> onReject, QWidget* parent = nullptr);

    SolidButtonWidget* acceptButton() const { return _accept; }
    QWidget* rejectButton() const { return _reject; }

  private:
    SolidButtonWidget* _accept;
    QWidget* _reject;
};

// Closes the sheet or dialog holding `widget` whenever the interface language changes.
void closeOnLanguageChange(QWidget* widget);

}  // namespace user_interface
