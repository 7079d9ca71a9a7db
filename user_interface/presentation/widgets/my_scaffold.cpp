/*
 * Builds a page's widget tree from its Params: a column with an optional app bar above the
 * content, which is a scroll area, a frame filling the page, or the bare body over a picture.
 * _build clears the part pointers, then _buildAppBar and _buildScrollArea set them again as they
 * create the parts. The title, the overlay and the picture sit outside the layouts; small event
 * filters, owned by the widget they watch, give them a new geometry when it resizes. A null widget
 * from a body, trailing or overlay builder is left out.
 */
#include "user_interface/presentation/widgets/my_scaffold.h"

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/dialog/dialog_frame.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {

// Paints a fill, optionally rounded top corners, a picture to cover, and a left line.
class Surface : public QWidget {
  public:
    explicit Surface(QWidget* parent = nullptr) : QWidget(parent) {}
    QColor fill = Qt::transparent;
    // Above zero, this decides the shape of the fill and only the top corners are rounded;
    // clipRadius then matters for the shadow alone.
    double topRadius = 0;
    double clipRadius = 0;
    QString picture;
    // Left invalid, as by default, no line is drawn.
    QColor leftLine;
    double leftLineWidth = 1;
    QColor shadow = Qt::transparent;

  protected:
    // Paints from back to front: shadow, picture, fill, line. A fill therefore tints or hides the
    // picture of its own Surface, so the page's picture uses a separate Surface whose fill stays
    // transparent.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF r = rect();
        if (shadow.alpha() > 0)
            paintShadow(p, r.adjusted(0, 0, 0, -2), clipRadius, shadow, 2, 1, QPointF(0, 2));
        QPainterPath path;
        if (topRadius > 0) {
            path = topRoundedPath(r, topRadius);
        } else {
            path.addRoundedRect(r, clipRadius, clipRadius);
        }
        if (!picture.isEmpty()) {
            const QSizeF natural = assetSize(picture);
            // Without a natural size there is nothing to scale: the picture is skipped, while the
            // fill and the line are still painted.
            if (!natural.isEmpty()) {
                // Covers without distortion and centres the overhang. A 400x800 picture in a
                // 1000x600 widget becomes 1000x2000 and is drawn at y = (600 - 2000) / 2 = -700.
                const QSizeF cover = natural.scaled(r.size(), Qt::KeepAspectRatioByExpanding);
                p.setClipRect(r);
                p.drawPixmap(
                    QPointF((r.width() - cover.width()) / 2, (r.height() - cover.height()) / 2),
                    assetPixmap(picture, cover, QColor(), devicePixelRatioF()));
            }
        }
        if (fill.alpha() > 0) p.fillPath(path, fill);
        if (leftLine.isValid()) {
            // A pen is centred on its path, so half the line width as x keeps the whole stroke
            // inside the widget.
            p.setPen(QPen(leftLine, leftLineWidth));
            p.drawLine(QPointF(leftLineWidth / 2, 0), QPointF(leftLineWidth / 2, r.height()));
        }
    }
};

// The app bar: one tap target over its whole area.
class AppBar : public Surface {
  public:
    std::function<void()> onTap;

  protected:
    // Accepting the press makes the bar receive the matching release; QWidget's default would
    // ignore it and pass it on to the parent.
    void mousePressEvent(QMouseEvent* e) override { e->accept(); }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press dragged off the bar before the release does not count as a tap.
        if (rect().contains(e->position().toPoint()) && onTap) onTap();
    }
};

// Places one widget over the page by an alignment, or over all of it when it expands.
class OverlayHost : public QObject {
  public:
    // Owned by the page through QObject, so it needs no other holder and goes away with the page.
    OverlayHost(QWidget* page, QWidget* overlay, Qt::Alignment alignment)
        : QObject(page), _page(page), _overlay(overlay), _alignment(alignment) {
        page->installEventFilter(this);
        place();
    }
    void place() {
        // The overlay can be deleted before the page is; the QPointer then reads null and there is
        // nothing to place.
        if (!_overlay) return;
        const QRect area = _page->rect();
        const QSizePolicy policy = _overlay->sizePolicy();
        // The size hint is capped to the page, then an axis whose policy carries ExpandFlag takes
        // the full page length. Preferred and Fixed lack that flag and keep the hint.
        QSize size = _overlay->sizeHint().boundedTo(area.size());
        if (policy.horizontalPolicy() & QSizePolicy::ExpandFlag) size.setWidth(area.width());
        if (policy.verticalPolicy() & QSizePolicy::ExpandFlag) size.setHeight(area.height());
        // Left and top are the defaults. On an 800x600 page, a 200x100 overlay aligned right and
        // bottom lands at x = 600, y = 500.
        int x = 0, y = 0;
        if (_alignment & Qt::AlignRight)
            x = area.width() - size.width();
        else if (_alignment & Qt::AlignHCenter)
            x = (area.width() - size.width()) / 2;
        if (_alignment & Qt::AlignBottom)
            y = area.height() - size.height();
        else if (_alignment & Qt::AlignVCenter)
            y = (area.height() - size.height()) / 2;
        _overlay->setGeometry(x, y, size.width(), size.height());
        // Raised on every placement so that it stays above siblings added to the page's layout.
        _overlay->raise();
    }

  protected:
    bool eventFilter(QObject*, QEvent* e) override {
        // The page already has its new size when this event arrives, so place() can read rect().
        // Returning false lets the page handle the event too.
        if (e->type() == QEvent::Resize) place();
        return false;
    }

  private:
    QWidget* _page;
    QPointer<QWidget> _overlay;
    Qt::Alignment _alignment;
};

}  // namespace

// The lambda goes to the base before _p is initialised, yet _build reads _p: it is valid to run
// only once this constructor has finished.
MyScaffold::MyScaffold(Params params, QWidget* parent)
    : RelativeBuilder(
          [this](QWidget* c, double h, double w, const Scale& s) { return _build(c, h, w, s); },
          parent),
      _p(std::move(params)) {}

QWidget* MyScaffold::_build(QWidget* context, double height, double width, const Scale& s) {
    // Parts that this build does not create must read as null, even if the former build had them
    // and its widgets are still alive.
    _appBar = _back = _title = _body = _overlay = _picture = nullptr;
    _scroll = nullptr;
    // Here the scroll area is the whole result: no app bar, overlay, picture or page colour.
    if (_p.bodyOnly) return _buildScrollArea(context, height, width, s);
    const bool pictured = _p.type == MyScaffoldType::backgroundImage;
    auto* page = new Surface;
    // An explicit colour wins; otherwise a pictured page is white and a plain one lets its
    // surroundings show through.
    page->fill =
        _p.backgroundColor.value_or(pictured ? QColor(Qt::white) : QColor(Qt::transparent));
    if (pictured) {
        // The picture covers the page over the page colour.
        auto* picture = new Surface(page);
        picture->picture = QStringLiteral("assets/images/background_chat.png");
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        _picture = picture;
    }
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (pictured && _p.showBack) {
        auto* strip = new Surface(page);
        strip->fill = QColor::fromRgba(colors::black51);
        auto* stripLayout = new QHBoxLayout(strip);
        stripLayout->setContentsMargins(int(s.sx(16)), int(s.sy(32)), 0, 0);
        auto* back = new MyIconButton({.icon = glyphs::back,
                                       .scale = s,
                                       .color = QColor(Qt::white),
                                       .backgroundColor = QColor::fromRgba(colors::white102),
                                       .onTap =
                                           [this] {
                                               // With no navigator above the page the tap does
                                               // nothing.
                                               if (auto* nav = foundation::Navigator::of(this))
                                                   nav->pop();
                                           }},
                                      strip);
        stripLayout->addWidget(back, 0, Qt::AlignLeft);
        stripLayout->addStretch(1);
        _back = back;
        column->addWidget(strip);
    }
    // Tests for presence, not for text: an empty title still brings the bar.
    if (_p.title) column->addWidget(_buildAppBar(context, height, width, s));
    // A pictured page takes the body as it is, so the header, the sections and the scrollable flag
    // play no part. Without a body builder an empty widget holds the space below the bar.
    QWidget* content =
        pictured ? (_p.bodyBuilder ? _p.bodyBuilder(context, height, width, s) : new QWidget)
                 : _buildScrollArea(context, height, width, s);
    // For the other kind of page _buildScrollArea has already set _body to the inner body; content
    // is only its frame.
    if (pictured) _body = content;
    if (content) {
        content->setParent(page);
        // The bar and the strip have no stretch, so the content gets the height they leave.
        column->addWidget(content, 1);
    }
    if (_p.overlayBuilder) {
        if (QWidget* overlay = _p.overlayBuilder(context, height, width, s)) {
            overlay->setParent(page);
            // Not leaked: the host makes the page its parent and keeps itself installed as the
            // page's event filter.
            new OverlayHost(page, overlay, _p.overlayAlignment);
            _overlay = overlay;
        }
    }
    if (_picture) {
        auto* picture = _picture.data();
        // The picture is in no layout, so this filter stretches it over the page on resize and
        // pushes it back under the column's widgets, which would otherwise be covered.
        struct Fill : QObject {
            QWidget* target;
            Fill(QWidget* page, QWidget* t) : QObject(page), target(t) {
                page->installEventFilter(this);
            }
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Resize)
                    target->setGeometry(static_cast<QWidget*>(o)->rect()), target->lower();
                return false;
            }
        };
        new Fill(page, picture);
        picture->lower();
    }
    return page;
}

// Requires _p.title to hold a value, since it is dereferenced below; _build calls this only in
// that case.
QWidget* MyScaffold::_buildAppBar(QWidget* context, double height, double width, const Scale& s) {
    auto* bar = new AppBar;
    bar->leftLine = QColor::fromRgba(colors::line);
    bar->leftLineWidth = 0.8;
    // The handler is looked up at the time of the tap, and a missing one makes the tap a no-op.
    bar->onTap = [this, context] {
        if (_p.onTapAppBar) _p.onTapAppBar(context);
    };
    auto* row = new QHBoxLayout(bar);
    // The ends keep a little room from the window's edges; the bar itself has no fill.
    row->setContentsMargins(int(s.sx(12)), int(s.sy(_p.appBarTopPadding)), int(s.sx(12)),
                            int(s.sy(8)));
    row->setSpacing(0);
    if (_p.showBack) {
        auto* back = new MyIconButton({.icon = glyphs::back,
                                       .scale = s,
                                       .color = QColor(Qt::white),
                                       .onTap =
                                           [this] {
                                               if (auto* nav = foundation::Navigator::of(this))
                                                   nav->pop();
                                           }},
                                      bar);
        row->addWidget(back, 0, Qt::AlignVCenter);
        _back = back;
    }
    // Keeps the back button at the left end and pushes the trailing view to the right one.
    row->addStretch(1);
    if (_p.appBarTrailingBuilder)
        if (QWidget* trailing = _p.appBarTrailingBuilder(context, height, width, s)) {
            trailing->setParent(bar);
            row->addWidget(trailing, 0, Qt::AlignVCenter);
        }
    // An empty title leaves the label out, and titleLabel() then stays null.
    if (!_p.title->isEmpty()) {
        // The title is centred over the whole row, whatever sits at its ends.
        auto* title = kitLabel(*_p.title, s.sy(22), 600, bar, Qt::AlignCenter, false, Qt::white);
        title->setWordWrap(false);
        // The label spans the bar and is raised above the buttons; without this it would take the
        // clicks meant for them and for the bar.
        title->setAttribute(Qt::WA_TransparentForMouseEvents);
        struct Centre : QObject {
            QLabel* label;
            double top, bottom;
            Centre(QWidget* bar, QLabel* l, double t, double b)
                : QObject(bar), label(l), top(t), bottom(b) {
                bar->installEventFilter(this);
            }
            bool eventFilter(QObject* o, QEvent* e) override {
                if (e->type() == QEvent::Resize) {
                    auto* bar = static_cast<QWidget*>(o);
                    // Covers the full bar width, so the text is centred whatever the row holds.
                    // With a top of 13, a bottom of 8 and a bar 61 high, the label is 40 high.
                    label->setGeometry(0, int(top), bar->width(),
                                       bar->height() - int(top) - int(bottom));
                    label->raise();
                }
                return false;
            }
        };
        new Centre(bar, title, s.sy(_p.appBarTopPadding), s.sy(8));
        _title = title;
    }
    // The title is not in the row and adds nothing to its height, so the room is reserved here: at
    // scale one 13 + 40 + 8 = 61, with or without buttons.
    bar->setMinimumHeight(int(s.sy(_p.appBarTopPadding) + s.sy(40) + s.sy(8)));
    _appBar = bar;
    return bar;
}

// Stacks the header and then either the sections or one section holding the body in a column, and
// puts that column into a scroll area or straight into the frame.
QWidget* MyScaffold::_buildScrollArea(QWidget* context, double height, double width,
                                      const Scale& s) {
    auto* outer = new Surface;
    outer->leftLine = QColor::fromRgba(colors::line);
    outer->clipRadius = _p.roundedCorners ? s.sy(20) : 0;
    outer->shadow = _p.scrollable ? _p.shadowColor : QColor(Qt::transparent);
    auto* outerLayout = new QVBoxLayout(outer);
    // One pixel on the left keeps the children off the frame's own line, which they would paint
    // over.
    outerLayout->setContentsMargins(1, 0, 0, 0);
    outerLayout->setSpacing(0);

    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    if (_p.headerBuilder) {
        auto* header = new Surface(column);
        header->fill = _p.headerColor;
        header->setFixedHeight(int(s.sy(_p.headerHeight)));
        auto* headerLayout = new QVBoxLayout(header);
        headerLayout->setContentsMargins(0, 0, 0, 0);
        // The header keeps its fixed height and colour even when the builder returns null.
        if (QWidget* w = _p.headerBuilder(context, height, width, s)) headerLayout->addWidget(w);
        layout->addWidget(header);
    }
    // Sections take precedence: with them bodyBuilder is not called here, bodyColor is unused and
    // _body stays null.
    if (_p.sectionsBuilder) {
        for (QWidget* w : _p.sectionsBuilder(context, height, width, s)) layout->addWidget(w);
        // Spare height gathers below the last section instead of being shared out among them.
        if (!_p.scrollable) layout->addStretch(1);
    } else {
        auto* section = new Surface(column);
        section->fill = _p.bodyColor.value_or(QColor(Qt::white));
        section->topRadius = _p.scrollable ? s.sy(20) : 0;
        auto* sectionLayout = new QVBoxLayout(section);
        sectionLayout->setContentsMargins(0, 0, 0, 0);
        if (QWidget* w = _p.bodyBuilder ? _p.bodyBuilder(context, height, width, s) : nullptr) {
            sectionLayout->addWidget(w);
            _body = w;
        }
        // In a fixed page the section stretches to the bottom; in a scrolling one it keeps its
        // natural height and the stretch after it takes what is left.
        layout->addWidget(section, _p.scrollable ? 0 : 1);
        if (_p.scrollable) layout->addStretch(1);
    }
    if (_p.scrollable) {
        auto* area = new QScrollArea(outer);
        area->setFrameShape(QFrame::NoFrame);
        // The column follows the viewport's width, so the content wraps to it; sideways scrolling
        // is switched off below.
        area->setWidgetResizable(true);
        area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The viewport, the column and the area itself must all stay unfilled, or the page colour
        // would not show behind the content.
        area->viewport()->setAutoFillBackground(false);
        column->setAutoFillBackground(false);
        area->setWidget(column);
        column->setAutoFillBackground(false);  // setWidget turns it on
        area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
        _scroll = area;
        outerLayout->addWidget(area);
    } else {
        // A page that does not scroll: the content fills the remaining height.
        column->setParent(outer);
        outerLayout->addWidget(column);
    }
    return outer;
}

}  // namespace user_interface

#include "moc_my_scaffold.cpp"
