#pragma once

#include <QString>
#include <chrono>

namespace foundation::net {

struct HttpOptions {
    // The shared base address; REST clients join their own base with it.
    QString baseUrl;
    // No TCP + TLS connection within this time: a connection time-out.
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(120);
    // No progress while sending the body / while waiting for or reading the answer
    // for this long: a send / receive time-out. Zero means no limit.
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout{0};
};

}  // namespace foundation::net
