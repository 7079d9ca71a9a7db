/*
 * Cleans, shortens and tests text for display and search. The HTML functions share one path: the
 * text goes to Gumbo as UTF-8, the parse tree is walked depth first to gather its text, and isHtml
 * compares that result with the input. The ASCII word test is shared by the special-character
 * check and the URL check.
 */
#include "core/utils/string_extension.h"

#include <gumbo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/text/diacritics.h"

namespace core {

namespace {

bool isAsciiWord(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
           c == u'_';
}

// Appends the text below the node in document order, calling itself for each child of an element.
// The buffer is shared by the whole walk, so it must not be cleared on the way.
void appendTextContent(const GumboNode* node, std::string& out) {
    switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            out.append(node->v.text.text);
            return;
        case GUMBO_NODE_ELEMENT: {
            const GumboVector& children = node->v.element.children;
            for (unsigned i = 0; i < children.length; ++i)
                appendTextContent(static_cast<const GumboNode*>(children.data[i]), out);
            return;
        }
        default:  // comments, and the contents of templates, which are no part of the document's
                  // text
            return;
    }
}

}  // namespace

// The folding lives in foundation, where the fuzzy matcher of every local search uses
// it too; this is the same one implementation.
QString StringExtension::removeDiacritics(const QString& text) {
    return foundation::removeDiacritics(text);
}

QString StringExtension::collapse(const QString& text) {
    constexpr qsizetype kLimit = 14;
    if (text.size() <= kLimit) return text;
    qsizetype cut = kLimit;
    // at(cut) is in range because the text has more than 14 units here. With a pair at indexes 13
    // and 14, cut drops to 13 and the whole pair goes.
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate()) --cut;
    return text.left(cut) + QStringLiteral("...");
}

bool StringExtension::isNotContainSpecialChar(const QString& text) {
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!isAsciiWord(c) && c != u'-' && c != u'.') return false;
    }
    return true;
}

QString StringExtension::htmlText(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;  // parse errors are of no use here
    GumboOutput* output =
        gumbo_parse_with_options(&options, utf8.constData(), std::size_t(utf8.size()));
    std::string content;
    content.reserve(std::size_t(utf8.size()));
    // The nodes' text belongs to the parse output, so it has to be copied out before the output is
    // destroyed.
    appendTextContent(output->root, content);
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(content.data(), qsizetype(content.size()));
}

bool StringExtension::isHtml(const QString& text) { return htmlText(text) != text; }

bool StringExtension::isUrl(const QString& text) {
    const auto isPart = [](char16_t c) { return isAsciiWord(c) || c == u'-'; };
    // The bounds leave a neighbour on both sides, so a dot at either end doesn't count and text
    // under three units gives false.
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'.' && isPart(text.at(i - 1).unicode()) &&
            isPart(text.at(i + 1).unicode()))
            return true;
    }
    return false;
}

}  // namespace core
