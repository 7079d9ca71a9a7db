/*
 * Shows the sheet that updates an existing ticket and sends the changes. The constructor copies
 * the ticket's ids into members and builds the fields, whose callbacks write into those members;
 * entity() gathers them for the repository. startUpdating turns away an unchanged form or a ticket
 * without an owner, then spawns _update, which sends, closes the sheet and passes the updated
 * ticket to the app bloc. Dates, solution and attachments start empty, and empty means not
 * changed.
 */
#include "dashboard/presentation/screens/ticket/forms/ticket_updating.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_form_parts.h"
#include "foundation/async/guard.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/utils/keyboard_inset.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

using namespace ticket_form;
using Strings = user_interface::DashboardStrings;

// The ids are read from _p, as params has been moved from by then. Members are initialised in the
// order of their declaration, so _p must be declared before the ids.
TicketUpdating::TicketUpdating(Deps deps, Params params, QWidget* parent)
    : QWidget(parent),
      _d(deps),
      _p(std::move(params)),
      _items(deps.items),
      _idFeedback(_p.ticket.id),
      _idProcessUnit(_p.ticket.processUnit.id),
      _idOwner(_p.ticket.idOwner),
      _idPriority(_p.ticket.priority.id),
      _idStatus(_p.ticket.info.status.id) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("TicketUpdating"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#TicketUpdating { background: white; }"));
    const auto& s = ModuleLocalization::of(parent ? parent : this);
    if (_items) {
        // Read before the first add, since the event may change the state that is being asked
        // about.
        const bool failed = _items->is<TicketItemsError>();
        _items->add(GetTicketItemsEvent{});
        if (failed) _items->add(GetTicketItemsEvent{});
        _items->listen(this, [this](const TicketItemsState&) { _renderOptions(); });
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _header = sectionHeader(s.ticket + QStringLiteral(" #") + QString::number(_p.ticket.id), this);
    _header->setObjectName(QStringLiteral("TicketUpdatingHeader"));
    column->addWidget(_header);

    _scroll = new QScrollArea(this);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    user_interface::keepFocusedVisible(_scroll);
    auto* body = new QWidget(_scroll);
    body->setObjectName(QStringLiteral("TicketUpdatingBody"));
    body->setAttribute(Qt::WA_StyledBackground);
    body->setStyleSheet(QStringLiteral("#TicketUpdatingBody { background: white; }"));
    auto* form = new QVBoxLayout(body);
    const int side = int(user_interface::sx(16));
    form->setContentsMargins(side, 0, side, 0);
    form->setSpacing(int(user_interface::sy(12)));

    auto* status =
        formField(QStringLiteral("status"), FieldType::combobox, s.status, s.chooseStatus, body);
    auto sp = status->params();
    // The ticket's status is selected before the field has any items. They come later through
    // setItems, which changes the items and leaves the selected id as given.
    sp.selectedId = qlonglong(_p.ticket.info.status.id);
    sp.onSelect = [this](const QVariant& id) { _idStatus = id.toLongLong(); };
    status->setParams(sp);
    form->addWidget(status);

    auto* dates = new QHBoxLayout;
    // Builds both date fields; value is a pointer to the member that the field writes to. The
    // ticket's date is shown but not stored, so the member stays empty until the agent picks one.
    // Clearing a date also gives an empty string, the same as not touching it.
    const auto dateField = [&](const char* name, const QString& label, const QString& hint,
                               const QString& shown, QString TicketUpdating::*value) {
        auto* f = formField(QString::fromLatin1(name), FieldType::datePicker, label, hint, body);
        auto p = f->params();
        p.value = shown;
        // this and value are captured by copy, because the callback outlives this lambda and its
        // parameters.
        p.onDateTimeChanged = [this, value](std::optional<QDateTime> moment) {
            this->*value = momentText(moment);
        };
        f->setParams(p);
        dates->addWidget(f);
    };
    dateField("deadline", s.deadline, s.chooseDeadline, _p.ticket.time.deadline,
              &TicketUpdating::_dateDue);
    dateField("appointment", s.appointmentDate, s.chooseAppointmentDate, _p.ticket.time.start,
              &TicketUpdating::_dateAppoint);
    form->addLayout(dates);

    auto* solution = formField(QStringLiteral("solution"), FieldType::speakToText, s.solution,
                               s.inputSolution, body);
    auto so = solution->params();
    so.multi = true;
    so.onChanged = [this](const QString& text) { _solution = text; };
    solution->setParams(so);
    form->addWidget(solution);

    // Each callback hands over a list that replaces the stored one, so removed files disappear
    // from the entity too.
    _attachments = new user_interface::FilesAndImagesPicker(
        {.onImagesChanged = [this](const QList<QFileInfo>& images) { _images = pathsOf(images); },
         .onFilesChanged = [this](const QList<QFileInfo>& files) { _files = pathsOf(files); },
         .pickImagesDialog = _p.pickImages,
         .pickFilesDialog = _p.pickFiles},
        body);
    form->addWidget(_attachments);

    // The button has a holder of its own, so _renderButton can replace it without disturbing its
    // place in the form.
    auto* slot = new QWidget(body);
    _buttonSlot = new QVBoxLayout(slot);
    _buttonSlot->setContentsMargins(0, int(user_interface::sy(16)), 0, int(user_interface::sy(20)));
    form->addWidget(slot);
    form->addStretch(1);
    _scroll->setWidget(body);
    column->addWidget(_scroll, 1);
    // The body's height reaches the sheet, which fits itself again.
    body->installEventFilter(this);
    _renderButton();
    // Shows the options that are already loaded; the listener above takes care of later ones.
    _renderOptions();
}

// Asks for the full height of the content, so that a sheet fitting itself to this hint need not
// scroll while there is room. The column has no margins or spacing, so the header, the body and
// the frame's two edges are the whole sum: 44, 600 and a frame of 0 give 644.
QSize TicketUpdating::sizeHint() const {
    const int height = _header->sizeHint().height() + _scroll->widget()->sizeHint().height() +
                       2 * _scroll->frameWidth();
    return {QWidget::sizeHint().width(), height};
}

// Qt sends LayoutRequest to the body when its layout has to be redone, for example after a child
// changes size. updateGeometry then tells the parent layout that sizeHint may have changed. The
// event is passed on, so the body still lays itself out.
bool TicketUpdating::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _scroll->widget() && event->type() == QEvent::LayoutRequest) updateGeometry();
    return QWidget::eventFilter(watched, event);
}

// The next form starts without the dependent lists of this one.
TicketUpdating::~TicketUpdating() {
    if (_items) _items->add(RefreshTicketItemsEvent{});
}

// Returns null when there is no field of that name.
user_interface::NormalTextFieldCsView* TicketUpdating::field(const QString& name) const {
    return findChild<user_interface::NormalTextFieldCsView*>(name);
}

// The process unit, owner and priority go out as the ticket had them, since no field built here
// writes to them. Designated initialisers must keep the order in which the entity declares its
// members.
TicketUpdatingEntity TicketUpdating::entity() const {
    return {.idFeedback = _idFeedback,
            .idProcessUnit = _idProcessUnit,
            .idOwner = _idOwner,
            .dateDue = _dateDue,
            .dateAppoint = _dateAppoint,
            .idPriority = _idPriority,
            .idStatus = _idStatus,
            .solution = _solution,
            .files = _files,
            .images = _images};
}

// Status is the one field here whose choices come from _items.
void TicketUpdating::_renderOptions() {
    if (_items) setItems(this, QStringLiteral("status"), itemsOf(_items->data().statuses));
}

// Makes a new button for the current _busy value, which is handed over at construction. A deleted
// widget leaves its layout by itself, so the slot holds one button at a time.
void TicketUpdating::_renderButton() {
    delete _button;
    _button = new user_interface::BoxButton({.onTap = [this] { startUpdating(); },
                                             .label = ModuleLocalization::of(this).update,
                                             .loading = _busy},
                                            _buttonSlot->parentWidget());
    _button->setObjectName(QStringLiteral("UpdateTicket"));
    _buttonSlot->addWidget(_button);
}

void TicketUpdating::startUpdating() {
    if (_busy) return;
    const auto& t = _p.ticket;
    // Ids are compared with the ticket, the other entries only with empty. Going from status 2 to
    // 3 and back to 2 thus counts as unchanged, while a picked date counts as a change even if it
    // equals the ticket's own.
    const bool unchanged =
        _idFeedback == t.id && _idProcessUnit == t.processUnit.id && _idOwner == t.idOwner &&
        _idPriority == t.priority.id && _idStatus == t.info.status.id && _dateDue.isEmpty() &&
        _dateAppoint.isEmpty() && _solution.isEmpty() && _images.isEmpty() && _files.isEmpty();
    const auto& s = ModuleLocalization::of(this);
    if (unchanged) {
        user_interface::MyToast::show(s.noChangeNoticed, user_interface::MyToastType::fail);
        return;
    }
    // The form has no owner field: such a ticket cannot be processed here.
    if (_idOwner == -1) {
        user_interface::MyToast::show(s.pleaseCompletelyFillInTheRequired,
                                      user_interface::MyToastType::fail);
        return;
    }
    foundation::spawn(_update());
}

// Runs on after the sheet has closed. What it needs by then, the app pointer and the updated
// ticket, is held in its own locals rather than read from the form.
QCoro::Task<> TicketUpdating::_update() {
    const auto alive = foundation::guard(this);
    QPointer<core::AppBloc> app = _d.app;
    _busy = true;
    _renderButton();
    bool done = false;
    try {
        const core::Ticket updated = co_await _d.repository->updateTicket(entity());
        // Set as soon as the repository has answered, so an exception while closing or notifying
        // still gives the success message.
        done = true;
        // The views of the ticket follow whether or not the sheet is still open.
        if (alive) foundation::Navigator::closeRouteOf(this);
        if (app) app->add(core::UpdateTicketInfo{updated});
    } catch (...) {
    }
    // Shown before the check on alive, so the agent learns the outcome even when the sheet was
    // closed during the wait.
    toastOutcome(done, done ? &Strings::ticketHasBeenUpdatedSuccessfully : &Strings::unachievable);
    // Asked again here, because closing the route above can destroy the form. Past this line it is
    // still there, typically after a failure, and gets a working button back with its entries
    // kept.
    if (!alive) co_return;
    _busy = false;
    _renderButton();
}

}  // namespace dashboard

#include "moc_ticket_updating.cpp"
