#pragma once

#include <QPointer>

#include "dashboard/presentation/blocs/dashboard_list/dashboard_list_bloc.h"
#include "dashboard/presentation/screens/dashboard_list/dashboard_list_screen.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"

namespace dashboard {

// A list screen over the holder `bloc`: its events go to the holder, its rows (the
// search's while one is shown, else the plain list's) to a model the screen owns, drawn
// by `delegate`. `params` gives the title and the empty view's words.
template <class Spec>
DashboardListScreen* makeDashboardListScreen(DashboardListBloc<Spec>* bloc,
                                             DashboardListScreen::Params params,
                                             QAbstractItemDelegate* delegate, QWidget* parent) {
    using Record = typename Spec::Record;
    using Bloc = DashboardListBloc<Spec>;
    using Key = decltype(Spec::keyOf(std::declval<const Record&>()));
    auto* model = new user_interface::PagedListModel<Record, Key>(
        [](const Record& r) { return Spec::keyOf(r); });
    QPointer<Bloc> holder(bloc);
    params.model = model;
    params.delegate = delegate;
    params.refresh = [holder] {
        if (holder) holder->add(RefreshListEvent<Spec>{});
    };
    params.nextPage = [holder] {
        if (holder) holder->add(GetListEvent<Spec>{});
    };
    params.search = [holder](const QString& keyword, bool isNew) {
        if (holder) holder->add(SearchListEvent<Spec>{keyword, isNew});
    };
    auto* screen = new DashboardListScreen(std::move(params), parent);
    // The rows last shown: a state carrying the very same rows changes nothing in the model.
    using Rows = typename DashboardListData<Spec>::Rows;
    auto shown = std::make_shared<Rows>();
    const auto show = [screen, model, shown](const typename Bloc::State& state) {
        const auto& d =
            std::visit([](const auto& s) -> const DashboardListData<Spec>& { return s; }, state);
        DashboardListView view;
        view.plainRows = int(d.rows.size());
        view.searchRows = int(d.searchRows.size());
        view.loading = std::holds_alternative<ListLoading<Spec>>(state);
        view.refreshing = std::holds_alternative<ListRefreshing<Spec>>(state);
        view.searchLoading = std::holds_alternative<SearchListLoading<Spec>>(state);
        view.searchLoaded = std::holds_alternative<SearchListLoaded<Spec>>(state);
        const bool search = !d.searchRows.empty() || view.searchLoading;
        view.failed = std::holds_alternative<ListError<Spec>>(state) ||
                      std::holds_alternative<SearchListError<Spec>>(state);
        view.atEnd = search ? d.searchReachedMax : d.hasReachedMax;
        const auto& rows = search ? d.searchRows : d.rows;
        // A next page adds its rows under those shown and a changed record is replaced
        // where it stands (the view stays where the agent reads); anything else shows the
        // rows anew.
        const bool same = rows.sharesWith(*shown) && model->size() == int(rows.size());
        // A next page of a long list: the rows shown are the very first rows (shared,
        // not compared again) and the page's rows follow.
        bool appended = false;
        bool updated = false;
        if constexpr (foundation::isChunkedList<Rows>) {
            appended = !same && model->size() > 0 && model->size() == int(shown->size()) &&
                       rows.startsWith(*shown);
            if (appended) model->append(rows.mid(model->size()));
            // A record changed where it stands (a live update): only the rows outside the
            // runs both lists share are compared.
            if (!same && !appended && model->size() == int(shown->size())) {
                std::vector<qsizetype> changed;
                bool keys = rows.forEachRowNotSharedWith(
                    *shown, [&changed](qsizetype i) { changed.push_back(i); });
                for (std::size_t k = 0; keys && k < changed.size(); ++k)
                    keys = Spec::keyOf(model->at(int(changed[k]))) == Spec::keyOf(rows[changed[k]]);
                if (keys) {
                    for (const qsizetype i : changed)
                        if (!(model->at(int(i)) == rows[i])) model->replace(rows[i]);
                    updated = true;
                }
            }
        }
        *shown = rows;
        if (!same && !appended && !updated) {
            bool prefix = model->size() <= int(rows.size());
            for (int i = 0; prefix && i < model->size(); ++i)
                prefix = Spec::keyOf(model->at(i)) == Spec::keyOf(rows[std::size_t(i)]);
            if (prefix && model->size() > 0) {
                for (int i = 0; i < model->size(); ++i)
                    if (!(model->at(i) == rows[std::size_t(i)]))
                        model->replace(rows[std::size_t(i)]);
                model->append(QList<Record>(std::next(rows.begin(), model->size()), rows.end()));
            } else {
                model->setItems(QList<Record>(rows.begin(), rows.end()));
            }
        }
        screen->setView(view);
        if (view.searchLoaded && d.searchRows.empty() && !d.rows.empty()) screen->searchCleared();
    };
    show(bloc->state());
    bloc->listen(screen, show);
    return screen;
}

}  // namespace dashboard
