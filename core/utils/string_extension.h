#pragma once

#include <QString>

namespace core {

// Text helpers shared by the modules' search filters, cards and message views.
struct StringExtension {
    // The text with every accented or decorated letter of the letter table
    // replaced by its base ("Nguyễn Văn Đức" -> "Nguyen Van Duc", "Æ" -> "AE",
    // "Ⓐ" -> "A"); case is kept, characters below U+007F and characters the
    // table does not hold are left as they are. Taken one UTF-16 unit at a time.
    static QString removeDiacritics(const QString& text);

    // The text itself when it has at most 14 UTF-16 units, else its first 14
    // followed by "..." (13 when the 14th would split a surrogate pair).
    static QString collapse(const QString& text);

    // True when the text is empty or holds only ASCII letters, ASCII digits,
    // '_', '-' and '.'.
    static bool isNotContainSpecialChar(const QString& text);

    // True when an HTML parser changes the text: the text content of the
    // parsed document's html element differs from the text (markup, entities,
    // line endings). Plain words give false.
    static bool isHtml(const QString& text);

    // The text content of the text parsed as an HTML document (tags dropped,
    // entities decoded): how a list row shows a message that may hold markup.
    static QString htmlText(const QString& text);

    // True when the text holds, anywhere, a '.' with an ASCII word character
    // or '-' right before and right after it ("example.com", "1.5").
    static bool isUrl(const QString& text);
};

}  // namespace core
