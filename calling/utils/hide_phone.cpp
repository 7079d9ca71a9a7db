#include "calling/utils/hide_phone.h"

#include "auth/utils/hide_phone_number.h"

namespace calling {

QString hidePhone(const QString& number, const auth::HidePhoneNumberOptions& options) {
    if (number.size() <= 8) return number;
    return auth::hidePhoneNumber(number, options);
}

auth::HidePhoneNumberOptions hideOptionsOf(const QWidget* context) {
    return auth::hidePhoneNumberOptionsOf(context);
}

}  // namespace calling
