/*
 * Shows a title and a fixed note on a rounded white card, in the current language. The title comes
 * from a function rather than a string, so it can be asked for again whenever the language
 * changes.
 */
#include "dashboard/presentation/widgets/section_slot.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

SectionSlot::SectionSlot(std::function<QString()> title, QWidget* parent)
    : QWidget(parent), _title(std::move(title)) {
    setObjectName(QStringLiteral("SectionSlot"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 12);
    _heading = new QLabel(this);
    _heading->setFont(user_interface::interFont(user_interface::sy(15), 700));
    _note = new QLabel(this);
    _note->setWordWrap(true);
    _note->setFont(user_interface::interFont(user_interface::sy(13), 400, true));
    QPalette p = _note->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(user_interface::colors::muted));
    _note->setPalette(p);
    layout->addWidget(_heading);
    layout->addWidget(_note);
    // The language argument is ignored because both texts look it up themselves; an empty title
    // function gives an empty heading.
    const auto setTexts = [this](user_interface::Language) {
        _heading->setText(_title ? _title() : QString());
        _note->setText(ModuleLocalization::of(this).screenNotAvailable);
    };
    // Fills the labels at once, so they do not depend on a later language change.
    setTexts({});
    user_interface::CurrentLanguage::listen(this, setTexts);
}

void SectionSlot::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, Qt::white);
}

}  // namespace dashboard
