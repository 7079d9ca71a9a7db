#pragma once

#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/presentation/widgets/text_fields/picker_item.h"

#include <QWidget>

#include <functional>
#include <memory>

class QLabel;
class QListView;
class QStackedWidget;
class QVBoxLayout;

namespace user_interface {

class SearchTextField;
class SelectorListModel;

// The picker of the search combo box: filters its items as the user types and
// reports the choice on every tap; Done reports it once more and closes the sheet,
// Cancel only closes it.
class SearchSelector : public QWidget {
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

    // What a user does and sees.
    void search(const QString& text);
    void tapRow(int row);
    void done();
    void cancel();
    const PickerItems& shown() const;
    QString rowLabel(int row) const;
    bool rowHighlighted(int row) const;
    QString countText() const;        // empty when not shown
    QString emptyMessage() const;     // empty while rows are shown
    bool hasSearchField() const;
    SearchTextField* searchField() const { return _search; }
    QListView* listView() const { return _list; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _label(const PickerItem& item) const;
    bool _isHighlighted(const PickerItem& item) const;
    void _redraw();
    void _close();

    Params _p;
    SelectorListModel* _model = nullptr;
    SearchTextField* _search = nullptr;
    QLabel* _count = nullptr;
    QListView* _list = nullptr;
    QLabel* _empty = nullptr;
    QStackedWidget* _area = nullptr;
};

// The multiple-choice picker embedded in a panel of its caller: selected items first,
// no header.
class SearchSelector2 : public QWidget {
    Q_OBJECT
public:
    struct Params {
        Scale scale = Scale::current();
        PickerItems items;
        std::shared_ptr<PickerItems> selected;
        std::function<void(PickerItems&)> onChanged;
    };

    explicit SearchSelector2(Params params, QWidget* parent = nullptr);

    void search(const QString& text);
    void tapRow(int row);
    const PickerItems& shown() const;
    QString rowLabel(int row) const;
    bool rowSelected(int row) const;
    QString countText() const;
    QString emptyMessage() const;
    SearchTextField* searchField() const { return _search; }
    QListView* listView() const { return _list; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    static bool _same(const PickerItem& a, const PickerItem& b);
    bool _isSelected(const PickerItem& item) const;
    PickerItems _selectedFirst(PickerItems list) const;
    QString _label(const PickerItem& item) const;
    void _redraw();

    Params _p;
    SelectorListModel* _model = nullptr;
    SearchTextField* _search = nullptr;
    QLabel* _count = nullptr;
    QListView* _list = nullptr;
    QLabel* _empty = nullptr;
    QStackedWidget* _area = nullptr;
};

}  // namespace user_interface
