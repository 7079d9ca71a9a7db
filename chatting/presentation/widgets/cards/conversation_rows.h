#pragma once

#include <QAbstractListModel>
#include <QCache>
#include <QString>
#include <functional>
#include <iterator>
#include <vector>

#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/presentation/blocs/common/chat_rows.h"
#include "core/data/models/chat_info.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace chatting {

// The rows of a chat list as its tab shows them: the very rows of the holder's state
// (shared with it, not copied), told to the view as the least change from the rows
// shown before: a row put first moves, a further page is inserted, a row changed in
// place is drawn again, anything else is listed anew.
template <class Row>
class ChatRowsModel : public QAbstractListModel {
  public:
    using QAbstractListModel::QAbstractListModel;

    const foundation::ChunkedList<Row>& rows() const { return _rows; }
    const Row& at(int row) const { return _rows.at(row); }
    int size() const { return int(_rows.size()); }
    // The row of the chat `id`, or -1.
    int rowOf(qint64 id) const { return int(rowAt(_rows, id)); }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : size();
    }
    QVariant data(const QModelIndex&, int) const override { return {}; }

    // Every row anew (another list: the search's, the plain one's).
    void setRows(const foundation::ChunkedList<Row>& rows) {
        beginResetModel();
        _rows = rows;
        endResetModel();
    }

    // Shows `rows`, the list of a holder's new state; `change` what the state says it
    // changed (in the list it had before), when it says so.
    void show(const foundation::ChunkedList<Row>& rows, const RowPutFirst<Row>* change = nullptr) {
        if (rows.sharesWith(_rows)) return;
        const qsizetype old = _rows.size();
        const qsizetype now = rows.size();
        if (change && change->id >= 0 && now > 0 && rows.front().id == change->id &&
            change->before.sharesWith(_rows)) {
            const qsizetype from = change->from;
            if (from >= 0 && from < old && now == old && _rows.at(from).id == change->id) {
                _moveFirst(rows, int(from));
                return;
            }
            if (from < 0 && now == old + 1) {
                beginInsertRows({}, 0, 0);
                _rows = rows;
                endInsertRows();
                return;
            }
        }
        // A further page: the rows shown are the first rows of the new list.
        if (now > old && rows.startsWith(_rows)) {
            beginInsertRows({}, int(old), int(now) - 1);
            _rows = rows;
            endInsertRows();
            return;
        }
        _follow(rows);
    }

  private:
    void _moveFirst(const foundation::ChunkedList<Row>& rows, int from) {
        if (from > 0) {
            beginMoveRows({}, from, from, {}, 0);
            _rows = rows;
            endMoveRows();
        } else {
            _rows = rows;
        }
        Q_EMIT dataChanged(index(0), index(0));
    }

    // Any other change, found by walking both lists.
    void _follow(const foundation::ChunkedList<Row>& rows) {
        const foundation::ChunkedList<Row> before = _rows;
        const int old = int(before.size());
        const int now = int(rows.size());
        auto was = before.begin();
        auto is = rows.begin();
        int same = 0;
        while (same < old && same < now && was->id == is->id) {
            ++same;
            ++was;
            ++is;
        }
        // The rows from `from` to the old end that differ from the rows where they stood.
        const auto changedSince = [&](int from) {
            std::vector<int> changed;
            auto a = before.begin();
            auto b = rows.begin();
            std::advance(a, from);
            std::advance(b, from);
            for (int i = from; i < old && i < now; ++i, ++a, ++b)
                if (&*a != &*b && !(*a == *b)) changed.push_back(i);
            return changed;
        };
        if (same == old && now >= old) {
            const std::vector<int> changed = changedSince(0);
            if (now > old) {
                beginInsertRows({}, old, now - 1);
                _rows = rows;
                endInsertRows();
            } else {
                _rows = rows;
            }
            for (int i : changed) Q_EMIT dataChanged(index(i), index(i));
            return;
        }
        // One row gone first, the others in their order.
        if (same == 0 && now == old && now > 1) {
            const int from = int(rowAt(before, rows.front().id));
            bool oneMoved = from > 0;
            auto b = std::next(rows.begin());
            for (int i = 1; oneMoved && i < now; ++i, ++b)
                oneMoved = before.at(i <= from ? i - 1 : i).id == b->id;
            if (oneMoved) {
                // The rows above it moved down one; those below it stand where they stood.
                std::vector<int> changed;
                for (int i = 1; i <= from; ++i)
                    if (!(before.at(i - 1) == rows.at(i))) changed.push_back(i);
                for (int i : changedSince(from + 1)) changed.push_back(i);
                _moveFirst(rows, from);
                for (int i : changed) Q_EMIT dataChanged(index(i), index(i));
                return;
            }
        }
        setRows(rows);
    }

    foundation::ChunkedList<Row> _rows;
};

using ChatListModel = ChatRowsModel<core::ChatInfo>;
using ConversationListModel = ChatRowsModel<ConversationInfo>;

// A painted row delegate over the rows of a ChatRowsModel (or a PagedListModel) of Row.
template <class Row>
class ChatRowsDelegate : public user_interface::RecordRowDelegate<Row> {
  public:
    using user_interface::RecordRowDelegate<Row>::RecordRowDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* model = dynamic_cast<const ChatRowsModel<Row>*>(index.model());
        if (!model) return user_interface::RecordRowDelegate<Row>::sizeHint(option, index);
        if (index.row() >= model->size())
            return user_interface::PaintedRowDelegate::sizeHint(option, index);
        return QSize(option.rect.width(),
                     this->_recordHeight(model->at(index.row()), option.rect.width()));
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const auto* model = dynamic_cast<const ChatRowsModel<Row>*>(index.model());
        if (!model) {
            user_interface::RecordRowDelegate<Row>::paint(p, option, index);
            return;
        }
        if (index.row() >= model->size()) return;
        this->_paintRow(p, option, model->at(index.row()), index);
    }
};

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
class ChatRowDelegate : public ChatRowsDelegate<core::ChatInfo> {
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
class ConversationRowDelegate : public ChatRowsDelegate<ConversationInfo> {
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
