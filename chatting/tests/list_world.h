#pragma once

#include <QTemporaryDir>
#include <memory>

#include "chatting/data/repositories/internal_chat_repository_imp.h"
#include "chatting/data/repositories/social_chat_repository_imp.h"
#include "foundation/net/http_client.h"
#include "testing/fake_backend.h"
#include "testing/state_log.h"

using testing::StateLog;

// What the chat list holders run in: a data folder and stores of their own, the
// shared HTTP client in the service locator, the fake backend (every default
// route, its domain stored as the session's) and both chat repositories on it.
struct ListWorld {
    ListWorld();
    ~ListWorld();

    // As a new run of the app: the stores read the disk again.
    void restart();
    // The stored entry of a persisted holder as compact JSON text, "" for none.
    static QByteArray storedEntry(std::string_view type);
    static void storeEntry(std::string_view type, const QByteArray& json);

    QTemporaryDir dir;
    std::shared_ptr<foundation::net::HttpClient> http;
    testing::FakeBackend backend;
    chatting::InternalChatRepositoryImp internal;
    chatting::SocialChatRepositoryImp social;
};
