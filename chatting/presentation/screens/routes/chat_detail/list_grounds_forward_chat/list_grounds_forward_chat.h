#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace user_interface {
class SearchTextField;
}

namespace chatting {

class InternalChatBloc;
class InternalChatRepository;

// The page on which the user picks the staff chat a message is forwarded to: the chats
// the shared list holds, filtered as the user types, searched on the server when the
// search is submitted, paged as the list nears its end. One tap forwards, says how it
// went and closes the page; taps during a forward are ignored.
class ListGroundsForwardChat : public QWidget {
    Q_OBJECT
  public:
    ListGroundsForwardChat(InternalChatBloc* chats, InternalChatRepository* repository,
                           qint64 messageId, qint64 sourceChatId, QWidget* parent = nullptr);

    // Pushes the picker on the navigator of `context` (sliding in from the right).
    static ListGroundsForwardChat* open(QWidget* context, InternalChatBloc* chats,
                                        InternalChatRepository* repository, qint64 messageId,
                                        qint64 sourceChatId);

    QListWidget* list() const { return _list; }
    user_interface::SearchTextField* searchField() const { return _search; }
    QLabel* emptyText() const { return _emptyText; }
    QPushButton* reloadButton() const { return _reload; }
    // The round "+" at the lower right: opens the group creation sheet.
    QToolButton* newChatButton() const { return _newChat; }
    // The list is at its very end and has no further page: the "+" moves out of the way.
    bool endReached() const { return _endReached; }
    bool isShowingEmpty() const;
    QCoro::Task<> forwardTo(qint64 chatId);

  Q_SIGNALS:
    void closed();

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _render();
    void _searchSubmitted(const QString& text);
    void _onScroll(int value);
    void _refresh();
    void _close();
    void _placeNewChat(bool animated);

    QPointer<InternalChatBloc> _chats;
    InternalChatRepository* _repository;
    qint64 _messageId;
    qint64 _sourceChatId;
    QString _submitted;
    bool _forwarding = false;
    bool _vietnamese = true;
    user_interface::SearchTextField* _search = nullptr;
    QStackedWidget* _stack = nullptr;
    QListWidget* _list = nullptr;
    QLabel* _emptyText = nullptr;
    QPushButton* _reload = nullptr;
    QToolButton* _newChat = nullptr;
    bool _endReached = false;
};

}  // namespace chatting
