#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"
#include "chatting/presentation/widgets/items/message_list_view.h"

class QLabel;
class QPushButton;
class QVariantAnimation;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;
class QTimer;

namespace core {
class EmoteBloc;
}

namespace chatting {

class ConversationFeedBase;
class ConversationHeader;

// What both conversation screens draw around their feed: a header, the message list
// with its empty and failed views (the failed one with a retry, so a failed load never
// looks like a real empty conversation), the reply banner and the composer. Older pages
// are asked for when the list comes near its oldest end; the position of what the user
// reads is kept when they arrive.
class ConversationPane : public QWidget {
    Q_OBJECT
  public:
    explicit ConversationPane(QWidget* parent = nullptr);

    MessageListView* list() const { return _list; }
    MyChatTextField* composer() const { return _composer; }
    ConversationHeader* header() const { return _header; }
    QLabel* title() const { return _title; }
    QLabel* subtitle() const { return _subtitle; }
    QHBoxLayout* headerActions() const { return _actions; }
    // Space between the header and the list (banners of the customer screen).
    QVBoxLayout* bannerArea() const { return _banners; }
    QPushButton* retryButton() const { return _retry; }
    QWidget* statusView() const { return _status; }
    QWidget* replyBanner() const { return _reply; }
    QString replyText() const;
    // The floating day of the highest message on screen, shown while the user scrolls
    // back; the arrow that brings the newest message back, shown once it is out of reach.
    QLabel* dateChip() const { return _dateChip; }
    QToolButton* jumpToNewestButton() const { return _jumpToNewest; }
    // The list's own area, for views that float over its bottom.
    QRect listGeometry() const;

    // Scrolls (animated) to the newest message.
    void scrollToNewestAnimated();
    // Scrolls (animated) so that `row` lies a tenth of the viewport above the bottom edge;
    // with `highlight` the row is drawn on a light blue ground for 1.5 seconds.
    void scrollToRow(int row, bool highlight, int durationMs = 320);

    // Follows a feed's flags: which of list, empty view and failed view shows.
    void bindFeed(ConversationFeedBase* feed, std::function<void()> loadOlder,
                  std::function<void()> retry);
    // Shows the rows again after the feed changed, keeping the reading position.
    void rowsChanged(std::function<void()> applyRows);
    // An empty text hides the banner; `thumbnail` (a picture's address) shows beside
    // the text of a quoted picture or video.
    void setReplyText(const QString& text, const QString& thumbnail = {});
    QWidget* replyThumbnail() const { return _replyThumb; }
    // Reactions show as the catalogue's emoji (in the bubbles and the action menu), now
    // and whenever the catalogue changes; without one they show as their codes.
    void followEmotes(core::EmoteBloc* emotes);
    bool vietnamese() const;

  Q_SIGNALS:
    void replyCancelled();
    // The list moved (by the user or by new rows); floating views follow it.
    void listScrolled();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _updateStatus();
    void _onScroll(int value);
    void _placeFloating();
    void _updateDisplayedDate();
    void _animateTo(int value, int durationMs);

    ConversationHeader* _header = nullptr;
    QLabel* _title = nullptr;
    QLabel* _subtitle = nullptr;
    QHBoxLayout* _actions = nullptr;
    QVBoxLayout* _banners = nullptr;
    MessageListView* _list = nullptr;
    QWidget* _status = nullptr;
    QLabel* _statusText = nullptr;
    QPushButton* _retry = nullptr;
    QWidget* _reply = nullptr;
    QLabel* _replyText = nullptr;
    QPointer<QWidget> _replyThumb;
    MyChatTextField* _composer = nullptr;
    QLabel* _dateChip = nullptr;
    QToolButton* _jumpToNewest = nullptr;
    QTimer* _hideDateTimer = nullptr;
    QTimer* _highlightTimer = nullptr;
    QVariantAnimation* _scrollAnimation = nullptr;
    qint64 _displayedDay = -1;
    bool _toNewest = false;  // the running animation goes to the newest message
    QPointer<ConversationFeedBase> _feed;
    std::function<void()> _loadOlder;
    std::function<void()> _retryFn;
    bool _stickToNewest = true;
    bool _applying = false;
};

// The picture a reply banner shows beside a quoted message: an image's thumbnail (or
// the image itself), a video's thumbnail; none for other kinds.
QString replyThumbnail(qint64 type, const QString& thumb, const QString& href);

}  // namespace chatting
