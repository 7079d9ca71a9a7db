#include "dashboard/presentation/widgets/list/tickets.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "dashboard/presentation/blocs/ticket_tab/ticket_tab_bloc.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"
#include "user_interface/presentation/widgets/lists/next_page_watch.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

class ShimmerCard : public QWidget {
  public:
    ShimmerCard(user_interface::Scale scale, QWidget* parent) : QWidget(parent), _scale(scale) {}

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const int side = user_interface::px(_scale.sx, 12);
        const int top = user_interface::px(_scale.sy, 12);
        const int h = user_interface::px(_scale.sy, 420);
        paintTicketShimmer(&p, QRect(side, top, width() - 2 * side, qMin(h, height() - top)),
                           _scale);
    }

  private:
    user_interface::Scale _scale;
};

}  // namespace

Tickets::Tickets(TicketRepository& repository, Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    _bloc = new TicketTabBloc(repository, _p.preset.id, _p.keyword, _p.filters, this);
    _model = new TicketListModel([](const core::Ticket& t) { return t.id; }, {}, this);
    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(0, 0, 0, 0);

    // The rows scroll under the floating buttons; the last card ends above them.
    _view = new user_interface::EndSpacedListView(user_interface::px(_p.scale.sy, 20) + 75, this);
    _view->setFrameShape(QFrame::NoFrame);
    // A card is as tall as its task rows make it.
    _view->setUniformItemSizes(false);
    _view->setSelectionMode(QAbstractItemView::NoSelection);
    _view->setMouseTracking(true);
    _view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    _view->verticalScrollBar()->setSingleStep(user_interface::px(_p.scale.sy, 40));
    _delegate = new TicketCardDelegate(
        _p.scale,
        [this]() -> const user_interface::DashboardStrings& {
            return ModuleLocalization::of(this);
        },
        _view, _p.myId);
    _view->setItemDelegate(_delegate);
    _view->setModel(_model);
    _view->viewport()->installEventFilter(this);
    // The list, and under its last card one placeholder card while the next page loads.
    _listPage = new QWidget(this);
    auto* column = new QVBoxLayout(_listPage);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_view, 1);
    _pageShimmer = new ShimmerCard(_p.scale, _listPage);
    _pageShimmer->setObjectName(QStringLiteral("TicketPageShimmer"));
    _pageShimmer->setFixedHeight(user_interface::px(_p.scale.sy, 12 + 420));
    _pageShimmer->hide();
    column->addWidget(_pageShimmer);
    _stack->addWidget(_listPage);

    _shimmer = new ShimmerCard(_p.scale, this);
    _stack->addWidget(_shimmer);
    _buildEmpty();
    _stack->setCurrentWidget(_shimmer);  // the first frame already shows a page on its way

    // The next page as the agent reads on; a failed one only on the agent's scroll (or
    // Reload), never as the page row under the list comes and goes.
    _pages = user_interface::NextPageWatch::attach(
        _view, {.failed = [this] { return _bloc->is<TicketTabError>(); },
                // A page that landed reaches the view a turn later (the holder's listeners):
                // until the view shows every held row, its end is an old one and measures nothing.
                .hasRows =
                    [this] {
                        return _started && _model->size() > 0 &&
                               _model->size() == int(_bloc->data().tickets.size());
                    },
                .ask =
                    [this] {
                        if (!_bloc->loading() && !_bloc->data().isLastPage)
                            _bloc->add(GetTicketTabPage{});
                    },
                // The last held row within a screen of the view's end, or rows that do not fill
                // the view (no scrolling would ever ask).
                .nearEnd =
                    [this] {
                        const QRect last = _view->visualRect(_model->index(_model->size() - 1));
                        return last.isValid() && last.bottom() <= 2 * _view->viewport()->height();
                    }});
    _pull = user_interface::PullToRefresh::attach(
        _view,
        [this] {
            refresh();
            _pull->setRefreshing(true);
            _pull->followBusy(_awaitingPresets || _bloc->loading());
        },
        this, _p.scale);
    _bloc->listen(this, [this](const TicketTabState&) { _sync(); });
    // The empty view's words follow the language, like the rest of the list.
    user_interface::followLanguage(this);
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) { _sync(); });
    if (_p.presets) {
        _p.presets->listen(this, [this](const TicketPresetsState& state) {
            // A refresh goes on at the presets' answer, loaded or failed.
            if (!_awaitingPresets || std::holds_alternative<TicketPresetLoading>(state)) return;
            _awaitingPresets = false;
            _bloc->add(RefreshTicketTab{});
        });
    }
}

Tickets::~Tickets() = default;

void Tickets::_buildEmpty() {
    const auto& t = ModuleLocalization::of(this);
    auto* reload = new user_interface::BoxButton(
        {.onTap = [this] { refresh(); },
         .scale = _p.scale,
         .label = t.reload,
         .borderColor = QColor(Qt::black),
         .margin = QMargins(0, user_interface::px(_p.scale.sy, 12), 0, 0),
         .width = 256});
    _empty = new user_interface::ErrorView(
        {.message = t.noTicketFoundIn(_p.preset.name), .scale = _p.scale, .button = reload}, this);
    _stack->addWidget(_empty);
}

bool Tickets::eventFilter(QObject* watched, QEvent* e) {
    if (watched == _view->viewport() && e->type() == QEvent::MouseButtonRelease) {
        const auto* m = static_cast<QMouseEvent*>(e);
        const QModelIndex index = _view->indexAt(m->position().toPoint());
        if (m->button() == Qt::LeftButton && index.isValid() && _p.onTapped) {
            const core::Ticket ticket = _model->at(index.row());
            const QRect rect = _view->visualRect(index);
            const QPoint at = m->position().toPoint();
            const int row = _delegate->taskRowAt(rect, at, ticket);
            if (row >= 0) {
                if (_p.onTaskTapped)
                    _p.onTaskTapped(_delegate->taskAreaAt(rect, at, ticket, row), ticket,
                                    ticket.tasks.data[std::size_t(row)]);
                return QWidget::eventFilter(watched, e);
            }
            _p.onTapped(_delegate->areaAt(rect, at, int(ticket.tasks.data.size())), ticket);
        }
    }
    return QWidget::eventFilter(watched, e);
}

void Tickets::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (_started) return;
    // A page passes through shown while the tabs are put together again: only the one
    // still shown a turn later starts loading.
    QTimer::singleShot(0, this, [this] {
        if (_started || !isVisible()) return;
        _started = true;
        _bloc->add(GetTicketTabPage{});
    });
}

void Tickets::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    _pages->check();
}

void Tickets::_sync() {
    user_interface::followRows(*_model, _bloc->data().tickets,
                               [](const core::Ticket& t) { return t.id; });
    const auto& t = ModuleLocalization::of(this);
    _pageShimmer->setVisible(_model->size() > 0 && _bloc->loading());
    // A load that failed over the rows kept (a refresh, a further page) is said; with no
    // rows the empty view says it.
    const bool failed = _bloc->is<TicketTabError>();
    if (failed && !_failureTold && _model->size() > 0)
        user_interface::MyToast::show(t.loadFailed, user_interface::MyToastType::fail);
    _failureTold = failed;
    if (_model->size() > 0) {
        _stack->setCurrentWidget(_listPage);
    } else if (_bloc->loading() || _bloc->is<TicketTabInitial>() || _awaitingPresets) {
        // A tab not started yet shows a page on its way too.
        _stack->setCurrentWidget(_shimmer);
    } else {
        _empty->messageLabel()->setText(failed ? t.loadFailed : t.noTicketFoundIn(_p.preset.name));
        _stack->setCurrentWidget(_empty);
    }
    _pull->followBusy(_bloc->loading() || _awaitingPresets);
    _pages->check();
}

void Tickets::refresh() {
    _started = true;
    if (_awaitingPresets) return;
    // With the presets loading already nothing is asked nor waited for.
    if (_p.presets && !_p.presets->is<TicketPresetLoading>()) {
        _awaitingPresets = true;
        _p.presets->add(GetPresetsEvent{});
        _sync();
        return;
    }
    _bloc->add(RefreshTicketTab{});
}

void Tickets::scrollToTop() { animateFormScroll(_view, 0); }

void Tickets::replace(const core::Ticket& ticket) { _bloc->add(TicketUpdatedInTab{ticket}); }

void Tickets::refetch(qint64 id) { _bloc->add(RefetchTicketInTab{id}); }

std::vector<qint64> Tickets::ticketsListing(qint64 taskId) const {
    std::vector<qint64> out;
    for (const core::Ticket& ticket : _bloc->data().tickets)
        for (const core::Task& task : ticket.tasks.data)
            if (task.id == taskId) {
                out.push_back(ticket.id);
                break;
            }
    return out;
}

}  // namespace dashboard

#include "moc_tickets.cpp"
