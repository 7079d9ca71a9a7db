#include "chatting/presentation/widgets/hide_phone/hide_phone_number.h"

#include <algorithm>
#include <variant>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "foundation/di/scope.h"

namespace chatting {

QString HidePhoneNumber::getHiddenPhone(const QString& phone,
                                        const auth::HidePhoneNumberOptions& options) {
    if (!options.enable || phone.isEmpty()) return phone;
    const qint64 n = phone.size();
    const qint64 start = std::clamp<qint64>(options.prefix, 0, n);
    const qint64 end = std::min<qint64>(options.suffix < 0 ? -options.suffix : options.suffix, n);
    const QString stars = QStringLiteral("****");
    if (start + end >= n) return stars;
    return phone.left(start) + stars + phone.right(end);
}

auth::HidePhoneNumberOptions HidePhoneNumber::optionsOf(QWidget* context) {
    auto* bloc = foundation::Scope::of(context).findOrBuild<auth::AuthenticationBloc>();
    if (!bloc) return {};
    return std::visit([](const auto& s) { return s.information.hidePhoneNumber; }, bloc->state());
}

}  // namespace chatting
