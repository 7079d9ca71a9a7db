/*
 * Builds the form's widgets once in the constructor and from then on feeds them from members:
 * _refresh hands texts, choices and lists to the fields, and the fields' callbacks write edits
 * back into the same members. New item lists, a picked ticket, a language change and a failed
 * check all lead to _refresh. startCreating checks the members and either shows what is missing or
 * spawns _create, which copies what it needs, marks the form busy and waits for the repository.
 * The form may be gone when that wait ends, so the code after it works on locals and asks the
 * guard before touching members.
 */
#include "dashboard/presentation/screens/task/task_creating_form.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/domain/entities/task/task_creating.h"
#include "dashboard/domain/repositories/task_repository.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/pickers/files_and_images_picker.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/keyboard_inset.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

using Field = user_interface::NormalTextField;
using Type = user_interface::NormalTextFieldType;

// Gives the lists of whichever state the bloc is in, as each state can be read as TaskItemsData.
// Without a bloc it returns the empty set, which is static because a reference to a local would
// dangle. Use the result at once and do not keep it, since it refers to the bloc's state.
const TaskItemsData& itemsOf(const TaskItemsBloc* bloc) {
    static const TaskItemsData none;
    if (!bloc) return none;
    return std::visit([](const auto& s) -> const TaskItemsData& { return s; }, bloc->state());
}

// Owners whose id taskOptionId cannot turn into a number are left out, so each item offered
// carries an id that can be sent as receiver or follower.
user_interface::PickerItems owners(const TaskItemsData& d) {
    user_interface::PickerItems out;
    for (const auto& o : d.owners)
        if (const auto id = taskOptionId(o.id))
            out << user_interface::PickerItem::idName(qlonglong(*id), o.name);
    return out;
}

// Compares the ids as numbers. An id that cannot be converted reads as 0, and an empty list gives
// false.
bool hasId(const user_interface::PickerItems& items, qint64 id) {
    for (const auto& i : items)
        if (i.id.toLongLong() == id) return true;
    return false;
}

// Turns a picker's selection into the form's own marker: an invalid variant (nothing chosen)
// becomes -1, the value the required checks test for, while a variant holding 7 becomes 7.
qint64 idOf(const QVariant& v) { return v.isValid() ? v.toLongLong() : -1; }

}  // namespace

// Creates the widgets first and fills them last: _refresh, _setBusy and _retranslate use the
// fields, labels and _bar without null checks, so their calls have to stay below the creation of
// all of these.
TaskCreating::TaskCreating(Deps deps, Params params, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _p(std::move(params)) {
    setObjectName(QStringLiteral("TaskCreating"));
    const auto& t = ModuleLocalization::of(this);
    const auto s = user_interface::Scale::current();
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 8);
    if (!_p.isBottomSheet) {
        auto* bar = new user_interface::AppbarCustom1(t.taskCreating, s, this);
        bar->setObjectName(QStringLiteral("TaskCreatingTitle"));
        // _scroll is assigned further down; the lambda reads the member only when the bar is
        // tapped, and by then it is set.
        user_interface::onEvent(bar, QEvent::MouseButtonRelease,
                                [this] { animateFormScroll(_scroll, 0); });
        column->addWidget(bar);
        _titleBar = bar;
    }
    _scroll = new QScrollArea(this);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    auto* body = new QWidget(_scroll);
    auto* fields = new QVBoxLayout(body);
    fields->setContentsMargins(int(s.sx(16)), 0, int(s.sx(16)), int(s.sy(20)) + 75);
    fields->setSpacing(int(s.sy(12)));
    _scroll->setWidget(body);
    column->addWidget(_scroll, 1);

    // The ticket: the band's two buttons follow the rights to create and to list tickets.
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    auto* band = new QWidget(body);
    band->setObjectName(QStringLiteral("TaskTicketBand"));
    band->setAttribute(Qt::WA_StyledBackground);
    // The fill is tied to the band's object name so that it stays off the children, while the
    // QPushButton rule is meant to reach them and styles both buttons.
    band->setStyleSheet(
        QStringLiteral("#TaskTicketBand{background:%1;border-radius:10px;}"
                       "QPushButton{color:white;font-weight:600;border:1px solid white;"
                       "border-radius:8px;padding:8px;background:transparent;}")
            .arg(user_interface::cssColor(user_interface::colors::brand)));
    auto* bandRow = new QHBoxLayout(band);
    _newTicket = new QPushButton(t.ticketCreating, band);
    _newTicket->setObjectName(QStringLiteral("TaskNewTicket"));
    _pick = new QPushButton(t.ticketSearching, band);
    _pick->setObjectName(QStringLiteral("TaskPickTicket"));
    bandRow->addWidget(_newTicket);
    bandRow->addWidget(_pick);
    // The rights are read once, while the form is built; a right gained or lost later does not
    // change these buttons.
    _newTicket->setVisible(can.createTicket);
    _pick->setVisible(can.listTicket);
    band->setVisible(can.createTicket || can.listTicket);
    fields->addWidget(band);
    QPointer<TaskCreating> self = this;
    // The ticket screens may keep this callback longer than the form lives, so it holds a QPointer
    // instead of this and does nothing once the form is deleted.
    const auto took = [self](const core::Ticket& ticket) {
        if (!self) return;
        // ticket() prefers the ticket passed in Params, so a picked one counts only when the form
        // was opened without a ticket.
        self->_picked = ticket;
        self->_refresh();
    };
    connect(_pick, &QPushButton::clicked, this, [this, took] {
        if (_d.pickTicket) _d.pickTicket(this, took);
    });
    connect(_newTicket, &QPushButton::clicked, this, [this, took] {
        if (_d.createTicket) _d.createTicket(this, took);
    });
    _ticketSection = new QWidget(body);
    auto* ts = new QVBoxLayout(_ticketSection);
    ts->setContentsMargins(0, 0, 0, 0);
    _ticketHeading = new QLabel(_ticketSection);
    ts->addWidget(_ticketHeading);
    _ticketText = new QLabel(_ticketSection);
    _ticketText->setWordWrap(true);
    _ticketText->setAlignment(Qt::AlignCenter);
    ts->addWidget(_ticketText);
    fields->addWidget(_ticketSection);

    _taskHeading = new QLabel(body);
    fields->addWidget(_taskHeading);
    // The fields start with empty params; _refresh gives them their hints, labels, values and
    // callbacks.
    _name = new Field({}, body);
    _name->setObjectName(QStringLiteral("TaskName"));
    _content = new Field({}, body);
    _content->setObjectName(QStringLiteral("TaskContent"));
    // The attachments live in the picker itself: _refresh does not touch them, and _create reads
    // them from here when it sends.
    _picker = new user_interface::FilesAndImagesPicker({}, body);
    _receiver = new Field({}, body);
    _receiver->setObjectName(QStringLiteral("TaskReceiver"));
    _followers = new Field({}, body);
    _followers->setObjectName(QStringLiteral("TaskFollowers"));
    _priority = new Field({}, body);
    _priority->setObjectName(QStringLiteral("TaskPriority"));
    _group = new Field({}, body);
    _group->setObjectName(QStringLiteral("TaskGroup"));
    // The order of this list is the order on screen, and startCreating looks for the first missing
    // field in the same order. The casts give the braced list one common element type.
    for (QWidget* w : {static_cast<QWidget*>(_name), static_cast<QWidget*>(_content),
                       static_cast<QWidget*>(_picker), static_cast<QWidget*>(_receiver),
                       static_cast<QWidget*>(_followers), static_cast<QWidget*>(_priority),
                       static_cast<QWidget*>(_group)})
        fields->addWidget(w);
    auto* overtime = new QCheckBox(body);
    _overtimeBox = overtime;
    overtime->setObjectName(QStringLiteral("TaskOvertime"));
    // Right to left puts the box on the right of its text.
    overtime->setLayoutDirection(Qt::RightToLeft);
    connect(overtime, &QCheckBox::toggled, this, [this](bool on) { _overtime = on; });
    fields->addWidget(overtime);
    fields->addStretch(1);
    // This layout sits in the outer column and not in the scrolled body, so the create button
    // stays in view while the fields scroll.
    _bar = new QVBoxLayout;
    _bar->setContentsMargins(int(s.sx(16)), 0, int(s.sx(16)), 0);
    column->addLayout(_bar);

    // Opening the form tries a failed load again; in any other state the lists are used as they
    // are. It comes before _refresh so that the first fill already reads the state this leaves.
    if (_d.items && _d.items->is<TaskItemsError>()) _d.items->add(GetTaskItemsEvent{});
    _refresh();
    _setBusy(false);
    // Lists that arrive after opening reach the pickers through this listener.
    if (_d.items) _d.items->listen(this, [this](const TaskItemsState&) { _refresh(); });
    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    user_interface::keepFocusedVisible(_scroll);
}

// The texts in the new language; what was typed and chosen stays.
void TaskCreating::_retranslate() {
    const auto& t = ModuleLocalization::of(this);
    // In a sheet there is no title bar to rename.
    if (_titleBar)
        static_cast<user_interface::AppbarCustom1*>(_titleBar)->titleLabel()->setText(
            t.taskCreating);
    _newTicket->setText(t.ticketCreating);
    _pick->setText(t.ticketSearching);
    _ticketHeading->setText(QStringLiteral("<b>%1</b>").arg(t.ticket));
    _taskHeading->setText(QStringLiteral("<b>%1</b>").arg(t.taskInformation));
    _overtimeBox->setText(t.overtimeTask);
    // Hints, labels and the ticket line are set in _refresh and the button's text in _setBusy, so
    // both run again. Passing the current _busy keeps the button loading if the language changes
    // during a request.
    _refresh();
    _setBusy(_busy);
}

// Writes the form's state into the fields and can run at any time: values come from the members
// that the callbacks keep up to date, so nothing typed or chosen is lost. Whatever a field should
// show must therefore be in a member before this runs.
void TaskCreating::_refresh() {
    const auto& t = ModuleLocalization::of(this);
    const TaskItemsData& items = itemsOf(_d.items);
    const auto effective = ticket();
    // The label shows rich text, so the ticket's name is escaped; otherwise a name with "<b>" in
    // it would be read as markup. Without a ticket the note is grey, and red once a check has
    // failed.
    if (effective)
        _ticketText->setText(QStringLiteral("%1: <b>%2</b><br>%3: #%4")
                                 .arg(t.name, effective->info.name.toHtmlEscaped(), t.code)
                                 .arg(effective->id));
    else
        _ticketText->setText(
            QStringLiteral("<span style='color:%1'>%2</span>")
                .arg(_validating
                         ? user_interface::cssColor(user_interface::colors::statusRed)
                         : ticket_colors::css(QColor::fromRgba(user_interface::colors::black153)),
                     t.thereIsNoTicketInformationYet));

    // The first choices once the lists are at hand: the receiver (the given user, else the
    // signed-in one, when listed), the first priority and the first group.
    const auto ownerItems = owners(items);
    // Happens a single time, at the first refresh with owners or priorities at hand. Without the
    // flag a later refresh would overwrite what the user has chosen or cleared since.
    if (!_initialTaken && (!ownerItems.isEmpty() || !items.priorities.empty())) {
        _initialTaken = true;
        // With userId 12 and myId 5 the wanted receiver is 12. If 12 is not listed, the receiver
        // stays -1 and has to be chosen; there is no second try with 5.
        const qint64 wanted = _p.userId.value_or(_d.myId);
        if (hasId(ownerItems, wanted)) _receiverId = wanted;
        if (!items.priorities.empty()) _priorityId = items.priorities.front().id;
        if (!items.groups.empty())
            if (const auto id = taskOptionId(items.groups.front().id)) _groupId = *id;
    }
    // Nothing is marked before the first failed check. After it a text of blanks counts as
    // missing, just as in startCreating.
    const auto missingText = [&](const QString& v) { return _validating && v.trimmed().isEmpty(); };
    // onChanged only stores the text and does not refresh, so requiredError is worked out anew at
    // the next _refresh and not with each letter.
    _name->setParams({.type = Type::speakToText,
                      .hint = t.inputTaskName,
                      .label = t.taskName,
                      .requiredError = missingText(_nameText),
                      .value = _nameText,
                      .onChanged = [this](const QString& v) { _nameText = v; }});
    _content->setParams({.type = Type::speakToText,
                         .hint = t.inputTaskContent,
                         .multi = true,
                         .label = t.content,
                         .requiredError = missingText(_contentText),
                         .value = _contentText,
                         .onChanged = [this](const QString& v) { _contentText = v; }});
    // Built in a variable because selectedId is set only for a real choice; -1 is the form's
    // marker and must not reach the picker as an id.
    Field::Params receiver{.type = Type::comboboxWithSearch,
                           .hint = t.chooseReceiver,
                           .label = t.receiver,
                           .requiredError = _validating && _receiverId == -1,
                           .items = ownerItems,
                           .onSelect = [this](const QVariant& v) { _receiverId = idOf(v); }};
    if (_receiverId != -1) receiver.selectedId = _receiverId;
    _receiver->setParams(receiver);
    QVariantList chosen;
    for (qint64 id : _followerIds) chosen << id;
    // Followers are optional, so there is no requiredError here and startCreating does not ask for
    // them.
    _followers->setParams({.type = Type::comboboxWithSearch,
                           .hint = t.chooseFollowers,
                           .multi = true,
                           .label = t.followers,
                           .selectedIds = chosen,
                           .items = ownerItems,
                           .onMultiSelect = [this](const QList<int>& ids) {
                               // The new selection replaces the old list as a whole, so a follower
                               // removed in the picker is removed here too.
                               _followerIds.assign(ids.begin(), ids.end());
                           }});
    // Priority ids are used as they come, while group ids pass through taskOptionId like those of
    // the owners, and groups without a usable id are dropped.
    user_interface::PickerItems priorities, groups;
    for (const auto& p : items.priorities)
        priorities << user_interface::PickerItem::idName(p.id, p.name);
    for (const auto& g : items.groups)
        if (const auto id = taskOptionId(g.id))
            groups << user_interface::PickerItem::idName(qlonglong(*id), g.name);
    Field::Params priority{.type = Type::combobox,
                           .hint = t.choosePriority,
                           .label = t.priority,
                           .requiredError = _validating && _priorityId == -1,
                           .items = priorities,
                           .onSelect = [this](const QVariant& v) { _priorityId = idOf(v); }};
    if (_priorityId != -1) priority.selectedId = _priorityId;
    _priority->setParams(priority);
    Field::Params group{.type = Type::combobox,
                        .hint = t.chooseTaskGroup,
                        .label = t.taskGroup,
                        .requiredError = _validating && _groupId == -1,
                        .items = groups,
                        .onSelect = [this](const QVariant& v) { _groupId = idOf(v); }};
    if (_groupId != -1) group.selectedId = _groupId;
    _group->setParams(group);
}

// Sets the flag and replaces the create button by one in the matching look. _create_ points to
// another button after each call, so do not hold on to it elsewhere. The flag itself stops a
// second request, as startCreating tests it whatever the button shows.
void TaskCreating::_setBusy(bool busy) {
    _busy = busy;
    const auto& t = ModuleLocalization::of(this);
    delete _create_;
    _create_ = new user_interface::BoxButton(
        {.onTap = [this] { startCreating(); }, .label = t.create, .loading = busy}, this);
    _create_->setObjectName(QStringLiteral("TaskCreateSubmit"));
    _bar->addWidget(_create_);
}

// Entry point of the create button. It sends nothing until the ticket, both texts, receiver,
// priority and group are there.
void TaskCreating::startCreating() {
    if (_busy) return;
    const auto& t = ModuleLocalization::of(this);
    // Name and content count only with something besides blanks.
    const bool nameMissing = _nameText.trimmed().isEmpty();
    const bool contentMissing = _contentText.trimmed().isEmpty();
    if (!ticket() || nameMissing || contentMissing || _receiverId == -1 || _priorityId == -1 ||
        _groupId == -1) {
        user_interface::MyToast::show(t.pleaseCompletelyFillInTheRequired,
                                      user_interface::MyToastType::fail);
        // Stays on for the rest of the form's life, so each later refresh marks what is still
        // missing. It has to be set before _refresh, which reads it.
        _validating = true;
        _refresh();
        // Follows the fields from top to bottom and takes the first gap: with a ticket, a blank
        // name and no receiver it scrolls to the name. The group needs no test of its own, because
        // it is the only gap left when the others are ruled out.
        QWidget* first = !ticket()           ? _ticketSection
                         : nameMissing       ? static_cast<QWidget*>(_name)
                         : contentMissing    ? static_cast<QWidget*>(_content)
                         : _receiverId == -1 ? static_cast<QWidget*>(_receiver)
                         : _priorityId == -1 ? static_cast<QWidget*>(_priority)
                                             : static_cast<QWidget*>(_group);
        _scroll->ensureWidgetVisible(first);
        return;
    }
    foundation::spawn(_create());
}

// Expects the checks of startCreating to have passed, since it dereferences ticket() without
// testing it.
QCoro::Task<> TaskCreating::_create() {
    const auto alive = foundation::guard(this);
    // The texts are needed after the wait, when the form may no longer exist to look them up
    // through, so the language is settled here. The toasts keep the language in use when Create
    // was pressed.
    const bool vietnamese = ModuleLocalization::of(this).isVietnamese();
    const auto& t = ModuleLocalization::forLanguage(vietnamese ? user_interface::Language::vi
                                                               : user_interface::Language::en);
    const core::Ticket owner = *ticket();
    // All input is gathered before the wait, so edits made while the request runs do not change
    // what is sent.
    TaskCreatingEntity entity{.idCustomer = owner.customer.id,
                              .idFeedback = owner.id,
                              .name = _nameText.trimmed(),
                              .note = _contentText.trimmed(),
                              .files = _picker->files(),
                              .images = _picker->images(),
                              .idReceiver = _receiverId,
                              .idFollowers = _followerIds,
                              .idPriority = _priorityId,
                              .idTaskGroup = _groupId,
                              .isOvertime = _overtime};
    // Used after the wait, when _d may be gone together with the form; the QPointer turns null if
    // the bloc itself is deleted.
    QPointer<core::AppBloc> app = _d.app;
    TaskRepository* repository = _d.repository;
    // Set before the first suspension, so a second tap during the request ends at the _busy test.
    _setBusy(true);
    try {
        core::Task task = co_await repository->createNewTask(std::move(entity));
        // Announced and told also when the form has closed meanwhile: the task exists.
        if (app) app->add(core::CreateTask{owner.id, task});
        // onClose may delete the form, so nothing after it uses members. _busy is not reset on
        // success, which keeps a form that is still open from sending the same task again.
        if (alive && _d.onClose) _d.onClose();
        user_interface::MyToast::show(t.taskHasBeenCreatedSuccessfully);
    } catch (...) {
        // The failure is told even without the form. If it still exists, the button works again
        // and the fields keep their values for another try.
        user_interface::MyToast::show(t.unachievable, user_interface::MyToastType::fail);
        if (alive) _setBusy(false);
    }
}

}  // namespace dashboard

#include "moc_task_creating_form.cpp"
