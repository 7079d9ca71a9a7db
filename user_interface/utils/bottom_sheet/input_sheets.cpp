#include "user_interface/utils/bottom_sheet/input_sheets.h"

#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"
#include "user_interface/presentation/widgets/bottom_sheet/rounded_panel.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_overlay.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"

#include <QLocale>
#include <QVBoxLayout>

namespace user_interface {
namespace {

// A white card with rounded top corners, in the language of the view that opens it.
RoundedPanel* card(QWidget* context, double radius, QMargins margins) {
    auto* panel = new RoundedPanel(radius, Qt::white);
    if (context) pinLanguage(panel, languageOf(context));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(margins);
    column->setSpacing(0);
    return panel;
}

}  // namespace

SheetOverlay* InputSheets::showSearchSelector(QWidget* context, PickerItems items,
                                              std::function<void(PickerItems&)> onPicked,
                                              std::shared_ptr<PickerItems> selectedItems, Scale scale,
                                              bool multiple) {
    scale = orCurrent(std::move(scale));
    const ScaleFn sx = scale.sx, sy = scale.sy;
    auto* panel = card(context, sy(10), {});
    SearchSelector::Params p;
    p.scale = scale;
    p.items = std::move(items);
    p.selected = selectedItems ? std::move(selectedItems) : std::make_shared<PickerItems>();
    p.onChanged = std::move(onPicked);
    p.multiple = multiple;
    panel->layout()->addWidget(new SearchSelector(std::move(p), panel));
    SheetOverlay::Options options;
    options.barrier = QColor(0, 0, 0, 138);  // the platform's default barrier
    options.barrierDismissible = false;      // closed by its own buttons only
    options.maxHeightFactor = 0.9;
    options.fullHeight = true;
    return SheetOverlay::open(context, panel, options);
}

SheetOverlay* InputSheets::showSpeechToText(QWidget* context, QString startText,
                                            std::function<void(const QString&)> onResult, Scale scale) {
    scale = orCurrent(std::move(scale));
    const ScaleFn sx = scale.sx, sy = scale.sy;
    auto* panel = card(context, sy(10), QMargins(px(sx, 20), px(sy, 20), px(sx, 20), px(sy, 20) + 75));
    panel->layout()->addWidget(new MySpeechToText(scale, std::move(startText), std::move(onResult), panel));
    return SheetOverlay::open(context, panel);
}

SheetOverlay* InputSheets::camera(QWidget* context, Scale scale) {
    scale = orCurrent(std::move(scale));
    const ScaleFn sx = scale.sx, sy = scale.sy;
    auto* panel = card(context, sy(10), {});
    panel->layout()->addWidget(new Camera(scale, panel));
    SheetOverlay::Options options;
    options.barrier = QColor(0, 0, 0, 138);
    options.maxHeightFactor = 0.9;
    options.fullHeight = true;
    return SheetOverlay::open(context, panel, options);
}

}  // namespace user_interface
