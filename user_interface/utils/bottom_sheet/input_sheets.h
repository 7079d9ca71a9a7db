#pragma once

#include <functional>
#include <memory>

#include "foundation/nav/modal_route.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

class QWidget;

namespace user_interface {

// The input sheets raised through `MyBottomSheet`: the search selector, dictation and
// the camera. Each hands back the sheet's route, so that the caller can close exactly
// what it opened (nullptr when `context` has no navigator).
struct InputSheets {
    // `selectedItems` is the caller's choice; the sheet changes it in place and hands it
    // to `onPicked` after each tap that changes the choice and once more from Done.
    static foundation::ModalRoute* showSearchSelector(QWidget* context, PickerItems items,
                                                      std::function<void(PickerItems&)> onPicked,
                                                      std::shared_ptr<PickerItems> selectedItems,
                                                      Scale scale, bool multiple = false);
    static foundation::ModalRoute* showSpeechToText(QWidget* context, QString startText,
                                                    std::function<void(const QString&)> onResult,
                                                    Scale scale);
    static foundation::ModalRoute* camera(QWidget* context, Scale scale);
    // A panel raised from the bottom of the navigator of `context`, `heightFactor` of its
    // height, closed by a tap outside it (the date wheel of the form fields).
    static foundation::ModalRoute* showBottomPanel(QWidget* context, QWidget* panel,
                                                   double heightFactor);

    // Closes the sheet that holds `view` (a sheet's own Done, Cancel or self-close).
    static void closeSheetOf(QWidget* view);
    // Closes `route` if it is still open; nothing else.
    static void close(foundation::Route* route);
    static bool isOpen(const foundation::Route* route);
};

}  // namespace user_interface
