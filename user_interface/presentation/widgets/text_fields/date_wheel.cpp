/*
 * Three number boxes edit one date that is kept between two optional limits. A change in a box
 * runs _wheelMoved, which builds a real date and hands it to moveTo; that bounds it, writes it
 * back to the boxes and emits dateChanged only if it differs from the stored date. While _show
 * writes the boxes, _updating keeps their signals from starting the same round again.
 */
#include "user_interface/presentation/widgets/text_fields/date_wheel.h"

#include <QHBoxLayout>
#include <QSpinBox>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"

namespace user_interface {

DateWheel::DateWheel(QDate initial, QDate firstDate, QDate lastDate, int fontPx, QWidget* parent)
    : QWidget(parent), _first(firstDate), _last(lastDate) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    auto make = [&](int lo, int hi) {
        auto* s = new QSpinBox(this);
        s->setRange(lo, hi);
        s->setAlignment(Qt::AlignCenter);
        s->setFont(interFont(fontPx, QFont::Medium));
        s->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        s->setMinimumHeight(fontPx * 3);
        s->setStyleSheet(
            QStringLiteral("QSpinBox { color: black; background: white; border: none; "
                           "border-top: 1px solid rgba(0,0,0,30); border-bottom: 1px "
                           "solid rgba(0,0,0,30); }"));
        row->addWidget(s, 1);
        return s;
    };
    _day = make(1, 31);
    _month = make(1, 12);
    _year = make(_first.isValid() ? _first.year() : 1, _last.isValid() ? _last.year() : 9999);
    _day->setObjectName(QStringLiteral("day"));
    _month->setObjectName(QStringLiteral("month"));
    _year->setObjectName(QStringLiteral("year"));
    _date = _bounded(initial.isValid() ? initial : QDate::currentDate());
    _show(_date);
    // Connected only after _date is set and shown, so building the wheel reports nothing; an owner
    // that needs the starting date must read date().
    for (QSpinBox* s : {_day, _month, _year})
        connect(s, &QSpinBox::valueChanged, this, &DateWheel::_wheelMoved);
}

QDate DateWheel::_bounded(QDate d) const {
    if (_first.isValid() && d < _first) return _first;
    if (_last.isValid() && d > _last) return _last;
    return d;
}

void DateWheel::_show(QDate d) {
    _updating = true;
    _year->setValue(d.year());
    _month->setValue(d.month());
    // The day range must fit the new month before the day is set. Going from 28 February to 31
    // March, a range still ending at 28 would cut 31 down to 28.
    _day->setRange(1, d.daysInMonth());
    _day->setValue(d.day());
    _updating = false;
}

void DateWheel::moveTo(QDate date) {
    if (!date.isValid()) return;
    const QDate d = _bounded(date);
    // Shown even when the bounded date equals _date: a box turned past a limit is pulled back, and
    // no signal follows.
    _show(d);
    if (d != _date) {
        _date = d;
        Q_EMIT dateChanged(d);
    }
}

void DateWheel::_wheelMoved() {
    if (_updating) return;
    const QDate firstOfMonth(_year->value(), _month->value(), 1);
    // Cuts the day to the new month: with 31 showing, a move from January to April gives min(31,
    // 30) = 30, where 31 April would be invalid and ignored by moveTo.
    const int day = qMin(_day->value(), firstOfMonth.daysInMonth());
    moveTo(QDate(_year->value(), _month->value(), day));
}

}  // namespace user_interface

#include "moc_date_wheel.cpp"
