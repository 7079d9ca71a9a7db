#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QSet>
#include <QTimer>
#include <vector>

#include "chatting/presentation/widgets/items/bubble_layout.h"
#include "chatting/presentation/widgets/popup/message_action_menu.h"
#include "core/data/models/chat_user_suggested.h"
#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"
#include "user_interface/presentation/widgets/media/mpv_player.h"

namespace chatting {

class BubbleDelegate;
class BubbleMedia;
class MessageListModel;

// The message list of a conversation screen: a list view over a MessageListModel whose rows
// a BubbleDelegate paints. The screen hands it its messages through `messageModel()` and
// reacts to the signals; links open here, only through the checked launcher.
//
//   auto* list = new MessageListView(this);
//   list->messageModel()->setChatDetails(messages, signedInUserId);  // newest first
//   connect(list, &MessageListView::replyRequested, this, &Screen::_reply);
//
// Gestures: a tap on a link, mention, picture, video, file, quote, status line or the
// expand label; a long press (or right click) on a staff bubble opens the action menu, on a
// customer bubble copies the text (or toggles the date of media inside a time group); a
// horizontal drag of a bubble by most of sy(72) asks for a reply.
class MessageListView : public user_interface::EndSpacedListView {
    Q_OBJECT
  public:
    explicit MessageListView(QWidget* parent = nullptr);

    MessageListModel* messageModel() const { return _model; }
    BubbleDelegate* bubbleDelegate() const { return _delegate; }
    BubbleMedia* media() const { return _media; }

    void setUsers(std::vector<core::ChatUserSuggested> users) { _users = std::move(users); }
    void setEmotes(std::vector<std::pair<QString, QString>> emotes);
    void setVietnamese(bool vietnamese);
    void setScale(const user_interface::Scale& scale);
    // Keeps the newest message in view.
    void scrollToNewest();

    // The region under a point of the viewport, and its row.
    BubbleHitRegion hitAt(const QPoint& viewportPos, int* row = nullptr) const;
    void tapAt(const QPoint& viewportPos);
    void longPressAt(const QPoint& viewportPos);
    MessageActionMenu* openMenu() const { return _menu; }
    // Closes the open menu (a reaction it sent was answered).
    void closeMenu();
    // The delete-only sheet of a failed own picture while it is open.
    QWidget* deleteSheet() const { return _deleteSheet; }

    // The pictures a tap on a picture pages through: every picture of the conversation
    // (newest first, as the screen keeps them) of the tapped one's source (network or
    // local), opened at the tapped one; the tapped one alone when it is not in the list.
    struct Gallery {
        QStringList images;
        int index = 0;
        user_interface::ImageViewType type = user_interface::ImageViewType::network;
    };
    Gallery galleryFor(const BubbleMessage& message) const;
    // Pushes the gallery of `message` as a page on the navigator holding the list.
    void openGallery(const BubbleMessage& message);

    // Pushes the video page of `message` on the main navigator (the one holding the list
    // when there is none), growing from `globalRect`, the video's box on screen, to the
    // whole window. Nothing for a message without an address.
    void openVideo(const BubbleMessage& message, const QRect& globalRect);
    // How that page plays (tests play without a picture).
    user_interface::MpvPlayer::Options videoOptions;

    // The menu's download: the picture or video of a message to a file the user chooses in
    // the save dialog. The proposed name is the message's own, cut to its last path part
    // and cleaned of control and path characters; an existing file is never overwritten.
    QCoro::Task<> downloadMedia(chatting::BubbleMessage message);
    static QString downloadName(const BubbleMessage& message);
    static constexpr qint64 maxDownloadBytes = 512LL * 1024 * 1024;

  Q_SIGNALS:
    void replyRequested(const chatting::BubbleMessage& message);
    void quoteTapped(const chatting::BubbleMessage& message);
    void resendRequested(const chatting::BubbleMessage& message);
    void usernameTapped(const QString& username);
    void userTapped(const chatting::BubbleMessage& message);
    void imageTapped(const chatting::BubbleMessage& message);
    void videoTapped(const chatting::BubbleMessage& message, const QRect& globalRect);
    void linkActivated(const QUrl& url, bool opened);
    void reactionSummaryTapped(const chatting::BubbleMessage& message);
    void menuActionChosen(chatting::MessageAction action, const chatting::BubbleMessage& message);
    void emojiChosen(const chatting::BubbleMessage& message, const QString& code);
    void textCopied(const QString& text);
    void downloadFinished(const QString& savedPath, const QString& error);

  public:
    // The text chosen in a bubble now ("" when none).
    QString selectedText() const;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void _openMenu(int row);
    void _openDeleteOnly(const BubbleMessage& message);
    void _followSwipe(int dx);
    void _copy(const QString& text);
    // Text selection in a bubble's body: a press on the text starts it, a drag extends
    // it, a double click takes a word; Ctrl+C copies it, Esc or a press elsewhere ends it.
    bool _startSelection(const QPoint& pos);
    void _extendSelection(const QPoint& pos);
    void _clearSelection();
    void _updateWidth();
    // Takes the heights of the rows painted with another height than they were given, with
    // those of the rows next to the screen, in one pass of the list.
    void _correctHeights();
    static constexpr int kMeasuredAhead = 6;
    static constexpr qint64 kMeasureBudgetNs = 3'000'000;

    MessageListModel* _model;
    BubbleMedia* _media;
    BubbleDelegate* _delegate;
    std::vector<core::ChatUserSuggested> _users;
    std::vector<std::pair<QString, QString>> _emotes;
    QPointer<MessageActionMenu> _menu;
    QPointer<QWidget> _deleteSheet;
    QTimer _longPress;
    QPoint _pressPos;
    bool _pressActive = false;
    bool _longPressed = false;
    bool _swiping = false;
    bool _selecting = false;
    QTimer _mediaRefresh;
    QSet<QString> _arrivedPictures;  // since the last refresh
    int _fromBottom = 0;
};

}  // namespace chatting
