/*
 * Builds a floating main button that opens a column of actions, or a lone button when there is
 * exactly one item. Opening and closing run in timed steps: the height and turn animations start
 * at once, the rows and backdrop change after stepMs, and the final state follows after another
 * stepMs. _expanded says whether the rows exist, while _closed says whether the widget is masked
 * down to its main button, so both are false during parts of a transition. The animations write
 * the shown values, and _layout turns these into geometry.
 */
#include "user_interface/presentation/widgets/buttons/utils_button.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVariantAnimation>
#include <cmath>

#include "foundation/nav/route.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {

// A round button: fill, glyph or picture (tinted white), optional label chip on its left.
class RoundAction : public Pressable {
  public:
    RoundAction(QColor fill, QColor shadow, double padding, double glyph, const Scale& s,
                QWidget* parent)
        : Pressable(parent), _fill(fill), _shadow(shadow), _padding(padding), _glyph(glyph), _s(s) {
        setFeedback(PressFeedback::fade);
    }
    QString icon, image, label;
    double turns = 0;
    double circle() const { return _glyph + 2 * _padding; }
    // Text, padding on both sides and the gap to the circle. paintEvent builds the chip from the
    // same parts, so the two have to change together.
    double chipWidth() const {
        if (label.isEmpty()) return 0;
        return QFontMetricsF(interFont(_s.sy(16), 500)).horizontalAdvance(label) + 2 * _s.sx(8) +
               _s.sx(8);
    }
    // Leaves room for the shadow on all sides. With sy(n) equal to n, the main button has a circle
    // of 28 + 2 * 12 = 52 and a box of 52 + 2 * 10 = 72.
    QSize sizeHint() const override {
        const double blur = _s.sy(8) + _s.sy(2);
        return QSize(int(std::ceil(chipWidth() + circle() + 2 * blur)),
                     int(std::ceil(circle() + 2 * blur)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Set before anything is drawn, so that chip, shadows, circle and glyph fade together.
        p.setOpacity(faceOpacity());
        const double blur = _s.sy(8) + _s.sy(2);
        const double d = circle();
        // Measured from the right edge, so the circle stays in place whatever the label's length.
        const QRectF c(width() - blur - d, blur, d, d);
        if (!label.isEmpty()) {
            const QFont font = interFont(_s.sy(16), 500);
            QFontMetricsF fm(font);
            const double w = fm.horizontalAdvance(label) + 2 * _s.sx(8);
            const double h = fm.height() + 2 * _s.sy(4);
            const QRectF chip(c.left() - _s.sx(8) - w, c.center().y() - h / 2, w, h);
            paintShadow(p, chip, _s.sy(4), _shadow, _s.sy(8), _s.sy(2));
            p.setPen(Qt::NoPen);
            p.setBrush(Qt::white);
            p.drawRoundedRect(chip, _s.sy(4), _s.sy(4));
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(chip, Qt::AlignCenter, label);
        }
        paintShadow(p, c, d / 2, _shadow, _s.sy(8), _s.sy(2));
        p.setPen(Qt::NoPen);
        p.setBrush(_fill);
        p.drawEllipse(c);
        const QString path = icon.isEmpty() ? image : icon;
        if (path.isEmpty()) return;
        p.save();
        // With the origin at the circle's centre, the glyph turns on the spot; 0.125 turns are 45
        // degrees.
        p.translate(c.center());
        p.rotate(turns * 360.0);
        const QRectF g(-_glyph / 2, -_glyph / 2, _glyph, _glyph);
        p.drawPixmap(g.topLeft(), assetPixmap(path, g.size(), Qt::white, devicePixelRatioF()));
        p.restore();
    }

  private:
    QColor _fill, _shadow;
    double _padding, _glyph;
    Scale _s;
};

}  // namespace

UtilsButton::UtilsButton(Params params, QWidget* parent)
    : QWidget(parent),
      _p(std::move(params)),
      _height(new QVariantAnimation(this)),
      _turn(new QVariantAnimation(this)),
      _shift(new QVariantAnimation(this)),
      _backdrop(new QVariantAnimation(this)) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setAttribute(Qt::WA_NoSystemBackground);
    // The first layout uses the given offset directly, without a slide.
    _shownOffset = _p.offset;
    const auto& s = _p.scale;
    const auto items = _p.items.value_or(QList<UtilButtonData>{});
    _actions = new QWidget(this);
    _actions->setAttribute(Qt::WA_NoSystemBackground);
    // A lone item runs its own action and never expands. An empty or absent list takes the other
    // branch.
    if (items.size() == 1) {
        auto* single =
            new RoundAction(QColor::fromRgba(colors::brand), QColor::fromRgba(colors::white20),
                            s.sy(12), s.sy(28), s, this);
        single->icon = items.front().icon;
        single->image = items.front().image;
        single->turns = 0;
        single->setOnTap(items.front().onTap);
        _main = single;
    } else {
        auto* main =
            new RoundAction(QColor::fromRgba(colors::brand), QColor::fromRgba(colors::black20),
                            s.sy(12), s.sy(28), s, this);
        main->icon = _p.icon;
        main->image = _p.icon.isEmpty() ? _p.image : QString();
        main->turns = 0;
        main->setOnTap([this] {
            if (_p.singleAction) {
                if (_p.onTap) _p.onTap();
            } else {
                _onShowNHide();
            }
        });
        _main = main;
    }
    _height->setDuration(heightMs);
    _height->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_height, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _factor = v.toDouble(), _layout(); });
    _turn->setDuration(100);
    connect(_turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _shownTurns = v.toDouble();
        // Only the open state shows the turn; the shut icon stays upright. The cast holds because
        // both branches above create a RoundAction.
        if (_expanded) static_cast<RoundAction*>(_main)->turns = _shownTurns, _main->update();
    });
    _shift->setDuration(heightMs);
    connect(_shift, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _shownOffset = v.toDouble(), _layout(); });
    _backdrop->setDuration(stepMs);
    connect(_backdrop, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _backdropAlpha = v.toDouble(), update(); });
    // Needs _main and _actions, so it comes after both have been created.
    _layout();
}

QList<Pressable*> UtilsButton::actionRows() const {
    QList<Pressable*> rows;
    for (const auto& row : _rows)
        if (row) rows << row.data();
    return rows;
}

// Answers from the state flags, not from the running fade, so it can differ from what is painted
// at that moment.
QColor UtilsButton::backdropColor() const {
    if (_closed) return QColor::fromRgba(colors::clear);
    return QColor::fromRgba(_expanded ? colors::black51 : colors::clear);
}

void UtilsButton::setOffset(double offset) {
    _p.offset = offset;
    // Shuts the group while the slide runs; both animations feed _layout independently.
    if (offset != 0 && _expanded) _onHide();
    _shift->stop();
    // Starts from the shown position, so a new offset in the middle of a slide causes no jump.
    // _p.offset already holds the target.
    _shift->setStartValue(_shownOffset);
    _shift->setEndValue(offset);
    if (foundation::animationsEnabled())
        _shift->start();
    else
        _shownOffset = offset, _layout();
}

// The timer is tied to this widget and the guard is checked again, so a step does not run on a
// destroyed group.
void UtilsButton::_after(int ms, std::function<void()> step) {
    QPointer<UtilsButton> self(this);
    QTimer::singleShot(ms, this, [self, step] {
        if (self) step();
    });
}

void UtilsButton::_animateHeight(bool forward) {
    _height->stop();
    // Continues from the current factor: a group caught at 0.6 shrinks from 0.6, not from 1.
    _height->setStartValue(_factor);
    _height->setEndValue(forward ? 1.0 : 0.0);
    _height->start();
}

// Toggles the group. On opening, the mask goes at 0 ms, the rows and backdrop come at 200 ms and
// the main glyph turns at 400 ms. On closing, the height shrinks from 0 ms, the rows go at 200 ms
// and the mask returns at 400 ms.
void UtilsButton::_onShowNHide() {
    if (_expanded) {
        _turns = 0;
        _animateHeight(false);
    } else {
        // Has to be cleared before _updateMask below, or the column and backdrop would stay cut
        // off by the mask.
        _closed = false;
        _animateHeight(true);
    }
    _buildRows();
    _updateMask();
    _turn->stop();
    _turn->setStartValue(_shownTurns);
    _turn->setEndValue(_turns);
    _turn->start();
    _after(stepMs, [this] {
        _expanded = !_expanded;
        _buildRows();
        _backdrop->stop();
        _backdrop->setStartValue(_backdropAlpha);
        _backdrop->setEndValue(_expanded ? 51.0 : 0.0);
        _backdrop->start();
        _layout();
        _after(stepMs, [this] {
            if (_expanded) {
                _turns = 0.125;
                _turn->stop();
                _turn->setStartValue(_shownTurns);
                _turn->setEndValue(_turns);
                _turn->start();
            } else {
                // Set only after the backdrop has had its step to fade, since the mask cuts off
                // all but the main button.
                _closed = true;
                _updateMask();
            }
            update();
        });
    });
}

// The one-way counterpart of _onShowNHide: it sets _expanded to false instead of flipping it, so
// running it again still ends shut. A row tap, a release on the backdrop and a non-zero offset
// lead here.
void UtilsButton::_onHide() {
    _turns = 0;
    _turn->stop();
    _turn->setStartValue(_shownTurns);
    _turn->setEndValue(0.0);
    _turn->start();
    _animateHeight(false);
    _after(stepMs, [this] {
        _expanded = false;
        _buildRows();
        _backdrop->stop();
        _backdrop->setStartValue(_backdropAlpha);
        _backdrop->setEndValue(0.0);
        _backdrop->start();
        _layout();
        _after(stepMs, [this] {
            _closed = true;
            _updateMask();
            update();
        });
    });
}

// Brings the main icon and the rows in line with _expanded. Repeated calls are cheap, because rows
// are created or deleted only when their presence differs from the wanted state.
void UtilsButton::_buildRows() {
    const auto items = _p.items.value_or(QList<UtilButtonData>{});
    if (items.size() == 1) return;
    auto* main = static_cast<RoundAction*>(_main);
    if (_expanded) {
        // Turned by 45 degrees, the plus reads as a cross.
        main->icon = glyphs::plus;
        main->image.clear();
        main->turns = _shownTurns;
    } else {
        main->icon = _p.icon;
        main->image = _p.icon.isEmpty() ? _p.image : QString();
        main->turns = 0;
    }
    main->update();
    const bool want = _expanded;
    if (want == !_rows.isEmpty()) return;
    for (auto& row : _rows) delete row.data();
    _rows.clear();
    if (!want) return;
    const auto& s = _p.scale;
    for (const auto& item : items) {
        auto* row =
            new RoundAction(QColor::fromRgba(colors::slate), QColor::fromRgba(colors::black20),
                            s.sy(8), s.sy(28), s, _actions);
        row->icon = item.icon;
        row->image = item.image;
        row->label = item.label;
        auto onTap = item.onTap;
        row->setOnTap([this, onTap] {
            if (onTap) onTap();
            // Deletes no row directly: the rows go in a timer step 200 ms later, so this row
            // outlives its own tap handler.
            _onHide();
        });
        // A child added to a parent that is already visible stays hidden until it is shown.
        row->show();
        _rows << row;
    }
    _layout();
}

// Places everything from the shown offset and height factor, and is called again on each animation
// step.
void UtilsButton::_layout() {
    const auto& s = _p.scale;
    const QRect area = rect().marginsRemoved(_p.margin);
    const QSize mainSize = _main->sizeHint();
    const int shift = int(_shownOffset);
    // QRect::right() and bottom() lie one pixel inside the edge, hence the + 1. A positive shift
    // moves the button down.
    _main->setGeometry(area.right() + 1 - mainSize.width(),
                       area.bottom() + 1 - mainSize.height() + shift, mainSize.width(),
                       mainSize.height());
    // The rows stand above the main button, the last one lowest, each sy(8) apart.
    int full = 0;
    for (const auto& row : _rows)
        if (row) full += row->sizeHint().height() + int(s.sy(8));
    // With sy(n) equal to n, two rows 64 high give full = 2 * (64 + 8) = 144; a factor of 0.5
    // shows 72 of it.
    const int visible = int(full * _factor);
    const double inset = s.sy(8) + s.sy(2);  // the rows' shadow room beyond the circle
    const int right = _main->geometry().right() + 1 - int(s.sy(4)) - int(s.sy(12) - s.sy(8));
    // The strip's lower edge stays at the top of the main circle, so a larger height makes it grow
    // upwards.
    _actions->setGeometry(0, _main->geometry().top() + int(inset) - visible, right + int(inset),
                          visible);
    // Counting from the lower edge keeps the rows still while the strip grows; rows above its top
    // are clipped. At visible = 144, rows 64 high land at y = 82 and y = 10.
    int y = visible;
    for (auto it = _rows.rbegin(); it != _rows.rend(); ++it) {
        if (!*it) continue;
        const QSize h = (*it)->sizeHint();
        y -= h.height() + int(s.sy(8)) - int(inset);
        (*it)->setGeometry(_actions->width() - h.width(), y, h.width(), h.height());
        y -= int(inset);
    }
    _actions->raise();
    // The strip reaches into the main button's shadow room, so the main button has to be on top.
    _main->raise();
    _updateMask();
}

// The mask limits both painting and pointer input. It copies the main button's geometry, so it has
// to be renewed after each move or change of _closed.
void UtilsButton::_updateMask() {
    if (_closed)
        setMask(QRegion(_main->geometry()));
    else
        clearMask();
}

void UtilsButton::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _layout();
}

void UtilsButton::paintEvent(QPaintEvent*) {
    if (_closed || _backdropAlpha <= 0) return;
    QPainter p(this);
    p.fillRect(rect(), withAlpha(colors::black, int(_backdropAlpha)));
}

// Accepting the press keeps it from the parent and makes the matching release arrive here.
void UtilsButton::mousePressEvent(QMouseEvent* event) { event->accept(); }

void UtilsButton::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (_expanded) _onHide();
}

}  // namespace user_interface

#include "moc_utils_button.cpp"
