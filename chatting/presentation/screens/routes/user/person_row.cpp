#include "chatting/presentation/screens/routes/user/person_row.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

PersonRow::PersonRow(Params params, QWidget* parent)
    : QWidget(parent), _separator(params.separator) {
    setCursor(Qt::PointingHandCursor);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(12);
    user_interface::MyNetworkAvatar::Params a;
    a.sy = [](double v) { return user_interface::sy(v); };
    a.url = params.avatar;
    a.name = params.name;
    a.heroTag = params.heroTag;
    a.size = params.avatarSize;
    row->addWidget(new user_interface::MyNetworkAvatar(a, this));
    auto* names = new QVBoxLayout;
    names->setSpacing(2);
    _name = new QLabel(this);
    _name->setObjectName(QStringLiteral("personName"));
    _name->setTextFormat(Qt::PlainText);
    _name->setStyleSheet(QStringLiteral("font-weight: 600; font-size: 16px; color: black;"));
    _username = new QLabel(this);
    _username->setObjectName(QStringLiteral("personUsername"));
    _username->setTextFormat(Qt::PlainText);
    _username->setStyleSheet(QStringLiteral("font-size: 14px; color: %1;")
                                 .arg(user_interface::cssColor(user_interface::colors::darkGrey)));
    for (QLabel* l : {_name, _username}) {
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        names->addWidget(l);
    }
    // One line each, cut at the end.
    _name->setText(params.name);
    _username->setText(params.username);
    _name->setToolTip(params.name);
    row->addLayout(names, 1);
}

QString PersonRow::name() const { return _name->text(); }
QString PersonRow::username() const { return _username->text(); }

void PersonRow::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT tapped();
    QWidget::mouseReleaseEvent(event);
}

void PersonRow::paintEvent(QPaintEvent*) {
    if (!_separator) return;
    QPainter p(this);
    p.setPen(QColor::fromRgba(user_interface::colors::divider));
    p.drawLine(16, height() - 1, width() - 16, height() - 1);
}

}  // namespace chatting

#include "moc_person_row.cpp"
