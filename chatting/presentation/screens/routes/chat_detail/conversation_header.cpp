/*
 * Lays the strip out as one row: the avatar in front once set, the two text lines taking the spare
 * width, then a layout left empty for the owner's buttons. The owner writes into the labels and
 * that layout through the accessors; the avatar, the cursor and the click are handled here.
 */
#include "chatting/presentation/screens/routes/chat_detail/conversation_header.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

ConversationHeader::ConversationHeader(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("conversationHeader"));
    auto* row = new QHBoxLayout(this);
    _row = row;
    auto* names = new QVBoxLayout;
    // Both lines in the layout scale of the text size: they follow it when it changes.
    _title = new QLabel(this);
    _title->setTextFormat(Qt::PlainText);
    _title->setFont(user_interface::interFont(user_interface::sy(17), 600));
    _subtitle = new QLabel(this);
    _subtitle->setTextFormat(Qt::PlainText);
    _subtitle->setFont(user_interface::interFont(user_interface::sy(13)));
    _subtitle->setForegroundRole(QPalette::PlaceholderText);
    names->addWidget(_title);
    names->addWidget(_subtitle);
    row->addLayout(names, 1);
    _actions = new QHBoxLayout;
    row->addLayout(_actions);
}

void ConversationHeader::setClickable(bool clickable) {
    // Only the cursor changes here: `clicked` is emitted on a release whether or not this was
    // called.
    if (clickable)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
}

void ConversationHeader::setAvatar(const QString& url, const QString& badgeUrl,
                                   const QString& name) {
    const QStringList key{url, badgeUrl, name};
    // The key counts only while an avatar exists: the QPointer turns null if the widget is
    // destroyed elsewhere, and then the same three values build it again.
    if (_avatar && key == _avatarKey) return;
    _avatarKey = key;
    delete _avatar;
    user_interface::MyNetworkAvatar::Params p;
    p.sy = [](double v) { return user_interface::sy(v); };
    p.url = url;
    p.badgeUrl = badgeUrl;
    p.name = name;
    p.size = user_interface::sy(40);
    p.canView = !url.isEmpty();
    _avatar = new user_interface::MyNetworkAvatar(p, this);
    _avatar->setObjectName(QStringLiteral("conversationAvatar"));
    _row->insertWidget(0, _avatar, 0, Qt::AlignVCenter);
}

void ConversationHeader::mouseReleaseEvent(QMouseEvent* e) {
    QWidget::mouseReleaseEvent(e);
    // Qt sends the release to the widget that took the press even when the pointer has left it, so
    // a release outside the strip is no click.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) Q_EMIT clicked();
}

}  // namespace chatting
