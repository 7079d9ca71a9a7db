/*
 * Shows the action menu for one message as a child widget that covers the whole window and dims
 * it. The constructor does all the building: it derives the entries from the message, stacks up to
 * three cards in one column, positions that column near the bubble and shows itself. Taps come
 * back to the owner as signals. An action closes the menu at once, while a reaction leaves it open
 * until the owner calls answered(). Every way of closing that is handled here ends in _close(),
 * which reports it once and lets Qt delete the widget.
 */
#include "chatting/presentation/widgets/popup/message_action_menu.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "chatting/presentation/widgets/items/bubble_text.h"
#include "core/data/models/message_kind.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/popup_placement.h"

namespace chatting {

using namespace Qt::StringLiterals;

// The order of the pushes is the order in the grid, which fills four to a row. Another person's
// text gets 6 entries, an own text 8 and an own picture 9, which makes three rows.
std::vector<MessageMenuEntry> messageMenuEntries(const BubbleMessage& m, bool vietnamese) {
    const auto& s = user_interface::ChattingStrings::forLanguage(
        vietnamese ? user_interface::Language::vi : user_interface::Language::en);
    std::vector<MessageMenuEntry> e;
    e.push_back({MessageAction::reply, s.reply, u"assets/chat_icons/chat_replie.png"_s});
    e.push_back({MessageAction::forward, s.forward, u"assets/chat_icons/chat_forward.png"_s});
    e.push_back({MessageAction::copy, s.copy, u"assets/chat_icons/chat_copy.png"_s});
    e.push_back({MessageAction::pin, s.pin, u"assets/chat_icons/chat_pined.png"_s});
    if (m.isMe) e.push_back({MessageAction::edit, s.edit, u"assets/chat_icons/chat_edit.png"_s});
    e.push_back(
        {MessageAction::quickReply, s.quickReply, u"assets/chat_icons/chat_replie_splash.png"_s});
    e.push_back({MessageAction::detail, s.detail, u"assets/chat_icons/chat_info.png"_s});
    if (m.isMe)
        e.push_back(
            {MessageAction::deleteMessage, s.deleteLabel, u"assets/chat_icons/chat_delete.png"_s});
    if (core::MessageKind::isImage(m.type) || core::MessageKind::isVideo(m.type))
        e.push_back(
            {MessageAction::download, s.download, u"assets/chat_icons/chat_download.png"_s});
    return e;
}

// Computes the top left corner for a menu assumed to be 300 wide and 220 high, with 8 px kept free
// at the window's sides. With W = 400 and a bubble from 300 to 380, centring gives 340 - 150 =
// 190; as 190 + 300 exceeds 392, left becomes 92.
QPointF messageMenuPosition(const QRectF& b, const QSizeF& win, qint64 type) {
    const double W = win.width(), H = win.height();
    double left = b.left() + b.width() / 2 - 150;
    if (left < 8)
        left = 8;
    else if (left + 300 > W - 8)
        left = W - 308;
    // The cases are tried in order, so a picture ignores where its bubble is. With H = 820, a
    // picture gives 120 and a bubble starting between 205 and 615 gives 200. One at 700 with
    // height 40 would need 960, more than 812, so the menu goes above it at 472 and ends at 692, 8
    // px short of the bubble. Whatever is left gives 100. A tall bubble that starts near the top
    // can yield a negative value; the constructor adjusts the card afterwards.
    double top;
    if (core::MessageKind::isImage(type))
        top = (H - 220) / 5;
    else if (b.top() > 0.25 * H && b.top() < 0.75 * H)
        top = (H - 220) / 3;
    else if (b.top() + b.height() + 220 > H - 8)
        top = b.top() - 228;
    else
        top = (H - 220) / 6;
    return {left, top};
}

namespace {

// The id selector keeps the background and radius on the card itself. A declaration without a
// selector would also apply to the labels and buttons inside it.
QWidget* cardWidget(QWidget* parent, double radius) {
    auto* w = new QWidget(parent);
    w->setObjectName(u"menuCard"_s);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#menuCard{background:white;border-radius:%1px;}").arg(radius));
    return w;
}

}  // namespace

MessageActionMenu::MessageActionMenu(const BubbleMessage& m, const QRectF& bubble,
                                     std::vector<std::pair<QString, QString>> emotes,
                                     bool vietnamese, QWidget* window)
    : QWidget(window), _entries(messageMenuEntries(m, vietnamese)) {
    // Closing also deletes the menu, so an owner must drop its pointer when closed() arrives.
    setAttribute(Qt::WA_DeleteOnClose);
    setGeometry(window->rect());
    // Watching the window lets eventFilter() stretch the barrier along when the window is resized.
    window->installEventFilter(this);
    // Esc closes it, wherever the focus is in the window.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &MessageActionMenu::_close);

    _card = new QWidget(this);
    auto* col = new QVBoxLayout(_card);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    // the message
    auto* msg = cardWidget(_card, 10);
    auto* ml = new QVBoxLayout(msg);
    ml->setContentsMargins(16, 16, 16, 16);
    auto* name = new QLabel(m.senderName, msg);
    name->setFont(user_interface::interFont(13));
    name->setStyleSheet(u"color: rgba(0,0,0,204)"_s);
    ml->addWidget(name);
    QString preview;
    const auto& s = user_interface::ChattingStrings::forLanguage(
        vietnamese ? user_interface::Language::vi : user_interface::Language::en);
    if (core::MessageKind::isImage(m.type))
        preview = s.image;
    else if (core::MessageKind::isVideo(m.type))
        preview = s.video;
    else
        preview = m.content.isEmpty()
                      ? s.noData
                      : BubbleText::htmlDocumentText(BubbleText::simplifyInternalText(m.content));
    // At most 600 UTF-16 units are shown, which bounds the card's height. The plain text format
    // makes any markup left in the preview appear literally.
    auto* body = new QLabel(preview.left(600), msg);
    body->setTextFormat(Qt::PlainText);
    body->setWordWrap(true);
    body->setFont(user_interface::interFont(15));
    ml->addWidget(body);
    if (m.isEdited != 0) {
        auto* edited = new QLabel(s.edited, msg);
        edited->setStyleSheet(u"color: grey"_s);
        edited->setFont(user_interface::interFont(10));
        ml->addWidget(edited);
    }
    col->addWidget(msg);

    // reactions
    if (!emotes.empty()) {
        auto* rc = cardWidget(_card, 14);
        auto* rl = new QHBoxLayout(rc);
        rl->setContentsMargins(10, 8, 10, 8);
        for (const auto& [code, shown] : emotes) {
            auto* b = new QPushButton(shown, rc);
            b->setFlat(true);
            b->setFont(user_interface::interFont(24));
            b->setCursor(Qt::PointingHandCursor);
            b->setObjectName(u"emote_"_s + code);
            // The lambda needs its own copy: `code` refers into `emotes`, which is gone once the
            // constructor returns.
            const QString c = code;
            connect(b, &QPushButton::clicked, this, [this, c] { chooseEmote(c); });
            rl->addWidget(b);
        }
        rl->addStretch();
        col->addWidget(rc);
    }

    // actions
    auto* ac = cardWidget(_card, 14);
    auto* grid = new QGridLayout(ac);
    grid->setContentsMargins(10, 12, 10, 12);
    grid->setSpacing(8);
    int i = 0;
    // The lower bound of a column's width; the loop raises it to the widest button.
    int widest = 60;
    for (const auto& e : _entries) {
        // Sized by its label (the longest of the strip sets the column width), so no
        // label of either language is cut.
        auto* b = new QToolButton(ac);
        b->setAutoRaise(true);
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(QIcon(user_interface::assetPixmap(e.icon, {30, 30})));
        b->setIconSize({30, 30});
        b->setText(e.label);
        b->setFont(user_interface::interFont(11));
        b->setStyleSheet(u"QToolButton{border:none;color:rgba(0,0,0,222);padding-top:2px}"_s);
        b->setMinimumHeight(56);
        b->setObjectName(u"action_"_s + QString::number(int(e.action)));
        // Measured only after the icon, text, font and style are set, since each of them
        // influences the size hint.
        widest = std::max(widest, b->sizeHint().width());
        const MessageAction a = e.action;
        connect(b, &QToolButton::clicked, this, [this, a] { choose(a); });
        // Fills row by row: the fifth entry has i = 4 and lands in row 1, column 0.
        grid->addWidget(b, i / 4, i % 4);
        ++i;
    }
    for (int c = 0; c < std::min(4, i); ++c) grid->setColumnMinimumWidth(c, widest);
    // Four columns with three gaps, 20 for the left and right margins of the grid, and 2 spare.
    // With widest = 70 this is 280 + 24 + 20 + 2 = 326, so the card grows beyond 300; with 60 it
    // is 286 and the card stays at 300.
    const int actionsWidth = std::min(4, i) * widest + 3 * grid->spacing() + 20 + 2;
    col->addWidget(ac);
    _card->setFixedWidth(std::max(int(menuWidth), actionsWidth));
    // The card must have its final size before it is moved and fitted into the window.
    _card->adjustSize();
    const QPointF pos = messageMenuPosition(bubble, window->size(), m.type);
    _card->move(pos.toPoint());
    // The card is as wide as its labels need: it moves back inside the window.
    user_interface::keepPopupInside(_card, this);
    // A child added to a window that is already visible stays hidden until shown, and raise() puts
    // it above its siblings.
    show();
    raise();
}

// The signal goes out before the menu closes, so receivers still find it open. They must not
// delete it directly, because _close() runs on it afterwards. A pending reaction does not block an
// action.
void MessageActionMenu::choose(MessageAction action) {
    if (_closed) return;
    Q_EMIT actionChosen(action);
    _close();
}

// The waiting flag is never reset, so one menu sends at most one reaction.
void MessageActionMenu::chooseEmote(const QString& code) {
    // The menu waits for the server's answer: its owner closes it then (`answered`).
    if (_closed || _waiting) return;
    _waiting = true;
    Q_EMIT emoteChosen(code);
}

void MessageActionMenu::answered() { _close(); }

// The flag is set before the signal so that a receiver calling back into the menu, for instance
// through answered(), returns at once instead of emitting closed() twice.
void MessageActionMenu::_close() {
    if (_closed) return;
    _closed = true;
    Q_EMIT closed();
    close();
}

void MessageActionMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(user_interface::colors::black153));
}

// Tests the rectangle of the whole column, so a press in the 8 px gap between two cards does not
// close the menu. The event stays accepted, which keeps the press from reaching the window
// beneath.
void MessageActionMenu::mousePressEvent(QMouseEvent* e) {
    if (!_card->geometry().contains(e->position().toPoint())) _close();
}

// The barrier takes the new size first, then the card is fitted into it. The event is only
// observed, and the window still handles its own resize.
bool MessageActionMenu::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        user_interface::keepPopupInside(_card, this);
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace chatting

#include "moc_message_action_menu.cpp"
