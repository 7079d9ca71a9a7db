/*
 * Feeds and paints the rows of a searchable picker and filters its items. The model turns two
 * caller callbacks into item data: label under the display role, selected state under
 * SelectedRole. The delegate reads both back through the index and ignores the item passed to it,
 * so what it paints depends on those roles alone. Filtering is a separate function that returns a
 * new list, which the model takes through setShown().
 */
#include "user_interface/presentation/widgets/bottom_sheet/selectors/selector_list.h"

#include <QPainter>

#include "foundation/text/fuzzy_matcher.h"
#include "user_interface/presentation/widgets/text_fields/field_icons.h"
#include "user_interface/utils/color.h"

namespace user_interface {

SelectorListModel::SelectorListModel(LabelFn label, SelectedFn selected, QObject* parent)
    : PagedListModel([](const PickerItem& item) { return item.idText(); },
                     [label = std::move(label), selected = std::move(selected)](
                         const PickerItem& item, int role) -> QVariant {
                         // Both callbacks run on each call and no selection is stored here, so
                         // whatever they capture must live as long as the model.
                         if (role == Qt::DisplayRole) return label(item);
                         if (role == SelectedRole) return selected(item);
                         return {};
                     },
                     parent) {}

SelectorRowDelegate::SelectorRowDelegate(Scale scale, double cornerRadius, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent), _radius(cornerRadius) {}

int SelectorRowDelegate::_rowHeight() const {
    // Measured with Medium, the weight of a selected row, so selecting a row does not change its
    // height.
    const QFontMetrics fm(interFont(_scale().sy(16), QFont::Medium));
    const int inner = qMax(fm.height(), _y(20));
    // Gap above the card, padding above and below the content, then the content. At scale 1 with a
    // font height of 20 or less this gives 12 + 24 + 20 = 56.
    return _y(12) + 2 * _y(12) + inner;
}

void SelectorRowDelegate::_paintRecord(QPainter* p, const QRect& rect, const PickerItem&,
                                       const QModelIndex& index) const {
    const bool selected = index.data(SelectorListModel::SelectedRole).toBool();
    // The gap lies inside the row's own rectangle, at its top, and must match the first term of
    // _rowHeight().
    const QRect card = rect.adjusted(0, _y(12), 0, 0);
    QColor fill = Qt::white;
    fill.setAlphaF(selected ? 1.0 : 0.56);
    _paintCard(p, card, fill, _radius);

    const QRect inner = card.adjusted(_x(12), _y(12), -_x(12), -_y(12));
    const int check = _y(20);
    // QRect::right() is the last pixel inside, hence the + 1: with right() at 299 and a 20 wide
    // circle, it starts at 280 and ends at 299.
    const QRect checkRect(inner.right() - check + 1, inner.center().y() - check / 2, check, check);
    const QColor checkColor = selected ? QColor::fromRgba(colors::green) : input_colors::black(8);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setPen(Qt::NoPen);
    p->setBrush(checkColor);
    p->drawEllipse(checkRect);
    // The inset of 3 on each side matches the pixmap size of check - 6, so the icon is not
    // stretched.
    p->drawPixmap(
        checkRect.adjusted(3, 3, -3, -3),
        fieldPixmap(FieldIcon::check, Qt::white, check - 6, p->device()->devicePixelRatioF()));
    p->restore();

    const QRect textRect(inner.left(), inner.top(), checkRect.left() - inner.left() - _x(8),
                         inner.height());
    _paintLine(p, textRect, index.data().toString(),
               interFont(_scale().sy(16), selected ? QFont::Medium : QFont::Normal), Qt::black);
}

PickerItems filterPickerItems(const PickerItems& items, const QString& query) {
    // An item of kind other is searched by its text, the rest by their name; the id is a second
    // key for both.
    const QList<std::function<QString(const PickerItem&)>> keys{
        [](const PickerItem& i) { return i.kind == PickerItem::Kind::other ? i.text : i.name; },
        [](const PickerItem& i) { return i.idText(); }};
    return foundation::fuzzyFilter(items, query, keys);
}

}  // namespace user_interface
