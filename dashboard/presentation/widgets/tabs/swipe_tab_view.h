#pragma once

#include <QPointF>
#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <vector>

#include "dashboard/presentation/widgets/tabs/custom_tab.h"
#include "user_interface/utils/relative_builder.h"

class QStackedWidget;
class QVariantAnimation;

namespace dashboard {

// A strip of `CustomTab` buttons of equal width over a stack of panes, driven by one index
// (the controller): a tap on a button, a horizontal drag across the panes or a sideways
// trackpad swipe moves it, and the strip and the panes follow every change. The panes slide
// in from the side they come from.
//
//     auto* tabs = new SwipeTabView({tr("Chat"), "ZNS"}, scale);
//     tabs->setPane(0, chatPage);
//     tabs->setPane(1, znsPage);
//     connect(tabs, &SwipeTabView::currentChanged, ...);
class SwipeTabView : public QWidget {
    Q_OBJECT

  public:
    explicit SwipeTabView(const QStringList& titles,
                          user_interface::Scale scale = user_interface::Scale::current(),
                          QWidget* parent = nullptr, int initialIndex = 0);

    int count() const { return int(_tabs.size()); }
    int currentIndex() const { return _index; }
    // Moves to `index` (clamped out: an index outside the tabs does nothing), sliding the
    // panes unless `animate` is false.
    void setCurrentIndex(int index, bool animate = true);

    // The pane shown under tab `index`; the view takes it over (a former pane is deleted).
    void setPane(int index, QWidget* pane);
    QWidget* pane(int index) const;
    CustomTab* tab(int index) const;
    QStackedWidget* stack() const { return _stack; }

    // Relabels the buttons (a language change); the count stays.
    void setTitles(const QStringList& titles);
    void setCorners(CustomTab::Corners corners);
    // A line of `thickness` between the strip and the panes that takes no height (none by
    // default).
    void setDivider(QColor colour, double thickness);

    // The distance a drag or a swipe must cover before it changes the tab.
    static constexpr int swipeDistance = 48;

  Q_SIGNALS:
    void currentChanged(int index);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _watch(QObject* object);
    void _slide(int from, int to);
    void _placeDivider();
    bool _wheel(class QWheelEvent* event);
    bool _scrollsSideways(QWidget* widget) const;

    user_interface::Scale _scale;
    std::vector<CustomTab*> _tabs;
    QWidget* _strip;
    QStackedWidget* _stack;
    QWidget* _divider;
    double _dividerThickness = 0;
    QWidget* _slideCover;
    QVariantAnimation* _slideAnimation;
    int _index = 0;

    // The drag in progress over the panes.
    bool _pressed = false;
    bool _dragging = false;
    QPointF _pressAt;
    // The sideways trackpad motion since the last swipe, and whether that gesture already
    // moved the tab (one gesture moves it once).
    double _wheelSum = 0;
    bool _wheelUsed = false;
    qint64 _lastWheelMs = 0;
};

}  // namespace dashboard
