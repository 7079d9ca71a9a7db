/*
 * Shows a list of tasks driven by a TaskListBloc: user actions and app events become bloc events,
 * and each new state comes back through _sync, which updates the model, then the visible page and
 * controls, then the paging watch. The widget itself keeps a few flags, such as _started, which
 * holds back paging until the list has been shown or refreshed. When the tasks are handed in
 * (givenMode), the search row, create button, pull to refresh and page loading are all off.
 */
#include "dashboard/presentation/widgets/list/tasks.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/presentation/blocs/task_list/task_list_bloc.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter_map.h"
#include "dashboard/presentation/widgets/buttons/filter_button.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"
#include "user_interface/presentation/widgets/lists/next_page_watch.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

// The next page is asked for this far (logical pixels) before the end of the list.
constexpr int kAheadPx = 512;

// Stands in for the list while it loads with no rows to show; the placeholder card is cut to the
// widget's height when there is less room than it wants.
class ShimmerRow : public QWidget {
  public:
    ShimmerRow(user_interface::Scale scale, QWidget* parent) : QWidget(parent), _scale(scale) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int side = user_interface::px(_scale.sx, 12);
        const int top = user_interface::px(_scale.sy, 12);
        const int h = user_interface::px(_scale.sy, 228);
        paintTaskShimmer(&p, QRect(side, top, width() - 2 * side, qMin(h, height() - top)), _scale);
    }

  private:
    user_interface::Scale _scale;
};

// A bar 48 wide and 4 high, centred across the widget, with 6 above and 6 below it in the fixed
// height of 16.
class Handle : public QWidget {
  public:
    explicit Handle(QWidget* parent) : QWidget(parent) { setFixedHeight(16); }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ticket_colors::black(15));
        p.drawRoundedRect(QRectF(width() / 2.0 - 24, 6, 48, 4), 2, 2);
    }
};

// An error counts as settled, so a failed load does not block the next request.
bool settled(const TaskListBloc& bloc) {
    return !bloc.is<TaskListLoading>() && !bloc.is<TaskListRefreshing>();
}

}  // namespace

Tasks::Tasks(Deps deps, Params params, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _p(std::move(params)) {
    std::optional<qint64> ticketId;
    if (_p.ticket) ticketId = _p.ticket->id;
    // Created before the widgets because givenMode(), which decides what gets built below, reads
    // the bloc's data.
    _bloc = new TaskListBloc(*_d.repository, ticketId, _p.tasks, this);
    _model = new TaskListModel([](const core::Task& t) { return t.id; }, {}, this);
    const auto& t = ModuleLocalization::of(this);
    const auto& s = _p.scale;

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _handle = new Handle(this);
    column->addWidget(_handle);

    _searchRow = new QWidget(this);
    _searchRow->setObjectName(QStringLiteral("TaskSearchRow"));
    auto* searchLine = new QHBoxLayout(_searchRow);
    searchLine->setContentsMargins(user_interface::px(s.sx, 12), user_interface::px(s.sy, 4),
                                   user_interface::px(s.sx, 12), user_interface::px(s.sy, 4));
    _search = new user_interface::SearchTextField(
        {.scale = s,
         .hint = t.inputSearchKeywords,
         .onSubmitted = [this](const QString& text) { _bloc->add(SearchTaskList{text}); }},
        _searchRow);
    searchLine->addWidget(_search, 1);
    _filter = new FilterButton(
        FilterButtonType::task,
        [this](const QVariantMap& map) { _bloc->add(FilterTaskList{taskFilterQuery(map)}); },
        _searchRow);
    searchLine->addWidget(_filter);
    column->addWidget(_searchRow);

    _stack = new QStackedLayout;
    _stack->setContentsMargins(0, 0, 0, 0);
    column->addLayout(_stack, 1);

    // The rows end with room for the add button; they scroll under it.
    _view = new user_interface::EndSpacedListView(user_interface::px(s.sy, 20) + 75, this);
    _view->setObjectName(QStringLiteral("TaskListView"));
    _view->setFrameShape(QFrame::NoFrame);
    _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view measures one row and uses that size for the rest, so the delegate must give all
    // cards the same height.
    _view->setUniformItemSizes(true);
    _view->setSelectionMode(QAbstractItemView::NoSelection);
    // A bar that is always there keeps the cards' width from changing when the rows start or stop
    // filling the view.
    _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _view->verticalScrollBar()->setSingleStep(user_interface::px(s.sy, 40));
    // The strings and the agent's id are passed as functions, so the delegate can ask for the
    // current values when it needs them; with no myId callback the id is -1.
    _delegate = new TaskCardDelegate(
        s,
        [this]() -> const user_interface::DashboardStrings& {
            return ModuleLocalization::of(this);
        },
        [this] { return _d.myId ? _d.myId() : qint64(-1); }, TaskCardDelegate::Form::full, _view);
    _view->setItemDelegate(_delegate);
    _view->setModel(_model);
    // Mouse events of an item view go to its viewport, so the filter that handles taps has to sit
    // there.
    _view->viewport()->installEventFilter(this);
    _stack->addWidget(_view);

    _shimmer = new ShimmerRow(s, this);
    _stack->addWidget(_shimmer);

    auto* reload =
        new user_interface::BoxButton({.onTap = [this] { refresh(); },
                                       .scale = s,
                                       .label = t.reload,
                                       .borderColor = QColor(Qt::black),
                                       .margin = QMargins(0, user_interface::px(s.sy, 12), 0, 0),
                                       .width = 256});
    _empty =
        new user_interface::ErrorView({.message = t.noTask, .scale = s, .button = reload}, this);
    _empty->setObjectName(QStringLiteral("TaskListEmpty"));
    _stack->addWidget(_empty);

    if (givenMode()) {
        _handle->hide();
        _searchRow->hide();
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, ticket_colors::grey());
        setPalette(pal);
        _view->setStyleSheet(QStringLiteral("QListView{background:%1;}")
                                 .arg(user_interface::cssColor(user_interface::colors::shadow)));
    } else if (_p.showCreatingButton) {
        user_interface::UtilsButton::Params create;
        create.icon = user_interface::glyphs::plus;
        create.onTap = [this] {
            if (_d.actions.showCreating) _d.actions.showCreating(this, _p.ticket);
        };
        create.singleAction = true;
        create.scale = s;
        // The bottom margin repeats the end space given to the list view above, px(20) + 75, so
        // the last card can scroll clear of the button.
        create.margin =
            QMargins(0, 0, user_interface::px(s.sx, 16), user_interface::px(s.sy, 20) + 75);
        _add = new user_interface::UtilsButton(create, this);
        _add->setObjectName(QStringLiteral("TaskCreateButton"));
    }

    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _onScrolled(); });
    // Near the end, or rows that do not fill the view; a failed page only on the agent's
    // scroll or a reload.
    _pages = user_interface::NextPageWatch::attach(
        _view, {.ahead = kAheadPx,
                .failed = [this] { return _bloc->is<TaskListError>(); },
                .hasRows = [this] { return !_bloc->data().tasks.empty(); },
                .ask = [this] { _askNextPage(); }});
    if (!givenMode()) {
        // Pulled past its top (or F5 while shown) the list reloads, the ring turning until
        // page 1 is in.
        _pull = user_interface::PullToRefresh::attach(
            _view,
            [this] {
                // Read before refresh(), because the event it adds may already change the state
                // being asked about.
                const bool busy = !settled(*_bloc);
                refresh();
                _pull->setRefreshing(true);
                _pull->followBusy(busy);
            },
            this, s);
    }
    // Connected after the widgets, model and paging watch exist, since _sync touches all of them.
    _bloc->listen(this, [this](const TaskListState&) { _sync(); });
    // The empty view's words follow the language, like the rest of the list.
    user_interface::followLanguage(this);
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _syncChrome(); });
    if (_d.app) _d.app->listen(this, [this](const core::AppState& state) { _onAppState(state); });
    // Puts the starting state on screen; tasks handed in appear here without any load.
    _sync();
}

Tasks::~Tasks() = default;

bool Tasks::givenMode() const { return _bloc->data().given; }

// Setting _started also cancels the first load that showEvent may have queued, so the list is not
// requested twice.
void Tasks::refresh() {
    _started = true;
    _bloc->add(RefreshTaskList{});
}

void Tasks::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    _placeButton();
    if (_started) return;
    // The first page after the first frame, when the list is still on screen.
    QTimer::singleShot(0, this, [this] {
        // Checked again because a refresh may have come, or the widget been hidden, since the
        // timer was set. When hidden, _started stays false and the next show tries again.
        if (_started || !isVisible()) return;
        _started = true;
        if (!givenMode()) _bloc->add(LoadNextTaskPage{});
    });
}

void Tasks::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    _placeButton();
}

void Tasks::_placeButton() {
    if (!_add) return;
    // The button widget covers the whole area, and its margin and offset decide where the button
    // sits. It has to stay above the stack's pages.
    _add->setGeometry(rect());
    _add->raise();
}

void Tasks::_sync() {
    // The model goes first, so that the page chosen next and the paging check work with the new
    // rows.
    _syncModel();
    _syncChrome();
    if (_pull) _pull->followBusy(!settled(*_bloc));
    _pages->check();
}

// Brings the model to the bloc's rows with as little change as it can. With ids 1, 2, 3 shown,
// rows 1, 2, 3, 4 append just 4, while 2, 3 or 1, 2, 9 reset the list. An empty model counts as a
// prefix, so a first page is appended.
void Tasks::_syncModel() {
    const auto& rows = _bloc->data().tasks;
    const auto& shown = _model->items();
    // Rows appended after the ones shown (a further page) keep the reader's place; any
    // other change is taken whole, a replaced row in place.
    bool prefix = int(rows.size()) >= shown.size();
    for (int i = 0; prefix && i < shown.size(); ++i)
        prefix = rows[std::size_t(i)].id == shown.at(i).id;
    if (!prefix) {
        _model->setItems(QList<core::Task>(rows.begin(), rows.end()));
        // A new list (a refresh, a keyword, a filter) is read from its start; the view may
        // still hold the offset of the rows it showed before.
        _view->verticalScrollBar()->setValue(0);
        return;
    }
    // From here the ids match one for one, so a differing row is the same task with new content
    // and can be swapped without moving the list.
    for (int i = 0; i < shown.size(); ++i)
        if (!(rows[std::size_t(i)] == shown.at(i))) _model->replace(rows[std::size_t(i)]);
    if (int(rows.size()) > shown.size())
        _model->append(QList<core::Task>(rows.begin() + shown.size(), rows.end()));
}

void Tasks::_syncChrome() {
    const TaskListData& d = _bloc->data();
    const bool loading = !settled(*_bloc);
    const bool rows = !d.tasks.empty();
    const auto& t = ModuleLocalization::of(this);
    // A load that failed over the rows kept (a refresh, a further page) is said; with no
    // rows the empty view says it.
    const bool failed = _bloc->is<TaskListError>();
    // _failureTold limits the toast to one per failure: further syncs in the same error state stay
    // quiet, and a state that is not an error arms it again.
    if (failed && !_failureTold && rows)
        user_interface::MyToast::show(t.loadFailed, user_interface::MyToastType::fail);
    _failureTold = failed;
    // Records that a load without a keyword ended with no rows. A keyword that finds nothing
    // leaves the flag alone, so it does not count as an empty list.
    if (rows)
        _nothingLoaded = false;
    else if (!loading && _started && d.keyword.isEmpty())
        _nothingLoaded = true;

    // Rows win over loading, so during a refresh the old cards stay visible instead of giving way
    // to the placeholder.
    if (rows) {
        _stack->setCurrentWidget(_view);
    } else if (loading) {
        _stack->setCurrentWidget(_shimmer);
    } else {
        // Failure comes first; then a search, or a list not tied to a ticket, says nothing was
        // found, while a ticket's own empty list says it has no tasks.
        QString message;
        if (failed)
            message = t.loadFailed;
        else if (!d.keyword.isEmpty() || !d.ticketId)
            message = t.noTaskFound;
        else
            message = t.noTask;
        _empty->messageLabel()->setText(message);
        _stack->setCurrentWidget(_empty);
    }
    // The search row stays while a filter is set, so a filter that finds nothing can be
    // changed again.
    const bool search = !d.given && (!_nothingLoaded || !d.filter.isEmpty()) &&
                        (rows || !d.keyword.isEmpty() || loading || !d.filter.isEmpty());
    // Two cases: a ticket whose load ends empty sets _nothingLoaded and, with no filter, hides the
    // row; a keyword without matches after rows were shown keeps it, so the keyword can be
    // changed.
    _searchRow->setVisible(search);
    if (_add) {
        const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
        _add->setVisible(can.createTask);
        _add->raise();  // the stack raises the page it shows
    }
}

void Tasks::_onScrolled() {
    const QScrollBar* bar = _view->verticalScrollBar();
    const TaskListData& d = _bloc->data();
    // The bottom of the bar counts as the end once the last page is in; before that, more rows may
    // still follow.
    const bool atEnd = bar->value() >= bar->maximum() && d.lastPage;
    if (atEnd) {
        if (_p.onScrolledToEnd) _p.onScrolledToEnd();
        // The callbacks run on each change of the scroll value, but _buttonHidden makes the button
        // move just once per crossing.
        if (_add && !_buttonHidden) {
            _buttonHidden = true;
            // Pushes the button down out of view. A vertical scale of 1 gives 100 + 75 = 175, the
            // value also used when no scale function is set.
            _add->setOffset(_p.scale.sy ? _p.scale.sy(100) + 75 : 175);
        }
    } else {
        if (_p.onScrolledAwayFromEnd) _p.onScrolledAwayFromEnd();
        if (_add && _buttonHidden) {
            _buttonHidden = false;
            _add->setOffset(0);
        }
    }
}

void Tasks::_askNextPage() {
    const TaskListData& d = _bloc->data();
    // Nothing is requested before the first load was started, for handed-in tasks, after the last
    // page, or while a load is running, which would ask for the same page again.
    if (!_started || d.given || d.lastPage || !settled(*_bloc)) return;
    _bloc->add(LoadNextTaskPage{});
}

bool Tasks::eventFilter(QObject* watched, QEvent* e) {
    if (watched == _view->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QPoint at = m->position().toPoint();
        const QModelIndex index = _view->indexAt(at);
        if (m->button() == Qt::LeftButton && index.isValid() && index.row() < _model->size()) {
            // A copy, so the task stays intact if an action started by the tap changes the model.
            const core::Task task = _model->at(index.row());
            // Both the row's rectangle and the point are in viewport coordinates, as areaAt needs
            // to compare them.
            _tapped(_delegate->areaAt(_view->visualRect(index), at, task), task);
        }
    }
    // The release is passed on rather than consumed, so the view still gets it.
    return QWidget::eventFilter(watched, e);
}

void Tasks::_tapped(TaskCardArea area, const core::Task& task) {
    if (_p.onPicked) {
        // The card's own actions are off: any part of it picks its task.
        if (area != TaskCardArea::none) _p.onPicked(task);
        return;
    }
    // Permissions are read at the time of the tap, so a change in them applies without rebuilding
    // the list.
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    const auto& a = _d.actions;
    switch (area) {
        case TaskCardArea::status:
            if (can.updateTask && a.showUpdating) a.showUpdating(this, task);
            break;
        case TaskCardArea::owner:
            if (a.openUser) a.openUser(this, task.users.solver);
            break;
        case TaskCardArea::card:
            if (can.viewTask && a.openDetail) a.openDetail(this, task);
            break;
        case TaskCardArea::none:
            break;
    }
}

void Tasks::_onAppState(const core::AppState& state) {
    if (const auto* created = std::get_if<core::TaskCreated>(&state)) {
        std::optional<qint64> ticketId;
        // An id of 0 or less means the task belongs to no ticket and becomes an empty optional,
        // the same form the bloc gets at construction.
        if (created->ticketId > 0) ticketId = created->ticketId;
        _bloc->add(TaskCreatedInList{ticketId, created->task});
    } else if (const auto* updated = std::get_if<core::TaskInfoUpdated>(&state)) {
        // An update for a task not shown here is dropped, and onUpdateSuccess is not called for it
        // either.
        if (_model->rowOf(updated->task.id) < 0) return;
        if (_p.onUpdateSuccess) _p.onUpdateSuccess(updated->task);
        _bloc->add(TaskUpdatedInList{updated->task});
    }
}

}  // namespace dashboard

#include "moc_tasks.cpp"
