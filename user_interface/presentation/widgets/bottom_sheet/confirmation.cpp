/*
 * Assembles two bodies for asking the user to accept or reject something, one scaled and one in
 * plain pixels. Each constructor reads the localized texts once, stacks labels and buttons in a
 * column, and ties the caller's actions to the buttons. As the texts are not refreshed later, both
 * constructors finish by registering with closeOnLanguageChange, which closes the enclosing route
 * instead of translating it in place.
 */
#include "user_interface/presentation/widgets/bottom_sheet/confirmation.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QVBoxLayout>

#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/dialog/dialog_frame.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace user_interface {

void closeOnLanguageChange(QWidget* widget) {
    // The callback holds a guarded pointer rather than a raw one, so a language change that
    // arrives after the widget is gone does nothing.
    QPointer<QWidget> guard(widget);
    CurrentLanguage::listen(widget, [guard](Language) {
        if (guard) foundation::Navigator::closeRouteOf(guard);
    });
}

Confirmation::Confirmation(Params p, QWidget* parent) : QWidget(parent) {
    const auto& s = p.scale;
    const auto& strings = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(dragHandle(this), 0, Qt::AlignHCenter);
    layout->addSpacing(int(s.sy(16)));
    layout->addWidget(kitLabel(p.title, s.sy(24), 600, this, Qt::AlignLeft));
    layout->addSpacing(int(s.sy(8)));
    layout->addWidget(kitLabel(p.message, s.sy(16), 400, this, Qt::AlignLeft, true,
                               QColor::fromRgba(colors::black153)));
    layout->addSpacing(int(s.sy(20)));
    // The localized text is used only when the caller gave no text at all. An acceptText that is
    // set but empty counts as given and leaves the label empty; rejectText below works the same
    // way.
    _accept = new BoxButton(
        {.onTap = p.onAccept, .scale = s, .label = p.acceptText.value_or(strings.accept)}, this);
    layout->addWidget(_accept);
    layout->addSpacing(int(s.sy(12)));
    _reject = new BoxButton({.onTap = p.onReject,
                             .scale = s,
                             .label = p.rejectText.value_or(strings.reject),
                             .borderColor = QColor(Qt::black)},
                            this);
    layout->addWidget(_reject);
    layout->addSpacing(int(s.sy(12)));
    closeOnLanguageChange(this);
}

namespace {
// A flat button that draws its own label and takes its tap handling and ink feedback from
// Pressable.
class TextButton : public Pressable {
  public:
    TextButton(const QString& text, QWidget* parent) : Pressable(parent), _text(text) {
        setFeedback(PressFeedback::ink);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // The height is fixed at 48 because the paint code uses a corner radius of 24, exactly
        // half of it, which makes both ends of the ink shape full half circles. Change the two
        // together.
        setFixedHeight(48);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setFont(interFont(16, 500));
        p.setPen(QColor::fromRgba(colors::solidRed));
        p.drawText(rect(), Qt::AlignCenter, _text);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), 24, 24);
        // Painted after the text, so the ink lies over the label, within the rounded shape.
        paintInk(p, shape);
    }

  private:
    QString _text;
};
}  // namespace

ConfirmationV2::ConfirmationV2(const QString& title, const QString& message,
                               std::function<void()> onAccept, std::function<void()> onReject,
                               QWidget* parent)
    : QWidget(parent) {
    const auto& strings = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(kitLabel(title, 24, 600, this, Qt::AlignLeft));
    layout->addSpacing(8);
    layout->addWidget(
        kitLabel(message, 16, 500, this, Qt::AlignLeft, false, QColor::fromRgba(colors::muted)));
    layout->addSpacing(16);
    _accept = new SolidButtonWidget(
        {.text = strings.accept, .onPressed = std::move(onAccept), .borderRadius = 24}, this);
    layout->addWidget(_accept);
    // Held under its own type first, because setOnTap is not available through the plain QWidget
    // pointer that the class stores; TextButton is local to this source and can't be named in the
    // header.
    auto* reject = new TextButton(strings.reject, this);
    reject->setOnTap(std::move(onReject));
    _reject = reject;
    layout->addWidget(reject);
    closeOnLanguageChange(this);
}

}  // namespace user_interface

#include "moc_confirmation.cpp"
