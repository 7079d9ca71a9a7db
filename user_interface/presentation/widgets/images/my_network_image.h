#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/presentation/widgets/images/network_picture.h"

namespace user_interface {

// A rectangular network picture with curved corners, the same fallback text
// as the avatar, and an optional tap that opens the viewer at its drawn size.
class MyNetworkImage : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        std::function<double(double)> sy;
        QString url;
        QString name;
        std::optional<QColor> backgroundColor;
        bool canView = false;
        std::optional<double> height;  // free when absent
        std::optional<double> width;   // free when absent; infinity fills the row
        std::optional<double> radius;
    };

    explicit MyNetworkImage(Params params, QWidget* parent = nullptr);

    double fontSize() const;
    QString fallbackText() const { return NetworkPicture::placeholderText(_p.url, _p.name); }
    const NetworkPicture& picture() const { return _picture; }
    QSizeF measuredSize() const { return _measured; }

    QSize sizeHint() const override;
    void _show();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void showEvent(QShowEvent*) override;

  private:
    double _sy(double v) const { return _p.sy ? _p.sy(v) : v; }

    Params _p;
    NetworkPicture _picture;
    QSizeF _measured;  // taken once, after the first frame
    bool _measuredOnce = false;
};

// A square shimmering placeholder with a picture icon, shown while a picture loads.
class ShimmerImageCard : public QWidget {
    Q_OBJECT
  public:
    ShimmerImageCard(std::function<double(double)> sy, std::optional<QColor> baseColor = {},
                     std::optional<QColor> highlightColor = {}, QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return w; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void timerEvent(QTimerEvent*) override;
    void showEvent(QShowEvent*) override;
    void hideEvent(QHideEvent*) override;

  private:
    double _sy(double v) const { return _syFn ? _syFn(v) : v; }
    std::function<double(double)> _syFn;
    QColor _base, _highlight;
    int _timer = 0;
    double _phase = 0;
};

}  // namespace user_interface
