#include "foundation/text/slim_string.h"

#include <new>

namespace foundation {

SlimString::SlimString(QStringView text) { assignUnits(text.utf16(), text.size()); }

SlimString::SlimString(const QString& text) {
    if (!adopt(text)) assignUnits(reinterpret_cast<const char16_t*>(text.constData()), text.size());
}

SlimString::SlimString(QLatin1StringView text) {
    const qsizetype n = text.size();
    if (n == 0) return;
    char16_t* out = allocate(n);
    for (qsizetype i = 0; i < n; ++i) out[i] = char16_t(uchar(text.data()[i]));
    out[n] = 0;
}

// Takes an allocation for `n` units and a terminator, its length written: the units
// are to be written where the result points. Everything is reached from the header,
// as every later read does: the data pointer allocate() returns is declared not to
// alias anything, so writes through it could be dropped as never read.
char16_t* SlimString::allocate(qsizetype n) {
    const auto allocated = Data::allocate(kLengthUnits + n + 1);
    if (!allocated.first) throw std::bad_alloc();
    _d = allocated.first;
    char16_t* begin = start();
    std::memcpy(begin, &n, sizeof n);
    return begin + kLengthUnits;
}

void SlimString::assignUnits(const char16_t* text, qsizetype n) {
    if (n == 0) return;
    char16_t* out = allocate(n);
    std::memcpy(out, text, std::size_t(n) * sizeof(char16_t));
    out[n] = 0;
}

// A QString read out of a SlimString shares the allocation laid out as above: taken
// back without a copy. The layout is checked (the text begins right after a length
// that is its own); while this holds its reference nobody changes the allocation,
// since every owner copies an allocation it shares before writing.
bool SlimString::adopt(const QString& text) noexcept {
    const QString::DataPointer& p = text.data_ptr();
    Data* d = p.d;
    if (!d || p.size == 0 || p.freeSpaceAtBegin() != kLengthUnits) return false;
    const char16_t* begin = Data::dataStart(d, alignof(typename Data::AlignmentDummy));
    qsizetype n;
    std::memcpy(&n, begin, sizeof n);
    if (n != p.size) return false;
    d->ref();
    _d = d;
    return true;
}

QString SlimString::toString() const {
    if (!_d) return QString();
    _d->ref();
    return QString(QString::DataPointer(_d, start() + kLengthUnits, size()));
}

void SlimString::release() noexcept {
    if (_d && !_d->deref()) Data::deallocate(_d);
    _d = nullptr;
}

}  // namespace foundation
