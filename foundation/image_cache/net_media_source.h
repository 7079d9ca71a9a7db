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
    // Over the app's one media client (MediaClient::shared()) unless given one.
    explicit NetMediaSource(std::shared_ptr<net::MediaClient> client = {});
    ~NetMediaSource() override;

    QCoro::Task<QByteArray> fetch(QUrl url, int timeoutMs) override;
    QCoro::Task<qint64> download(QUrl url, QString path) override;

  private:
    std::shared_ptr<net::MediaClient> _client;
};

}  // namespace foundation
