#pragma once

#include <QList>

namespace testing {

// One canned endpoint: method, full path, fixture file under testing/fixtures/.
struct DefaultRoute {
    const char* method;
    const char* path;
    const char* fixture;
    int status = 200;
};

// Every endpoint of the test worlds; data layers add theirs to the table in
// default_routes.cpp, one line each.
const QList<DefaultRoute>& defaultRoutes();

class FakeBackend;

// Endpoints that answer from a state of their own (pages, read marks, password
// checks); FakeBackend::addDefaultRoutes installs them after the table.
void addNotificationRoutes(FakeBackend& backend);
void addMenuRoutes(FakeBackend& backend);
// The CRM customers (paged, searched by name or number) and the ZNS contacts of the
// campaigns with their sender (testing/customer_routes.cpp).
void addCustomerRoutes(FakeBackend& backend);
// The outbound campaign feed and its exception requests (testing/dashboard_routes.cpp).
void addDashboardRoutes(FakeBackend& backend);

}  // namespace testing
