/*
 * Connects the campaign holder, the counters and a card painter to a shared list screen. The cards
 * are painted rather than built as widgets, so the list's viewport stands in for them: a timer
 * repaints it while counters load, and an event filter on it turns a mouse release into a hit test
 * against the painted card.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/campaign_list.h"

#include <QListView>
#include <QMouseEvent>
#include <QTimer>
#include <QVBoxLayout>

#include "core/base/core_controller.h"
#include "dashboard/presentation/blocs/campaign_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_binding.h"
#include "dashboard/presentation/widgets/campaign/campaign_info_card.h"
#include "dashboard/presentation/widgets/cards/shimmer/card_shimmers.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"

namespace dashboard {

// The card takes the counters, and the screen takes the card, so they are made in that order. The
// texts are passed as functions, which read the language each time they are called.
CampaignList::CampaignList(QWidget* parent) : QWidget(parent) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("CampaignList"));
    auto& scope = foundation::Scope::of(this);
    auto* bloc = scope.findOrBuild<CampaignBloc>();
    _counters = new CampaignCounters(scope.findOrBuild<CampaignRepository>(), bloc, this);
    const bool vi = ModuleLocalization::of(this).isVietnamese();
    _card = new CampaignInfoCard(_counters, vi);
    DashboardListScreen::Params params;
    params.title = [this] { return ModuleLocalization::of(this).program; };
    params.emptyMessage = [this](bool withKeyword) {
        const auto& t = ModuleLocalization::of(this);
        return withKeyword ? t.checkAgainOrCreateCampaign : t.pleaseCreateANewCampaign;
    };
    params.searchHint = [this] { return ModuleLocalization::of(this).inputSearchKeywords; };
    params.placeholder = [](QWidget* parent) { return new CampaignShimmer(parent); };
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Without a campaign holder the page stays empty: _screen and _bounce remain null, and none of
    // the connections below, which use both, are made.
    if (!bloc) return;
    _screen = makeDashboardListScreen(static_cast<DashboardListBloc<CampaignListSpec>*>(bloc),
                                      std::move(params), _card, this);
    column->addWidget(_screen);
    // The dots of the counters on their way move; the cards are drawn again meanwhile.
    _bounce = new QTimer(this);
    // 60 ms gives roughly 16 repaints a second while the timer runs.
    _bounce->setInterval(60);
    connect(_bounce, &QTimer::timeout, this, [this] { _screen->list()->viewport()->update(); });
    connect(_counters, &CampaignCounters::changed, this, [this] {
        // The repaint follows even when the timer has just stopped, since the last counters to
        // arrive still have to be drawn.
        if (!_counters->anyLoading()) _bounce->stop();
        _screen->list()->viewport()->update();
    });
    // The check waits for the next turn of the event loop, so the other handlers of the reset have
    // run before anyLoading() is asked. With `this` as context, a page closed in between cancels
    // it.
    connect(_screen->list()->model(), &QAbstractItemModel::modelReset, this, [this] {
        QTimer::singleShot(0, this, [this] {
            if (_counters->anyLoading()) _bounce->start();
        });
    });
    // The same check once at opening, for loading that began without a later model reset.
    QTimer::singleShot(0, this, [this] {
        if (_counters->anyLoading()) _bounce->start();
    });
    // Mouse events of a scrolling view arrive at its viewport, so the filter sits there and not on
    // the list.
    _screen->list()->viewport()->installEventFilter(this);
}

// The event is passed on in every case, so the list still handles the release itself.
bool CampaignList::eventFilter(QObject* watched, QEvent* event) {
    // A tap on the creator's or the owner's line opens that person's profile.
    if (event->type() != QEvent::MouseButtonRelease || !_screen ||
        watched != _screen->list()->viewport())
        return QWidget::eventFilter(watched, event);
    auto* list = _screen->list();
    const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
    const QModelIndex index = list->indexAt(at);
    const auto* model =
        dynamic_cast<const user_interface::PagedListModel<Campaign, qint64>*>(list->model());
    // Rows at or past size() have no campaign behind them: with 20 campaigns, rows 0 to 19 pass
    // and row 20 is left alone.
    if (!index.isValid() || !model || index.row() >= model->size())
        return QWidget::eventFilter(watched, event);
    // The card's rectangle and the tap point are both in viewport coordinates, so scrolling needs
    // no correction.
    const auto person = _card->personAt(list->visualRect(index), at, model->at(index.row()));
    // A tap beside the names gives no person, and a negative id opens nothing; id 0 is accepted.
    if (person && person->id >= 0)
        if (auto* core = foundation::Locator::instance().tryGet<core::CoreController>())
            core->onViewUserDetail(this, person->avatar, person->fullName, person->id,
                                   person->username, QVariant());
    return QWidget::eventFilter(watched, event);
}

}  // namespace dashboard

#include "moc_campaign_list.cpp"
