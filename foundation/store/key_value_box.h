#pragma once

#include <QString>
#include <boost/json/object.hpp>
#include <boost/json/value.hpp>
#include <optional>
#include <string_view>
#include <vector>

namespace foundation {

// A named key-value box ("AuthCache", "GlobalCache"): one JSON object in the
// file "<name>.box.json" of dataDir(), loaded once when the box is opened and
// served from memory. Every change is visible to readers at once and is on disk
// (written atomically, mode 0600) when the call returns; a failed write is
// logged and the value stays in memory for this run. A torn or foreign file
// reads as an empty box. Used on the user-interface thread only.
class KeyValueBox {
  public:
    // The box of that name, opened on first use; one instance per name per
    // process. A name that is not plain (letters, digits, '_', '-', '.') throws
    // std::invalid_argument.
    static KeyValueBox& open(const QString& name);

    std::optional<boost::json::value> get(std::string_view key) const;
    bool contains(std::string_view key) const;
    std::vector<std::string> keys() const;
    void put(std::string_view key, boost::json::value value);
    void remove(std::string_view key);
    void clear();

    const QString& name() const { return _name; }
    const QString& filePath() const { return _path; }

    // Forgets every open box, as a new process would; the next open() reads the
    // file again (under the PELM_DATA_DIR of that moment). References returned
    // earlier dangle afterwards. Tests only.
    static void resetForTests();

    KeyValueBox(const KeyValueBox&) = delete;
    KeyValueBox& operator=(const KeyValueBox&) = delete;
    ~KeyValueBox();

  private:
    KeyValueBox(QString name, QString path);
    void save();

    QString _name;
    QString _path;
    boost::json::object _values;
};

}  // namespace foundation
