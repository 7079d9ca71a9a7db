#pragma once

#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

#include <functional>
#include <memory>

class QWidget;

namespace user_interface {

class SheetOverlay;

// Openers of the input sheets: the search selector, dictation and the camera. Each
// returns the sheet it raised, so that the caller can close exactly what it opened.
struct InputSheets {
    // `selectedItems` is the caller's choice; the sheet changes it in place and hands it
    // to `onPicked` after each tap that changes the choice and once more from Done.
    static SheetOverlay* showSearchSelector(QWidget* context, PickerItems items,
                                            std::function<void(PickerItems&)> onPicked,
                                            std::shared_ptr<PickerItems> selectedItems,
                                            Scale scale, bool multiple = false);
    static SheetOverlay* showSpeechToText(QWidget* context, QString startText,
                                          std::function<void(const QString&)> onResult,
                                          Scale scale);
    static SheetOverlay* camera(QWidget* context, Scale scale);
};

}  // namespace user_interface
