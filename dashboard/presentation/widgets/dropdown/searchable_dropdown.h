#pragma once

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace dashboard {

// A text field with its own small list kept just under it (not a completer: the list opens
// on focus and says "Không tìm thấy thông tin" when nothing matches). Typing narrows the
// list to the names holding the text, ignoring case; choosing an item reports its id and
// shows its name (id 0 reports 0 and empties the field); the clear icon reports a clear.
class SearchableDropdown : public QWidget {
    Q_OBJECT
  public:
    struct Item {
        qint64 id = 0;
        QString name;
        bool operator==(const Item&) const = default;
    };

    SearchableDropdown(QString hint, std::function<void(qint64)> onSelected,
                       std::function<void()> onClear, QWidget* parent = nullptr);
    ~SearchableDropdown() override;

    // The items take effect at the next change of the text (the first list at once).
    void setItems(std::vector<Item> items);
    QLineEdit* field() const { return _field; }
    QListWidget* list() const { return _list; }
    bool isOpen() const;
    void open();
    void close();
    void clear();
    // Chooses the row of the open list (the "not found" row does nothing).
    void chooseRow(int row);
    // Empties the text without reporting (the owner clears the field).
    void setText(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _filter();
    void _place();

    std::vector<Item> _items;
    std::vector<Item> _filtered;
    bool _itemsGiven = false;
    std::function<void(qint64)> _onSelected;
    std::function<void()> _onClear;
    QLineEdit* _field;
    QToolButton* _clear;
    QToolButton* _arrow;
    QPointer<QListWidget> _list;
};

}  // namespace dashboard
