#pragma once

#include <QtTest/QTest>

namespace testing {

// CI sets CI=true: there, a world whose tool is missing is a broken machine, not
// a reason to pass.
inline bool onCi() {
    return qEnvironmentVariable("CI").compare(QLatin1String("true"), Qt::CaseInsensitive) == 0;
}

}  // namespace testing

// Ends the test when a tool it needs (a broker, a switchboard, a bus) is missing
// or did not start: a failure naming it on CI, a skip on a developer's machine.
#define PELM_REQUIRE_TOOL(ok, message)                                  \
    do {                                                                \
        if (!(ok)) {                                                    \
            if (::testing::onCi()) QFAIL(qPrintable(QString(message))); \
            QSKIP(qPrintable(QString(message)));                        \
        }                                                               \
    } while (false)
