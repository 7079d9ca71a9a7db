#include "dashboard/presentation/widgets/list/tickets.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/error_view.h"

namespace dashboard {

namespace {

// The next page is asked for this far (window pixels) before the end of the list.
constexpr int kAheadPx = 1024;

// A list view whose rows end above a clearance (the floating buttons sit there).
class ClearanceListView : public QListView {
  public:
    ClearanceListView(int bottom, QWidget* parent) : QListView(parent) {
        setViewportMargins(0, 0, 0, bottom);
    }
};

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

TicketPresetPages::TicketPresetPages(TicketRepository& repository, qint64 presetId, QString keyword,
                                     foundation::net::QueryParams filters, QObject* parent)
    : QObject(parent),
      _repository(repository),
      _presetId(presetId),
      _keyword(std::move(keyword)),
      _filters(std::move(filters)),
      _model([](const core::Ticket& t) { return t.id; }) {}

void TicketPresetPages::next() {
    const auto ticket = _pages.next();
    if (!ticket) return;
    foundation::spawn(_load(*ticket, false));
    Q_EMIT changed();
}

void TicketPresetPages::refresh() {
    _pages.reset();
    const auto ticket = _pages.next();
    if (!ticket) return;
    foundation::spawn(_load(*ticket, true));
    Q_EMIT changed();
}

void TicketPresetPages::refetch(qint64 id) {
    if (_model.rowOf(id) >= 0) foundation::spawn(_refetch(id));
}

QCoro::Task<> TicketPresetPages::_refetch(qint64 id) {
    const auto alive = foundation::guard(this);
    try {
        auto fresh = co_await _repository.getTicketInfo(id);
        if (!alive) co_return;
        _model.replace(fresh);
    } catch (...) {
        // The row keeps what it showed.
    }
}

QCoro::Task<> TicketPresetPages::_load(user_interface::PageTickets::Ticket ticket, bool refresh) {
    const auto alive = foundation::guard(this);
    foundation::net::QueryParams query;
    query.add(QStringLiteral("keyword"), _keyword);
    for (const auto& pair : _filters.pairs()) {
        if (pair.value)
            query.add(pair.key, *pair.value);
        else
            query.addBare(pair.key);
    }
    try {
        auto answer = co_await _repository.getTicketList(_presetId, ticket.page, std::move(query));
        if (!alive) co_return;
        const bool rows = answer.data && !answer.data->empty();
        const bool last = !rows || (answer.meta && answer.meta->totalPage <= ticket.page);
        if (!_pages.take(ticket, last)) co_return;
        _failed = false;
        if (refresh) _model.clear();
        if (rows) _model.append(QList<core::Ticket>(answer.data->begin(), answer.data->end()));
        Q_EMIT changed();
    } catch (...) {
        if (!alive) co_return;
        _pages.fail(ticket);
        _failed = true;
        Q_EMIT changed();
    }
}

Tickets::Tickets(TicketRepository& repository, Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    _pagesHolder = new TicketPresetPages(repository, _p.preset.id, _p.keyword, _p.filters, this);
    _stack = new QStackedLayout(this);
    _stack->setContentsMargins(0, 0, 0, 0);

    _view = new ClearanceListView(user_interface::px(_p.scale.sy, 20) + 75, this);
    _view->setFrameShape(QFrame::NoFrame);
    _view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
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
    _view->setModel(&_pagesHolder->model());
    _view->viewport()->installEventFilter(this);
    _stack->addWidget(_view);

    _shimmer = new ShimmerCard(_p.scale, this);
    _stack->addWidget(_shimmer);
    _buildEmpty();
    _stack->setCurrentWidget(_shimmer);  // the first frame already shows a page on its way

    // The range passes through passing values while the rows are laid out again: the
    // check waits for the layout to settle.
    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _askMoreLater(); });
    connect(_view->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _askMoreLater(); });
    connect(_pagesHolder, &TicketPresetPages::changed, this, &Tickets::_sync);
}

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
            const core::Ticket& ticket = _pagesHolder->model().at(index.row());
            const QRect rect = _view->visualRect(index);
            const QPoint at = m->position().toPoint();
            const int row = _delegate->taskRowAt(rect, at, ticket);
            if (row >= 0) {
                if (_p.onTaskTapped) _p.onTaskTapped(ticket.tasks.data[std::size_t(row)]);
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
        _pagesHolder->next();
    });
}

void Tickets::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    _askMoreLater();
}

void Tickets::_sync() {
    auto& pages = *_pagesHolder;
    const auto& t = ModuleLocalization::of(this);
    if (pages.model().size() > 0) {
        _stack->setCurrentWidget(_view);
    } else if (pages.loading()) {
        _stack->setCurrentWidget(_shimmer);
    } else {
        _empty->messageLabel()->setText(pages.failed() ? t.unachievable
                                                       : t.noTicketFoundIn(_p.preset.name));
        _stack->setCurrentWidget(_empty);
    }
    _askMoreLater();
}

void Tickets::_askMoreLater() {
    if (_checkPending) return;
    _checkPending = true;
    QTimer::singleShot(0, this, [this] {
        _checkPending = false;
        _view->doItemsLayout();
        _askMore();
    });
}

void Tickets::_askMore() {
    auto& pages = *_pagesHolder;
    if (!_started || pages.loading() || pages.atEnd() || pages.failed()) return;
    if (pages.model().size() == 0) return;
    const QScrollBar* bar = _view->verticalScrollBar();
    // Near the end, or the rows do not fill the view (no scrolling would ever ask).
    if (bar->value() >= bar->maximum() - kAheadPx) pages.next();
}

void Tickets::refresh() {
    _started = true;
    _pagesHolder->refresh();
}

void Tickets::scrollToTop() { _view->scrollToTop(); }

void Tickets::replace(const core::Ticket& ticket) { _pagesHolder->model().replace(ticket); }

}  // namespace dashboard

#include "moc_tickets.cpp"
