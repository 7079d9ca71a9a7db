#include "user_interface/presentation/widgets/bottom_sheet/selectors/selector_list.h"

#include <QPainter>

#include "foundation/text/fuzzy_matcher.h"
#include "user_interface/presentation/widgets/text_fields/field_icons.h"

namespace user_interface {

SelectorListModel::SelectorListModel(LabelFn label, SelectedFn selected, QObject* parent)
    : QAbstractListModel(parent), _label(std::move(label)), _selected(std::move(selected)) {}

void SelectorListModel::setShown(PickerItems shown) {
    beginResetModel();
    _shown = std::move(shown);
    endResetModel();
}

void SelectorListModel::refresh() {
    if (!_shown.isEmpty()) Q_EMIT dataChanged(index(0), index(int(_shown.size()) - 1));
}

int SelectorListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(_shown.size());
}

QVariant SelectorListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= _shown.size()) return {};
    const PickerItem& item = _shown[index.row()];
    if (role == Qt::DisplayRole) return _label(item);
    if (role == SelectedRole) return _selected(item);
    return {};
}

SelectorRowDelegate::SelectorRowDelegate(ScaleFn sx, ScaleFn sy, double cornerRadius,
                                         QObject* parent)
    : QStyledItemDelegate(parent), _sx(std::move(sx)), _sy(std::move(sy)), _radius(cornerRadius) {}

QSize SelectorRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    const QFontMetrics fm(interFont(_sy(16), QFont::Medium));
    const int inner = qMax(fm.height(), px(_sy, 20));
    return QSize(option.rect.width(), px(_sy, 12) + 2 * px(_sy, 12) + inner);
}

void SelectorRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const bool selected = index.data(SelectorListModel::SelectedRole).toBool();
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = option.rect.adjusted(0, px(_sy, 12), 0, 0);
    QColor fill = Qt::white;
    fill.setAlphaF(selected ? 1.0 : 0.56);
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawRoundedRect(card, _radius, _radius);

    const QRect inner = card.adjusted(px(_sx, 12), px(_sy, 12), -px(_sx, 12), -px(_sy, 12));
    const int check = px(_sy, 20);
    const QRect checkRect(inner.right() - check + 1, inner.center().y() - check / 2, check, check);
    const QColor checkColor = selected ? QColor::fromRgba(0xFF4CAF50) : input_colors::black(8);
    p->setPen(Qt::NoPen);
    p->setBrush(checkColor);
    p->drawEllipse(checkRect);
    p->drawPixmap(
        checkRect.adjusted(3, 3, -3, -3),
        fieldPixmap(FieldIcon::check, Qt::white, check - 6, p->device()->devicePixelRatioF()));

    const QFont font = interFont(_sy(16), selected ? QFont::Medium : QFont::Normal);
    p->setFont(font);
    p->setPen(Qt::black);
    const QRect textRect(inner.left(), inner.top(), checkRect.left() - inner.left() - px(_sx, 8),
                         inner.height());
    p->drawText(
        textRect, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetrics(font).elidedText(index.data().toString(), Qt::ElideRight, textRect.width()));
    p->restore();
}

PickerItems filterPickerItems(const PickerItems& items, const QString& query) {
    const QList<std::function<QString(const PickerItem&)>> keys{
        [](const PickerItem& i) { return i.kind == PickerItem::Kind::other ? i.text : i.name; },
        [](const PickerItem& i) { return i.idText(); }};
    return foundation::fuzzyFilter(items, query, keys);
}

}  // namespace user_interface
