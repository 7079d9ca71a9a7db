/*
 * Puts recorders behind the dashboard's five opener interfaces. `OpenedScreens::standIn` provides
 * one recorder for each interface on a host's scope, and a screen that looks an opener up there
 * gets the recorder. Each override appends one string to the list the recorders share, so the list
 * keeps the order of calls across the interfaces. The recorders hold a reference to that list, so
 * the OpenedScreens must outlive their use.
 */
#pragma once

#include <QStringList>
#include <QWidget>
#include <memory>

#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/openers/product_sheets.h"
#include "dashboard/presentation/openers/sheet_opener.h"
#include "dashboard/presentation/openers/ticket_opener.h"
#include "foundation/di/scope.h"

namespace dashboard_tests {

// Stand-ins for the dashboard's openers: each call is written down ("openTicketCreating
// 42": the opener's name and the id it was given, if any) and nothing opens, so that a
// screen is tested without the screens it opens.
struct OpenedScreens {
    // Nothing here clears the list: a test that checks a second step sees the entries of the first
    // as well, unless it empties the list in between.
    QStringList calls;
    // The stand-ins provided on the scope of `host`, in place of the module's.
    void standIn(QWidget* host);
};

namespace stand_in {

using namespace dashboard;

// Records page navigation. Only the id or key goes into the entry; optional values and flags are
// dropped, so `campaignContacts` with id 7 gives "campaignContacts 7" whatever else was passed.
struct Routes : RouteOpener {
    explicit Routes(QStringList& c) : calls(c) {}
    void campaignContacts(QWidget*, qint64 id, std::optional<bool>,
                          std::optional<qint64>) override {
        calls << QStringLiteral("campaignContacts %1").arg(id);
    }
    // The title text and the three flags leave no trace, so a test cannot tell from the list how
    // they were set.
    void confirmReopenCampaign(QWidget*, const QString&, qint64 id, bool, bool, bool) override {
        calls << QStringLiteral("confirmReopenCampaign %1").arg(id);
    }
    void transferRequests(QWidget*, qint64 id) override {
        calls << QStringLiteral("transferRequests %1").arg(id);
    }
    void ticketCreating(QWidget*) override { calls << QStringLiteral("ticketCreating"); }
    void taskCreating(QWidget*) override { calls << QStringLiteral("taskCreating"); }
    void customerCreating(QWidget*) override { calls << QStringLiteral("customerCreating"); }
    void orderCreating(QWidget*) override { calls << QStringLiteral("orderCreating"); }
    void bookingCreating(QWidget*) override { calls << QStringLiteral("bookingCreating"); }
    // The key follows the space unchanged; an empty key gives "functionPage " with the space still
    // at its end.
    void functionPage(QWidget*, const QString& key) override {
        calls << QStringLiteral("functionPage ") + key;
    }
    void ticketList(QWidget*, std::optional<qint64> preset) override {
        // No preset is written as -1, which keeps it apart from a preset of 0: "ticketList -1"
        // against "ticketList 0".
        calls << QStringLiteral("ticketList %1").arg(preset.value_or(-1));
    }
    void taskCalendar(QWidget*) override { calls << QStringLiteral("taskCalendar"); }
    // Not owned: entries go straight into the list the recorder was made with.
    QStringList& calls;
};

// Records the sheets for tasks, tickets, bookings and orders. Callbacks handed in are dropped
// without being called, so whatever a screen does after a choice does not run.
struct Sheets : SheetOpener {
    explicit Sheets(QStringList& c) : calls(c) {}
    // The entry is the same with or without a ticket or id; only the fact of the call can be
    // checked.
    void showTaskCreating(QWidget*, std::optional<core::Ticket>, std::optional<qint64>) override {
        calls << QStringLiteral("showTaskCreating");
    }
    void showTicketCreating(QWidget*, std::function<void(const core::Ticket&)>,
                            std::optional<qint64>, std::optional<core::ProcessUnit>) override {
        calls << QStringLiteral("showTicketCreating");
    }
    void showBookingCreating(QWidget*) override { calls << QStringLiteral("showBookingCreating"); }
    void showOrderCreating(QWidget*) override { calls << QStringLiteral("showOrderCreating"); }
    // Neither the tasks nor the date is recorded, so an empty list and a full one leave the same
    // entry.
    void showTaskCalendarList(QWidget*, std::vector<TaskCalendar>, const QDate&) override {
        calls << QStringLiteral("showTaskCalendarList");
    }
    void showTicketList(QWidget*, std::function<void(const core::Ticket&)>) override {
        calls << QStringLiteral("showTicketList");
    }
    void showTaskUpdating(QWidget*, const core::Task& task) override {
        calls << QStringLiteral("showTaskUpdating %1").arg(task.id);
    }
    void showTicketUpdating(QWidget*, const core::Ticket& ticket) override {
        calls << QStringLiteral("showTicketUpdating %1").arg(ticket.id);
    }
    void showTaskList(QWidget*, TaskListOptions) override {
        calls << QStringLiteral("showTaskList");
    }
    void showDashboardFilter(QWidget*, const QVariantMap&,
                             std::function<void(const QVariantMap&)>) override {
        calls << QStringLiteral("showDashboardFilter");
    }
    // Differs from `showTaskUpdating` in the name alone: task 95001 gives "showTaskInformation
    // 95001" here.
    void showTaskInformation(QWidget*, const core::Task& task) override {
        calls << QStringLiteral("showTaskInformation %1").arg(task.id);
    }
    QStringList& calls;
};

// Records the customer sheets. Those that return a route return null, as no sheet was made, so a
// screen under test must not dereference the result.
struct Customers : CustomerSheetOpener {
    explicit Customers(QStringList& c) : calls(c) {}
    foundation::ModalRoute* showCustomerList(QWidget*,
                                             std::function<void(const core::Customer&)>) override {
        calls << QStringLiteral("showCustomerList");
        return nullptr;
    }
    foundation::ModalRoute* showCustomerCreating(
        QWidget*, std::function<void(const core::Customer&)>) override {
        calls << QStringLiteral("showCustomerCreating");
        return nullptr;
    }
    foundation::ModalRoute* showCustomerNotes(QWidget*, std::vector<core::NoteSummary>) override {
        calls << QStringLiteral("showCustomerNotes");
        return nullptr;
    }
    foundation::ModalRoute* showCustomerHistory(QWidget*, std::vector<QString>) override {
        calls << QStringLiteral("showCustomerHistory");
        return nullptr;
    }
    // The one entry of this recorder that carries an id; the text argument is left out.
    void openCustomerDetail(QWidget*, qint64 id, const QString&) override {
        calls << QStringLiteral("openCustomerDetail %1").arg(id);
    }
    QStringList& calls;
};

// Records the product and cart sheets, with null routes as for the customers. No Cart callback is
// called, so no line is ever picked through it.
struct Products : ProductSheetOpener {
    explicit Products(QStringList& c) : calls(c) {}
    foundation::ModalRoute* showProductList(QWidget*, std::function<void(const Cart&)>) override {
        calls << QStringLiteral("showProductList");
        return nullptr;
    }
    // The ids passed in are not recorded, so a test cannot see from the entry which lines were
    // preselected.
    foundation::ModalRoute* showCartList(
        const std::vector<qint64>&, QWidget*,
        std::function<void(const std::vector<Cart>&, const std::vector<qint64>&)>) override {
        calls << QStringLiteral("showCartList");
        return nullptr;
    }
    foundation::ModalRoute* showProductPicker(QWidget*, std::function<void(const Cart&)>,
                                              const Product& product, const user_interface::Scale&,
                                              bool) override {
        // Only the product's id is kept: product 12 gives "showProductPicker 12", whatever the
        // scale and the flag.
        calls << QStringLiteral("showProductPicker %1").arg(product.id);
        return nullptr;
    }
    void openProductList(QWidget*) override { calls << QStringLiteral("openProductList"); }
    void openMyCartList(QWidget*) override { calls << QStringLiteral("openMyCartList"); }
    QStringList& calls;
};

struct Tickets : TicketScreenOpener {
    explicit Tickets(QStringList& c) : calls(c) {}
    void openTicketCreating(QWidget*, std::optional<core::Customer> customer) override {
        // A call without a customer is written as "openTicketCreating -1"; with customer 53001 it
        // is "openTicketCreating 53001".
        calls << QStringLiteral("openTicketCreating %1").arg(customer ? customer->id : -1);
    }
    TicketList* makeTicketList(QWidget*, QWidget*) override {
        calls << QStringLiteral("makeTicketList");
        // The caller gets no list widget and has to cope with null where it would place one.
        return nullptr;
    }
    QStringList& calls;
};

}  // namespace stand_in

// Call this before the screen looks an opener up, or the lookup does not find the recorders.
inline void OpenedScreens::standIn(QWidget* host) {
    using foundation::Provider;
    // Capturing this reference by reference binds to the list itself and not to the local name, so
    // the factories stay valid after the function returns, for as long as this OpenedScreens
    // exists at the same address.
    QStringList& c = calls;
    // Each provider is registered under the interface type while its factory makes the recorder,
    // so lookups by interface find it.
    foundation::Scope::attach(host)
        .provide(Provider::of<dashboard::RouteOpener>(
            [&c](QWidget*) { return std::make_unique<stand_in::Routes>(c); }))
        .provide(Provider::of<dashboard::SheetOpener>(
            [&c](QWidget*) { return std::make_unique<stand_in::Sheets>(c); }))
        .provide(Provider::of<dashboard::CustomerSheetOpener>(
            [&c](QWidget*) { return std::make_unique<stand_in::Customers>(c); }))
        .provide(Provider::of<dashboard::ProductSheetOpener>(
            [&c](QWidget*) { return std::make_unique<stand_in::Products>(c); }))
        .provide(Provider::of<dashboard::TicketScreenOpener>(
            [&c](QWidget*) { return std::make_unique<stand_in::Tickets>(c); }));
}

}  // namespace dashboard_tests
