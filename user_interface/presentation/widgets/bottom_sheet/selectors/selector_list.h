#pragma once

#include <QAbstractListModel>
#include <QListView>
#include <QStyledItemDelegate>
#include <functional>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

namespace user_interface {

// The rows of a search selector: the shown items, each drawn as a card with its label
// and a check mark.
class SelectorListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Role { SelectedRole = Qt::UserRole + 1 };

    using LabelFn = std::function<QString(const PickerItem&)>;
    using SelectedFn = std::function<bool(const PickerItem&)>;

    SelectorListModel(LabelFn label, SelectedFn selected, QObject* parent = nullptr);

    void setShown(PickerItems shown);
    const PickerItems& shown() const { return _shown; }
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    LabelFn _label;
    SelectedFn _selected;
    PickerItems _shown;
};

class SelectorRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    SelectorRowDelegate(ScaleFn sx, ScaleFn sy, double cornerRadius, QObject* parent = nullptr);
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  private:
    ScaleFn _sx, _sy;
    double _radius;
};

// Keeps the items that match the search text on their folded name or their id, in
// the items' order. A blank text keeps all.
PickerItems filterPickerItems(const PickerItems& items, const QString& query);

}  // namespace user_interface
