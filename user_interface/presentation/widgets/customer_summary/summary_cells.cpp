/*
 * Supplies the building blocks the customer summary widgets share: money and tooltip text, cells,
 * rows, dividers, the orange panel, and a text widget that cuts itself off after a set number of
 * lines. Cells and ClampedText ignore their own width, so the stretch factors given to row()
 * decide the columns. In ClampedText both the height calculation and the painting go through
 * _lines(), which keeps the reserved space and the drawn lines in step.
 */
#include "user_interface/presentation/widgets/customer_summary/summary_cells.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTextLayout>
#include <cmath>

#include "user_interface/utils/color.h"

namespace user_interface::summary {

const UserInterfaceStrings& summaryStrings(bool vietnamese) {
    return vietnamese ? UserInterfaceStrings::vi() : UserInterfaceStrings::en();
}

// Rounds to a whole number and groups by dots: 1234567.5 becomes 1234568, then 1234.568, then
// 1.234.568. Working from the right keeps the remaining insert positions valid. The sign is added
// last so it is not counted as a digit, and -0.4 gives 0 without a minus.
QString formatMoney(double amount) {
    const double rounded = std::round(amount);
    QString digits = QString::number(std::fabs(rounded), 'f', 0);
    for (int i = digits.size() - 3; i > 0; i -= 3) digits.insert(i, QLatin1Char('.'));
    return rounded < 0 ? QLatin1Char('-') + digits : digits;
}

// Escapes the text inside a rich text wrapper, so markup characters in the data appear literally.
// Empty text is returned as it is, leaving no tooltip.
QString plainToolTip(const QString& text) {
    if (text.isEmpty()) return text;
    return QStringLiteral("<qt>") + text.toHtmlEscaped() + QStringLiteral("</qt>");
}

// The lines argument just switches wrapping on above 1; it sets no limit. The ignored width policy
// lets a long text be cut instead of widening its column, and the tooltip holds the full text.
QLabel* cell(const QString& text, bool bold, QWidget* parent, int lines) {
    auto* label = new QLabel(parent);
    label->setObjectName(QStringLiteral("cell"));
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setWordWrap(lines > 1);
    label->setToolTip(plainToolTip(text));
    label->setMinimumWidth(0);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    if (bold) label->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return label;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(QColor::fromRgba(colors::divider).name()));
    return line;
}

QWidget* row(const QList<QWidget*>& cells, const QList<int>& stretch, QWidget* parent) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(8, 4, 8, 4);
    for (int i = 0; i < cells.size(); ++i) {
        cells[i]->setParent(w);
        // A cell without an entry in stretch gets a factor of 1.
        h->addWidget(cells[i], stretch.value(i, 1));
    }
    return w;
}

QWidget* orangePanel(const QString& objectName, const CustomerTabOptions& options,
                     QWidget* parent) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    // QLabel and the dividers are QFrames too, so the selector names this object; a bare QFrame
    // rule would fill them as well.
    panel->setStyleSheet(QStringLiteral("QFrame#%1 { background: %2; border-radius: %3px; }")
                             .arg(objectName, QColor::fromRgba(colors::brand).name())
                             .arg(int(options.sx(10))));
    return panel;
}

// A limit below 1 counts as 1, because _lines() stops on reaching _maxLines - 1 and would not stop
// for 0. The height-for-width flag makes layouts ask heightForWidth().
ClampedText::ClampedText(QString text, int maxLines, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _maxLines(std::max(1, maxLines)) {
    setObjectName(QStringLiteral("clampedText"));
    setToolTip(plainToolTip(_text));
    QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QStringList ClampedText::_lines(int width) const {
    QStringList out;
    if (_text.isEmpty() || width <= 0) return out;
    const QFontMetrics fm(font());
    QTextLayout layout(_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (;;) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        // With a limit of 3, two lines are taken as laid out and the third receives everything
        // left, elided if it does not fit.
        if (out.size() == _maxLines - 1) {
            // The last allowed line takes the rest of the text, elided.
            const QString rest = _text.mid(line.textStart()).simplified();
            out << fm.elidedText(rest, Qt::ElideRight, width);
            break;
        }
        out << _text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

int ClampedText::heightForWidth(int width) const {
    // Empty text still reserves one line.
    const int lines = std::max<int>(1, int(_lines(width).size()));
    return lines * QFontMetrics(font()).lineSpacing();
}

QSize ClampedText::sizeHint() const {
    const QFontMetrics fm(font());
    // Before the widget has a width, 200 pixels stand in for it.
    return QSize(fm.horizontalAdvance(_text), heightForWidth(width() > 0 ? width() : 200));
}

QSize ClampedText::minimumSizeHint() const { return QSize(0, QFontMetrics(font()).lineSpacing()); }

void ClampedText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(palette().color(QPalette::WindowText));
    const QFontMetrics fm(font());
    // drawText() places the baseline at y, so the first line starts one ascent down.
    int y = fm.ascent();
    for (const QString& line : _lines(width())) {
        p.drawText(0, y, line);
        y += fm.lineSpacing();
    }
}

}  // namespace user_interface::summary

#include "moc_summary_cells.cpp"
