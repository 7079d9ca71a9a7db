#pragma once

#include <QHashFunctions>
#include <QString>
#include <QStringView>
#include <cstring>
#include <utility>

namespace foundation {

// An immutable text for records held by the thousand (the rows of a long list): one
// pointer, null when the text is empty, where a QString is three. A text is kept in
// an allocation of QString's own kind, laid out as
//     [header][its length][its UTF-16 units][0]
// so that reading it as a QString shares that allocation (a counter bump, no copy),
// and a copy of a SlimString shares it too. The allocation is cut to the text's length.
// An empty text and a null one are the same here (they compare equal as QStrings do).
//
// It reads as a QString by value (operator QString()), never as a reference: keep the
// QString, not a reference to it, when the text is wanted beyond the expression.
class SlimString {
  public:
    SlimString() noexcept = default;
    SlimString(QStringView text);     // NOLINT: a text reads as its slim form
    SlimString(const QString& text);  // NOLINT
    SlimString(const char16_t* text) : SlimString(QStringView(text)) {}  // NOLINT
    SlimString(QLatin1StringView text);                                  // NOLINT
    SlimString(const SlimString& o) noexcept : _d(o._d) {
        if (_d) _d->ref();
    }
    SlimString(SlimString&& o) noexcept : _d(std::exchange(o._d, nullptr)) {}
    SlimString& operator=(const SlimString& o) noexcept {
        SlimString(o).swap(*this);
        return *this;
    }
    SlimString& operator=(SlimString&& o) noexcept {
        SlimString(std::move(o)).swap(*this);
        return *this;
    }
    SlimString& operator=(const QString& text) {
        SlimString(text).swap(*this);
        return *this;
    }
    SlimString& operator=(QStringView text) {
        SlimString(text).swap(*this);
        return *this;
    }
    SlimString& operator=(QLatin1StringView text) {
        SlimString(text).swap(*this);
        return *this;
    }
    ~SlimString() { release(); }

    void swap(SlimString& o) noexcept { std::swap(_d, o._d); }
    void clear() noexcept { release(); }

    bool isEmpty() const noexcept { return !_d; }
    qsizetype size() const noexcept {
        if (!_d) return 0;
        qsizetype n;
        std::memcpy(&n, start(), sizeof n);
        return n;
    }
    qsizetype length() const noexcept { return size(); }
    const QChar* constData() const noexcept {
        return reinterpret_cast<const QChar*>(_d ? units() : u"");
    }
    const char16_t* utf16() const noexcept { return _d ? units() : u""; }
    QStringView view() const noexcept { return QStringView(utf16(), size()); }
    QChar at(qsizetype i) const { return view().at(i); }
    QChar front() const { return view().front(); }
    QChar back() const { return view().back(); }

    // The text as a QString sharing this one's allocation.
    QString toString() const;
    operator QString() const { return toString(); }  // NOLINT: reads as the QString it holds

    QByteArray toUtf8() const { return view().toUtf8(); }
    qint64 toLongLong(bool* ok = nullptr, int base = 10) const {
        return view().toLongLong(ok, base);
    }
    int toInt(bool* ok = nullptr, int base = 10) const { return view().toInt(ok, base); }
    bool startsWith(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
        return view().startsWith(s, cs);
    }
    bool endsWith(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
        return view().endsWith(s, cs);
    }
    bool contains(QStringView s, Qt::CaseSensitivity cs = Qt::CaseSensitive) const {
        return view().contains(s, cs);
    }
    QString trimmed() const { return view().trimmed().toString(); }
    QString toLower() const { return toString().toLower(); }

    friend bool operator==(const SlimString& a, const SlimString& b) noexcept {
        return a._d == b._d || a.view() == b.view();
    }
    friend bool operator==(const SlimString& a, const QString& b) noexcept {
        return a.view() == QStringView(b);
    }
    friend bool operator==(const SlimString& a, QStringView b) noexcept { return a.view() == b; }
    friend bool operator==(const SlimString& a, QLatin1StringView b) noexcept {
        return a.view() == b;
    }
    friend bool operator==(const SlimString& a, const char16_t* b) noexcept {
        return a.view() == QStringView(b);
    }
    friend bool operator<(const SlimString& a, const SlimString& b) noexcept {
        return a.view() < b.view();
    }
    friend size_t qHash(const SlimString& s, size_t seed = 0) noexcept {
        return qHash(s.view(), seed);
    }

  private:
    using Data = QTypedArrayData<char16_t>;
    // The length stands in the first units of the allocation, the text after it.
    static constexpr qsizetype kLengthUnits = qsizetype(sizeof(qsizetype) / sizeof(char16_t));

    char16_t* start() const noexcept {
        return Data::dataStart(_d, alignof(typename Data::AlignmentDummy));
    }
    const char16_t* units() const noexcept { return start() + kLengthUnits; }
    void release() noexcept;
    bool adopt(const QString& text) noexcept;
    void assignUnits(const char16_t* text, qsizetype n);
    char16_t* allocate(qsizetype n);

    // Null for an empty text; otherwise holds one reference on the allocation, whose
    // contents nobody changes while it is shared.
    Data* _d = nullptr;
};

}  // namespace foundation
