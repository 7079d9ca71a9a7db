#include "dashboard/presentation/blocs/campaign_bloc.h"

namespace dashboard {

void CampaignBloc::updateACampaign(const Campaign& campaign, const Count& count) {
    auto patched = [&](std::vector<Campaign>& rows) {
        for (Campaign& row : rows) {
            if (row.id != campaign.id) continue;
            if (row.count == count) return false;
            row.count = count;
            return true;
        }
        return false;
    };
    // The state keeps its kind (a page on its way stays on its way).
    State next = state();
    const bool changed = std::visit(
        [&](auto& s) { return s.searchRows.empty() ? patched(s.rows) : patched(s.searchRows); },
        next);
    if (changed) emit(std::move(next));
}

}  // namespace dashboard
