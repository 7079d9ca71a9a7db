/*
 * Wires both chat repositories to a fake backend through one HTTP client.
 */
#include "chat_world.h"

#include <QFile>

ChatWorld::ChatWorld()
    : http(std::make_shared<foundation::net::HttpClient>()),
      domain(std::make_shared<std::optional<QString>>(backend.domain())),
      social(api()),
      internal(api()) {
    backend.addDefaultRoutes();
}

core::ApiSource ChatWorld::api() {
    // The closure shares ownership of the stored domain and reads it at each call, so a test can
    // change or clear it between requests.
    auto held = domain;
    return core::ApiSource{http, [held] { return *held; }};
}

QString ChatWorld::file(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) qFatal("cannot write %s", qPrintable(path));
    f.write(bytes);
    return path;
}

QByteArray tinyPng() {
    return testing::FakeBackend::fixture(QStringLiteral("chatting/media/badge-zalo.png"));
}
