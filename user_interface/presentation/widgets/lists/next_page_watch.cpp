#include "user_interface/presentation/widgets/lists/next_page_watch.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <utility>

namespace user_interface {

NextPageWatch* NextPageWatch::attach(QAbstractScrollArea* area, Params params) {
    if (!area) return nullptr;
    return new NextPageWatch(area, std::move(params));
}

NextPageWatch::NextPageWatch(QAbstractScrollArea* area, Params params)
    : QObject(area), _area(area), _viewport(area->viewport()), _p(std::move(params)) {
    QScrollBar* bar = area->verticalScrollBar();
    // A value moved by a new range (a shorter list, a loading row that went, the view
    // grown) is no scroll of the agent's: the bar emits the range first, then the value
    // it was pressed back into.
    connect(bar, &QScrollBar::valueChanged, this,
            [this] { _later(!std::exchange(_clamping, false), false); });
    // The range follows the rows as they are laid out: no new layout from here.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int min, int max) {
        _clamping = bar->value() < min || bar->value() > max;
        _later(false, false);
    });
    _viewport->installEventFilter(this);
}

void NextPageWatch::check() { _later(false, true); }

bool NextPageWatch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _viewport && event->type() == QEvent::Resize) _later(false, false);
    return QObject::eventFilter(watched, event);
}

void NextPageWatch::_later(bool scrolled, bool layOut) {
    _scrolled = _scrolled || scrolled;
    _layOut = _layOut || layOut;
    if (_pending) return;
    _pending = true;
    QTimer::singleShot(0, this, [this] {
        _pending = false;
        _run();
    });
}

void NextPageWatch::_run() {
    const bool scrolled = std::exchange(_scrolled, false);
    const bool layOut = std::exchange(_layOut, false);
    if (!_p.ask || (_p.hasRows && !_p.hasRows())) return;
    if (_p.failed && _p.failed() && !scrolled) return;
    // New rows are measured as laid out now (the range lags them until the next layout).
    if (layOut || _p.nearEnd)
        if (auto* view = qobject_cast<QAbstractItemView*>(_area)) view->doItemsLayout();
    if (_p.nearEnd) {
        if (_p.nearEnd()) _p.ask();
        return;
    }
    // The agent's scroll near the end asks; so do rows that leave nothing to scroll.
    const QScrollBar* bar = _area->verticalScrollBar();
    if (bar->maximum() <= 0 || (scrolled && bar->value() >= bar->maximum() - _p.ahead)) _p.ask();
}

}  // namespace user_interface

#include "moc_next_page_watch.cpp"
