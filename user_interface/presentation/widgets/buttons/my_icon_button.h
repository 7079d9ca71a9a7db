#pragma once

#include <QColor>
#include <QMargins>
#include <optional>

#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

class ThreeBounce;

enum class MyIconButtonType { opacity, inkWell };

// A glyph or picture button, bare or on a filled face.
class MyIconButton : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        QString icon;   // a glyph; when empty `image` is drawn
        QString image;  // an asset path
        Scale scale = Scale::current();
        std::optional<QColor> color;
        std::optional<QColor> backgroundColor;
        MyIconButtonType type = MyIconButtonType::opacity;
        std::function<void()> onTap;
        QMargins margin;
        std::optional<double> padding;  // the same on every side
        std::optional<double> size;
        bool noBackground = false;
        bool loading = false;
        bool hasShadow = false;
    };

    explicit MyIconButton(Params params, QWidget* parent = nullptr);

    const Params& params() const { return _p; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }
    // What is drawn (for tests and the gallery).
    QColor faceFill() const;     // invalid when the face has no fill
    QColor surfaceFill() const;  // the ink surface's fill (inkWell), invalid when none
    QColor foreground() const;
    ThreeBounce* spinner() const { return _spinner; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QSizeF _contentSize() const;
    QSizeF _faceSize() const;
    bool _filled() const { return !_p.noBackground; }

    Params _p;
    ThreeBounce* _spinner = nullptr;
};

}  // namespace user_interface
