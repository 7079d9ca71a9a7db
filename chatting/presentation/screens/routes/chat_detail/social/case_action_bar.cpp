#include "chatting/presentation/screens/routes/chat_detail/social/case_action_bar.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QToolButton>

#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
}

CaseActionBar::CaseActionBar(bool withCustomer, QWidget* parent) : QWidget(parent) {
    const auto& s = Strings::of(parent);
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(8, 2, 8, 2);
    _button(s.caseTake, QStringLiteral("takeButton"), QStringLiteral("forward_left.png"),
            Entry::take);
    _button(s.caseTransfer, QStringLiteral("transferButton"), QStringLiteral("forward_right.png"),
            Entry::transfer);
    _lock = _button(QString(), QStringLiteral("lockButton"), QString(), Entry::lockOrUnlock);
    _button(s.caseAssign, QStringLiteral("assignButton"), QStringLiteral("add_new.png"),
            Entry::assign);
    _button(s.caseBlock, QStringLiteral("blockButton"), QStringLiteral("icon_block_chat.png"),
            Entry::block);
    auto* close = _button(s.closeThisCase, QStringLiteral("closeCaseButton"),
                          QStringLiteral("upload.png"), Entry::closeCase);
    auto* closeMenu = new QMenu(close);
    const auto entry = [this](Entry e) { return [this, e] { Q_EMIT chosen(e); }; };
    closeMenu->addAction(s.closeThisCase, this, entry(Entry::closeCase));
    closeMenu->addAction(s.closeThisCaseInSilent, this, entry(Entry::closeCaseInSilent));
    closeMenu->addAction(s.closeThisCaseButNotHandle, this, entry(Entry::closeCaseNoProcessing));
    close->setMenu(closeMenu);
    close->setPopupMode(QToolButton::InstantPopup);
    auto* more = _button(s.caseMore, QStringLiteral("moreButton"), QStringLiteral("icon_more.png"),
                         Entry::unassignCustomer);
    _more = new QMenu(more);
    _more->addAction(s.cancelLinkWithCustomer, this, entry(Entry::unassignCustomer));
    _more->addAction(s.deletePhoneNumber, this, entry(Entry::deletePhone));
    more->setMenu(_more);
    more->setPopupMode(QToolButton::InstantPopup);
    if (withCustomer)
        _button(s.caseCustomer, QStringLiteral("customerButton"), QStringLiteral("information.png"),
                Entry::customer);
    setLocked(false);
}

QToolButton* CaseActionBar::_button(const QString& label, const QString& name, const QString& icon,
                                    Entry entry) {
    auto* b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(label);
    b->setToolTip(label);  // the label may be cut short in a narrow window
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    _row->addWidget(b);
    // a button with a menu opens it; the others are their entry
    connect(b, &QToolButton::clicked, this, [this, b, entry] {
        if (!b->menu()) Q_EMIT chosen(entry);
    });
    if (!icon.isEmpty()) _setIcon(b, icon);
    return b;
}

void CaseActionBar::setLocked(bool locked) {
    const auto& s = Strings::of(this);
    _setIcon(_lock, locked ? QStringLiteral("unblock.png") : QStringLiteral("block.png"));
    _lock->setText(locked ? s.caseUnlock : s.caseLock);
    _lock->setToolTip(_lock->text());
}

void CaseActionBar::_setIcon(QToolButton* button, const QString& file) {
    const QSizeF side(16, 16);
    const QPixmap pm = user_interface::assetPixmap(
        QStringLiteral("assets/icons/solar_broken_line_icons/") + file, side,
        QColor::fromRgba(user_interface::colors::slate), devicePixelRatioF());
    if (pm.isNull()) return;
    button->setIcon(QIcon(pm));
    button->setIconSize(side.toSize());
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
}

}  // namespace chatting
