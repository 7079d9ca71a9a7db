/*
 * Lays out a question with caller-supplied widgets between its title and its buttons, and shows it
 * through the app's dialog helper. Both buttons lead to _finish(), which emits the matching signal
 * and then closes the dialog.
 */
#include "chatting/presentation/widgets/sub_page/confirm_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"

namespace chatting {

ConfirmDialog::ConfirmDialog(const QString& title, QList<QWidget*> content,
                             const QString& cancelLabel, const QString& confirmLabel,
                             QWidget* parent)
    : DialogFrame(parent) {
    setMinimumWidth(320);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(12);
    column->addWidget(user_interface::kitLabel(title, 16, QFont::DemiBold, this));
    // The dialog becomes the parent of each widget and deletes it along with itself, so callers
    // must pass valid pointers and not free them.
    for (QWidget* w : content) {
        w->setParent(this);
        column->addWidget(w);
    }
    auto* row = new QHBoxLayout;
    _cancel = new QPushButton(cancelLabel, this);
    _confirm = new QPushButton(confirmLabel, this);
    _confirm->setDefault(true);
    row->addWidget(_cancel);
    row->addStretch();
    row->addWidget(_confirm);
    column->addLayout(row);
    connect(_cancel, &QPushButton::clicked, this, [this] { _finish(false); });
    connect(_confirm, &QPushButton::clicked, this, [this] { _finish(true); });
}

// A receiver may delete the dialog while handling the signal; the QPointer then turns null and
// close() is not called on a dead object.
void ConfirmDialog::_finish(bool confirm) {
    QPointer<ConfirmDialog> self(this);
    if (confirm)
        Q_EMIT confirmed();
    else
        Q_EMIT cancelled();
    if (self) close();
}

bool ConfirmDialog::open(QWidget* context) {
    return user_interface::ContextExtensions::showAppDialog(context, this) != nullptr;
}

}  // namespace chatting

#include "moc_confirm_dialog.cpp"
