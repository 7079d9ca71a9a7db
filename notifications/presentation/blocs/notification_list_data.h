#pragma once

#include <QString>
#include <boost/json/value.hpp>
#include <optional>
#include <vector>

#include "core/data/models/meta_list_response.h"
#include "core/data/models/notification.h"
#include "foundation/bloc/shared_list.h"

namespace notifications {

// What every notification list state carries: the loaded notifications in the
// server's order, the page they reflect and whether no further page exists. The rows
// are shared by the states that carry them: a new state, the one listeners get and the
// one stored copy no rows.
struct NotificationListData {
    foundation::SharedList<core::Notification> notifications;
    qint64 page = 0;
    bool hasReachedMax = false;
    bool operator==(const NotificationListData&) const = default;
};

// The stored form {"notifications": [...], "page": integer, "hasReachedMax": boolean};
// nothing when any of the three deviates.
std::optional<NotificationListData> listDataFromJson(const boost::json::value& json);
boost::json::value listDataToJson(const NotificationListData& data);

// `list` with every notification of `type` about `idObject` marked read.
std::vector<core::Notification> markedRead(std::vector<core::Notification> list,
                                           const QString& type, qint64 idObject);

// True when the page is the last one: no paging record, or no next page in it.
bool isLastPage(const core::MetaListResponse<core::Notification>& page);

}  // namespace notifications
