/*
 * Declares two round buttons that are set up once through a Params value and have no setters of
 * their own. The look is derived from the stored Params, while the tap callback is passed on to
 * Pressable at construction.
 */
#pragma once

#include <optional>

#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

// A tinted round glyph with an optional caption below (quick actions of details).
class SameColorIconButton : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        // Takes precedence over the image when both are set.
        QString icon;
        QString image;
        Scale scale = Scale::current();
        QString label;  // empty: no caption
        QColor color = QColor::fromRgba(colors::brand);
        QColor labelColor = Qt::black;
        std::function<void()> onTap;
        // Stops the pointer handling at construction and lowers the alpha of circle, glyph and
        // caption when painting.
        bool disabled = false;
        double scaleFactor = 1;
        // Not multiplied by scale or scaleFactor; the ring around the glyph still follows both.
        std::optional<double> iconSize;
        std::optional<double> labelSize;
    };

    explicit SameColorIconButton(Params params, QWidget* parent = nullptr);

    QString label() const { return _p.label; }
    QColor circleFill() const;
    QColor glyphColor() const;
    QColor captionColor() const;
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    double _iconSize() const;
    double _labelSize() const;
    Params _p;
};

// A plain white round picture button (customer conversation action bar).
class SameColorIconButtonSecond : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        QString image;
        Scale scale = Scale::current();
        std::function<void()> onTap;
        double scaleFactor = 1;
    };

    explicit SameColorIconButtonSecond(Params params, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Params _p;
};

}  // namespace user_interface
