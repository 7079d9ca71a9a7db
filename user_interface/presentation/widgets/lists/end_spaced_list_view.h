#pragma once

#include <QListView>
#include <QScrollBar>
#include <QSignalBlocker>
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
    // The list view sets its own range first; the end space is added to it out of the
    // bar's hearing, so that a layout that ends where it began tells nobody of a range
    // change (nor clamps the place the agent reads to the shorter range in between).
    void updateGeometries() override {
        QScrollBar* bar = verticalScrollBar();
        const int minimum = bar->minimum(), maximum = bar->maximum(), value = bar->value();
        {
            const QSignalBlocker quiet(bar);
            QListView::updateGeometries();
            if (model() != nullptr && model()->rowCount(rootIndex()) > 0) {
                const int range =
                    std::max(0, contentsSize().height() + _end - viewport()->height());
                if (bar->maximum() != range) bar->setRange(0, range);
                bar->setValue(value);
            }
        }
        if (bar->minimum() != minimum || bar->maximum() != maximum)
            Q_EMIT bar->rangeChanged(bar->minimum(), bar->maximum());
        if (bar->value() != value) Q_EMIT bar->valueChanged(bar->value());
    }

  private:
    int _end;
};

}  // namespace user_interface
