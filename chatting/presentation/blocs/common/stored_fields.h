#pragma once

#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/shared_list.h"
#include "foundation/bloc/stored_list.h"
#include "foundation/json/codec.h"

namespace chatting::stored {

// Strict readers of a stored list entry: a key that is missing or of another
// type throws, so the whole entry is refused (never a half-restored list).

inline const boost::json::object& object(const boost::json::value& json) {
    if (!json.is_object()) throw foundation::json::DecodeError("the entry is not an object");
    return json.get_object();
}

inline const boost::json::value& member(const boost::json::object& entry, std::string_view key) {
    const auto* value = entry.if_contains(key);
    if (!value) throw foundation::json::DecodeError("\"" + std::string(key) + "\" is missing");
    return *value;
}

inline qint64 integer(const boost::json::object& entry, std::string_view key) {
    const auto& v = member(entry, key);
    if (!v.is_int64() && !v.is_uint64())
        throw foundation::json::DecodeError("\"" + std::string(key) + "\" is not an integer");
    return v.to_number<qint64>();
}

inline bool boolean(const boost::json::object& entry, std::string_view key) {
    const auto& v = member(entry, key);
    if (!v.is_bool())
        throw foundation::json::DecodeError("\"" + std::string(key) + "\" is not a boolean");
    return v.get_bool();
}

template <class T>
std::vector<T> list(const boost::json::object& entry, std::string_view key) {
    const auto& v = member(entry, key);
    if (!v.is_array())
        throw foundation::json::DecodeError("\"" + std::string(key) + "\" is not a list");
    return foundation::json::decode<std::vector<T>>(v);
}

template <class T>
T record(const boost::json::object& entry, std::string_view key) {
    const auto& v = member(entry, key);
    if (!v.is_object())
        throw foundation::json::DecodeError("\"" + std::string(key) + "\" is not an object");
    return foundation::json::decode<T>(v);
}

// An object of lists by decimal id.
template <class T>
std::map<QString, foundation::SharedList<T>> listMap(const boost::json::object& entry,
                                                     std::string_view key) {
    const auto& v = member(entry, key);
    if (!v.is_object())
        throw foundation::json::DecodeError("\"" + std::string(key) + "\" is not an object");
    auto lists = foundation::json::decode<std::map<QString, std::vector<T>>>(v);
    std::map<QString, foundation::SharedList<T>> shared;
    for (auto& [id, rows] : lists) shared.emplace(id, std::move(rows));
    return shared;
}

template <class T>
boost::json::value encodeListMap(const std::map<QString, foundation::SharedList<T>>& map) {
    boost::json::object o;
    for (const auto& [id, rows] : map) {
        const QByteArray key = id.toUtf8();
        o[boost::json::string_view(key.constData(), std::size_t(key.size()))] =
            foundation::json::encode(rows.items());
    }
    return o;
}

template <class Rows>
boost::json::value encodeRows(const Rows& rows) {
    using Row = typename Rows::value_type;
    return foundation::json::encode(std::vector<Row>(rows.begin(), rows.end()));
}

// The fields both chat lists keep in their entries: the list and its search, their pages
// and ends, the totals, and the messages kept per conversation id.
template <class Row, class Message, class Data>
void readChatListBeside(const boost::json::object& entry, Data& s);
template <class Row, class Message, class Data>
void readChatList(const boost::json::object& entry, Data& s) {
    s.chatList = foundation::ChunkedList<Row>::inRuns(list<Row>(entry, "chatList"));
    readChatListBeside<Row, Message>(entry, s);
}
// Every field readChatList reads but the list itself (read apart, from its text).
template <class Row, class Message, class Data>
void readChatListBeside(const boost::json::object& entry, Data& s) {
    s.page = integer(entry, "page");
    s.hasReachedMax = boolean(entry, "hasReachedMax");
    s.total = integer(entry, "total");
    s.totalSearch = integer(entry, "totalSearch");
    s.chatListSearch = foundation::ChunkedList<Row>::inRuns(list<Row>(entry, "chatListSearch"));
    s.searchPage = integer(entry, "searchPage");
    s.searchReachedMax = boolean(entry, "searchReachedMax");
    s.chatDetailCache = listMap<Message>(entry, "chatDetailCache");
}

// The state of a stored entry's text, its list read apart (in chunks, on the pool's
// threads): `stored(rest, rows)` makes it from the list and the entry's other members.
// `head`, when given, is handed the state of the first rows of a long list first.
template <class Row, class State, class Stored>
std::optional<State> readChatListText(std::string_view text, const std::function<void(State)>& head,
                                      Stored stored) {
    auto read = foundation::readStoredList<Row>(text, "chatList",
                                                [&](const foundation::StoredList<Row>& first) {
                                                    if (head) head(stored(first.rest, first.rows));
                                                });
    return stored(read.rest, std::move(read.rows));
}

template <class Data>
void writeChatListBeside(const Data& d, boost::json::object& o);
template <class Data>
void writeChatList(const Data& d, boost::json::object& o) {
    o["chatList"] = encodeRows(d.chatList);
    writeChatListBeside(d, o);
}
// Every field writeChatList writes but the list itself (written apart, as text).
template <class Data>
void writeChatListBeside(const Data& d, boost::json::object& o) {
    o["page"] = d.page;
    o["hasReachedMax"] = d.hasReachedMax;
    o["total"] = d.total;
    o["totalSearch"] = d.totalSearch;
    o["chatListSearch"] = encodeRows(d.chatListSearch);
    o["searchPage"] = d.searchPage;
    o["searchReachedMax"] = d.searchReachedMax;
    o["chatDetailCache"] = encodeListMap(d.chatDetailCache);
}

}  // namespace chatting::stored
