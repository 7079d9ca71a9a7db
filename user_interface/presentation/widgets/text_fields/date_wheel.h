#pragma once

#include <QDate>
#include <QWidget>

class QSpinBox;

namespace user_interface {

// Day, month and year wheels. Every movement reports the date shown, kept inside
// [firstDate, lastDate] (a side left invalid is unbounded).
class DateWheel : public QWidget {
    Q_OBJECT
  public:
    DateWheel(QDate initial, QDate firstDate, QDate lastDate, int fontPx,
              QWidget* parent = nullptr);

    QDate date() const { return _date; }
    QDate firstDate() const { return _first; }
    QDate lastDate() const { return _last; }
    // Moves the wheels as a user would (the date is bounded first).
    void moveTo(QDate date);

  Q_SIGNALS:
    void dateChanged(QDate date);

  private:
    QDate _bounded(QDate d) const;
    void _show(QDate d);
    void _wheelMoved();

    QDate _first, _last, _date;
    QSpinBox* _day;
    QSpinBox* _month;
    QSpinBox* _year;
    bool _updating = false;
};

}  // namespace user_interface
