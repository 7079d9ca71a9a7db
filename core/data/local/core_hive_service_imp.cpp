/*
 * Keeps the push token and splash index in a named key-value box. initialize() must come first: it
 * sets the pointer that each getter and the save reach through _openBox().
 */
#include "core/data/local/core_hive_service_imp.h"

#include "foundation/store/data_dir.h"
#include "foundation/store/key_value_box.h"

namespace core {

QCoro::Task<> CoreHiveServiceImp::initialize() {
    foundation::dataDir();  // the folder of every box, made on first use
    _box = &foundation::KeyValueBox::open(_boxName);
    co_return;
}

foundation::KeyValueBox& CoreHiveServiceImp::_openBox() const {
    if (!_box) throw std::logic_error("The box " + _boxName.toStdString() + " is not open");
    return *_box;
}

std::optional<QString> CoreHiveServiceImp::fCMToken() const {
    const auto value = _openBox().get(_fCMTokenKey.toStdString());
    // A missing key and a stored null both read as absent; only a value of another kind throws.
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_string())
        throw StoredTypeError("The stored " + _fCMTokenKey.toStdString() + " is not a text");
    const auto& text = value->as_string();
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::optional<int> CoreHiveServiceImp::splashIndex() const {
    const auto value = _openBox().get(_splashIndexKey.toStdString());
    if (!value || value->is_null()) return std::nullopt;
    // JSON integers come in a signed and an unsigned kind, and both are accepted; a number stored
    // as the double 3.0 ends in the throw.
    if (value->is_int64()) return static_cast<int>(value->as_int64());
    if (value->is_uint64()) return static_cast<int>(value->as_uint64());
    throw StoredTypeError("The stored " + _splashIndexKey.toStdString() + " is not an integer");
}

QCoro::Task<> CoreHiveServiceImp::saveSplashIndex(int index) {
    _openBox().put(_splashIndexKey.toStdString(), index);
    co_return;
}

}  // namespace core
