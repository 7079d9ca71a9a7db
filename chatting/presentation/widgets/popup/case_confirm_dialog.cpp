/*
 * Asks the user to confirm an action in a white rounded panel with a title, an emphasised line and
 * two buttons. The widget itself only emits `cancelled` or `confirmed`; `ask` shows it as an app
 * dialog and connects both signals to closing its route. The caller's action runs only after a
 * confirmation.
 */
#include "chatting/presentation/widgets/popup/case_confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace chatting {

namespace {
const user_interface::ChattingStrings& stringsOf(bool vietnamese) {
    return vietnamese ? user_interface::ChattingStrings::vi()
                      : user_interface::ChattingStrings::en();
}
}  // namespace

CaseConfirmDialog::CaseConfirmDialog(const QString& title, const QString& emphasis, bool vietnamese,
                                     QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("caseConfirmDialog"));
    const auto& s = stringsOf(vietnamese);
    _title = new QLabel(title, this);
    // Plain text keeps markup characters in a title or name as typed; by default a QLabel would
    // render text that looks like HTML.
    _title->setTextFormat(Qt::PlainText);
    _title->setFont(user_interface::interFont(17, 500));
    _title->setWordWrap(true);
    _title->setAlignment(Qt::AlignCenter);
    // The question mark is added here, so "Case 12" shows as "Case 12?". An empty emphasis gets no
    // mark and its label is hidden, which also takes it out of the layout.
    _emphasis = new QLabel(emphasis.isEmpty() ? QString() : emphasis + QLatin1Char('?'), this);
    _emphasis->setTextFormat(Qt::PlainText);
    _emphasis->setFont(user_interface::interFont(17, 700));
    _emphasis->setWordWrap(true);
    _emphasis->setAlignment(Qt::AlignCenter);
    _emphasis->setVisible(!emphasis.isEmpty());
    auto makeButton = [this](const QString& text, const char* name, QRgb color) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFont(user_interface::interFont(15, 600));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;padding:8px 12px}")
                             .arg(QColor(color).name()));
        return b;
    };
    _cancel = makeButton(s.cancelShort, "cancelButton", user_interface::colors::muted);
    _confirm = makeButton(s.confirm, "confirmButton", user_interface::colors::red);
    connect(_cancel, &QToolButton::clicked, this, &CaseConfirmDialog::cancelled);
    connect(_confirm, &QToolButton::clicked, this, &CaseConfirmDialog::confirmed);
    auto* row = new QHBoxLayout;
    row->addWidget(_cancel);
    row->addStretch();
    row->addWidget(_confirm);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 24, 24, 16);
    lay->setSpacing(8);
    lay->addWidget(_title);
    lay->addWidget(_emphasis);
    lay->addSpacing(12);
    lay->addLayout(row);
    setMinimumWidth(340);
    setMaximumWidth(480);
}

// Returns at once: true means that the dialog is open, not that the user agreed. The answer comes
// later through `onConfirm`, and a cancel isn't reported to the caller. When the dialog can't be
// shown it returns false and `onConfirm` is never called.
bool CaseConfirmDialog::ask(QWidget* context, const QString& title, const QString& emphasis,
                            std::function<void()> onConfirm) {
    const bool vi = user_interface::LocalizationFacade<user_interface::ChattingStrings>::of(context)
                        .isVietnamese();
    auto* dialog = new CaseConfirmDialog(title, emphasis, vi);
    if (!user_interface::ContextExtensions::showAppDialog(context, dialog)) return false;
    connect(dialog, &CaseConfirmDialog::cancelled, dialog,
            [dialog] { foundation::Navigator::closeRouteOf(dialog); });
    connect(dialog, &CaseConfirmDialog::confirmed, dialog, [dialog, onConfirm] {
        // The action may close the page under the dialog: the dialog goes first.
        const auto action = onConfirm;
        // Should closing destroy the dialog, this lambda and its captures go with it, so from here
        // on only the local copy `action` may be used.
        foundation::Navigator::closeRouteOf(dialog);
        if (action) action();
    });
    return true;
}

// Fills only the rounded shape, leaving the corners outside the 16-pixel radius unpainted.
void CaseConfirmDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, Qt::white);
}

}  // namespace chatting

#include "moc_case_confirm_dialog.cpp"
