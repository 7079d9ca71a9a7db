/*
 * Declares two round buttons that share the Pressable base but not each other's parameters. Each
 * takes a Params struct once, at construction, and offers no setters, so a different look needs a
 * new button. The glyph button exposes its derived measures and colours; the picture button
 * exposes only its size hint.
 */
#pragma once

#include <QColor>
#include <QMargins>
#include <optional>

#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

// A large round glyph button (call controls, phonebook actions, dictation).
class MyIconCircleButton : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        Scale scale = Scale::current();
        QString icon;
        std::function<void()> onTap;
        std::optional<QColor> backgroundColor;
        std::optional<QColor> iconColor;
        // Sets the diameter in final pixels, without the scale, and the glyph follows at half of
        // it. Unset, both come from the scale.
        std::optional<double> size;
        std::optional<bool> hasBorder;  // given (either way): a white border
        QMargins margin;
    };

    explicit MyIconCircleButton(Params params, QWidget* parent = nullptr);

    double diameter() const;
    double glyphSize() const;
    double rippleRadius() const;
    QColor fillColor() const;
    QColor borderColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Params _p;
};

// A large round picture button of the call screens.
class MyIconImageCircleButton : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        Scale scale = Scale::current();
        QString image;
        std::function<void()> onTap;
        // When unset nothing is filled, unlike the glyph button, which falls back to a default
        // colour.
        std::optional<QColor> backgroundColor;
    };

    explicit MyIconImageCircleButton(Params params, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Params _p;
};

}  // namespace user_interface
