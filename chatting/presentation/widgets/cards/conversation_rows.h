#pragma once

#include <QCache>
#include <QString>
#include <functional>

#include "chatting/data/models/conversation_info/conversation_info.h"
#include "core/data/models/chat_info.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace chatting {

using ChatListModel = user_interface::PagedListModel<core::ChatInfo>;
using ConversationListModel = user_interface::PagedListModel<ConversationInfo>;

// Puts `rows` (a holder's list, in display order) into `model` with the least
// change: the same rows in the same order are updated in place, new rows after
// the listed ones are appended, anything else is listed anew.
template <class Row>
void syncRows(user_interface::PagedListModel<Row>& model, const std::vector<Row>& rows) {
    const int old = model.size();
    const int now = int(rows.size());
    int same = 0;
    while (same < old && same < now && model.at(same).id == rows[std::size_t(same)].id) ++same;
    if (same == old && now >= old) {
        for (int i = 0; i < old; ++i)
            if (!(model.at(i) == rows[std::size_t(i)])) model.replace(rows[std::size_t(i)]);
        if (now > old) model.append(QList<Row>(rows.begin() + old, rows.end()));
        return;
    }
    // One row gone first (a live message), the others in their order: that row
    // moves, nothing else is built again.
    if (same == 0 && now == old && now > 1) {
        const int from = model.rowOf(rows.front().id);
        bool oneMoved = from > 0;
        for (int i = 1; oneMoved && i < now; ++i)
            oneMoved = model.at(i <= from ? i - 1 : i).id == rows[std::size_t(i)].id;
        if (oneMoved) {
            model.moveToFront(rows.front());
            for (int i = 1; i < now; ++i)
                if (!(model.at(i) == rows[std::size_t(i)])) model.replace(rows[std::size_t(i)]);
            return;
        }
    }
    model.setItems(QList<Row>(rows.begin(), rows.end()));
}

// The text a row shows for a last message that may hold markup; kept per text,
// so a screen of rows is not parsed again on every frame.
class PlainTextCache {
  public:
    QString of(const QString& html) const;

  private:
    mutable QCache<QString, QString> _texts{4000};
};

// The short time label of a row ("Vừa xong", "HH:mm", "Hôm qua", "dd/MM", ...).
QString rowTimeLabel(qint64 secondsSinceEpoch, const QObject* context);
// The unread badge: nothing for 0 or less, the count up to `max`, else max + "+".
QString unreadBadgeText(qint64 count, int max);

// One staff chat: avatar, name, "sender: last message", time and unread badge.
class ChatRowDelegate : public user_interface::RecordRowDelegate<core::ChatInfo> {
    Q_OBJECT

  public:
    // `myUserId` tells the rows whose last message the signed-in user sent;
    // `openChatId` the row drawn as the open chat.
    ChatRowDelegate(user_interface::Scale scale, std::function<qint64()> myUserId,
                    std::function<qint64()> openChatId, QObject* parent = nullptr);

    // The preview line of a row ("Bạn: ...", "lan.nguyen: ...").
    QString preview(const core::ChatInfo& chat, const QObject* context) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const core::ChatInfo& chat,
                      const QModelIndex& index) const override;

  private:
    std::function<qint64()> _myUserId;
    std::function<qint64()> _openChatId;
    PlainTextCache _texts;
};

// One customer conversation: avatar with the channel badge, name and page name,
// the customer chip, last message, unread badge and time.
class ConversationRowDelegate : public user_interface::RecordRowDelegate<ConversationInfo> {
    Q_OBJECT

  public:
    ConversationRowDelegate(user_interface::Scale scale, std::function<qint64()> openChatId,
                            QObject* parent = nullptr);

    QString preview(const ConversationInfo& chat) const { return _texts.of(chat.lastMessage); }

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const ConversationInfo& chat,
                      const QModelIndex& index) const override;

  private:
    std::function<qint64()> _openChatId;
    PlainTextCache _texts;
};

// Paints the round avatar of a row: the picture when it is at hand, else the
// upper-cased first letter of `name` on a tint.
void paintRowAvatar(QPainter* p, const QRect& circle, const QImage& picture, const QString& name);

}  // namespace chatting
