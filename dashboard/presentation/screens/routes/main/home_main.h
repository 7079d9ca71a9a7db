#pragma once

#include <QPointer>
#include <QWidget>

#include "dashboard/presentation/widgets/charts/task_chart.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"

class QGridLayout;
class QLabel;
class QVBoxLayout;

namespace user_interface {
class MyNetworkAvatar;
}  // namespace user_interface

namespace dashboard {

class StickyHeaderArea;

// The older home, opened from the menu: a pinned greeting header over the switchboard
// banner, the ticket and task counters, the grid of the functions the agent may open,
// today's task chart and the personal KPI title, with the quick-create menu; every
// part shows only as the agent's permissions allow. The counters are fetched again
// when it opens.
class HomeMain : public QWidget {
    Q_OBJECT

  public:
    explicit HomeMain(QWidget* parent = nullptr);

    StickyHeaderArea* page() const { return _page; }
    QLabel* titleLine() const { return _title; }
    user_interface::MyNetworkAvatar* avatar() const { return _avatar; }
    QWidget* counters() const { return _counters; }
    QWidget* ticketCard() const { return _ticketCard; }
    QWidget* taskCard() const { return _taskCard; }
    // The "+N Mới" badge of new tickets: a tap opens the ticket list at their preset.
    QLabel* ticketBadge() const { return _ticketBadge; }
    QGridLayout* functionGrid() const { return _grid; }
    QWidget* chartCard() const { return _chartCard; }
    TaskChart* chart() const { return _chart; }
    QLabel* kpiTitle() const { return _kpi; }
    user_interface::UtilsButton* utilities() const { return _utils; }
    // The KPI title for `month` (1-12) in the language shown.
    QString kpiTitleFor(int month) const;

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* _buildHeader();
    QWidget* _buildContent();
    void _renderHeader(double progress);
    void _renderBanner();
    void _renderNumberStatistic();
    void _renderFunction();
    void _renderTaskChart();
    void _renderKPIChart();
    void _utilsBuilder();
    void _updateStatistic();

    StickyHeaderArea* _page = nullptr;
    QWidget* _headerBlock = nullptr;
    QLabel* _greeting = nullptr;
    QLabel* _title = nullptr;
    user_interface::MyNetworkAvatar* _avatar = nullptr;
    QVBoxLayout* _column = nullptr;
    QPointer<QWidget> _banner;
    QWidget* _bannerSlot = nullptr;
    QWidget* _counters = nullptr;
    QWidget* _ticketCard = nullptr;
    QWidget* _taskCard = nullptr;
    QLabel* _ticketBadge = nullptr;
    QLabel* _taskBadge = nullptr;
    QLabel* _incomplete = nullptr;
    QWidget* _gridHost = nullptr;
    QGridLayout* _grid = nullptr;
    QWidget* _chartCard = nullptr;
    QVBoxLayout* _chartLayout = nullptr;
    QPointer<TaskChart> _chart;
    qint64 _chartTotal = -1;
    QLabel* _kpi = nullptr;
    QPointer<user_interface::UtilsButton> _utils;
    double _progress = 0;
};

}  // namespace dashboard
