#pragma once

#include <QPointer>
#include <QWidget>

#include "dashboard/presentation/widgets/sip/sip_status_banners.h"

class QHBoxLayout;

namespace dashboard {

// A child with a red count in its top-right corner ("99+" above 99; nothing at 0).
class TopRightBadge : public QWidget {
    Q_OBJECT

  public:
    explicit TopRightBadge(QWidget* parent = nullptr);
    void setCount(qint64 count);
    qint64 count() const { return _count; }
    QString badgeText() const;
    QSize sizeHint() const override { return {36, 36}; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    qint64 _count = 0;
};

// The home's header: a white panel with round lower corners holding, at its right end,
// the switchboard banner of the agent's account (none without a complete account) and
// the notification bell, which opens the notifications tab.
class AppbarMain1 : public QWidget {
    Q_OBJECT

  public:
    explicit AppbarMain1(QWidget* parent = nullptr);

    SipStatusBanner* banner() const { return _banner; }
    TopRightBadge* bell() const { return _bell; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _refreshBanner();

    QHBoxLayout* _row = nullptr;
    QPointer<SipStatusBanner> _banner;
    TopRightBadge* _bell = nullptr;
};

}  // namespace dashboard
