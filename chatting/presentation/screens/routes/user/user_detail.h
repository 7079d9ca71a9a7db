#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>

#include "chatting/presentation/blocs/internal_chat/internal_chat_state.h"
#include "core/data/models/user_info.h"

class QLabel;
class QVBoxLayout;

namespace foundation {
class ModalRoute;
}
namespace user_interface {
class SameColorIconButton;
}

namespace chatting {

class InternalChatBloc;
class InternalChatRepository;

// A staff member's profile: name, user name and picture at once from the opener, then
// the whole profile from the backend (the numbers to call, role, e-mail, organisation,
// unit, group, leaders). From here the user calls the member, opens the direct chat, or
// starts a ticket or a task for them. A profile that cannot be loaded closes the page.
class UserDetail : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        qint64 userId = -1;
        QString fullName;
        QString username;
        QString avatar;
        QVariant heroTag;
    };
    UserDetail(Params params, QWidget* parent);

    // Pushes the profile on the navigator that holds `context`, sliding in.
    static UserDetail* open(QWidget* context, Params params);

    const Params& params() const { return _p; }
    const std::optional<core::UserInfo>& profile() const { return _profile; }
    bool awaitingDirectChat() const { return _awaitingDirectChat; }
    // The action buttons by their role ("chat", "call", "ticket", "task"); nullptr when
    // not shown.
    user_interface::SameColorIconButton* actionButton(const QString& role) const;
    // What a field shows: its value, the "no information" text, or "" while loading.
    QString fieldText(const QString& key) const;
    QList<QWidget*> leaderRows() const;

    void _callTap();
    void _call(const QString& number);
    void _directChat();

  Q_SIGNALS:
    void profileLoaded();

  private:
    QCoro::Task<> _getUserInfo();
    void _build();
    void _render();
    void _renderActions();
    QWidget* _renderCallInfo();
    QWidget* _renderInfo();
    QWidget* _renderManager();
    QWidget* _field(const QString& key, const QString& label, const QString& value,
                    double shimmerWidth, bool callable);
    QWidget* _renderLoading(double fraction);
    void _listener(const InternalChatState& state);
    void _goBack();
    qint64 _profileId() const { return _profile ? _profile->id : _p.userId; }
    QString _displayName() const;

    Params _p;
    std::optional<core::UserInfo> _profile;
    bool _awaitingDirectChat = false;
    bool _own = false;
    bool _internal = false;
    QPointer<InternalChatBloc> _chats;
    InternalChatRepository* _repository = nullptr;
    QPointer<foundation::ModalRoute> _loading;
    QLabel* _name = nullptr;
    QLabel* _username = nullptr;
    QWidget* _actions = nullptr;
    QVBoxLayout* _content = nullptr;
    QWidget* _sections = nullptr;
    QHash<QString, QString> _fieldTexts;
    QList<QWidget*> _leaderRows;
};

}  // namespace chatting
