#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "chatting/presentation/blocs/internal_chat/internal_chat_state.h"
#include "core/data/models/chat_info.h"

class QLabel;
class QToolButton;

namespace user_interface {
class BoxButton;
class NormalTextField;
}  // namespace user_interface

namespace chatting {

class InternalChatBloc;
struct InternalChatData;

// The sheet that creates a group chat: a picture (optional), a name and at least one of
// the people offered for chats. Creation goes through the chat list holder, which puts
// the new chat first; the sheet then hands it to `onCreated` and closes, or, without
// one, gives its place to the new chat's conversation.
class ChatCreating : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        QPointer<InternalChatBloc> chats;
        std::function<void(const core::ChatInfo&)> onCreated;
    };
    explicit ChatCreating(Params params, QWidget* parent = nullptr);

    const QString& name() const { return _name; }
    const std::vector<qint64>& memberIds() const { return _memberIds; }
    const QString& imagePath() const { return _image; }
    bool submitted() const { return _submitted; }
    user_interface::NormalTextField* nameField() const { return _nameField; }
    user_interface::NormalTextField* memberField() const { return _memberField; }
    user_interface::BoxButton* createButton() const { return _create; }

    void _pickImage();
    void _startCreating();
    // What the member field reports (the chosen user ids, in the picker's order).
    void _setMembers(const QList<int>& ids);

  private:
    void _listener(const InternalChatState& state);
    void _render();
    void _renderAvatar();
    void _opened(const core::ChatInfo& chat);
    bool eventFilter(QObject* watched, QEvent* event) override;

    Params _p;
    QString _name;
    std::vector<qint64> _memberIds;
    bool _submitted = false;
    bool _requested = false;  // a creation of this sheet is on its way
    QString _image;
    QLabel* _avatar = nullptr;
    user_interface::NormalTextField* _nameField = nullptr;
    user_interface::NormalTextField* _memberField = nullptr;
    user_interface::BoxButton* _create = nullptr;
    QWidget* _createSlot = nullptr;
};

}  // namespace chatting
