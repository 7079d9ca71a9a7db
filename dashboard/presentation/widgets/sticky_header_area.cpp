/*
 * Keeps a header pinned over the top of a scroll area and turns the vertical bar's position into
 * two signals, one for the band's progress and one for resting at the end. The bar's value and its
 * range feed the same handler, so a body that grows or shrinks updates both without a scroll.
 */
#include "dashboard/presentation/widgets/sticky_header_area.h"

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

namespace dashboard {

StickyHeaderArea::StickyHeaderArea(QWidget* header, QWidget* body, double bandHeight,
                                   QWidget* parent)
    : QWidget(parent), _header(header), _band(bandHeight) {
    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->setWidget(body);
    _header->setParent(this);
    _header->raise();
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _onScrolled(); });
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _onScrolled(); });
}

void StickyHeaderArea::resizeEvent(QResizeEvent*) {
    _scroll->setGeometry(rect());
    _header->setGeometry(0, 0, width(), _header->sizeHint().height());
    _header->raise();
}

void StickyHeaderArea::_onScrolled() {
    const QScrollBar* bar = _scroll->verticalScrollBar();
    // With a band of 80, a bar value of 20 gives 0.25 and 200 is clamped to 1. A band of zero or
    // less counts as scrolled away, which also avoids dividing by zero.
    const double progress = _band > 0 ? std::clamp(bar->value() / _band, 0.0, 1.0) : 1.0;
    if (progress != _progress) {
        _progress = progress;
        Q_EMIT progressChanged(progress);
    }
    // A body that fits has a maximum of 0 and does not count as being at its end.
    const bool atEnd = bar->maximum() > 0 && bar->value() >= bar->maximum();
    if (atEnd != _atEnd) {
        _atEnd = atEnd;
        Q_EMIT atEndChanged(atEnd);
    }
}

void StickyHeaderArea::scrollToTop() {
    auto* slide = new QPropertyAnimation(_scroll->verticalScrollBar(), "value", this);
    slide->setDuration(320);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    // No start value is set, so the slide begins at the bar's current position.
    slide->setEndValue(0);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

}  // namespace dashboard
