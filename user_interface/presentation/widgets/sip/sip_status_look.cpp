/*
 * Turns the account, transport, registration and call settings of a banner into the indicator,
 * text and colours it shows. It is a pure function of its input and keeps no state, so a banner
 * can call it again for each paint. Three flags are worked out first, and then each banner type
 * applies its own order of precedence to them.
 */
#include "user_interface/presentation/widgets/sip/sip_status_look.h"

#include "user_interface/presentation/localization/user_interface_strings.h"

namespace user_interface {

SipBannerLook sipBannerLook(SipStatusTextType type, const SipBannerInput& in) {
    using I = SipBannerLook::Indicator;
    const UserInterfaceStrings& s = UserInterfaceStrings::forLanguage(in.language);
    // Healthy and broken exclude each other, but broken and connecting can hold together: a failed
    // registration while the transport reconnects gives a red status colour. What is neither
    // healthy nor broken, such as connected but unregistered, is amber.
    const bool healthy = in.transport == SipBannerTransport::connected &&
                         in.registration == SipBannerRegistration::registered;
    const bool broken = in.transport == SipBannerTransport::disconnected ||
                        in.registration == SipBannerRegistration::failed;
    const bool connecting = in.transport == SipBannerTransport::connecting;
    const QColor status = healthy  ? sip_colors::green
                          : broken ? sip_colors::red
                                   : sip_colors::amber;
    SipBannerLook look;
    switch (type) {
        case SipStatusTextType::statusOnly: {
            // Without an account the indicator is always dimmed.
            const QColor header = !in.account || (broken && !healthy) ? sip_colors::dimWhite
                                  : healthy                           ? sip_colors::green
                                                                      : sip_colors::amber;
            // Do not disturb wins over forwarding, and forwarding over the connection state.
            if (in.doNotDisturb)
                look = {I::doNotDisturb, sip_colors::dimWhite};
            else if (in.forwarding)
                look = {I::forward, header};
            else if (connecting)
                look = {I::dots, sip_colors::dimWhite};
            else
                look = {I::circle, header};
            return look;
        }
        case SipStatusTextType::hint: {
            // These assignments replace the whole look, so the text and its colour have to be set
            // after them.
            const QColor colour = in.account ? status : sip_colors::red;
            if (in.doNotDisturb)
                look = {I::doNotDisturb, sip_colors::red};
            else if (in.forwarding)
                look = {I::forward, colour};
            else if (connecting)
                look = {I::dots, sip_colors::orange};
            else
                look = {I::circle, colour};
            look.textColor = Qt::black;
            // The text has its own order, apart from the indicator's: with do not disturb on and a
            // working account, the sign is do not disturb and the text is still the alias. If the
            // transport is down and the registration failed too, the transport is named.
            if (!in.account)
                look.text = s.permissionHasNotBeenGranted;
            else if (in.transport == SipBannerTransport::disconnected)
                look.text = s.notConnected;
            else if (in.registration == SipBannerRegistration::failed)
                look.text = s.registrationFailed;
            else
                look.text = in.alias;
            return look;
        }
        case SipStatusTextType::main: {
            if (!in.account) return look;  // nothing without an account
            const QString protocol = in.protocol.toUpper();
            if (in.doNotDisturb) {
                look.text = s.doNotDisturb;
                look.textColor = sip_colors::red;
            } else if (in.forwarding) {
                look.text = s.callForwarding;
                look.textColor = status;
            } else if (connecting) {
                look.text = s.connecting;
                look.textColor = status;
            } else if (!broken) {
                look.text = in.language == Language::vi ? protocol : s.switchboardActive(protocol);
                look.textColor = status;
            } else {
                look.text = s.cannotConnectToSwitchboard;
                look.textColor = sip_colors::red;
            }
            // Do not disturb returns before the second sign is chosen, so it stands alone.
            if (in.doNotDisturb) {
                look.indicator = I::doNotDisturb;
                look.indicatorColor = sip_colors::red;
                return look;
            }
            // While connecting without forwarding the first sign stays none and the dots come as
            // the second. Forwarding while healthy gives a green arrow and a green circle.
            if (in.forwarding) {
                look.indicator = I::forward;
                look.indicatorColor = status;
            } else if (!connecting) {
                look.indicator = I::circle;
                look.indicatorColor = status;
            }
            if (healthy) {
                look.second = I::circle;
                look.secondColor = sip_colors::green;
            } else if (connecting) {
                look.second = I::dots;
                look.secondColor = sip_colors::orange;
            }
            return look;
        }
    }
    // Reached only with a value outside the enum, as the three cases return.
    return look;
}

}  // namespace user_interface
