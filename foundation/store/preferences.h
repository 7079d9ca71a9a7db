#pragma once

#include <QString>
#include <QStringList>
#include <boost/json/object.hpp>
#include <optional>
#include <stdexcept>

namespace foundation {

// A stored preference read with a type other than the one it holds
// ("font_size" holding a text and read as a real number).
class StoreTypeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The typed preferences of the user: one JSON object in the file
// "preferences.json" of dataDir(), loaded on first use and served from memory.
// Getters give nullopt for an absent key and throw StoreTypeError when the key
// holds another type; int and double are distinct types. Setters change the
// value for readers at once and return true when it is also on disk (written
// atomically, mode 0600); on false the value lives in memory for this run and
// the failure is logged. A torn or foreign file reads as no preferences.
// Used on the user-interface thread only.
class Preferences {
  public:
    static Preferences& instance();

    std::optional<QString> getString(const QString& key) const;
    std::optional<qint64> getInt(const QString& key) const;
    std::optional<double> getDouble(const QString& key) const;
    std::optional<bool> getBool(const QString& key) const;
    std::optional<QStringList> getStringList(const QString& key) const;

    bool setString(const QString& key, const QString& value);
    bool setInt(const QString& key, qint64 value);
    bool setDouble(const QString& key, double value);
    bool setBool(const QString& key, bool value);
    bool setStringList(const QString& key, const QStringList& value);

    bool contains(const QString& key) const;
    QStringList keys() const;
    bool remove(const QString& key);
    bool clear();

    QString filePath() const { return _path; }

    // Forgets the instance; the next instance() reads the file again (under the
    // PELM_DATA_DIR of that moment). Tests only.
    static void resetForTests();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

  private:
    Preferences();
    const boost::json::value* find(const QString& key) const;
    bool set(const QString& key, boost::json::value value);
    bool save();

    QString _path;
    boost::json::object _values;
};

}  // namespace foundation
