#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QShortcut>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <optional>

#include "user_interface/utils/color.h"

namespace user_interface {

// The ring over the list's top edge: grey while the pull is short of the mark,
// filling with the brand colour as it goes; past the mark a full ring on a
// brand disc, the sign that letting go reloads.
class PullIndicator : public QWidget {
  public:
    explicit PullIndicator(QWidget* parent) : QWidget(parent) {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        hide();
    }
    void setProgress(double progress) {
        _progress = progress;
        update();
    }
    // While a reload runs: a three-quarter ring turned by `degrees`; none: the pull's ring.
    void setTurn(std::optional<double> degrees) {
        _turn = degrees;
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double side = std::min(width(), height());
        const QRectF disc(1, 1, side - 2, side - 2);
        const bool armed = _progress >= 1 || _turn;
        p.setPen(QPen(QColor::fromRgba(colors::line), 1));
        p.setBrush(QColor::fromRgba(armed ? colors::brand : colors::white));
        p.drawEllipse(disc);
        const double inset = side * 0.25;
        const QRectF ring = disc.adjusted(inset, inset, -inset, -inset);
        const QColor ink = QColor::fromRgba(armed ? colors::white : colors::brand);
        QPen pen(ink, std::max(1.5, side / 14));
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        if (_turn) {
            p.drawArc(ring, int((90 - *_turn) * 16), -270 * 16);
            return;
        }
        // The ring fills clockwise from the top; at the mark an arrow head shows
        // the turn a reload makes.
        const int span = -int(std::clamp(_progress, 0.0, 1.0) * 300 * 16);
        p.drawArc(ring, 90 * 16, span);
        if (armed) {
            const QPointF tip(ring.center().x(), ring.top());
            const double a = side / 9;
            QPainterPath head;
            head.moveTo(tip + QPointF(-a, -a));
            head.lineTo(tip);
            head.lineTo(tip + QPointF(-a, a));
            p.drawPath(head);
        }
    }

  private:
    double _progress = 0;
    std::optional<double> _turn;
};

PullToRefresh* PullToRefresh::attach(QAbstractScrollArea* area, std::function<void()> onRefresh,
                                     QWidget* shortcutScope, Scale scale) {
    if (!area) return nullptr;
    return new PullToRefresh(area, std::move(onRefresh), shortcutScope, std::move(scale));
}

PullToRefresh::PullToRefresh(QAbstractScrollArea* area, std::function<void()> onRefresh,
                             QWidget* shortcutScope, Scale scale)
    : QObject(area),
      _area(area),
      _viewport(area->viewport()),
      _onRefresh(std::move(onRefresh)),
      _scale(std::move(scale)) {
    _indicator = new PullIndicator(area);
    const int side = int(_scale.sy(36));
    _indicator->resize(side, side);
    _viewport->installEventFilter(this);
    area->installEventFilter(this);

    _rest.setSingleShot(true);
    _rest.setInterval(kReleaseMs);
    connect(&_rest, &QTimer::timeout, this, &PullToRefresh::_release);

    _springBack = new QVariantAnimation(this);
    _springBack->setDuration(160);
    _springBack->setEasingCurve(QEasingCurve::OutCubic);
    connect(_springBack, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _setPull(v.toInt()); });

    _turn = new QVariantAnimation(this);
    _turn->setDuration(900);
    _turn->setStartValue(0.0);
    _turn->setEndValue(360.0);
    _turn->setLoopCount(-1);
    connect(_turn, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _indicator->setTurn(v.toDouble()); });

    _shortcut = new QShortcut(QKeySequence::Refresh, shortcutScope ? shortcutScope : area);
    connect(_shortcut, &QShortcut::activated, this, [this] { _fire(); });
}

void PullToRefresh::followBusy(bool busy) {
    if (!_refreshing) return;
    if (busy)
        _sawBusy = true;
    else if (_sawBusy)
        setRefreshing(false);
}

void PullToRefresh::setRefreshing(bool refreshing) {
    if (refreshing == _refreshing) return;
    _refreshing = refreshing;
    _sawBusy = false;
    _rest.stop();
    _springBack->stop();
    if (refreshing) {
        // At its resting place, turning.
        _setPull(kPullDistance);
        _indicator->setTurn(0.0);
        _turn->start();
        return;
    }
    _turn->stop();
    _indicator->setTurn(std::nullopt);
    _springBack->setStartValue(_pull);
    _springBack->setEndValue(0);
    _springBack->start();
}

void PullToRefresh::_fire() {
    // The reload may keep the ring turning (setRefreshing) before this returns.
    if (_onRefresh) _onRefresh();
    Q_EMIT refreshRequested();
}

QWidget* PullToRefresh::indicator() const { return _indicator; }

bool PullToRefresh::_atTop() const {
    const QScrollBar* bar = _area->verticalScrollBar();
    return !bar || bar->value() <= bar->minimum();
}

bool PullToRefresh::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _viewport && event->type() == QEvent::Wheel)
        return _onWheel(static_cast<const QWheelEvent*>(event));
    if (watched == _area && (event->type() == QEvent::Resize))
        _place();
    else if (watched == _area && event->type() == QEvent::Hide && _pull > 0 && !_refreshing) {
        // A list put away mid-pull forgets the pull.
        _rest.stop();
        _springBack->stop();
        _setPull(0);
    }
    return false;
}

// True when the wheel went into the pull (the list does not scroll by it).
bool PullToRefresh::_onWheel(const QWheelEvent* wheel) {
    // While a reload runs the list scrolls as ever; nothing is pulled.
    if (_refreshing) return false;
    const Qt::ScrollPhase phase = wheel->phase();
    if (phase == Qt::ScrollBegin) _momentum = false;
    if (phase == Qt::ScrollMomentum) {
        // The fingers left the trackpad: that is the release; the glide pulls nothing.
        const bool pulled = !_momentum && _pull > 0;
        if (pulled) _release();
        _momentum = true;
        return pulled;
    }
    if (phase == Qt::ScrollEnd) {
        if (_pull == 0) return false;
        _release();
        return true;
    }
    const int dy = wheel->angleDelta().y();
    if (_springBack->state() == QAbstractAnimation::Running) _springBack->stop();
    if (_pull == 0 && (dy <= 0 || !_atTop())) return false;
    // Turning back down while pulling takes the pull back first.
    _setPull(std::max(0, _pull + dy));
    if (_pull > 0)
        _rest.start();
    else
        _rest.stop();
    return true;
}

void PullToRefresh::_release() {
    _rest.stop();
    if (armed()) _fire();
    if (_refreshing) return;  // the reload keeps the ring until it ends
    _springBack->stop();
    _springBack->setStartValue(_pull);
    _springBack->setEndValue(0);
    _springBack->start();
}

void PullToRefresh::_setPull(int pull) {
    // Pulled on past the mark the ring stays at it.
    _pull = std::min(pull, kPullDistance * 3 / 2);
    _indicator->setProgress(progress());
    _indicator->setVisible(_pull > 0);
    if (_pull > 0) {
        _place();
        _indicator->raise();
    }
}

void PullToRefresh::_place() {
    const QRect port = _viewport->geometry();
    const int side = _indicator->width();
    // From just above the edge down to its resting place as the pull reaches the mark.
    const double travel = side + _scale.sy(16);
    const double drop = std::min(1.0, progress()) * travel;
    _indicator->move(port.left() + (port.width() - side) / 2, port.top() - side + int(drop));
}

}  // namespace user_interface

#include "moc_pull_to_refresh.cpp"
