#pragma once

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

#include "user_interface/presentation/localization/user_interface_strings.h"

class QFrame;
class QLabel;
class QWidget;

namespace user_interface {

// What the dashboard's copy of the customer summary views does differently from the
// calling one, and the page's scale.
struct CustomerTabOptions {
    bool vietnamese = true;
    bool dashboard = false;
    std::function<qreal(qreal)> sy = [](qreal v) { return v; };
    std::function<qreal(qreal)> sx = [](qreal v) { return v; };
};

namespace summary {

// The kit's texts in Vietnamese or English.
const UserInterfaceStrings& summaryStrings(bool vietnamese);

// An amount of money grouped by thousands with "." and no decimal part (rounded).
QString formatMoney(double amount);

// A tool tip that shows server text as it is: Qt reads tool tips as markup when they
// look like it, so the text goes in escaped.
QString plainToolTip(const QString& text);

// A plain-text table cell that never widens its row; `lines` > 1 wraps.
QLabel* cell(const QString& text, bool bold, QWidget* parent, int lines = 1);

QFrame* divider(QWidget* parent);

// A row of cells whose widths stand in the given proportions.
QWidget* row(const QList<QWidget*>& cells, const QList<int>& stretch, QWidget* parent);

// An orange panel with rounded corners that the summary's blocks sit in.
QWidget* orangePanel(const QString& objectName, const CustomerTabOptions& options,
                     QWidget* parent = nullptr);

// Plain text wrapped over at most `maxLines` lines, the last one cut with an ellipsis.
class ClampedText : public QWidget {
    Q_OBJECT
  public:
    ClampedText(QString text, int maxLines, QWidget* parent = nullptr);
    QString text() const { return _text; }
    // The lines as drawn at the current width (the last one elided when cut).
    QStringList shownLines() const { return _lines(width()); }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QStringList _lines(int width) const;

    QString _text;
    int _maxLines;
};

}  // namespace summary

}  // namespace user_interface
