#pragma once

#include <QString>
#include <boost/json/value.hpp>

namespace chatting {

// The plain text of a value of a live event: its text form with any markup
// dropped (entities decoded, white space folded); nothing for null.
QString liveText(const boost::json::value& value);

// A desktop notification for a live message: the sender as the title, the
// message as the body, both plain text. Never fails.
void showLiveNotice(const boost::json::value& sender, const boost::json::value& content);

}  // namespace chatting
