/*
 * Connects a chat list and the conversation beside it to InternalChatBloc. Searches, scrolling,
 * reloads and live MQTT messages go to the bloc as events; the states it sends back pass first
 * through _render, which fills the model and chooses what the list pane shows, and then through
 * _listen, which holds the one-time reactions such as a repeated refresh or a prefetch. _chat is
 * the open conversation: openChatInfo sets it, the row delegate reads its id, and _render keeps it
 * in step with its row. Spawned coroutines check that the tab still exists after a wait.
 */
#include "chatting/presentation/screens/chatting_tabs/internal_chat.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QListView>
#include <QTimer>
#include <QToolButton>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/localization/module_localization.h"
#include "chatting/presentation/screens/chatting_tabs/live_notice.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_read.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"
#include "chatting/utils/bottom_sheet.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "user_interface/presentation/widgets/lists/reading_place.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// A number of a live message, which the broker's senders write as text or number.
qint64 jsonInteger(const boost::json::value& v, qint64 otherwise) {
    if (v.is_int64()) return v.get_int64();
    if (v.is_uint64()) return qint64(v.get_uint64());
    // Text counts only when the whole of it is a number: "42" gives 42, while "42a", empty text, a
    // fraction or null give `otherwise`.
    if (const auto* s = v.if_string()) {
        bool ok = false;
        const qint64 n = QString::fromUtf8(s->data(), qsizetype(s->size())).toLongLong(&ok);
        if (ok) return n;
    }
    return otherwise;
}

}  // namespace

// The model must be in place before the first _render below, which writes to it at once. The group
// button comes later, so _newGroup is still null during that call; _placeFloating and _retranslate
// test it first.
InternalChat::InternalChat(QWidget* parent) : ChatTabFrame(parent) {
    setObjectName(QStringLiteral("InternalChat"));
    auto& scope = foundation::Scope::of(this);
    _bloc = scope.findOrBuild<InternalChatBloc>();
    _cache = scope.findOrBuild<core::SaveChatDetailBloc>();
    _repository = scope.findOrBuild<InternalChatRepository>();
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>())
        _myUserId = auth::informationOf(auth->state()).id;

    _model = new ChatListModel(this);
    // The ids go in as functions, so the delegate gets the value of the moment: _chat.id changes
    // with the opened chat, and a number copied here would stay at the first one.
    _delegate = new ChatRowDelegate(
        user_interface::Scale::current(), [this] { return _myUserId; }, [this] { return _chat.id; },
        listView());
    listView()->setModel(_model);
    // A live row put first never moves the rows the agent is reading.
    new user_interface::ReadingPlace(listView());
    listView()->setItemDelegate(_delegate);

    if (_bloc) {
        _render(_bloc->state());
        _bloc->listen(this, [this](const InternalChatState& state) {
            _render(state);
            _listen(state);
        });
    }
    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>()) {
        mqtt->listen(this, [this](const core::MQTTState& state) {
            const auto* message = std::get_if<core::MQTTMessageInternalChat>(&state);
            if (!message) return;
            const auto& live = message->model;
            // Only events about the signed-in user; others' are none of this list's.
            if (_myUserId < 0 || (live.userId != _myUserId && live.data.from != _myUserId)) return;
            if (!live.data.data) {
                refresh();  // nothing of the message came with it
                return;
            }
            // The row takes the message from the event; nothing is fetched for a listed chat.
            const auto& detail = *live.data.data;
            LiveInternalChatEvent event;
            event.internalChatId = detail.internal_chat_id;
            event.senderId = jsonInteger(detail.sender_id, live.data.from);
            event.senderName = liveText(detail.sender_name);
            event.content = liveText(detail.content);
            event.sentAt = QDateTime::currentSecsSinceEpoch();
            event.myUserId = _myUserId;
            event.openChatId = _chat.id;
            if (_bloc) _bloc->add(std::move(event));
            showLiveNotice(detail.sender_name, detail.content);
        });
    }
    // A round "+" at the lower right of the list starts a group.
    auto* newGroup = new QToolButton(listPane());
    newGroup->setObjectName(QStringLiteral("newGroupButton"));
    newGroup->setText(QStringLiteral("+"));
    newGroup->setFixedSize(48, 48);
    newGroup->setCursor(Qt::PointingHandCursor);
    // 24px is half of the fixed 48 px side, which makes the square a circle; the two change
    // together.
    newGroup->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: white; border-radius: 24px; "
                       "font-size: 26px; font-weight: 600; }")
            .arg(user_interface::cssColor(user_interface::colors::brand)));
    connect(newGroup, &QToolButton::clicked, this, &InternalChat::showChatCreating);
    _newGroup = newGroup;
    listPane()->installEventFilter(this);
    _retranslate();
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) return;
        _scrollToTop();
        refresh();
    });
}

void InternalChat::refresh() {
    if (!_bloc) return;
    if (!searchText().isEmpty()) {
        if (!_bloc->is<SearchInternalChatLoading>())
            _bloc->add(SearchInternalChatEvent{searchText(), true});
        return;
    }
    // A refresh already running may have asked before the news: one more follows it.
    if (_bloc->is<InternalChatRefreshing>())
        _refreshAgain = true;
    else
        _bloc->add(RefreshInternalChatEvent{});
}

void InternalChat::_onSearch(const QString& text) {
    _refreshTexts();
    if (_bloc) _bloc->add(SearchInternalChatEvent{text, true});
}

void InternalChat::_onSearchEdited(const QString& text) {
    if (_bloc) _bloc->add(LocalSearchInternalChatEvent{text});
}

void InternalChat::_onNearEnd() {
    if (!_bloc) return;
    if (!searchText().isEmpty())
        _bloc->add(SearchInternalChatEvent{searchText(), false});
    else
        _bloc->add(GetInternalChatEvent{});
}

void InternalChat::_onReload() { refresh(); }

void InternalChat::_retranslate() {
    listView()->viewport()->update();
    if (_newGroup) _newGroup->setToolTip(ModuleLocalization::of(this).createGroupChat);
}

bool InternalChat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listPane() && _newGroup &&
        (event->type() == QEvent::Resize || event->type() == QEvent::Show))
        _placeFloating();
    return ChatTabFrame::eventFilter(watched, event);
}

void InternalChat::showChatCreating() {
    // The sheet's callback can come after this tab is gone; the QPointer is null then and the new
    // group is not opened.
    QPointer<InternalChat> self(this);
    MyChattingBottomSheet::showChatCreating(this, user_interface::Scale::current(),
                                            [self](const core::ChatInfo& chat) {
                                                if (self) self->openChatInfo(chat);
                                            });
}

void InternalChat::_onRowTapped(int row) {
    if (row < 0 || row >= _model->size()) return;
    openChatInfo(_model->at(row));
}

void InternalChat::openChatInfo(const core::ChatInfo& chat) {
    _chat = chat;
    _showConversation(chat.name, _delegate->preview(chat, this));
    if (_detailScreen) {
        // One detail screen is built on the first opening and then reused for later chats; a
        // QPointer holds it, so a destroyed screen leads to a new one.
        _detailScreen->reloadWithNewChat(chat);
    } else {
        InternalChatDetail::Params params;
        params.chatInfo = chat;
        params.hideBackButton = false;
        QPointer<InternalChat> self(this);
        params.onRead = [self](qint64 id) {
            if (self) foundation::spawn(self->_readMessage(id));
        };
        _detailScreen = new InternalChatDetail(params, this);
        // Its back button returns to the list (the only way to it in a narrow window).
        connect(_detailScreen, &InternalChatDetail::backRequested, this,
                [this] { _showWelcome(); });
    }
    _showConversationScreen(_detailScreen);
    listView()->viewport()->update();
}

void InternalChat::_render(const InternalChatState& state) {
    const InternalChatData& d = internalChatData(state);
    const bool searchLoaded = std::holds_alternative<SearchInternalChatLoaded>(state);
    // Search rows win whenever there are any, whatever the state's type. With 40 chats and 3 hits
    // the model gets the 3; once chatListSearch is empty it gets the 40 again.
    const bool showSearch = !d.chatListSearch.empty();
    const auto& rows = showSearch ? d.chatListSearch : d.chatList;
    // A state that leaves the rows as they were (the very same shared rows) changes
    // nothing in the model.
    if (showSearch != _showingSearch) {
        // Crossing between the two lists replaces all rows. Within one list show() gets
        // lastPutFirst as a hint, but only for the chat list, as it does not describe search rows.
        _showingSearch = showSearch;
        _model->setRows(rows);
    } else {
        _model->show(rows, showSearch ? nullptr : &d.lastPutFirst);
    }
    _setSearchVisible(!d.chatList.empty());
    // The order decides: a loaded search without hits shows the empty body even when 40 chats are
    // held, which the next test would otherwise show as a list.
    if (searchLoaded && d.chatListSearch.empty())
        _setBody(Body::empty);
    else if (!d.chatList.empty())
        _setBody(Body::list);
    else if (std::holds_alternative<InternalChatLoading>(state))
        _setBody(Body::placeholder);
    else
        _setBody(Body::empty);
    _setLoadingMore(std::holds_alternative<SearchInternalChatLoading>(state) ||
                    (std::holds_alternative<InternalChatLoading>(state) && !d.chatList.empty()));
    // The open chat follows its row (a new last message, a new name).
    // A state that put one row first changed no other.
    const bool onlyFirst = d.lastPutFirst.id >= 0;
    // -1 means no chat is open. If lastPutFirst.id is 7 and chat 9 is open, row 9 cannot have
    // changed, so the scan is skipped.
    if (_chat.id != -1 && (!onlyFirst || d.lastPutFirst.id == _chat.id)) {
        for (const auto& row : d.chatList) {
            if (row.id != _chat.id) continue;
            if (!(row == _chat)) {
                _chat = row;
                _showConversation(row.name, _delegate->preview(row, this));
            }
            if (onlyFirst) break;
        }
    }
    _checkBottom();
}

bool InternalChat::_noFurtherPage() const {
    if (!_bloc) return false;
    // The two lists page separately, so the answer follows the one _render put on screen last.
    const InternalChatData& d = internalChatData(_bloc->state());
    return _showingSearch ? d.searchReachedMax : d.hasReachedMax;
}

void InternalChat::_placeFloating() {
    if (!_newGroup) return;
    // Keeps 16 px to the right and lower edges: in a pane of 360 by 700 the 48 px button goes to x
    // 296 and y 636, plus floatingDrop().
    _newGroup->move(listPane()->width() - _newGroup->width() - 16,
                    listPane()->height() - _newGroup->height() - 16 + int(floatingDrop()));
    _newGroup->raise();
    keepRoomFor(_newGroup);
}

void InternalChat::_listen(const InternalChatState& state) {
    _followReload(std::holds_alternative<InternalChatRefreshing>(state),
                  std::holds_alternative<InternalChatLoaded>(state) ||
                      std::holds_alternative<SearchInternalChatLoaded>(state),
                  std::holds_alternative<InternalChatError>(state) ||
                      std::holds_alternative<SearchInternalChatError>(state));
    if (_refreshAgain && (std::holds_alternative<InternalChatLoaded>(state) ||
                          std::holds_alternative<InternalChatError>(state))) {
        // Cleared before refresh(), which may set it again. Requests made during one refresh share
        // this flag, so three of them lead to one more refresh, not three.
        _refreshAgain = false;
        refresh();
    }
    const InternalChatData& d = internalChatData(state);
    if (std::holds_alternative<SearchInternalChatLoaded>(state) && d.chatListSearch.empty() &&
        !d.chatList.empty())
        _scrollToTop();
    if (std::holds_alternative<InternalChatLoaded>(state)) _prefetch(prefetchTargets(d.chatList));
}

std::vector<qint64> InternalChat::prefetchTargets(
    const foundation::ChunkedList<core::ChatInfo>& chats) const {
    std::vector<qint64> ids;
    std::size_t i = 0;
    for (const auto& chat : chats) {
        // Counts the chats looked at, not the ones chosen: if the first five are unchanged the
        // result is empty, however long the list.
        if (i++ >= std::size_t(kPrefetchChats)) break;
        const auto cached =
            _cache ? _cache->getChatDetailById(chat.id) : std::vector<core::ChatDetail>{};
        // A chat is asked for when it has unread messages, nothing cached, or a first cached
        // message other than its last one. With no unread, a cached "ok" and lastMessage "ok" skip
        // it; lastMessage "bye" takes it. empty() must come before front().
        if (chat.unreadCount >= 1 || cached.empty() || cached.front().content != chat.lastMessage)
            ids.push_back(chat.id);
    }
    return ids;
}

void InternalChat::_prefetch(std::vector<qint64> ids) {
    if (ids.empty()) return;
    // The ids are copied into the timer, as they are chosen now and used 3000 ms later; with
    // `this` as context nothing runs after the tab is gone.
    QTimer::singleShot(kPrefetchDelayMs, this, [this, ids] {
        for (qint64 id : ids) foundation::spawn(_getList(id));
    });
}

QCoro::Task<> InternalChat::_readMessage(qint64 id) {
    // Taken before the wait, during which the tab may be destroyed; members are touched afterwards
    // only if it is still there.
    const QPointer<InternalChat> alive(this);
    const bool read = co_await markInternalChatRead(_repository, id);
    if (alive && read) listView()->viewport()->update();
}

QCoro::Task<> InternalChat::_getList(qint64 id) {
    const QPointer<InternalChat> alive(this);
    if (!_repository) co_return;
    try {
        auto page = co_await _repository->getInternalChatDetail(id, 0);
        // `alive` is tested before _cache, because _cache is a member of the tab that may be gone.
        if (!alive || !_cache) co_return;
        // An empty page is not stored, so messages cached earlier stay.
        if (page.data && !page.data->empty())
            _cache->add(core::AddSaveChat{id, std::move(*page.data)});
    } catch (...) {
        // A prefetch that fails leaves the cache as it was; the chat loads when opened.
    }
}

}  // namespace chatting

#include "moc_internal_chat.cpp"
