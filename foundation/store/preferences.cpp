/*
 * Keeps one JSON object in memory and writes the whole of it to disk after a change. The typed
 * getters share find() and then check the stored kind, while the typed setters convert to a JSON
 * value and go through set(), which ends in save(). A failed write does not undo the change in
 * memory, so memory and file can differ until a later save succeeds.
 */
#include "foundation/store/preferences.h"

#include <cstdint>
#include <limits>
#include <memory>

#include "foundation/store/data_dir.h"
#include "foundation/store/json_file.h"
#include "foundation/store/store_log.h"

namespace foundation {

namespace {

// The holder is a function-local static, so nothing is loaded before first use, and a pointer, so
// resetForTests() can destroy the object and let the next instance() build a new one. References
// taken before a reset dangle.
std::unique_ptr<Preferences>& preferencesInstance() {
    static std::unique_ptr<Preferences> preferences;
    return preferences;
}

std::string keyOf(const QString& key) { return key.toStdString(); }

[[noreturn]] void wrongType(const QString& key, const char* wanted) {
    throw StoreTypeError("preference \"" + key.toStdString() + "\" does not hold " + wanted);
}

QString toQString(const boost::json::string& s) {
    return QString::fromUtf8(s.data(), qsizetype(s.size()));
}

}  // namespace

Preferences& Preferences::instance() {
    auto& preferences = preferencesInstance();
    if (!preferences) preferences.reset(new Preferences());
    return *preferences;
}

// _path is declared before _values in the class and so is initialized first; swapping the two
// members would read the file through an unset path.
Preferences::Preferences()
    : _path(dataDir() + QStringLiteral("/preferences.json")),
      _values(json_file::readObject(_path)) {}

Preferences::~Preferences() = default;

// The pointer refers into _values and holds only until the next change of the object; the getters
// copy out of it before returning.
const boost::json::value* Preferences::find(const QString& key) const {
    return _values.if_contains(keyOf(key));
}

std::optional<QString> Preferences::getString(const QString& key) const {
    const boost::json::value* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_string()) wrongType(key, "a text");
    return toQString(v->get_string());
}

std::optional<qint64> Preferences::getInt(const QString& key) const {
    const boost::json::value* v = find(key);
    if (!v) return std::nullopt;
    if (v->is_int64()) return v->get_int64();
    // JSON numbers may be held as unsigned. 42 held that way still fits qint64 and is returned,
    // while 9223372036854775808, one above the qint64 maximum, falls through to wrongType().
    if (v->is_uint64() && v->get_uint64() <= std::uint64_t(std::numeric_limits<qint64>::max()))
        return qint64(v->get_uint64());
    wrongType(key, "an integer");
}

std::optional<double> Preferences::getDouble(const QString& key) const {
    const boost::json::value* v = find(key);
    if (!v) return std::nullopt;
    // Integers are not converted: an entry written as 14 is parsed as an integer and throws here,
    // while 14.0 is a double.
    if (!v->is_double()) wrongType(key, "a real number");
    return v->get_double();
}

std::optional<bool> Preferences::getBool(const QString& key) const {
    const boost::json::value* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_bool()) wrongType(key, "a truth value");
    return v->get_bool();
}

std::optional<QStringList> Preferences::getStringList(const QString& key) const {
    const boost::json::value* v = find(key);
    if (!v) return std::nullopt;
    if (!v->is_array()) wrongType(key, "a list of texts");
    QStringList result;
    result.reserve(qsizetype(v->get_array().size()));
    for (const boost::json::value& item : v->get_array()) {
        // One item that is no text fails the whole list; an empty array passes and gives an empty
        // list, not nullopt.
        if (!item.is_string()) wrongType(key, "a list of texts");
        result.append(toQString(item.get_string()));
    }
    return result;
}

bool Preferences::setString(const QString& key, const QString& value) {
    return set(key, boost::json::string(value.toStdString()));
}

bool Preferences::setInt(const QString& key, qint64 value) { return set(key, std::int64_t(value)); }

bool Preferences::setDouble(const QString& key, double value) { return set(key, value); }

bool Preferences::setBool(const QString& key, bool value) { return set(key, value); }

bool Preferences::setStringList(const QString& key, const QStringList& value) {
    boost::json::array array;
    array.reserve(std::size_t(value.size()));
    for (const QString& item : value) array.emplace_back(boost::json::string(item.toStdString()));
    return set(key, std::move(array));
}

bool Preferences::contains(const QString& key) const { return find(key) != nullptr; }

QStringList Preferences::keys() const {
    QStringList result;
    for (const auto& entry : _values)
        result.append(QString::fromUtf8(entry.key().data(), qsizetype(entry.key().size())));
    return result;
}

bool Preferences::remove(const QString& key) {
    // Removing an absent key changes nothing, so the file is not written.
    if (_values.erase(keyOf(key)) == 0) return true;
    return save();
}

bool Preferences::clear() {
    _values.clear();
    return save();
}

bool Preferences::set(const QString& key, boost::json::value value) {
    _values[keyOf(key)] = std::move(value);
    return save();
}

bool Preferences::save() {
    if (json_file::write(_path, _values)) return true;
    qCWarning(lcStore) << "preferences kept in memory only: their file cannot be written";
    return false;
}

void Preferences::resetForTests() { preferencesInstance().reset(); }

}  // namespace foundation
