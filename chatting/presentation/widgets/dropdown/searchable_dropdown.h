#pragma once

#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QToolButton;

namespace chatting {

// A text field with a floating list under it: typing narrows the list (a case-insensitive
// substring of the name, accents counted), a tap on a row chooses it. The filter sheet uses
// it for the groups of the customer list, handing each group as {id, name}.
class SearchableDropdown : public QWidget {
    Q_OBJECT
  public:
    struct Item {
        qint64 id = -1;
        QString name;
        bool operator==(const Item&) const = default;
    };
    static constexpr int listHeight = 150;

    SearchableDropdown(QString hint, std::vector<Item> items, Item selected,
                       std::function<void(const Item&)> onChanged, QWidget* parent = nullptr);
    ~SearchableDropdown() override;

    // A new list from the owner; it takes effect at the next change of the text.
    void setItems(std::vector<Item> items) { _items = std::move(items); }

    QLineEdit* field() const { return _field; }
    bool isOpen() const { return _open; }
    const std::vector<Item>& filtered() const { return _filtered; }
    QListWidget* list() const { return _list; }
    QToolButton* clearButton() const { return _clearButton; }
    QToolButton* arrowButton() const { return _arrow; }

    void open();
    void close();
    void toggleAfterDelay();
    void clearText();
    void chooseRow(int row);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _filter();
    void _fillList();
    void _place();

    std::vector<Item> _items;
    std::vector<Item> _filtered;
    std::function<void(const Item&)> _onChanged;
    QLineEdit* _field;
    QToolButton* _clearButton;
    QToolButton* _arrow;
    QPointer<QListWidget> _list;
    bool _open = false;
};

}  // namespace chatting
