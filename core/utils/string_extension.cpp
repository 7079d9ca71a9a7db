#include "core/utils/string_extension.h"

#include "core/utils/diacritics_table.h"

#include <gumbo.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace core {

namespace {

// For every UTF-16 unit, 1 + the index of its entry in the letter table, or 0.
using LetterMap = std::array<std::uint8_t, 0x10000>;

const LetterMap& letterMap()
{
    static const std::unique_ptr<LetterMap> map = [] {
        auto built = std::make_unique<LetterMap>();
        built->fill(0);
        const auto& table = detail::diacriticsTable();
        for (std::size_t i = 0; i < table.size(); ++i)
            for (const char16_t* c = table[i].letters; *c; ++c)
                (*built)[*c] = std::uint8_t(i + 1);
        return built;
    }();
    return *map;
}

bool isAsciiWord(char16_t c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
}

void appendTextContent(const GumboNode* node, std::string& out)
{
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
    default:  // comments, and the contents of templates, which are no part of the document's text
        return;
    }
}

}  // namespace

QString StringExtension::removeDiacritics(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && text.at(first).unicode() < 0x7F)
        ++first;
    if (first == text.size())
        return text;

    const LetterMap& map = letterMap();
    const auto& table = detail::diacriticsTable();
    QString result;
    result.reserve(text.size() + 8);
    result.append(QStringView(text).left(first));
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const std::uint8_t entry = c < 0x7F ? 0 : map[c];
        if (entry == 0)
            result.append(QChar(c));
        else
            result.append(QLatin1String(table[entry - 1].base));
    }
    return result;
}

QString StringExtension::collapse(const QString& text)
{
    constexpr qsizetype kLimit = 14;
    if (text.size() <= kLimit)
        return text;
    qsizetype cut = kLimit;
    if (text.at(cut - 1).isHighSurrogate() && text.at(cut).isLowSurrogate())
        --cut;
    return text.left(cut) + QStringLiteral("...");
}

bool StringExtension::isNotContainSpecialChar(const QString& text)
{
    for (QChar ch : text) {
        const char16_t c = ch.unicode();
        if (!isAsciiWord(c) && c != u'-' && c != u'.')
            return false;
    }
    return true;
}

bool StringExtension::isHtml(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;  // parse errors are of no use here
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.constData(), std::size_t(utf8.size()));
    std::string content;
    content.reserve(std::size_t(utf8.size()));
    appendTextContent(output->root, content);
    gumbo_destroy_output(&options, output);
    return QString::fromUtf8(content.data(), qsizetype(content.size())) != text;
}

bool StringExtension::isUrl(const QString& text)
{
    const auto isPart = [](char16_t c) { return isAsciiWord(c) || c == u'-'; };
    for (qsizetype i = 1; i + 1 < text.size(); ++i) {
        if (text.at(i) == u'.' && isPart(text.at(i - 1).unicode()) && isPart(text.at(i + 1).unicode()))
            return true;
    }
    return false;
}

}  // namespace core
