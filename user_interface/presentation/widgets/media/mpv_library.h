#pragma once

namespace user_interface {

// libmpv is loaded the first time a video needs it, not at start: it brings some
// 170 libraries and tens of MiB with it, and only the video view uses it. The
// mpv_* functions the app calls are defined here and reach the library once it
// is loaded; without libmpv, mpv_create() gives null and the video view says
// it cannot play.
struct MpvLibrary {
    // Loads libmpv on first call; false when it cannot be loaded.
    static bool load();
    // Whether libmpv is in the process already (nothing is loaded by asking).
    static bool isLoaded();
};

}  // namespace user_interface
