#pragma once

#include <QColor>
#include <QMargins>
#include <optional>

#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

class ThreeBounce;

// The rectangular text button of forms and empty states: filled red, or outlined when
// it has a border colour.
class BoxButton : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        std::function<void()> onTap;
        Scale scale = Scale::current();
        QString label;
        QString icon;
        bool loading = false;
        bool enabled = true;
        std::optional<QColor> borderColor;
        QMargins margin;
        std::optional<double> width;
    };

    explicit BoxButton(Params params, QWidget* parent = nullptr);

    const Params& params() const { return _p; }
    // A new label (the interface language changed).
    void setLabel(const QString& label);
    // The spinner in place of the content, and no presses, while `loading`.
    void setLoading(bool loading);
    ThreeBounce* spinner() const { return _spinner; }
    bool outlined() const { return _p.borderColor.has_value(); }
    QColor fill() const;          // transparent when outlined
    QColor borderPaint() const;   // invalid when filled
    QColor contentColor() const;  // label, icon or spinner colour as drawn
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    Params _p;
    ThreeBounce* _spinner = nullptr;
};

}  // namespace user_interface
