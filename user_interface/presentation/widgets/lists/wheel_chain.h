#pragma once

class QAbstractScrollArea;

namespace user_interface {

// Lets the mouse wheel over the lists and boxes that scroll inside `page` move `page`
// once they can scroll no further that way (at the end of an inner list the wheel goes
// on down the page, at its top up the page). The inner ones keep the wheel while they
// can still move.
void chainWheelTo(QAbstractScrollArea* page);

}  // namespace user_interface
