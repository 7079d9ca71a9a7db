#pragma once

#include <QListView>
#include <QScrollBar>
#include <algorithm>

namespace user_interface {

// A list view whose rows end with a free space of `end` pixels: the space scrolls with the
// rows (so rows pass under a floating button and the last one can be read above it) instead
// of standing as a band under the viewport. Per-pixel scrolling.
class EndSpacedListView : public QListView {
  public:
    explicit EndSpacedListView(int end, QWidget* parent = nullptr) : QListView(parent), _end(end) {
        setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    }

    int endSpace() const { return _end; }
    void setEndSpace(int end) {
        _end = end;
        updateGeometries();
    }

  protected:
    void updateGeometries() override {
        QListView::updateGeometries();
        if (model() == nullptr || model()->rowCount(rootIndex()) == 0) return;
        QScrollBar* bar = verticalScrollBar();
        const int range = std::max(0, contentsSize().height() + _end - viewport()->height());
        if (bar->maximum() != range) bar->setRange(0, range);
    }

  private:
    int _end;
};

}  // namespace user_interface
