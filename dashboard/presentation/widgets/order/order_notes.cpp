/*
 * Turns an order's note history into the lines of a CustomerTextList, in the order given, and
 * passes along the localized text for an empty list.
 */
#include "dashboard/presentation/widgets/order/order_notes.h"

#include "dashboard/presentation/widgets/customer/customer_text_list.h"
#include "user_interface/presentation/localization/dashboard_strings.h"

namespace dashboard {

CustomerTextList* makeOrderNotes(const std::vector<NoteHistory>& notes, QWidget* parent) {
    QStringList lines;
    // A blank note among several still gets its line.
    const bool onlyEmpty = notes.size() == 1 && notes.front().note.isEmpty();
    if (!onlyEmpty)
        for (const NoteHistory& n : notes) lines << n.note;
    return new CustomerTextList(lines, ModuleLocalization::of(parent).noNote, parent);
}

}  // namespace dashboard
