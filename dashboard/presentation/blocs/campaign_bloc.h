#pragma once

#include "dashboard/domain/repositories/campaign_repositories.h"
#include "dashboard/presentation/blocs/dashboard_list/dashboard_list_bloc.h"

namespace dashboard {

struct CampaignListSpec {
    using Record = Campaign;
    using Repository = CampaignRepository;
    static constexpr std::string_view kTypeName = "CampaignBloc";
    static constexpr const char* kListKey = "campaigns";
    static qint64 keyOf(const Record& r) { return r.id; }
    static QCoro::Task<core::MetaListResponse<Record>> fetch(Repository& r, int page,
                                                             QString keyword) {
        return r.getCampaignList(page, user_interface::searchOf(keyword));
    }
};

// The older campaign list ("/campaign"), paged, searched on the server and kept between
// runs; a card patches the counters it fetched into its campaign.
class CampaignBloc : public DashboardListBloc<CampaignListSpec> {
  public:
    using DashboardListBloc::DashboardListBloc;

    // The campaign with `campaign`'s id gets `count` (in the search results when there
    // are some, else in the plain list); nothing changes for an unlisted campaign or the
    // same counters.
    void updateACampaign(const Campaign& campaign, const Count& count);
};

}  // namespace dashboard
