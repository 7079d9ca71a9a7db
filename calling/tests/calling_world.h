#pragma once

#include <QTemporaryDir>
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
