/*
 * Provides the common frame of a page: an optional header above a body layout that the owner fills
 * through body(). Leaving the page means closing the route that holds it, with a result if there
 * is one.
 */
#include "chatting/presentation/widgets/sub_page/sub_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
}

SubPage::SubPage(const QString& title, QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Without a title neither the label nor the back button is created, so titleLabel() and
    // backButton() return null and callers must check them.
    if (!title.isEmpty()) {
        auto* header = new QWidget(this);
        header->setObjectName(QStringLiteral("subPageHeader"));
        auto* row = new QHBoxLayout(header);
        _back = new QToolButton(header);
        _back->setText(user_interface::symbols::backChevron());
        _back->setAutoRaise(true);
        QFont big = _back->font();
        big.setPointSizeF(big.pointSizeF() * 1.6);
        _back->setFont(big);
        // The language is read once here; the name does not follow a later change.
        _back->setAccessibleName(
            user_interface::ChattingStrings::forLanguage(
                vietnamese() ? user_interface::Language::vi : user_interface::Language::en)
                .back);
        _title = new QLabel(title, header);
        _title->setTextFormat(Qt::PlainText);
        QFont bold = _title->font();
        bold.setBold(true);
        bold.setPointSizeF(bold.pointSizeF() * 1.15);
        _title->setFont(bold);
        row->addWidget(_back);
        row->addWidget(_title, 1);
        column->addWidget(header);
        // The lambda drops the bool of clicked(). Connected directly, close() would receive it as
        // the page's result.
        connect(_back, &QToolButton::clicked, this, [this] { close(); });
    }
    _body = new QVBoxLayout;
    _body->setContentsMargins(12, 8, 12, 8);
    column->addLayout(_body, 1);
}

bool SubPage::vietnamese() const { return Strings::of(this).isVietnamese(); }

// Hides QWidget::close(): on a SubPage, close() ends the route instead of merely closing the
// widget.
void SubPage::close(const QVariant& result) { foundation::Navigator::closeRouteOf(this, result); }

}  // namespace chatting

#include "moc_sub_page.cpp"
