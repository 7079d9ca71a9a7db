#include "chatting/presentation/widgets/bottom_sheet/chat_new2/chat_update2.h"

#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/domain/repositories/internal_chat_repository.h"
#include "chatting/presentation/blocs/internal_chat/internal_chat_bloc.h"
#include "chatting/presentation/widgets/bottom_sheet/chat_new/chat_update.h"
#include "chatting/utils/open_page.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
user_interface::PickerItem pickerItem(const core::ChatUserSuggested& u) {
    return user_interface::PickerItem::chatUser(int(u.id), u.name, u.username);
}
void failToast(const QString& text) {
    user_interface::MyToast::show(text, user_interface::MyToastType::fail);
}
}  // namespace

ChatUpdate2::ChatUpdate2(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _name(_p.chatInfo.name) {
    setObjectName(QStringLiteral("ChatUpdate2"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral(
        "#ChatUpdate2 { border-image: url(:/assets/images/background_chat.png) 0 0 0 0 stretch "
        "stretch; } #memberPanel { background: white; border-top-left-radius: 16px; "
        "border-top-right-radius: 16px; }"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(chatEditorTopRow(this, &_cancel, &_done));
    connect(_done, &QToolButton::clicked, this, &ChatUpdate2::_startUpdating);
    column->addStretch();
    QTimer::singleShot(0, this, &ChatUpdate2::_afterFirstFrame);
}

void ChatUpdate2::_afterFirstFrame() {
    auto* chats = foundation::Scope::of(this).findOrBuild<InternalChatBloc>();
    if (!chats || chats->data().users.empty()) return;  // nothing to offer: no picker
    _users = chats->data().users;
    _selected = _p.chatInfo.users;
    user_interface::PickerItems items;
    for (const auto& u : *_users) items.append(pickerItem(u));
    // The current members chosen, as the picker knows them (the offered record when
    // there is one, so the picker marks it).
    auto chosen = std::make_shared<user_interface::PickerItems>();
    for (const auto& member : _selected) {
        auto offered = std::find_if(_users->begin(), _users->end(),
                                    [&](const auto& u) { return u.id == member.id; });
        chosen->append(pickerItem(offered != _users->end() ? *offered : member));
    }
    user_interface::SearchSelector2::Params sp;
    sp.items = items;
    sp.selected = chosen;
    sp.onChanged = [this](user_interface::PickerItems& choice) {
        std::vector<core::ChatUserSuggested> next;
        for (const auto& item : choice) {
            const qint64 id = item.intId();
            auto offered = std::find_if(_users->begin(), _users->end(),
                                        [&](const auto& u) { return u.id == id; });
            if (offered != _users->end()) {
                next.push_back(*offered);
                continue;
            }
            for (const auto& member : _p.chatInfo.users)
                if (member.id == id) {
                    next.push_back(member);
                    break;
                }
        }
        _selected = std::move(next);
    };
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("memberPanel"));
    panel->setAttribute(Qt::WA_StyledBackground);
    auto* v = new QVBoxLayout(panel);
    v->setContentsMargins(0, 12, 0, 0);
    _picker = new user_interface::SearchSelector2(sp, panel);
    v->addWidget(_picker);
    auto* column = static_cast<QVBoxLayout*>(layout());
    delete column->takeAt(column->count() - 1);  // the stretch
    column->addWidget(panel, 1);
}

void ChatUpdate2::_startUpdating() {
    const auto& s = ModuleLocalization::of(this);
    if (_name == _p.chatInfo.name && _selected.empty()) {
        failToast(s.noChangeNoticed);
        return;
    }
    if (!_name.isEmpty() && !_selected.empty()) {
        foundation::spawn(_update());
        return;
    }
    failToast(s.pleaseCompletelyFillInTheRequired);
}

QCoro::Task<> ChatUpdate2::_update() {
    QPointer<ChatUpdate2> self(this);
    const auto onUpdated = _p.onUpdated;
    const bool vi = ModuleLocalization::of(this).isVietnamese();
    const auto& s =
        vi ? user_interface::ChattingStrings::vi() : user_interface::ChattingStrings::en();
    std::vector<qint64> ids;
    for (const auto& u : _selected) ids.push_back(u.id);
    auto& repository = foundation::Scope::of(this).get<InternalChatRepository>();
    try {
        const core::ChatInfo updated =
            co_await repository.updateChat(std::move(ids), std::nullopt, _p.chatInfo.id, _name);
        if (onUpdated) onUpdated(updated);
        if (self) closeChatPage(self);
        user_interface::MyToast::show(s.updatedChat);
    } catch (const std::exception&) {
        failToast(s.cannotUpdateChat);
    }
}

}  // namespace chatting

#include "moc_chat_update2.cpp"
