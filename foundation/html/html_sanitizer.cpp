/*
 * Parses HTML with gumbo and writes a fresh string from the tree, so markup reaches the output
 * only as tags and attributes spelled out here. sanitize() hands the root to Writer::node(), which
 * escapes text and passes elements to element(); that one drops, unwraps or writes the element and
 * recurses through children(). Link and picture addresses go through parseAddress() and the
 * isAllowed checks, other attributes through a name test and then a value test. The writer gathers
 * everything in result, which holds its own copies and so outlives the tree.
 */
#include "foundation/html/html_sanitizer.h"

#include <gumbo.h>

#include <QRegularExpression>
#include <QSet>

namespace foundation {

namespace {

// Elements that are kept (with their allowed attributes).
const QSet<QString>& allowedTags() {
    static const QSet<QString> tags{
        "a",    "abbr",   "b",      "big", "blockquote", "br",    "caption", "cite", "code",
        "dd",   "del",    "div",    "dl",  "dt",         "em",    "font",    "h1",   "h2",
        "h3",   "h4",     "h5",     "h6",  "hr",         "i",     "img",     "ins",  "kbd",
        "li",   "mark",   "ol",     "p",   "pre",        "q",     "s",       "samp", "small",
        "span", "strike", "strong", "sub", "sup",        "table", "tbody",   "td",   "tfoot",
        "th",   "thead",  "tr",     "tt",  "u",          "ul",    "var"};
    return tags;
}

// Elements dropped together with everything inside them.
const QSet<QString>& droppedTags() {
    // An element missing from both lists is unwrapped, which would show a script's source or an
    // option's label as text; being listed here prevents that.
    static const QSet<QString> tags{
        "script",  "style",   "noscript", "template", "iframe",   "frame",  "frameset",
        "object",  "embed",   "applet",   "param",    "form",     "input",  "button",
        "select",  "option",  "optgroup", "textarea", "datalist", "output", "fieldset",
        "legend",  "label",   "head",     "title",    "meta",     "link",   "base",
        "svg",     "math",    "audio",    "video",    "source",   "track",  "canvas",
        "map",     "area",    "picture",  "portal",   "dialog",   "xmp",    "plaintext",
        "noembed", "noframes"};
    return tags;
}

// The length counts UTF-16 units: 512 * 1024 is 524288. The tag limit counts each < sign, closing
// tags included, so one bold word uses two of the 10000.
constexpr qsizetype kMaxLength = 512 * 1024;
constexpr qsizetype kMaxTags = 10000;

const QSet<QString>& voidTags() {
    static const QSet<QString> tags{"br", "hr", "img"};
    return tags;
}

// Per-tag attributes that survive (besides the checked href/src).
bool attributeAllowed(const QString& tag, const QString& name) {
    static const QSet<QString> alignable{"p",  "div", "td", "th", "tr",    "h1",     "h2",
                                         "h3", "h4",  "h5", "h6", "table", "caption"};
    if (name == "title") return true;
    if (name == "align") return alignable.contains(tag);
    if (tag == "img") return name == "alt" || name == "width" || name == "height";
    if (tag == "td" || tag == "th") return name == "colspan" || name == "rowspan";
    if (tag == "ol") return name == "start" || name == "type";
    if (tag == "font") return name == "color";
    return false;
}

bool plainNumber(const QString& v) {
    // Takes up to six digits or percent signs: 640 and 100% pass, while 12.5, -1 and 1234567 lose
    // the attribute.
    if (v.isEmpty() || v.size() > 6) return false;
    for (QChar c : v)
        if (!c.isDigit() && c != u'%') return false;
    return true;
}

bool plainColour(const QString& v) {
    // #ff0000 and red pass; rgb(1,2,3) fails at its first bracket.
    if (v.isEmpty() || v.size() > 20) return false;
    for (QChar c : v)
        if (!c.isLetterOrNumber() && c != u'#') return false;
    return true;
}

bool attributeValueAllowed(const QString& name, const QString& value) {
    if (name == "width" || name == "height" || name == "colspan" || name == "rowspan" ||
        name == "start")
        return plainNumber(value);
    if (name == "color") return plainColour(value);
    if (name == "align")
        return value == "left" || value == "right" || value == "center" || value == "justify";
    if (name == "type")
        return value == "1" || value == "a" || value == "A" || value == "i" || value == "I";
    // Only alt and title get here: they are free text and rely on escapeAttribute() when written.
    return true;
}

QString escapeAttribute(const QString& v) {
    QString out = v.toHtmlEscaped();  // & < > "
    // Done after the other escaping, or the & of this entity would itself be escaped.
    out.replace(u'\'', QStringLiteral("&#39;"));
    return out;
}

// Parses an address the way a browser would see it once entities are decoded
// (gumbo has decoded them): surrounding blanks and control characters removed.
QUrl parseAddress(const QString& raw) {
    static const QRegularExpression controls(QStringLiteral("[\\x00-\\x1F\\x7F]"));
    // If a tab splits the word javascript in an address, removing it joins the scheme up again, so
    // the later check sees the real scheme and refuses it.
    QString s = raw.trimmed();
    s.remove(controls);
    return QUrl(s, QUrl::StrictMode);
}

class Writer {
  public:
    HtmlSanitizer::Result result;

    void node(const GumboNode* n) {
        switch (n->type) {
            case GUMBO_NODE_TEXT:
            case GUMBO_NODE_WHITESPACE:
            case GUMBO_NODE_CDATA:
                // gumbo has already decoded entities, so an escaped < in the source is a bare one
                // here and must be escaped again.
                result.html += QString::fromUtf8(n->v.text.text).toHtmlEscaped();
                break;
            case GUMBO_NODE_ELEMENT:
            case GUMBO_NODE_TEMPLATE:
                element(n);
                break;
            case GUMBO_NODE_DOCUMENT:
                children(n);
                break;
            case GUMBO_NODE_COMMENT:
                break;
        }
    }

  private:
    int _depth = 0;

    void children(const GumboNode* n) {
        const GumboVector& kids =
            (n->type == GUMBO_NODE_DOCUMENT) ? n->v.document.children : n->v.element.children;
        for (unsigned i = 0; i < kids.length; ++i)
            node(static_cast<const GumboNode*>(kids.data[i]));
    }

    static QString tagName(const GumboNode* n) {
        if (n->v.element.tag == GUMBO_TAG_UNKNOWN) {
            GumboStringPiece piece = n->v.element.original_tag;
            // Shortens the source tag to its bare name, so that droppedTags() can also match
            // elements gumbo has no constant for.
            gumbo_tag_from_original_text(&piece);
            return QString::fromUtf8(piece.data, int(piece.length)).toLower();
        }
        return QString::fromUtf8(gumbo_normalized_tagname(n->v.element.tag));
    }

    static QString attribute(const GumboNode* n, const char* name) {
        const GumboAttribute* a = gumbo_get_attribute(&n->v.element.attributes, name);
        return a ? QString::fromUtf8(a->value) : QString();
    }

    void element(const GumboNode* n) {
        // Foreign content (svg, math) is never shown, whatever its tag names are.
        if (n->v.element.tag_namespace != GUMBO_NAMESPACE_HTML) return;
        const QString tag = tagName(n);
        if (droppedTags().contains(tag)) return;
        // The html element is at depth 0 and body at 1, so top-level content starts at 2.
        // Unwrapped elements count too. From 201 on, an element is left out with its content,
        // which bounds the recursion.
        if (_depth > 200) return;  // absurd nesting: stop descending
        if (tag == "html" || tag == "body" || !allowedTags().contains(tag)) {
            ++_depth;
            children(n);  // unknown wrapper: keep its content only
            --_depth;
            return;
        }
        if (tag == "img") {
            image(n);
            return;
        }

        QString open = u'<' + tag;
        bool linkKept = true;
        if (tag == "a") {
            const QUrl href = parseAddress(attribute(n, "href"));
            // A missing href gives an empty QUrl, which is not valid, so an anchor used only as a
            // jump target is unwrapped too; so is a relative link, which has no scheme.
            linkKept = HtmlSanitizer::isAllowedLink(href);
            if (!linkKept) {
                ++_depth;
                children(n);  // the text stays, the link goes
                --_depth;
                return;
            }
            open += QStringLiteral(" href=\"") +
                    escapeAttribute(href.toString(QUrl::FullyEncoded)) + u'"';
        }
        // attributeAllowed() does not accept href, so the address checked above is not written a
        // second time from the source.
        open += attributes(n, tag);
        // These have no content and no closing tag, so they return before the recursion.
        if (voidTags().contains(tag)) {
            result.html += open + QStringLiteral(" />");
            return;
        }
        result.html += open + u'>';
        ++_depth;
        children(n);
        --_depth;
        result.html += QStringLiteral("</") + tag + u'>';
    }

    QString attributes(const GumboNode* n, const QString& tag) const {
        QString out;
        const GumboVector& attrs = n->v.element.attributes;
        for (unsigned i = 0; i < attrs.length; ++i) {
            const auto* a = static_cast<const GumboAttribute*>(attrs.data[i]);
            const QString name = QString::fromUtf8(a->name).toLower();
            const QString value = QString::fromUtf8(a->value);
            if (!attributeAllowed(tag, name) || !attributeValueAllowed(name, value)) continue;
            out += u' ' + name + QStringLiteral("=\"") + escapeAttribute(value) + u'"';
        }
        return out;
    }

    void image(const GumboNode* n) {
        const QUrl src = parseAddress(attribute(n, "src"));
        // A missing, relative or data: source ends here and leaves only the alt text, if there is
        // any.
        if (!HtmlSanitizer::isAllowedImage(src)) {
            const QString alt = attribute(n, "alt");
            if (!alt.isEmpty()) result.html += alt.toHtmlEscaped();
            return;
        }
        const QString address = src.toString(QUrl::FullyEncoded);
        // The list gets the address before HTML escaping: a query a=1&b=2 stays as it is here,
        // while its & is escaped in the html.
        result.imageUrls << address;
        result.html += QStringLiteral("<img src=\"") + escapeAttribute(address) + u'"' +
                       attributes(n, QStringLiteral("img")) + QStringLiteral(" />");
    }
};

}  // namespace

bool HtmlSanitizer::isAllowedLink(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    // A mailto address has no host; it sits in the path, so a bare mailto: is refused.
    if (scheme == "mailto") return !url.path().isEmpty();
    return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool HtmlSanitizer::isAllowedImage(const QUrl& url) {
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    return (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

HtmlSanitizer::Result HtmlSanitizer::sanitize(const QString& html) {
    // The parser's time grows with the square of the nesting: markup far
    // beyond any real message is shown as its plain text instead.
    if (html.size() > kMaxLength || html.count(u'<') > kMaxTags) return {html.toHtmlEscaped(), {}};
    // gumbo's original_tag pieces point into this buffer and tagName() reads them, so it must live
    // until the writer is done.
    const QByteArray utf8 = html.toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    // Parse errors are not wanted, and recording them costs memory that grows
    // with the square of the nesting of broken markup.
    options.max_errors = 0;
    GumboOutput* output = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    Writer writer;
    if (output) {
        writer.node(output->root);
        gumbo_destroy_output(&options, output);
    }
    return writer.result;
}

}  // namespace foundation
