#pragma once

#include <QTemporaryDir>
#include <boost/json/array.hpp>
#include <memory>

#include "calling/data/repositories/calling_repository_imp.h"
#include "foundation/net/http_client.h"
#include "testing/fake_backend.h"

// The calling repository on a plain HTTP client against the fake backend with
// every default route, and a private data folder for the persisted states.
struct CallingWorld {
    CallingWorld();
    ~CallingWorld();

    QTemporaryDir dir;
    testing::FakeBackend backend;
    std::shared_ptr<foundation::net::HttpClient> http;
    calling::CallingRepositoryImp repository;
};

// Forgets every persisted state, as a fresh install would.
void freshStates();

// `calls` calls of the log as the stored entry holds them, the newest first, 10 minutes
// apart, each from its own number.
boost::json::array storedCalls(int calls);
