#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/models/my_emote.h"

namespace foundation::net {
class HttpClient;
}

namespace core {

class MyEmoteClient {
  public:
    MyEmoteClient(std::shared_ptr<foundation::net::HttpClient> http, QString baseUrl);

    // The catalogue object itself, no envelope.
    QCoro::Task<MyEmote> fetchEmote() const;

  private:
    std::shared_ptr<foundation::net::HttpClient> _http;
    QString _baseUrl;
};

}  // namespace core
