/*
 * Shows a staff chat's page: picture, name and member count above a searchable list of members,
 * with entries to two editors. The chat comes from currentChat(), while _members holds the rows to
 * show, which is either all of its users or the result of a search. A new version of the chat
 * arrives from the AppBloc or from an editor's callback, and both go through _takeOver, which
 * resets the search and draws everything again. _renderHeader and _renderMembers rebuild their
 * widgets from that state, so they can be called at any time after _build has made the layouts.
 */
#include "chatting/presentation/screens/routes/chat_detail/info/internal_chat_info.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/presentation/screens/routes/user/person_row.h"
#include "chatting/presentation/screens/routes/user/user_detail.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_new/chat_update.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_new2/chat_update2.h"
#include "chatting/utils/open_page.h"
#include "core/presentation/blocs/app_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/nav/navigator.h"
#include "foundation/text/diacritics.h"
#include "foundation/text/fuzzy_matcher.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

namespace {
// Names are typed by people, so the labels made here take their text as plain and show any markup
// in it as written.
QLabel* plain(QWidget* parent, const QString& name, const QString& style) {
    auto* l = new QLabel(parent);
    l->setObjectName(name);
    l->setTextFormat(Qt::PlainText);
    l->setStyleSheet(style);
    return l;
}
}  // namespace

// English takes the plural from 2 up; Vietnamese has one word for every count. The word is put in
// lower case because it follows a number.
QString InternalChatInfo::memberCountText(qsizetype count, bool vietnamese) {
    const auto& s =
        vietnamese ? user_interface::ChattingStrings::vi() : user_interface::ChattingStrings::en();
    const QString word = vietnamese || count < 2 ? s.member : s.members;
    return QString::number(count) + QLatin1Char(' ') + word.toLower();
}

std::vector<core::ChatUserSuggested> InternalChatInfo::searchMembers(
    const std::vector<core::ChatUserSuggested>& members, const QString& text) {
    // The marks are taken off the query as well as off the names, so a name is found whether or
    // not the user types them. The username is compared as it is.
    const QString q = foundation::removeDiacritics(text.trimmed());
    // A blank query is no filter: the whole list comes back in its own order.
    if (q.isEmpty()) return members;
    const QList<core::ChatUserSuggested> all(members.begin(), members.end());
    const QList<std::function<QString(const core::ChatUserSuggested&)>> keys{
        [](const core::ChatUserSuggested& m) { return foundation::removeDiacritics(m.name); },
        [](const core::ChatUserSuggested& m) { return m.username; }};
    const auto found = foundation::fuzzyFilter(all, q, keys);
    return {found.begin(), found.end()};
}

InternalChatInfo::InternalChatInfo(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    setObjectName(QStringLiteral("InternalChatInfo"));
    // A subclass of QWidget paints the background of its style sheet only with this attribute.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#InternalChatInfo { background: white; }"));
    _build();
    // Without a scope or an AppBloc the page still works; it then learns of changes only from the
    // editors it opens.
    if (auto* scope = foundation::Scope::maybeOf(this))
        if (auto* app = scope->findOrBuild<core::AppBloc>())
            app->listen(this, [this](const core::AppState& state) {
                // The bloc reports other states and other chats too; only an update with this
                // chat's id is taken over.
                const auto* updated = std::get_if<core::ChatUpdated>(&state);
                if (updated && updated->chatInfo.id == currentChat().id)
                    _takeOver(updated->chatInfo);
            });
    user_interface::CurrentLanguage::listen(this, [this] { _retranslate(); });
    // The members show once the page has been laid out.
    QTimer::singleShot(0, this, [this] {
        // Until this turn _members is empty, though the header already shows the count, which it
        // reads from the chat itself.
        _members = currentChat().users;
        _renderMembers();
    });
}

void InternalChatInfo::_build() {
    const bool vi = ModuleLocalization::of(this).isVietnamese();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // The fixed top bar: back, and the name-and-picture editor.
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(12, 10, 12, 4);
    auto* back = new QToolButton(this);
    back->setObjectName(QStringLiteral("backButton"));
    back->setText(user_interface::symbols::backChevron());
    back->setFixedSize(36, 36);
    back->setCursor(Qt::PointingHandCursor);
    back->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; border-radius: 18px; font-size: 22px; }")
            .arg(user_interface::cssColor(user_interface::colors::shadow)));
    connect(back, &QToolButton::clicked, this, &InternalChatInfo::_goBack);
    bar->addWidget(back);
    bar->addStretch();
    _edit = new QToolButton(this);
    _edit->setObjectName(QStringLiteral("editButton"));
    _edit->setAutoRaise(true);
    _edit->setCursor(Qt::PointingHandCursor);
    _edit->setStyleSheet(QStringLiteral("font-size: 16px; color: %1; font-weight: 600;")
                             .arg(user_interface::cssColor(user_interface::colors::brand)));
    connect(_edit, &QToolButton::clicked, this, &InternalChatInfo::_showUpdate);
    bar->addWidget(_edit);
    column->addLayout(bar);

    _avatarBox = new QVBoxLayout;
    _avatarBox->setContentsMargins(0, 4, 0, 8);
    column->addLayout(_avatarBox);

    // What stays above the members: name, count, search and the member editor.
    _name = plain(this, QStringLiteral("chatName"),
                  QStringLiteral("font-size: 20px; font-weight: 600; color: black;"));
    _name->setAlignment(Qt::AlignCenter);
    _name->setWordWrap(true);
    _name->setCursor(Qt::PointingHandCursor);
    // Caps the wrapped name at two lines plus 24 pixels: with a line spacing of 25 that is 74. A
    // longer name is cut there and does not push the members down.
    _name->setMaximumHeight(_name->fontMetrics().lineSpacing() * 2 + 24);
    _count = plain(this, QStringLiteral("memberCount"),
                   QStringLiteral("font-size: 14px; color: %1;")
                       .arg(user_interface::cssColor(user_interface::colors::darkGrey)));
    _count->setAlignment(Qt::AlignCenter);
    _count->setCursor(Qt::PointingHandCursor);
    for (QLabel* l : {_name, _count}) {
        // A QLabel has no click signal, so releases on the name, the count and the add row are
        // caught in eventFilter.
        l->installEventFilter(this);
        column->addWidget(l);
    }
    user_interface::SearchTextField::Params sp;
    sp.hint = ModuleLocalization::of(this).inputSearchKeywords;
    // Typing and submitting run the same search; submitting an unchanged text finds the same
    // members and leaves the rows alone.
    sp.onChanged = [this](const QString& t) { _onSearch(t); };
    sp.onSubmitted = [this](const QString& t) { _onSearch(t); };
    _search = new user_interface::SearchTextField(sp, this);
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(16, 12, 16, 4);
    searchRow->addWidget(_search);
    column->addLayout(searchRow);

    _addPeople = new QWidget(this);
    _addPeople->setObjectName(QStringLiteral("addPeople"));
    _addPeople->setCursor(Qt::PointingHandCursor);
    _addPeople->installEventFilter(this);
    auto* add = new QHBoxLayout(_addPeople);
    add->setContentsMargins(16, 8, 16, 8);
    auto* icon = new QLabel(_addPeople);
    icon->setPixmap(
        QPixmap(QStringLiteral(":/assets/icons/solar_broken_line_icons/add_customer.png"))
            .scaled(28, 28, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    add->addWidget(icon);
    _addLabel = plain(_addPeople, QStringLiteral("addPeopleLabel"),
                      QStringLiteral("font-size: 16px; color: black;"));
    add->addWidget(_addLabel, 1);
    column->addWidget(_addPeople);

    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    auto* list = new QWidget(_scroll);
    _rows = new QVBoxLayout(list);
    _rows->setContentsMargins(0, 0, 0, 75);
    _rows->setSpacing(0);
    // The empty view and the stretch stay in the layout for good. Member rows are inserted from
    // index 0, so they come before both, and the stretch keeps a short list at the top.
    _empty = new user_interface::ErrorView({}, list);
    _empty->hide();
    _rows->addWidget(_empty);
    _rows->addStretch();
    list->setObjectName(QStringLiteral("whiteList"));
    list->setStyleSheet(QStringLiteral("#whiteList { background: white; }"));
    _scroll->setWidget(list);
    column->addWidget(_scroll, 1);
    (void)vi;
    // Comes last because it writes to the labels, the avatar box and the rows, which must all
    // exist by then.
    _retranslate();
    _renderHeader();
}

bool InternalChatInfo::eventFilter(QObject* watched, QEvent* event) {
    // The release is only observed: the base class answers the filter, so the label or row still
    // gets its event.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == _name || watched == _count) _scrollToTop();
        if (watched == _addPeople) _showUpdate2();
    }
    return QWidget::eventFilter(watched, event);
}

void InternalChatInfo::_retranslate() {
    const auto& s = ModuleLocalization::of(this);
    _edit->setText(s.editShort);
    _addLabel->setText(s.addNewPeople);
    // The count's word and the empty list's message depend on the language, so both parts are
    // drawn again along with the fixed texts.
    _renderHeader();
    _renderMembers();
}

void InternalChatInfo::_renderHeader() {
    const core::ChatInfo& chat = currentChat();
    // takeAt only takes the item out of the layout: the caller then owns it, and the avatar is
    // still a child of the page, so both are deleted here.
    while (auto* item = _avatarBox->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    user_interface::MyNetworkAvatar::Params a;
    a.sy = [](double v) { return user_interface::sy(v); };
    a.url = chat.avatar;
    a.name = chat.name;
    a.heroTag = _p.heroTag;
    a.size = 100;
    a.canView = true;
    auto* avatar = new user_interface::MyNetworkAvatar(a, this);
    avatar->setObjectName(QStringLiteral("chatAvatar"));
    _avatarBox->addWidget(avatar, 0, Qt::AlignHCenter);
    _name->setText(chat.name);
    _count->setText(
        memberCountText(qsizetype(chat.users.size()), ModuleLocalization::of(this).isVietnamese()));
}

void InternalChatInfo::_renderMembers() {
    if (!_rows) return;
    // Rows go at the next turn: one of them may be handling the press that caused this.
    for (PersonRow* row : memberRows()) {
        // memberRows() returned a list of its own, so taking rows out of the layout does not
        // disturb the loop.
        _rows->removeWidget(row);
        // Hidden right away: until its deletion the row is still a child of the list and would be
        // painted among the new ones.
        row->hide();
        row->deleteLater();
    }
    int at = 0;
    for (const auto& member : _members) {
        PersonRow::Params rp;
        rp.avatar = member.avatar;
        rp.name = member.name;
        rp.username = member.username;
        // _openMember derives its tag from the same hash, so the row and the detail page carry the
        // same tag for a member.
        rp.heroTag = QVariant::fromValue(quint64(foundation::json::hashOf(member)));
        auto* row = new PersonRow(rp, _rows->parentWidget());
        // The member is captured by value, because _members may be replaced while this row is
        // still waiting for its deletion.
        connect(row, &PersonRow::tapped, this, [this, member] { _openMember(member); });
        _rows->insertWidget(at++, row);
    }
    const auto& s = ModuleLocalization::of(this);
    // An empty list has two meanings, told apart by the chat's own users: the chat has no members,
    // or it has some and none is in the list to show.
    const bool none = _members.empty();
    _empty->setVisible(none);
    if (none)
        _empty->messageLabel()->setText(currentChat().users.empty() ? s.noMember : s.noMemberFound);
}

QList<PersonRow*> InternalChatInfo::memberRows() const {
    QList<PersonRow*> rows;
    if (!_rows) return rows;
    // The layout also holds the empty view and the stretch. The cast gives null for the first, and
    // for the second too, as a stretch has no widget.
    for (int i = 0; i < _rows->count(); ++i)
        if (auto* row = qobject_cast<PersonRow*>(_rows->itemAt(i)->widget())) rows.append(row);
    return rows;
}

QString InternalChatInfo::emptyMessage() const {
    // Asks whether the view would show inside the scroll area, so the answer is right even while
    // the page itself is not on screen.
    return _empty->isVisibleTo(_scroll) ? _empty->messageLabel()->text() : QString();
}

void InternalChatInfo::_onSearch(const QString& text) {
    // Searches all users of the chat and not the rows now shown, so deleting letters brings
    // members back.
    auto found = searchMembers(currentChat().users, text);
    // With no rows drawn the list is rendered even if the result is equal, so that the empty
    // message is brought up to date.
    if (found == _members && !memberRows().isEmpty()) return;  // the same rows stay
    _members = std::move(found);
    _renderMembers();
}

// The one place where a new version of the chat is taken in. An edit may reach it twice, through
// the callback and through the bloc; the second pass draws the same content again and only
// _updateCount differs.
void InternalChatInfo::_takeOver(const core::ChatInfo& chat) {
    _chatInfo = chat;
    ++_updateCount;
    _members = chat.users;
    // The search box starts again empty with the new version.
    {
        // With the input's signals blocked, clearing it starts no search in the middle of the
        // change; the full member list was set above.
        const QSignalBlocker quiet(_search->input());
        _search->input()->clear();
    }
    _renderHeader();
    _renderMembers();
}

void InternalChatInfo::_openMember(const core::ChatUserSuggested& member) {
    UserDetail::Params p;
    p.userId = member.id;
    p.fullName = member.name;
    p.username = member.username;
    p.avatar = member.avatar;
    p.heroTag = QVariant::fromValue(quint64(foundation::json::hashOf(member)));
    UserDetail::open(this, p);
}

template <class Editor>
void InternalChatInfo::_showEditor() {
    // The page may be closed before the editor reports back; the callback then finds null and does
    // nothing.
    QPointer<InternalChatInfo> self(this);
    // A copy, so the editor works on the chat as it was when opened, even if this page takes over
    // a newer version meanwhile.
    const core::ChatInfo chat = currentChat();
    auto callback = [self](const core::ChatInfo& updated) {
        if (!self) return;
        // This page is brought up to date before the owner is told, so whatever onUpdated does, it
        // meets the new state here.
        self->_takeOver(updated);
        if (self->_p.onUpdated) self->_p.onUpdated(updated);
    };
    pushChatPage(
        this,
        [chat, callback](foundation::Navigator* parent) -> QWidget* {
            return new Editor({chat, callback}, parent);
        },
        user_interface::PageTransitionType::fade);
}

// Both editors are built from the same pair of chat and callback, so one template opens either;
// only the type differs.
void InternalChatInfo::_showUpdate() { _showEditor<ChatUpdate>(); }

void InternalChatInfo::_showUpdate2() { _showEditor<ChatUpdate2>(); }

void InternalChatInfo::_scrollToTop() {
    auto* bar = _scroll->verticalScrollBar();
    // No start value is set, so the slide begins at the bar's current position. The animation
    // deletes itself when it stops, and a new one is made for each tap.
    auto* slide = new QPropertyAnimation(bar, "value", this);
    slide->setDuration(320);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(0);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void InternalChatInfo::_goBack() { closeChatPage(this); }

}  // namespace chatting

#include "moc_internal_chat_info.cpp"
