// pelm-voip-engine: the SIP engine of TLS accounts, started by the app.
//     pelm-voip-engine --socket <path of the app's local socket>
#include <gst/gst.h>

#include <QCoreApplication>
#include <QStringList>

#include "engine_log.h"
#include "engine_server.h"
#include "media_session.h"

// GLib and GStreamer keep some allocations for the life of the process.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libglib-2.0.so\nleak:libgobject-2.0.so\nleak:libgstreamer-1.0.so\n";
}

int main(int argc, char** argv) {
    gst_init(&argc, &argv);
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const qsizetype at = args.indexOf(QStringLiteral("--socket"));
    if (at < 0 || at + 1 >= args.size()) {
        ENGINE_LOG("usage: pelm-voip-engine --socket <path>");
        return 2;
    }
    MediaSession::readTestSettings();
    EngineServer server;
    if (!server.open(args.at(at + 1))) return 1;
    return app.exec();
}
