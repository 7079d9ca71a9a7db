#include "calling/utils/hide_phone.h"

#include <QWidget>
#include <algorithm>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "foundation/di/scope.h"

namespace calling {

QString hidePhone(const QString& number, const auth::HidePhoneNumberOptions& options) {
    if (!options.enable || number.size() <= 8) return number;
    const qsizetype length = number.size();
    const qsizetype prefix = std::clamp<qsizetype>(qsizetype(options.prefix), 0, length);
    const qsizetype suffix = std::clamp<qsizetype>(qsizetype(options.suffix), -length, 0);
    const qsizetype tailFrom = std::max(prefix, length + suffix);
    return number.left(prefix) + QStringLiteral("****") + number.mid(tailFrom);
}

auth::HidePhoneNumberOptions hideOptionsOf(const QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    auto* bloc = scope ? scope->findOrBuild<auth::AuthenticationBloc>() : nullptr;
    if (!bloc) return auth::HidePhoneNumberOptions{};
    return std::visit([](const auto& s) { return s.information.hidePhoneNumber; }, bloc->state());
}

}  // namespace calling
