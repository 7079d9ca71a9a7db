/*
 * Masks a phone number by options passed in, and finds those options in the session state
 * reachable from a widget.
 */
#include "auth/utils/hide_phone_number.h"

#include <QWidget>
#include <algorithm>
#include <variant>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "foundation/di/scope.h"

namespace auth {

QString hidePhoneNumber(const QString& phone, const HidePhoneNumberOptions& options) {
    if (!options.enable || phone.isEmpty()) return phone;
    const qint64 n = phone.size();
    const qint64 start = std::clamp<qint64>(options.prefix, 0, n);
    const qint64 end = std::min<qint64>(options.suffix < 0 ? -options.suffix : options.suffix, n);
    const QString stars = QStringLiteral("****");
    // With prefix 3 and suffix -3, "0912345678" becomes "091****678", while the six characters
    // "091234" (3 + 3 >= 6) become "****".
    if (start + end >= n) return stars;
    return phone.left(start) + stars + phone.right(end);
}

HidePhoneNumberOptions hidePhoneNumberOptionsOf(const QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    auto* bloc = scope ? scope->findOrBuild<AuthenticationBloc>() : nullptr;
    if (!bloc) return {};
    // Every alternative of the state variant must have `information.hidePhoneNumber`, or this
    // stops compiling.
    return std::visit([](const auto& s) { return s.information.hidePhoneNumber; }, bloc->state());
}

}  // namespace auth
