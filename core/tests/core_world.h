#pragma once

#include <QObject>
#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <vector>

#include "core/data/remote/api_source.h"
#include "foundation/store/memory_secure_store.h"
#include "testing/fake_backend.h"

// What a test of the core state holders runs in: a data folder of its own, a
// fresh set of stores, an in-memory secure store and a plain HTTP client in the
// service locator, and the fake backend (with every default route) whose domain
// is the stored one.
class CoreWorld {
  public:
    CoreWorld();
    ~CoreWorld();

    testing::FakeBackend& backend() { return *m_backend; }
    foundation::MemorySecureStore& secure() { return *m_secure; }
    core::ApiSource api() const;

    void storeDomain(const std::optional<QString>& domain);
    void storePushToken(const QString& token);

    // As a new run of the app: the stores read the disk again; the data folder and
    // the secure store (the OS credential store) stay.
    void restart();

    // The stored entry of a persisted holder as compact JSON text, or "" for none.
    static QByteArray storedEntry(std::string_view type);

  private:
    void registerServices();

    QTemporaryDir m_dir;
    std::shared_ptr<foundation::MemorySecureStore> m_secure;
    std::shared_ptr<foundation::net::HttpClient> m_http;
    std::unique_ptr<testing::FakeBackend> m_backend;
};

// Every state a holder delivers to its listeners, in order.
template <class B>
class StateLog : public QObject {
  public:
    explicit StateLog(B& bloc) {
        bloc.listen(this, [this](const typename B::State& s) { states.push_back(s); });
    }
    std::size_t count() const { return states.size(); }
    template <class S>
    bool is(std::size_t i) const {
        return i < states.size() && std::holds_alternative<S>(states[i]);
    }
    template <class S>
    const S& at(std::size_t i) const {
        return std::get<S>(states.at(i));
    }
    std::vector<typename B::State> states;
};
