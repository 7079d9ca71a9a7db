#pragma once

#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include "chatting/data/models/transfer_list/transfer_list_group.h"
#include "chatting/data/models/transfer_list/transfer_list_user.h"
#include "chatting/presentation/blocs/transfer_chat_group/transfer_chat_group_bloc.h"
#include "chatting/presentation/blocs/transfer_chat_user/transfer_chat_user_bloc.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"

class QLabel;
class QListView;

namespace user_interface {
class SearchTextField;
}

namespace chatting {

class GroupListItem;
class SocialChatBloc;
class SocialChatRepository;
class UserListItem;

// What the case actions hand a customer conversation over with.
enum class SelectUserMode { assign, transfer };

// The page on which the agent picks who a customer conversation goes to: the staff (paged
// until an answer has no `meta.next`, searchable by name) and the user groups (searchable).
// A confirmed choice sends exactly one request (an assignment, or a transfer through the
// conversation list), closes the page at once and reports the outcome in a toast, which
// may come after the page has gone. The page gives nothing back to its opener.
class SelectUser : public QWidget {
    Q_OBJECT
  public:
    // `parent` must lie below the scope that provides the chat module's holders.
    SelectUser(qint64 conversationId, SelectUserMode mode, QWidget* parent);

    qint64 conversationId() const { return _conversationId; }
    SelectUserMode mode() const { return _mode; }
    const TransferListUser& users() const { return _users; }
    const TransferListGroup& groups() const { return _groups; }

    user_interface::SearchTextField* searchField() const { return _searchField; }
    QWidget* backButton() const { return _back; }
    QListView* userList() const { return _userList; }
    QListView* groupList() const { return _groupList; }
    QWidget* userSpinner() const { return _userSpinner; }
    QWidget* moreSpinner() const { return _moreSpinner; }
    QWidget* groupSpinner() const { return _groupSpinner; }
    QLabel* userEmpty() const { return _userEmpty; }
    QLabel* groupEmpty() const { return _groupEmpty; }

    // The confirmation for the target `targetId` (a user's or a group's id) named `name`.
    void popupTransfer(qint64 targetId, const QString& name);
    // A confirmed choice: the one request, then the page closes.
    void confirm(qint64 targetId);

  Q_SIGNALS:
    // The page is done (back or a confirmed choice); emitted when no navigator closed it.
    void closeRequested();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QWidget* _buildBox(const QStringList& headers, const QList<int>& weights, QListView* list,
                       QWidget* spinner, QWidget* more, QLabel* empty);
    void _search(const QString& text);
    void _reload();
    void _showUsers(const TransferChatUserState& state);
    void _showGroups(const TransferChatGroupState& state);
    void _fitList(QListView* list);
    void _maybeLoadMore();
    void _onUserClicked(const QModelIndex& index);
    void _onGroupClicked(const QModelIndex& index);
    void _close();

    qint64 _conversationId;
    SelectUserMode _mode;
    TransferListUser _users;
    TransferListGroup _groups;
    QString _submitted;
    SocialChatRepository* _repository = nullptr;
    QPointer<SocialChatBloc> _chats;
    QPointer<TransferChatUserBloc> _userBloc;
    QPointer<TransferChatGroupBloc> _groupBloc;
    user_interface::PagedListModel<UserData>* _userModel = nullptr;
    user_interface::PagedListModel<GroupData>* _groupModel = nullptr;
    UserListItem* _userRows = nullptr;
    GroupListItem* _groupRows = nullptr;
    user_interface::SearchTextField* _searchField = nullptr;
    QWidget* _back = nullptr;
    QListView* _userList = nullptr;
    QListView* _groupList = nullptr;
    QWidget* _userSpinner = nullptr;
    QWidget* _moreSpinner = nullptr;
    QWidget* _groupSpinner = nullptr;
    QLabel* _userEmpty = nullptr;
    QLabel* _groupEmpty = nullptr;
    QPixmap _background;
    QSize _backgroundFor;
    bool _closing = false;
};

}  // namespace chatting
