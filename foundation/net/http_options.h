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
    // for this long: a send / receive time-out. Zero means no limit. An answer
    // that stops after its headers ends in a receive time-out, never a wait for ever.
    std::chrono::milliseconds sendTimeout{0};
    std::chrono::milliseconds receiveTimeout = std::chrono::seconds(60);
    // The largest answer body kept in memory; a longer one fails (kind `unknown`,
    // HttpError::tooLarge()) as soon as its announced length or its bytes pass it.
    // Media that can be large go to disk instead (MediaClient::downloadTo). Zero
    // means no limit.
    qint64 maxBodyBytes = 32LL * 1024 * 1024;
};

}  // namespace foundation::net
