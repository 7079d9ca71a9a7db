#pragma once

#include <QTemporaryDir>
#include <memory>
#include <optional>

#include "chatting/data/repositories/internal_chat_repository_imp.h"
#include "chatting/data/repositories/social_chat_repository_imp.h"
#include "foundation/net/http_client.h"
#include "testing/await.h"
#include "testing/fake_backend.h"

// Both chat repositories on a plain HTTP client, against the fake backend with every
// default route; the stored domain is whatever `domain` holds at each request.
struct ChatWorld {
    ChatWorld();

    core::ApiSource api();
    // Writes `bytes` to a file of the world's folder and returns its path.
    QString file(const QString& name, const QByteArray& bytes);

    QTemporaryDir dir;
    testing::FakeBackend backend;
    std::shared_ptr<foundation::net::HttpClient> http;
    std::shared_ptr<std::optional<QString>> domain;
    chatting::SocialChatRepositoryImp social;
    chatting::InternalChatRepositoryImp internal;
};

// Runs a repository call to its end, keeping only whether and how it failed.
template <class T>
QCoro::Task<void> discard(QCoro::Task<T> task) {
    co_await std::move(task);
}

// A real PNG of a few bytes, whatever name it is stored under.
QByteArray tinyPng();
