/*
 * Fills in the kit dropdown's parameters for choosing a group and returns the new widget, created
 * under `parent`. The caller's list and callback are moved into the parameters, while the hint
 * comes from the caller and the not-found text from the localization reached through `parent`.
 */
#include "chatting/presentation/widgets/dropdown/group_dropdown.h"

#include "user_interface/presentation/localization/chatting_strings.h"

namespace chatting {

namespace {
constexpr int kListHeight = 150;
constexpr int kArrowDelayMs = 300;
}  // namespace

SearchableDropdown* makeGroupDropdown(
    const QString& hint, std::vector<SearchableDropdown::Item> groups,
    const SearchableDropdown::Item& selected,
    std::function<void(const SearchableDropdown::Item&)> onChanged, QWidget* parent) {
    const auto& t = ModuleLocalization::of(parent);
    SearchableDropdown::Params p;
    p.hint = hint;
    p.items = std::move(groups);
    // Compared by the localized name, not by id.
    p.text = selected.name == t.allGroupName ? QString() : selected.name;
    p.onSelected = std::move(onChanged);
    p.notFound = t.groupNotFound;
    p.filterOnEveryChange = true;
    p.clearOnlyWithText = true;
    p.clearOpensList = true;
    p.arrowDelayMs = kArrowDelayMs;
    p.listHeight = kListHeight;
    return new SearchableDropdown(std::move(p), parent);
}

}  // namespace chatting
