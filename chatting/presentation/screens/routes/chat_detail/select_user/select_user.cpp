/*
 * Fills two pickers from two holders and hands the confirmed target on. States flow in through
 * _showUsers and _showGroups, which update the models and decide which part of each box is
 * visible; loads, searches and further pages go out as events. A click leads through popupTransfer
 * to confirm, which starts the request and closes the page without waiting. The outcome therefore
 * cannot depend on the page still existing. The holders are kept in pointers that may be null, so
 * each use checks them first.
 */
#include "chatting/presentation/screens/routes/chat_detail/select_user/select_user.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/select_user/widgets/group_list_item.h"
#include "chatting/presentation/screens/routes/chat_detail/select_user/widgets/user_list_item.h"
#include "chatting/presentation/widgets/popup/case_confirm_dialog.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// Design heights, scaled by Scale::sy where they are used. This one caps both the staff list and
// the group list.
constexpr double kListHeight = 280;
constexpr double kUserSpinnerHeight = 250;
constexpr double kGroupSpinnerHeight = 240;
// The next page is asked for this close to the end of the staff list.
constexpr int kNearEnd = 200;

// Gives an empty text for anything but a JSON string, and for a blank one after trimming. The
// caller then shows the failure text alone instead of one that ends in ": ".
QString messageOf(const boost::json::value& message) {
    if (!message.is_string()) return {};
    const auto& s = message.get_string();
    return QString::fromUtf8(s.data(), qsizetype(s.size())).trimmed();
}

// The assignment outlives the page: it was closed before the answer. Everything it
// needs comes by value; an answer for a session that has ended is dropped.
QCoro::Task<> assignCustomers(SocialChatRepository* repository, qint64 targetId,
                              qint64 conversationId, QString success, QString failure,
                              std::shared_ptr<foundation::Ticket> session) {
    try {
        AssignChatModel answer = co_await repository->assignChat(targetId, conversationId);
        // Checked after the wait, because the session can end while the request is out. A null
        // ticket means there was no holder to take one from; the outcome is then shown regardless.
        if (session && !*session) co_return;
        if (answer.success) {
            user_interface::MyToast::show(success, user_interface::MyToastType::success);
            co_return;
        }
        const QString why = messageOf(answer.message);
        user_interface::MyToast::show(
            why.isEmpty() ? failure : failure + QStringLiteral(": ") + why,
            user_interface::MyToastType::fail);
    } catch (...) {
        // The failure path needs the same check, since an exception also arrives after the wait.
        if (session && !*session) co_return;
        // A request that never got an answer is a failure the agent must see too.
        user_interface::MyToast::show(
            failure + QStringLiteral(": ") + core::failureText(std::current_exception()),
            user_interface::MyToastType::fail);
    }
}

QLabel* headerLabel(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(user_interface::interFont(13, 700));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    return l;
}

QListView* pickerList(QWidget* parent) {
    auto* list = new QListView(parent);
    list->setFrameShape(QFrame::NoFrame);
    // Makes the scroll bar count in pixels, which the distance kNearEnd relies on; in item mode
    // the same number would mean rows.
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Rows still report clicks; a click opens the confirmation and leaves no row marked.
    list->setSelectionMode(QAbstractItemView::NoSelection);
    // A click on a row must not take the focus from the search field (which searches
    // when it loses it).
    list->setFocusPolicy(Qt::NoFocus);
    list->viewport()->setCursor(Qt::PointingHandCursor);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setStyleSheet(QStringLiteral("QListView{background:transparent}"));
    return list;
}

}  // namespace

// The order matters: lists and spinners exist before the signals are connected, the holders'
// current states are shown next, and the load is asked for last, when the listeners are in place
// to receive its answer.
SelectUser::SelectUser(qint64 conversationId, SelectUserMode mode, QWidget* parent)
    : QWidget(parent), _conversationId(conversationId), _mode(mode) {
    setObjectName(QStringLiteral("SelectUser"));
    // The lookup starts from this widget, so the parent has to be set already; the base class
    // constructor has done that.
    auto& scope = foundation::Scope::of(this);
    _repository = &scope.get<SocialChatRepository>();
    _chats = scope.findOrBuild<SocialChatBloc>();
    _userBloc = scope.findOrBuild<TransferChatUserBloc>();
    _groupBloc = scope.findOrBuild<TransferChatGroupBloc>();
    const auto& s = ModuleLocalization::of(this);
    const auto scale = user_interface::Scale::current();

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);

    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("selectUserHeader"));
    auto* barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(int(scale.sx(12)), int(scale.sy(10)), int(scale.sx(12)),
                               int(scale.sy(10)));
    auto* back = new user_interface::MyIconButton({.icon = user_interface::glyphs::back,
                                                   .scale = scale,
                                                   .color = QColor(Qt::white),
                                                   .onTap = [this] { _close(); }},
                                                  bar);
    _back = back;
    auto* title = new QLabel(s.selectUser, bar);
    title->setTextFormat(Qt::PlainText);
    title->setFont(user_interface::interFont(18, 700));
    barRow->addWidget(back, 0, Qt::AlignVCenter);
    barRow->addSpacing(int(scale.sx(8)));
    barRow->addWidget(title, 1, Qt::AlignVCenter);
    page->addWidget(bar);

    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent}"));
    // Has no parent yet; scroll->setWidget below takes ownership.
    auto* content = new QWidget;
    // Keeps the content see-through so that the background drawn in paintEvent shows between the
    // boxes.
    content->setAttribute(Qt::WA_TranslucentBackground);
    content->setStyleSheet(QStringLiteral("background:transparent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(int(scale.sx(16)), int(scale.sy(8)), int(scale.sx(16)),
                               int(scale.sy(16)));
    column->setSpacing(int(scale.sy(12)));

    _searchField = new user_interface::SearchTextField(
        {.scale = scale,
         .hint = s.enterYourSearch,
         .onSubmitted = [this](const QString& text) { _search(text); }},
        content);
    column->addWidget(_searchField);

    _userModel =
        new user_interface::PagedListModel<UserData>([](const UserData& u) { return u.id; },
                                                     [](const UserData& u, int role) -> QVariant {
                                                         // Only the display role has a value here; any other
                                                         // role gets an invalid QVariant.
                                                         if (role == Qt::DisplayRole)
                                                             return u.fullName;
                                                         return {};
                                                     },
                                                     this);
    _userRows = new UserListItem(scale, this);
    _userList = pickerList(content);
    _userList->setObjectName(QStringLiteral("userList"));
    _userList->setModel(_userModel);
    _userList->setItemDelegate(_userRows);
    // The spinners and the empty label are made without a parent; _buildBox gives them one.
    _userSpinner = new user_interface::ThreeBounce(QColor(user_interface::colors::brand), 18);
    _userSpinner->setFixedHeight(int(scale.sy(kUserSpinnerHeight)));
    _moreSpinner = new user_interface::ThreeBounce(QColor(user_interface::colors::brand), 12);
    _moreSpinner->setFixedHeight(int(scale.sy(36)));
    _userEmpty = new QLabel(s.noData);
    // The weights pair with the headers by position and share the width 1:4:2:2, so a row of 900
    // pixels splits into about 100, 400, 200 and 200.
    column->addWidget(_buildBox({QStringLiteral("#"), s.employeeName, s.role, s.action},
                                {1, 4, 2, 2}, _userList, _userSpinner, _moreSpinner, _userEmpty));

    _groupModel =
        new user_interface::PagedListModel<GroupData>([](const GroupData& g) { return g.id; },
                                                      [](const GroupData& g, int role) -> QVariant {
                                                          if (role == Qt::DisplayRole)
                                                              return g.name;
                                                          return {};
                                                      },
                                                      this);
    _groupRows = new GroupListItem(scale, this);
    _groupList = pickerList(content);
    _groupList->setObjectName(QStringLiteral("groupList"));
    _groupList->setModel(_groupModel);
    _groupList->setItemDelegate(_groupRows);
    _groupSpinner = new user_interface::ThreeBounce(QColor(user_interface::colors::brand), 18);
    _groupSpinner->setFixedHeight(int(scale.sy(kGroupSpinnerHeight)));
    _groupEmpty = new QLabel(s.noData);
    // The null stands for the "more" spinner: groups come as one list and are not paged.
    column->addWidget(_buildBox({QStringLiteral("#"), s.userGroups, s.action}, {1, 4, 3},
                                _groupList, _groupSpinner, nullptr, _groupEmpty));
    column->addStretch(1);
    scroll->setWidget(content);
    page->addWidget(scroll, 1);

    connect(_userList, &QListView::clicked, this, &SelectUser::_onUserClicked);
    connect(_groupList, &QListView::clicked, this, &SelectUser::_onGroupClicked);
    auto* bar2 = _userList->verticalScrollBar();
    connect(bar2, &QScrollBar::valueChanged, this, [this] { _maybeLoadMore(); });
    // A page shorter than the box cannot be scrolled: the next one is asked at once.
    connect(bar2, &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (max <= 0) _maybeLoadMore();
    });

    // What the holders kept from an earlier visit shows until their loads answer.
    if (_userBloc) {
        _userBloc->listen(this, [this](const TransferChatUserState& st) { _showUsers(st); });
        _showUsers(_userBloc->state());
    } else {
        // An initial state is neither loading nor loaded, so without a holder the box shows its
        // "no data" label instead of a spinner that would never stop.
        _showUsers(TransferListUserInitial{});
    }
    if (_groupBloc) {
        _groupBloc->listen(this, [this](const TransferChatGroupState& st) { _showGroups(st); });
        _showGroups(_groupBloc->state());
    } else {
        _showGroups(TransferListGroupInitial{});
    }
    // Asked on every opening, even when a holder still has rows from before, so that kept rows get
    // refreshed.
    _reload();
}

// Stacks spinner, list, "more" spinner and empty label in one column and takes them over as
// children. They share the space under the header, so _showUsers and _showGroups must keep their
// visibility in step. `more` may be null.
QWidget* SelectUser::_buildBox(const QStringList& headers, const QList<int>& weights,
                               QListView* list, QWidget* spinner, QWidget* more, QLabel* empty) {
    const auto scale = user_interface::Scale::current();
    auto* box = new QFrame;
    box->setObjectName(QStringLiteral("pickerBox"));
    // The selector names the box because QLabel is itself a QFrame: a plain QFrame rule would put
    // a border around the header labels too.
    box->setStyleSheet(
        QStringLiteral("QFrame#pickerBox{background:white;border-radius:10px;border:1px solid %1}")
            .arg(user_interface::cssColor(user_interface::colors::divider)));
    auto* lay = new QVBoxLayout(box);
    lay->setContentsMargins(int(scale.sx(8)), int(scale.sy(8)), int(scale.sx(8)), int(scale.sy(8)));
    lay->setSpacing(0);
    auto* header = new QWidget(box);
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, int(scale.sy(4)), 0, int(scale.sy(8)));
    row->setSpacing(0);
    for (int i = 0; i < headers.size(); ++i) {
        auto* label = headerLabel(headers.at(i), header);
        // Column 1 holds the names and is aligned left; the others stay centred.
        if (i == 1) label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // A header without a matching weight falls back to 1.
        row->addWidget(label, weights.value(i, 1));
    }
    lay->addWidget(header);
    auto* rule = new QFrame(box);
    rule->setFrameShape(QFrame::HLine);
    rule->setStyleSheet(
        QStringLiteral("color:%1").arg(user_interface::cssColor(user_interface::colors::divider)));
    lay->addWidget(rule);
    spinner->setParent(box);
    lay->addWidget(spinner);
    list->setParent(box);
    lay->addWidget(list);
    if (more) {
        more->setParent(box);
        more->hide();
        lay->addWidget(more);
    }
    empty->setParent(box);
    empty->setTextFormat(Qt::PlainText);
    empty->setAlignment(Qt::AlignCenter);
    empty->setFont(user_interface::interFont(14));
    empty->setStyleSheet(QStringLiteral("color:%1;padding:16px")
                             .arg(user_interface::cssColor(user_interface::colors::muted)));
    lay->addWidget(empty);
    return box;
}

// Starts both lists afresh: the first page of the staff and the whole list of groups.
void SelectUser::_reload() {
    if (_userBloc) _userBloc->add(GetTransferListUserEvent{1});
    if (_groupBloc) _groupBloc->add(GetTransferListGroupEvent{});
}

void SelectUser::_search(const QString& text) {
    // The field also submits when it loses the focus: the same text again asks nothing.
    if (text == _submitted) return;
    // Remembered before anything is sent. It starts out empty, so leaving an untouched field does
    // not repeat the load made by the constructor.
    _submitted = text;
    // Clearing the field goes back to the unfiltered lists: "an" searches, "an" again does
    // nothing, and an empty text reloads.
    if (text.isEmpty()) {
        _reload();
        return;
    }
    // Searched as typed, spaces included; later pages of the staff continue this search.
    if (_userBloc) _userBloc->add(SearchByNameEvent{text, 1});
    if (_groupBloc) _groupBloc->add(SearchByGroupNameEvent{text});
}

// Only a loaded state changes the rows. Any other state leaves _users and the model as they were,
// so after a load that brings no list the earlier rows come back into view.
void SelectUser::_showUsers(const TransferChatUserState& state) {
    const bool loading = std::holds_alternative<TransferListUserLoading>(state);
    const auto* loaded = std::get_if<TransferListUserLoaded>(&state);
    if (loaded) {
        // The state is expected to carry all rows gathered so far and not just the newest page;
        // the comparison below depends on it.
        _users = loaded->transferListUser;
        const auto& rows = _users.data;
        // A next page continues the rows on screen, keeping the reading position.
        bool continues = rows.size() >= std::size_t(_userModel->size());
        // The answer continues the list if its first ids equal those on screen. With 4, 7 shown,
        // an answer of 4, 7, 9 appends only 9, while 4, 9, 7 replaces everything. An empty model
        // matches any answer, so the first page is appended.
        for (int i = 0; continues && i < _userModel->size(); ++i)
            continues = _userModel->at(i).id == rows[std::size_t(i)].id;
        if (continues)
            _userModel->append(QList<UserData>(rows.begin() + _userModel->size(), rows.end()));
        else {
            // A new list (a search, a reload) is read from its top.
            _userModel->setItems(QList<UserData>(rows.begin(), rows.end()));
            _userList->scrollToTop();
        }
    }
    // Taken from the kept rows and not from the state, so it also holds for states that carry no
    // list.
    const bool any = !_users.data.empty();
    _userSpinner->setVisible(loading);
    _userList->setVisible(!loading && any);
    // The small spinner sits under rows that stay readable, whereas the large one takes the place
    // of the list.
    _moreSpinner->setVisible(!loading && loaded && loaded->isLoadingMore);
    _userEmpty->setVisible(!loading && !any);
    // Must come after the model has changed, because the height is measured from its rows.
    if (!loading && any) _fitList(_userList);
}

void SelectUser::_showGroups(const TransferChatGroupState& state) {
    const bool loading = std::holds_alternative<TransferListGroupLoading>(state);
    if (const auto* loaded = std::get_if<TransferListGroupLoaded>(&state)) {
        _groups = loaded->transferListGroup;
        // Replaced as a whole on each load, as there are no further pages to join on.
        _groupModel->setItems(QList<GroupData>(_groups.data.begin(), _groups.data.end()));
    }
    const bool any = !_groups.data.empty();
    _groupSpinner->setVisible(loading);
    _groupList->setVisible(!loading && any);
    _groupEmpty->setVisible(!loading && !any);
    if (!loading && any) _fitList(_groupList);
}

void SelectUser::_fitList(QListView* list) {
    // As tall as its rows, at most the box height; the rest scrolls inside.
    const int limit = int(user_interface::Scale::current().sy(kListHeight));
    int height = 0;
    // Stops measuring once the limit is reached, so a long list costs only a few size hints.
    for (int row = 0; row < list->model()->rowCount() && height < limit; ++row)
        height += list->sizeHintForRow(row);
    // With a limit of 280 and rows of 44 pixels, three rows give 132 + 2 = 134; ten rows stop at
    // the seventh with 308 and are cut to 280. The lower bound keeps the height from reaching
    // zero.
    list->setFixedHeight(std::clamp(height + 2, 1, limit));
}

// Runs on each scroll step and on a change of range, so it has to be cheap and must turn down
// repeated calls by itself.
void SelectUser::_maybeLoadMore() {
    // The list is hidden during a full load, and scroll signals from that time must not ask for a
    // page.
    if (!_userBloc || !_userList->isVisible()) return;
    const auto* bar = _userList->verticalScrollBar();
    // With a maximum of 1000, a value of 799 returns and 800 goes on. With a maximum of 0 the
    // bound is -200, so a list too short to scroll passes.
    if (bar->value() < bar->maximum() - kNearEnd) return;
    const auto* loaded = std::get_if<TransferListUserLoaded>(&_userBloc->state());
    // One page at a time: nothing is asked while a page is on its way, after the last one, or
    // before there is a loaded list to continue.
    if (!loaded || loaded->hasReachedMax || loaded->isLoadingMore) return;
    _userBloc->add(GetTransferListUserEvent{loaded->currentPage + 1});
}

void SelectUser::_onUserClicked(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= _userModel->size()) return;
    const UserData& user = _userModel->at(index.row());
    popupTransfer(user.id, user.fullName);
}

void SelectUser::_onGroupClicked(const QModelIndex& index) {
    if (!index.isValid() || index.row() >= _groupModel->size()) return;
    const GroupData& group = _groupModel->at(index.row());
    // A group's id takes the same path as a user's, and from here on nothing tells the two apart.
    popupTransfer(group.id, group.name);
}

void SelectUser::popupTransfer(qint64 targetId, const QString& name) {
    // The answer to the dialog may come after the page has gone; the guarded pointer then turns
    // the confirmation into nothing.
    QPointer<SelectUser> self(this);
    CaseConfirmDialog::ask(this, ModuleLocalization::of(this).forwardThisChatTo, name,
                           [self, targetId] {
                               if (self) self->confirm(targetId);
                           });
}

void SelectUser::confirm(qint64 targetId) {
    // A second confirmation while the page is being closed must not send a second request.
    if (_closing) return;
    const auto& s = ModuleLocalization::of(this);
    if (_mode == SelectUserMode::assign) {
        std::shared_ptr<foundation::Ticket> session;
        // Taken before the request starts, so that the ticket belongs to the session that asked.
        if (_chats) session = std::make_shared<foundation::Ticket>(_chats->sessionTicket());
        // The page closes right after this, so the coroutine gets the texts and ids as copies and
        // no pointer to the page.
        foundation::spawn(assignCustomers(_repository, targetId, _conversationId, s.transferSuccess,
                                          s.transferFailed, session));
    } else if (_chats) {
        // The request is left to the conversation list's holder, which does not depend on this
        // page.
        _chats->add(TransferUserChatEvent{_conversationId, targetId});
    }
    _close();
}

void SelectUser::_close() {
    if (_closing) return;
    // Set before the route is removed, so that a call arriving during the removal returns at once.
    _closing = true;
    auto* route = qobject_cast<foundation::PageRoute*>(foundation::Navigator::routeOf(this));
    // The route is removed only if this widget is its page. When the picker is embedded in another
    // page, the route belongs to that page and must stay.
    if (route && route->page() == this && route->navigator() &&
        route->navigator()->removeRoute(route))
        return;
    // No navigator closed the page, so it may live on: the flag is reset to let a later attempt
    // through, and the signal leaves the closing to whoever listens.
    _closing = false;
    Q_EMIT closeRequested();
}

void SelectUser::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Only marks the picture as outdated. An invalid size equals no real one, so the next paint
    // rebuilds it, and several resizes before that paint cost a single rebuild.
    _backgroundFor = QSize();
}

void SelectUser::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (_backgroundFor != size()) {
        // Noted even if no picture can be made, so a missing image is not looked up again on every
        // paint.
        _backgroundFor = size();
        const QString path = QStringLiteral("assets/images/background_chat.png");
        const QSizeF natural = user_interface::assetSize(path);
        QPixmap pm;
        if (!natural.isEmpty()) {
            // Covers the page, cut evenly at the sides that overflow.
            const QSizeF cover = natural.scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
            // Rendered for the screen's pixel ratio, so it stays sharp on dense displays.
            pm = user_interface::assetPixmap(path, cover, QColor(), devicePixelRatioF());
        }
        _background = pm;
    }
    // Painted first, so it shows wherever the picture is transparent or absent.
    p.fillRect(rect(), QColor::fromRgba(user_interface::colors::pickerGround));
    if (!_background.isNull()) {
        // The offsets need the size in logical units; the raw pixel size would be too large on a
        // dense display. A picture 1200 high on a page of 600 starts at (600 - 1200) / 2 = -300,
        // losing 300 at the top and at the bottom.
        const QSizeF shown = _background.deviceIndependentSize();
        p.drawPixmap(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2),
                     _background);
    }
}

}  // namespace chatting

#include "moc_select_user.cpp"
