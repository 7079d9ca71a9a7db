/*
 * Reads whole files and replaces them whole. Parsing goes through parseLogged, which turns a
 * decode error into a log line and nullopt, so callers see a damaged file like a missing one. The
 * writers end in writeText, which works on a temporary file until commit, so a failure before that
 * leaves the old file in place. The checked writers also return a hash, which the caller hands
 * back as the unchanged argument next time to save a needless write.
 */
#include "foundation/store/json_file.h"

#include <sys/stat.h>

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <functional>
#include <string>

#include "foundation/json/codec.h"
#include "foundation/json/reads_back.h"
#include "foundation/store/store_log.h"

namespace foundation::json_file {

namespace {

std::optional<boost::json::value> parseLogged(std::string_view text, const QString& path) {
    try {
        // The bound of every answer: what was accepted from the backend reads back.
        return json::parse(text);
    } catch (const json::DecodeError& e) {
        // Contents are never logged: the file may hold personal data.
        qCWarning(lcStore) << "ignoring unreadable store file" << path << "(" << e.what() << ")";
        return std::nullopt;
    }
}

}  // namespace

std::optional<std::string> readText(const QString& path) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore) << "cannot read" << path << file.errorString();
        return std::nullopt;
    }
    // Sized from the file so that the bytes land in the string without a second buffer; the resize
    // below cuts it to what was really read, should the file have shrunk.
    std::string text(std::size_t(std::max<qint64>(0, file.size())), '\0');
    const qint64 got = file.read(text.data(), qint64(text.size()));
    if (got < 0) {
        qCWarning(lcStore) << "cannot read" << path << file.errorString();
        return std::nullopt;
    }
    text.resize(std::size_t(got));
    if (!file.atEnd()) text += file.readAll().toStdString();  // it grew meanwhile
    return text;
}

// Ends up mapped, copied or not read. An empty file takes the copy path, since only a size above
// zero is mapped, and still counts as read, with an empty view. The view points into the mapping
// held by _file or into _copy, so it is valid only while this object lives.
MappedText::MappedText(const QString& path) : _file(path) {
    if (!_file.exists()) return;
    if (!_file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore) << "cannot read" << path << _file.errorString();
        return;
    }
    const qint64 size = _file.size();
    if (size > 0) {
        if (uchar* mapped = _file.map(0, size)) {
            _view = std::string_view(reinterpret_cast<const char*>(mapped), std::size_t(size));
            _read = true;
            return;
        }
    }
    const QByteArray bytes = _file.readAll();
    // readAll returns empty bytes on failure as well as for an empty file; the error state tells
    // them apart.
    if (_file.error() != QFileDevice::NoError) {
        qCWarning(lcStore) << "cannot read" << path << _file.errorString();
        return;
    }
    _copy = bytes.toStdString();
    _view = _copy;
    _read = true;
}

TextMark markOf(std::string_view text) {
    // The standard makes this hash equal to that of a std::string with the same characters, so it
    // can be compared with Written::hash, but only within one run of the program.
    return {text.size(), std::hash<std::string_view>{}(text)};
}

std::optional<boost::json::value> parseText(const std::string& text, const QString& path) {
    return parseLogged(text, path);
}

std::optional<boost::json::value> read(const QString& path) {
    QFile file(path);
    if (!file.exists()) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcStore) << "cannot read" << path << file.errorString();
        return std::nullopt;
    }
    const QByteArray bytes = file.readAll();
    return parseLogged(std::string_view(bytes.constData(), std::size_t(bytes.size())), path);
}

boost::json::object readObject(const QString& path) {
    std::optional<boost::json::value> value = read(path);
    if (!value) return {};
    if (!value->is_object()) {
        qCWarning(lcStore) << "ignoring store file that holds no JSON object" << path;
        return {};
    }
    // Moved out of the local optional, which saves copying the whole tree.
    return std::move(value->as_object());
}

namespace {

bool writeText(const QString& path, const std::string& text);

}  // namespace

namespace {

// Checked before the old file is touched: a document that would not read back
// (nested past the bound) must not replace one that does.
bool readsBack(const QString& path, const boost::json::value& value) {
    if (json::readsBack(value)) return true;
    qCWarning(lcStore) << "not writing" << path << "; it would not read back";
    return false;
}

}  // namespace

bool write(const QString& path, const boost::json::value& value) {
    return readsBack(path, value) && writeText(path, json::serialize(value));
}

Written writeChecked(const QString& path, const boost::json::value& value,
                     std::optional<std::size_t> unchanged) {
    const std::string text = json::serialize(value);
    const std::size_t hash = std::hash<std::string>{}(text);
    // A matching hash counts only while the file exists, so a deleted file is written again even
    // for the same text.
    if (unchanged && *unchanged == hash && QFile::exists(path)) return {true, hash};
    // No hash is returned on failure, so a caller that passes the result on as unchanged gets a
    // new attempt next time.
    if (!readsBack(path, value) || !writeText(path, text)) return {false, std::nullopt};
    return {true, hash};
}

Written writeTextChecked(const QString& path, const std::string& text,
                         std::optional<std::size_t> unchanged) {
    const std::size_t hash = std::hash<std::string>{}(text);
    if (unchanged && *unchanged == hash && QFile::exists(path)) return {true, hash};
    if (!writeText(path, text)) return {false, std::nullopt};
    return {true, hash};
}

namespace {

bool writeText(const QString& path, const std::string& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        qCWarning(lcStore) << "cannot write" << path << file.errorString();
        return false;
    }
    // QSaveFile writes a temporary file that is renamed over `path`: the mode set
    // on it here is the mode of the final file. The folder is owner-only as well.
    if (::fchmod(file.handle(), S_IRUSR | S_IWUSR) != 0) {
        qCWarning(lcStore) << "cannot restrict the mode of" << path;
        file.cancelWriting();
        return false;
    }
    // A short write counts as a failure; cancelling discards the temporary file, so a half-written
    // text never replaces the old one.
    if (file.write(text.data(), qint64(text.size())) != qint64(text.size())) {
        qCWarning(lcStore) << "cannot write" << path << file.errorString();
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        qCWarning(lcStore) << "cannot commit" << path << file.errorString();
        return false;
    }
    return true;
}

}  // namespace

bool isPlainName(const QString& name) {
    // The leading-dot rule also shuts out "." and "..", and the allowed set below has no slash, so
    // a name cannot lead out of its folder: "AuthCache" passes, "a/b" and a name of 129 characters
    // do not.
    if (name.isEmpty() || name.size() > 128 || name.front() == u'.') return false;
    for (QChar c : name) {
        const char16_t u = c.unicode();
        const bool ok = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') ||
                        (u >= u'0' && u <= u'9') || u == u'_' || u == u'-' || u == u'.';
        if (!ok) return false;
    }
    return true;
}

bool remove(const QString& path) {
    QFile file(path);
    return !file.exists() || file.remove();
}

}  // namespace foundation::json_file
