#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "chatting/data/models/conversation_info/conversation_info.h"
#include "chatting/presentation/widgets/dropdown/group_dropdown.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace foundation {
class ModalRoute;
}

namespace chatting {

class SocialChatBloc;
struct SocialChatData;

// The filter sheet of the customer conversation list: the group, the type and
// the unread and not-replied boxes. It keeps no state of its own: it shows the
// holder's filters, sends each change to it and stays open while the list
// reloads behind it. The choices come from the holder (loaded when the panel
// opens), so opening the sheet asks the server for nothing. The group selector is the
// searchable dropdown: what the agent types in it stays while the list reloads, and a
// new list of groups takes effect at the next change of its text.
class SocialChatGroups : public QWidget {
    Q_OBJECT

  public:
    explicit SocialChatGroups(SocialChatBloc* bloc, QWidget* parent = nullptr);

    // Opens the sheet over the navigator of `context`.
    static foundation::ModalRoute* showSocialChatGroups(QWidget* context, SocialChatBloc* bloc);

    SearchableDropdown* groupSelector() const { return _group; }
    QComboBox* typeSelector() const { return _type; }
    QCheckBox* unreadBox() const { return _unread; }
    QCheckBox* notRepliedBox() const { return _notReplied; }
    QLabel* groupCaption() const { return _groupCaption; }

  private:
    using GroupItem = SearchableDropdown::Item;
    void _render(const SocialChatData& data);
    static std::vector<GroupItem> _items(const std::vector<ConversationGroup>& groups);

    QPointer<SocialChatBloc> _bloc;
    QLabel* _groupCaption = nullptr;
    QLabel* _typeCaption = nullptr;
    SearchableDropdown* _group = nullptr;
    QComboBox* _type = nullptr;
    QCheckBox* _unread = nullptr;
    QCheckBox* _notReplied = nullptr;
    bool _rendering = false;
};

}  // namespace chatting
