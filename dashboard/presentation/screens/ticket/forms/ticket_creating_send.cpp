/*
 * Checks the ticket creating form and sends it. startCreating looks for gaps in the customer and
 * the required fields; if it finds one it turns on _validating, marks the gaps and scrolls to the
 * first, otherwise it spawns _create, which passes entity() to the repository. _busy is set while
 * a send runs and turns further starts away. The form may be destroyed during the wait, so _create
 * checks alive before it touches the form again.
 */
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_creating.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_form_parts.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/navigator.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

using namespace ticket_form;
using Strings = user_interface::DashboardStrings;

namespace {

// The fields checked before sending, in the order the first gap is looked for.
const QStringList& requiredOrder() {
    static const QStringList names = {"type",    "serviceCategory", "processUnit", "owner",
                                      "content", "priority",        "status"};
    return names;
}

}  // namespace

// Without a customer the customer entries keep the entity's defaults; startCreating does not send
// in that case.
TicketCreatingEntity TicketCreating::entity() const {
    TicketCreatingEntity e;
    if (_customer) {
        e.idCustomer = _customer->id;
        e.customerPhone = _customer->firstPhone();
        e.customerName = _customer->name;
        e.customerAddress = _customer->address;
    }
    e.name = _name;
    e.idType = _idType;
    e.idFollowers = _followers;
    e.idServiceCategory = _idServiceCategory;
    e.idRelated = _idRelated;
    e.idServiceReason = _idReason;
    e.idProcessUnit = _idProcessUnit;
    e.idOwner = _idOwner;
    e.dateDue = _dateDue;
    e.dateAppoint = _dateAppoint;
    e.content = _content;
    e.idPriority = _idPriority;
    e.idContactChannel = _idContactChannel;
    e.idStatus = _idStatus;
    e.solution = _solution;
    // Empty lists are not assigned, so the entity keeps its own defaults for them.
    if (!_files.isEmpty()) e.files = _files;
    if (!_images.isEmpty()) e.images = _images;
    return e;
}

// Text counts as missing when empty, an id when it is -1 or when its field does not offer it: id 7
// with items 3 and 5 is missing, and so is a set id while the list is still empty. A name not
// listed here is treated as status, so a new entry in requiredOrder needs its own case.
bool TicketCreating::_missing(const QString& name) const {
    if (name == QLatin1String("content")) return _content.isEmpty();
    const qint64 id = name == QLatin1String("type")              ? _idType
                      : name == QLatin1String("serviceCategory") ? _idServiceCategory
                      : name == QLatin1String("processUnit")     ? _idProcessUnit
                      : name == QLatin1String("owner")           ? _idOwner
                      : name == QLatin1String("priority")        ? _idPriority
                                                                 : _idStatus;
    if (id == -1) return true;
    // A choice its field cannot show (the agent's own unit missing from the units offered,
    // say) leaves the field blank: to the agent it is no choice, so it is asked for.
    const auto* f = field(name);
    return f && !holds(f->params().items, id);
}

// Until _validating is set each field gets false, which marks it as required without the red.
void TicketCreating::_renderRequired() {
    for (const QString& name : requiredOrder())
        setRequired(this, name, _validating && _missing(name));
}

void TicketCreating::startCreating() {
    if (_busy) return;
    // A customer without a phone number blocks sending just as no customer does.
    const bool noCustomer = !_customer || _customer->phone.empty();
    QString gap;
    for (const QString& name : requiredOrder()) {
        if (_missing(name)) {
            gap = name;
            break;
        }
    }
    if (!noCustomer && gap.isEmpty()) {
        // Every entry is there now: no field stays marked while the ticket goes out (or
        // after a failed send, when the entries are kept).
        _renderRequired();
        foundation::spawn(_create());
        return;
    }
    user_interface::MyToast::show(ModuleLocalization::of(this).pleaseCompletelyFillInTheRequired,
                                  user_interface::MyToastType::fail);
    _validating = true;
    // Opened before the render below, so that the marked customer fields are built and can be
    // seen.
    if (noCustomer) _expanded = true;
    _renderCustomer();
    _renderRequired();
    // A gap in the customer goes before the others: the form scrolls to its top and the first
    // missing field waits for the next try.
    if (noCustomer) {
        _scrollTo(0);
        return;
    }
    // mapTo gives the field's top within the scrolled content, whatever the current scroll
    // position. The sy(76) taken off leaves room above it: with a top of 500 and sy(76) equal to
    // 76, the target is 424.
    if (auto* f = field(gap))
        _scrollTo(f->mapTo(_scroll->widget(), QPoint(0, 0)).y() - int(user_interface::sy(76)));
}

// No start value is set, so the animation begins at the bar's current position. The target is kept
// in the bar's range: -20 with a range of 0 to 900 becomes 0.
void TicketCreating::_scrollTo(int y) {
    auto* bar = _scroll->verticalScrollBar();
    auto* animation = new QPropertyAnimation(bar, "value", this);
    animation->setDuration(320);
    animation->setEasingCurve(QEasingCurve::InOutCubic);
    animation->setEndValue(qBound(bar->minimum(), y, bar->maximum()));
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

QCoro::Task<> TicketCreating::_create() {
    const auto alive = foundation::guard(this);
    // Held by the coroutine itself, since _d goes away with the form. It turns null if the bloc is
    // destroyed during the wait.
    QPointer<core::AppBloc> app = _d.app;
    _busy = true;
    _renderButton();
    bool done = false;
    try {
        const core::Ticket created = co_await _d.repository->createNewTicket(entity());
        // Set before the follow-up steps, so an exception from one of them is not reported as a
        // failed creation.
        done = true;
        // The lists follow whether or not the form is still open.
        if (app) app->add(core::GoToMyCreatedTicket{});
        if (alive) {
            if (_p.onCreated) {
                // Copied out first, because closing the route can destroy the form and _p with it.
                auto onCreated = _p.onCreated;
                foundation::Navigator::closeRouteOf(this);
                onCreated(created);
            } else if (_d.showCreated) {
                _d.showCreated(this, created);
            }
        }
    } catch (...) {
    }
    toastOutcome(done, done ? &Strings::ticketHasBeenCreatedSuccessfully : &Strings::unachievable);
    if (!alive) co_return;
    // Reached only while the form lives, also after a failure, so the agent can send the kept
    // entries again.
    _busy = false;
    _renderButton();
}

}  // namespace dashboard
