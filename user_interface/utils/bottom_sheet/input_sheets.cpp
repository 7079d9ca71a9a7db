/*
 * Prepares the bodies of the search, dictation and camera sheets and gives them to `MyBottomSheet`
 * as builder functions; the bottom panel pushes a modal route of its own instead. A builder makes
 * its body under the sheet's parent, not under the caller's widget, so the caller's language is
 * read beforehand and pinned on the body. The route an opener returns is the handle that `isOpen`
 * and `close` work on.
 */
#include "user_interface/utils/bottom_sheet/input_sheets.h"

#include <QVBoxLayout>

#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"
#include "user_interface/presentation/widgets/bottom_sheet/selectors/search_selector.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"

namespace user_interface {

using foundation::ModalRoute;
using foundation::Navigator;

ModalRoute* InputSheets::showSearchSelector(QWidget* context, PickerItems items,
                                            std::function<void(PickerItems&)> onPicked,
                                            std::shared_ptr<PickerItems> selectedItems, Scale scale,
                                            bool multiple) {
    scale = orCurrent(std::move(scale));
    SearchSelector::Params p;
    p.scale = scale;
    p.items = std::move(items);
    // With no list from the caller an empty one stands in, so that the selector has a choice to
    // change; the picks then reach the caller only through `onPicked`.
    p.selected = selectedItems ? std::move(selectedItems) : std::make_shared<PickerItems>();
    p.onChanged = std::move(onPicked);
    p.multiple = multiple;
    const Language language = languageOf(context);
    // The draggable sheet may build its content twice; each build starts from the
    // caller's lists, which taps have already changed in place.
    return MyBottomSheet::showSearchSelector(
        context,
        [p, language](QWidget* parent) {
            // The language is pinned on a plain holder first, so that it is already in place above
            // the selector while the selector's constructor runs.
            auto* holder = new QWidget(parent);
            pinLanguage(holder, language);
            auto* selector = new SearchSelector(p, holder);
            auto* l = new QVBoxLayout(holder);
            l->setContentsMargins(0, 0, 0, 0);
            l->addWidget(selector);
            return holder;
        },
        scale);
}

ModalRoute* InputSheets::showSpeechToText(QWidget* context, QString startText,
                                          std::function<void(const QString&)> onResult,
                                          Scale scale) {
    scale = orCurrent(std::move(scale));
    const Language language = languageOf(context);
    return MyBottomSheet::showSpeechToText(
        context,
        [scale, startText, onResult, language](QWidget* parent) {
            auto* body = new MySpeechToText(scale, startText, onResult, parent);
            pinLanguage(body, language);
            // The constructor ran before the language was pinned, so the texts are set once more.
            body->retranslate();
            return body;
        },
        scale);
}

ModalRoute* InputSheets::camera(QWidget* context, Scale scale) {
    scale = orCurrent(std::move(scale));
    const Language language = languageOf(context);
    return MyBottomSheet::camera(
        context,
        [scale, language](QWidget* parent) {
            auto* body = new Camera(scale, parent);
            pinLanguage(body, language);
            return body;
        },
        scale);
}

ModalRoute* InputSheets::showBottomPanel(QWidget* context, QWidget* panel, double heightFactor) {
    Navigator* navigator = Navigator::of(context);
    if (!navigator) {
        // The call owns `panel` from the start: with no navigator to show it, it is deleted here,
        // and the caller must not use it after a nullptr.
        delete panel;
        return nullptr;
    }
    MyBottomSheet::dismissKeyboard(context);
    foundation::ModalOptions o;
    o.barrierColor = QColor::fromRgba(colors::black51);
    o.placement = foundation::PanelPlacement::bottom;
    o.maxHeightFactor = heightFactor;
    // Expanding lets the panel grow past its size hint, towards the height limit set above.
    panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Expanding);
    auto* route =
        new ModalRoute(panel, o, {QStringLiteral("datePicker"), foundation::RouteKind::sheet});
    navigator->push(route);
    return route;
}

void InputSheets::closeSheetOf(QWidget* view) { Navigator::closeRouteOf(view); }

bool InputSheets::isOpen(const foundation::Route* route) {
    return route && route->navigator() && !route->isCompleted();
}

void InputSheets::close(foundation::Route* route) {
    // `route` must be null or still alive, since the check reads it. The route is named, not
    // popped, so that another one on top is not closed in its place.
    if (isOpen(route)) route->navigator()->removeRoute(route);
}

}  // namespace user_interface
