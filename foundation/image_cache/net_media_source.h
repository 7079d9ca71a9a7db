#pragma once

#include <memory>

#include "foundation/image_cache/media_source.h"

namespace foundation {

namespace net {
class MediaClient;
}

// The app's MediaSource: the media client of foundation/net, which never
// carries the session's credentials and fetches only http and https.
class NetMediaSource : public MediaSource {
  public:
    NetMediaSource();
    ~NetMediaSource() override;

    QCoro::Task<QByteArray> fetch(QUrl url, int timeoutMs) override;

  private:
    std::unique_ptr<net::MediaClient> _client;
};

}  // namespace foundation
