/*
 * Draws a closed field listing the chosen options and opens a popup of tickable rows that edits
 * the caller's list in place. A click on a row's check box emits changed, on which the drop-down
 * adds or removes the option and calls onChanged. The row then fires the shared notifier, and each
 * drop-down repaints and sets its open rows again from its own list. The list is thus the source
 * of truth, and the ticks on screen only mirror it.
 */
#include "user_interface/presentation/widgets/text_fields/drop_down_multi_select.h"

#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/text_fields/field_icons.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/style/style.h"

namespace user_interface {

MultiSelectNotifier& MultiSelectNotifier::instance() {
    // Allocated once and never deleted, so it is still there for widgets destroyed late in the
    // shutdown.
    static auto* state = new MultiSelectNotifier;
    return *state;
}

namespace {

const int kArrowSpace = 20;

}  // namespace

// ---- SelectRow ---------------------------------------------------------------

SelectRow::SelectRow(QString text, TextLook style, int sideWidth, int radius, QWidget* parent)
    : QWidget(parent),
      _text(std::move(text)),
      _style(std::move(style)),
      _sideWidth(sideWidth),
      _radius(radius) {
    setCursor(Qt::PointingHandCursor);
}

// Emits nothing, so _refreshRows can set ticks from the list without coming back through
// _onRowChanged.
void SelectRow::setTicked(bool ticked) {
    if (_ticked == ticked) return;
    _ticked = ticked;
    update();
}

QRect SelectRow::checkRect() const {
    const int side = 18;
    return QRect(12, (height() - side) / 2, side, side);
}

QSize SelectRow::sizeHint() const {
    const QFontMetrics fm(_style.font);
    // Left margin 12, box 18, gap 12, the text, right margin 12: a text 100 wide asks for 154. The
    // height is at least 44.
    return QSize(12 + 18 + 12 + fm.horizontalAdvance(_text) + 12, qMax(44, fm.height() + 16));
}

void SelectRow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset puts the centre of a one-pixel outline in the middle of a pixel, so it
    // is drawn sharp and stays inside checkRect.
    const QRectF box = QRectF(checkRect()).adjusted(0.5, 0.5, -0.5, -0.5);
    if (_ticked) {
        p.setPen(Qt::NoPen);
        p.setBrush(input_colors::brand());
        p.drawRoundedRect(box, _radius, _radius);
        p.drawPixmap(checkRect(), fieldPixmap(FieldIcon::check, Qt::white, checkRect().width(),
                                              devicePixelRatioF()));
    } else {
        p.setPen(QPen(Qt::black, _sideWidth));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(box, _radius, _radius);
    }
    p.setFont(_style.font);
    p.setPen(_style.color);
    // QRect::right() is the last pixel inside, here 12 + 18 - 1 = 29. In a row 200 wide the text
    // starts at 41 and is 200 - 29 - 24 = 147 wide, which leaves 12 free on the right.
    const QRect textRect(checkRect().right() + 12, 0, width() - checkRect().right() - 24, height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(_style.font).elidedText(_text, Qt::ElideRight, textRect.width()));
}

void SelectRow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // The clickable area reaches 6 pixels beyond the box on each side, 30 x 30 in place of 18 x
    // 18. A release outside the row does nothing.
    if (checkRect().adjusted(-6, -6, 6, 6).contains(e->position().toPoint())) {
        _ticked = !_ticked;
        update();
        // The order matters: changed updates the caller's list first, and the notifier then makes
        // the drop-downs read it. The other way round, the refresh would see the old list and undo
        // this tick.
        Q_EMIT changed(_ticked);
        MultiSelectNotifier::instance().notify();
    } else if (rect().contains(e->position().toPoint())) {
        Q_EMIT rowTapped();
    }
}

// ---- DropDownMultiSelect -----------------------------------------------------

DropDownMultiSelect::DropDownMultiSelect(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // With this as the context object, the connection ends when the drop-down is destroyed,
    // although the notifier lives on.
    connect(&MultiSelectNotifier::instance(), &MultiSelectNotifier::changed, this, [this] {
        update();
        _refreshRows();
    });
}

DropDownMultiSelect::~DropDownMultiSelect() {
    if (_menu) _menu->deleteLater();
}

void DropDownMultiSelect::setParams(Params params) {
    _p = std::move(params);
    // Open rows carry indexes into the options they were built from, so the menu may not stay open
    // over a new list.
    closeMenu();
    update();
}

QString DropDownMultiSelect::shownText() const {
    if (showsHint()) return _p.hint;
    QStringList parts;
    // The order is that of the chosen list, where new ticks are appended, and not that of the
    // options.
    for (const auto& item : *_p.chosen) parts << item.textForm();
    return parts.join(QStringLiteral(", "));
}

bool DropDownMultiSelect::showsHint() const { return !_p.chosen || _p.chosen->isEmpty(); }

QSize DropDownMultiSelect::sizeHint() const {
    const QFontMetrics fm(_p.chosenStyle.font);
    return QSize(160, fm.height() + 4);
}

QSize DropDownMultiSelect::minimumSizeHint() const {
    return QSize(kArrowSpace + 24, sizeHint().height());
}

void DropDownMultiSelect::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const TextLook& look = showsHint() ? _p.hintStyle : _p.chosenStyle;
    p.setFont(look.font);
    p.setPen(look.color);
    // Leaves 20 + 4 = 24 pixels on the right, exactly the side of the arrow icon.
    const QRect textRect(0, 0, width() - kArrowSpace - 4, height());
    p.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(look.font).elidedText(shownText(), Qt::ElideRight, textRect.width()));
    // The arrow is paler when there are no options, the case in which openMenu does nothing.
    const QColor arrow = input_colors::black(_p.options.isEmpty() ? 20 : 60);
    const int side = 24;
    p.drawPixmap(QRect(width() - side, (height() - side) / 2, side, side),
                 fieldPixmap(FieldIcon::arrowDown, arrow, side, devicePixelRatioF()));
}

void DropDownMultiSelect::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) openMenu();
}

void DropDownMultiSelect::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Down)
        openMenu();
    else
        QWidget::keyPressEvent(e);
}

void DropDownMultiSelect::openMenu() {
    if (_p.options.isEmpty() || !_p.chosen) return;
    // Drops a menu that is still open, so that _menu and _rows describe one menu at a time.
    closeMenu();
    auto* menu = new QFrame(this, Qt::Popup);
    // Closing the popup deletes it, also when a click outside dismisses it without closeMenu.
    // _menu and _rows hold QPointers, so they turn null by themselves then.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->setObjectName(QStringLiteral("multiSelectMenu"));
    // The object name in the selector keeps this style from spreading to the child widgets.
    menu->setStyleSheet(
        QStringLiteral("#multiSelectMenu { %1 }").arg(dropDownMenuCss(_p.borderRadius)));
    auto* outer = new QVBoxLayout(menu);
    outer->setContentsMargins(1, 1, 1, 1);
    auto* scroll = new QScrollArea(menu);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    body->setObjectName(QStringLiteral("multiSelectBody"));
    body->setStyleSheet(QStringLiteral("#multiSelectBody { background: white; }"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 4, 0, 4);
    column->setSpacing(0);
    _rows.clear();
    // Starts with the column's margins, 4 above and 4 below; the 2 added at the resize are the
    // frame's own margins. Three rows of 44 give 8 + 132 + 2 = 142; ten would give 450 and are cut
    // to menuMaxHeight, so the list scrolls.
    int height = 8;
    for (int i = 0; i < _p.options.size(); ++i) {
        auto* row = new SelectRow(_p.options[i].textForm(), _p.chosenStyle, _p.checkSideWidth,
                                  _p.checkRadius, body);
        row->setTicked(_p.chosen->contains(_p.options[i]));
        // The captured index stays valid because setParams, which replaces the options, closes the
        // menu.
        connect(row, &SelectRow::changed, this, [this, i](bool t) { _onRowChanged(i, t); });
        connect(row, &SelectRow::rowTapped, this, &DropDownMultiSelect::closeMenu);
        column->addWidget(row);
        _rows << row;
        height += row->sizeHint().height();
    }
    column->addStretch();
    scroll->setWidget(body);
    outer->addWidget(scroll);
    menu->resize(qMax(width(), 160), qMin(height + 2, _p.menuMaxHeight));
    menu->move(mapToGlobal(QPoint(0, this->height())));
    _menu = menu;
    menu->show();
}

void DropDownMultiSelect::closeMenu() {
    if (_menu) _menu->close();
    _menu = nullptr;
    _rows.clear();
}

bool DropDownMultiSelect::isMenuOpen() const { return _menu && _menu->isVisible(); }

QList<SelectRow*> DropDownMultiSelect::menuRows() const {
    QList<SelectRow*> out;
    // Rows of a menu that was dismissed from outside are null here and are skipped.
    for (const auto& r : _rows)
        if (r) out << r;
    return out;
}

void DropDownMultiSelect::_onRowChanged(int index, bool ticked) {
    if (!_p.chosen || index < 0 || index >= _p.options.size()) return;
    const PickerItem& option = _p.options[index];
    if (ticked) {
        _p.chosen->append(option);
    } else {
        // Takes out the first equal entry only; an option that is not in the list is no error.
        const qsizetype at = _p.chosen->indexOf(option);
        if (at >= 0) _p.chosen->removeAt(at);
    }
    // Hands over the caller's own list, already changed, by reference.
    if (_p.onChanged) _p.onChanged(*_p.chosen);
}

void DropDownMultiSelect::_refreshRows() {
    if (!_p.chosen) return;
    // Stops at the shorter of the two lists and skips rows that are already destroyed.
    for (int i = 0; i < _rows.size() && i < _p.options.size(); ++i)
        if (_rows[i]) _rows[i]->setTicked(_p.chosen->contains(_p.options[i]));
}

}  // namespace user_interface

#include "moc_drop_down_multi_select.cpp"
