#pragma once

#include <chrono>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "core/data/models/chat_detail.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

// Per internal chat, the last message list a screen handed in; at most one entry
// per chat, in the order the chats were first cached.
using ChatCache = std::vector<std::pair<qint64, std::vector<ChatDetail>>>;

struct SaveChatInitial {
    ChatCache data;
    bool operator==(const SaveChatInitial&) const = default;
};
struct SaveChatLoaded {
    ChatCache data;
    bool operator==(const SaveChatLoaded&) const = default;
};

using SaveChatState = std::variant<SaveChatInitial, SaveChatLoaded>;

struct AddSaveChat {
    qint64 chatId = 0;
    std::vector<ChatDetail> messages;
    bool operator==(const AddSaveChat&) const = default;
};
struct ClearAllChatCache {
    bool operator==(const ClearAllChatCache&) const = default;
};

using SaveChatEvent = std::variant<AddSaveChat, ClearAllChatCache>;

// The internal-message cache, persisted as "SaveChatDetailBloc"
// ({"data": [{"id", "messages"}]}). Lists are kept as handed in, up to their
// first kMaxMessagesPerChat messages (the newest); a chat cached again keeps its
// position. At most kMaxChats chats are kept: past that the chat written least
// recently goes. The entry is written at most once per kWriteDelay, so a burst of
// adds (the chat list's prefetch) does not rewrite it once per add.
class SaveChatDetailBloc
    : public foundation::PersistedBloc<SaveChatDetailBloc, SaveChatEvent, SaveChatState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "SaveChatDetailBloc";
    static constexpr std::size_t kMaxChats = 100;
    static constexpr std::size_t kMaxMessagesPerChat = 200;
    static constexpr std::chrono::milliseconds kWriteDelay{1000};

    explicit SaveChatDetailBloc(QObject* parent = nullptr);

    // The cached messages of `chatId`, or an empty list.
    std::vector<ChatDetail> getChatDetailById(qint64 chatId) const;
    const ChatCache& cache() const;

    static std::optional<SaveChatState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const SaveChatState& state);

  private:
    void _onAdd(AddSaveChat event);
    void _onClear(ClearAllChatCache event);

    std::unordered_map<qint64, quint64> _written;  // chat id -> when last written (a count)
    quint64 _writes = 0;
};

}  // namespace core
