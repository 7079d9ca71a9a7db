#pragma once

#include <QPointF>
#include <QRectF>
#include <QWidget>
#include <utility>
#include <vector>

#include "chatting/presentation/widgets/items/bubble_message.h"

namespace chatting {

enum class MessageAction {
    reply,
    forward,
    copy,
    pin,
    edit,
    quickReply,
    detail,
    deleteMessage,
    download
};

struct MessageMenuEntry {
    MessageAction action;
    QString label;
    QString icon;
};

// The entries of a staff message's menu, in order: reply, forward, copy and pin always;
// edit for own messages; quick reply and detail always; delete for own messages; download
// for pictures and videos (also while they are being sent).
std::vector<MessageMenuEntry> messageMenuEntries(const BubbleMessage& m, bool vietnamese);

// Where the 300-wide menu goes for a bubble at `bubble` in a window of `window`.
QPointF messageMenuPosition(const QRectF& bubble, const QSizeF& window, qint64 type);

// The action menu over the window: a card repeating the message, the reaction row and the
// action grid, on a 60 % black barrier. A tap outside the cards, or Esc, closes it.
class MessageActionMenu : public QWidget {
    Q_OBJECT
  public:
    static constexpr double menuWidth = 300;

    MessageActionMenu(const BubbleMessage& message, const QRectF& bubbleInWindow,
                      std::vector<std::pair<QString, QString>> emotes, bool vietnamese,
                      QWidget* window);

    const std::vector<MessageMenuEntry>& entries() const { return _entries; }
    QWidget* card() const { return _card; }
    // Runs an entry as a tap on it would.
    void choose(MessageAction action);
    // A reaction: the menu stays open (and takes no second one) until `answered`.
    void chooseEmote(const QString& code);
    void answered();
    bool waiting() const { return _waiting; }

  Q_SIGNALS:
    void actionChosen(chatting::MessageAction action);
    void emoteChosen(const QString& code);
    void closed();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _close();
    std::vector<MessageMenuEntry> _entries;
    QWidget* _card = nullptr;
    bool _closed = false;
    bool _waiting = false;
};

}  // namespace chatting
