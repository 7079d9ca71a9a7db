/*
 * Keeps one box per name in a process-wide map, each box holding its whole file in memory. Reads
 * are answered from that object. A call that alters it rewrites the whole file through save()
 * before returning, and one that alters nothing leaves the disk alone.
 */
#include "foundation/store/key_value_box.h"

#include <map>
#include <memory>
#include <stdexcept>

#include "foundation/store/data_dir.h"
#include "foundation/store/json_file.h"
#include "foundation/store/store_log.h"

namespace foundation {

namespace {

std::map<QString, std::unique_ptr<KeyValueBox>>& openBoxes() {
    static std::map<QString, std::unique_ptr<KeyValueBox>> boxes;
    return boxes;
}

}  // namespace

KeyValueBox& KeyValueBox::open(const QString& name) {
    auto& boxes = openBoxes();
    // Looked up before the name check, as only names that passed it are in the map.
    if (auto it = boxes.find(name); it != boxes.end()) return *it->second;
    if (!json_file::isPlainName(name))
        throw std::invalid_argument("not a plain box name: " + name.toStdString());
    const QString path = dataDir() + u'/' + name + QStringLiteral(".box.json");
    // Built with new because the constructor is private and so out of reach for std::make_unique.
    std::unique_ptr<KeyValueBox> box(new KeyValueBox(name, path));
    return *boxes.emplace(name, std::move(box)).first->second;
}

// _values is read through the member _path, not the moved-from parameter, so _path must stay
// declared before _values.
KeyValueBox::KeyValueBox(QString name, QString path)
    : _name(std::move(name)), _path(std::move(path)), _values(json_file::readObject(_path)) {}

KeyValueBox::~KeyValueBox() = default;

std::optional<boost::json::value> KeyValueBox::get(std::string_view key) const {
    if (const boost::json::value* v = _values.if_contains(key)) return *v;
    return std::nullopt;
}

bool KeyValueBox::contains(std::string_view key) const { return _values.contains(key); }

std::vector<std::string> KeyValueBox::keys() const {
    std::vector<std::string> result;
    result.reserve(_values.size());
    for (const auto& entry : _values) result.emplace_back(entry.key());
    return result;
}

void KeyValueBox::put(std::string_view key, boost::json::value value) {
    if (const boost::json::value* old = _values.if_contains(key); old && *old == value) return;
    _values[key] = std::move(value);
    save();
}

void KeyValueBox::remove(std::string_view key) {
    if (_values.erase(key) > 0) save();
}

void KeyValueBox::clear() {
    if (_values.empty()) return;
    _values.clear();
    save();
}

void KeyValueBox::save() {
    if (!json_file::write(_path, _values))
        qCWarning(lcStore) << "box" << _name << "kept in memory only: its file cannot be written";
}

// Destroying a box writes nothing; only values whose write had failed are lost, as the other
// changes are already in their files.
void KeyValueBox::resetForTests() { openBoxes().clear(); }

}  // namespace foundation
