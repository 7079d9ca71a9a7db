#pragma once

#include <QTemporaryDir>
#include <memory>

#include "core/data/remote/api_source.h"
#include "foundation/net/http_client.h"
#include "testing/fake_backend.h"

// A data folder of its own, fresh stores, the shared HTTP client in the service
// locator and the fake backend (every default route) as the stored server.
class NotificationsWorld {
  public:
    NotificationsWorld();
    ~NotificationsWorld();

    testing::FakeBackend& backend() { return *_backend; }
    core::ApiSource api() const { return core::ApiSource{_http}; }
    // As a new run: the stores read the disk again.
    void restart();
    static void store(std::string_view type, const QByteArray& json);
    static QByteArray stored(std::string_view type);

  private:
    QTemporaryDir _dir;
    std::shared_ptr<foundation::net::HttpClient> _http;
    std::unique_ptr<testing::FakeBackend> _backend;
};
