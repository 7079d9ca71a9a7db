/*
 * Builds a sheet whose widgets write into _image, _name and _memberIds, and sends those three as
 * one CreateNewChatEvent to the chat list holder. _render works the other way: it puts error
 * marks, the offered people and the busy state back into the widgets, and runs on each holder
 * state and after a refused submit. The outcome arrives in _listener, which acts on it only while
 * _requested is set, so a chat created elsewhere does not close this sheet. _opened then ends the
 * sheet, by callback or by replacing it with the conversation.
 */
#include "chatting/presentation/widgets/bottom_sheet/chat_creating/chat_creating.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/internal/internal_chat_detail.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_new/chat_update.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// The toasts of the sheet speak the window's language (the sheet may be gone by then).
const user_interface::ChattingStrings& strings() {
    return user_interface::ChattingStrings::forLanguage(user_interface::CurrentLanguage::get());
}

}  // namespace

ChatCreating::ChatCreating(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    setObjectName(QStringLiteral("ChatCreating"));
    const auto& s = ModuleLocalization::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 8, 16, 16);
    column->setSpacing(12);
    auto* handle = new QWidget(this);
    handle->setFixedSize(45, 5);
    handle->setAttribute(Qt::WA_StyledBackground);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(user_interface::cssColor(user_interface::colors::darkGrey)));
    column->addWidget(handle, 0, Qt::AlignHCenter);

    // The disc is wider than the 80 pixel avatar so that the pencil can overhang the lower right
    // edge: it ends at 58 + 26 = 84, still inside 86. A child reaching past its parent would be
    // cut off.
    auto* disc = new QWidget(this);
    disc->setFixedSize(86, 86);
    _avatar = new QLabel(disc);
    _avatar->setObjectName(QStringLiteral("avatarPicture"));
    _avatar->setGeometry(0, 0, 80, 80);
    _avatar->setAlignment(Qt::AlignCenter);
    _avatar->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so taps on the picture are caught in eventFilter.
    _avatar->installEventFilter(this);
    auto* pencil = new QToolButton(disc);
    pencil->setObjectName(QStringLiteral("pencilButton"));
    pencil->setText(user_interface::symbols::pencil());
    pencil->setGeometry(58, 58, 26, 26);
    pencil->setCursor(Qt::PointingHandCursor);
    pencil->setStyleSheet(
        QStringLiteral("QToolButton { background: %1; color: white; border-radius: 13px; }")
            .arg(user_interface::cssColor(user_interface::colors::failRed)));
    connect(pencil, &QToolButton::clicked, this, &ChatCreating::_pickImage);
    column->addWidget(disc, 0, Qt::AlignHCenter);

    user_interface::NormalTextField::Params np;
    np.type = user_interface::NormalTextFieldType::speakToText;
    np.label = s.chatName;
    np.hint = s.inputChatName;
    // Starts at the value _render computes before any submit, so the first _render finds no
    // difference and leaves the field alone.
    np.requiredError = false;
    np.onChanged = [this](const QString& text) {
        _name = text;  // as typed: blanks count as a name
        // Queued because _render may call setParams on the very field that is running this
        // callback. Before the first refused submit no error can be showing, so there is nothing
        // to refresh.
        if (_submitted)
            QMetaObject::invokeMethod(this, &ChatCreating::_render, Qt::QueuedConnection);
    };
    _nameField = new user_interface::NormalTextField(np, this);
    column->addWidget(_nameField);

    user_interface::NormalTextField::Params mp;
    mp.type = user_interface::NormalTextFieldType::comboboxWithSearch;
    mp.multi = true;
    mp.label = s.members;
    mp.hint = s.chooseMembers;
    mp.requiredError = false;
    mp.onMultiSelect = [this](const QList<int>& ids) { _setMembers(ids); };
    _memberField = new user_interface::NormalTextField(mp, this);
    column->addWidget(_memberField);

    // Holds the button's place in the column, since _render replaces the button itself whenever
    // the busy state changes.
    _createSlot = new QWidget(this);
    auto* slot = new QVBoxLayout(_createSlot);
    slot->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_createSlot);
    column->addSpacing(20);

    // Both calls use the label, the fields and the slot without checking them, so they come after
    // all of these are built. Listening starts last for the same reason, as _listener renders
    // first thing.
    _renderAvatar();
    _render();
    if (_p.chats)
        _p.chats->listen(this, [this](const InternalChatState& state) { _listener(state); });
}

bool ChatCreating::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _avatar && event->type() == QEvent::MouseButtonRelease) _pickImage();
    return QWidget::eventFilter(watched, event);
}

void ChatCreating::_pickImage() {
    const QString path = chooseChatImage(this);
    // An empty path means nothing was chosen; an earlier pick stays.
    if (path.isEmpty()) return;
    _image = path;
    _renderAvatar();
}

void ChatCreating::_renderAvatar() {
    _avatar->setStyleSheet(
        QStringLiteral("#avatarPicture { background: %1; border-radius: 40px; color: %2; "
                       "font-size: 30px; }")
            .arg(user_interface::cssColor(user_interface::colors::divider),
                 user_interface::cssColor(user_interface::colors::grey500)));
    // No pick and a file that cannot be decoded both end as a null pixmap, and so both show the
    // symbol.
    const QPixmap picture = _image.isEmpty() ? QPixmap() : chatPictureDisc(QImage(_image), 80);
    if (picture.isNull())
        _avatar->setText(user_interface::symbols::framedPicture());
    else
        _avatar->setPixmap(picture);
}

void ChatCreating::_setMembers(const QList<int>& ids) {
    // Replaces the whole selection; the field reports the full list each time, not a difference.
    _memberIds.assign(ids.begin(), ids.end());
    if (_submitted) QMetaObject::invokeMethod(this, &ChatCreating::_render, Qt::QueuedConnection);
}

// The fields and the button follow the list holder's state (offered people, busy).
void ChatCreating::_render() {
    const bool busy = _p.chats && _p.chats->is<InternalChatCreating>();
    // A field is rebuilt only when what it shows changes (never from its own change).
    auto np = _nameField->params();
    // Errors show only after a refused submit and then follow the input: with _submitted set, an
    // empty name gives true, and typing "A" gives false at the next _render.
    const bool nameError = _submitted && _name.isEmpty();
    if (np.requiredError != std::optional<bool>(nameError)) {
        np.requiredError = nameError;
        _nameField->setParams(np);
    }
    auto mp = _memberField->params();
    user_interface::PickerItems items;
    if (_p.chats)
        for (const auto& u : _p.chats->data().users)
            items.append(user_interface::PickerItem::chatUser(int(u.id), u.name, u.username));
    const bool memberError = _submitted && _memberIds.empty();
    if (mp.requiredError != std::optional<bool>(memberError) || mp.items != items) {
        mp.requiredError = memberError;
        mp.items = std::move(items);
        _memberField->setParams(mp);
    }

    // The button is rebuilt only when busy flips. On the first call _create is still null, so one
    // is made.
    if (_create && _create->params().loading == busy) return;
    if (_create) {
        // Hidden at once so two buttons never show together, but deleted later, so that a tap
        // handler of the old button still on the call stack can finish.
        _create->hide();
        _create->deleteLater();
    }
    user_interface::BoxButton::Params bp;
    bp.label = ModuleLocalization::of(this).create;
    bp.loading = busy;
    bp.onTap = [this] { _startCreating(); };
    _create = new user_interface::BoxButton(bp, _createSlot);
    _create->setObjectName(QStringLiteral("createButton"));
    _createSlot->layout()->addWidget(_create);
}

void ChatCreating::_startCreating() {
    // One group per tap, also when a second tap comes before the holder says it is busy.
    if (_requested || (_p.chats && _p.chats->is<InternalChatCreating>())) return;
    if (!_name.isEmpty() && !_memberIds.empty()) {
        if (!_p.chats) return;
        // Set before the event is added, so that an answer delivered during add() is already
        // recognised by _listener as this sheet's own.
        _requested = true;
        std::optional<QString> image;
        if (!_image.isEmpty()) image = _image;
        _p.chats->add(CreateNewChatEvent{_name, _memberIds, image});
        return;
    }
    user_interface::MyToast::show(strings().pleaseCompletelyFillInTheRequired,
                                  user_interface::MyToastType::fail);
    // Never reset: from here on the error marks come and go with each edit. It must be set before
    // _render, which reads it.
    _submitted = true;
    _render();
}

void ChatCreating::_listener(const InternalChatState& state) {
    _render();
    if (!_p.chats || !_requested) return;
    if (std::holds_alternative<InternalChatCreateError>(state)) {
        // Lets the user tap again; picture, name and members are kept for the retry.
        _requested = false;
        user_interface::MyToast::show(strings().cannotCreateTheChat,
                                      user_interface::MyToastType::fail);
    } else if (std::holds_alternative<InternalChatCreated>(state)) {
        // Cleared before _opened, which may destroy the sheet and leave no member to write to.
        _requested = false;
        const auto& list = internalChatData(state).chatList;
        if (!list.empty()) _opened(list.front());
    }
}

void ChatCreating::_opened(const core::ChatInfo& chat) {
    if (_p.onCreated) {
        // Copied out because _p goes away with the sheet, while the call comes after closing.
        auto onCreated = _p.onCreated;
        foundation::Navigator::closeRouteOf(this);  // this sheet is gone after this line
        onCreated(chat);
        return;
    }
    auto* nav = foundation::Navigator::of(this);
    if (!nav) return;
    InternalChatDetail::Params params;
    params.chatInfo = chat;
    // A page in place of the sheet keeps its way back: nothing else leads out of it here.
    params.hideBackButton = false;
    auto* page = new InternalChatDetail(params, nav);
    // The page is the connection's context, as the sheet is about to be replaced, and the guarded
    // pointer covers a navigator that is destroyed before the page.
    QPointer<foundation::Navigator> back = nav;
    connect(page, &InternalChatDetail::backRequested, page, [back] {
        if (back) back->pop();
    });
    nav->pushReplacement(
        new user_interface::PageTransition(page, user_interface::PageTransitionType::slideToLeft));
}

}  // namespace chatting

#include "moc_chat_creating.cpp"
