#pragma once

#include <QColor>
#include <QFont>
#include <QScrollArea>
#include <QStringList>
#include <optional>

class QLabel;

namespace dashboard {

// A list of texts shown one under the other with dividers between them: a customer's notes
// (`CustomerNotes`) or history lines (`CustomerHistory`). None: a placeholder; empty: the
// empty message.
class CustomerTextList : public QScrollArea {
    Q_OBJECT
  public:
    CustomerTextList(std::optional<QStringList> lines, QString emptyMessage,
                     QWidget* parent = nullptr);
    bool showsEmpty() const { return _empty; }

  private:
    bool _empty = false;
};

// The pieces of the customer views' rows.
namespace customer_rows {
// A plain-text label, wrapped, in `font` and `color`.
QLabel* text(const QString& value, QWidget* parent, QFont font, QColor color = Qt::black);
// A placeholder bar of `fraction` of the row.
QWidget* loadingBar(double fraction, QWidget* parent);
QFont valueFont();
}  // namespace customer_rows

}  // namespace dashboard
