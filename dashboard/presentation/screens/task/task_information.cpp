/*
 * Shows one task as a column of blocks that _render builds from _task. A language change or an
 * update of the same task on the bus throws the whole body away and builds it again, so no block
 * is updated in place. The status chip is watched through eventFilter, which fits its rounding to
 * its size and turns a tap into a call of showUpdating. Pointers to widgets inside the body hold
 * only until the next _render.
 */
#include "dashboard/presentation/screens/task/task_information.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/data/models/calendar_source/task_calendar_source.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail_parts.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "dashboard/presentation/widgets/items/user_image_item.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/html/my_html_widget.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

QWidget* block(QWidget* parent, const QColor& fill, double radius) {
    auto* w = new QWidget(parent);
    w->setAttribute(Qt::WA_StyledBackground);
    w->setObjectName(QStringLiteral("TaskInfoBlock"));
    w->setStyleSheet(QStringLiteral("#TaskInfoBlock{background:%1;border-top-left-radius:%2px;"
                                    "border-top-right-radius:%2px;}")
                         .arg(fill.name())
                         .arg(int(radius)));
    return w;
}

// The transparent background lets the fill of the block or chip behind show through.
QLabel* label(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(font);
    l->setStyleSheet(QStringLiteral("color:%1;background:transparent;").arg(color.name()));
    return l;
}

}  // namespace

// _column has to exist before the first _render, which adds the body to it.
TaskInformation::TaskInformation(Deps deps, core::Task task, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _task(std::move(task)) {
    setObjectName(QStringLiteral("TaskInformation"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(0, 0, 0, 0);
    _render();
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) { _render(); });
    // Without an app bloc the view stays with the task it was given.
    if (_d.app)
        _d.app->listen(this, [this](const core::AppState& state) {
            const auto* updated = std::get_if<core::TaskInfoUpdated>(&state);
            // The bus carries other states and other tasks too: a view of task 7 ignores an update
            // of task 9.
            if (!updated || updated->task.id != _task.id) return;
            // Stored before rendering, as _render reads only _task; a later tap on the chip then
            // passes on the updated task as well.
            _task = updated->task;
            _render();
        });
}

void TaskInformation::_render() {
    // Takes all blocks along, and Qt removes the deleted body from _column. _chip, _chipLabel,
    // _overtime and _solution point into it, so each of them is set again below.
    delete _body;
    const auto& t = ModuleLocalization::of(this);
    const auto s = user_interface::Scale::current();
    const int pad = int(s.sx(16));
    _body = new QWidget(this);
    auto* col = new QVBoxLayout(_body);
    col->setContentsMargins(0, 0, 0, int(s.sy(20)) + 75);
    col->setSpacing(0);
    const QColor statusColor = taskStatusColor(_task.info.status.id);

    // Title: name, priority and the status chip.
    auto* title = block(_body, Qt::white, s.sy(10));
    auto* tl = new QVBoxLayout(title);
    tl->setContentsMargins(pad, int(s.sy(16)), pad, int(s.sy(16)));
    auto* name = label(_task.info.name, user_interface::interFont(s.sy(20), 700), Qt::black, title);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    tl->addWidget(name);
    auto* row = new QHBoxLayout;
    // The id decides the sign and the colour, while the text is the priority's own name.
    const PriorityMark mark = priorityMark(_task.priority.id);
    row->addWidget(
        label((mark.high ? QStringLiteral("! ") : QStringLiteral("\u2193 ")) + _task.priority.name,
              user_interface::interFont(s.sy(16), 600), mark.color, title));
    row->addStretch(1);
    _chip = new QWidget(title);
    _chip->setObjectName(QStringLiteral("TaskStatusChip"));
    _chip->setAttribute(Qt::WA_StyledBackground);
    _chip->setCursor(Qt::PointingHandCursor);
    // The chip has no final height yet, so this radius is provisional; the Resize event that the
    // filter below catches sets the right one.
    _styleChip();
    auto* cl = new QHBoxLayout(_chip);
    cl->setContentsMargins(int(s.sx(12)), int(s.sy(4)), int(s.sx(12)), int(s.sy(4)));
    _chipLabel =
        label(_task.info.status.name, user_interface::interFont(s.sy(16), 600), Qt::white, _chip);
    _chipLabel->setMaximumWidth(int(s.sx(220)));
    // Measured with the label's own font against the same width as the maximum above, so a long
    // status name ends in an ellipsis instead of being cut off.
    _chipLabel->setText(QFontMetrics(_chipLabel->font())
                            .elidedText(_task.info.status.name, Qt::ElideRight, int(s.sx(220))));
    cl->addWidget(_chipLabel);
    _chip->installEventFilter(this);
    row->addWidget(_chip);
    tl->addLayout(row);
    col->addWidget(title);

    // Content and solution.
    auto* content = block(_body, ticket_colors::grey(), s.sy(10));
    auto* ctl = new QVBoxLayout(content);
    ctl->setContentsMargins(pad, int(s.sy(16)), pad, int(s.sy(16)));
    // Reset first, because a task that is no longer overtime would otherwise leave a pointer to
    // the badge deleted with the old body.
    _overtime = nullptr;
    if (_task.info.isOvertime) {
        _overtime = new QLabel(content);
        _overtime->setObjectName(QStringLiteral("TaskOvertime"));
        static_cast<QLabel*>(_overtime)->setPixmap(user_interface::assetPixmap(
            QStringLiteral("assets/icons/ot.png"), QSizeF(s.sy(32), s.sy(32))));
        _overtime->setStyleSheet(
            QStringLiteral("#TaskOvertime{background:white;border-top:2px solid %1;"
                           "border-right:2px solid %1;border-top-right-radius:8px;"
                           "border-bottom-left-radius:8px;padding:4px;}")
                .arg(statusColor.name()));
        ctl->addWidget(_overtime, 0, Qt::AlignRight);
    }
    ctl->addWidget(label(t.content, user_interface::interFont(s.sy(16), 600), Qt::black, content));
    ctl->addWidget(new user_interface::MyHtmlWidget(_task.info.content, s.sy, content));
    // Reset for the same reason as the badge: the block exists only while there is a solution. An
    // empty solution gets no heading either.
    _solution = nullptr;
    if (!_task.info.solution.isEmpty()) {
        _solution = new QWidget(content);
        _solution->setObjectName(QStringLiteral("TaskSolutionBlock"));
        auto* sl = new QVBoxLayout(_solution);
        sl->setContentsMargins(0, int(s.sy(8)), 0, 0);
        sl->addWidget(
            label(t.solution, user_interface::interFont(s.sy(16), 600), Qt::black, _solution));
        sl->addWidget(new user_interface::MyHtmlWidget(_task.info.solution, s.sy, _solution));
        ctl->addWidget(_solution);
    }
    col->addWidget(content);

    // People.
    auto* people = block(_body, Qt::white, s.sy(10));
    auto* pl = new QVBoxLayout(people);
    pl->setContentsMargins(pad, int(s.sy(16)), pad, int(s.sy(16)));
    // Takes the users by value, so a single person can be passed as a list made on the spot, and
    // the followers are copied and stay in _task. The heading shows even when the list is empty.
    const auto person = [&](const QString& heading, std::vector<core::User> users) {
        pl->addWidget(label(heading, user_interface::interFont(s.sy(16), 600), Qt::black, people));
        pl->addWidget(new UserImageItem(std::move(users), people));
    };
    person(t.requester, {_task.users.requester});
    person(t.owner, {_task.users.solver});
    person(t.followers, _task.users.related);
    col->addWidget(people);

    // Times, as the server writes them.
    auto* times = block(_body, ticket_colors::grey(), s.sy(10));
    auto* tml = new QVBoxLayout(times);
    tml->setContentsMargins(pad, int(s.sy(16)), pad, int(s.sy(16)));
    // One row: icon and heading on the left, and the stretch pushes the value to the right edge.
    const auto line = [&](const QString& glyph, const QString& head, const QString& value) {
        auto* r = new QHBoxLayout;
        r->addWidget(timeIcon(glyph, s, times));
        r->addWidget(label(head + QLatin1Char(':'), user_interface::interFont(s.sy(16), 600),
                           Qt::black, times));
        r->addStretch(1);
        r->addWidget(label(value, user_interface::interFont(s.sy(16)), Qt::black, times));
        tml->addLayout(r);
    };
    line(user_interface::glyphs::clock, t.start, _task.time.start);
    line(user_interface::glyphs::timer, t.finish, _task.time.deadline);
    col->addWidget(times);
    col->addStretch(1);
    // Added last, when the body is complete; the old one is gone, so _column holds a single body.
    _column->addWidget(_body);
}

// Runs once while building and again at each resize of the chip. The halving is a whole-number
// division, so a chip 31 high gets a radius of 15 and stays within half its height.
void TaskInformation::_styleChip() {
    // Fully rounded: a radius over half the height would be dropped by the style sheet.
    _chip->setStyleSheet(QStringLiteral("#TaskStatusChip{background:%1;border-radius:%2px;}")
                             .arg(taskStatusColor(_task.info.status.id).name())
                             .arg(_chip->height() / 2));
}

bool TaskInformation::eventFilter(QObject* watched, QEvent* e) {
    // Not consumed: the event goes on to the base class below.
    if (watched == _chip && e->type() == QEvent::Resize) _styleChip();
    if (watched == _chip && e->type() == QEvent::MouseButtonRelease) {
        // The rights are asked at each tap, so a change since the last render counts. Without the
        // right or without showUpdating the tap does nothing, but it is still consumed.
        const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
        if (can.updateTask && _d.showUpdating) _d.showUpdating(this, _task);
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

}  // namespace dashboard

#include "moc_task_information.cpp"
