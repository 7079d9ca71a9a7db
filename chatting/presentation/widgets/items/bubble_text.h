#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "core/data/models/chat_user_suggested.h"

namespace chatting {

// Texts the bubbles derive from a message's content. Every rich text built here comes
// from escaped pieces: nothing of the content is ever taken as markup.
struct BubbleText {
    // Longest content laid out in a bubble; longer bodies show their beginning.
    static constexpr qsizetype maxShownLength = 100000;

    // A staff message's text with line-break tags as "\n", bold and italic tags as
    // Markdown emphasis and every other tag removed.
    static QString simplifyInternalText(const QString& content);
    // Fenced blocks, * or ** spans, `code` spans or a fenced language.
    static bool looksLikeMarkdown(const QString& simplified);
    // The word after the first line that opens with three backticks.
    static std::optional<QString> extractFirstCodeLang(const QString& text);

    // Text of the parsed fragment's body (entities decoded, whitespace kept); "" when the
    // fragment has no body.
    static QString htmlToPlainText(const QString& html);
    // Text of the parsed document's root element (quotes, copy, edit).
    static QString htmlDocumentText(const QString& html);

    // CommonMark (fenced code recognised) as a rich text: strong bold, emphasis italic,
    // code in monospace on light grey, blocks as lines; raw HTML only as the sanitised
    // fragment's text.
    static QString markdownToRichText(const QString& markdown);

    // Plain text cut into links ("https?://...") and mentions ("@word"), as a rich text in
    // which links point at themselves and mentions at "mention:<word>".
    static QString linkifiedRichText(const QString& text);
    // A mention as the text carries it: "@" and a user name, which may hold letters,
    // digits, "_", "-" and "." ("@vo.van.hai" is one mention) but does not end in "." or
    // "-", so the full stop after "@lan." is not part of it.
    static const QString& mentionPattern();
    // The sanitised fragment of outside HTML.
    static QString sanitizedRichText(const QString& html);

    // The member whose user name is `word`, ignoring case.
    static std::optional<core::ChatUserSuggested> memberForMention(
        const QString& word, const std::vector<core::ChatUserSuggested>& users);

    // "Hình ảnh " / "Video " / "Tệp " by kind, then the quoted content's text.
    static QString quotePreview(qint64 quotedType, const QString& content, bool vietnamese);
};

}  // namespace chatting
