#pragma once

#include <QVariant>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/models/chat_info.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;
class QToolButton;

namespace user_interface {
class SearchTextField;
class ErrorView;
}  // namespace user_interface

namespace chatting {

class PersonRow;

// The page of one staff chat seen as a group: its picture, name and member count, a
// search over the members, the way to the member editor and the members, each opening
// the person's profile. It sends nothing itself: it shows the chat it was given and
// takes over every newer version, from its editors (handed on to `onUpdated`) or from
// the app bus.
class InternalChatInfo : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        core::ChatInfo chatInfo;
        std::function<void(const core::ChatInfo&)> onUpdated;
        QVariant heroTag;
    };
    InternalChatInfo(Params params, QWidget* parent);

    // "5 thành viên"; in English "1 member", "2 members" (the singular below 2).
    static QString memberCountText(qsizetype count, bool vietnamese);
    // The members matching `text` on their folded name or their user name, in the chat's
    // order; a blank text keeps them all.
    static std::vector<core::ChatUserSuggested> searchMembers(
        const std::vector<core::ChatUserSuggested>& members, const QString& text);

    const core::ChatInfo& currentChat() const { return _chatInfo ? *_chatInfo : _p.chatInfo; }
    const std::vector<core::ChatUserSuggested>& members() const { return _members; }
    QLabel* nameLabel() const { return _name; }
    QLabel* countLabel() const { return _count; }
    user_interface::SearchTextField* searchField() const { return _search; }
    QList<PersonRow*> memberRows() const;
    // The empty view's message ("" while members show).
    QString emptyMessage() const;
    QToolButton* editButton() const { return _edit; }
    QWidget* addPeopleRow() const { return _addPeople; }

    // The name-and-picture editor, and the member editor.
    void _showUpdate();
    void _showUpdate2();
    template <class Editor>
    void _showEditor();
    void _onSearch(const QString& text);
    void _goBack();

  private:
    void _build();
    void _retranslate();
    void _takeOver(const core::ChatInfo& chat);
    void _renderHeader();
    void _renderMembers();
    void _openMember(const core::ChatUserSuggested& member);
    void _scrollToTop();
    bool eventFilter(QObject* watched, QEvent* event) override;

    Params _p;
    std::optional<core::ChatInfo> _chatInfo;
    std::vector<core::ChatUserSuggested> _members;
    int _updateCount = 0;
    QVBoxLayout* _avatarBox = nullptr;
    QLabel* _name = nullptr;
    QLabel* _count = nullptr;
    QLabel* _addLabel = nullptr;
    QToolButton* _edit = nullptr;
    QWidget* _addPeople = nullptr;
    user_interface::SearchTextField* _search = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _rows = nullptr;
    user_interface::ErrorView* _empty = nullptr;
};

}  // namespace chatting
