#pragma once

#include <vector>

#include "dashboard/data/models/order/order.h"

class QWidget;

namespace dashboard {

class CustomerTextList;

// The notes sheet of an order: each status note's text, one under the other with
// dividers between them; no notes, or exactly one without text, reads "No note".
CustomerTextList* makeOrderNotes(const std::vector<NoteHistory>& notes, QWidget* parent);

}  // namespace dashboard
