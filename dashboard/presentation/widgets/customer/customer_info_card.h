#pragma once

#include <QRect>
#include <functional>

#include "core/data/customers/customer.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace dashboard {

// Where the parts of one customer card lie, for a card of a given width: the painter, the
// row's height and the taps all read this one layout.
struct CustomerCardLayout {
    QRect card;      // the white card inside the row's margin
    QRect name;      // the name line
    QRect phone;     // the first number's line (empty: no number)
    QRect address;   // the display address, wrapped (empty: none)
    QRect history;   // the history block (empty: no history)
    QRect note;      // the note block (empty: no note with content)
    int height = 0;  // the row's height
};

// The parts of a card a tap can reach, the innermost first.
enum class CustomerCardPart { card, phone, history, note };

// One row of the customer list: a white rounded card with the name, the first number (as
// every view shows it: masked), the display address, the first history line and the first
// note, with "•••" where there are more. Rows are as tall as what they show.
class CustomerInfoCard : public user_interface::RecordRowDelegate<core::Customer> {
    Q_OBJECT
  public:
    explicit CustomerInfoCard(QObject* parent = nullptr);

    // The number as shown (masked by the signed-in agent's options).
    std::function<QString(const QString&)> maskPhone;
    // In picker mode the card's inner taps are off.
    bool isPicking = false;

    CustomerCardLayout layoutOf(const core::Customer& customer, const QRect& row) const;
    CustomerCardPart partAt(const core::Customer& customer, const QRect& row,
                            const QPoint& at) const;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  protected:
    int _rowHeight() const override { return _y(160); }
    void _paintRecord(QPainter* p, const QRect& rect, const core::Customer& c,
                      const QModelIndex& index) const override;

  private:
    int _lineHeight() const;
    QFont _nameFont() const;
    QFont _textFont() const;
    QFont _titleFont() const;
};

// The first note's text when the card shows a note block ("" when it shows none).
QString firstNoteOf(const core::Customer& customer);

}  // namespace dashboard
