/*
 * Finds a pattern in a text while tolerating wrong, missing or extra characters, and scores the
 * hit, lower being better and 0.0 perfect. The constructor prepares the pattern once, as bit masks
 * per character or, when it is too long for them, as a list of words. search() prepares the text
 * in the same way, then tries equality and after that either the word list or the bit-parallel
 * scan in _bitap().
 */
#include "foundation/text/fuzzy_matcher.h"

#include <QRegularExpression>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "foundation/text/diacritics.h"

namespace foundation {

FuzzyMatcher::FuzzyMatcher(const QString& pattern, FuzzyOptions options) : _options(options) {
    _pattern = _prepare(pattern);
    const int len = int(_pattern.size());
    if (len == 0) return;
    // Repeated characters collect several bits: "abca" gives a = 1001, b = 0100 and c = 0010 in
    // binary. The shift reaches len - 1, so kMaxBits must not exceed 64.
    if (len <= kMaxBits) {
        // The first pattern character owns the highest bit: the text is scanned from
        // its end towards its start.
        for (int i = 0; i < len; ++i)
            _alphabet[_pattern.at(i).unicode()] |= quint64(1) << (len - i - 1);
    } else {
        static const QRegularExpression spaces(QStringLiteral(" +"));
        // Empty words (a leading or trailing space) would match every text: skip them.
        _words = _pattern.split(spaces, Qt::SkipEmptyParts);
    }
}

QString FuzzyMatcher::_prepare(const QString& text) const {
    return (_options.foldDiacritics ? removeDiacritics(text) : text).toLower();
}

// Adds errors / len to proximity / distance. With length 4 and distance 100, one error 35
// characters away gives (100 + 140) / 400 = 0.6. The pattern must not be empty, as its length is a
// divisor.
double FuzzyMatcher::_score(int errors, int currentLocation) const {
    const int len = int(_pattern.size());
    const int proximity = std::abs(_options.location - currentLocation);
    if (_options.distance <= 0) return proximity ? 1.0 : double(errors) / len;
    // One division, so that a score that is exactly the threshold compares equal to it.
    return double(qint64(errors) * _options.distance + qint64(proximity) * len) /
           (double(len) * _options.distance);
}

FuzzyResult FuzzyMatcher::search(const QString& rawText) const {
    FuzzyResult none;
    if (_pattern.isEmpty() || rawText.isEmpty()) return none;
    const QString text = _prepare(rawText);
    if (text.isEmpty()) return none;
    if (text == _pattern) return {true, 0.0, 0};
    if (_pattern.size() > kMaxBits) {
        // The first word found, in pattern order, is enough; the threshold plays no part. The
        // position counts units of the prepared text, which folding may have lengthened.
        for (const QString& word : _words) {
            const qsizetype at = text.indexOf(word);
            if (at >= 0) return {true, 0.5, int(at)};
        }
        return none;
    }
    return _bitap(text);
}

FuzzyResult FuzzyMatcher::_bitap(const QString& text) const {
    const int patternLen = int(_pattern.size());
    const int textLen = int(text.size());
    const int expectedLocation = std::clamp(_options.location, 0, textLen);
    double currentThreshold = _options.threshold;

    // Exact occurrences first: the best of them bounds what the fuzzy pass may accept.
    for (qsizetype at = text.indexOf(_pattern, expectedLocation); at >= 0;
         at = text.indexOf(_pattern, at + patternLen)) {
        currentThreshold = std::min(currentThreshold, _score(0, int(at)));
    }

    int bestLocation = -1;
    double finalScore = 1.0;
    int binMax = patternLen + textLen;
    const quint64 mask = quint64(1) << (patternLen - 1);
    const auto charMask = [&](int at) -> quint64 {
        if (at < 0 || at >= textLen) return 0;
        return _alphabet.value(text.at(at).unicode(), 0);
    };

    std::vector<quint64> lastBitArr;
    for (int i = 0; i < patternLen; ++i) {
        // How far from the expected location a hit with i errors may still start.
        int binMin = 0;
        int binMid = binMax;
        // Binary search for the window around the expected location. It starts from the limit of
        // the previous round, so the window never grows as errors are added.
        while (binMin < binMid) {
            if (_score(i, expectedLocation + binMid) <= currentThreshold)
                binMin = binMid;
            else
                binMax = binMid;
            binMid = (binMax - binMin) / 2 + binMin;
        }
        binMax = binMid;

        int start = std::max(1, expectedLocation - binMid + 1);
        const int finish = std::min(expectedLocation + binMid, textLen) + patternLen;
        std::vector<quint64> bitArr(size_t(finish) + 2, 0);
        // Slot j stands for text index j - 1. The slot after finish starts with i low bits set,
        // because with i errors the last i pattern characters may be missing.
        bitArr[size_t(finish) + 1] = (quint64(1) << i) - 1;
        if (lastBitArr.size() < bitArr.size()) lastBitArr.resize(bitArr.size(), 0);

        for (int j = finish; j >= start; --j) {
            const int currentLocation = j - 1;
            const quint64 charMatch = charMask(currentLocation);
            // Bit k means that the last k + 1 pattern characters match from here on. For "ab" in
            // "xab", b gives 01 and then a gives 10, which equals the mask: a hit at index 1.
            bitArr[j] = ((bitArr[j + 1] << 1) | 1) & charMatch;
            // lastBitArr is the row for one error less. Shifted, its slot j + 1 allows a wrong
            // character and slot j a missing one; unshifted, slot j + 1 skips an extra one.
            if (i != 0)
                bitArr[j] |= ((lastBitArr[j + 1] | lastBitArr[j]) << 1) | 1 | lastBitArr[j + 1];
            if (bitArr[j] & mask) {
                finalScore = _score(i, currentLocation);
                // Equality must pass, because the exact search above may already have lowered the
                // threshold to this very hit's score.
                if (finalScore <= currentThreshold) {
                    currentThreshold = finalScore;
                    bestLocation = currentLocation;
                    // Going further left from here only leads away from the expected location. A
                    // hit to its right lets the scan end near the mirror point instead: expected
                    // 10 and a hit at 14 give start 6.
                    if (bestLocation <= expectedLocation) break;
                    start = std::max(1, 2 * expectedLocation - bestLocation);
                }
            }
        }
        // No hit with one more error can beat what was found.
        if (_score(i + 1, expectedLocation) > currentThreshold) break;
        lastBitArr = std::move(bitArr);
    }

    FuzzyResult result;
    result.isMatch = bestLocation >= 0;
    result.position = bestLocation;
    // Without a match the score is that of the last rejected hit, or 1.0 if there was none.
    result.score = result.isMatch ? currentThreshold : finalScore;
    return result;
}

}  // namespace foundation
