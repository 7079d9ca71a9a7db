// The ticket creation and update forms driven as an agent would, against the fake
// backend: what is refused before sending (with its marks and scroll), the bodies the
// backend receives, the cascades of the option lists, what follows a creation or a step
// (also with the form closed meanwhile), and the sheets that hold them.
#include <QCalendarWidget>
#include <QComboBox>
#include <QGraphicsColorizeEffect>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QWheelEvent>
#include <QtTest>

#include "auth/utils/hide_phone_number.h"
#include "core/presentation/blocs/app_bloc.h"
#include "customer_host.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_creating.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail.h"
#include "dashboard/presentation/screens/task/task_information.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_creating.h"
#include "dashboard/presentation/screens/ticket/forms/ticket_updating.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"
#include "dashboard/presentation/widgets/bottom_sheet/my_dashboard_bottom_sheet.h"
#include "dashboard/presentation/widgets/customer/hidephonenumber.h"
#include "dashboard/presentation/widgets/list/tasks.h"
#include "dashboard/presentation/widgets/list/tickets.h"
#include "dashboard/task_providers.h"
#include "dashboard/ticket_providers.h"
#include "dashboard/ticket_screens.h"
#include "testing/form_parts.h"
#include "testing/task_routes.h"
#include "testing/ticket_routes.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"

using namespace dashboard;
using dashboard_tests::toastShows;
using Field = user_interface::NormalTextFieldCsView;

namespace {

// Milliseconds, twice the five seconds Qt's QTRY macros wait by default. It is used where a wait
// depends on data loaded from the fake backend.
constexpr int kWait = 10000;
const QString kProcess = QStringLiteral("/apiv2/v2/feedback/process");
const QString kCreate = QStringLiteral("/apiv2/v2/feedback/create");

// The customer host with the ticket holders and the bus.
struct TicketHost : dashboard_tests::Host {
    // Without permissions the host falls back on its own defaults; the rights tests hand in a JSON
    // object instead. The language defaults to Vietnamese because most tests compare Vietnamese
    // toasts word for word.
    explicit TicketHost(std::optional<QByteArray> permissions = {},
                        user_interface::Language language = user_interface::Language::vi)
        : Host(std::move(permissions), language) {
        // The providers have to be in the window's scope before the two lookups below, which
        // search that same scope.
        foundation::Scope::of(&window)
            .provide(ticketRepositoryProviders())
            .provide(ticketBlocProviders())
            .provide(taskRepositoryProviders())
            .provide(taskBlocProviders());
        items = foundation::Scope::of(&window).findOrBuild<TicketItemsBloc>();
        app = foundation::Scope::of(&window).findOrBuild<core::AppBloc>();
        // The window is the listener's context, and the lambda writes into this object through
        // `this`, so a host must stay where it was built. Updates keep the whole ticket, so tests
        // can check what the bus carried; creations are only counted.
        app->listen(&window, [this](const core::AppState& state) {
            if (const auto* u = std::get_if<core::TicketInfoUpdated>(&state)) updated << u->ticket;
            if (std::holds_alternative<core::MyCreatedTicket>(state)) ++createdPulses;
        });
    }
    // The option lists loaded once, as the home does at start.
    void loadLists() {
        // Waits for the loaded state and for a non-empty type list, so a load that brought nothing
        // does not pass. A failed check returns from this helper only: the calling test runs on
        // and reports further failures of its own.
        items->add(GetTicketItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items->is<TicketItemsLoaded>() && !items->data().types.empty(),
                                 kWait);
    }
    QWidget* home() const { return nav->currentRoute() ? page<QWidget>() : nullptr; }
    // Everything the backend has received on that path since the host was built, so tests count
    // from zero and read the first entry as their own request.
    QList<testing::RecordedRequest> sent(const QString& path) {
        return world.backend().requestsTo(path);
    }

    // Both pointers come from the window's scope, and the host never deletes them.
    TicketItemsBloc* items = nullptr;
    core::AppBloc* app = nullptr;
    // In order of arrival, so a test can tell from the size that a second step added nothing.
    QList<core::Ticket> updated;
    int createdPulses = 0;
};

// The ticket the update tests start from. Its values come back in the expected bodies: id 88005,
// unit 51, priority 2 and status 1, unless the agent changes one. An owner of -1 stands for a
// ticket that has none.
core::Ticket ownedTicket(qint64 owner = 2001) {
    core::Ticket t;
    t.id = testing::kFirstTicketId + 4;
    t.idOwner = owner;
    t.processUnit.id = 51;
    t.priority.id = 2;
    t.info.status.id = 1;
    t.time.start = u"02/03/2026 08:00"_qs;
    t.time.deadline = u"05/03/2026 17:00"_qs;
    return t;
}

// Picks an option by its id as a user would. Setting the index does not emit `activated`, which Qt
// keeps for user interaction, so it is emitted by hand; that also makes choosing the current entry
// again count as a choice, as the row "the same status" needs.
void chooseIn(Field* f, qint64 id) {
    QVERIFY(f);
    auto* combo = f->comboBox();
    QVERIFY(combo);
    // The id is looked up in the data of the loaded options, so callers wait for the list first.
    // An id that is not there fails with the field's name, and nothing is chosen.
    const int at = combo->findData(qlonglong(id));
    QVERIFY2(at >= 0, qPrintable(f->objectName() + u" lacks "_qs + QString::number(id)));
    combo->setCurrentIndex(at);
    Q_EMIT combo->activated(at);
}

// Typed into a text field (as the input method would: the texts are Vietnamese).
void typeInto(Field* f, const QString& text) {
    // The text goes in at the cursor, so it adds to what the field holds and does not replace it.
    // An input that is neither a plain text editor nor a line edit is left as it was, without a
    // failure.
    QVERIFY(f && f->input());
    if (auto* plain = qobject_cast<QPlainTextEdit*>(f->input()))
        plain->insertPlainText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(f->input()))
        line->insert(text);
}

// Returns the full path. The file is closed, and so flushed, when `f` goes out of scope, and the
// temporary directory deletes it at its own end, so the directory has to outlive the sending of
// the form. The bytes are plain text whatever the name says.
QString writeFile(QTemporaryDir& dir, const QString& name) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write("PNG bao cao");
    return f.fileName();
}

// Without a phone the list stays empty, which is what the creation form has to refuse. With
// phones, the first of the two is the one expected in the body and in the masked field.
core::Customer customer(bool withPhone = true) {
    core::Customer c;
    c.id = 53001;
    c.name = u"Nguyễn Văn An"_qs;
    c.customerCode = u"KH0001"_qs;
    c.email = u"an.nguyen@example.vn"_qs;
    c.address = u"12 Lý Thường Kiệt, Hà Nội"_qs;
    if (withPhone) c.phone = {u"0912345678"_qs, u"0987654321"_qs};
    return c;
}

}  // namespace

// Each test builds its own TicketHost, with its own window, backend and bus, so the tests do not
// depend on one another's data. Functions ending in `_data` fill the table for the test of the
// same name, which then runs once per row.
class TstTicketForms : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this after every test function and every data row. The toast is the state kept
    // outside the host, and one left over could satisfy the next row's check for a message.
    void cleanup() { user_interface::MyToast::reset(); }

    // ---- the update form ----------------------------------------------------------

    // What the agent changed decides whether a step is sent, and what it carries.
    void updateSendsOnlyAStep_data() {
        // `change` is a small command read by the test: empty for no change, "status:" with an id,
        // "solution:" with a text, or "image". Empty `parts` mean that no request may go out.
        QTest::addColumn<QString>("change");
        QTest::addColumn<qint64>("owner");
        QTest::addColumn<QString>("toast");
        QTest::addColumn<QStringList>("parts");  // of the body, when one is sent
        const QString noChange = u"Không nhận thấy thay đổi nào!"_qs;
        const QString required = u"Vui lòng điền đầy đủ vào các mục bắt buộc!"_qs;
        QTest::newRow("nothing") << "" << qint64(2001) << noChange << QStringList{};
        // The status is chosen again, but it is the one the ticket already has, so the form
        // compares values and does not merely note that the field was touched.
        QTest::newRow("the same status") << "status:1" << qint64(2001) << noChange << QStringList{};
        // The ticket has a deadline and a start, yet both dates go out empty: only a date picked
        // in the form is sent. The ids the agent left alone still go out with the ticket's values.
        QTest::newRow("another status")
            << "status:3" << qint64(2001) << u"Cập nhật phiếu yêu cầu thành công."_qs
            << QStringList{"id_feedback=88005", "id_process_unit=51", "id_owner=2001",
                           "id_status=3",       "id_priority=2",      "date_appoint=",
                           "date_due=",         "solution=",          "is_base64=0"};
        // The status stays 1: a text in the solution is enough for a step.
        QTest::newRow("a solution only")
            << "solution:Đã gọi lại cho khách" << qint64(2001)
            << u"Cập nhật phiếu yêu cầu thành công."_qs
            << QStringList{"id_feedback=88005", "id_process_unit=51",
                           "id_owner=2001",     "id_status=1",
                           "id_priority=2",     "date_appoint=",
                           "date_due=",         u"solution=Đã gọi lại cho khách"_qs,
                           "is_base64=0"};
        // A file part is written as field name, "@", file name and content type in brackets, and
        // it follows the plain fields.
        QTest::newRow("an image only")
            << "image" << qint64(2001) << u"Cập nhật phiếu yêu cầu thành công."_qs
            << QStringList{"id_feedback=88005", "id_process_unit=51",
                           "id_owner=2001",     "id_status=1",
                           "id_priority=2",     "date_appoint=",
                           "date_due=",         "solution=",
                           "is_base64=0",       "images[]@anh.png[application/octet-stream]"};
        // The status does change here, so the refusal comes from the missing owner and not from a
        // lack of changes.
        QTest::newRow("a ticket without owner")
            << "status:3" << qint64(-1) << required << QStringList{};
    }
    void updateSendsOnlyAStep() {
        QFETCH(QString, change);
        QFETCH(qint64, owner);
        QFETCH(QString, toast);
        QFETCH(QStringList, parts);
        TicketHost host;
        // The lists are loaded before the form is built, so that the form has options to offer.
        host.loadLists();
        QTemporaryDir dir;
        const QString image = writeFile(dir, u"anh.png"_qs);
        // The picker is replaced by a function that returns the prepared path, so no file dialog
        // opens and blocks the test.
        auto* form =
            new TicketUpdating(ticketUpdatingDeps(host.nav),
                               {.ticket = ownedTicket(owner),
                                .pickImages = [image](QWidget*) { return QStringList{image}; }},
                               host.nav);
        host.nav->push(new foundation::PageRoute(form, {u"form"_qs}));
        QTRY_VERIFY(form->isVisible());
        // Six statuses and the shown deadline tell that the form has filled itself from the lists
        // and from the ticket. A choice made earlier would not find its id in the drop-down.
        QTRY_COMPARE(form->field(u"status"_qs)->comboBox()->count(), 6);
        QTRY_COMPARE(form->field(u"deadline"_qs)->text(), u"05/03/2026 17:00"_qs);
        // The prefix "status:" has seven characters, so `mid(7)` of "status:3" leaves "3";
        // "solution:" below has nine.
        if (change.startsWith(u"status:"_qs))
            chooseIn(form->field(u"status"_qs), change.mid(7).toLongLong());
        if (change.startsWith(u"solution:"_qs))
            typeInto(form->field(u"solution"_qs), change.mid(9));
        if (change == u"image"_qs) form->attachments()->_pickImages();
        // Only the image row really waits here; for the others the first half is true at once.
        // Sending before the picture is attached would be refused as no change.
        QTRY_VERIFY(change != u"image"_qs || !form->attachments()->images().isEmpty());
        form->startUpdating();
        QVERIFY(toastShows(toast));
        // The refusal toast has already shown by now, so a count of zero requests tells that the
        // form stopped before sending. The bus must stay silent as well.
        if (parts.isEmpty()) {
            QCOMPARE(host.sent(kProcess).size(), 0);
            QVERIFY(host.updated.isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(host.sent(kProcess).size(), 1, kWait);
        // The whole list is compared, so a missing part, an extra one or a different order fails.
        QCOMPARE(testing::formParts(host.sent(kProcess).first().body), parts);
        QTRY_COMPARE(host.updated.size(), 1);
    }

    // A picked deadline goes out as "yyyy-MM-dd HH:mm" and the untouched appointment
    // empty; the sheet closes, the bus carries the server's ticket; leaving the form
    // empties the dependent lists.
    void updateInTheSheet() {
        TicketHost host;
        host.loadLists();
        // The owners of unit 51 are loaded beforehand and seen to be there. Without that, the
        // empty list checked at the end would prove nothing.
        host.items->add(GetProcessUnitOwnersEvent{51});
        QTRY_VERIFY(!host.items->data().processUnitOwners.empty());
        MyDashboardBottomSheet::showTicketUpdating(host.nav, ownedTicket());
        TicketUpdating* form = nullptr;
        // The sheet may build its content again once it knows its size, so the form is looked up
        // after a short pause, not while it might still be replaced.
        QTest::qWait(50);
        QTRY_VERIFY((form = host.window.findChild<TicketUpdating*>()));
        QTRY_VERIFY(form->isVisible());
        // The ticket's own status shows as chosen.
        QTRY_COMPARE(form->field(u"status"_qs)->comboBox()->currentData().toLongLong(), qint64(1));
        host.shot(u"ticket-updating-vi.png"_qs);
        // The button's signal is emitted directly. It opens the day dialog, and confirming the day
        // brings the time dialog; the two together make one deadline.
        Q_EMIT form->field(u"deadline"_qs)->button(u"calendar"_qs)->tapped();
        user_interface::DatePickerDialog* day = nullptr;
        QTRY_VERIFY((day = host.window.findChild<user_interface::DatePickerDialog*>()));
        day->calendar()->setSelectedDate(QDate(2026, 3, 9));
        QTest::mouseClick(day->confirmButton(), Qt::LeftButton);
        // The time dialog has to be visible, not just present, before its button is clicked.
        user_interface::TimePickerDialog* time = nullptr;
        QTRY_VERIFY((time = host.window.findChild<user_interface::TimePickerDialog*>()) &&
                    time->isVisible());
        time->timeEdit()->setTime(QTime(16, 45));
        QTest::mouseClick(time->confirmButton(), Qt::LeftButton);
        // 9 March 2026 and 16:45 join into one text in the format of the request, while the field
        // itself shows dates as "05/03/2026 17:00".
        QTRY_COMPARE(form->entity().dateDue, u"2026-03-09 16:45"_qs);
        QCOMPARE(form->entity().dateAppoint, QString());
        form->startUpdating();
        QVERIFY(toastShows(u"Cập nhật phiếu yêu cầu thành công."_qs));
        // The form closes its own sheet after success. `form` points to a deleted widget from here
        // on and must not be used again.
        QTRY_VERIFY(!host.window.findChild<TicketUpdating*>());
        QTRY_COMPARE(host.updated.size(), 1);
        QCOMPARE(host.updated.first().id, testing::kFirstTicketId + 4);
        // Waited for, since the lists are emptied as the form goes away. The owners loaded at the
        // start of the test would otherwise still be there for the next form.
        QTRY_VERIFY(host.items->data().processUnitOwners.empty());
        const QStringList parts = testing::formParts(host.sent(kProcess).first().body);
        QVERIFY(parts.contains(u"date_due=2026-03-09 16:45"_qs));
        QVERIFY(parts.contains(u"date_appoint="_qs));
    }

    // The sheet is as tall as its form: in an ordinary window Update shows without
    // scrolling; in a short one the sheet stays inside the window and scrolls to it.
    void updateSheetFitsItsForm_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("fits");
        QTest::newRow("ordinary") << 860 << true;
        QTest::newRow("short") << 340 << false;
    }
    void updateSheetFitsItsForm() {
        QFETCH(int, height);
        QFETCH(bool, fits);
        TicketHost host;
        // The size is set before the sheet opens, because the sheet takes its limit from the
        // window.
        host.window.resize(480, height);
        host.loadLists();
        MyDashboardBottomSheet::showTicketUpdating(host.nav, ownedTicket());
        TicketUpdating* form = nullptr;
        QTRY_VERIFY((form = host.window.findChild<TicketUpdating*>()) && form->isVisible());
        auto* scroll = form->findChild<QScrollArea*>();
        QWidget* button = form->updateButton();
        // Compares the button's rectangle, in viewport coordinates, with the viewport.
        // `isVisible()` would not do, as a widget scrolled out of view still counts as visible in
        // Qt. The whole button has to fit: in a viewport 200 high, a button 40 high that starts at
        // 180 is not shown.
        const auto shown = [&] {
            const QRect at(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
            return scroll->viewport()->rect().contains(at);
        };
        QTest::qWait(100);  // the sheet fits itself once its fields are laid out
        QTRY_COMPARE(shown(), fits);
        // A scroll bar whose maximum is 0 has nothing to scroll, so this ties the button's being
        // in view to the whole form fitting.
        QCOMPARE(scroll->verticalScrollBar()->maximum() == 0, fits);
        // `mapTo` needs a common ancestor, so the rectangle is computed only when the form lives
        // in this window. Otherwise the null rectangle makes `contains` return false and the check
        // fails.
        QVERIFY(host.window.rect().contains(
            form->window() == &host.window
                ? QRect(form->mapTo(&host.window, QPoint()), form->size())
                : QRect()));
        host.shot(u"ticket-updating-"_qs + QString::number(height) + u".png"_qs);
        if (!fits) {
            // In the short window the button must still be reachable: the end of the scroll range
            // has to bring it fully into view.
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QTRY_VERIFY(shown());
        }
    }

    // Attachments added and removed re-fit the sheet: it grows with them (the Update
    // button staying in view while the window allows, reachable by scrolling once it does
    // not) and shrinks back when they go.
    void updateSheetRefitsToAttachments_data() {
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("images");
        QTest::addColumn<bool>("fitsWithThem");
        // The window height and the number of pictures together decide the outcome: three pictures
        // and a file still fit at 860 but no longer at 600. The single document is added in every
        // row.
        QTest::newRow("tall window, one picture and a file") << 1400 << 1 << true;
        QTest::newRow("ordinary window, three pictures and a file") << 860 << 3 << true;
        QTest::newRow("short window, three pictures and a file") << 600 << 3 << false;
    }
    void updateSheetRefitsToAttachments() {
        QFETCH(int, height);
        QFETCH(int, images);
        QFETCH(bool, fitsWithThem);
        TicketHost host;
        host.window.resize(480, height);
        host.loadLists();
        QTemporaryDir dir;
        QStringList pictures;
        // Each picture gets its own name, anh-0.png, anh-1.png and so on, because the form is
        // later told by path which one to remove.
        for (int i = 0; i < images; ++i) pictures << writeFile(dir, u"anh-%1.png"_qs.arg(i));
        const QString file = writeFile(dir, u"bien-ban.pdf"_qs);
        TicketUpdating* form = nullptr;
        MyDashboardBottomSheet::open(
            host.nav, MyDashboardBottomSheet::Frame::plainCard, false,
            [&](QWidget* parent, bool) -> QWidget* {
                form = new TicketUpdating(
                    ticketUpdatingDeps(host.nav),
                    {.ticket = ownedTicket(),
                     .pickImages = [pictures](QWidget*) { return pictures; },
                     .pickFiles = [file](QWidget*) { return QStringList{file}; }},
                    parent);
                return form;
            },
            u"TicketUpdatingSheet"_qs);
        // `form` stays null until the sheet has called the builder, so the pointer is tested
        // before it is used.
        QTRY_VERIFY(form && form->isVisible());
        // Found by the object name given to `open` above. The sheet's own height is measured, not
        // the form's.
        auto* sheet = host.window.findChild<QWidget*>(u"TicketUpdatingSheet"_qs);
        QVERIFY(sheet);
        auto* scroll = form->findChild<QScrollArea*>();
        QWidget* button = form->updateButton();
        const auto buttonShown = [&] {
            const QRect at(button->mapTo(scroll->viewport(), QPoint(0, 0)), button->size());
            return scroll->viewport()->rect().contains(at);
        };
        // The sheet settles its height after the fields are laid out. Measured earlier, `bare`
        // could be a passing value, and the exact comparison at the end would fail.
        QTest::qWait(100);
        QTRY_VERIFY(buttonShown());
        const int bare = sheet->height();

        form->attachments()->_pickImages();
        form->attachments()->_pickFiles();
        QTRY_COMPARE(form->attachments()->images().size(), images);
        QTRY_COMPARE(form->attachments()->files().size(), 1);
        // Growth is awaited before the button is checked; otherwise the check could pass on the
        // sheet as it was before the attachments.
        QTRY_VERIFY(sheet->height() > bare);
        QTRY_COMPARE(buttonShown(), fitsWithThem);
        // However many attachments there are, the sheet itself may not leave the window; what does
        // not fit is left to scrolling.
        QVERIFY(host.window.rect().contains(
            QRect(sheet->mapTo(&host.window, QPoint()), sheet->size())));
        host.shot(u"ticket-updating-attachments-"_qs + QString::number(height) + u".png"_qs);
        if (!fitsWithThem) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            QTRY_VERIFY(buttonShown());
        }

        for (const QString& picture : pictures) form->attachments()->_removeImage(picture);
        form->attachments()->_removeFile(file);
        QTRY_VERIFY(form->attachments()->images().isEmpty());
        // Exactly the height from before, so nothing of the removed attachments keeps its space.
        QTRY_COMPARE(sheet->height(), bare);
        QTRY_VERIFY(buttonShown());
        // With the attachments gone there is nothing to scroll, even in the window of 600 where
        // scrolling was needed a moment ago.
        QCOMPARE(scroll->verticalScrollBar()->maximum(), 0);
    }

    // Closed while the step is on its way: the bus still hears of it; a refusal says so
    // and keeps the form's entries.
    void updateOutcomes() {
        TicketHost host;
        host.loadLists();
        // The reply is held back for 400 ms, which leaves time to close the form while the request
        // is still on its way. It carries status 3 so that the ticket on the bus can be recognised
        // as the server's.
        host.world.backend().routeHandler("POST", kProcess, [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::json(
                R"({"success":true,"data":{"id":88005,"info":{"status":{"id_status":3}}}})");
            reply.delayMs = 400;
            return reply;
        });
        MyDashboardBottomSheet::showTicketUpdating(host.nav, ownedTicket());
        TicketUpdating* form = nullptr;
        QTRY_VERIFY((form = host.window.findChild<TicketUpdating*>()));
        QTRY_COMPARE(form->field(u"status"_qs)->comboBox()->count(), 6);
        chooseIn(form->field(u"status"_qs), 3);
        form->startUpdating();
        // The form is closed only once it reports itself busy, so the step has certainly begun.
        QTRY_VERIFY(form->busy());
        foundation::Navigator::closeRouteOf(form);
        // The form is gone before the toast and the bus are checked, so handling the reply must
        // not depend on the form. This also makes sure that the search for the second form below
        // cannot find this one.
        QTRY_VERIFY(!host.window.findChild<TicketUpdating*>());
        QVERIFY(toastShows(u"Cập nhật phiếu yêu cầu thành công."_qs));
        QTRY_COMPARE(host.updated.size(), 1);
        QCOMPARE(host.updated.first().info.status.id, qint64(3));

        // Replaces the delayed success on the same path: from here on each step is refused,
        // without delay.
        host.world.backend().routeJson("POST", kProcess,
                                       R"({"success":false,"errors":["Phiếu đã đóng"]})");
        MyDashboardBottomSheet::showTicketUpdating(host.nav, ownedTicket());
        QTRY_VERIFY((form = host.window.findChild<TicketUpdating*>()));
        QTRY_COMPARE(form->field(u"status"_qs)->comboBox()->count(), 6);
        typeInto(form->field(u"solution"_qs), u"Đã xử lý"_qs);
        form->startUpdating();
        QVERIFY(toastShows(u"Không thể thực hiện!"_qs));
        // The form has to leave its busy state after a refusal, or the agent could not try again.
        QTRY_VERIFY(!form->busy());
        QVERIFY(host.window.findChild<TicketUpdating*>());
        QCOMPARE(form->entity().solution, u"Đã xử lý"_qs);
        // Still the one update from the first half: a refused step is not announced on the bus.
        QCOMPARE(host.updated.size(), 1);
    }

    // ---- the creation form --------------------------------------------------------

    // A missing customer or phone opens the customer section in red and scrolls to the
    // top; otherwise the first missing field turns red and is scrolled to. A unit the
    // field cannot show (not among the units offered) counts as missing.
    void creationRefusesGaps_data() {
        QTest::addColumn<QString>("customerKind");  // none, no phone, full
        QTest::addColumn<bool>("withContent");
        QTest::addColumn<qint64>("unit");  // the unit given, -1 for the agent's own
        QTest::addColumn<QString>("redField");
        // In these two rows the content is there and the unit is left to the form, so the customer
        // is the only gap and the red field can be told for certain.
        QTest::newRow("no customer") << "none" << true << qint64(-1) << "customerName";
        QTest::newRow("customer without phone") << "no phone" << true << qint64(-1) << "mainPhone";
        QTest::newRow("no content") << "full" << false << qint64(-1) << "content";
        // Unit 99 is not in the loaded lists. The customer and the content are complete, so the
        // unit alone causes the refusal.
        QTest::newRow("unit not offered") << "full" << true << qint64(99) << "processUnit";
    }
    void creationRefusesGaps() {
        QFETCH(QString, customerKind);
        QFETCH(bool, withContent);
        QFETCH(qint64, unit);
        QFETCH(QString, redField);
        TicketHost host;
        host.loadLists();
        TicketCreating::Params p;
        // "no phone" gives a customer without numbers, "none" leaves the customer unset. The unit
        // is set only when the row names one, so that the form can otherwise choose the agent's
        // own.
        if (customerKind != u"none"_qs) p.customer = customer(customerKind == u"full"_qs);
        if (unit != -1) p.processUnit = core::ProcessUnit{unit, u"Chi nhánh cũ"_qs};
        auto* form = new TicketCreating(ticketCreatingDeps(host.nav), p, host.nav);
        host.nav->push(new foundation::PageRoute(form, {u"form"_qs}));
        QTRY_VERIFY(form->isVisible());
        if (withContent) typeInto(form->field(u"content"_qs), u"Khách phản ánh giao trễ"_qs);
        // The owners arrive after the form shows, so the choice below has to wait for the list.
        QTRY_VERIFY(form->field(u"owner"_qs) &&
                    form->field(u"owner"_qs)->params().items.size() == 2);
        // The owner is the one required entry no list chooses by itself.
        form->field(u"owner"_qs)->params().onSelect(2001);
        // Starts from the bottom, so that ending at the top or at the red field proves that the
        // form scrolled by itself.
        form->scrollArea()->verticalScrollBar()->setValue(
            form->scrollArea()->verticalScrollBar()->maximum());
        form->startCreating();
        QVERIFY(toastShows(u"Vui lòng điền đầy đủ vào các mục bắt buộc!"_qs));
        QCOMPARE(host.sent(kCreate).size(), 0);
        QVERIFY(form->validating());
        Field* red = form->field(redField);
        QVERIFY(red);
        // The mark is an optional value with three states. Comparing with a filled optional keeps
        // "not set" apart from "set to false", a difference that also matters in the unit check
        // further down.
        QCOMPARE(red->params().requiredError, std::optional<bool>(true));
        auto* bar = form->scrollArea()->verticalScrollBar();
        if (customerKind == u"full"_qs) {
            // Read inside the wait: the form scrolls to the field over 320 ms.
            const auto y = [&] { return red->mapTo(form->scrollArea()->viewport(), QPoint()).y(); };
            // The top edge of the field has to lie inside the viewport: for a viewport 500 high, 0
            // to 499 passes, while -1 or 500 does not.
            QTRY_VERIFY(y() >= 0 && y() < form->scrollArea()->viewport()->height());
        } else {
            // With a gap in the customer the section must be open and the form back at its very
            // top, wherever the agent had scrolled to.
            QVERIFY(form->expanded());
            QTRY_COMPARE(bar->value(), 0);
        }
        host.shot(u"ticket-creating-refused-%1.png"_qs.arg(redField));
        // The first three rows end here. Only the row with unit 99 goes on, to repair its entry
        // and send.
        if (redField != u"processUnit"_qs) {
            // The agent's own unit is offered: chosen, not marked.
            QCOMPARE(form->entity().idProcessUnit, qint64(3));
            QCOMPARE(form->field(u"processUnit"_qs)->params().requiredError,
                     std::optional<bool>(false));
            return;
        }
        // A unit chosen from those offered (and an owner of it) lets the ticket go.
        chooseIn(form->field(u"processUnit"_qs), 52);
        // The new unit brings its own owner list, here of one person. The owner chosen before
        // belonged to the earlier list, so another is chosen once the new one has arrived.
        QTRY_COMPARE(form->field(u"owner"_qs)->params().items.size(), 1);
        form->field(u"owner"_qs)->params().onSelect(2003);
        form->startCreating();
        // Nothing is left marked once every entry is there.
        for (const char* name : {"processUnit", "owner", "type", "content", "priority"})
            QVERIFY2(form->field(QString::fromLatin1(name))->params().requiredError !=
                         std::optional<bool>(true),
                     name);
        QTRY_COMPARE(host.sent(kCreate).size(), 1);
        // The request carries the repaired unit 52 and not the 99 the form was given.
        QVERIFY(
            testing::formParts(host.sent(kCreate).first().body).contains(u"id_process_unit=52"_qs));
    }

    // The mouse wheel over a drop-down is left to the form and the choice stays as it was
    // (scrolling down a long form used to change every unit or type it passed over).
    void wheelOverAChoiceScrollsTheForm() {
        TicketHost host;
        host.loadLists();
        auto* form = new TicketCreating(ticketCreatingDeps(host.nav), {}, host.nav);
        host.nav->push(new foundation::PageRoute(form, {u"form"_qs}));
        QTRY_VERIFY(form->isVisible());
        // The starting choice has to be in place in both the entity and the drop-down, or an
        // unchanged value after the wheel would mean nothing.
        QTRY_COMPARE(form->entity().idProcessUnit, qint64(3));
        QComboBox* combo = form->field(u"processUnit"_qs)->comboBox();
        QTRY_COMPARE(combo->currentData().toLongLong(), qlonglong(3));
        const QPointF at(combo->width() / 2.0, combo->height() / 2.0);
        // A vertical angle of -120 is one notch of an ordinary wheel towards the user, enough for
        // a plain combo box to move to its next entry. `sendEvent` delivers it at once, so the
        // results can be compared without waiting.
        QWheelEvent wheel(at, combo->mapToGlobal(at), {}, QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(combo, &wheel);
        QCOMPARE(combo->currentData().toLongLong(), qlonglong(3));
        QCOMPARE(form->entity().idProcessUnit, qint64(3));
        QVERIFY(!wheel.isAccepted());  // left to the form's scroll area
    }

    // The form starts on the first type, category, priority and status 1 and the agent's
    // unit; a new category clears the related choice and reason, a new unit the owner;
    // the body goes out in order with followers and attachments; as a page the detail of
    // the new ticket takes the form's place and the bus hears of it.
    void creationCascadesAndBody() {
        TicketHost host;
        host.loadLists();
        QTemporaryDir dir;
        // Three different names, so that pictures and document can be told apart in the body.
        const QString a = writeFile(dir, u"a.png"_qs), b = writeFile(dir, u"b.png"_qs),
                      f = writeFile(dir, u"bien-ban.pdf"_qs);
        auto* form = new TicketCreating(ticketCreatingDeps(host.nav),
                                        {.customer = customer(),
                                         .pickImages =
                                             [a, b](QWidget*) {
                                                 return QStringList{a, b};
                                             },
                                         .pickFiles = [f](QWidget*) { return QStringList{f}; }},
                                        host.nav);
        host.nav->push(new foundation::PageRoute(form, {u"form"_qs}));
        // The category is the value waited for; the other starting values are then compared
        // without further waiting.
        QTRY_COMPARE(form->entity().idServiceCategory, qint64(41));
        QCOMPARE(form->entity().idType, qint64(1));
        QCOMPARE(form->entity().idPriority, qint64(1));
        QCOMPARE(form->entity().idStatus, qint64(1));
        QCOMPARE(form->entity().idProcessUnit, qint64(3));  // the agent's first unit
        // `isVisibleTo(form)` asks whether the form itself shows the field, whatever happens to
        // the form's own parents.
        QTRY_VERIFY(form->field(u"related"_qs)->isVisibleTo(form));
        // The three lists hang on one another: category 41 offers related entry 411, and that
        // offers reason 4111. The reason field appears only after the related entry is chosen, so
        // the order of these steps matters.
        chooseIn(form->field(u"related"_qs), 411);
        QTRY_VERIFY(form->field(u"reason"_qs)->isVisibleTo(form));
        chooseIn(form->field(u"reason"_qs), 4111);
        QCOMPARE(form->entity().idServiceReason, std::optional<qint64>(4111));
        chooseIn(form->field(u"serviceCategory"_qs), 42);
        // Checked without waiting: both choices are dropped at the moment the category changes,
        // not when the new list arrives. Otherwise a ticket sent in between would carry entries of
        // the old category.
        QCOMPARE(form->entity().idRelated, std::nullopt);
        QCOMPARE(form->entity().idServiceReason, std::nullopt);
        // The new list does arrive later. Its first entry, 421, tells it from the list of category
        // 41.
        QTRY_VERIFY(!form->field(u"related"_qs)->params().items.isEmpty() &&
                    form->field(u"related"_qs)->params().items.first().id.toLongLong() == 421);
        QVERIFY(!form->field(u"reason"_qs)->isVisibleTo(form));

        QTRY_COMPARE(form->field(u"owner"_qs)->params().items.size(), 2);
        // An owner of the first unit is chosen on purpose, so that the change of unit has
        // something to clear.
        form->field(u"owner"_qs)->params().onSelect(2002);
        chooseIn(form->field(u"processUnit"_qs), 52);
        // -1 stands for no owner and is set at once, before the owners of unit 52 have arrived.
        QCOMPARE(form->entity().idOwner, qint64(-1));
        QTRY_COMPARE(form->field(u"owner"_qs)->params().items.size(), 1);
        form->field(u"owner"_qs)->params().onSelect(2003);
        // The followers come from the callback as a whole list, and 2002, who is not in the new
        // unit's owner list of one, is among them.
        form->field(u"followers"_qs)->params().onMultiSelect({2001, 2002, 2004});
        typeInto(form->field(u"content"_qs), u"Hàng giao thiếu phụ kiện"_qs);
        form->attachments()->_pickImages();
        form->attachments()->_pickFiles();
        QTRY_COMPARE(form->attachments()->images().size(), 2);
        QTRY_COMPARE(form->attachments()->files().size(), 1);
        host.shot(u"ticket-creating-vi.png"_qs);

        form->startCreating();
        QVERIFY(toastShows(u"Tạo phiếu yêu cầu thành công."_qs));
        const QStringList parts = testing::formParts(host.sent(kCreate).first().body);
        // The filter looks for plain text, so the brackets are literal. Each follower has a part
        // of its own, in the order chosen, and not one joined list.
        QCOMPARE(
            parts.filter(u"id_followers[]"_qs),
            (QStringList{"id_followers[]=2001", "id_followers[]=2002", "id_followers[]=2004"}));
        QCOMPARE(parts.filter(u"images[]"_qs).size(), 2);
        QCOMPARE(parts.filter(u"files[]"_qs),
                 QStringList{"files[]@bien-ban.pdf[application/octet-stream]"});
        // The phone is the first of the customer's two numbers. The dates were not picked, so they
        // are present but empty.
        for (const char* expected :
             {"id_customer=53001", "customer_phone=0912345678", "id_service_category=42",
              "id_process_unit=52", "id_owner=2003", "date_due=", "date_appoint=", "id_status=1"})
            QVERIFY2(parts.contains(QString::fromUtf8(expected)), expected);
        // Cleared with the category before: sent empty.
        QCOMPARE(parts.filter(u"id_related"_qs), QStringList{"id_related="});
        QCOMPARE(parts.filter(u"id_service_reason"_qs), QStringList{"id_service_reason="});
        QTRY_VERIFY(host.page<TicketDetail>() || host.window.findChild<TicketDetail*>());
        QTRY_VERIFY(!host.window.findChild<TicketCreating*>());
        // Exactly one pulse, although the form closed and the detail opened in the meantime.
        QTRY_COMPARE(host.createdPulses, 1);
    }

    // In a sheet with a callback: the sheet closes and the callback has the ticket; a
    // refusal says so and keeps every entry.
    void creationInTheSheet() {
        TicketHost host;
        host.loadLists();
        // The refusal is set before the sheet opens, so that the first attempt meets it.
        host.world.backend().routeJson("POST", kCreate, R"({"success":false,"errors":["Lỗi"]})");
        std::optional<core::Ticket> handed;
        // The callback writes into `handed`, a local of this test, and stays empty until a ticket
        // is really created.
        MyDashboardBottomSheet::showTicketCreating(
            host.nav, [&](const core::Ticket& t) { handed = t; }, 1024);
        TicketCreating* form = nullptr;
        QTest::qWait(50);  // the sheet builds its content again once it knows its size
        QTRY_VERIFY((form = host.window.findChild<TicketCreating*>()));
        // Puts the customer in directly, without going through the customer sheets.
        form->chooseCustomer(customer());
        QTRY_COMPARE(form->field(u"owner"_qs)->params().items.size(), 2);
        form->field(u"owner"_qs)->params().onSelect(2001);
        typeInto(form->field(u"content"_qs), u"Khách cần gọi lại"_qs);
        form->startCreating();
        QVERIFY(toastShows(u"Không thể thực hiện!"_qs));
        QTRY_VERIFY(!form->busy());
        QCOMPARE(form->entity().content, u"Khách cần gọi lại"_qs);
        QVERIFY(!handed);
        // After the refusal neither the callback nor the bus may have heard of a ticket.
        QCOMPARE(host.createdPulses, 0);

        // The normal replies take the place of the refusal. The same form is sent again with
        // nothing entered anew, which shows that the entries it kept are complete.
        host.world.backend().addDefaultRoutes();
        form->startCreating();
        QVERIFY(toastShows(u"Tạo phiếu yêu cầu thành công."_qs));
        QTRY_VERIFY(handed.has_value());
        // The id is the first one the backend hands out, so the refused attempt created nothing.
        QCOMPARE(handed->id, testing::kFirstCreatedTicketId);
        QTRY_VERIFY(!host.window.findChild<TicketCreating*>());
    }

    // The customer buttons follow the rights: both give two buttons above, one gives its
    // icon in the header, none gives no way but the customer handed in.
    void customerButtonsByRights_data() {
        QTest::addColumn<QByteArray>("rights");
        QTest::addColumn<QStringList>("buttons");
        // In the rights, "create" on customers gives the creating button and "index" the searching
        // one. A single right changes the name from Button to Icon, as only one way is left.
        QTest::newRow("both") << QByteArray(
                                     R"({"ticket":["create"],"customer":["index","create"]})")
                              << QStringList{"CustomerCreatingButton", "CustomerSearchingButton"};
        QTest::newRow("create only") << QByteArray(R"({"ticket":["create"],"customer":["create"]})")
                                     << QStringList{"CustomerCreatingIcon"};
        QTest::newRow("list only") << QByteArray(R"({"ticket":["create"],"customer":["index"]})")
                                   << QStringList{"CustomerSearchingIcon"};
        QTest::newRow("none") << QByteArray(R"({"ticket":["create"]})") << QStringList{};
    }
    void customerButtonsByRights() {
        QFETCH(QByteArray, rights);
        QFETCH(QStringList, buttons);
        TicketHost host(rights);
        auto* form = new TicketCreating(ticketCreatingDeps(host.nav), {}, host.nav);
        QStringList names;
        // The names are compared as a list, so their order counts too: creating comes before
        // searching.
        for (QWidget* w : form->customerButtons()) names << w->objectName();
        QCOMPARE(names, buttons);
        // The form is never pushed on a route. Its buttons exist from the constructor on, and it
        // is deleted here by hand.
        delete form;
    }

    // The two top buttons go down with their section and take the accent colour in
    // proportion to how far it has scrolled away, and come back with it.
    void customerButtonsFollowTheirSection() {
        // Both rights are needed, since the two top buttons exist only then.
        TicketHost host(QByteArray(R"({"ticket":["create"],"customer":["index","create"]})"));
        auto* form =
            host.push(new TicketCreating(ticketCreatingDeps(host.nav), {}, host.nav), u"form"_qs);
        QTRY_VERIFY(form->isVisible());
        auto* bar = form->scrollArea()->verticalScrollBar();
        // Waits for the layout to leave enough room to scroll; the section's position and height
        // read below would otherwise not be final.
        QTRY_VERIFY(bar->maximum() > 200);
        QWidget* button = form->customerButtons().first();
        QWidget* section = form->findChild<QWidget*>(u"CustomerButtonsSection"_qs);
        QVERIFY(section && section->height() > 0);
        const int rest = button->mapTo(section, QPoint()).y();
        // Measured against the section, not the viewport, so the scrolling cancels out and only
        // the button's own slide remains.
        const auto offset = [&] { return button->mapTo(section, QPoint()).y() - rest; };
        // The effect sits on the button's parent. Having none, or a disabled one, counts as no
        // tint, so the resting state reads 0 either way.
        const auto tint = [&] {
            auto* e =
                qobject_cast<QGraphicsColorizeEffect*>(button->parentWidget()->graphicsEffect());
            return e && e->isEnabled() ? e->strength() : 0.0;
        };
        const int slide = int(user_interface::sy(80));
        // Half of the section's height has scrolled past the top, so the progress is 0.5: with a
        // height of 100 that is 50 of 100. The slide and the tint then both stand at half.
        bar->setValue(section->y() + section->height() / 2);
        QTRY_VERIFY(qAbs(form->barProgress() - 0.5) < 0.05);
        // Two pixels of tolerance allow for rounding, since both the scroll position and the slide
        // are whole numbers.
        QVERIFY2(qAbs(offset() - slide / 2) <= 2, qPrintable(QString::number(offset())));
        QVERIFY(qAbs(tint() - 0.5) < 0.05);
        QVERIFY(button->isVisible());
        host.shot(u"ticket-creating-buttons-half.png"_qs);
        // Three section heights would give 3, but the progress stops at 1, so the slide and the
        // tint end at their full values and go no further.
        bar->setValue(section->y() + section->height() * 3);
        QCOMPARE(form->barProgress(), 1.0);
        QCOMPARE(offset(), slide);
        QCOMPARE(tint(), 1.0);
        // Back at the top all three return to exactly zero, so nothing adds up over repeated
        // scrolling.
        bar->setValue(0);
        QCOMPARE(form->barProgress(), 0.0);
        QCOMPARE(offset(), 0);
        QCOMPARE(tint(), 0.0);
    }

    // The customer's record opens a ticket for that customer: the form starts with the
    // customer section open on the customer's code, name and masked numbers.
    void ticketForACustomer() {
        TicketHost host(std::nullopt, user_interface::Language::en);
        host.loadLists();
        const core::Customer shown = customer();
        auto* detail =
            host.push(new CustomerDetail({shown.id, shown.name, shown}, host.nav), u"detail"_qs);
        QTRY_VERIFY(detail->ticketAction());
        // One entry: the main button runs it at once.
        QTRY_VERIFY(detail->ticketAction()->mainButton()->isVisible());
        QTest::mouseClick(detail->ticketAction()->mainButton(), Qt::LeftButton);
        TicketCreating* form = nullptr;
        QTRY_VERIFY((form = host.page<TicketCreating>()));
        QVERIFY(form->expanded());
        QCOMPARE(form->customer()->id, shown.id);
        QTRY_COMPARE(form->field(u"customerCode"_qs)->text(), u"KH0001"_qs);
        QCOMPARE(form->field(u"customerName"_qs)->text(), shown.name);
        // The entity keeps the full number that is to be sent; only the field below shows it
        // masked.
        QCOMPARE(form->entity().customerPhone, u"0912345678"_qs);
        // Masked as the agent's options say, its first digits shown.
        auto* phone = form->field(u"mainPhone"_qs)->findChild<Hidephonenumber*>();
        QVERIFY(phone);
        // The expected text is worked out with the form's own options, so the check follows them.
        // The next one makes sure that "091" stays readable whatever those options are.
        QCOMPARE(phone->text(),
                 auth::hidePhoneNumber(u"0912345678"_qs, auth::hidePhoneNumberOptionsOf(form)));
        QVERIFY2(phone->text().startsWith(u"091"_qs), qPrintable(phone->text()));
        QTRY_VERIFY(form->field(u"owner"_qs)->params().items.size() == 2);
        host.shot(u"ticket-creating-en.png"_qs);
    }

    // The customer form offers the ticket lists' contact channels.
    void customerFormContactChannels() {
        TicketHost host;
        auto* form = host.push(new CustomerCreating({}, host.nav), u"customer"_qs);
        auto* channel = form->field(u"contactChannel"_qs);
        // The lists are not loaded beforehand here, so the form has to get its channels by itself;
        // hence the longer wait.
        QTRY_COMPARE_WITH_TIMEOUT(channel->params().items.size(), 4, kWait);
        QCOMPARE(channel->params().items.at(1).name, u"Zalo"_qs);
        channel->params().onSelect(62);
        QCOMPARE(form->entity().idContactChannel, std::optional<qint64>(62));
    }

    // A ticket's Task tab lists that ticket's tasks, and keeps its list (and loaded rows)
    // when the ticket is updated.
    void detailTaskTab() {
        TicketHost host;
        core::Ticket t;
        t.id = testing::kFirstTicketId + 1;
        openTicketDetail(host.nav, t);
        TicketDetail* detail = nullptr;
        QTRY_VERIFY((detail = host.window.findChild<TicketDetail*>()));
        // The pointer is kept for the comparison at the end of the test, and a failed cast reports
        // the class that was found instead.
        auto* tasks = qobject_cast<Tasks*>(detail->taskTab());
        QVERIFY2(tasks, detail->taskTab()->metaObject()->className());
        // The Task tab is opened before its rows are awaited.
        detail->tabBar()->setCurrentIndex(1);
        QTRY_VERIFY_WITH_TIMEOUT(tasks->model().size() > 0, kWait);
        const auto asked = host.sent(u"/apiv2/v2/task/index"_qs);
        QVERIFY(!asked.isEmpty());
        // The task request is filtered by the ticket's id. The last request is read, as the list
        // may have asked more than once.
        QCOMPARE(asked.last().query.queryItemValue(u"feedback_related"_qs), QString::number(t.id));
        host.shot(u"ticket-detail-tasks-vi.png"_qs);
        core::Ticket updated = detail->ticket();
        updated.info.name = u"Đã cập nhật"_qs;
        // The change reaches the detail over the bus, as it would from any other screen, and not
        // by a direct call.
        host.app->add(core::UpdateTicketInfo{updated});
        QTRY_COMPARE(detail->ticket().info.name, u"Đã cập nhật"_qs);
        // The very same widget, not an equal one: a rebuilt tab would have lost its rows and its
        // scroll position.
        QCOMPARE(detail->taskTab(), static_cast<QWidget*>(tasks));
    }

    // A card shows one compact row per task of its ticket and grows with them; a tap on a
    // row opens that task.
    void cardTaskRows() {
        TicketHost host;
        auto* list = host.push(new TicketList(ticketListDeps(host.nav), {}, host.nav), u"list"_qs);
        QTRY_VERIFY_WITH_TIMEOUT(list->tabCount() > 0, kWait);
        // The tab whose tickets have tasks in the data set.
        Tickets* tab = nullptr;
        // Each tab is selected in turn, its rows are awaited, and the search stops at the first
        // whose top ticket has tasks. If no tab has one, `tab` stays null and the check below
        // fails.
        for (int i = 0; i < list->tabCount() && !tab; ++i) {
            list->tabBar()->setCurrentIndex(i);
            QTRY_VERIFY_WITH_TIMEOUT(list->tabList(i)->model().size() > 0, kWait);
            if (!list->tabList(i)->model().at(0).tasks.data.empty()) tab = list->tabList(i);
        }
        QVERIFY(tab);
        const core::Ticket& first = tab->model().at(0);
        const QModelIndex index = tab->view()->model()->index(0, 0);
        QRect rect;
        // The rectangle is read again at each try, because the view may still be laying out its
        // rows. It settles once the row is as high as the delegate says this ticket's card should
        // be.
        QTRY_VERIFY((rect = tab->view()->visualRect(index)).height() ==
                    tab->delegate()->cardHeight(first));
        // An empty ticket has no task rows, so the difference in height comes from the rows on the
        // first card.
        QVERIFY(rect.height() > tab->delegate()->cardHeight(core::Ticket{}));
        // The layout is computed from the card's rectangle in the view, so the centres it gives
        // can be used as click positions in the viewport.
        const auto l = tab->delegate()->layout(rect, int(first.tasks.data.size()));
        QCOMPARE(l.taskRows.size(), int(first.tasks.data.size()));
        // Layout and hit test have to agree: the centre of the first row is found again as row 0,
        // and the owner's spot is still the owner's although the rows changed the height of the
        // card.
        QCOMPARE(tab->delegate()->taskRowAt(rect, l.taskRows.first().center(), first), 0);
        QCOMPARE(tab->delegate()->areaAt(rect, l.owner.center(), int(first.tasks.data.size())),
                 TicketCardArea::owner);
        host.shot(u"ticket-card-tasks-vi.png"_qs);
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, l.taskRows.first().center());
        QTRY_VERIFY(host.window.findChild<TaskInformation*>());
    }

    // The ticket picker sheet hands back the tapped ticket.
    void ticketPickerSheet() {
        TicketHost host;
        std::optional<core::Ticket> picked;
        MyDashboardBottomSheet::showTicketList(host.nav,
                                               [&](const core::Ticket& t) { picked = t; });
        QTest::qWait(50);
        TicketList* list = nullptr;
        // The list and its first tab are both needed, and the tab is created by the list, so the
        // two are awaited together.
        QTRY_VERIFY((list = host.window.findChild<TicketList*>()) && list->tabList(0));
        Tickets* tab = list->tabList(0);
        QTRY_VERIFY_WITH_TIMEOUT(tab->view()->model()->rowCount() > 0, kWait);
        const QRect first = tab->view()->visualRect(tab->view()->model()->index(0, 0));
        QTest::mouseClick(tab->view()->viewport(), Qt::LeftButton, {}, first.center());
        QTRY_VERIFY(picked.has_value());
        // The id is compared with the model's first row, so the callback has the ticket under the
        // click and not just any ticket.
        QCOMPARE(picked->id, tab->model().at(0).id);
        QVERIFY(host.window.findChild<TicketList*>());  // the caller closes the sheet
    }
};

// Creates the application object and runs the private slots in their order of declaration. The
// include after it is needed because a class with Q_OBJECT is declared in a .cpp file; without it
// the generated meta-object code would be missing and the program would not link.
QTEST_MAIN(TstTicketForms)
#include "tst_ticket_forms.moc"
