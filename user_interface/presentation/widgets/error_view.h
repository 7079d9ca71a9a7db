#pragma once

#include <QWidget>
#include <optional>

#include "user_interface/utils/relative_builder.h"

class QLabel;

namespace user_interface {

class BoxButton;

// What a list or picker shows instead of its content when there is nothing to show or
// loading failed: an optional icon and title, the message, and an optional button.
class ErrorView : public QWidget {
    Q_OBJECT

  public:
    struct Params {
        QString icon;  // a glyph or picture path; empty: none
        std::optional<QString> title;
        QString message;
        Scale scale = Scale::current();
        BoxButton* button = nullptr;  // taken over
    };

    explicit ErrorView(Params params, QWidget* parent = nullptr);

    QWidget* iconView() const { return _icon; }
    QLabel* titleLabel() const { return _title; }
    QLabel* messageLabel() const { return _message; }

  private:
    QWidget* _icon = nullptr;
    QLabel* _title = nullptr;
    QLabel* _message = nullptr;
};

}  // namespace user_interface
