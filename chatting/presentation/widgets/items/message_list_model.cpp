/*
 * Serves a message list to the view, oldest row on top, from records kept newest first. The
 * records sit in a shared read-only vector, in the model's own store, or, for ready-made bubbles,
 * in the rows themselves. The newest records get rows at once and a timer reveals the older ones
 * in batches, so row r always stands for record rows - 1 - r. Bubbles and groupings are built when
 * first asked for and dropped when the message or a neighbour changes. The first change to a
 * shared list copies it into the own store.
 */
#include "chatting/presentation/widgets/items/message_list_model.h"

namespace chatting {

MessageListModel::MessageListModel(QObject* parent)
    : QAbstractListModel(parent), _reveal(new QTimer(this)) {
    // A zero interval fires once per turn of the event loop, so input and painting get their turn
    // between two batches.
    _reveal->setInterval(0);
    connect(_reveal, &QTimer::timeout, this, &MessageListModel::revealOlder);
}

// A shared list counts even when it is empty, because the pointer is tested and not the size. For
// bubbles the answer is the rows themselves, so none are left to reveal.
size_t MessageListModel::_recordCount() const {
    if (_sharedChats) return _sharedChats->size();
    if (_sharedConversations) return _sharedConversations->size();
    if (!_chats.empty()) return _chats.size();
    if (!_conversations.empty()) return _conversations.size();
    return _rows.size();  // messages handed over as bubbles
}

// Must run inside a model reset. Pass `all` when the data lives in the rows, because there is then
// no store to reveal the rest from.
void MessageListModel::_resetRows(size_t count, bool all) {
    // The newest rows first; the rest come a batch per turn (a reveal still going on
    // for the list before ends here).
    const size_t shown = all ? count : std::min(count, size_t(kFirstRows));
    _rows.clear();
    _rows.shrink_to_fit();
    _rows.resize(shown);
    // New uids give new layout keys, so a layout kept for an earlier row cannot match one of
    // these.
    for (Row& r : _rows) r.uid = _nextUid++;
    if (shown < count)
        _reveal->start();
    else
        _reveal->stop();
}

void MessageListModel::revealOlder() {
    const size_t hidden = size_t(hiddenOlder());
    if (hidden == 0) {
        _reveal->stop();
        return;
    }
    // The two signals bracket the insertion, so a listener can note its position before the rows
    // shift down and restore it afterwards.
    Q_EMIT olderAboutToBeRevealed();
    _insertOldestRows(int(std::min(hidden, size_t(kRevealBatch))));
    if (hiddenOlder() == 0) _reveal->stop();
    Q_EMIT olderRevealed();
}

// Finds a record that has no row yet. Records are newest first and the rows cover the first
// _rows.size() of them, so the search starts right behind those.
template <class T>
std::optional<size_t> MessageListModel::_hidden(const NewestFirstRecords<T>& store,
                                                qint64 id) const {
    for (size_t at = _rows.size(); at < store.size(); ++at)
        if (store[at].id == id) return at;
    return std::nullopt;
}

// With 5 rows and 8 records, row 4 is record 0, row 0 is record 4, and records 5 to 7 are hidden.
// The pointer goes into the store and must not be kept across a change to it.
const core::ChatDetail* MessageListModel::_chat(int row) const {
    if (row < 0) return nullptr;
    // the shown rows are the newest records, row 0 the oldest of them
    const size_t at = _rows.size() - 1 - size_t(row);
    // For a row past the end the subtraction above wraps around, so this test has to come before
    // `at` is used.
    if (size_t(row) >= _rows.size()) return nullptr;
    if (_sharedChats) return at < _sharedChats->size() ? &(*_sharedChats)[at] : nullptr;
    return at < _chats.size() ? &_chats[at] : nullptr;
}

const core::ConversationDetail* MessageListModel::_conversation(int row) const {
    if (row < 0) return nullptr;
    const size_t at = _rows.size() - 1 - size_t(row);
    if (size_t(row) >= _rows.size()) return nullptr;
    if (_sharedConversations)
        return at < _sharedConversations->size() ? &(*_sharedConversations)[at] : nullptr;
    return at < _conversations.size() ? &_conversations[at] : nullptr;
}

// Copies a shared list into the own store before a change, as the shared vector is const and may
// have other holders. Order and count stay the same, so the rows still match their records.
void MessageListModel::_own() {
    if (_sharedChats) {
        _chats.assign(_sharedChats->begin(), _sharedChats->end());
        _sharedChats.reset();
    }
    if (_sharedConversations) {
        _conversations.assign(_sharedConversations->begin(), _sharedConversations->end());
        _sharedConversations.reset();
    }
}

void MessageListModel::setChatDetails(
    std::shared_ptr<const std::vector<core::ChatDetail>> newestFirst, qint64 signedInUserId) {
    beginResetModel();
    _signedInUserId = signedInUserId;
    // A null list becomes an empty one, so _sharedChats is never null here and can be dereferenced
    // below.
    _sharedChats = newestFirst ? std::move(newestFirst)
                               : std::make_shared<const std::vector<core::ChatDetail>>();
    _chats.clear();
    _conversations.clear();
    _sharedConversations.reset();
    _resetRows(_sharedChats->size());
    _regroupAll();
    endResetModel();
}

void MessageListModel::setConversationDetails(
    std::shared_ptr<const std::vector<core::ConversationDetail>> newestFirst) {
    beginResetModel();
    _sharedConversations = newestFirst
                               ? std::move(newestFirst)
                               : std::make_shared<const std::vector<core::ConversationDetail>>();
    _conversations.clear();
    _chats.clear();
    _sharedChats.reset();
    _resetRows(_sharedConversations->size());
    _regroupAll();
    endResetModel();
}

void MessageListModel::setChatDetails(const std::vector<core::ChatDetail>& newestFirst,
                                      qint64 signedInUserId) {
    // The explicit copy selects the overload that takes an rvalue; passing newestFirst itself
    // would call this same overload without end.
    setChatDetails(std::vector<core::ChatDetail>(newestFirst), signedInUserId);
}

void MessageListModel::setChatDetails(std::vector<core::ChatDetail>&& newestFirst,
                                      qint64 signedInUserId) {
    beginResetModel();
    _signedInUserId = signedInUserId;
    // screen order: the given order is kept as it is (never sorted by time), reversed
    _chats.assign(std::move(newestFirst));
    // Leaves the caller's vector empty, whatever state the assignment left it in.
    newestFirst.clear();
    _conversations.clear();
    _sharedChats.reset();
    _sharedConversations.reset();
    _resetRows(_chats.size());
    _regroupAll();
    endResetModel();
}

void MessageListModel::setConversationDetails(
    const std::vector<core::ConversationDetail>& newestFirst) {
    setConversationDetails(std::vector<core::ConversationDetail>(newestFirst));
}

void MessageListModel::setConversationDetails(std::vector<core::ConversationDetail>&& newestFirst) {
    beginResetModel();
    _conversations.assign(std::move(newestFirst));
    newestFirst.clear();
    _chats.clear();
    _sharedChats.reset();
    _sharedConversations.reset();
    _resetRows(_conversations.size());
    _regroupAll();
    endResetModel();
}

void MessageListModel::setMessages(std::vector<BubbleMessage> newestFirst) {
    beginResetModel();
    _chats.clear();
    _conversations.clear();
    _sharedChats.reset();
    _sharedConversations.reset();
    // Every row is made at once, because the bubbles are stored in the rows. Of three messages,
    // newestFirst[0] goes to row 2 and newestFirst[2] to row 0.
    _resetRows(newestFirst.size(), true);
    for (size_t i = 0; i < newestFirst.size(); ++i)
        _rows[newestFirst.size() - 1 - i].message =
            std::make_unique<BubbleMessage>(std::move(newestFirst[i]));
    _regroupAll();
    endResetModel();
}

// A grouping depends on the rows directly above and below, so it is dropped when one of them
// changes. Rows out of range are ignored, which lets callers pass row - 1 or row + 1 without
// checking.
void MessageListModel::_neighbourChanged(int row) {
    if (row < 0 || row >= rowCount()) return;
    Row& r = _rows[size_t(row)];
    if (!r.grouping) return;  // never drawn: nothing to make again
    r.grouping.reset();
    Q_EMIT rowLayoutChanged(row);
    Q_EMIT dataChanged(index(row), index(row));
}

// Store and rows grow by the same count at the newest end, so hidden records stay hidden and the
// others keep their rows' order.
template <class T>
void MessageListModel::_insertNewest(NewestFirstRecords<T>& store, std::vector<T> newestFirst) {
    if (newestFirst.empty()) return;
    const int first = rowCount();
    const int count = int(newestFirst.size());
    beginInsertRows({}, first, first + count - 1);
    // Pushed from the oldest to the newest: adding C, B to a store holding A pushes B, then C, and
    // leaves C, B, A.
    for (auto it = newestFirst.rbegin(); it != newestFirst.rend(); ++it)
        store.push_front(std::move(*it));
    for (int i = 0; i < count; ++i) {
        _rows.emplace_back();
        _rows.back().uid = _nextUid++;
    }
    endInsertRows();
    // the newest row before has a newer neighbour now
    _neighbourChanged(first - 1);
}

// While older records are still hidden only the store grows, and the running reveal reaches the
// new ones in their turn. Giving them rows at once would pair those rows with the wrong records.
template <class T>
void MessageListModel::_appendOlder(NewestFirstRecords<T>& store, std::vector<T> newestFirst) {
    if (newestFirst.empty()) return;
    if (hiddenOlder() > 0) {
        // older than every hidden one: revealed after them
        for (T& m : newestFirst) store.push_back(std::move(m));
        return;
    }
    for (T& m : newestFirst) store.push_back(std::move(m));
    // Moving the elements out did not change the vector's size, so it still gives the count.
    _insertOldestRows(int(newestFirst.size()));
}

// The store must already hold the records for these rows. An old row r becomes r + count while the
// total also grows by count, so it keeps its record, its uid and its expanded state.
void MessageListModel::_insertOldestRows(int count) {
    beginInsertRows({}, 0, count - 1);
    std::vector<Row> fresh(static_cast<size_t>(count));
    for (Row& r : fresh) r.uid = _nextUid++;
    _rows.insert(_rows.begin(), std::make_move_iterator(fresh.begin()),
                 std::make_move_iterator(fresh.end()));
    endInsertRows();
    // the oldest row before has an older neighbour now
    _neighbourChanged(count);
}

// Replaces a message by id, first among the rows and then among the hidden records, and returns
// false if it is in neither.
template <class T>
bool MessageListModel::_update(NewestFirstRecords<T>& store, qint64 id, T m) {
    // updates come mostly for the newest rows: look from the bottom up
    for (int row = rowCount() - 1; row >= 0; --row) {
        if (_rawId(row) != id) continue;
        const size_t at = _rows.size() - 1 - size_t(row);
        // The id can belong to a row whose data is not in this store, such as a conversation when
        // a chat is passed; then nothing is changed.
        if (at >= store.size()) return false;
        store[at] = std::move(m);
        Row& r = _rows[size_t(row)];
        // The bubble and grouping were made from the old record. The uid stays, so the layout key
        // does not change and rowLayoutChanged has to announce the new content.
        r.message.reset();
        r.grouping.reset();
        Q_EMIT rowLayoutChanged(row);
        Q_EMIT dataChanged(index(row), index(row));
        _neighbourChanged(row - 1);
        _neighbourChanged(row + 1);
        return true;
    }
    // A hidden record has no row, so no signal is sent; its bubble will be built from the new data
    // once it is revealed.
    if (const auto at = _hidden(store, id)) {
        store[*at] = std::move(m);
        return true;
    }
    return false;
}

void MessageListModel::insertNewest(std::vector<core::ChatDetail> newestFirst) {
    // Taking ownership comes first, because the test below looks only at the own store and would
    // miss a shared list of conversations. Messages of the other kind are ignored.
    _own();
    if (!_conversations.empty()) return;
    _insertNewest(_chats, std::move(newestFirst));
}

void MessageListModel::insertNewest(std::vector<core::ConversationDetail> newestFirst) {
    _own();
    if (!_chats.empty()) return;
    _insertNewest(_conversations, std::move(newestFirst));
}

void MessageListModel::appendOlder(std::vector<core::ChatDetail> newestFirst) {
    _own();
    if (!_conversations.empty()) return;
    _appendOlder(_chats, std::move(newestFirst));
}

void MessageListModel::appendOlder(std::vector<core::ConversationDetail> newestFirst) {
    _own();
    if (!_chats.empty()) return;
    _appendOlder(_conversations, std::move(newestFirst));
}

bool MessageListModel::updateMessage(qint64 id, core::ChatDetail m) {
    _own();
    return _update(_chats, id, std::move(m));
}

bool MessageListModel::updateMessage(qint64 id, core::ConversationDetail m) {
    _own();
    return _update(_conversations, id, std::move(m));
}

// Removes a message by id whether or not it has a row; only a shown one sends row signals.
bool MessageListModel::removeMessage(qint64 id) {
    const int row = rowOfMessage(id);
    if (row < 0) {
        // a message not shown yet goes without a row
        _own();
        if (const auto at = _hidden(_chats, id)) {
            _chats.erase(*at);
            return true;
        }
        if (const auto at = _hidden(_conversations, id)) {
            _conversations.erase(*at);
            return true;
        }
        return false;
    }
    _own();
    beginRemoveRows({}, row, row);
    // Computed while the row still exists, since the record's position depends on the row count.
    // For bubbles neither store has such a record and only the row goes.
    const size_t at = size_t(rowCount() - 1 - row);
    if (!_chats.empty() && at < _chats.size())
        _chats.erase(at);
    else if (!_conversations.empty() && at < _conversations.size())
        _conversations.erase(at);
    _rows.erase(_rows.begin() + row);
    endRemoveRows();
    // The rows on both sides of the gap are neighbours now: after removing row 2, these are row 1
    // and the former row 3, which has become row 2.
    _neighbourChanged(row - 1);
    _neighbourChanged(row);
    return true;
}

// Builds the bubble on first use and keeps it in the row. The row must be in range. The reference
// stays valid when rows are inserted, as the bubble is on the heap, but not once the message is
// updated, removed or reset.
const BubbleMessage& MessageListModel::message(int row) const {
    const Row& r = _rows[size_t(row)];
    if (!r.message) {
        if (auto* c = _chat(row))
            r.message =
                std::make_unique<BubbleMessage>(BubbleMessage::fromChatDetail(*c, _signedInUserId));
        else if (auto* d = _conversation(row))
            r.message = std::make_unique<BubbleMessage>(BubbleMessage::fromConversationDetail(*d));
        else
            r.message = std::make_unique<BubbleMessage>();
    }
    return *r.message;
}

const BubbleGrouping& MessageListModel::grouping(int row) const {
    const Row& r = _rows[size_t(row)];
    if (!r.grouping) {
        // One time is kept for all groupings until _regroupAll, so rows built at different moments
        // are still grouped against the same "now".
        if (!_groupNow) _groupNow = now();
        // The ends of the list have no neighbour and pass null; this also holds for row 0 while
        // older records are hidden, and the next reveal drops its grouping.
        const BubbleMessage* older = row > 0 ? &message(row - 1) : nullptr;
        const BubbleMessage* newer = row + 1 < rowCount() ? &message(row + 1) : nullptr;
        r.grouping = std::make_unique<BubbleGrouping>(groupBubble(
            message(row), older, newer, *_groupNow, _vietnamese, r.showDate, r.newerShowsDate));
    }
    return *r.grouping;
}

// Reads the built bubble if there is one, else the record, so scanning many rows does not build
// their bubbles. content and _rawId work the same way.
qint64 MessageListModel::kind(int row) const {
    const Row& r = _rows[size_t(row)];
    if (r.message) return r.message->type;
    if (auto* c = _chat(row)) return c->type;
    if (auto* d = _conversation(row)) return d->type;
    return core::MessageKind::none;
}

const QString& MessageListModel::content(int row) const {
    // The method returns a reference, so the fallback must outlive the call.
    static const QString empty;
    const Row& r = _rows[size_t(row)];
    if (r.message) return r.message->content;
    if (auto* c = _chat(row)) return c->content;
    if (auto* d = _conversation(row)) return d->content;
    return empty;
}

qint64 MessageListModel::_rawId(int row) const {
    const Row& r = _rows[size_t(row)];
    if (r.message) return r.message->id;
    if (auto* c = _chat(row)) return c->id;
    if (auto* d = _conversation(row)) return d->id;
    return -1;
}

// The key that matches a row to its upload progress, found without building the bubble. Kinds
// other than -2, -3 and -4 get an empty key, meaning no progress.
QString MessageListModel::_rawProgressKey(int row) const {
    const qint64 t = kind(row);
    if (t != -2 && t != -3 && t != -4) return {};
    const Row& r = _rows[size_t(row)];
    QString href;
    if (r.message)
        href = r.message->href;
    else if (auto* c = _chat(row))
        href = c->href;
    else if (auto* d = _conversation(row))
        href = d->href;
    return href.isEmpty() ? content(row) : href;
}

void MessageListModel::setVietnamese(bool vietnamese) {
    if (_vietnamese == vietnamese) return;
    _vietnamese = vietnamese;
    beginResetModel();
    // New uids retire every layout key, since date texts made for the other language would
    // otherwise still match.
    for (auto& r : _rows) r.uid = _nextUid++;
    _regroupAll();
    endResetModel();
}

// Fixes the time used for grouping; an empty value returns to the system clock. Dropping the
// groupings also drops the kept "now", so the new time is used from the next grouping on.
void MessageListModel::setNow(std::optional<QDateTime> now) {
    _now = now;
    _regroupAll();
    if (!_rows.empty()) Q_EMIT dataChanged(index(0), index(rowCount() - 1));
}

QDateTime MessageListModel::now() const {
    return bubbleLocalTime(_now ? *_now : QDateTime::currentDateTime());
}

int MessageListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant MessageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
        case Qt::DisplayRole:
            return content(index.row());
        case MessageIdRole:
            return _rawId(index.row());
        case KindRole:
            return kind(index.row());
        case LayoutKeyRole:
            return layoutKey(index.row());
        default:
            return {};
    }
}

// The two low bits hold the state that changes a row's layout, and the uid fills the rest, so
// different rows cannot share a key. Uid 5, expanded and with a date shown, gives 20 + 1 + 2 = 23.
quint64 MessageListModel::layoutKey(int row) const {
    const Row& r = _rows[size_t(row)];
    return (r.uid << 2) | (r.expanded ? 1u : 0u) | (r.showDate || r.newerShowsDate ? 2u : 0u);
}

// Returns -1 for hidden messages too, so a caller that must also reach those has to search the
// store as removeMessage does.
int MessageListModel::rowOfMessage(qint64 id) const {
    for (int i = 0; i < rowCount(); ++i)
        if (_rawId(i) == id) return i;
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
    (void)message(row);
    // The grouping is dropped after the flag is flipped, because the next call to grouping() reads
    // showDate when it builds a new one.
    _regroup(row);
    Q_EMIT rowLayoutChanged(row);
    Q_EMIT dataChanged(index(row), index(row));
    // the older bubble above, of the same sender, stops joining its bottom corner
    if (row > 0 && message(row - 1).senderKey == message(row).senderKey) {
        // Copies the state instead of flipping it, so the two rows cannot drift apart when the
        // date is hidden again.
        _rows[size_t(row - 1)].newerShowsDate = _rows[size_t(row)].showDate;
        _regroup(row - 1);
        Q_EMIT rowLayoutChanged(row - 1);
        Q_EMIT dataChanged(index(row - 1), index(row - 1));
    }
}

QString MessageListModel::_progressKey(const BubbleMessage& m) const {
    return m.href.isEmpty() ? m.content : m.href;
}

// The value is stored before the signals, so a repaint they cause reads the new one. It is kept
// even if no row matches, and a row that appears later will find it; several rows with the same
// key are all refreshed.
void MessageListModel::setUploadProgress(const QString& key, double percent) {
    _progress.insert(key, percent);
    for (int i = 0; i < rowCount(); ++i) {
        if (_rawProgressKey(i) == key) {
            Q_EMIT rowLayoutChanged(i);
            Q_EMIT dataChanged(index(i), index(i));
        }
    }
}

// Empty both for kinds without a progress key and for uploads that have not reported yet, so 0
// percent differs from no report.
std::optional<double> MessageListModel::uploadProgress(int row) const {
    const QString key = _rawProgressKey(row);
    if (key.isEmpty()) return std::nullopt;
    auto it = _progress.constFind(key);
    if (it == _progress.constEnd()) return std::nullopt;
    return *it;
}

void MessageListModel::_regroup(int row) { _rows[size_t(row)].grouping.reset(); }

// Sends no signal itself: each caller has to follow it with a model reset or dataChanged.
void MessageListModel::_regroupAll() {
    _groupNow.reset();
    for (auto& r : _rows) r.grouping.reset();
}

}  // namespace chatting

#include "moc_message_list_model.cpp"
