#pragma once

#include "foundation/json/model.h"

namespace core {

struct OutboundPrefix {
    QString outbound;
    QString outbound1;

    bool operator==(const OutboundPrefix&) const = default;

    // clang-format off
    PELM_JSON_MODEL(OutboundPrefix,
        PELM_JSON_FIELD("outbound", outbound),
        PELM_JSON_FIELD("outbound1", outbound1))
    // clang-format on
};

// One entry of a codec list; the priority is text.
struct AVCodec {
    QString priority;
    QString name;

    bool operator==(const AVCodec&) const = default;

    // clang-format off
    PELM_JSON_MODEL(AVCodec,
        PELM_JSON_FIELD("priority", priority),
        PELM_JSON_FIELD("name", name))
    // clang-format on
};

// The do-not-disturb state; on exactly when `type` is "active".
struct DnD {
    QString extension;
    QString type;
    QString reasonType;

    bool operator==(const DnD&) const = default;

    bool isActive() const { return type == QLatin1String("active"); }

    // clang-format off
    PELM_JSON_MODEL(DnD,
        PELM_JSON_FIELD("extension", extension),
        PELM_JSON_FIELD("type", type),
        PELM_JSON_FIELD("reasonType", reasonType))
    // clang-format on
};

// The agent's call settings.
struct Setting {
    QString stunAddress;
    OutboundPrefix outboundPrefix;
    std::vector<AVCodec> audioCodecs;
    std::vector<AVCodec> videoCodecs;
    qint64 failOverGsm = 0;  // 0 off, anything else on
    QString forwardAll;
    QString forwardNoAnswer;
    QString forwardWhenUnavailable;
    QString forwardWhenBusy;
    QString forwardWhenCongestion;
    DnD dnd;

    bool operator==(const Setting&) const = default;

    // This setting with another do-not-disturb state.
    Setting copyWithDnD(const DnD& newDnd) const {
        Setting s = *this;
        s.dnd = newDnd;
        return s;
    }
    // The fetched setting with this setting's do-not-disturb state.
    Setting copyWithoutDnD(const Setting& fetched) const {
        Setting s = fetched;
        s.dnd = dnd;
        return s;
    }

    // clang-format off
    PELM_JSON_MODEL(Setting,
        PELM_JSON_FIELD("stun_address", stunAddress),
        PELM_JSON_FIELD("outbound_prefix", outboundPrefix),
        PELM_JSON_FIELD("audio_codecs", audioCodecs),
        PELM_JSON_FIELD("video_codecs", videoCodecs),
        PELM_JSON_FIELD("fail_over_gsm", failOverGsm),
        PELM_JSON_FIELD("forward_all", forwardAll),
        PELM_JSON_FIELD("forward_no_answer", forwardNoAnswer),
        PELM_JSON_FIELD("forward_when_unavailable", forwardWhenUnavailable),
        PELM_JSON_FIELD("forward_when_busy", forwardWhenBusy),
        PELM_JSON_FIELD("forward_when_congestion", forwardWhenCongestion),
        PELM_JSON_FIELD("dnd", dnd))
    // clang-format on
};

}  // namespace core
