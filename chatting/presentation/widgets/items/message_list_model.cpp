#include "chatting/presentation/widgets/items/message_list_model.h"

namespace chatting {

MessageListModel::MessageListModel(QObject* parent) : QAbstractListModel(parent) {}

void MessageListModel::setChatDetails(const std::vector<core::ChatDetail>& newestFirst,
                                      qint64 signedInUserId) {
    std::vector<BubbleMessage> list;
    list.reserve(newestFirst.size());
    for (const auto& m : newestFirst)
        list.push_back(BubbleMessage::fromChatDetail(m, signedInUserId));
    setMessages(std::move(list));
}

void MessageListModel::setConversationDetails(
    const std::vector<core::ConversationDetail>& newestFirst) {
    std::vector<BubbleMessage> list;
    list.reserve(newestFirst.size());
    for (const auto& m : newestFirst) list.push_back(BubbleMessage::fromConversationDetail(m));
    setMessages(std::move(list));
}

void MessageListModel::setMessages(std::vector<BubbleMessage> newestFirst) {
    beginResetModel();
    _rows.clear();
    _rows.reserve(newestFirst.size());
    // screen order: the given order is kept as it is (never sorted by time), reversed
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it) {
        Row r;
        r.message = std::move(*it);
        r.uid = _nextUid++;
        _rows.push_back(std::move(r));
    }
    _regroupAll();
    endResetModel();
}

void MessageListModel::setVietnamese(bool vietnamese) {
    if (_vietnamese == vietnamese) return;
    _vietnamese = vietnamese;
    beginResetModel();
    for (auto& r : _rows) r.uid = _nextUid++;
    _regroupAll();
    endResetModel();
}

void MessageListModel::setNow(std::optional<QDateTime> now) {
    _now = now;
    _regroupAll();
    if (!_rows.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

QDateTime MessageListModel::now() const { return _now ? *_now : QDateTime::currentDateTime(); }

int MessageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Row& r = _rows[size_t(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return r.message.content;
        case MessageIdRole:
            return r.message.id;
        case KindRole:
            return r.message.type;
        case LayoutKeyRole:
            return layoutKey(index.row());
        default:
            return {};
    }
}

quint64 MessageListModel::layoutKey(int row) const {
    const Row& r = _rows[size_t(row)];
    return (r.uid << 2) | (r.expanded ? 1u : 0u) | (r.showDate || r.newerShowsDate ? 2u : 0u);
}

int MessageListModel::rowOfMessage(qint64 id) const {
    for (size_t i = 0; i < _rows.size(); ++i)
        if (_rows[i].message.id == id) return int(i);
    return -1;
}

void MessageListModel::toggleExpanded(int row) {
    if (row < 0 || row >= rowCount()) return;
    _rows[size_t(row)].expanded = !_rows[size_t(row)].expanded;
    Q_EMIT rowLayoutChanged(row);
    Q_EMIT dataChanged(index(row), index(row));
}

void MessageListModel::toggleShowDate(int row) {
    if (row < 0 || row >= rowCount()) return;
    Row& r = _rows[size_t(row)];
    r.showDate = !r.showDate;
    _regroup(row);
    Q_EMIT rowLayoutChanged(row);
    Q_EMIT dataChanged(index(row), index(row));
    // the older bubble above, of the same sender, stops joining its bottom corner
    if (row > 0 && _rows[size_t(row - 1)].message.senderKey == r.message.senderKey) {
        _rows[size_t(row - 1)].newerShowsDate = r.showDate;
        _regroup(row - 1);
        Q_EMIT rowLayoutChanged(row - 1);
        Q_EMIT dataChanged(index(row - 1), index(row - 1));
    }
}

QString MessageListModel::_progressKey(const BubbleMessage& m) const {
    return m.href.isEmpty() ? m.content : m.href;
}

void MessageListModel::setUploadProgress(const QString& key, double percent) {
    _progress.insert(key, percent);
    for (size_t i = 0; i < _rows.size(); ++i) {
        const auto& m = _rows[i].message;
        if ((m.type == -2 || m.type == -3 || m.type == -4) && _progressKey(m) == key) {
            Q_EMIT rowLayoutChanged(int(i));
            Q_EMIT dataChanged(index(int(i)), index(int(i)));
        }
    }
}

std::optional<double> MessageListModel::uploadProgress(int row) const {
    const auto& m = _rows[size_t(row)].message;
    if (m.type != -2 && m.type != -3 && m.type != -4) return std::nullopt;
    auto it = _progress.constFind(_progressKey(m));
    if (it == _progress.constEnd()) return std::nullopt;
    return *it;
}

void MessageListModel::_regroup(int row) {
    Row& r = _rows[size_t(row)];
    const BubbleMessage* older = row > 0 ? &_rows[size_t(row - 1)].message : nullptr;
    const BubbleMessage* newer = row + 1 < rowCount() ? &_rows[size_t(row + 1)].message : nullptr;
    r.grouping =
        groupBubble(r.message, older, newer, now(), _vietnamese, r.showDate, r.newerShowsDate);
}

void MessageListModel::_regroupAll() {
    for (int i = 0; i < rowCount(); ++i) _regroup(i);
}

}  // namespace chatting
