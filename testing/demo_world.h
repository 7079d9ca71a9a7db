#pragma once

#include <QString>

namespace testing {

class FakeBackend;

// The demo data set: every default route, and a sign-in that takes only the
// demo accounts' user names and password (anything else is refused the way the
// backend refuses a wrong password); each user name signs in as its own profile;
// no live-event broker.
struct DemoWorld {
    static QString defaultUsername() { return QStringLiteral("lan.nguyen"); }
    static QString defaultPassword() { return QStringLiteral("pelm-demo"); }
    // A second agent of the same company (same password), to try signing out and in
    // as somebody else.
    static QString secondUsername() { return QStringLiteral("quan.tran"); }

    // The demo account's password now: the one installed, then the one a password
    // change set.
    static QString currentPassword();
    static void setCurrentPassword(const QString& password);

    static void install(FakeBackend& backend, const QString& username = defaultUsername(),
                        const QString& password = defaultPassword());

    // The remote error log the demo takes ("/apiv2/log/send") and its access token: the one in
    // PELM_ERROR_LOG_TOKEN, the app's installation setting, else one made at this run's start.
    static QString errorLogPath() { return QStringLiteral("/apiv2/log/send"); }
    static QString errorLogToken();
};

}  // namespace testing
