/*
 * Builds the buttons and menus, turns a click or a menu choice into the chosen() signal, and fits
 * the labels to the width. _button() and the `add` helper record each label as a pointer to a
 * member of the strings table, which lets _retranslate() fill the texts again after a language
 * change. The lock button stands outside those lists and gets its text and icon from setLocked().
 * A resize or a layout request leads to _fitLabels(), which reads the buttons from the row itself
 * and so covers those added through row().
 */
#include "chatting/presentation/screens/routes/chat_detail/social/case_action_bar.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
}

CaseActionBar::CaseActionBar(bool withCustomer, QWidget* parent) : QWidget(parent) {
    using S = user_interface::ChattingStrings;
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(8, 2, 8, 2);
    _button(&S::caseTake, QStringLiteral("takeButton"), QStringLiteral("forward_left.png"),
            Entry::take);
    _button(&S::caseTransfer, QStringLiteral("transferButton"), QStringLiteral("forward_right.png"),
            Entry::transfer);
    // Neither label nor icon is given here: both depend on the locked state, and the setLocked()
    // call at the end of _retranslate() sets them.
    _lock = _button(nullptr, QStringLiteral("lockButton"), QString(), Entry::lockOrUnlock);
    _button(&S::caseAssign, QStringLiteral("assignButton"), QStringLiteral("add_new.png"),
            Entry::assign);
    _button(&S::caseBlock, QStringLiteral("blockButton"), QStringLiteral("icon_block_chat.png"),
            Entry::block);
    // A click on this button does not emit the entry passed here, because the menu set below takes
    // its place. The same holds for `more`.
    auto* close = _button(&S::closeThisCase, QStringLiteral("closeCaseButton"),
                          QStringLiteral("upload.png"), Entry::closeCase);
    auto* closeMenu = new QMenu(close);
    const auto add = [this](QMenu* menu, Text label, Entry e) {
        _actionTexts.emplace_back(menu->addAction(QString(), this, [this, e] { Q_EMIT chosen(e); }),
                                  label);
    };
    add(closeMenu, &S::closeThisCase, Entry::closeCase);
    add(closeMenu, &S::closeThisCaseInSilent, Entry::closeCaseInSilent);
    add(closeMenu, &S::closeThisCaseButNotHandle, Entry::closeCaseNoProcessing);
    close->setMenu(closeMenu);
    close->setPopupMode(QToolButton::InstantPopup);
    auto* more = _button(&S::caseMore, QStringLiteral("moreButton"),
                         QStringLiteral("icon_more.png"), Entry::unassignCustomer);
    _more = new QMenu(more);
    add(_more, &S::cancelLinkWithCustomer, Entry::unassignCustomer);
    add(_more, &S::deletePhoneNumber, Entry::deletePhone);
    more->setMenu(_more);
    more->setPopupMode(QToolButton::InstantPopup);
    if (withCustomer)
        _button(&S::caseCustomer, QStringLiteral("customerButton"),
                QStringLiteral("information.png"), Entry::customer);
    // Runs after the last button and action are made, since their texts are empty until now.
    _retranslate();
    user_interface::CurrentLanguage::listen(this, [this] { _retranslate(); });
}

QToolButton* CaseActionBar::_button(Text label, const QString& name, const QString& icon,
                                    Entry entry) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    _row->addWidget(b);
    if (label) _buttonTexts.emplace_back(b, label);
    // a button with a menu opens it; the others are their entry
    connect(b, &QToolButton::clicked, this, [this, b, entry] {
        // The menu is looked up at the click, not at creation, as it is set after _button() has
        // returned.
        if (!b->menu()) Q_EMIT chosen(entry);
    });
    if (!icon.isEmpty()) _setIcon(b, icon);
    return b;
}

void CaseActionBar::_retranslate() {
    const auto& s = Strings::of(this);
    for (const auto& [button, text] : _buttonTexts) {
        button->setText(s.*text);
        button->setToolTip(s.*text);  // the label may be cut short in a narrow window
    }
    for (const auto& [action, text] : _actionTexts) action->setText(s.*text);
    setLocked(_locked);
}

// Items without a widget, such as a stretch, come out of the cast as null and are left out.
std::vector<QToolButton*> CaseActionBar::_rowButtons() const {
    std::vector<QToolButton*> out;
    for (int i = 0; i < _row->count(); ++i)
        if (auto* b = qobject_cast<QToolButton*>(_row->itemAt(i)->widget())) out.push_back(b);
    return out;
}

// Each visible button is measured by its label and icon, whatever style it has now, so switching
// styles does not change the sum and the bar cannot flip back and forth. Two buttons with icons
// and labels of 40 need 40 + 16 + 16 + 4 = 76 each; with margins of 8 + 8 and a spacing of 6 that
// makes 174, so a width of 173 shows icons alone.
void CaseActionBar::_fitLabels() {
    const std::vector<QToolButton*> buttons = _rowButtons();
    const QMargins margins = _row->contentsMargins();
    int needed =
        margins.left() + margins.right() + _row->spacing() * std::max(0, int(buttons.size()) - 1);
    for (QToolButton* b : buttons) {
        if (b->isHidden()) continue;
        // The button's own frame and, for a menu, its arrow, around icon and label.
        int w = b->fontMetrics().horizontalAdvance(b->text()) + 16;
        if (!b->icon().isNull()) w += b->iconSize().width() + 4;
        if (b->menu()) w += b->style()->pixelMetric(QStyle::PM_MenuButtonIndicator, nullptr, b);
        needed += w;
    }
    const bool fits = needed <= width();
    for (QToolButton* b : buttons) {
        // A button without an icon keeps its label even in a narrow row, as it would otherwise be
        // blank.
        const bool iconOnly = !fits && !b->icon().isNull();
        b->setToolButtonStyle(iconOnly             ? Qt::ToolButtonIconOnly
                              : b->icon().isNull() ? Qt::ToolButtonTextOnly
                                                   : Qt::ToolButtonTextBesideIcon);
        if (b->toolTip().isEmpty()) b->setToolTip(b->text());
    }
}

void CaseActionBar::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _fitLabels();
}

bool CaseActionBar::event(QEvent* event) {
    // A label of another language, or an entry added later, may no longer fit.
    if (event->type() == QEvent::LayoutRequest) _fitLabels();
    return QWidget::event(event);
}

void CaseActionBar::setLocked(bool locked) {
    const auto& s = Strings::of(this);
    // Remembered so that _retranslate() can write the same state in the new language.
    _locked = locked;
    _setIcon(_lock, locked ? QStringLiteral("unblock.png") : QStringLiteral("block.png"));
    _lock->setText(locked ? s.caseUnlock : s.caseLock);
    _lock->setToolTip(_lock->text());
}

void CaseActionBar::_setIcon(QToolButton* button, const QString& file) {
    const QSizeF side(16, 16);
    const QPixmap pm = user_interface::assetPixmap(
        QStringLiteral("assets/icons/solar_broken_line_icons/") + file, side,
        QColor::fromRgba(user_interface::colors::slate), devicePixelRatioF());
    // Without a picture the button keeps the icon and style it had.
    if (pm.isNull()) return;
    button->setIcon(QIcon(pm));
    button->setIconSize(side.toSize());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

}  // namespace chatting
