/*
 * Shows a failure-styled toast whose text is looked up in the strings for `context` at the moment
 * of the call.
 */
#include "dashboard/presentation/openers/openers.h"

#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

void screenNotAvailable(QWidget* context) {
    user_interface::MyToast::show(ModuleLocalization::of(context).screenNotAvailable,
                                  user_interface::MyToastType::fail);
}

}  // namespace dashboard
