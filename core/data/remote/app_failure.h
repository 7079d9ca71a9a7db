#pragma once

#include <QString>
#include <exception>
#include <memory>

#include "core/data/remote/app_exception.h"

namespace core {

// A failure carried by an error state: one of the AppException family. Two
// failures compare equal when their text forms do.
struct AppFailure {
    std::shared_ptr<const AppException> exception;

    // Maps whatever was thrown into the family (ExceptionMapper).
    static AppFailure of(std::exception_ptr error);

    QString text() const { return exception ? exception->toText() : QString(); }

    template <class E>
    const E* as() const {
        return dynamic_cast<const E*>(exception.get());
    }

    bool operator==(const AppFailure& o) const { return text() == o.text(); }
};

// The text form of any failure: an AppException's own, else what() of a standard
// exception (HTTP and decoding failures), else "Unknown failure".
QString failureText(std::exception_ptr error);

// Whether a request failed without reaching the server (refused, unknown host, no
// answer in time): for the holders with an offline copy, the same as no network.
bool serverUnreachable(std::exception_ptr error);

}  // namespace core
