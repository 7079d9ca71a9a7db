#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/data/models/chat_info.h"

class QToolButton;

namespace user_interface {
class SearchSelector2;
}

namespace chatting {

// Changes a group's members: the people offered for chats, with the current members
// chosen; "Done" sends the whole new member set. A member who is not among the offered
// people stays chosen. The server's answer is handed to `onUpdated` before the page
// closes itself.
class ChatUpdate2 : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        core::ChatInfo chatInfo;
        std::function<void(const core::ChatInfo&)> onUpdated;
    };
    ChatUpdate2(Params params, QWidget* parent);

    const std::vector<core::ChatUserSuggested>& selected() const { return _selected; }
    bool pickerShown() const { return _picker != nullptr; }
    user_interface::SearchSelector2* picker() const { return _picker; }
    QToolButton* doneButton() const { return _done; }

    void _startUpdating();

  private:
    void _afterFirstFrame();
    QCoro::Task<> _update();

    Params _p;
    QString _name;
    std::vector<core::ChatUserSuggested> _selected;
    std::optional<std::vector<core::ChatUserSuggested>> _users;
    user_interface::SearchSelector2* _picker = nullptr;
    QToolButton* _done = nullptr;
    QToolButton* _cancel = nullptr;
};

}  // namespace chatting
