#pragma once

#include <QObject>
#include <QTimer>
#include <functional>

#include "user_interface/utils/relative_builder.h"

class QAbstractScrollArea;
class QShortcut;
class QVariantAnimation;
class QWheelEvent;

namespace user_interface {

class PullIndicator;

// Pull to refresh on the desktop, for any scrolling list: the wheel or the
// trackpad turned on upwards while the list is at its top pulls an indicator
// down over the list's top edge, a ring that fills as the pull goes on. Let go
// (the trackpad's scroll ends, or the wheel rests a moment) past the mark and
// the list reloads; a shorter pull springs back and does nothing. F5 reloads
// too, while the list is shown.
//
//     PullToRefresh::attach(view, [this] { reload(); });
//
// A list whose reload takes a while keeps the ring turning at its resting place
// until the reload ends: its reload calls setRefreshing(true) when it starts one
// (a pull or F5 whose reload does not spring back at once), and tells followBusy()
// whether its holder is busy, then and at each of its states: the ring stops at the
// first state that is not busy after one that was.
//
//     pull = PullToRefresh::attach(view, [this] {
//         if (startReload()) { pull->setRefreshing(true); pull->followBusy(busy()); }
//     });
//     holder.listen(this, [this] { pull->followBusy(busy()); });
//
// The object lives as long as the list.
class PullToRefresh : public QObject {
    Q_OBJECT

  public:
    // How far to pull, in wheel units (120 is one notch of a mouse wheel).
    static constexpr int kPullDistance = 360;
    // How long the wheel rests before the pull counts as let go.
    static constexpr int kReleaseMs = 220;

    // `shortcutScope`: the widget whose window F5 is heard in while it is shown
    // (the list itself when null).
    static PullToRefresh* attach(QAbstractScrollArea* area, std::function<void()> onRefresh,
                                 QWidget* shortcutScope = nullptr, Scale scale = Scale::current());

    // How far the pull has gone, 0 when none (1 = the mark).
    double progress() const { return double(_pull) / kPullDistance; }
    bool armed() const { return _pull >= kPullDistance; }
    // The ring turns at its resting place while a reload runs (also one that no
    // pull started, such as F5); off, it springs back.
    void setRefreshing(bool refreshing);
    bool isRefreshing() const { return _refreshing; }
    // While refreshing: `busy` tells whether the list's holder still works at the reload
    // (a state delivered late from before it, not busy, does not stop the ring).
    void followBusy(bool busy);
    // The indicator over the list's top edge (hidden while nothing is pulled).
    QWidget* indicator() const;
    QShortcut* shortcut() const { return _shortcut; }

  Q_SIGNALS:
    void refreshRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh,
                  QWidget* shortcutScope, Scale scale);

    bool _onWheel(const QWheelEvent* wheel);
    void _release();
    void _fire();
    void _setPull(int pull);
    void _place();
    bool _atTop() const;

    // The list owns this object: both live as long as it (compared, never read,
    // while the list is taken down).
    QAbstractScrollArea* _area;
    QWidget* _viewport;
    std::function<void()> _onRefresh;
    Scale _scale;
    PullIndicator* _indicator = nullptr;
    QShortcut* _shortcut = nullptr;
    QTimer _rest;
    QVariantAnimation* _springBack = nullptr;
    QVariantAnimation* _turn = nullptr;  // the ring's turn while refreshing
    int _pull = 0;
    bool _refreshing = false;
    bool _sawBusy = false;   // the reload's busy state has been seen
    bool _momentum = false;  // a trackpad's glide after the fingers left: never a pull
};

}  // namespace user_interface
