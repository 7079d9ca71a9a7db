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

}  // namespace testing
