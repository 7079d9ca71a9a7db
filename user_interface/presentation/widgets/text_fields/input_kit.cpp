#include "user_interface/presentation/widgets/text_fields/input_kit.h"

#include "user_interface/presentation/localization/user_interface_strings.h"

#include <QWidget>

namespace user_interface {

bool kitIsVietnamese(const QWidget* view) {
    return ModuleLocalization::of(view).isVietnamese();
}

}  // namespace user_interface
