#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

namespace foundation {

// Options of the fuzzy matcher. The defaults are the ones every local search of the
// application uses: a hit must lie near the start of the text and be nearly exact.
struct FuzzyOptions {
    // Largest accepted score; a score is errors / pattern length + |start - location| / distance.
    double threshold = 0.2;
    // Where in the text a hit is expected to start.
    int location = 0;
    // How far from `location` a hit may drift before it costs a whole pattern's worth.
    int distance = 100;
    // Fold accents (removeDiacritics) on both the pattern and the text before matching.
    bool foldDiacritics = true;
};

struct FuzzyResult {
    bool isMatch = false;
    double score = 1.0;  // 0 for an identical text
    int position = -1;   // start of the best hit in the (folded, lower-cased) text
};

// Approximate matcher of one pattern against many texts (Bitap with the Wu-Manber
// extension for errors), case-insensitive and, by default, accent-insensitive:
// "hoa" finds "Hòa Bình". Patterns longer than 32 characters are split at runs of
// spaces and match a text that holds any of the words as it is.
class FuzzyMatcher {
  public:
    static constexpr int kMaxBits = 32;

    explicit FuzzyMatcher(const QString& pattern, FuzzyOptions options = {});

    // The pattern as it is matched: folded when asked, lower-cased.
    const QString& pattern() const { return _pattern; }
    bool isEmpty() const { return _pattern.isEmpty(); }

    FuzzyResult search(const QString& text) const;
    bool matches(const QString& text) const { return search(text).isMatch; }

  private:
    QString _prepare(const QString& text) const;
    double _score(int errors, int currentLocation) const;
    FuzzyResult _bitap(const QString& text) const;

    FuzzyOptions _options;
    QString _pattern;
    QHash<char16_t, quint64> _alphabet;
    QStringList _words;  // for long patterns
};

// The items that match `query` on at least one of `keys`, in the items' own order
// (scores never reorder them). A query that is blank once folded and trimmed keeps
// every item. An empty key text never matches.
template <class T>
QList<T> fuzzyFilter(const QList<T>& items, const QString& query,
                     const QList<std::function<QString(const T&)>>& keys,
                     FuzzyOptions options = {}) {
    const FuzzyMatcher matcher(query.trimmed(), options);
    if (matcher.isEmpty()) return items;
    QList<T> out;
    for (const T& item : items) {
        for (const auto& key : keys) {
            if (matcher.matches(key(item))) {
                out.append(item);
                break;
            }
        }
    }
    return out;
}

}  // namespace foundation
