#pragma once

#include <QColor>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/presentation/widgets/images/network_picture.h"

namespace user_interface {

// A circular avatar loaded from a network address, with the person's initial
// as fallback, an optional ring, an optional badge at its lower right, and an
// optional tap that opens the full-screen viewer.
class MyNetworkAvatar : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        std::function<double(double)> sy;
        QString url;
        QVariant heroTag;
        QString badgeUrl;
        QVariant badgeHeroTag;
        QString name;
        std::optional<QColor> backgroundColor;
        std::optional<QColor> textColor;
        std::optional<double> size;
        bool canView = false;
        std::optional<QColor> borderColor;
    };

    explicit MyNetworkAvatar(Params params, QWidget* parent = nullptr);

    double diameter() const;
    double ringWidth() const;
    double fontSize() const;
    QString fallbackText() const { return NetworkPicture::placeholderText(_p.url, _p.name); }
    bool badgeFailed() const { return _badgeFailed; }
    bool badgeShown() const { return !_p.badgeUrl.isEmpty() && !_badgeFailed; }
    const NetworkPicture& picture() const { return _picture; }

    QSize sizeHint() const override;
    void _show();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

  private:
    double _sy(double v) const { return _p.sy ? _p.sy(v) : v; }

    Params _p;
    NetworkPicture _picture;
    NetworkPicture _badge;
    bool _badgeFailed = false;
};

}  // namespace user_interface
