#pragma once

#include <QString>

namespace user_interface {

// The certificate authorities of the media libraries that read them from one file
// (the video player, the audio back end): the system's bundle, or, with the
// installation's extra CA, every certificate the app trusts, written to the cache
// folder. Empty when there is neither.
QString mediaCaBundle();

}  // namespace user_interface
