#pragma once

#include <QString>
#include <functional>

namespace user_interface {

// How the media views report an outcome: a short MyToast, unless a test
// replaced the sink.
class MediaToast {
  public:
    using Sink = std::function<void(const QString& text, bool failure)>;
    static void show(const QString& text, bool failure);
    static void setSink(Sink sink);
};

}  // namespace user_interface
