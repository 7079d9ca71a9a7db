/*
 * Lays a ticket's processing steps out as a scrolling column of numbered cards, or shows a message
 * when there are none. The list copies the steps, builds a first batch of cards in its constructor
 * and queues the rest on the event loop through _addCards, with _built as the position shared by
 * all batches. Each card fills its body with labels once and then only paints its own circle and
 * its stretch of the line, so the timeline joins up because the column has no spacing between
 * cards.
 */
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_history_list.h"

#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/html/my_html_widget.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace {
// The steps built before the first frame, then per turn of the event loop: a long
// history opens at once and fills in below while the agent reads its top.
constexpr int kFirstCards = 8;
constexpr int kCardsPerTurn = 3;
constexpr double kCircle = 32;
constexpr double kGap = 12;
}  // namespace

TicketHistoryCard::TicketHistoryCard(const core::TicketHistory& history, int index, bool isLast,
                                     const OpenUser& openUser, user_interface::Scale scale,
                                     QWidget* parent)
    : QWidget(parent),
      _index(index),
      _isLast(isLast),
      _hasSolution(!history.solution.isEmpty()),
      _scale(std::move(scale)) {
    const auto& t = ModuleLocalization::of(parent ? parent : this);
    // The parameter was moved into _scale above, so everything from here on reads the member.
    const auto& s = _scale;
    auto* row = new QHBoxLayout(this);
    // The timeline column is painted; the body sits right of it, with the gap below it
    // inside this card, so the line runs down to the next circle.
    row->setContentsMargins(user_interface::px(s.sy, kCircle) + user_interface::px(s.sx, 12), 0, 0,
                            isLast ? 0 : user_interface::px(s.sy, kGap));
    auto* body = new QWidget(this);
    // The name ties the style sheet to this widget alone, so the labels inside do not get the
    // white rounded box. A plain QWidget paints a style sheet background only with
    // WA_StyledBackground set.
    body->setObjectName(QStringLiteral("historyBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(
        QStringLiteral("#historyBody { background: white;"
                       " border-top-left-radius: %1px; border-top-right-radius: %2px;"
                       " border-bottom-left-radius: %2px; border-bottom-right-radius: %2px; }")
            .arg(user_interface::px(s.sy, 8))
            .arg(user_interface::px(s.sy, 32)));
    row->addWidget(body, 1);
    auto* column = new QVBoxLayout(body);
    const int pad = user_interface::px(s.sx, 12);
    column->setContentsMargins(pad, pad, pad, pad);
    column->setSpacing(user_interface::px(s.sy, 8));

    auto* status = new QHBoxLayout;
    status->addWidget(statusChip(history.status.name, history.status.id, s, 8, body));
    status->addStretch(1);
    auto* date = new QLabel(history.date, body);
    date->setFont(user_interface::interFont(user_interface::px(s.sy, 14), 400, true));
    status->addWidget(date);
    column->addLayout(status);
    column->addWidget(divider(s, body));
    if (_hasSolution) {
        column->addWidget(boldLabel(t.content, s, body));
        column->addWidget(new user_interface::MyHtmlWidget(history.solution, s.sy, body));
        column->addWidget(divider(s, body));
    }
    column->addWidget(boldLabel(t.nextProcessUnit, s, body));
    auto* unit = new QLabel(history.processUnit.name, body);
    unit->setWordWrap(true);
    column->addWidget(unit);
    column->addWidget(boldLabel(t.nextSolver, s, body));
    // Both people rows hold exactly one person, and pass -1 where peopleRow takes the user's own
    // id.
    column->addWidget(peopleRow({history.solver}, -1, openUser, s, body));
    column->addWidget(boldLabel(t.updater, s, body));
    column->addWidget(peopleRow({history.creator}, -1, openUser, s, body));
}

int TicketHistoryCard::lineHeight() const { return _isLast ? 0 : height(); }

void TicketHistoryCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const int d = user_interface::px(_scale.sy, kCircle);
    const int lineW = user_interface::px(_scale.sy, 4);
    // The line follows the card's own height, so a body that grows takes it along.
    if (!_isLast) p.fillRect(QRect((d - lineW) / 2, 0, lineW, height()), ticket_colors::accent());
    // Drawn after the line, so the circle covers the line's top end. With d 32 and lineW 4 the
    // line starts at x 14, centred under the circle.
    p.setPen(Qt::NoPen);
    p.setBrush(ticket_colors::accent());
    p.drawEllipse(QRect(0, 0, d, d));
    p.setPen(Qt::white);
    p.setFont(user_interface::interFont(user_interface::px(_scale.sy, 16), 600));
    p.drawText(QRect(0, 0, d, d), Qt::AlignCenter, QString::number(_index));
}

TicketHistoryList::TicketHistoryList(const std::vector<core::TicketHistory>& histories,
                                     OpenUser openUser, user_interface::Scale scale,
                                     QWidget* parent)
    : QScrollArea(parent) {
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is always there keeps the viewport's width the same while cards are still being
    // added, so texts already wrapped do not wrap anew.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* content = new QWidget(this);
    auto* column = new QVBoxLayout(content);
    const int side = user_interface::px(scale.sx, 12);
    // The 75 is added after scaling, so that part of the bottom margin stays 75 pixels at any
    // scale.
    column->setContentsMargins(side, user_interface::px(scale.sy, 12), side,
                               user_interface::px(scale.sy, 20) + 75);
    column->setSpacing(0);
    if (histories.empty()) {
        _empty = true;
        auto* message = new user_interface::ErrorView(
            {.message = ModuleLocalization::of(parent ? parent : this).noUpdatesWereFoundForThis,
             .scale = scale},
            content);
        message->messageLabel()->setFont(
            user_interface::interFont(user_interface::px(scale.sy, 15), 400, true));
        column->addWidget(message, 1);
    } else {
        // The stretch stays last, as cards are inserted before it; it takes the spare height so a
        // short history sits at the top.
        column->addStretch(1);
        // Later batches run after the constructor has returned, so the steps are copied, and all
        // these members must be set before the first _addCards.
        _histories = histories;
        _openUser = std::move(openUser);
        _scale = scale;
        _column = column;
        _content = content;
        _addCards(kFirstCards);
    }
    setWidget(content);
}

void TicketHistoryList::_addCards(int count) {
    const int total = int(_histories.size());
    // With 10 steps the first call builds 8; the next would reach 11 and is cut to 10, so it
    // builds 2 and queues nothing more.
    const int end = std::min(total, _built + count);
    for (; _built < end; ++_built)
        _column->insertWidget(
            _built, new TicketHistoryCard(_histories[std::size_t(_built)], _built + 1,
                                          _built + 1 == total, _openUser, _scale, _content));
    // The zero timer lets pending events run between batches. With this as its context, it does
    // not fire once the list is deleted.
    if (_built < total) QTimer::singleShot(0, this, [this] { _addCards(kCardsPerTurn); });
}

// Also true for an empty history, where both sides are 0.
bool TicketHistoryList::complete() const { return _built == int(_histories.size()); }

// Cards are children of the content widget and are created in step order, which is the order
// findChildren returns. The result grows until complete() is true.
QList<TicketHistoryCard*> TicketHistoryList::cards() const {
    return widget()->findChildren<TicketHistoryCard*>();
}

}  // namespace dashboard

#include "moc_ticket_history_list.cpp"
