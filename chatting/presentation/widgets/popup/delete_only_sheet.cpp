/*
 * Builds the two white panels used for deleting a message: a sheet with a single red entry, and a
 * question with a button at each end of its row. Neither of them deletes anything or closes
 * itself; a click only leaves as a signal, and whoever opened the panel acts on it. Each paints
 * its own rounded background in paintEvent, beneath the child widgets that its layout places.
 */
#include "chatting/presentation/widgets/popup/delete_only_sheet.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace chatting {

namespace {
const user_interface::ChattingStrings& strings(bool vietnamese) {
    return user_interface::ChattingStrings::forLanguage(vietnamese ? user_interface::Language::vi
                                                                   : user_interface::Language::en);
}
}  // namespace

DeleteOnlySheet::DeleteOnlySheet(bool vietnamese, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deleteOnlySheet"));
    auto* entry = new QToolButton(this);
    entry->setObjectName(QStringLiteral("deleteEntry"));
    entry->setText(strings(vietnamese).deleteLabel);
    // The icon is requested in the same solidRed that the style sheet below gives the label, so
    // the two colours have to be changed together.
    entry->setIcon(QIcon(
        user_interface::assetPixmap(QStringLiteral("assets/chat_icons/chat_delete.png"), {28, 28},
                                    QColor::fromRgba(user_interface::colors::solidRed))));
    entry->setIconSize(QSize(28, 28));
    entry->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    entry->setFont(user_interface::interFont(14, 500));
    entry->setCursor(Qt::PointingHandCursor);
    entry->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;border-radius:20px;"
                                        "padding:12px 24px}QToolButton:hover{background:%2}")
                             .arg(user_interface::cssColor(user_interface::colors::solidRed),
                                  user_interface::cssColor(user_interface::colors::deleteHover)));
    // The click goes through choose(), so calling choose() from code has exactly the effect of a
    // tap.
    connect(entry, &QToolButton::clicked, this, &DeleteOnlySheet::choose);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 24, 24, 24);
    lay->addWidget(entry, 0, Qt::AlignCenter);
}

void DeleteOnlySheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    const QRectF r = rect();
    // The rectangle reaches 20 px below the widget, which puts its lower arcs outside the painted
    // area. At a height of 100 the path ends at 120 and starts to curve inwards only at 100. The
    // extension must be at least as large as the radius.
    path.addRoundedRect(r.adjusted(0, 0, 0, 20), 20, 20);  // square bottom corners
    p.fillPath(path, Qt::white);
}

DeleteConfirmDialog::DeleteConfirmDialog(bool vietnamese, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deleteConfirmDialog"));
    const auto& s = strings(vietnamese);
    auto* title = new QLabel(s.deleteThisMessage, this);
    title->setFont(user_interface::interFont(20, 600));
    title->setWordWrap(true);
    auto makeButton = [this](const QString& text, const char* name) {
        auto* b = new QToolButton(this);
        b->setObjectName(QLatin1String(name));
        b->setText(text);
        b->setFont(user_interface::interFont(15, 500));
        b->setCursor(Qt::PointingHandCursor);
        b->setStyleSheet(QStringLiteral("QToolButton{color:%1;border:none;padding:8px 12px}")
                             .arg(user_interface::cssColor(user_interface::colors::solidRed)));
        return b;
    };
    auto* cancel = makeButton(s.cancelShort, "cancelButton");
    auto* confirm = makeButton(s.confirm, "confirmButton");
    // Signal is connected to signal and no state is kept, so every click is reported, a repeated
    // one included.
    connect(cancel, &QToolButton::clicked, this, &DeleteConfirmDialog::cancelled);
    connect(confirm, &QToolButton::clicked, this, &DeleteConfirmDialog::confirmed);
    // The row is created without a parent; addLayout() below hands it to the column. The stretch
    // between the buttons takes up the spare width and keeps them at opposite ends.
    auto* row = new QHBoxLayout;
    row->addWidget(cancel);
    row->addStretch();
    row->addWidget(confirm);
    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(24, 24, 24, 16);
    lay->setSpacing(20);
    lay->addWidget(title);
    lay->addLayout(row);
    // A wrapping title can shrink to a narrow column, so this minimum is what keeps the question
    // wide.
    setMinimumWidth(320);
}

void DeleteConfirmDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, Qt::white);
}

}  // namespace chatting

#include "moc_delete_only_sheet.cpp"
