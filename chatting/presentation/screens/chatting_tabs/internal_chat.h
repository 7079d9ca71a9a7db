#pragma once

#include <QCoroTask>
#include <QPointer>

#include "chatting/presentation/blocs/internal_chat/internal_chat_state.h"
#include "chatting/presentation/screens/chatting_tabs/chat_tab_frame.h"
#include "chatting/presentation/widgets/cards/conversation_rows.h"
#include "foundation/bloc/shared_list.h"

namespace core {
class SaveChatDetailBloc;
}

namespace chatting {

class InternalChatBloc;
class InternalChatRepository;

// The staff chat tab: the chat list beside the open chat. It renders the states
// of InternalChatBloc and sends it the list's events; a live event about the
// signed-in user refreshes the list and raises a desktop notification; a loaded
// list prefetches the first messages of the few chats at its top that changed.
class InternalChatDetail;

class InternalChat : public ChatTabFrame {
    Q_OBJECT

  public:
    // How many chats at the top of a loaded list get their first messages
    // prefetched, and how long after the list loaded.
    static constexpr int kPrefetchChats = 5;
    static constexpr int kPrefetchDelayMs = 3000;

    explicit InternalChat(QWidget* parent);

    ChatListModel* model() const { return _model; }
    const core::ChatInfo& openChat() const { return _chat; }
    qint64 myUserId() const { return _myUserId; }
    // Opens `chat` in the conversation pane (a row tap, or a chat named from outside).
    void openChatInfo(const core::ChatInfo& chat);
    // The chats the prefetch would ask for now (their ids), in list order.
    std::vector<qint64> prefetchTargets(const foundation::ChunkedList<core::ChatInfo>& chats) const;
    void refresh();
    // The group creation sheet; the new group opens beside the list.
    void showChatCreating();
    QWidget* newGroupButton() const { return _newGroup; }

  protected:
    void _onSearch(const QString& text) override;
    void _onSearchEdited(const QString& text) override;
    void _onNearEnd() override;
    void _onReload() override;
    void _onRowTapped(int row) override;
    bool _noFurtherPage() const override;
    void _placeFloating() override;
    void _retranslate() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _render(const InternalChatState& state);
    void _listen(const InternalChatState& state);
    void _prefetch(std::vector<qint64> ids);
    QCoro::Task<> _getList(qint64 id);
    // Marks the opened chat read on the server.
    QCoro::Task<> _readMessage(qint64 id);

    QPointer<InternalChatBloc> _bloc;
    QWidget* _newGroup = nullptr;
    QPointer<core::SaveChatDetailBloc> _cache;
    QPointer<InternalChatDetail> _detailScreen;
    InternalChatRepository* _repository = nullptr;
    ChatListModel* _model = nullptr;
    ChatRowDelegate* _delegate = nullptr;
    core::ChatInfo _chat;
    qint64 _myUserId = -1;
    bool _showingSearch = false;
    bool _refreshAgain = false;
};

}  // namespace chatting
