#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <QTimer>
#include <memory>
#include <optional>
#include <vector>

#include "chatting/presentation/widgets/items/bubble_message.h"

namespace chatting {

// The messages of one conversation for the painted message list. Screens hand it their
// list as they keep it (newest first); the rows run in screen order, oldest at the top
// and newest at the bottom. Each row keeps the grouping its neighbours decide, the
// expanded and shown-date toggles of its bubble, and a key that changes whenever its
// content does (the delegate caches layouts under it).
//
// A long list handed over at once shows its newest `kFirstRows` rows at once and the
// older ones a batch of `kRevealBatch` per event-loop turn, so that no turn lays out
// thousands of rows (the list opens at its newest end). Edits meanwhile apply to every
// message, shown or not yet; a new list ends the reveal of the one before.
// Records kept newest first: a list handed over is taken as it is (no record moved), newer
// ones are added before it and older ones after it, each in constant time.
template <class T>
class NewestFirstRecords {
  public:
    size_t size() const { return _newer.size() + _list.size(); }
    bool empty() const { return _newer.empty() && _list.empty(); }
    void clear() {
        _newer.clear();
        _list.clear();
    }
    void assign(std::vector<T>&& newestFirst) {
        _newer.clear();
        _list = std::move(newestFirst);
    }
    template <class It>
    void assign(It first, It last) {
        _newer.clear();
        _list.assign(first, last);
    }
    T& operator[](size_t at) {
        return at < _newer.size() ? _newer[_newer.size() - 1 - at] : _list[at - _newer.size()];
    }
    const T& operator[](size_t at) const {
        return at < _newer.size() ? _newer[_newer.size() - 1 - at] : _list[at - _newer.size()];
    }
    void push_front(T&& record) { _newer.push_back(std::move(record)); }
    void push_back(T&& record) { _list.push_back(std::move(record)); }
    void erase(size_t at) {
        if (at < _newer.size())
            _newer.erase(_newer.begin() + qsizetype(_newer.size() - 1 - at));
        else
            _list.erase(_list.begin() + qsizetype(at - _newer.size()));
    }

  private:
    std::vector<T> _newer;  // added after the list was handed over, oldest of them first
    std::vector<T> _list;   // the list handed over, newest first, older pages after it
};

class MessageListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Roles { MessageIdRole = Qt::UserRole + 1, KindRole, LayoutKeyRole };
    static constexpr int kFirstRows = 200;
    static constexpr int kRevealBatch = 1000;

    explicit MessageListModel(QObject* parent = nullptr);

    // Older messages of the list not shown as rows yet (they come by themselves).
    int hiddenOlder() const { return int(_recordCount() - _rows.size()); }
    // Shows the next batch of them now (the reveal calls it once per turn).
    void revealOlder();

    void setChatDetails(const std::vector<core::ChatDetail>& newestFirst, qint64 signedInUserId);
    // The same, taking the messages over instead of copying them.
    void setChatDetails(std::vector<core::ChatDetail>&& newestFirst, qint64 signedInUserId);
    // The same, sharing a list the screen keeps (a page cache): nothing is copied, the
    // rows read the shared records where they show (until a change below makes the
    // list the model's own).
    void setChatDetails(std::shared_ptr<const std::vector<core::ChatDetail>> newestFirst,
                        qint64 signedInUserId);
    void setConversationDetails(const std::vector<core::ConversationDetail>& newestFirst);
    void setConversationDetails(std::vector<core::ConversationDetail>&& newestFirst);
    void setConversationDetails(
        std::shared_ptr<const std::vector<core::ConversationDetail>> newestFirst);
    void setMessages(std::vector<BubbleMessage> newestFirst);

    // Changes of a list already shown, each leaving every other row (and the layout
    // the delegate keeps for it) as it is: a send, a live message or an older page never
    // resets the list. Messages are given newest first, as the screens keep them.
    // New messages at the newest end (the bottom).
    void insertNewest(std::vector<core::ChatDetail> newestFirst);
    void insertNewest(std::vector<core::ConversationDetail> newestFirst);
    // An older page at the oldest end (the top).
    void appendOlder(std::vector<core::ChatDetail> newestFirst);
    void appendOlder(std::vector<core::ConversationDetail> newestFirst);
    // The row of the message `id` now shows `m` (whose id may differ: a sent row).
    bool updateMessage(qint64 id, core::ChatDetail m);
    bool updateMessage(qint64 id, core::ConversationDetail m);
    bool removeMessage(qint64 id);

    // The language and the clock the groupings read (date chips, "today").
    void setVietnamese(bool vietnamese);
    void setNow(std::optional<QDateTime> now);
    QDateTime now() const;
    bool vietnamese() const { return _vietnamese; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // Read on first use: a long conversation is converted and grouped only where it shows.
    const BubbleMessage& message(int row) const;
    const BubbleGrouping& grouping(int row) const;
    // What a row's height can be guessed from without reading the whole message.
    qint64 kind(int row) const;
    const QString& content(int row) const;
    quint64 layoutKey(int row) const;
    int rowOfMessage(qint64 id) const;

    bool expanded(int row) const { return _rows[size_t(row)].expanded; }
    void toggleExpanded(int row);
    // The customer bubble's date toggle; tells the older neighbour of the same sender.
    void toggleShowDate(int row);
    bool showsDate(int row) const { return _rows[size_t(row)].showDate; }

    // Upload progress (0 to 100) of a message being sent, under its href (or content).
    void setUploadProgress(const QString& key, double percent);
    std::optional<double> uploadProgress(int row) const;

  Q_SIGNALS:
    void rowLayoutChanged(int row);
    // Around rows of the list put at its top by the reveal (views keep their place).
    void olderAboutToBeRevealed();
    void olderRevealed();

  private:
    // Rows stay small: the records live in the record list (row i is its entry
    // size - 1 - i), the bubble's message and grouping are made on first use.
    struct Row {
        mutable std::unique_ptr<BubbleMessage> message;
        mutable std::unique_ptr<BubbleGrouping> grouping;
        bool expanded = false;
        bool showDate = false;
        bool newerShowsDate = false;
        quint64 uid = 0;
    };
    void _resetRows(size_t count, bool all = false);
    // Rows for the `count` records just older than the shown ones, at the top.
    void _insertOldestRows(int count);
    size_t _recordCount() const;
    // The record of a message not shown as a row yet, by its id.
    template <class T>
    std::optional<size_t> _hidden(const NewestFirstRecords<T>& store, qint64 id) const;
    template <class T>
    void _insertNewest(NewestFirstRecords<T>& store, std::vector<T> newestFirst);
    template <class T>
    void _appendOlder(NewestFirstRecords<T>& store, std::vector<T> newestFirst);
    template <class T>
    bool _update(NewestFirstRecords<T>& store, qint64 id, T m);
    // A row whose neighbours changed: its grouping and layout are made again.
    void _neighbourChanged(int row);
    const core::ChatDetail* _chat(int row) const;
    const core::ConversationDetail* _conversation(int row) const;
    void _regroup(int row);
    void _regroupAll();
    qint64 _rawId(int row) const;
    QString _rawProgressKey(int row) const;
    QString _progressKey(const BubbleMessage& m) const;

    std::vector<Row> _rows;
    // Newest first, as handed in; at most one kind holds records, either in a list the
    // screen shares or in the model's own (which every change below works on).
    NewestFirstRecords<core::ChatDetail> _chats;
    NewestFirstRecords<core::ConversationDetail> _conversations;
    std::shared_ptr<const std::vector<core::ChatDetail>> _sharedChats;
    std::shared_ptr<const std::vector<core::ConversationDetail>> _sharedConversations;
    void _own();
    QHash<QString, double> _progress;
    bool _vietnamese = true;
    std::optional<QDateTime> _now;
    quint64 _nextUid = 1;
    qint64 _signedInUserId = -1;
    mutable std::optional<QDateTime> _groupNow;  // the clock of the current groupings
    QTimer* _reveal;
};

}  // namespace chatting
