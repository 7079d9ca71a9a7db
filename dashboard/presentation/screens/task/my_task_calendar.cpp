/*
 * Shows the agent's tasks in a calendar for a date range that can be changed and loaded again. Two
 * ranges are kept apart: _start_ and _end_ are what the filter row shows, _currentStart and
 * _currentEnd are what the entries were loaded for. Choosing a date changes the first pair, load
 * fetches it, and success makes it the second. _syncFilter must follow a change to either pair or
 * to _loading, and _show a change to the entries. The cache fills the page before the first load
 * and takes its contents back after a load and on closing.
 */
#include "dashboard/presentation/screens/task/my_task_calendar.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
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
#include "foundation/time/clock.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/presentation/widgets/my_scaffold.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {

// The visitor gives back the part that the bloc's states have in common, whichever one is active.
// The reference points to that state, so callers copy what they want to keep, as the constructor
// does.
const TaskCalendarCacheData& cacheData(const TaskCalendarCacheBloc& bloc) {
    return std::visit([](const auto& s) -> const TaskCalendarCacheData& { return s; },
                      bloc.state());
}

// Takes the day from the app's clock and not from the system directly, so the page agrees with the
// other code that uses that clock.
QDateTime todayAtSeven() {
    return QDateTime(foundation::Clock::instance().now().date(), QTime(7, 0));
}

const QColor kAccent = QColor::fromRgba(user_interface::colors::brand);

// The white sheet under the filter row, its top corners rounded.
class CalendarSheet : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Only the rounded shape is filled, so the page's background shows through at the top
        // corners.
        p.fillPath(user_interface::topRoundedPath(rect(), 40), Qt::white);
    }
};

// Lends the calendar's body to one build of the page frame and takes it back before the
// frame throws that build away (the frame rebuilds when the text size changes).
class BodyHolder : public QWidget {
  public:
    // Adding the body to the layout makes it a child of this holder. It was hidden explicitly
    // before, and such a widget does not appear along with its parent, hence the show call.
    BodyHolder(QWidget* body, QWidget* home) : _body(body), _home(home) {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(body);
        body->show();
    }
    // Runs before QWidget deletes its children, so the body is moved out in time and survives.
    // Both pointers clear themselves: if the page has already deleted the body, nothing is handed
    // back.
    ~BodyHolder() override {
        if (_body && _home) {
            _body->hide();
            _body->setParent(_home);
        }
    }

  private:
    QPointer<QWidget> _body;
    QPointer<QWidget> _home;
};

}  // namespace

// Fills the page from the cache, builds the body and then the frame around it, connects the view
// and the app's events, and shows what it has. No request is sent here; the first one waits until
// the page is shown.
MyTaskCalendar::MyTaskCalendar(Deps deps, QWidget* parent) : QWidget(parent), _d(std::move(deps)) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("MyTaskCalendar"));
    const auto& t = ModuleLocalization::of(this);
    _cache = _d.cache;
    if (_d.cache) {
        // The ticket is taken on opening, so the destructor can tell whether the same session
        // still runs before it saves.
        _session.emplace(_d.cache->sessionTicket());
        _d.cache->ensureAccount();
        // Read after ensureAccount, so the values are those that stand once that call is done.
        // Entries and dates are copied out, and both ranges start equal, as nothing has been
        // chosen yet.
        const auto& c = cacheData(*_d.cache);
        _entries = c.tasks;
        _currentStart = _start_ = c.startDate;
        _currentEnd = _end_ = c.endDate;
    }
    // Each bound falls back by itself: the start to midnight one month ago, the end to the present
    // moment. addMonths keeps to the length of the month, so 31 March gives the last day of
    // February.
    if (!_currentStart.isValid())
        _currentStart = _start_ =
            QDateTime(foundation::Clock::instance().now().date().addMonths(-1), QTime());
    if (!_currentEnd.isValid()) _currentEnd = _end_ = foundation::Clock::instance().now();

    // The body is made before the frame, because the frame's builder lends it out and the
    // connections below need the view created in it. It stays hidden until a BodyHolder shows it.
    _body = _buildBody();
    _body->hide();
    user_interface::MyScaffold::Params frame;
    frame.title = t.taskSchedule;
    frame.showBack = true;
    frame.bodyColor = QColor(Qt::transparent);
    // The permissions are asked for at each build, so a rebuilt bar follows a change in them.
    // Returning null leaves the bar without the add button.
    frame.appBarTrailingBuilder = [this](QWidget*, double, double,
                                         const user_interface::Scale& s) -> QWidget* {
        const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
        if (!can.createTask) return nullptr;
        auto* add = new user_interface::MyIconButton({.icon = user_interface::glyphs::plus,
                                                      .scale = s,
                                                      .color = QColor(Qt::white),
                                                      .onTap = [this] {
                                                          if (_d.showCreating)
                                                              _d.showCreating(this);
                                                      }});
        add->setObjectName(QStringLiteral("CalendarAdd"));
        // Refers to the button of the latest build; the one from an earlier build goes with its
        // bar.
        _add = add;
        return add;
    };
    frame.bodyBuilder = [this](QWidget*, double, double, const user_interface::Scale&) {
        return new BodyHolder(_body, this);
    };
    _frame = new user_interface::MyScaffold(std::move(frame), this);
    // The title reads dark over the light chat picture.
    connect(_frame, &user_interface::MyScaffold::rebuilt, this, [this] {
        // A rebuild can bring a new label with the default colour, so the black is set again each
        // time.
        if (QWidget* title = _frame->titleLabel()) {
            QPalette palette = title->palette();
            palette.setColor(QPalette::WindowText, Qt::black);
            title->setPalette(palette);
        }
    });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_frame);

    connect(_view, &TaskCalendarView::jumpAsked, this, [this] {
        const auto& tt = ModuleLocalization::of(this);
        // The picker answers later, when the page may be gone; the guarded pointer is then null
        // and the answer is dropped. An empty answer leaves the view where it is.
        QPointer<MyTaskCalendar> self = this;
        user_interface::DateTimePickers::pickDate(
            this, _view->displayDate(), _view->first(), _view->last(), tt.apply,
            [self](std::optional<QDate> d) {
                if (self && d) self->_view->setDisplayDate(QDateTime(*d, QTime(7, 0)));
            });
    });
    // The numbers are positions in the view's source, so they are looked up there and not in
    // _entries. One entry opens the task, several open the day, and none does nothing. A single
    // entry without an openTask handler does not fall back to openDay.
    connect(_view, &TaskCalendarView::tapped, this, [this](QDate date, QVector<int> entries) {
        if (entries.size() == 1) {
            if (_d.openTask)
                _d.openTask(this, _view->source().entries()[std::size_t(entries[0])].id);
        } else if (entries.size() > 1 && _d.openDay) {
            // The day's entries are copied, so the opened list does not depend on the calendar's
            // source, which the next load replaces.
            std::vector<TaskCalendar> day;
            for (int i : entries) day.push_back(_view->source().entries()[std::size_t(i)]);
            _d.openDay(this, date, std::move(day));
        }
    });
    // Keeps the calendar current between loads. An update redraws only when applyTaskUpdate
    // reports true. A new task goes to the front of the entries, and the view moves to today at
    // 07:00. These changes reach the cache with the next save, on closing at the latest; a load
    // replaces the entries altogether.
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

// The dates saved are the loaded ones that belong to the entries, so a range that was chosen but
// never applied is forgotten.
MyTaskCalendar::~MyTaskCalendar() {
    // Closing keeps what the calendar shows (with the updates and new tasks it took in)
    // for its next opening, unless the agent's session ended meanwhile.
    if (_cache && _session && *_session)
        _cache->add(SaveTaskCalendarStateEvent{_entries, _currentStart, _currentEnd});
    // The body may sit in the frame's current build: gone first, it is never lent back.
    delete _body.data();
}

// Builds the filter row and the calendar sheet. The two date buttons are missing here: _syncFilter
// inserts them, and its positions count on the order in which the four widgets are added below.
QWidget* MyTaskCalendar::_buildBody() {
    const auto& t = ModuleLocalization::of(this);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _filterRow = new QHBoxLayout;
    _filterRow->setContentsMargins(24, 16, 24, 16);
    _filterRow->setSpacing(12);
    _apply = new user_interface::MyIconButton({.icon = user_interface::glyphs::checkCircle,
                                               .color = kAccent,
                                               .onTap = [this] { load(); },
                                               .noBackground = true},
                                              body);
    _apply->setObjectName(QStringLiteral("CalendarApply"));
    _spinner = new user_interface::ThreeBounce(kAccent, 18, body);
    // The clear buttons start hidden, as the chosen and the loaded range are still the same;
    // _syncFilter shows them when they differ.
    const auto clearButton = [body](const char* name, std::function<void()> onTap) {
        auto* b = new user_interface::MyIconButton({.icon = user_interface::glyphs::close,
                                                    .color = kAccent,
                                                    .onTap = std::move(onTap),
                                                    .noBackground = true},
                                                   body);
        b->setObjectName(QLatin1String(name));
        b->hide();
        return b;
    };
    _clearStart = clearButton("CalendarClearStart", [this] { clearStart(); });
    _clearFinish = clearButton("CalendarClearFinish", [this] { clearFinish(); });
    _filterRow->addWidget(_clearStart);
    _filterRow->addWidget(_clearFinish);
    _filterRow->addWidget(_apply);
    _filterRow->addWidget(_spinner);
    column->addLayout(_filterRow);
    auto* sheet = new CalendarSheet(body);
    auto* sheetColumn = new QVBoxLayout(sheet);
    sheetColumn->setContentsMargins(0, 20, 0, 75);
    _view = new TaskCalendarView(sheet);
    _view->setLocale(QLocale(t.isVietnamese() ? QLocale::Vietnamese : QLocale::English));
    sheetColumn->addWidget(_view, 1);
    column->addWidget(sheet, 1);
    return body;
}

void MyTaskCalendar::paintEvent(QPaintEvent*) {
    // The page colour, and the chat picture across the top at the page's width.
    QPainter p(this);
    // Painted first, so the page still has its colour when the picture has no size and the
    // function returns early.
    p.fillRect(rect(), QColor::fromRgba(user_interface::colors::shadow));
    const QString picture = QStringLiteral("assets/images/background_chat.png");
    const QSizeF natural = user_interface::assetSize(picture);
    if (natural.isEmpty() || width() <= 0) return;
    // Scales the picture to cover the whole page and keeps its proportions; the overhang is cut
    // evenly left and right, or at the bottom. A 400 by 300 picture on an 800 by 900 page grows to
    // 1200 by 900 and is drawn from x = -200.
    const QSizeF cover = natural.scaled(QSizeF(width(), height()), Qt::KeepAspectRatioByExpanding);
    p.drawPixmap(QPointF((width() - cover.width()) / 2, 0),
                 user_interface::assetPixmap(picture, cover, QColor(), devicePixelRatioF()));
}

// Loads on the first showing only; coming back to the page keeps what it has. The zero timer lets
// the show event finish before the request starts, and drops the call if the page is destroyed
// before then.
void MyTaskCalendar::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    if (_started) return;
    _started = true;
    QTimer::singleShot(0, this, [this] { load(); });
}

// Sets the chosen range without loading it. The end must lie after the start, so the 5th to the
// 5th is refused and the 5th to the 6th accepted; a refused range leaves the old choice. The times
// stretch it from the start of the first day to the last second of the last.
void MyTaskCalendar::chooseRange(QDate start, QDate end) {
    if (!start.isValid() || !end.isValid() || end <= start) return;
    _start_ = QDateTime(start, QTime());
    _end_ = QDateTime(end, QTime(23, 59, 59));
    _syncFilter();
}

// One load at a time: a call during a running load is dropped, not queued. The coroutine runs at
// once up to its first wait, so _loading is already set when this returns.
void MyTaskCalendar::load() {
    if (_loading) return;
    foundation::spawn(_getSource());
}

QCoro::Task<> MyTaskCalendar::_getSource() {
    // The page can be closed while the answer is awaited. After the wait no member may be touched
    // until this guard has been asked, in the catch block as well.
    const auto alive = foundation::guard(this);
    _loading = true;
    _syncFilter();
    // The agent can choose other dates during the request. These copies tie the answer to the
    // range that was asked for; a newer choice then differs from the loaded range, and _syncFilter
    // offers the apply button again.
    const QDateTime start = _start_, end = _end_;
    try {
        auto answer = co_await _d.repository->getTaskCalendar(
            calendarRangeStart(start.date()).toString(QStringLiteral("yyyy-MM-dd")),
            end.date().toString(QStringLiteral("yyyy-MM-dd")));
        if (!alive) co_return;
        // An empty answer for the range shows empty, never older entries.
        _entries = std::move(answer);
        // Entries and range change together, and only on success. The start kept is the chosen
        // one, not the earlier day that calendarRangeStart gave the request.
        _currentStart = start;
        _currentEnd = end;
        if (_d.cache)
            _d.cache->add(SaveTaskCalendarStateEvent{_entries, _currentStart, _currentEnd});
        _loading = false;
        _show();
    } catch (...) {
        // A failed request leaves the entries and the loaded range as they were, so a newly chosen
        // range still differs from them and can be applied again.
        if (!alive) co_return;
        _loading = false;
    }
    // The first load shows today at 07:00; later loads keep the agent's place.
    if (std::exchange(_firstLoad, false)) _view->setDisplayDate(todayAtSeven());
    // Reached after success and failure alike, so the spinner goes away in both cases. The first
    // load is used up by a failure too, so a later attempt does not move the view to today.
    _syncFilter();
}

void MyTaskCalendar::_show() {
    // The view stays within the loaded range (the request reached back to the Sunday before).
    _view->setRange(_currentStart.date(), _currentEnd.date());
    // Tapped positions refer to this source, so a change to _entries shows, and can be tapped,
    // only after this call.
    _view->setSource(TaskCalendarSource(_entries));
}

// Brings the filter row in line with the dates and _loading. Calling it again without a change
// does nothing new, so any step that touches them can end with it.
void MyTaskCalendar::_syncFilter() {
    const auto& t = ModuleLocalization::of(this);
    // The kit's buttons take their label once: a changed date makes a new button.
    const auto dateButton = [this](QPointer<user_interface::BoxButton>& slot, const QString& label,
                                   const char* name, int at, std::function<void()> onTap) {
        // An unchanged label keeps its button. Its handler stays right, because it captures the
        // page and reads the dates when it is tapped.
        if (slot && slot->params().label == label) return;
        auto* button = new user_interface::BoxButton(
            {.onTap = std::move(onTap), .label = label, .borderColor = kAccent}, _body);
        button->setObjectName(QLatin1String(name));
        if (slot) {
            // The layout gives back the old item, which must be deleted here. The old button is
            // hidden at once but deleted later, as this call may have begun with a tap on it.
            delete _filterRow->replaceWidget(slot, button);
            slot->hide();
            slot->deleteLater();
        } else {
            // First time only. Start goes in at 0, before its clear button; that moves the finish
            // clear button to 2, so Finish goes in there. The row then reads start, clear, finish,
            // clear, apply, spinner.
            _filterRow->insertWidget(at, button, 1);
        }
        slot = button;
    };
    dateButton(
        _start,
        t.start + QStringLiteral(": ") + _start_.date().toString(QStringLiteral("dd/MM/yyyy")),
        "CalendarStart", 0, [this] { _pickStart(); });
    dateButton(
        _finish,
        t.finish + QStringLiteral(": ") + _end_.date().toString(QStringLiteral("dd/MM/yyyy")),
        "CalendarFinish", 2, [this] { _pickFinish(); });
    // Days are compared without their times: a loaded end of today at 10:15 and a chosen end of
    // today at 23:59:59 count as the same, so no apply button appears.
    const bool same = _start_.date() == _currentStart.date() && _end_.date() == _currentEnd.date();
    _spinner->setVisible(_loading);
    _apply->setVisible(!_loading && !same);
    // A chosen date other than the loaded one can be cleared back to the loaded one.
    _clearStart->setVisible(_start_.date() != _currentStart.date());
    _clearFinish->setVisible(_end_.date() != _currentEnd.date());
}

// Goes back to the loaded start without a request. If the finish matches the loaded one as well,
// the apply button disappears.
void MyTaskCalendar::clearStart() {
    _start_ = _currentStart;
    _syncFilter();
}

void MyTaskCalendar::clearFinish() {
    _end_ = _currentEnd;
    _syncFilter();
}

// The earliest date is left open and the latest is the day before the finish, which fits the rule
// in chooseRange: with a finish on the 10th, the 9th is the last start. The finish is read again
// when the answer comes.
void MyTaskCalendar::_pickStart() {
    const auto& tt = ModuleLocalization::of(this);
    QPointer<MyTaskCalendar> self = this;
    user_interface::DateTimePickers::pickDate(this, _start_.date(), QDate(),
                                              _end_.date().addDays(-1), tt.apply,
                                              [self](std::optional<QDate> d) {
                                                  // Dismissed: no date is set.
                                                  if (self && d)
                                                      self->chooseRange(*d, self->_end_.date());
                                              });
}

// Offers the days from the one after the start up to today. The answer goes through chooseRange,
// which checks it against the start that stands at that moment.
void MyTaskCalendar::_pickFinish() {
    const auto& tt = ModuleLocalization::of(this);
    QPointer<MyTaskCalendar> self = this;
    user_interface::DateTimePickers::pickDate(this, _end_.date(), _start_.date().addDays(1),
                                              foundation::Clock::instance().now().date(), tt.apply,
                                              [self](std::optional<QDate> d) {
                                                  // A dismissed picker gives no date, and the chosen
                                                  // range stays as it is.
                                                  if (self && d)
                                                      self->chooseRange(self->_start_.date(), *d);
                                              });
}

}  // namespace dashboard

#include "moc_my_task_calendar.cpp"
