#pragma once

#include <functional>
#include <vector>

#include "user_interface/presentation/widgets/text_fields/searchable_dropdown.h"

namespace chatting {

// The group picker of the customer list's filter sheet: the kit's dropdown over the
// groups, each as {id, name}. The field starts with the selected group's name (empty,
// showing the hint, for the "All" group); every change of the text filters the list; the
// clear icon shows only with text and opens the list; the arrow toggles it 300 ms after
// the press; the list is 150 high, right under the field.
using SearchableDropdown = user_interface::SearchableDropdown;

SearchableDropdown* makeGroupDropdown(
    const QString& hint, std::vector<SearchableDropdown::Item> groups,
    const SearchableDropdown::Item& selected,
    std::function<void(const SearchableDropdown::Item&)> onChanged, QWidget* parent);

}  // namespace chatting
