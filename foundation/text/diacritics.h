#pragma once

#include <QString>

namespace foundation {

// Folds accented and decorated letters to their base letters for searching:
// "Nguyễn Văn Đức" gives "Nguyen Van Duc", "Æ" gives "AE", "Ⓐ" and "Ａ" give "A".
// Only characters from U+007F upwards are looked up, one UTF-16 unit at a time;
// everything else, and letter case, is kept. The result can be longer than the input.
// This is the one implementation of the search folding: core's
// StringExtension::removeDiacritics forwards here.
QString removeDiacritics(const QString& text);

}  // namespace foundation
