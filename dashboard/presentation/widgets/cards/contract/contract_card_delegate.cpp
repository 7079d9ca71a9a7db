/*
 * Measures, lays out, hit-tests and paints the card of one contract, whose height depends on the
 * record. The list asks sizeHint for the height, which heightOf adds up; layout then divides the
 * row into the same sections, and both _paintRecord and areaAt work from its rectangles, so a tap
 * lands on what was drawn. The content text is wrapped once by contentLines and kept in a cache
 * that measuring and painting share. A section added to or removed from layout needs the same
 * change in heightOf.
 */
#include "dashboard/presentation/widgets/cards/contract/contract_card_delegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>

#include "dashboard/presentation/widgets/dashboard_style.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

// Unscaled sizes, passed through _x or _y where used. kTwoLines is 80: two lines of 22 with 4
// between them and 16 above and below.
constexpr double kTop = 12, kSide = 12, kPad = 16, kBand = 54, kLine = 22, kContentLine = 20;
constexpr double kFileRow = 36, kFileGap = 4, kTwoLines = 16 + 22 + 4 + 22 + 16;
constexpr int kContentLines = 4;

// Both parts are required: a contract with a name and content but no files shows none of the
// block.
bool hasContentBlock(const Contract& c) { return !c.name.isEmpty() && !c.file.empty(); }

}  // namespace

namespace contract_text {

// Wraps with the same font and width the painter uses. maxLines must be at least 1, because a cut
// looks up line maxLines - 1.
QString contentLines(const QString& content, const QFont& font, int width, int maxLines) {
    QString text = content.trimmed();
    // The pair goes first; replacing a lone "\r" before it would turn one Windows line break into
    // two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // The layout breaks a line only at a line separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int cutAt = -1;  // where the last kept line starts, when text follows it
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // One line beyond the limit is created only to learn that text remains; it is not kept.
        if (int(lines.size()) == maxLines) {
            cutAt = layout.lineAt(maxLines - 1).textStart();
            break;
        }
        QString piece = text.mid(line.textStart(), line.textLength());
        piece.remove(QChar::LineSeparator);
        lines << piece.trimmed();
    }
    layout.endLayout();
    if (cutAt >= 0 && !lines.isEmpty()) {
        // The rest from the last line on, run together, cut with an ellipsis.
        QString rest = text.mid(cutAt);
        rest.replace(QChar::LineSeparator, QLatin1Char(' '));
        // The ellipsis is added before eliding so that it shows even when the rest fits. With two
        // lines allowed, "a", "b", "c" on separate lines become "a" and "b c…"; a longer rest is
        // cut at the width.
        QString last =
            QFontMetrics(font).elidedText(rest.trimmed() + QChar(0x2026), Qt::ElideRight, width);
        lines.last() = last;
    }
    return lines.join(QLatin1Char('\n'));
}

// _paintRecord draws this same text in two pieces, since the code and the customer have different
// colours.
QString header(const Contract& c) {
    return QLatin1Char('[') + c.code + QStringLiteral("] - ") + c.customer.name;
}

QString filesHeading(std::size_t count, const user_interface::DashboardStrings& t) {
    return count < 2 ? t.file : t.files;
}

QString signature(const Contract& c, const user_interface::DashboardStrings& t,
                  const QDateTime& now) {
    // Zero means not signed. When signed without a known signer the "by" part is left out, giving
    // "Signed on Today".
    if (c.signedAt == 0) return {};
    const auto& kit =
        user_interface::LocalizationFacade<user_interface::UserInterfaceStrings>::forLanguage(
            t.tableLanguage);
    QString when =
        user_interface::longHintTime(QDateTime::fromSecsSinceEpoch(c.signedAt), kit, now);
    if (t.isVietnamese()) when = when.toLower();
    QStringList words{t.signedLabel};
    if (!c.signedBy.isEmpty()) words << t.byWord << c.signedBy;
    words << t.onWord << when;
    return words.join(QLatin1Char(' '));
}

QString date(qint64 seconds) {
    return QDateTime::fromSecsSinceEpoch(seconds).toString(QStringLiteral("dd-MM-yyyy"));
}

}  // namespace contract_text

ContractCardDelegate::ContractCardDelegate(user_interface::Scale scale, Strings strings,
                                           QObject* parent)
    : RecordRowDelegate(std::move(scale), parent),
      _strings(std::move(strings)),
      _regular(user_interface::interFont(_y(16))),
      _bold(user_interface::interFont(_y(16), 700)),
      _link(user_interface::interFont(_y(16), 400, true)),
      _signature(user_interface::interFont(_y(16), 700, true)) {
    _link.setUnderline(true);
}

// The height of a card without a content block, which sizeHint falls back on when it has no
// record.
int ContractCardDelegate::_rowHeight() const { return heightOf(Contract{}); }

QString ContractCardDelegate::_shownContent(const QString& content, int rowWidth) const {
    // The text's width inside the card: the row less the card's and the rows' insets.
    const int width = rowWidth - 2 * _x(kSide) - 2 * _x(kPad);
    // The cache is keyed by the text alone, so a new width must empty it, or lines wrapped for the
    // old width would be returned. The width has to equal that of layout's text rectangle: at
    // scale 1, a row of 400 gives 400 - 24 - 32 = 344.
    if (width != _shownWidth) {
        _shown.clear();
        _shownWidth = width;
    }
    const auto it = _shown.constFind(content);
    if (it != _shown.constEnd()) return *it;
    const QString shown =
        contract_text::contentLines(content, _regular, std::max(width, 1), kContentLines);
    _shown.insert(content, shown);
    return shown;
}

// Lines are counted by their breaks: "a\nb" has one break, so two lines. Content of blanks alone
// still counts as one line.
int ContractCardDelegate::_contentLineCount(const Contract& c, int rowWidth) const {
    if (rowWidth < 0) return kContentLines;
    return int(_shownContent(c.content, rowWidth).count(QLatin1Char('\n'))) + 1;
}

// Adds the sections in layout's order, each 1 being the room for a hairline. The fixed part is 12
// + 54 + 1 + 54 + 1 + 80 + 1 + 80 = 283. A name and one file add 133, making 416, and content of
// two lines adds 8 + 2 * 20 = 48 more. A signature adds 55.
int ContractCardDelegate::heightOf(const Contract& c, int rowWidth) const {
    double h = kTop + kBand + 1 + kBand + 1 + kTwoLines + 1 + kTwoLines;
    if (hasContentBlock(c)) {
        h += kPad + kLine + kPad + kLine + double(c.file.size()) * (kFileRow + kFileGap) + kPad + 1;
        if (!c.content.isEmpty()) h += 8 + _contentLineCount(c, rowWidth) * kContentLine;
    }
    if (c.signedAt != 0) h += 1 + kBand;
    return _y(h);
}

QSize ContractCardDelegate::sizeHint(const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const {
    const auto* model =
        dynamic_cast<const user_interface::PagedListModel<Contract>*>(index.model());
    // Another kind of model, or a row past the loaded records, has no contract to measure.
    if (!model || index.row() >= model->size()) return {option.rect.width(), _rowHeight()};
    return {option.rect.width(), heightOf(model->at(index.row()), option.rect.width())};
}

ContractCardDelegate::Layout ContractCardDelegate::layout(const Contract& c,
                                                          const QRect& rowRect) const {
    Layout l;
    l.card = QRect(rowRect.left() + _x(kSide), rowRect.top() + _y(kTop),
                   rowRect.width() - 2 * _x(kSide), rowRect.height() - _y(kTop));
    const int left = l.card.left() + _x(kPad), width = l.card.width() - 2 * _x(kPad);
    int y = l.card.top();
    // Cuts the next section off the top and moves y by the same scaled height, so neighbouring
    // sections neither overlap nor leave a gap.
    const auto take = [&](double h) {
        const QRect r(left, y, width, _y(h));
        y += _y(h);
        return r;
    };
    l.header = take(kBand);
    y += _y(1);
    if (hasContentBlock(c)) {
        const int top = y;
        y += _y(kPad);
        l.name = take(kLine);
        if (!c.content.isEmpty()) {
            y += _y(8);
            // The row's width, not the text's, is passed here, as in heightOf and _paintRecord;
            // all three then get the same wrapped lines.
            l.text = take(_contentLineCount(c, rowRect.width()) * kContentLine);
        }
        y += _y(kPad);
        l.heading = take(kLine);
        for (std::size_t i = 0; i < c.file.size(); ++i) {
            const QRect row = take(kFileRow);
            l.files.push_back(row);
            // Links and files are filled in step, so a link's index is also its file's index;
            // areaAt returns it.
            const int linkW = _x(120);
            l.links.emplace_back(row.right() - linkW - _x(8), row.top(), linkW, row.height());
            y += _y(kFileGap);
        }
        y += _y(kPad);
        l.content = QRect(l.card.left(), top, l.card.width(), y - top);
        y += _y(1);
    }
    l.type = take(kBand);
    y += _y(1);
    const QRect people = take(kTwoLines);
    l.creator = QRect(people.left(), people.top(), people.width(), people.height() / 2);
    // The updater takes what the creator's half leaves, so an odd height loses no pixel: 81 splits
    // into 40 and 41.
    l.updater = QRect(people.left(), people.top() + people.height() / 2, people.width(),
                      people.height() - people.height() / 2);
    y += _y(1);
    l.dates = take(kTwoLines);
    {
        // One clock before each date's label, centred on its line.
        const int line = l.dates.height() / 2 - _y(8);
        // At scale 1 each line is 80 / 2 - 8 = 32 high and the icon 20, so the icons start 14 and
        // 46 below the section's top. _paintRecord places the date texts on the same lines.
        const int size = std::min(_y(20), line);
        for (int i = 0; i < 2; ++i)
            l.dateIcons.emplace_back(
                l.dates.left(), l.dates.top() + _y(8) + i * line + (line - size) / 2, size, size);
    }
    // Unsigned contracts keep a null rectangle, which contains no point for areaAt and tells
    // _paintRecord to skip the line.
    if (c.signedAt != 0) {
        y += _y(1);
        l.signature = take(kBand);
    }
    return l;
}

// The whole header band and the signature lead to the customer, not just the name's letters. In a
// file row only the link answers; the number beside it gives none, as do the type and the dates.
ContractCardArea ContractCardDelegate::areaAt(const Contract& c, const QRect& rowRect,
                                              const QPoint& point) const {
    const Layout l = layout(c, rowRect);
    if (l.header.contains(point) || l.signature.contains(point))
        return {ContractCardArea::customer};
    for (std::size_t i = 0; i < l.links.size(); ++i)
        if (l.links[i].contains(point)) return {ContractCardArea::file, int(i)};
    if (l.creator.contains(point)) return {ContractCardArea::creator};
    if (l.updater.contains(point)) return {ContractCardArea::updater};
    return {};
}

void ContractCardDelegate::_paintRecord(QPainter* p, const QRect& rect, const Contract& c,
                                        const QModelIndex&) const {
    const auto& t = _strings();
    const Layout l = layout(c, rect);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The faint edge of the reservation and order cards: white cards on the white list
    // stood apart only by their gaps.
    p->setPen(Qt::NoPen);
    p->setBrush(user_interface::blackPercent(4));
    // The edge reaches 2 beyond the card, so its radius is 32 + 2 to keep the corners parallel.
    p->drawRoundedRect(QRectF(l.card).adjusted(-_x(2), -_y(2), _x(2), _y(2)), _y(34), _y(34));
    _paintCard(p, l.card, Qt::white, _y(32));
    const QFont& regular = _regular;
    const QFont& bold = _bold;
    const QColor accent = QColor::fromRgba(user_interface::colors::brand);
    const auto hair = [&](int y) {
        p->fillRect(QRect(l.card.left(), y, l.card.width(), 1), user_interface::blackPercent(8));
    };
    const auto labelled = [&](const QRect& r, const QString& label, const QString& value) {
        const int w = QFontMetrics(bold).horizontalAdvance(label) + _x(2);
        _paintLine(p, QRect(r.left(), r.top(), w, r.height()), label, bold, Qt::black);
        _paintLine(p, r.adjusted(w, 0, 0, 0), value, regular, Qt::black);
    };

    // Code and customer.
    {
        const QString code = QLatin1Char('[') + c.code + QLatin1Char(']');
        // A code wider than the header is held to the header's width, which leaves no room for the
        // customer instead of running off the card.
        const int w =
            std::min(QFontMetrics(bold).horizontalAdvance(code) + _x(2), l.header.width());
        _paintLine(p, QRect(l.header.left(), l.header.top(), w, l.header.height()), code, bold,
                   accent);
        _paintLine(p, l.header.adjusted(w, 0, 0, 0), QStringLiteral(" - ") + c.customer.name, bold,
                   Qt::black);
    }
    // QRect::bottom() is the last row inside the rectangle, so + 1 puts the hairline in the gap
    // layout left below it.
    hair(l.header.bottom() + 1);

    if (hasContentBlock(c)) {
        _paintLine(p, l.name, c.name, bold, Qt::black);
        if (!l.text.isNull()) {
            p->setFont(regular);
            p->setPen(Qt::black);
            const int width = l.text.width();
            // Draws the lines that were counted for the height instead of wrapping again, so the
            // text cannot need more lines than its rectangle has.
            const QStringList lines =
                _shownContent(c.content, rect.width()).split(QLatin1Char('\n'));
            const int lineHeight = _y(kContentLine);
            for (int i = 0; i < int(lines.size()); ++i)
                p->drawText(QRect(l.text.left(), l.text.top() + i * lineHeight, width, lineHeight),
                            Qt::AlignLeft | Qt::AlignVCenter, lines[i]);
        }
        _paintLine(p, l.heading, contract_text::filesHeading(c.file.size(), t), bold, Qt::black);
        const QFont& link = _link;
        for (std::size_t i = 0; i < l.files.size(); ++i) {
            const QRect& row = l.files[i];
            p->setPen(user_interface::blackPercent(8));
            p->setBrush(Qt::white);
            p->drawRoundedRect(row, _y(8), _y(8));
            _paintLine(
                p,
                QRect(row.left() + _x(8), row.top(), l.links[i].left() - row.left(), row.height()),
                QLatin1Char('#') + QString::number(i + 1), regular, Qt::black);
            _paintLine(p, l.links[i], t.download, link, accent, Qt::AlignRight | Qt::AlignVCenter);
        }
        hair(l.content.bottom() + 1);
    }

    labelled(l.type, t.type + QStringLiteral(": "), c.type.name);
    hair(l.type.bottom() + 1);
    // Trimming 8 from the outer edge of each half brings the two lines closer together: at scale 1
    // they fill 8 to 40 and 40 to 72 of the 80.
    labelled(l.creator.adjusted(0, _y(8), 0, 0), t.creator + QStringLiteral(": "),
             c.createdBy.fullName);
    labelled(l.updater.adjusted(0, 0, 0, -_y(8)), t.updater + QStringLiteral(": "),
             c.updatedBy.fullName);
    hair(l.updater.bottom() + 1);
    {
        const QRect first(l.dates.left(), l.dates.top() + _y(8), l.dates.width(),
                          l.dates.height() / 2 - _y(8));
        const QRect second(l.dates.left(), first.bottom() + 1, l.dates.width(), first.height());
        int i = 0;
        // The order must match dateIcons, which i walks along: creating date first, then updating
        // date.
        for (const auto& [r, label, value] : {std::tuple{first, t.creatingDate, c.createdAt},
                                              std::tuple{second, t.updatingDate, c.updatedAt}}) {
            const QRect icon = l.dateIcons[std::size_t(i++)];
            p->drawPixmap(icon.topLeft(), user_interface::assetPixmap(
                                              user_interface::glyphs::clock, QSizeF(icon.size()),
                                              Qt::black, p->device()->devicePixelRatioF()));
            _paintLine(p, r.adjusted(icon.width() + _x(4), 0, 0, 0), label + QLatin1Char(':'), bold,
                       Qt::black);
            // The value shares the label's line, set against the right edge.
            _paintLine(p, r, contract_text::date(value), regular, Qt::black,
                       Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    if (!l.signature.isNull()) {
        // Falls in the gap layout keeps above the signature, so it is drawn only for signed
        // contracts.
        hair(l.signature.top() - 1);
        QFont italic = user_interface::interFont(_y(16), 700, true);
        _paintLine(p, l.signature, contract_text::signature(c, t, QDateTime::currentDateTime()),
                   italic, QColor::fromRgba(user_interface::colors::green), Qt::AlignCenter);
    }
    p->restore();
}

}  // namespace dashboard

#include "moc_contract_card_delegate.cpp"
