/*
 * Fills two bottom sheets, one with the do-not-disturb switch and one with the call-forwarding
 * form, both working on the same preloads holder. The widgets read stored values from the holder
 * and send changes to it as events; they store nothing themselves, and what they show afterwards
 * comes from the states it reports. The openers look the holder up from the context widget, build
 * the form and push it in a card as a modal route. The first sheet opens the second with itself as
 * the context.
 */
#include "calling/presentation/widgets/bottom_sheet/call_setting_sheets.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/sheet_card.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/toast.h"

namespace calling {

namespace {

// Only the exact text "active" counts as on; a missing call setting or any other type reads as
// off.
bool dndActive(const core::PreloadsData& d) {
    return d.callSetting && d.callSetting->dnd.type == QLatin1String("active");
}

// A missing call setting reads as on, the opposite of `dndActive`. Both the initial tick and the
// comparison in `_update_` use this function, so the default is the same in both places.
bool storedFailOver(const core::PreloadsData& d) {
    return !d.callSetting || d.callSetting->failOverGsm != 0;
}

QLabel* title(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setFont(user_interface::interFont(15, 600));
    return l;
}

QLineEdit* numberField(QWidget* parent) {
    auto* f = new QLineEdit(parent);
    f->setPlaceholderText(ModuleLocalization::of(parent).inputPhoneNumber);
    // Allows an optional leading plus and up to 20 digits, stars or hashes, so "+84912" and "*21#"
    // can be typed while a space or a letter is refused. The empty text matches too, which lets
    // the user clear a forwarding number.
    f->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^\\+?[0-9*#]{0,20}$")), f));
    f->setMinimumHeight(36);
    return f;
}

// Wraps the body in a card and pushes it as a draggable panel at the bottom. The card's bottom
// margin is 95, against 20 at the sides.
foundation::ModalRoute* openSheet(QWidget* context, QWidget* body, const QString& name) {
    foundation::ModalOptions o;
    o.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    o.draggable = true;
    o.placement = foundation::PanelPlacement::bottom;
    auto* card = new user_interface::SheetCard(body, 10, QMargins(20, 16, 20, 20 + 75));
    return user_interface::pushModal(context, false, card, o, {name, foundation::RouteKind::sheet});
}

// Gives nullptr without a context or a scope; both openers then return nullptr and build no sheet.
core::PreloadsBloc* preloadsOf(QWidget* context) {
    auto* scope = context ? foundation::Scope::maybeOf(context) : nullptr;
    return scope ? scope->findOrBuild<core::PreloadsBloc>() : nullptr;
}

}  // namespace

CallSetting::CallSetting(core::PreloadsBloc& preloads, QWidget* parent)
    : QWidget(parent), _preloads(preloads) {
    setObjectName(QStringLiteral("CallSetting"));
    const auto& t = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(title(t.doNotDisturb, this), 1);
    _dnd = new QCheckBox(this);
    _dnd->setObjectName(QStringLiteral("DndSwitch"));
    row->addWidget(_dnd);
    layout->addLayout(row);
    // Uses `clicked`, which only the user's action emits, and not `toggled`, which `setChecked`
    // emits as well. Otherwise each `_render` that changes the tick would send the event back to
    // the holder.
    connect(_dnd, &QCheckBox::clicked, this, [this](bool on) {
        // Without a call setting the switch does nothing.
        if (!_preloads.data().callSetting) {
            // The box has already flipped by the time `clicked` arrives, so it must be put back by
            // hand.
            _dnd->setChecked(false);
            return;
        }
        _preloads.add(core::SetDnDEvent{on});
    });
    _forwarding = new QPushButton(t.callForwarding, this);
    _forwarding->setObjectName(QStringLiteral("ForwardingButton"));
    _forwarding->setIcon(QIcon(QStringLiteral(":/assets/icons/icon_transfer_phone.png")));
    _forwarding->setMinimumHeight(40);
    layout->addWidget(_forwarding);
    connect(_forwarding, &QPushButton::clicked, this,
            [this] { MyCallingBottomSheet::showForwardCall(this); });
    _preloads.listen(this, [this](const core::PreloadsState& s) { _render(s); });
    // Draws the present state at once, so the switch is right before any further state arrives.
    _render(_preloads.state());
}

// Reads the holder's data and ignores the state passed in, so any state resets the switch to the
// stored value. A tick whose change was not stored is undone here by the next state.
void CallSetting::_render(const core::PreloadsState&) {
    _dnd->setChecked(dndActive(_preloads.data()));
}

ForwardCall::ForwardCall(core::PreloadsBloc& preloads, QWidget* parent)
    : QWidget(parent), _preloads(preloads) {
    setObjectName(QStringLiteral("ForwardCall"));
    const auto& t = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    row->addWidget(title(t.callForwarding, this), 1);
    _failOver = new QCheckBox(this);
    _failOver->setObjectName(QStringLiteral("FailOverSwitch"));
    row->addWidget(_failOver);
    layout->addLayout(row);
    // Takes the member pointer by reference, so each call both lays out a labelled field and
    // stores it in the member named by the caller.
    const auto add = [&](const QString& label, QLineEdit*& field) {
        layout->addWidget(new QLabel(label, this));
        field = numberField(this);
        layout->addWidget(field);
    };
    add(t.whenUnableToConnect, _unable);
    add(t.whenNotAnswered, _noAnswer);
    add(t.all, _all);
    _update = new QPushButton(t.update, this);
    _update->setObjectName(QStringLiteral("ForwardUpdate"));
    _update->setMinimumHeight(40);
    layout->addWidget(_update);
    connect(_update, &QPushButton::clicked, this, &ForwardCall::_update_);

    // The form starts from the stored setting and does not follow it later.
    const core::PreloadsData& d = _preloads.data();
    _failOver->setChecked(storedFailOver(d));
    // Without a stored setting the three fields stay empty and the fail-over box is ticked.
    if (d.callSetting) {
        _unable->setText(d.callSetting->forwardWhenUnavailable);
        _noAnswer->setText(d.callSetting->forwardNoAnswer);
        _all->setText(d.callSetting->forwardAll);
    }
    _preloads.listen(this, [this](const core::PreloadsState& s) { _render(s); });
    _render(_preloads.state());
}

// The button is disabled while a change is being sent, so the form cannot be submitted twice. Any
// other state enables it again, which lets the user retry after a failure; only `ForwardLoaded`
// brings the confirmation.
void ForwardCall::_render(const core::PreloadsState& s) {
    const bool loading = std::holds_alternative<core::ForwardLoading>(s);
    _update->setEnabled(!loading);
    _update->setText(loading ? user_interface::symbols::ellipsis()
                             : ModuleLocalization::of(this).update);
    if (std::holds_alternative<core::ForwardLoaded>(s))
        user_interface::MyToast::show(
            ModuleLocalization::of(this).updatedTheForwardingStatusForCalls);
}

void ForwardCall::_update_() {
    const core::PreloadsData& d = _preloads.data();
    // Without a stored setting there is nothing to compare with, so `same` is false and even an
    // untouched form is sent. With one, all four values must match: a stored "0901" that is
    // deleted and typed again counts as no change.
    const bool same = d.callSetting && _unable->text() == d.callSetting->forwardWhenUnavailable &&
                      _all->text() == d.callSetting->forwardAll &&
                      _noAnswer->text() == d.callSetting->forwardNoAnswer &&
                      _failOver->isChecked() == storedFailOver(d);
    if (same) {
        user_interface::MyToast::show(ModuleLocalization::of(this).noChangeNoticed,
                                      user_interface::MyToastType::fail);
        return;
    }
    // The numbers go in the order unable, all, no answer, which differs from the order on the
    // form. All three are plain strings, so the compiler would not notice a swap.
    _preloads.add(core::SetForwardEvent{_failOver->isChecked(), _unable->text(), _all->text(),
                                        _noAnswer->text()});
}

foundation::ModalRoute* MyCallingBottomSheet::showCallSetting(QWidget* context) {
    auto* preloads = preloadsOf(context);
    if (!preloads) return nullptr;
    // The context is the parent during construction because the form's constructor takes its texts
    // from the parent.
    return openSheet(context, new CallSetting(*preloads, context), QStringLiteral("callSetting"));
}

foundation::ModalRoute* MyCallingBottomSheet::showForwardCall(QWidget* context) {
    auto* preloads = preloadsOf(context);
    if (!preloads) return nullptr;
    return openSheet(context, new ForwardCall(*preloads, context), QStringLiteral("forwardCall"));
}

}  // namespace calling

#include "moc_call_setting_sheets.cpp"
