#pragma once

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "core/data/models/setting.h"
#include "core/data/models/sip_account.h"
#include "core/data/personal_dashboard/personal_dashboard.h"
#include "user_interface/presentation/localization/language.h"

// The rules of the dashboard home, apart from its views so that each is checked alone.
namespace dashboard::rules {

// A section switch of the personal configuration: only the exact text "1" turns it on;
// a configuration without its data turns every section off.
enum class Section { todoList, feedback, socialChat, campaign };
bool sectionOn(const core::PersonalDashboard& configuration, Section section);

// "5-7-2025" as "2025-07-05"; an empty text for one that is not day-month-year.
QString formatDate(const QString& date);
// The campaign ends within seven days of `today` (or has ended); false for an empty or
// unreadable end date.
bool is7DaysBeforeEnd(const QString& endDate, const QDate& today = QDate::currentDate());

// A group's share of `total` (a decimal text) in percent, to the nearest whole number
// with a half going up; "0.00" when the share cannot be had (a total of 0, or a total
// that is not a whole number).
QString percentText(qint64 count, const QString& total);
QString percentText(qint64 count, qint64 total);

// The bell's badge: none at 0 or below, "99+" above 99.
QString badgeText(qint64 count);

// The switchboard banner of the home header.
enum class Transport { none, connecting, connected, disconnected };
enum class Registration { unset, none, registered, unregistered, failed };
enum class BannerKind { none, tls, wss };
enum class BannerColour { green, red, amber };

struct BannerInput {
    std::optional<core::SipAccount> account;
    std::optional<core::Setting> callSetting;
    Transport transport = Transport::none;
    Registration registration = Registration::unset;
    user_interface::Language language = user_interface::Language::vi;
};

// Which banner the account gets: none for an absent or incomplete account.
BannerKind bannerKind(const std::optional<core::SipAccount>& account);
bool doNotDisturb(const std::optional<core::Setting>& setting);
bool forwarding(const std::optional<core::Setting>& setting);
QString bannerText(BannerKind kind, const BannerInput& input);
BannerColour bannerColour(BannerKind kind, const BannerInput& input);
QColor colourOf(BannerColour colour);

// The product picker's largest height (Frame K).
double productPickerMaxHeight(double windowHeight, double keyboard, double topInset,
                              double bottomInset);

}  // namespace dashboard::rules
