#pragma once

#include <QAbstractListModel>
#include <QDateTime>
#include <QHash>
#include <optional>
#include <vector>

#include "chatting/presentation/widgets/items/bubble_message.h"

namespace chatting {

// The messages of one conversation for the painted message list. Screens hand it their
// list as they keep it (newest first); the rows run in screen order, oldest at the top
// and newest at the bottom. Each row keeps the grouping its neighbours decide, the
// expanded and shown-date toggles of its bubble, and a key that changes whenever its
// content does (the delegate caches layouts under it).
class MessageListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Roles { MessageIdRole = Qt::UserRole + 1, KindRole, LayoutKeyRole };

    explicit MessageListModel(QObject* parent = nullptr);

    void setChatDetails(const std::vector<core::ChatDetail>& newestFirst, qint64 signedInUserId);
    // The same, taking the messages over instead of copying them.
    void setChatDetails(std::vector<core::ChatDetail>&& newestFirst, qint64 signedInUserId);
    void setConversationDetails(const std::vector<core::ConversationDetail>& newestFirst);
    void setMessages(std::vector<BubbleMessage> newestFirst);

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

  private:
    struct Row {
        std::variant<std::monostate, core::ChatDetail, core::ConversationDetail> raw;
        mutable std::optional<BubbleMessage> message;
        mutable std::optional<BubbleGrouping> grouping;
        bool expanded = false;
        bool showDate = false;
        bool newerShowsDate = false;
        quint64 uid = 0;
    };
    void _regroup(int row);
    void _regroupAll();
    qint64 _rawId(int row) const;
    QString _rawProgressKey(int row) const;
    QString _progressKey(const BubbleMessage& m) const;

    std::vector<Row> _rows;
    QHash<QString, double> _progress;
    bool _vietnamese = true;
    std::optional<QDateTime> _now;
    quint64 _nextUid = 1;
    qint64 _signedInUserId = -1;
    mutable std::optional<QDateTime> _groupNow;  // the clock of the current groupings
};

}  // namespace chatting
