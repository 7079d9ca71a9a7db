#pragma once

#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

// A full-width row: a glyph or picture and a one-line label (menu utilities, call settings).
class IconLabelButton : public Pressable {
    Q_OBJECT

  public:
    struct Params {
        QString icon;
        QString image;
        QString label;
        std::function<void()> onTap;
        Scale scale = Scale::current();
    };

    explicit IconLabelButton(Params params, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Params _p;
};

}  // namespace user_interface
