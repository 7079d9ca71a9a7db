#include "dashboard/presentation/blocs/campaign_bloc.h"

namespace dashboard {

void CampaignBloc::updateACampaign(const Campaign& campaign, const Count& count) {
    auto patched = [&](foundation::SharedList<Campaign>& rows) {
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].id != campaign.id) continue;
            if (rows[i].count == count) return false;
            rows.edit()[i].count = count;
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
