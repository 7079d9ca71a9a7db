/*
 * Converts message text between the forms a bubble can show: plain text out of HTML, rich text out
 * of markdown, and text with clickable links and mentions. HTML is read through a Gumbo tree and
 * markdown through a cmark tree. The converters cut their input to maxShownLength before the
 * costly work. Message text placed into rich text is either escaped here or passed through
 * HtmlSanitizer, and new conversions must keep to that.
 */
#include "chatting/presentation/widgets/items/bubble_text.h"

#include <cmark.h>
#include <gumbo.h>

#include <QRegularExpression>
#include <QUrl>
#include <string>

#include "foundation/html/html_sanitizer.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"

namespace chatting {

namespace {

// Collects text in document order, leaving out scripts, styles and comments. Nothing is put
// between elements, so two paragraphs "a" and "b" come out as "ab". The depth limit bounds the
// recursion on deeply nested input; text below it is dropped.
void appendText(const GumboNode* node, std::string& out, int depth) {
    if (depth > 2000) return;
    switch (node->type) {
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_CDATA:
        case GUMBO_NODE_WHITESPACE:
            out.append(node->v.text.text);
            return;
        case GUMBO_NODE_ELEMENT: {
            if (node->v.element.tag == GUMBO_TAG_SCRIPT || node->v.element.tag == GUMBO_TAG_STYLE)
                return;
            const GumboVector& children = node->v.element.children;
            for (unsigned i = 0; i < children.length; ++i)
                appendText(static_cast<const GumboNode*>(children.data[i]), out, depth + 1);
            return;
        }
        default:
            return;
    }
}

// Looks at direct children only and returns null for a missing or non-element node, so callers
// must test the result.
const GumboNode* childElement(const GumboNode* node, GumboTag tag) {
    if (!node || node->type != GUMBO_NODE_ELEMENT) return nullptr;
    const GumboVector& children = node->v.element.children;
    for (unsigned i = 0; i < children.length; ++i) {
        auto* c = static_cast<const GumboNode*>(children.data[i]);
        if (c->type == GUMBO_NODE_ELEMENT && c->v.element.tag == tag) return c;
    }
    return nullptr;
}

// Runs fn on the parsed tree and returns what it wrote to text. The tree is freed before
// returning, so fn must copy what it needs and keep no node pointers. The input bytes stay alive
// meanwhile because Gumbo nodes can refer back to them.
template <class Fn>
QString withParsed(const QString& html, Fn fn) {
    const QByteArray utf8 = html.left(BubbleText::maxShownLength).toUtf8();
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    GumboOutput* out = gumbo_parse_with_options(&options, utf8.constData(), size_t(utf8.size()));
    std::string text;
    fn(out, text);
    gumbo_destroy_output(&options, out);
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QString esc(const QString& s) { return s.toHtmlEscaped(); }

QString linkColour() { return user_interface::cssColor(user_interface::colors::bubbleLinkBlue); }

QString withBreaks(const QString& s) {
    // Escaping has to come first; done after the replacement it would turn the inserted break tags
    // into visible text.
    QString e = esc(s);
    e.replace(QLatin1Char('\n'), QStringLiteral("<br/>"));
    return e;
}

}  // namespace

QString BubbleText::simplifyInternalText(const QString& content) {
    static const QRegularExpression br(QStringLiteral("<br\\s*/?>"),
                                       QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression b(QStringLiteral("<b>(.*?)</b>"),
                                      QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression i(QStringLiteral("<i>(.*?)</i>"),
                                      QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]+>"));
    // The order matters: breaks, bold and italics become newline, stars and underscores before the
    // last step removes every remaining tag. Bold or italic text that spans a break is not
    // matched, since the dot stops at the newline, and keeps just its words.
    QString t = content.left(maxShownLength);
    t.replace(br, QStringLiteral("\n"));
    t.replace(b, QStringLiteral("**\\1**"));
    t.replace(i, QStringLiteral("_\\1_"));
    t.remove(tag);
    return t;
}

// The closing stars must match the opening ones in number, and no spaces are required around them,
// so "2*3*4" also counts. Underscore italics alone do not. The last test catches a fence with a
// language that has not been closed.
bool BubbleText::looksLikeMarkdown(const QString& s) {
    static const QRegularExpression fenced(QStringLiteral("```[\\s\\S]*```"));
    static const QRegularExpression stars(QStringLiteral("(\\*{1,2})[^*\\n]+\\1"));
    static const QRegularExpression code(QStringLiteral("`[^`\\n]+`"));
    return s.contains(fenced) || s.contains(stars) || s.contains(code) ||
           extractFirstCodeLang(s).has_value();
}

std::optional<QString> BubbleText::extractFirstCodeLang(const QString& text) {
    // The multiline option lets the fence begin on any line. The language must follow the
    // backticks directly, so a bare fence yields no value.
    static const QRegularExpression lang(QStringLiteral("^```(\\w+)"),
                                         QRegularExpression::MultilineOption);
    const auto m = lang.match(text);
    if (!m.hasMatch()) return std::nullopt;
    return m.captured(1);
}

QString BubbleText::htmlToPlainText(const QString& html) {
    return withParsed(html, [](GumboOutput* out, std::string& text) {
        // Starting at the body leaves out text in the head, such as a title, which
        // htmlDocumentText keeps because it starts at the root.
        const GumboNode* body = childElement(out->root, GUMBO_TAG_BODY);
        if (body) appendText(body, text, 0);
    });
}

QString BubbleText::htmlDocumentText(const QString& html) {
    return withParsed(html,
                      [](GumboOutput* out, std::string& text) { appendText(out->root, text, 0); });
}

QString BubbleText::markdownToRichText(const QString& markdown) {
    const QByteArray utf8 = markdown.left(maxShownLength).toUtf8();
    cmark_node* doc =
        cmark_parse_document(utf8.constData(), size_t(utf8.size()), CMARK_OPT_DEFAULT);
    cmark_iter* it = cmark_iter_new(doc);
    QString out;
    cmark_event_type ev;
    bool firstBlock = true;
    // cmark visits a container twice, on entry and on exit, and a leaf once. That is why bold and
    // italics test enter to open or close their tag, while text and code are simply appended.
    while ((ev = cmark_iter_next(it)) != CMARK_EVENT_DONE) {
        cmark_node* node = cmark_iter_get_node(it);
        const cmark_node_type type = cmark_node_get_type(node);
        const bool enter = ev == CMARK_EVENT_ENTER;
        const char* lit = cmark_node_get_literal(node);
        const QString literal = lit ? QString::fromUtf8(lit) : QString();
        switch (type) {
            case CMARK_NODE_PARAGRAPH:
            case CMARK_NODE_HEADING:
            case CMARK_NODE_ITEM:
                if (enter) {
                    // The break goes before a block and is skipped for the first, so the result
                    // does not open with an empty line.
                    if (!firstBlock) out += QStringLiteral("<br/>");
                    firstBlock = false;
                    if (type == CMARK_NODE_ITEM) out += user_interface::symbols::bullet();
                    if (type == CMARK_NODE_HEADING) out += QStringLiteral("<b>");
                } else if (type == CMARK_NODE_HEADING) {
                    out += QStringLiteral("</b>");
                }
                break;
            case CMARK_NODE_STRONG:
                out += enter ? QStringLiteral("<b>") : QStringLiteral("</b>");
                break;
            case CMARK_NODE_EMPH:
                out += enter ? QStringLiteral("<i>") : QStringLiteral("</i>");
                break;
            case CMARK_NODE_CODE:
                out += QStringLiteral("<code style=\"background-color:%1\">")
                           .arg(user_interface::cssColor(user_interface::colors::grey200)) +
                       esc(literal) + QStringLiteral("</code>");
                break;
            case CMARK_NODE_CODE_BLOCK: {
                if (!firstBlock) out += QStringLiteral("<br/>");
                firstBlock = false;
                QString code = literal;
                // cmark ends a code block's text with a newline; without this cut it would show as
                // an empty last line.
                if (code.endsWith(QLatin1Char('\n'))) code.chop(1);
                out += QStringLiteral("<span style=\"font-family:monospace;background-color:%1\">")
                           .arg(user_interface::cssColor(user_interface::colors::grey200)) +
                       withBreaks(code) + QStringLiteral("</span>");
                break;
            }
            case CMARK_NODE_TEXT:
                out += esc(literal);
                break;
            // A soft break becomes a visible break too, so a single newline typed by the sender is
            // kept instead of turning into a space.
            case CMARK_NODE_SOFTBREAK:
            case CMARK_NODE_LINEBREAK:
                out += QStringLiteral("<br/>");
                break;
            // Raw HTML is sanitized, reduced to its text and then escaped, so its tags do not
            // format the bubble.
            case CMARK_NODE_HTML_INLINE:
            case CMARK_NODE_HTML_BLOCK:
                out +=
                    withBreaks(htmlDocumentText(foundation::HtmlSanitizer::sanitizedHtml(literal)));
                break;
            // Other nodes add nothing themselves, but their children are still visited: a markdown
            // link shows its label without the address.
            default:
                break;
        }
    }
    cmark_iter_free(it);
    cmark_node_free(doc);
    return out;
}

// A mention must end in a word character, so "@ab.cd." matches "@ab.cd" and leaves the full stop
// outside. The inner group does not capture, which lets other expressions embed the pattern
// without shifting their group numbers.
const QString& BubbleText::mentionPattern() {
    static const QString pattern = QStringLiteral("@\\w(?:[\\w.\\-]*\\w)?");
    return pattern;
}

QString BubbleText::linkifiedRichText(const QString& text) {
    // The address alternative stands first, so an at sign inside a web address stays part of that
    // link.
    static const QRegularExpression re(
        QStringLiteral("(https?:\\/\\/[^\\s]+)|(%1)").arg(mentionPattern()),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    const QString t = text.left(maxShownLength);
    QString out;
    qsizetype pos = 0;
    auto it = re.globalMatch(t);
    while (it.hasNext()) {
        const auto m = it.next();
        // Plain text between matches is escaped on its own: "hi @ab." gives "hi ", then the
        // mention link, and the loop's end adds the final ".".
        out += withBreaks(t.mid(pos, m.capturedStart() - pos));
        const QString word = m.captured(0);
        if (word.startsWith(QLatin1Char('@'))) {
            out += QStringLiteral(
                       "<a href=\"mention:%1\" style=\"color:%3;font-weight:500;"
                       "text-decoration:none\">%2</a>")
                       .arg(esc(word.mid(1)), esc(word), linkColour());
        } else {
            // Filling all three values in one call matters: an encoded address may hold percent
            // sequences, and chained calls could take those for placeholders.
            out +=
                QStringLiteral("<a href=\"%1\" style=\"color:%3\">%2</a>")
                    .arg(esc(QString::fromLatin1(QUrl(word).toEncoded())), esc(word), linkColour());
        }
        pos = m.capturedEnd();
    }
    out += withBreaks(t.mid(pos));
    return out;
}

QString BubbleText::sanitizedRichText(const QString& html) {
    return foundation::HtmlSanitizer::sanitizedHtml(html.left(maxShownLength));
}

// Compares the whole username without regard to case, so the word must come without its at sign,
// as in the mention link. Entries with id -1 are passed over, the first match wins, and the result
// is a copy that does not depend on the list.
std::optional<core::ChatUserSuggested> BubbleText::memberForMention(
    const QString& word, const std::vector<core::ChatUserSuggested>& users) {
    for (const auto& u : users)
        if (u.id != -1 && u.username.compare(word, Qt::CaseInsensitive) == 0) return u;
    return std::nullopt;
}

QString BubbleText::quotePreview(qint64 quotedType, const QString& content, bool vietnamese) {
    const auto& s = user_interface::ChattingStrings::forLanguage(
        vietnamese ? user_interface::Language::vi : user_interface::Language::en);
    QString prefix;
    if (quotedType == 2) prefix = s.image + QLatin1Char(' ');
    if (quotedType == 6) prefix = s.video + QLatin1Char(' ');
    if (quotedType == 4) prefix = s.file + QLatin1Char(' ');
    // Empty content skips the parse and leaves just the label, or nothing for types without one.
    return prefix + (content.isEmpty() ? QString() : htmlDocumentText(content));
}

}  // namespace chatting
