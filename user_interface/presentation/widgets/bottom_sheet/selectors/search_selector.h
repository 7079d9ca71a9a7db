#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

class QLabel;
class QListView;
class QStackedWidget;
class QVBoxLayout;

namespace user_interface {

class SearchTextField;
class ErrorView;
class SelectorListModel;

// What both pickers share: the search field with its count, the list of rows and the
// empty view, over the caller's items and selection (changed in place).
class SelectorView : public QWidget {
    Q_OBJECT
  public:
    void search(const QString& text);
    const PickerItems& shown() const;
    QString rowLabel(int row) const;
    bool rowSelected(int row) const;
    QString countText() const;     // empty when not shown
    QString emptyMessage() const;  // empty while rows are shown
    bool hasSearchField() const { return _search != nullptr; }
    SearchTextField* searchField() const { return _search; }
    QListView* listView() const { return _list; }

  protected:
    SelectorView(Scale scale, PickerItems items, std::shared_ptr<PickerItems> selected,
                 std::function<void(PickerItems&)> onChanged, QWidget* parent);

    struct BodyLook {
        bool showCount = true;
        QColor countColor;
        double rowRadius = 20;
        int bottomSpace = 0;
    };
    void _buildBody(QVBoxLayout* column, const BodyLook& look);
    void _redraw();
    void _reportChange();
    virtual QString _label(const PickerItem& item) const = 0;
    virtual bool _isSelected(const PickerItem& item) const = 0;
    virtual PickerItems _ordered(PickerItems list) const { return list; }

    Scale _scale;
    PickerItems _items;
    std::shared_ptr<PickerItems> _selected;
    std::function<void(PickerItems&)> _onChanged;

  private:
    SelectorListModel* _model = nullptr;
    SearchTextField* _search = nullptr;
    QLabel* _count = nullptr;
    QListView* _list = nullptr;
    ErrorView* _empty = nullptr;
    QStackedWidget* _area = nullptr;
};

// The picker of the search combo box: filters its items as the user types and
// reports the choice on every tap; Done reports it once more and closes the sheet,
// Cancel only closes it.
class SearchSelector : public SelectorView {
    Q_OBJECT
  public:
    struct Params {
        Scale scale = Scale::current();
        PickerItems items;
        std::shared_ptr<PickerItems> selected;  // the caller's choice, changed in place
        std::function<void(PickerItems&)> onChanged;
        bool multiple = false;
    };

    explicit SearchSelector(Params params, QWidget* parent = nullptr);

    void tapRow(int row);
    void done();
    void cancel();
    bool rowHighlighted(int row) const { return rowSelected(row); }

  protected:
    void paintEvent(QPaintEvent*) override;
    QString _label(const PickerItem& item) const override;
    bool _isSelected(const PickerItem& item) const override;

  private:
    void _close();
    bool _multiple;
};

// The multiple-choice picker embedded in a panel of its caller: selected items first,
// no header.
class SearchSelector2 : public SelectorView {
    Q_OBJECT
  public:
    struct Params {
        Scale scale = Scale::current();
        PickerItems items;
        std::shared_ptr<PickerItems> selected;
        std::function<void(PickerItems&)> onChanged;
    };

    explicit SearchSelector2(Params params, QWidget* parent = nullptr);

    void tapRow(int row);

  protected:
    void paintEvent(QPaintEvent*) override;
    QString _label(const PickerItem& item) const override;
    bool _isSelected(const PickerItem& item) const override;
    PickerItems _ordered(PickerItems list) const override;

  private:
    static bool _same(const PickerItem& a, const PickerItem& b);
};

}  // namespace user_interface
