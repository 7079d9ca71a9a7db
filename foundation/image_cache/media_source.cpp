#include "foundation/image_cache/media_source.h"

#include <QCoreApplication>

#include "foundation/image_cache/net_media_source.h"

namespace foundation {

namespace {
std::shared_ptr<MediaSource>& current() {
    static std::shared_ptr<MediaSource> s;
    return s;
}
}  // namespace

std::shared_ptr<MediaSource> MediaSource::instance() {
    // The app's source is the media client, made on first use.
    static bool made = false;
    if (!current() && !made) {
        made = true;
        current() = std::make_shared<NetMediaSource>();
        // Its network objects go with the application, not at static destruction.
        if (auto* app = QCoreApplication::instance())
            QObject::connect(app, &QObject::destroyed, [] { current().reset(); });
    }
    return current();
}
void MediaSource::setInstance(std::shared_ptr<MediaSource> source) {
    current() = std::move(source);
}

}  // namespace foundation
