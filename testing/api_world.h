#pragma once

#include <QTemporaryDir>
#include <memory>

#include "foundation/net/http_client.h"
#include "testing/fake_backend.h"

// What a data-layer test runs in: a data folder of its own, fresh stores, the shared HTTP client in
// the service locator and the fake backend (every default route) as the stored server.
namespace testing {

class ApiWorld {
  public:
    ApiWorld();
    ~ApiWorld();

    testing::FakeBackend& backend() { return *_backend; }
    std::shared_ptr<foundation::net::HttpClient> http() const { return _http; }
    // As a new run: the stores read the disk again.
    void restart();
    static void store(std::string_view type, const QByteArray& json);
    static QByteArray stored(std::string_view type);

  private:
    QTemporaryDir _dir;
    std::shared_ptr<foundation::net::HttpClient> _http;
    std::unique_ptr<testing::FakeBackend> _backend;
};

}  // namespace testing
