#pragma once

#include <QFile>
#include <QString>
#include <boost/json/value.hpp>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace foundation {

// Whole-file JSON reads and atomic writes, shared by the stores.
namespace json_file {

// The document held by the file at `path`. A missing file, an unreadable one or
// one that does not hold a complete JSON document (a torn write, a foreign file)
// gives nullopt; only the last two are logged.
std::optional<boost::json::value> read(const QString& path);

// The bytes of the file at `path`, unparsed; nullopt when it is missing or
// unreadable (the latter logged).
std::optional<std::string> readText(const QString& path);

// The bytes of the file at `path` as a view of the file mapped read-only, for a reader of
// a long text on a worker: nothing is copied (a fresh buffer of tens of megabytes costs
// more to touch than the file costs to read). The stores replace a file whole (a new file
// renamed over the old), so what is mapped stays what was read. False when the file is
// missing or unreadable (the latter logged).
class MappedText {
  public:
    explicit MappedText(const QString& path);
    MappedText(const MappedText&) = delete;
    MappedText& operator=(const MappedText&) = delete;
    explicit operator bool() const { return _read; }
    std::string_view view() const { return _view; }

  private:
    QFile _file;
    std::string _copy;  // where the file cannot be mapped
    std::string_view _view;
    bool _read = false;
};

// What tells one text of a stored entry from another: its size and hash.
struct TextMark {
    std::size_t size = 0;
    std::size_t hash = 0;
    bool operator==(const TextMark&) const = default;
};
TextMark markOf(std::string_view text);

// `text` (what the file at `path` held) parsed as `read` parses it.
std::optional<boost::json::value> parseText(const std::string& text, const QString& path);

// `read`, keeping only a JSON object; anything else reads as an empty object.
boost::json::object readObject(const QString& path);

// Replaces the file with `value` atomically (a temporary file renamed over the
// old one after it reached the disk), readable and writable by the owner only.
// False, logged, when the file could not be written; the old file then stays.
bool write(const QString& path, const boost::json::value& value);

// `write`, skipped when the text it would write hashes to `unchanged` (what the
// caller put there last). `hash`: the hash of the text now in the file, none
// when the write failed.
struct Written {
    bool ok = false;
    std::optional<std::size_t> hash;
};
Written writeChecked(const QString& path, const boost::json::value& value,
                     std::optional<std::size_t> unchanged);
// The same for a JSON text made by the caller of values that read back.
Written writeTextChecked(const QString& path, const std::string& text,
                         std::optional<std::size_t> unchanged);

// True for a name that can stand as a file name in the data folder as it is:
// ASCII letters, digits, '_', '-' and '.', not starting with '.'.
bool isPlainName(const QString& name);

// Deletes the file; true when it is gone (or was never there).
bool remove(const QString& path);

}  // namespace json_file
}  // namespace foundation
