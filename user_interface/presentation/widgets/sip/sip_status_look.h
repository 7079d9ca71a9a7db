#pragma once

#include <QColor>
#include <QString>

#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"

namespace user_interface {

enum class SipStatusTextType { main, hint, statusOnly };
using SipWebRTCStatusTextType = SipStatusTextType;

// The switchboard's state as a banner reads it, whichever engine reports it.
enum class SipBannerTransport { none, connecting, connected, disconnected };
enum class SipBannerRegistration { notReported, none, registered, unregistered, failed };

struct SipBannerInput {
    bool account = false;  // present and not empty
    bool doNotDisturb = false;
    bool forwarding = false;  // failOverGsm on and a forward target set
    SipBannerTransport transport = SipBannerTransport::none;
    SipBannerRegistration registration = SipBannerRegistration::notReported;
    QString alias;
    QString protocol;
    Language language = Language::vi;
};

// What one banner shows: its indicator, the indicator's colour, and its text
// with the text's colour (no text for the indicator alone).
struct SipBannerLook {
    enum class Indicator { none, doNotDisturb, forward, dots, circle };
    Indicator indicator = Indicator::none;
    QColor indicatorColor;
    QString text;
    QColor textColor;
    // Type main: the second part of the indicator (a healthy or a connecting sign).
    Indicator second = Indicator::none;
    QColor secondColor;
    bool operator==(const SipBannerLook&) const = default;
};

namespace sip_colors {
inline const QColor green = QColor::fromRgba(colors::green);
inline const QColor red = QColor::fromRgba(colors::errorRed);
inline const QColor amber = QColor::fromRgba(colors::amberLight);
inline const QColor orange = QColor::fromRgba(colors::brand);
inline const QColor dimWhite = QColor::fromRgba(colors::white153);
}  // namespace sip_colors

// The look of a banner of `type` for `input` (both engines share the rules).
SipBannerLook sipBannerLook(SipStatusTextType type, const SipBannerInput& input);

}  // namespace user_interface
