#pragma once

#include <QWidget>

class QScrollArea;

namespace dashboard {

// A page whose header stays pinned over a scrolling body and tells how far its top band
// has scrolled away (0 at rest, 1 once the body has moved by the band's height or more)
// and whether the body rests at its end. Both are reported only when they change.
class StickyHeaderArea : public QWidget {
    Q_OBJECT

  public:
    StickyHeaderArea(QWidget* header, QWidget* body, double bandHeight, QWidget* parent = nullptr);

    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* header() const { return _header; }
    double progress() const { return _progress; }
    bool atEnd() const { return _atEnd; }
    // Scrolls the body back to its top over 320 ms.
    void scrollToTop();

  Q_SIGNALS:
    void progressChanged(double progress);
    void atEndChanged(bool atEnd);

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _onScrolled();

    QWidget* _header;
    QScrollArea* _scroll;
    double _band;
    double _progress = 0;
    bool _atEnd = false;
};

}  // namespace dashboard
