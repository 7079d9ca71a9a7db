#include "chatting/presentation/screens/routes/chat_detail/conversation_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace chatting {

ConversationHeader::ConversationHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("conversationHeader"));
    auto* row = new QHBoxLayout(this);
    auto* names = new QVBoxLayout;
    _title = new QLabel(this);
    _title->setTextFormat(Qt::PlainText);
    QFont bold = _title->font();
    bold.setBold(true);
    bold.setPointSizeF(bold.pointSizeF() * 1.15);
    _title->setFont(bold);
    _subtitle = new QLabel(this);
    _subtitle->setTextFormat(Qt::PlainText);
    _subtitle->setForegroundRole(QPalette::PlaceholderText);
    names->addWidget(_title);
    names->addWidget(_subtitle);
    row->addLayout(names, 1);
    _actions = new QHBoxLayout;
    row->addLayout(_actions);
}

void ConversationHeader::setClickable(bool clickable) {
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ConversationHeader::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

}  // namespace chatting
