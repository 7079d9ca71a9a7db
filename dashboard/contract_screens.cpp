/*
 * Builds the contract list and the check-in list as screens over a given bloc, and opens either
 * one as a full page. Each screen gets a delegate that paints its cards and a row tap filter that
 * asks the same delegate what lies under the pointer, so drawing and hit testing share one
 * geometry. A tap then goes from the row's index to the record and on to a customer page, a
 * profile, a file or a picture. Titles, empty messages and card texts are fetched through a shared
 * pointer to the screen when they are needed.
 */
#include "dashboard/contract_screens.h"

#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QUrl>
#include <memory>

#include "core/base/core_controller.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "dashboard/presentation/blocs/check_in/check_in_bloc.h"
#include "dashboard/presentation/blocs/contract/contract_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_binding.h"
#include "dashboard/presentation/widgets/cards/check_in/check_in_card_delegate.h"
#include "dashboard/presentation/widgets/cards/contract/contract_card_delegate.h"
#include "dashboard/presentation/widgets/cards/shimmer/card_shimmers.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/launch/url_launcher.h"
#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

// The texts of the language in force where `where` is shown (the screen is made before
// its texts are asked, so it is reached through a holder filled once it exists).
using Where = std::shared_ptr<QPointer<QWidget>>;
// A missing holder, a screen not yet made and one already destroyed all lead to the same lookup
// with null, because QPointer clears itself when its widget dies.
const user_interface::DashboardStrings& strings(const Where& where) {
    return ModuleLocalization::of(where ? where->data() : nullptr);
}

// Hands a left-button release on the list's rows to `onTap` (row, position in the view).
class RowTaps : public QObject {
  public:
    // The list is the parent, so the filter dies with it and the raw list pointer stays good for
    // as long as the filter can be called.
    RowTaps(QListView* list, std::function<void(const QModelIndex&, const QPoint&)> onTap)
        : QObject(list), _list(list), _onTap(std::move(onTap)) {
        // A scroll area gets its mouse events on the viewport, so a filter on the list itself
        // would miss the releases on rows.
        list->viewport()->installEventFilter(this);
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease && watched == _list->viewport()) {
            const auto* m = static_cast<QMouseEvent*>(e);
            // The event's position is already in viewport coordinates, which is what indexAt
            // expects. A release below the last row gives an invalid index and is not reported.
            const QModelIndex index = _list->indexAt(m->position().toPoint());
            if (m->button() == Qt::LeftButton && index.isValid())
                _onTap(index, m->position().toPoint());
        }
        // The event is passed on after a tap as well, so the list keeps its own handling of the
        // mouse.
        return QObject::eventFilter(watched, e);
    }

  private:
    QListView* _list;
    std::function<void(const QModelIndex&, const QPoint&)> _onTap;
};

// Gives the record behind an index, or null when the index belongs to another kind of model or its
// row lies past the loaded records. The pointer refers to what the model holds and is not a copy,
// so use it at once and do not keep it across a change of the model.
template <class Record>
const Record* recordAt(const QModelIndex& index) {
    const auto* model = dynamic_cast<const user_interface::PagedListModel<Record>*>(index.model());
    return model && index.row() < model->size() ? &model->at(index.row()) : nullptr;
}

// Without a registered controller the tap does nothing.
void openUser(QWidget* context, const core::User& user) {
    if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
        controller->onViewUserDetail(context, user.avatar, user.fullName, user.id, user.username);
}

// A contract's file: only a web address goes to the system's opener.
void openFile(QWidget* context, const QString& link) {
    const QUrl url(link.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    const bool web = url.isValid() && !url.host().isEmpty() &&
                     (scheme == QLatin1String("https") || scheme == QLatin1String("http"));
    // The launcher is called only for a web address, and a launch that fails shows the same toast
    // as a refused link.
    if (!web || !foundation::UrlLauncher::open(url))
        user_interface::MyToast::show(ModuleLocalization::of(context).linkNotOpened,
                                      user_interface::MyToastType::fail);
}

}  // namespace

DashboardListScreen* makeContractList(DashboardListBloc<ContractListSpec>* bloc, QWidget* parent) {
    // Made before the delegate because the lambdas capture it by copy. The copies share one
    // QPointer, so setting the screen once, after it exists, reaches all of them.
    const Where where = std::make_shared<QPointer<QWidget>>();
    auto* delegate = new ContractCardDelegate(
        user_interface::Scale::current(),
        [where]() -> const user_interface::DashboardStrings& { return strings(where); });
    auto* screen = makeDashboardListScreen<ContractListSpec>(
        bloc,
        {.title = [where] { return strings(where).contract; },
         .emptyMessage =
             [where](bool withKeyword) {
                 return withKeyword ? strings(where).checkAgainOrCreateContract
                                    : strings(where).pleaseCreateANewContract;
             },
         .placeholder = [](QWidget* parent) { return new ContractShimmer(parent); }},
        delegate, parent);
    *where = screen;
    screen->setObjectName(QStringLiteral("ContractList"));
    screen->list()->setUniformItemSizes(false);  // a card grows with its files
    QListView* list = screen->list();
    new RowTaps(list, [list, delegate](const QModelIndex& index, const QPoint& at) {
        const Contract* c = recordAt<Contract>(index);
        if (!c) return;
        // The row's visual rectangle and the tap are both in viewport coordinates, so scrolling
        // needs no correction here.
        const ContractCardArea area = delegate->areaAt(*c, list->visualRect(index), at);
        switch (area.kind) {
            case ContractCardArea::customer:
                if (c->customer.id < 0) return;  // a contract without its customer
                if (auto* opener =
                        foundation::Locator::instance().tryGet<core::DashboardScreenOpener>())
                    opener->openCustomerDetail(list, c->customer.id, c->customer.name);
                return;
            case ContractCardArea::file:
                // For a file area the link is the position in this same contract's files: 0 opens
                // the first one.
                openFile(list, c->file[std::size_t(area.link)]);
                return;
            case ContractCardArea::creator:
                openUser(list, c->createdBy);
                return;
            case ContractCardArea::updater:
                openUser(list, c->updatedBy);
                return;
            // A tap on a part of the card without an action ends here.
            case ContractCardArea::none:
                return;
        }
    });
    return screen;
}

DashboardListScreen* makeCheckInList(DashboardListBloc<CheckInListSpec>* bloc, QWidget* parent) {
    // Filled after the screen is made, as in makeContractList. The shimmer's title also reads
    // through it, so the holder has to be captured by the placeholder factory too.
    const Where where = std::make_shared<QPointer<QWidget>>();
    auto* delegate = new CheckInCardDelegate(
        user_interface::Scale::current(),
        [where]() -> const user_interface::DashboardStrings& { return strings(where); });
    auto* screen = makeDashboardListScreen<CheckInListSpec>(
        bloc,
        {.title = [where] { return strings(where).checkIn; },
         .emptyMessage =
             [where](bool withKeyword) {
                 return withKeyword ? strings(where).noDataFound : strings(where).noData;
             },
         .placeholder =
             [where](QWidget* parent) {
                 return new CheckInShimmer([where] { return strings(where).checkIn; }, parent);
             }},
        delegate, parent);
    *where = screen;
    screen->setObjectName(QStringLiteral("CheckInList"));
    QListView* list = screen->list();
    new RowTaps(list, [list, delegate](const QModelIndex& index, const QPoint& at) {
        const CheckIn* c = recordAt<CheckIn>(index);
        // Only the picture reacts; a tap elsewhere on the row, or on a row without a record, is
        // ignored.
        if (!c || !delegate->pictureRect(list->visualRect(index)).contains(at)) return;
        const QUrl url(c->image);
        if (url.isValid() &&
            (url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http")))
            user_interface::ImageViewerOpener::viewImage(list, {.url = c->image});
    });
    return screen;
}

void openContractList(QWidget* context) {
    auto* bloc = foundation::Scope::of(context).findOrBuild<DashboardListBloc<ContractListSpec>>();
    // With no holder in reach there is nothing to list, so no page is pushed.
    if (!bloc) return;
    pushCustomerPage(context, makeContractList(bloc, nullptr), QStringLiteral("ContractList"));
}

void openCheckInList(QWidget* context) {
    auto* bloc = foundation::Scope::of(context).findOrBuild<DashboardListBloc<CheckInListSpec>>();
    if (!bloc) return;
    pushCustomerPage(context, makeCheckInList(bloc, nullptr), QStringLiteral("CheckInList"));
}

}  // namespace dashboard
