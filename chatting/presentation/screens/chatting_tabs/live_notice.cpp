/*
 * Turns the sender and content of a live event, whatever their JSON type, into plain text and
 * hands them to the desktop notification service.
 */
#include "chatting/presentation/screens/chatting_tabs/live_notice.h"

#include "core/services/notifications/native_notification_service.h"
#include "core/utils/string_extension.h"
#include "foundation/async/spawn.h"
#include "foundation/json/lenient.h"

namespace chatting {

QString liveText(const boost::json::value& value) {
    if (value.is_null()) return {};
    const std::string text = foundation::json::textForm(value);
    return core::StringExtension::htmlText(QString::fromStdString(text)).simplified();
}

void showLiveNotice(const boost::json::value& sender, const boost::json::value& content) {
    // spawn starts the notification and the caller does not wait for it.
    foundation::spawn(
        core::NativeNotificationService::showMacOS(liveText(sender), liveText(content)));
}

}  // namespace chatting
