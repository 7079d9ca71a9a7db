#include "dashboard/utils/home_rules.h"

#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/sip/sip_status_look.h"

namespace dashboard::rules {

bool sectionOn(const core::PersonalDashboard& configuration, Section section) {
    if (!configuration.data) return false;
    const auto& d = *configuration.data;
    const QString* value = nullptr;
    switch (section) {
        case Section::todoList:
            value = &d.todoList;
            break;
        case Section::feedback:
            value = &d.feedback;
            break;
        case Section::socialChat:
            value = &d.socialChat;
            break;
        case Section::campaign:
            value = &d.campaign;
            break;
    }
    return value && *value == QLatin1String("1");
}

QString formatDate(const QString& date) {
    const QStringList parts = date.split(QLatin1Char('-'));
    if (parts.size() != 3) return {};
    const auto pad = [](const QString& s) { return s.rightJustified(2, QLatin1Char('0')); };
    return parts.at(2) + QLatin1Char('-') + pad(parts.at(1)) + QLatin1Char('-') + pad(parts.at(0));
}

bool is7DaysBeforeEnd(const QString& endDate, const QDate& today) {
    if (endDate.isEmpty()) return false;
    const QString iso = formatDate(endDate);
    static const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!shape.match(iso).hasMatch()) return false;
    const QDate end = QDate::fromString(iso, Qt::ISODate);
    if (!end.isValid()) return false;
    return today.daysTo(end) <= 7;
}

QString percentText(qint64 count, qint64 total) {
    if (total <= 0 || count < 0) return QStringLiteral("0.00");
    // Round half up in whole numbers: no floating error at the halves (1 over 8 is 13).
    const qint64 rounded = (200 * count + total) / (2 * total);
    return QString::number(rounded);
}

QString percentText(qint64 count, const QString& total) {
    static const QRegularExpression whole(QStringLiteral("^\\s*\\d{1,15}\\s*$"));
    if (!whole.match(total).hasMatch()) return QStringLiteral("0.00");
    return percentText(count, total.trimmed().toLongLong());
}

QString badgeText(qint64 count) {
    if (count <= 0) return {};
    if (count > 99) return QStringLiteral("99+");
    return QString::number(count);
}

BannerKind bannerKind(const std::optional<core::SipAccount>& account) {
    if (!account || !account->isNotEmpty()) return BannerKind::none;
    return account->isWss() ? BannerKind::wss : BannerKind::tls;
}

bool doNotDisturb(const std::optional<core::Setting>& setting) {
    return setting && setting->dnd.type == QLatin1String("active");
}

bool forwarding(const std::optional<core::Setting>& setting) {
    if (!setting || setting->failOverGsm == 0) return false;
    const QString* targets[] = {&setting->forwardAll, &setting->forwardNoAnswer,
                                &setting->forwardWhenUnavailable, &setting->forwardWhenBusy,
                                &setting->forwardWhenCongestion};
    return std::any_of(std::begin(targets), std::end(targets),
                       [](const QString* t) { return !t->isEmpty(); });
}

QString bannerText(BannerKind kind, const BannerInput& in) {
    const auto& t = user_interface::UserInterfaceStrings::forLanguage(in.language);
    if (doNotDisturb(in.callSetting)) return t.doNotDisturb;
    if (forwarding(in.callSetting)) return t.callForwarding;
    const QString protocol = in.account ? in.account->protocol.toUpper() : QString();
    const QString active =
        in.language == user_interface::Language::vi ? protocol : t.switchboardActive(protocol);
    if (kind == BannerKind::wss) {
        if (in.transport == Transport::connecting) return t.connecting;
        const bool healthy =
            in.transport == Transport::connected && in.registration == Registration::registered;
        const bool notBroken =
            in.transport != Transport::disconnected && in.registration != Registration::failed;
        return healthy || notBroken ? active : t.cannotConnectToSwitchboard;
    }
    if (in.registration == Registration::failed) return t.cannotConnectToSwitchboard;
    return active;
}

BannerColour bannerColour(BannerKind kind, const BannerInput& in) {
    if (kind == BannerKind::wss) {
        if (doNotDisturb(in.callSetting)) return BannerColour::red;
    } else if (!in.account || in.account->isEmpty()) {
        return BannerColour::red;
    }
    if (in.transport == Transport::connected && in.registration == Registration::registered)
        return BannerColour::green;
    if (in.transport == Transport::disconnected || in.registration == Registration::failed)
        return BannerColour::red;
    return BannerColour::amber;
}

QColor colourOf(BannerColour colour) {
    switch (colour) {
        case BannerColour::green:
            return user_interface::sip_colors::green;
        case BannerColour::red:
            return user_interface::sip_colors::red;
        case BannerColour::amber:
            break;
    }
    return user_interface::sip_colors::amber;
}

double productPickerMaxHeight(double windowHeight, double keyboard, double topInset,
                              double bottomInset) {
    return std::min(0.6 * windowHeight + keyboard, windowHeight - topInset - bottomInset - 96);
}

}  // namespace dashboard::rules
