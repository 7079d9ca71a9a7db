#include <QAbstractTextDocumentLayout>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

#include "chatting/presentation/widgets/items/bubble_layout.h"

using namespace Qt::StringLiterals;

namespace chatting {

BubbleLayout::TextPosition BubbleLayout::textPositionAt(const QPointF& local) const {
    for (size_t i = 0; i < _docs.size(); ++i) {
        const Doc& d = _docs[i];
        if (!d.selectable || !d.rect.contains(local)) continue;
        return {int(i), positionIn(int(i), local)};
    }
    return {};
}

int BubbleLayout::positionIn(int doc, const QPointF& local) const {
    if (doc < 0 || doc >= int(_docs.size())) return 0;
    const Doc& d = _docs[size_t(doc)];
    // a drag past the body's edges keeps to its first or last line
    QPointF at = local - d.rect.topLeft();
    at.setY(std::clamp(at.y(), 0.0, std::max(0.0, d.rect.height() - 1)));
    if (local.y() < d.rect.top()) return 0;
    if (local.y() > d.rect.bottom()) return d.document->characterCount() - 1;
    const int hit = d.document->documentLayout()->hitTest(at, Qt::FuzzyHit);
    return std::max(0, hit);
}

QString BubbleLayout::selectedText(const TextSelection& selection) const {
    if (selection.empty() || selection.doc >= int(_docs.size())) return {};
    QTextCursor cursor(_docs[size_t(selection.doc)].document.get());
    cursor.setPosition(selection.anchor);
    cursor.setPosition(selection.position, QTextCursor::KeepAnchor);
    // paragraph and line separators as the plain text's line breaks
    return cursor.selectedText()
        .replace(QChar::ParagraphSeparator, QLatin1Char('\n'))
        .replace(QChar::LineSeparator, QLatin1Char('\n'))
        .replace(QChar::Nbsp, QLatin1Char(' '));
}

BubbleLayout::TextSelection BubbleLayout::wordAt(int doc, int position) const {
    if (doc < 0 || doc >= int(_docs.size())) return {};
    QTextCursor cursor(_docs[size_t(doc)].document.get());
    cursor.setPosition(position);
    cursor.select(QTextCursor::WordUnderCursor);
    return {doc, cursor.anchor(), cursor.position()};
}

BubbleHitRegion BubbleLayout::hitTest(const QPointF& local, bool hovered) const {
    if (hovered && _reactionButton && _reactionButton->contains(local))
        return {BubbleHit::reactionButton, *_reactionButton, {}};
    // links and mentions inside the rich body first
    for (const auto& d : _docs) {
        if (!d.rect.contains(local)) continue;
        const QString anchor = d.document->documentLayout()->anchorAt(local - d.rect.topLeft());
        if (!anchor.isEmpty()) {
            if (anchor.startsWith(u"mention:"_s))
                return {BubbleHit::mention, d.rect, anchor.mid(8)};
            return {BubbleHit::link, d.rect, anchor};
        }
    }
    // the innermost region wins: later regions are nested in earlier ones, except the
    // bubble, which is added last and taken only when nothing inside took the point
    const BubbleHitRegion* bubble = nullptr;
    for (const auto& h : _hits) {
        if (!h.rect.contains(local)) continue;
        if (h.kind == BubbleHit::bubble) {
            bubble = &h;
            continue;
        }
        return h;
    }
    if (bubble) return *bubble;
    return {};
}

}  // namespace chatting
