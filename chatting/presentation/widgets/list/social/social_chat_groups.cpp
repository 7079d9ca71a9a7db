/*
 * Turns clicks in the filter sheet into events for the bloc and writes the data that comes back
 * into the widgets. The constructor builds the grid, connects the inputs, renders once from the
 * bloc's present data and then listens for later states, which all go through `_render`. Since
 * `_render` changes the same widgets the user does, `_rendering` is set meanwhile so that the type
 * box and the check boxes don't send those changes back as events. Without a bloc the widgets are
 * built but nothing is rendered or sent.
 */
#include "chatting/presentation/widgets/list/social/social_chat_groups.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/localization/module_localization.h"
#include "chatting/presentation/widgets/dropdown/group_dropdown.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

SocialChatGroups::SocialChatGroups(SocialChatBloc* bloc, QWidget* parent)
    : QWidget(parent), _bloc(bloc) {
    setObjectName(QStringLiteral("SocialChatGroups"));
    using user_interface::sy;
    const auto& strings = ModuleLocalization::of(this);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(int(user_interface::sx(12)));
    grid->setVerticalSpacing(int(sy(12)));
    const QFont font = user_interface::interFont(sy(15));
    _groupCaption = new QLabel(this);
    _groupCaption->setFont(font);
    const SocialChatData* start = _bloc ? &_bloc->data() : nullptr;
    const ConversationGroup current = start ? start->currentGroup : ConversationGroup{};
    // The dropdown starts with the bloc's groups and the current one as its choice, or with no
    // items and a default group when there is no bloc.
    _group = makeGroupDropdown(
        strings.pleaseSelect, start ? _items(start->groups) : std::vector<GroupItem>{},
        GroupItem{current.id, current.name},
        [this](const GroupItem& chosen) {
            if (!_bloc) return;
            const auto& groups = _bloc->data().groups;
            // An item carries only id and name while the event needs the whole group, so it is
            // looked up by id in the groups the bloc holds now. If a reload has dropped that id,
            // nothing is sent.
            const auto it = std::find_if(groups.begin(), groups.end(),
                                         [&](const auto& g) { return g.id == chosen.id; });
            if (it != groups.end()) _bloc->add(ChooseGroupSocialChatEvent{*it});
        },
        this);
    _group->setObjectName(QStringLiteral("GroupSelector"));
    _group->field()->setFont(font);
    grid->addWidget(_groupCaption, 0, 0);
    grid->addWidget(_group, 0, 1);
    _typeCaption = new QLabel(strings.type, this);
    _typeCaption->setFont(font);
    _type = new QComboBox(this);
    _type->setObjectName(QStringLiteral("TypeSelector"));
    _type->setFont(font);
    _type->setMaxVisibleItems(5);
    grid->addWidget(_typeCaption, 1, 0);
    grid->addWidget(_type, 1, 1);
    _unread = new QCheckBox(strings.unread, this);
    _unread->setObjectName(QStringLiteral("UnreadBox"));
    _unread->setFont(font);
    _unread->setLayoutDirection(Qt::RightToLeft);
    _notReplied = new QCheckBox(strings.notReply, this);
    _notReplied->setObjectName(QStringLiteral("NotRepliedBox"));
    _notReplied->setFont(font);
    _notReplied->setLayoutDirection(Qt::RightToLeft);
    grid->addWidget(_unread, 2, 0, 1, 2);
    grid->addWidget(_notReplied, 3, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 7);
    setStyleSheet(QStringLiteral("QCheckBox::indicator:checked{background:%1;}")
                      .arg(user_interface::cssColor(user_interface::colors::brand)));

    // `activated` fires only for a choice by the user, not for `setCurrentIndex`. Row 0 was added
    // without data, so its key is invalid and the event carries `nullopt`, meaning no type; the
    // other rows send their key.
    connect(_type, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        if (_rendering || !_bloc) return;
        const QVariant key = _type->itemData(index);
        _bloc->add(ChooseTypeSocialChatEvent{key.isValid() ? std::optional<QString>(key.toString())
                                                           : std::nullopt});
    });
    // `toggled` also fires when `_render` calls `setChecked` with a new value. Without the
    // `_rendering` test that would go to the bloc as a fresh filter event.
    connect(_unread, &QCheckBox::toggled, this, [this](bool on) {
        if (!_rendering && _bloc) _bloc->add(FilterUnreadSocialChatEvent{on});
    });
    connect(_notReplied, &QCheckBox::toggled, this, [this](bool on) {
        if (!_rendering && _bloc) _bloc->add(FilterNotReplySocialChatEvent{on});
    });
    if (_bloc) {
        _render(_bloc->data());
        _bloc->listen(this,
                      [this](const SocialChatState& state) { _render(socialChatData(state)); });
    }
}

// Rebuilds what the sheet shows from `d` alone. The signals of these widgets run their slots
// directly, inside the setter, so a plain flag raised at the start and lowered at the end covers
// them; an early return added between the two would leave the inputs mute.
void SocialChatGroups::_render(const SocialChatData& d) {
    _rendering = true;
    const auto& strings = ModuleLocalization::of(this);
    // The caption is the label of the current form, else that of the first form, else empty.
    QString caption = d.currentForm.label;
    if (caption.isEmpty() && !d.forms.empty()) caption = d.forms.front().label;
    _groupCaption->setText(caption);
    // The choices are the groups other than the current one. The dropdown keeps its text
    // and its open list: the new choices show from the next change of the text.
    _group->setItems(_items(d.groups));
    _type->clear();
    _type->addItem(strings.chooseType);
    for (const auto& [key, label] : d.conversationTypes) _type->addItem(label, key);
    // Row 0 is the "choose type" entry, so the search starts at 1. With types a and b and the
    // current type b, the rows are 0 prompt, 1 a, 2 b and `selected` becomes 2. A current type
    // that isn't in the list leaves the prompt selected.
    int selected = 0;
    if (d.currentType)
        for (int i = 1; i < _type->count(); ++i)
            if (_type->itemData(i).toString() == *d.currentType) selected = i;
    _type->setCurrentIndex(selected);
    _unread->setChecked(d.isUnread);
    _notReplied->setChecked(d.isNotReplied);
    _rendering = false;
}

std::vector<SocialChatGroups::GroupItem> SocialChatGroups::_items(
    const std::vector<ConversationGroup>& groups) {
    std::vector<GroupItem> items;
    items.reserve(groups.size());
    for (const auto& g : groups) items.push_back({g.id, g.name});
    return items;
}

// The lambda holds `bloc` as a plain pointer, so it has to be alive when the content is built;
// from then on the widget's QPointer notices its end.
foundation::ModalRoute* SocialChatGroups::showSocialChatGroups(QWidget* context,
                                                               SocialChatBloc* bloc) {
    return user_interface::MyBottomSheet::showContent(
        context, [bloc](QWidget* parent) { return new SocialChatGroups(bloc, parent); },
        user_interface::Scale::current(), QStringLiteral("socialChatGroups"));
}

}  // namespace chatting

#include "moc_social_chat_groups.cpp"
