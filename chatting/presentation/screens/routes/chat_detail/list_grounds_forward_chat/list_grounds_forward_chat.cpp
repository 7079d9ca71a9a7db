/*
 * Lists the staff chats and forwards one message to the one tapped. The shared chat holder
 * supplies the rows: typing, submitting, scrolling and reloading send it events, and every state
 * it reports makes _render rebuild the list from its data. The last submitted text, kept trimmed,
 * decides whether paging and reloading go to the search or to the full list. A tap starts
 * forwardTo, which may finish after the page is gone and so reaches it only through a guarded
 * pointer. The "+" button floats outside the layout and is placed by hand.
 */
#include "chatting/presentation/screens/routes/chat_detail/list_grounds_forward_chat/list_grounds_forward_chat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/utils/bottom_sheet.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
// The next page is asked for this close to the end of the list.
constexpr int kLoadAhead = 2048;
// The "+" sits this high over the bottom edge, and this much lower once the list ended.
constexpr int kNewChatMargin = 95;
// More than the button's height plus its margin, 52 + 95 = 147, so the lowered button lies wholly
// below the page's edge.
constexpr int kNewChatAside = 175;

// One chat of the picker: its avatar (the initial while there is no picture) and its
// name, in medium weight while it has unread messages.
QWidget* chatForwardCard(const core::ChatInfo& chat, QWidget* parent) {
    auto* card = new QWidget(parent);
    card->setObjectName(QStringLiteral("chatForwardCard"));
    // Clicks pass through the card to the list under it; otherwise the card would take them and
    // itemClicked would not fire.
    card->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(12, 8, 12, 8);
    row->setSpacing(12);
    user_interface::MyNetworkAvatar::Params a;
    a.url = chat.avatar;
    a.name = chat.name;
    a.size = 40;
    row->addWidget(new user_interface::MyNetworkAvatar(a, card));
    auto* name = new QLabel(card);
    name->setObjectName(QStringLiteral("chatForwardName"));
    name->setTextFormat(Qt::PlainText);
    name->setMinimumWidth(0);
    // The name's text width is ignored, so a long name is cut at the row's edge and does not widen
    // the card.
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont f = name->font();
    f.setPixelSize(16);
    // One unread message is enough for medium weight; 0 gives normal.
    f.setWeight(chat.unreadCount >= 1 ? QFont::Medium : QFont::Normal);
    name->setFont(f);
    name->setStyleSheet(QStringLiteral("color: black;"));
    name->setText(chat.name);
    name->setToolTip(chat.name);
    row->addWidget(name, 1);
    return card;
}
}  // namespace

ListGroundsForwardChat::ListGroundsForwardChat(InternalChatBloc* chats,
                                               InternalChatRepository* repository, qint64 messageId,
                                               qint64 sourceChatId, QWidget* parent)
    : QWidget(parent),
      _chats(chats),
      _repository(repository),
      _messageId(messageId),
      _sourceChatId(sourceChatId) {
    setObjectName(QStringLiteral("forwardPicker"));
    // A QWidget subclass paints its style sheet background only with this attribute. The selector
    // names this object, so the white does not spread to child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("QWidget#forwardPicker { background: white; }"));
    // Kept as a member so that _render and forwardTo can choose their texts without looking up the
    // widget's localization again.
    _vietnamese = Strings::of(this).isVietnamese();
    auto* column = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* back = new QToolButton(this);
    back->setText(user_interface::symbols::leftArrow());
    back->setAutoRaise(true);
    connect(back, &QToolButton::clicked, this, &ListGroundsForwardChat::_close);
    top->addWidget(back);
    user_interface::SearchTextField::Params p;
    p.hint = Strings::of(this).inputSearchKeywords;
    // Each change of the text only filters through the holder. _submitted stays as it was, so
    // paging goes on with the last submitted text.
    p.onChanged = [this](const QString& text) {
        if (_chats) _chats->add(LocalSearchInternalChatEvent{text});
    };
    p.onSubmitted = [this](const QString& text) { _searchSubmitted(text); };
    _search = new user_interface::SearchTextField(p, this);
    top->addWidget(_search, 1);
    column->addLayout(top);

    _stack = new QStackedWidget(this);
    _list = new QListWidget(_stack);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _list->setStyleSheet(QStringLiteral("QListWidget::item { border-bottom: 1px solid %1; }")
                             .arg(user_interface::cssColor(user_interface::colors::grey200)));
    connect(_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const qint64 id = item->data(Qt::UserRole).toLongLong();
        // The loading row carries id -1 and must not start a forward. The task is spawned because
        // a click handler cannot wait for it.
        if (id >= 0) foundation::spawn(forwardTo(id));
    });
    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ListGroundsForwardChat::_onScroll);
    auto* empty = new QWidget(_stack);
    auto* emptyColumn = new QVBoxLayout(empty);
    emptyColumn->addStretch();
    _emptyText = new QLabel(empty);
    _emptyText->setAlignment(Qt::AlignCenter);
    _emptyText->setTextFormat(Qt::PlainText);
    _reload = new QPushButton(Strings::of(this).reload, empty);
    connect(_reload, &QPushButton::clicked, this, &ListGroundsForwardChat::_refresh);
    emptyColumn->addWidget(_emptyText);
    emptyColumn->addWidget(_reload, 0, Qt::AlignHCenter);
    emptyColumn->addStretch();
    // The order matters: the list is index 0 and the empty page index 1, the numbers _render and
    // isShowingEmpty use.
    _stack->addWidget(_list);
    _stack->addWidget(empty);
    column->addWidget(_stack, 1);

    _newChat = new QToolButton(this);
    _newChat->setObjectName(QStringLiteral("newChatButton"));
    _newChat->setText(QStringLiteral("+"));
    // Half of 52 is the style's radius of 26, which makes the button round.
    _newChat->setFixedSize(52, 52);
    _newChat->setCursor(Qt::PointingHandCursor);
    _newChat->setStyleSheet(
        QStringLiteral("QToolButton#newChatButton { background: %1; color: white; border: none;"
                       " border-radius: 26px; font-size: 26px; }")
            .arg(user_interface::cssColor(user_interface::colors::newChatOrange)));
    connect(_newChat, &QToolButton::clicked, this, [this] {
        MyChattingBottomSheet::showChatCreating(this, user_interface::Scale::current());
    });

    if (_chats) _chats->listen(this, [this](const InternalChatState&) { _render(); });
    // Shows what the holder already has, since listen may report nothing until its next change.
    _render();
    _placeNewChat(false);
}

// No layout moves the "+", so each new size places it again, without animation to keep it at its
// corner during a resize.
void ListGroundsForwardChat::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placeNewChat(false);
}

void ListGroundsForwardChat::_placeNewChat(bool animated) {
    // In a page 400 by 800 the button stands at x = 400 - 52 - 16 = 332 and y = 800 - 52 - 95 =
    // 653. At the end of the list y becomes 828, below the visible 800.
    const QPoint to(
        width() - _newChat->width() - 16,
        height() - _newChat->height() - kNewChatMargin + (_endReached ? kNewChatAside : 0));
    // Keeps the button above the list, with which it overlaps.
    _newChat->raise();
    if (!animated) {
        _newChat->move(to);
        return;
    }
    // With no start value the slide begins wherever the button is now, so a change of direction
    // halfway does not jump. The animation is a child of the button and also deletes itself when
    // it stops.
    auto* slide = new QPropertyAnimation(_newChat, "pos", _newChat);
    slide->setDuration(200);
    slide->setEasingCurve(QEasingCurve::OutCubic);
    slide->setEndValue(to);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

bool ListGroundsForwardChat::isShowingEmpty() const { return _stack->currentIndex() == 1; }

// Rebuilds the visible page from the holder's current state and data. Without a holder it changes
// nothing.
void ListGroundsForwardChat::_render() {
    if (!_chats) return;
    const auto& state = _chats->state();
    const auto& d = _chats->data();
    const bool searchLoaded = std::holds_alternative<SearchInternalChatLoaded>(state);
    const bool searching = std::holds_alternative<SearchInternalChatLoading>(state);
    const bool loading = std::holds_alternative<InternalChatLoading>(state);
    // With no chats at all there is nothing to search, so the field is hidden.
    _search->setVisible(!d.chatList.empty());
    const auto& texts = user_interface::ChattingStrings::forLanguage(
        _vietnamese ? user_interface::Language::vi : user_interface::Language::en);
    // The empty page shows for a finished search without hits, or when there are no chats and none
    // are loading. A search still running over existing chats does not count as empty.
    if ((searchLoaded && d.chatListSearch.empty()) || (d.chatList.empty() && !loading)) {
        // The wording depends on whether a text was submitted, not on what is being typed.
        _emptyText->setText(!_submitted.isEmpty() ? texts.noMessageFound : texts.noMessage);
        _stack->setCurrentIndex(1);
        return;
    }
    _stack->setCurrentIndex(0);
    // While a search has no hits yet, the full list stays in view.
    const auto& rows = d.chatListSearch.empty() ? d.chatList : d.chatListSearch;
    // Clearing the list loses the scroll position, so it is read first and set again after the
    // rows are back; the scroll bar limits it to its new range.
    const int keep = _list->verticalScrollBar()->value();
    _list->clear();
    for (const auto& chat : rows) {
        auto* item = new QListWidgetItem(_list);
        item->setData(Qt::UserRole, chat.id);
        // The item itself has no text, as the card draws the name, so the name is given for screen
        // readers here.
        item->setData(Qt::AccessibleTextRole, chat.name);
        // The avatar's 40 plus the card's margins of 8 above and below; the width is left to the
        // list.
        item->setSizeHint(QSize(0, 56));
        _list->setItemWidget(item, chatForwardCard(chat, _list));
    }
    if (searching || loading) {
        auto* more = new QListWidgetItem(user_interface::symbols::ellipsis(), _list);
        // The negative id and the missing flags keep this row from being picked as a chat.
        more->setData(Qt::UserRole, qint64(-1));
        more->setFlags(Qt::NoItemFlags);
    }
    _list->verticalScrollBar()->setValue(keep);
}

void ListGroundsForwardChat::_searchSubmitted(const QString& text) {
    _submitted = text.trimmed();
    if (_chats) _chats->add(SearchInternalChatEvent{_submitted, true});
    // The holder does not know _submitted, so the page renders once itself to bring the empty text
    // up to date.
    _render();
}

void ListGroundsForwardChat::_onScroll(int value) {
    if (!_chats) return;
    const auto& d = _chats->data();
    const int max = _list->verticalScrollBar()->maximum();
    // Both are needed: the bar at its maximum and the shown list, search hits or all chats,
    // without a further page.
    const bool ended =
        value >= max && (d.chatListSearch.empty() ? d.hasReachedMax : d.searchReachedMax);
    // Scroll values arrive in quick succession; the button slides only when the answer changes.
    if (ended != _endReached) {
        _endReached = ended;
        _placeNewChat(true);
    }
    // With a maximum of 3000, asking starts at value 952. A maximum of 2048 or less lets every
    // scroll ask.
    if (value < max - kLoadAhead) return;
    // repeated asks while a page loads or after the last one are the holder's to ignore
    if (!_submitted.isEmpty())
        _chats->add(SearchInternalChatEvent{_submitted, false});
    else
        _chats->add(GetInternalChatEvent{});
}

// Repeats whatever the empty page stands for: the submitted search from its start, or the full
// list. Nothing is sent while that same request is running.
void ListGroundsForwardChat::_refresh() {
    if (!_chats) return;
    const auto& state = _chats->state();
    if (!_submitted.isEmpty()) {
        if (!std::holds_alternative<SearchInternalChatLoading>(state))
            _chats->add(SearchInternalChatEvent{_submitted, true});
    } else if (!std::holds_alternative<InternalChatRefreshing>(state)) {
        _chats->add(RefreshInternalChatEvent{});
    }
}

// Sends the forward and reports the result in a toast. An answer, positive or negative, closes the
// page; a call that throws leaves it open for another tap.
QCoro::Task<> ListGroundsForwardChat::forwardTo(qint64 chatId) {
    // one forward at a time, so the page closes once
    if (_forwarding || !_repository) co_return;
    _forwarding = true;
    // The page can be closed while the call waits. What is needed afterwards is therefore held in
    // locals, and the page is touched only if self is still set.
    QPointer<ListGroundsForwardChat> self(this);
    InternalChatRepository* repo = _repository;
    const bool vi = _vietnamese;
    // Three outcomes: true, false, or empty when the call threw, which the catch below leaves as
    // it is.
    std::optional<bool> success;
    try {
        const auto answer = co_await repo->forwardChat(_messageId, _sourceChatId, chatId);
        success = answer.success;
    } catch (...) {
    }
    const auto& texts = user_interface::ChattingStrings::forLanguage(
        vi ? user_interface::Language::vi : user_interface::Language::en);
    const auto& fail = texts.failed;
    if (!success) {
        // no answer (no connection, an error status): say so and let the user try again
        user_interface::MyToast::show(fail, user_interface::MyToastType::fail);
        if (self) self->_forwarding = false;
        co_return;
    }
    user_interface::MyToast::show(
        *success ? texts.success : fail,
        *success ? user_interface::MyToastType::success : user_interface::MyToastType::fail);
    // _forwarding stays true here, so no tap can start a second forward while the page leaves.
    if (self) self->_close();
}

// Emits closed while the page still exists, then takes its route away. A page that is not on a
// route, such as one embedded in another widget, is just hidden.
void ListGroundsForwardChat::_close() {
    Q_EMIT closed();
    if (!foundation::Navigator::closeRouteOf(this)) hide();
}

ListGroundsForwardChat* ListGroundsForwardChat::open(QWidget* context, InternalChatBloc* chats,
                                                     InternalChatRepository* repository,
                                                     qint64 messageId, qint64 sourceChatId) {
    auto* nav = foundation::Navigator::of(context);
    // Without a navigator around the context no page is created and the caller gets null.
    if (!nav) return nullptr;
    auto* page = new ListGroundsForwardChat(chats, repository, messageId, sourceChatId, nav);
    nav->push(new user_interface::PageTransition(
        page, user_interface::PageTransitionType::slideToLeft,
        foundation::RouteSettings{QStringLiteral("ListGroundsForwardChat")}));
    return page;
}

}  // namespace chatting

#include "moc_list_grounds_forward_chat.cpp"
