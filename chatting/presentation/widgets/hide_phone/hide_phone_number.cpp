/*
 * Forwards masking and the options lookup unchanged to the `auth` functions, so the masking rule
 * itself is kept there and not in this module.
 */
#include "chatting/presentation/widgets/hide_phone/hide_phone_number.h"

#include "auth/utils/hide_phone_number.h"

namespace chatting {

QString HidePhoneNumber::getHiddenPhone(const QString& phone,
                                        const auth::HidePhoneNumberOptions& options) {
    return auth::hidePhoneNumber(phone, options);
}

auth::HidePhoneNumberOptions HidePhoneNumber::optionsOf(QWidget* context) {
    return auth::hidePhoneNumberOptionsOf(context);
}

}  // namespace chatting
