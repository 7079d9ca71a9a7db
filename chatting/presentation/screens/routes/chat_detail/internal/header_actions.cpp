/*
 * Builds the row of header buttons for a staff chat and turns their clicks into signals, leaving
 * it to the owner what going back, the gallery and a call do. The back button exists only with
 * `withBack`; the other two are created in every case, so the accessors and `setCallable` need no
 * null test.
 */
#include "chatting/presentation/screens/routes/chat_detail/internal/header_actions.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
}

InternalHeaderActions::InternalHeaderActions(bool withBack, QWidget* parent) : QWidget(parent) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    if (withBack) {
        auto* back = new QToolButton(this);
        back->setObjectName(QStringLiteral("conversationBack"));
        back->setText(user_interface::symbols::leftArrow());
        back->setAutoRaise(true);
        row->addWidget(back);
        connect(back, &QToolButton::clicked, this, &InternalHeaderActions::backRequested);
    }
    _gallery = new QToolButton(this);
    _gallery->setObjectName(QStringLiteral("galleryButton"));
    _gallery->setAutoRaise(true);
    // A click flips the check mark by itself, and the owner also sets it from the panel's real
    // state. `setChecked` emits no `clicked`, so that asks for nothing again.
    _gallery->setCheckable(true);
    _gallery->setIcon(
        QIcon(user_interface::assetPixmap(QStringLiteral("assets/icons/image.png"), {22, 22})));
    _gallery->setToolTip(Strings::of(this).gallery);
    row->addWidget(_gallery);
    connect(_gallery, &QToolButton::clicked, this, &InternalHeaderActions::galleryRequested);
    _call = new QToolButton(this);
    _call->setObjectName(QStringLiteral("callButton"));
    _call->setText(user_interface::symbols::telephone());
    // The 36 by 36 square and the 18px radius belong together: half the side makes the border a
    // circle.
    _call->setFixedSize(36, 36);
    _call->setCursor(Qt::PointingHandCursor);
    _call->setStyleSheet(
        QStringLiteral("QToolButton { border: 2px solid %1; border-radius: 18px; color: %1; "
                       "background: white; font-size: 16px; }")
            .arg(user_interface::cssColor(user_interface::colors::callGreen)));
    row->addWidget(_call);
    connect(_call, &QToolButton::clicked, this, &InternalHeaderActions::callRequested);
}

void InternalHeaderActions::setCallable(bool callable) { _call->setVisible(callable); }

}  // namespace chatting
