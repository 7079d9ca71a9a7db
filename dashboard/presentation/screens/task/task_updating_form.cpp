/*
 * Lets a user report progress on one task by picking a status, writing a solution, attaching files
 * and, under the completed status, entering minutes. The constructor builds the frame and fields
 * once; afterwards _refreshFields writes the chosen status and typed minutes back into the widgets
 * after a choice, a language switch, a new status list or a failed check. Pressing the button runs
 * startUpdating, which validates and then spawns the _updating coroutine. That coroutine may
 * outlive the form, so after its wait it works with locals and touches members only once the guard
 * confirms the form still exists.
 */
#include "dashboard/presentation/screens/task/task_updating_form.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/domain/entities/task/task_updating.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/pickers/files_and_images_picker.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/keyboard_inset.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

// The status id that opens the minutes field and makes the minutes required; the field, the check
// and the request all compare with this one value.
constexpr qint64 kCompleted = 5;

// Turns whichever state the bloc is in into picker entries. The generic lambda is compiled for
// each state type, so a new state must also carry a `statuses` list. A null bloc gives an empty
// picker.
user_interface::PickerItems statusItems(const TaskItemsBloc* items) {
    user_interface::PickerItems out;
    if (!items) return out;
    std::visit(
        [&](const auto& s) {
            for (const auto& status : s.statuses)
                out << user_interface::PickerItem::idName(status.id, status.name);
        },
        items->state());
    return out;
}

}  // namespace

// Accepts plain ASCII digits up to 1,000,000 once the outer spaces are gone: " 90 " gives 90,
// while "1.5", "-5", "+5" and "1000001" give nothing.
std::optional<qint64> parseWorkedMinutes(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return std::nullopt;
    // toLongLong alone would let a sign through, so each character is checked first.
    for (const QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    // A digit string too long for 64 bits leaves `ok` false and is refused like any other bad
    // text.
    bool ok = false;
    const qint64 v = t.toLongLong(&ok);
    if (!ok || v < 0 || v > 1'000'000) return std::nullopt;
    return v;
}

// Fields must exist before the listeners are set up, because both callbacks go through
// _refreshFields, which uses the status, duration and note widgets without a null check.
TaskUpdating::TaskUpdating(Deps deps, core::Task task, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _task(std::move(task)) {
    setObjectName(QStringLiteral("TaskUpdating"));
    const auto& t = ModuleLocalization::of(this);
    const auto s = user_interface::Scale::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 8);
    column->setSpacing(0);

    // The header stays while the fields scroll.
    auto* title = new QLabel(t.update + QStringLiteral(" #") + QString::number(_task.id), this);
    _title = title;
    title->setObjectName(QStringLiteral("TaskUpdatingTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(user_interface::interFont(s.sy(20), 600));
    column->addWidget(title);
    auto* name = new QLabel(_task.info.name, this);
    name->setAlignment(Qt::AlignCenter);
    name->setWordWrap(true);
    // Caps a long wrapped name at three times its font size, so that it cannot push the fields out
    // of view.
    name->setMaximumHeight(int(s.sy(14) * 3));
    name->setFont(user_interface::interFont(s.sy(14)));
    name->setStyleSheet(QStringLiteral("color: rgba(0,0,0,153);"));
    column->addWidget(name);

    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    auto* body = new QWidget(_scroll);
    _fields = new QVBoxLayout(body);
    _fields->setContentsMargins(int(s.sx(16)), int(s.sy(12)), int(s.sx(16)), int(s.sy(12)));
    _fields->setSpacing(int(s.sy(12)));
    _scroll->setWidget(body);
    // The stretch gives all spare height to the scrolling fields, which keeps the title above and
    // the button bar below at their own heights.
    column->addWidget(_scroll, 1);
    _bar = new QVBoxLayout;
    _bar->setContentsMargins(int(s.sx(16)), int(s.sy(8)), int(s.sx(16)), 0);
    column->addLayout(_bar);

    // The task's own status counts as chosen, whether or not the list has arrived.
    if (_task.info.status.id != -1) _statusId = _task.info.status.id;
    // A status list that failed to load earlier is asked for again when the form opens; in any
    // other state the form takes what the bloc holds.
    if (_d.items && _d.items->is<TaskItemsError>()) _d.items->add(GetTaskItemsEvent{});
    _buildFields();
    _setBusy(false);
    if (_d.items) _d.items->listen(this, [this](const TaskItemsState&) { _refreshFields(); });
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    user_interface::keepFocusedVisible(_scroll);
}

// The texts in the new language; what was typed and chosen stays.
void TaskUpdating::_retranslate() {
    const auto& t = ModuleLocalization::of(this);
    _title->setText(t.update + QStringLiteral(" #") + QString::number(_task.id));
    // Starting from the field's current parameters keeps its type and onChanged callback; only the
    // two texts are replaced. The status and duration fields get their texts in _refreshFields,
    // and the button gets its label by being rebuilt with the same busy flag.
    auto solution = _solution->params();
    solution.hint = t.inputSolution;
    solution.label = t.solution;
    _solution->setParams(solution);
    _refreshFields();
    _setBusy(_busy);
}

// Creates the fields in display order. Status and duration start with empty parameters because the
// closing _refreshFields call fills them, so that call has to stay after the last widget is
// created.
void TaskUpdating::_buildFields() {
    const auto& t = ModuleLocalization::of(this);
    _solution = new user_interface::NormalTextField(
        {.type = user_interface::NormalTextFieldType::speakToText,
         .hint = t.inputSolution,
         .label = t.solution,
         .onChanged = [this](const QString& text) { _solutionText = text; }},
        this);
    _solution->setObjectName(QStringLiteral("TaskSolution"));
    _fields->addWidget(_solution);
    _picker = new user_interface::FilesAndImagesPicker({}, this);
    _fields->addWidget(_picker);
    _status = new user_interface::NormalTextField({}, this);
    _status->setObjectName(QStringLiteral("TaskStatus"));
    _fields->addWidget(_status);
    _duration = new user_interface::NormalTextField({}, this);
    _duration->setObjectName(QStringLiteral("TaskDuration"));
    _fields->addWidget(_duration);
    _durationNote = new QLabel(this);
    _durationNote->setObjectName(QStringLiteral("TaskDurationNote"));
    _durationNote->setWordWrap(true);
    _durationNote->setFont(
        user_interface::interFont(user_interface::Scale::current().sy(14), 400, true));
    _durationNote->setStyleSheet(QStringLiteral("color: rgba(0,0,0,153);"));
    _fields->addWidget(_durationNote);
    _fields->addStretch(1);
    _refreshFields();
}

// Rewrites the parameters of the status and duration fields from the members, so anything to be
// shown must be stored in a member first. Error marks appear only once _validating is set, that
// is, after a press of Update that failed the check.
void TaskUpdating::_refreshFields() {
    const auto& t = ModuleLocalization::of(this);
    user_interface::NormalTextField::Params status{
        .type = user_interface::NormalTextFieldType::combobox,
        .hint = t.chooseStatus,
        .label = t.status,
        .requiredError = _validating && _statusId == -1,
        .items = statusItems(_d.items),
        .onSelect = [this](const QVariant& id) {
            // An invalid variant means no choice and becomes -1. Reporting the same id again stops
            // here and schedules nothing. A real change refreshes through the event queue, so this
            // callback has returned before its field's parameters are replaced.
            const qint64 chosen = id.isValid() ? id.toLongLong() : -1;
            if (chosen == _statusId) return;
            _statusId = chosen;
            // The duration field turns editable or read-only at once.
            QMetaObject::invokeMethod(
                this, [this] { _refreshFields(); }, Qt::QueuedConnection);
        }};
    // With -1 the selection is left unset, so no entry is looked up under an id that stands for
    // "none".
    if (_statusId != -1) status.selectedId = _statusId;
    _status->setParams(status);
    const bool completing = _statusId == kCompleted;
    // The typed minutes are handed back as the value on each refresh. Someone who types 45 under
    // status 5, switches away and comes back finds 45 again. _durationBad holds the verdict of the
    // last press of Update, not of the current text.
    _duration->setParams({.type = user_interface::NormalTextFieldType::textWIcon,
                          .hint = t.inputWorkingDuration,
                          .enabled = completing,
                          .label = t.workingDurationMinutes,
                          .requiredError = _validating && completing &&
                                           (_durationText.trimmed().isEmpty() || _durationBad),
                          .value = _durationText,
                          .keyboardType = Qt::ImhDigitsOnly,
                          .onChanged = [this](const QString& text) { _durationText = text; }});
    // Read-only under another status: the note says which status opens it.
    QString completedName = t.completed;
    for (const auto& item : status.items)
        if (item.intId() == kCompleted && !item.name.isEmpty()) completedName = item.name;
    // The note names the status as the loaded list does and falls back to the localized word while
    // the list has no entry 5.
    _durationNote->setText(t.minutesOnlyWhen(completedName));
    _durationNote->setVisible(!completing);
    // The minutes are a whole number: the field takes digits only, typed or pasted.
    if (auto* line = qobject_cast<QLineEdit*>(_duration->input()))
        line->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), line));
}

// Also creates the button the first time, when _update is still null and the delete does nothing.
void TaskUpdating::_setBusy(bool busy) {
    _busy = busy;
    const auto& t = ModuleLocalization::of(this);
    // The button is built again with its loading look.
    delete _update;
    _update = new user_interface::BoxButton(
        {.onTap = [this] { startUpdating(); }, .label = t.update, .loading = busy}, this);
    _update->setObjectName(QStringLiteral("TaskUpdateButton"));
    _bar->addWidget(_update);
}

// Checks in order: a request already running, missing or bad required entries, then nothing to
// send. Only when all three pass does the coroutine start.
void TaskUpdating::startUpdating() {
    if (_busy) return;
    const auto& t = ModuleLocalization::of(this);
    const bool completing = _statusId == kCompleted;
    // Text that is present but unusable is told apart from empty text; both block the update, but
    // only while the completed status is chosen.
    _durationBad =
        completing && !_durationText.trimmed().isEmpty() && !parseWorkedMinutes(_durationText);
    if (_statusId == -1 || (completing && (_durationText.trimmed().isEmpty() || _durationBad))) {
        user_interface::MyToast::show(t.pleaseCompletelyFillInTheRequired,
                                      user_interface::MyToastType::fail);
        // Must be set before the refresh, which reads it to decide on the error marks.
        _validating = true;
        _refreshFields();
        // The status comes first: without one, the duration is not required yet.
        _scroll->ensureWidgetVisible(_statusId == -1 ? _status : _duration);
        return;
    }
    // If the task is in status 2, 2 is still chosen, the solution is blank and nothing is
    // attached, no request goes out. The completed status skips this test, so minutes can be sent
    // for a task that already has it.
    if (!completing && _statusId == _task.info.status.id && _solutionText.trimmed().isEmpty() &&
        _picker->files().isEmpty() && _picker->images().isEmpty()) {
        user_interface::MyToast::show(t.noChangeNoticed, user_interface::MyToastType::fail);
        return;
    }
    foundation::spawn(_updating());
}

QCoro::Task<> TaskUpdating::_updating() {
    // Tells after the wait whether the form still exists; members may be touched only when it
    // does.
    const auto alive = foundation::guard(this);
    // Read now: the form may close while the request runs.
    const bool vietnamese = ModuleLocalization::of(this).isVietnamese();
    // Taken by language rather than through the widget, so the toast texts can still be read once
    // the form is gone.
    const auto& t = ModuleLocalization::forLanguage(vietnamese ? user_interface::Language::vi
                                                               : user_interface::Language::en);
    // Becomes null if the bus is destroyed during the request, and the announcement is then
    // skipped.
    QPointer<core::AppBloc> app = _d.app;
    // Everything typed or picked is collected before the wait. The minutes are dereferenced
    // without a test further down, which relies on startUpdating having refused text that does not
    // parse.
    TaskUpdatingEntity entity{.id = _task.id,
                              .idStatus = _statusId,
                              .content = _solutionText,
                              .files = _picker->files(),
                              .images = _picker->images()};
    // The minutes go only with the completed status, as a whole number.
    if (_statusId == kCompleted)
        entity.duration = QString::number(*parseWorkedMinutes(_durationText));
    TaskRepository* repository = _d.repository;
    // Set before the wait, so a second press meets the _busy check and returns.
    _setBusy(true);
    try {
        core::Task updated = co_await repository->updateTask(std::move(entity));
        // Closing may destroy the form, so the lines after it use only locals.
        if (alive && _d.onClose) _d.onClose();
        if (app) app->add(core::UpdateTaskInfo{updated});
        user_interface::MyToast::show(t.taskHasBeenUpdatedSuccessfully);
    } catch (...) {
        user_interface::MyToast::show(t.unachievable, user_interface::MyToastType::fail);
        // After a failure the button becomes usable again for another try with the entries kept;
        // after a success the form stays busy while it closes.
        if (alive) _setBusy(false);
    }
}

}  // namespace dashboard

#include "moc_task_updating_form.cpp"
