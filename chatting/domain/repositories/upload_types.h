#pragma once

#include <functional>
#include <stdexcept>

namespace chatting {

// Upload progress as a percentage: bytes sent ÷ total × 100, unrounded.
using ProgressCallback = std::function<void(double percent)>;

// A file to upload is gone or cannot be read; raised before anything is sent.
class UnreadableFileError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace chatting
