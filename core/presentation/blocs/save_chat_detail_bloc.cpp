/*
 * Holds the message lists of cached chats in the bloc's state and converts them to and from the
 * JSON they are persisted as. An add edits a copy of the cache and emits it as the next state.
 * Beside the state, _written gives each cached chat the value of a running counter at its last
 * write; that count picks which chat goes when there are too many, while list order records first
 * arrival. The map and the list have to change together.
 */
#include "core/presentation/blocs/save_chat_detail_bloc.h"

#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "foundation/json/codec.h"
#include "foundation/log/categories.h"
#include "foundation/store/persisted_state_store.h"

namespace core {

SaveChatDetailBloc::SaveChatDetailBloc(QObject* parent)
    : PersistedBloc(SaveChatInitial{}, foundation::EventHandling::Concurrent, parent) {
    on(&SaveChatDetailBloc::_onAdd);
    on(&SaveChatDetailBloc::_onClear);
    _setWriteDelay(kWriteDelay);
    // The JSON carries no write counts, so after a restart list position stands in for recency:
    // chats restored as 7, 3, 9 get counts 1, 2, 3, and 7 is the first to go unless it is added
    // again.
    for (const auto& entry : cache()) _written[entry.first] = ++_writes;  // restored, in order
}

const ChatCache& SaveChatDetailBloc::cache() const {
    return std::visit([](const auto& s) -> const ChatCache& { return s.data; }, state());
}

std::vector<ChatDetail> SaveChatDetailBloc::getChatDetailById(qint64 chatId) const {
    const auto& entries = cache();
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const auto& e) { return e.first == chatId; });
    return it == entries.end() ? std::vector<ChatDetail>{} : it->second;
}

std::optional<SaveChatState> SaveChatDetailBloc::fromJson(const boost::json::value& json) {
    try {
        const auto* entry = json.if_object();
        const auto* list = entry ? entry->if_contains("data") : nullptr;
        if (!list || !list->is_array())
            throw foundation::json::DecodeError("\"data\" is not a list");
        SaveChatLoaded restored;
        for (const auto& item : list->get_array()) {
            const auto* chat = item.if_object();
            const auto* id = chat ? chat->if_contains("id") : nullptr;
            const auto* messages = chat ? chat->if_contains("messages") : nullptr;
            // One malformed entry throws and so discards the whole cache, not just that chat. An
            // id of 5.0 or "5" is refused as well, since neither parses as an int64.
            if (!id || !id->is_int64() || !messages || !messages->is_array())
                throw foundation::json::DecodeError(
                    "a cache entry without a whole-number id and a message list");
            restored.data.emplace_back(
                id->as_int64(), foundation::json::decode<std::vector<ChatDetail>>(*messages));
        }
        return restored;
    } catch (const std::exception& e) {
        qCDebug(foundation::lcCore).noquote()
            << QStringLiteral("fromJson error: ") + QString::fromUtf8(e.what());
        return std::nullopt;
    }
}

boost::json::value SaveChatDetailBloc::toJson(const SaveChatState& state) {
    const ChatCache& entries =
        std::visit([](const auto& s) -> const ChatCache& { return s.data; }, state);
    boost::json::array list;
    list.reserve(entries.size());
    for (const auto& [id, messages] : entries) {
        boost::json::object chat;
        chat["id"] = id;
        chat["messages"] = foundation::json::encode(messages);
        list.push_back(std::move(chat));
    }
    boost::json::object entry;
    entry["data"] = std::move(list);
    return entry;
}

void SaveChatDetailBloc::_onAdd(AddSaveChat event) {
    if (event.messages.size() > kMaxMessagesPerChat) event.messages.resize(kMaxMessagesPerChat);
    ChatCache copy = cache();
    const auto it = std::find_if(copy.begin(), copy.end(),
                                 [&](const auto& e) { return e.first == event.chatId; });
    if (it == copy.end())
        copy.emplace_back(event.chatId, std::move(event.messages));
    else
        it->second = std::move(event.messages);
    _written[event.chatId] = ++_writes;
    // The chat just added holds the highest count, so it is not the one removed. The loop matters
    // after a restore, which does not check kMaxChats: 103 restored chats plus a new one lose four
    // here.
    while (copy.size() > kMaxChats) {
        const auto stalest = std::min_element(
            copy.begin(), copy.end(),
            [&](const auto& a, const auto& b) { return _written[a.first] < _written[b.first]; });
        // Reads the id through the iterator, so it must run before the erase that invalidates it.
        _written.erase(stalest->first);
        copy.erase(stalest);
    }
    emit(SaveChatLoaded{std::move(copy)});
}

void SaveChatDetailBloc::_onClear(ClearAllChatCache) {
    _written.clear();
    foundation::PersistedStateStore::instance().remove(kTypeName);
    foundation::PersistedStateStore::instance().flush();
    emit(SaveChatLoaded{});
}

}  // namespace core

#include "moc_save_chat_detail_bloc.cpp"
