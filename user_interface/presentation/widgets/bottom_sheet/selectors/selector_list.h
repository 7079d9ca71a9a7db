#pragma once

#include <functional>

#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

namespace user_interface {

// The rows of a search selector: the shown items (known by their id), each drawn
// as a card with its label and a check mark.
class SelectorListModel : public PagedListModel<PickerItem, QString> {
  public:
    enum Role { SelectedRole = Qt::UserRole + 1 };

    using LabelFn = std::function<QString(const PickerItem&)>;
    using SelectedFn = std::function<bool(const PickerItem&)>;

    SelectorListModel(LabelFn label, SelectedFn selected, QObject* parent = nullptr);

    void setShown(PickerItems shown) { setItems(std::move(shown)); }
    const PickerItems& shown() const { return items(); }
    void refresh() { refreshAll(); }
};

class SelectorRowDelegate : public RecordRowDelegate<PickerItem, QString> {
  public:
    SelectorRowDelegate(Scale scale, double cornerRadius, QObject* parent = nullptr);

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const PickerItem& item,
                      const QModelIndex& index) const override;

  private:
    double _radius;
};

// Keeps the items that match the search text on their folded name or their id, in
// the items' order. A blank text keeps all.
PickerItems filterPickerItems(const PickerItems& items, const QString& query);

}  // namespace user_interface
