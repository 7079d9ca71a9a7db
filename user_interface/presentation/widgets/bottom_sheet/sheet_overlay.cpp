/*
 * Lays a barrier over a whole window and places a content panel at its bottom edge. open() creates
 * the sheet as a direct child of the window, and event filters on the window and the content keep
 * the geometry up to date. Outside clicks, Escape and callers all end in closeSheet(), which hides
 * the sheet at once and deletes it later.
 */
#include "user_interface/presentation/widgets/bottom_sheet/sheet_overlay.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace user_interface {

SheetOverlay* SheetOverlay::open(QWidget* context, QWidget* content, Options options) {
    QWidget* host = context ? context->window() : nullptr;
    if (!host) {
        // open() takes ownership of the content even when it fails, so a caller that gets null
        // must not use the content again.
        delete content;
        return nullptr;
    }
    // Take the keyboard focus away from the field beneath.
    if (QWidget* focused = QApplication::focusWidget(); focused && host->isAncestorOf(focused))
        focused->clearFocus();
    auto* sheet = new SheetOverlay(host, content, options);
    sheet->show();
    sheet->raise();
    return sheet;
}

SheetOverlay* SheetOverlay::of(const QWidget* view) {
    // The walk starts at the view itself, so a sheet passed in is its own answer; a null view
    // gives null.
    for (const QWidget* w = view; w; w = w->parentWidget())
        if (auto* s = qobject_cast<SheetOverlay*>(const_cast<QWidget*>(w))) return s;
    return nullptr;
}

QList<SheetOverlay*> SheetOverlay::openSheets(const QWidget* context) {
    QList<SheetOverlay*> out;
    if (!context || !context->window()) return out;
    // Direct children suffice because open() parents each sheet to the window. A closing sheet
    // still exists until its deferred deletion and is left out.
    for (auto* s : context->window()->findChildren<SheetOverlay*>(Qt::FindDirectChildrenOnly))
        if (!s->isClosing()) out << s;
    return out;
}

SheetOverlay::SheetOverlay(QWidget* host, QWidget* content, Options options)
    : QWidget(host), _options(options), _content(content) {
    setAttribute(Qt::WA_DeleteOnClose);
    setFocusPolicy(Qt::StrongFocus);
    content->setParent(this);
    content->show();
    content->installEventFilter(this);
    host->installEventFilter(this);
    _place();
}

void SheetOverlay::_place() {
    QWidget* host = parentWidget();
    if (!host) return;
    setGeometry(host->rect());
    if (!_content) return;
    const int maxH = int(height() * _options.maxHeightFactor);
    // In a window 800 high with factor 0.5 the limit is 400; a content hint of 300 gives a panel
    // of 300 starting at y = 500.
    int h = _options.fullHeight ? maxH : qMin(maxH, _content->sizeHint().height());
    // Wrapped text may need more height at the real width than its hint says; the limit still
    // holds.
    if (_content->hasHeightForWidth()) h = qMin(maxH, qMax(h, _content->heightForWidth(width())));
    _content->setGeometry(0, height() - h, width(), h);
}

bool SheetOverlay::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) _place();
    // The content grew or shrank (a text appeared): fit the panel to it again.
    if (watched == _content && e->type() == QEvent::LayoutRequest && !_options.fullHeight)
        QMetaObject::invokeMethod(this, &SheetOverlay::_place, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, e);
}

void SheetOverlay::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), _options.barrier);
}

void SheetOverlay::mousePressEvent(QMouseEvent* e) {
    if (_options.barrierDismissible && _content &&
        !_content->geometry().contains(e->position().toPoint()))
        closeSheet();
}

void SheetOverlay::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Escape && _options.barrierDismissible)
        closeSheet();
    else
        QWidget::keyPressEvent(e);
}

void SheetOverlay::closeSheet() {
    // A slot on closed() may call closeSheet() again; the flag, set before the signal, makes that
    // call return here.
    if (_closing) return;
    _closing = true;
    hide();
    Q_EMIT closed();
    // The sheet lives on until the event loop deletes it, so without this a window resize could
    // still lay it out.
    if (parentWidget()) parentWidget()->removeEventFilter(this);
    deleteLater();
}

}  // namespace user_interface
