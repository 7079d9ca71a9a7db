#pragma once

#include <functional>
#include <optional>

#include "foundation/nav/modal_route.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

// The openers of the kit's modal bottom sheets. Each fixes how its sheet is presented:
// which navigator, the barrier, whether a barrier tap, Esc or a drag closes it, and
// whether the keyboard focus is dropped first. Choices reach the caller through the
// actions it passes; the route is handed back only so that callers can watch it.
struct MyBottomSheet {
    // Builds the body of a sheet whose view comes from another part of the kit (the search
    // selector, dictation, camera, image view, reaction list).
    using SheetContent = std::function<QWidget*(QWidget* parent)>;

    // Drops the keyboard focus of the window of `context`, if a text field holds it.
    static void dismissKeyboard(QWidget* context);

    static foundation::ModalRoute* showConfirmation(QWidget* context, const QString& message,
                                                    std::function<void()> onAccept,
                                                    std::function<void()> onReject,
                                                    const Scale& scale, const QString& title,
                                                    std::optional<QString> acceptText = {},
                                                    std::optional<QString> rejectText = {});
    // Refuses every request to leave (barrier tap, Esc, drag): only its actions close it.
    static foundation::ModalRoute* showConfirmationV2(QWidget* context, const QString& message,
                                                      std::function<void()> onAccept,
                                                      std::function<void()> onReject,
                                                      const QString& title);
    static foundation::ModalRoute* showAlert(QWidget* context, const QString& message,
                                             const QString& image, const Scale& scale,
                                             const QString& title);
    // A large draggable sheet; the barrier does nothing, the sheet's own gestures close it.
    static foundation::ModalRoute* showSearchSelector(QWidget* context, SheetContent selector,
                                                      const Scale& scale);
    static foundation::ModalRoute* showSpeechToText(QWidget* context, SheetContent body,
                                                    const Scale& scale);
    // Keeps the keyboard focus.
    static foundation::ModalRoute* camera(QWidget* context, SheetContent body, const Scale& scale);
    // Over the whole main navigator, on an opaque black barrier, not draggable; keeps the focus.
    static foundation::ModalRoute* viewImage(SheetContent imageView);
    // A plain sheet of the caller's own content, as tall as it is (at most 72 % of the
    // window, or `maxHeightFactor` of it); a barrier tap, Esc or a drag down closes it.
    static foundation::ModalRoute* showContent(QWidget* context, SheetContent body,
                                               const Scale& scale, const QString& name,
                                               double maxHeightFactor = 0.72);
    static foundation::ModalRoute* showMemberReact(QWidget* context, SheetContent list,
                                                   const Scale& scale);
};

}  // namespace user_interface
