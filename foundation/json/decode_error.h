#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace foundation::json {

// The one failure of the JSON codec: malformed JSON text, a value of the wrong kind,
// a missing required key, a number that does not fit. It names where in the document
// the problem sits ("data[3].user.id") and why; no partial record exists after it.
class DecodeError : public std::runtime_error {
  public:
    explicit DecodeError(std::string reason);

    // Where the failure sits, outermost first ("" at the top level).
    const std::string& path() const noexcept { return _path; }
    const std::string& reason() const noexcept { return _reason; }

    // Prefixes a member key or an array index while the error travels outwards.
    void prependKey(std::string_view key);
    void prependIndex(std::size_t index);

    const char* what() const noexcept override { return _message.c_str(); }

  private:
    void rebuild();

    std::string _reason;
    std::string _path;
    std::string _message;
};

}  // namespace foundation::json
