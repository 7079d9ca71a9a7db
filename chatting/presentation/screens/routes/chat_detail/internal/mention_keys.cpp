/*
 * Steers the mention list from the composer's keyboard by filtering the field's events, so focus
 * never has to leave the text. A consumed key returns true and stops there; others go on to the
 * field.
 */
#include "chatting/presentation/screens/routes/chat_detail/internal/mention_keys.h"

#include <QKeyEvent>
#include <QListWidget>

namespace chatting {

MentionKeys::MentionKeys(QListWidget* panel, QObject* field, QObject* parent)
    : QObject(parent), _panel(panel) {
    if (field) field->installEventFilter(this);
}

bool MentionKeys::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress || !_panel || !_panel->isVisible() ||
        _panel->count() == 0)
        return QObject::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    const int count = _panel->count();
    const int row = _panel->currentRow();
    switch (key->key()) {
        case Qt::Key_Down:
            // Both arrows wrap: with 3 rows, Down on row 2 gives (2 + 1) % 3 = 0 and Up on row 0
            // gives 2. With no current row (-1), Down starts at the first and Up at the last.
            _panel->setCurrentRow(row < 0 ? 0 : (row + 1) % count);
            _panel->scrollToItem(_panel->currentItem());
            return true;
        case Qt::Key_Up:
            _panel->setCurrentRow(row <= 0 ? count - 1 : row - 1);
            _panel->scrollToItem(_panel->currentItem());
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Tab:
            if (key->modifiers() & Qt::ShiftModifier) break;  // a new line, as without list
            Q_EMIT picked(_panel->item(row < 0 ? 0 : row)->data(Qt::UserRole).toString());
            return true;
        case Qt::Key_Escape:
            Q_EMIT dismissed();
            return true;
        default:
            break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace chatting
