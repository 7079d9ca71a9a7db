#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/campaign_list.h"

#include <QListView>
#include <QTimer>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/campaign_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_binding.h"
#include "dashboard/presentation/widgets/campaign/campaign_info_card.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/dashboard_strings.h"

namespace dashboard {

CampaignList::CampaignList(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CampaignList"));
    auto& scope = foundation::Scope::of(this);
    auto* bloc = scope.findOrBuild<CampaignBloc>();
    _counters = new CampaignCounters(scope.findOrBuild<CampaignRepository>(), bloc, this);
    const bool vi = ModuleLocalization::of(this).isVietnamese();
    _card = new CampaignInfoCard(_counters, vi);
    DashboardListScreen::Params params;
    params.title = [this] {
        return ModuleLocalization::of(this).isVietnamese() ? QStringLiteral("Chương trình")
                                                           : QStringLiteral("Program");
    };
    params.emptyMessage = [this](bool withKeyword) {
        const bool vi = ModuleLocalization::of(this).isVietnamese();
        if (withKeyword)
            return vi ? QStringLiteral("Vui lòng kiểm tra lại thông tin hoặc tạo chiến dịch mới")
                      : QStringLiteral(
                            "Please check the information again or create a new campaign");
        return vi ? QStringLiteral("Vui lòng tạo chiến dịch mới")
                  : QStringLiteral("Please create a new campaign");
    };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    if (!bloc) return;
    _screen = makeDashboardListScreen(static_cast<DashboardListBloc<CampaignListSpec>*>(bloc),
                                      std::move(params), _card, this);
    column->addWidget(_screen);
    // The dots of the counters on their way move; the cards are drawn again meanwhile.
    _bounce = new QTimer(this);
    _bounce->setInterval(60);
    connect(_bounce, &QTimer::timeout, this, [this] { _screen->list()->viewport()->update(); });
    connect(_counters, &CampaignCounters::changed, this, [this] {
        if (!_counters->anyLoading()) _bounce->stop();
        _screen->list()->viewport()->update();
    });
    connect(_screen->list()->model(), &QAbstractItemModel::modelReset, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (_counters->anyLoading()) _bounce->start();
        });
    });
    QTimer::singleShot(0, this, [this] {
        if (_counters->anyLoading()) _bounce->start();
    });
}

}  // namespace dashboard

#include "moc_campaign_list.cpp"
