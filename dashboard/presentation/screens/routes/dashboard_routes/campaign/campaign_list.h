#pragma once

#include <QWidget>

class QTimer;

namespace dashboard {

class CampaignCounters;
class CampaignInfoCard;
class DashboardListScreen;

// The older campaign list ("Chương trình"): the campaigns as painted cards, searched on
// the server, paged while scrolling; each card's counters are fetched once per opening.
class CampaignList : public QWidget {
    Q_OBJECT

  public:
    explicit CampaignList(QWidget* parent = nullptr);

    DashboardListScreen* screen() const { return _screen; }
    CampaignCounters* counters() const { return _counters; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    DashboardListScreen* _screen = nullptr;
    CampaignCounters* _counters = nullptr;
    CampaignInfoCard* _card = nullptr;
    QTimer* _bounce = nullptr;
};

}  // namespace dashboard
