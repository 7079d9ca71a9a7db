#include "dashboard/presentation/widgets/creating_form/form_sections.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <algorithm>

#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

FormSectionHeader::FormSectionHeader(const QString& title, QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_StyledBackground, false);
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(int(user_interface::sx(12)), 0, int(user_interface::sx(12)), 0);
    _row->setSpacing(0);
    _title = new QLabel(title, this);
    _title->setAlignment(Qt::AlignCenter);
    _title->setFont(user_interface::interFont(user_interface::sy(20), 600));
    _row->addStretch(1);
    _row->addWidget(_title);
    _row->addStretch(1);
    setMinimumHeight(int(user_interface::sy(48)));
    setFixedHeight(int(user_interface::sy(48)));
}

// Takes ownership of `w` and deletes the widget it replaces at once. The early return matters when
// the same widget is set again, which would otherwise be deleted and then inserted. Index 0 is the
// left edge, -1 appends at the right.
void FormSectionHeader::_put(QPointer<QWidget>& slot, QWidget* w, int index) {
    if (slot == w) return;
    if (slot) {
        _row->removeWidget(slot);
        delete slot.data();
    }
    slot = w;
    if (!w) return;
    w->setParent(this);
    _row->insertWidget(index, w);
    // Changing the parent hides a widget, so it has to be shown again.
    w->show();
}

void FormSectionHeader::setLeading(QWidget* w) { _put(_leading, w, 0); }

void FormSectionHeader::setTrailing(QWidget* w) { _put(_trailing, w, -1); }

void FormSectionHeader::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(user_interface::colors::white));
    QColor line(user_interface::colors::black);
    line.setAlpha(20);
    p.fillRect(QRect(0, height() - 1, width(), 1), line);
}

PinnedSectionHeaders::PinnedSectionHeaders(QScrollArea* scroll) : QObject(scroll), _scroll(scroll) {
    // Scrolling moves the area's content as a whole, so a section gets no move event of its own;
    // the bar's signal covers that.
    connect(scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &PinnedSectionHeaders::place);
    scroll->viewport()->installEventFilter(this);
}

QWidget* PinnedSectionHeaders::add(QWidget* section, QWidget* header) {
    auto* standIn = new QWidget(section);
    // Measured once, here: a header that changes its height later keeps this one.
    standIn->setFixedHeight(std::max({header->minimumHeight(), header->sizeHint().height(), 1}));
    header->setParent(_scroll->viewport());
    header->show();
    header->raise();
    section->installEventFilter(this);
    standIn->installEventFilter(this);
    _entries.push_back({section, header, standIn});
    return standIn;
}

bool PinnedSectionHeaders::eventFilter(QObject*, QEvent* event) {
    switch (event->type()) {
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
        case QEvent::LayoutRequest:
            // Placed after the layouts settle, once for the burst.
            if (!_pending) {
                _pending = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        _pending = false;
                        place();
                    },
                    Qt::QueuedConnection);
            }
            break;
        default:
            break;
    }
    // The filter only observes; the widgets still get their events.
    return false;
}

void PinnedSectionHeaders::place() {
    QWidget* viewport = _scroll->viewport();
    for (const Entry& e : _entries) {
        if (!e.section || !e.header || !e.standIn) continue;
        const bool shown = e.section->isVisible();
        if (e.header->isVisible() != shown) e.header->setVisible(shown);
        if (!shown) continue;
        const QPoint top = e.standIn->mapTo(viewport, QPoint(0, 0));
        const int bottom = e.section->mapTo(viewport, QPoint(0, e.section->height())).y();
        const int h = e.standIn->height();
        const int y = top.y() >= 0 ? top.y() : std::min(0, bottom - h);
        e.header->setGeometry(top.x(), y, e.standIn->width(), h);
        e.header->raise();
    }
}

void animateFormScroll(QAbstractScrollArea* scroll, int value) {
    if (!scroll) return;
    QScrollBar* bar = scroll->verticalScrollBar();
    auto* slide = new QPropertyAnimation(bar, "value", bar);
    slide->setDuration(320);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    // No start value is set, so the slide begins at the bar's current position.
    slide->setEndValue(std::clamp(value, bar->minimum(), bar->maximum()));
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void scrollFormTo(QScrollArea* scroll, QWidget* target) {
    if (!scroll || !target || !scroll->widget()) return;
    // Measured within the content, so the current scroll position does not matter. `target` must
    // be inside that content, which a pinned header is not.
    const int y = target->mapTo(scroll->widget(), QPoint(0, 0)).y();
    const QWidget* window = scroll->window();
    const double windowHeight = window && window->height() > 0 ? window->height() : 1;
    // The offset is a share of the window's height applied to the viewport: 76 of 608 is 0.125, so
    // a 400 high viewport leaves 50, and a target at 500 scrolls to 450.
    const double alignment = user_interface::sy(76) / windowHeight;
    animateFormScroll(scroll, y - int(alignment * scroll->viewport()->height()));
}

}  // namespace dashboard

#include "moc_form_sections.cpp"
