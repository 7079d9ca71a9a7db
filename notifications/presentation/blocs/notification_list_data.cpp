/*
 * Converts list data to and from its stored JSON form and holds the small helpers the list holders
 * share. Reading checks the shape before anything is decoded, so a deviating entry is refused
 * whole and never restored in part.
 */
#include "notifications/presentation/blocs/notification_list_data.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "foundation/json/codec.h"

namespace notifications {

std::optional<NotificationListData> listDataFromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    if (!entry) return std::nullopt;
    const auto* list = entry->if_contains("notifications");
    const auto* page = entry->if_contains("page");
    const auto* max = entry->if_contains("hasReachedMax");
    // The page may be held as a signed or an unsigned integer; a floating-point number such as 1.0
    // is refused.
    if (!list || !list->is_array() || !page || !(page->is_int64() || page->is_uint64()) || !max ||
        !max->is_bool())
        return std::nullopt;
    // A single element that is not an object discards the whole entry.
    for (const auto& item : list->get_array())
        if (!item.is_object()) return std::nullopt;
    NotificationListData data;
    data.notifications = foundation::json::decode<std::vector<core::Notification>>(*list);
    data.page = page->is_int64() ? page->get_int64() : qint64(page->get_uint64());
    data.hasReachedMax = max->get_bool();
    return data;
}

boost::json::value listDataToJson(const NotificationListData& data) {
    return boost::json::object{
        {"notifications", foundation::json::encode(data.notifications.items())},
        {"page", data.page},
        {"hasReachedMax", data.hasReachedMax}};
}

// Takes the list by value, so a caller can move its rows in; order and length stay the same.
std::vector<core::Notification> markedRead(std::vector<core::Notification> list,
                                           const QString& type, qint64 idObject) {
    for (auto& notification : list)
        if (notification.type == type && notification.idObject == idObject) notification.read = 1;
    return list;
}

bool isLastPage(const core::MetaListResponse<core::Notification>& page) {
    return !page.meta || !page.meta->next;
}

}  // namespace notifications
