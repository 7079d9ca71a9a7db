/*
 * Lays out and paints a staff row whose height depends on how many lines the name wraps to.
 * sizeHint() measures the name with paintWrapped() and no painter, then _paintRecord() draws it
 * through the same function with the same font, width and limit of three lines, so the height
 * reserved matches what is drawn. Both take the width from _nameWidth(), and a change to the
 * vertical paddings has to be made in sizeHint() and _paintRecord() together.
 */
#include "chatting/presentation/screens/routes/chat_detail/select_user/widgets/user_list_item.h"

#include <QPainter>
#include <QTextLayout>

#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace chatting {

namespace {
constexpr double kPadding = 10;
constexpr int kWeights[] = {1, 4, 2, 2};
constexpr int kTotal = 9;

QFont nameFont() { return user_interface::interFont(14, 500); }
QFont smallFont() { return user_interface::interFont(12); }
QFont indexFont() { return user_interface::interFont(14, 700); }

// The left edge and width of column `c` in a row of `rect`.
std::pair<int, int> column(const QRect& rect, int c) {
    // A row 450 wide at left 0 gives {0, 50}, {50, 200}, {250, 100} and {350, 100}. Integer
    // division drops fractions, so at other widths a few pixels on the right may belong to no
    // column.
    int left = rect.left();
    for (int i = 0; i < c; ++i) left += rect.width() * kWeights[i] / kTotal;
    return {left, rect.width() * kWeights[c] / kTotal};
}
}  // namespace

// Empty text or a rect without width returns 0 and draws nothing. The height of `rect` is not
// read, so lines may run below its bottom, and the pen is the one the caller has set.
int paintWrapped(QPainter* p, const QRect& rect, const QString& text, const QFont& font,
                 int maxLines) {
    if (text.isEmpty() || rect.width() <= 0) return 0;
    const QFontMetrics fm(font);
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    int y = rect.top();
    while (lines < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        // The line is broken only by this call, so its start and length can be read only after it.
        line.setLineWidth(rect.width());
        ++lines;
        if (p) {
            QString piece = text.mid(line.textStart(), line.textLength());
            // The last permitted line takes all the text that is left, and elidedText() cuts that
            // to the width. When the text ends on this line it is drawn whole.
            if (lines == maxLines && line.textStart() + line.textLength() < text.size())
                piece = fm.elidedText(text.mid(line.textStart()), Qt::ElideRight, rect.width());
            p->setFont(font);
            p->drawText(QRect(rect.left(), y, rect.width(), fm.height()),
                        Qt::AlignLeft | Qt::AlignVCenter, piece.trimmed());
        }
        y += fm.height();
    }
    layout.endLayout();
    return lines;
}

void paintRowIndex(QPainter* p, const QRect& rect, int row, const QFont& font) {
    p->setFont(font);
    p->setPen(Qt::black);
    p->drawText(rect, Qt::AlignCenter, QString::number(row + 1) + QLatin1Char('.'));
}

void paintForwardIcon(QPainter* p, const QRect& rect) {
    const QPixmap pm = user_interface::assetPixmap(
        QStringLiteral("assets/icons/solar_broken_line_icons/forward_right.png"),
        QSizeF(rect.size()), QColor(user_interface::colors::red), p->device()->devicePixelRatioF());
    if (!pm.isNull()) p->drawPixmap(rect, pm);
}

UserListItem::UserListItem(user_interface::Scale scale, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent) {}

int UserListItem::_rowHeight() const {
    return _y(2 * kPadding) + QFontMetrics(nameFont()).height() +
           QFontMetrics(smallFont()).height() + _y(4);
}

// At scale 1 a row of 450 gives 200 - 16 = 184. The dot and its gap take 14 of those 16, so the
// name ends 2 pixels before its column does.
int UserListItem::_nameWidth(int rowWidth) const {
    return column(QRect(0, 0, rowWidth, 1), 1).second - _x(16);
}

QSize UserListItem::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model =
        dynamic_cast<const user_interface::PagedListModel<UserData>*>(index.model());
    // A row of another model, or one past the loaded records, has no name to measure and gets the
    // base class's size.
    if (!model || index.row() >= model->size()) return PaintedRowDelegate::sizeHint(option, index);
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    // An empty name measures 0 lines but still gets the room of one.
    const int lines = std::max(1, paintWrapped(nullptr, QRect(0, 0, _nameWidth(width), 1),
                                               model->at(index.row()).fullName, nameFont(), 3));
    return QSize(width, _y(2 * kPadding) + lines * QFontMetrics(nameFont()).height() +
                            QFontMetrics(smallFont()).height() + _y(4));
}

QRect UserListItem::actionRect(const QRect& rect) const {
    const auto [left, width] = column(rect, 3);
    const int side = _x(24);
    return QRect(left + (width - side) / 2, rect.center().y() - side / 2, side, side);
}

void UserListItem::_paintRecord(QPainter* p, const QRect& rect, const UserData& user,
                                const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setClipRect(rect);
    {
        const auto [left, width] = column(rect, 0);
        paintRowIndex(p, QRect(left, rect.top(), width, rect.height()), index.row(), indexFont());
    }
    {
        auto [left, width] = column(rect, 1);
        const int dot = _x(8);
        if (user.online == 1) {
            p->setPen(Qt::NoPen);
            p->setBrush(QColor(user_interface::colors::green));
            p->drawEllipse(QRect(left, rect.top() + _y(kPadding) + _y(5), dot, dot));
        }
        // Shifted whether or not the dot was drawn, so the names of all agents line up.
        left += dot + _x(6);
        width -= dot + _x(6);
        p->setPen(Qt::black);
        const int nameLines = paintWrapped(
            p, QRect(left, rect.top() + _y(kPadding), _nameWidth(rect.width()), rect.height()),
            user.fullName, nameFont(), 3);
        // The e-mail follows the lines really drawn: three lines of 17 pixels under a padding of
        // 10 put it 61 below the row's top.
        const int below = rect.top() + _y(kPadding) + nameLines * QFontMetrics(nameFont()).height();
        p->setPen(QColor(user_interface::colors::muted));
        _paintLine(p, QRect(left, below, width - _x(4), QFontMetrics(smallFont()).height()),
                   user.email, smallFont(), QColor(user_interface::colors::muted));
    }
    {
        const auto [left, width] = column(rect, 2);
        _paintLine(p, QRect(left, rect.top(), width, rect.height()), user.role, smallFont(),
                   Qt::black, Qt::AlignCenter);
    }
    paintForwardIcon(p, actionRect(rect));
    p->setPen(QPen(QColor::fromRgba(user_interface::colors::divider), 1));
    p->drawLine(rect.bottomLeft(), rect.bottomRight());
    p->restore();
}

}  // namespace chatting

#include "moc_user_list_item.cpp"
