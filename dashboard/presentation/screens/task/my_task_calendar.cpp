#include "dashboard/presentation/screens/task/my_task_calendar.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/data/models/calendar_source/task_calendar_source.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "dashboard/presentation/widgets/list/tasks_calendar/task_calendar_view.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"

namespace dashboard {

namespace {

const TaskCalendarCacheData& cacheData(const TaskCalendarCacheBloc& bloc) {
    return std::visit([](const auto& s) -> const TaskCalendarCacheData& { return s; },
                      bloc.state());
}

QDateTime todayAtSeven() { return QDateTime(QDate::currentDate(), QTime(7, 0)); }

}  // namespace

MyTaskCalendar::MyTaskCalendar(Deps deps, QWidget* parent) : QWidget(parent), _d(std::move(deps)) {
    setObjectName(QStringLiteral("MyTaskCalendar"));
    const auto& t = ModuleLocalization::of(this);
    if (_d.cache) {
        _d.cache->ensureAccount();
        const auto& c = cacheData(*_d.cache);
        _entries = c.tasks;
        _currentStart = _start_ = c.startDate;
        _currentEnd = _end_ = c.endDate;
    }
    if (!_currentStart.isValid())
        _currentStart = _start_ = QDateTime(QDate::currentDate().addMonths(-1), QTime());
    if (!_currentEnd.isValid()) _currentEnd = _end_ = QDateTime::currentDateTime();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    auto* filter = new QHBoxLayout;
    filter->setContentsMargins(24, 16, 24, 16);
    filter->setSpacing(12);
    _start = new QPushButton(this);
    _start->setObjectName(QStringLiteral("CalendarStart"));
    _finish = new QPushButton(this);
    _finish->setObjectName(QStringLiteral("CalendarFinish"));
    _apply = new QPushButton(QStringLiteral("\u2713"), this);
    _apply->setObjectName(QStringLiteral("CalendarApply"));
    _apply->setStyleSheet(QStringLiteral("color:#FF8A4B;font-weight:700;font-size:18px;"));
    filter->addWidget(_start, 1);
    filter->addWidget(_finish, 1);
    filter->addWidget(_apply);
    column->addLayout(filter);
    _view = new TaskCalendarView(this);
    _view->setLocale(QLocale(t.isVietnamese() ? QLocale::Vietnamese : QLocale::English));
    column->addWidget(_view, 1);

    connect(_start, &QPushButton::clicked, this, [this] {
        const auto& tt = ModuleLocalization::of(this);
        QPointer<MyTaskCalendar> self = this;
        user_interface::DateTimePickers::pickDate(this, _start_.date(), QDate(),
                                                  _end_.date().addDays(-1), tt.apply,
                                                  [self](std::optional<QDate> d) {
                                                      // Dismissed: no date is set.
                                                      if (self && d)
                                                          self->chooseRange(*d, self->_end_.date());
                                                  });
    });
    connect(_finish, &QPushButton::clicked, this, [this] {
        const auto& tt = ModuleLocalization::of(this);
        QPointer<MyTaskCalendar> self = this;
        user_interface::DateTimePickers::pickDate(
            this, _end_.date(), _start_.date().addDays(1), QDate::currentDate(), tt.apply,
            [self](std::optional<QDate> d) {
                if (self && d) self->chooseRange(self->_start_.date(), *d);
            });
    });
    connect(_apply, &QPushButton::clicked, this, [this] { load(); });
    connect(_view, &TaskCalendarView::jumpAsked, this, [this] {
        const auto& tt = ModuleLocalization::of(this);
        QPointer<MyTaskCalendar> self = this;
        user_interface::DateTimePickers::pickDate(
            this, _view->displayDate(), _view->first(), _view->last(), tt.apply,
            [self](std::optional<QDate> d) {
                if (self && d) self->_view->setDisplayDate(QDateTime(*d, QTime(7, 0)));
            });
    });
    connect(_view, &TaskCalendarView::tapped, this, [this](QDate date, QVector<int> entries) {
        if (entries.size() == 1) {
            if (_d.openTask)
                _d.openTask(this, _view->source().entries()[std::size_t(entries[0])].id);
        } else if (entries.size() > 1 && _d.openDay) {
            std::vector<TaskCalendar> day;
            for (int i : entries) day.push_back(_view->source().entries()[std::size_t(i)]);
            _d.openDay(this, date, std::move(day));
        }
    });
    if (_d.app)
        _d.app->listen(this, [this](const core::AppState& state) {
            if (const auto* u = std::get_if<core::TaskInfoUpdated>(&state)) {
                if (applyTaskUpdate(_entries, u->task)) _show();
            } else if (const auto* c = std::get_if<core::TaskCreated>(&state)) {
                _entries.insert(_entries.begin(), calendarEntryOf(c->task));
                _show();
                _view->setDisplayDate(todayAtSeven());
            }
        });
    _show();
    _syncFilter();
}

void MyTaskCalendar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (_started) return;
    _started = true;
    QTimer::singleShot(0, this, [this] { load(); });
}

void MyTaskCalendar::chooseRange(QDate start, QDate end) {
    if (!start.isValid() || !end.isValid() || end <= start) return;
    _start_ = QDateTime(start, QTime());
    _end_ = QDateTime(end, QTime(23, 59, 59));
    _syncFilter();
}

void MyTaskCalendar::load() {
    if (_loading) return;
    foundation::spawn(_getSource());
}

QCoro::Task<> MyTaskCalendar::_getSource() {
    const auto alive = foundation::guard(this);
    _loading = true;
    _syncFilter();
    const QDateTime start = _start_, end = _end_;
    try {
        auto answer = co_await _d.repository->getTaskCalendar(
            calendarRangeStart(start.date()).toString(QStringLiteral("yyyy-MM-dd")),
            end.date().toString(QStringLiteral("yyyy-MM-dd")));
        if (!alive) co_return;
        // An empty answer for the range shows empty, never older entries.
        _entries = std::move(answer);
        _currentStart = start;
        _currentEnd = end;
        if (_d.cache)
            _d.cache->add(SaveTaskCalendarStateEvent{_entries, _currentStart, _currentEnd});
        _loading = false;
        _show();
        _view->setDisplayDate(todayAtSeven());
    } catch (...) {
        if (!alive) co_return;
        _loading = false;
    }
    _syncFilter();
}

void MyTaskCalendar::_show() {
    _view->setRange(calendarRangeStart(_currentStart.date()), _currentEnd.date());
    _view->setSource(TaskCalendarSource(_entries));
}

void MyTaskCalendar::_syncFilter() {
    const auto& t = ModuleLocalization::of(this);
    _start->setText(taskText(t, "Bắt đầu: ", "Start: ") +
                    _start_.date().toString(QStringLiteral("dd/MM/yyyy")));
    _finish->setText(taskText(t, "Kết thúc: ", "Finish: ") +
                     _end_.date().toString(QStringLiteral("dd/MM/yyyy")));
    const bool same = _start_.date() == _currentStart.date() && _end_.date() == _currentEnd.date();
    _apply->setText(_loading ? QStringLiteral("\u2022\u2022\u2022") : QStringLiteral("\u2713"));
    _apply->setVisible(_loading || !same);
    _apply->setEnabled(!_loading);
}

}  // namespace dashboard

#include "moc_my_task_calendar.cpp"
