#pragma once

#include <QListWidget>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

class QLineEdit;
class QToolButton;

namespace user_interface {

// A text field with its own small list floating just under it (not a completer: the list
// opens on focus and says so when nothing matches). Typing narrows the list to the names
// holding the text, ignoring case (accents count); a tap on a row chooses it: the field
// shows its name, the list closes and the owner hears the item. A row whose item has
// left the owner's current list reports nothing. A new list from the owner takes effect
// at the next change of the text (the first list at once).
class SearchableDropdown : public QWidget {
    Q_OBJECT
  public:
    struct Item {
        qint64 id = 0;
        QString name;
        bool operator==(const Item&) const = default;
    };
    struct Params {
        QString hint;
        std::vector<Item> items;
        QString text;  // the field's first text
        std::function<void(const Item&)> onSelected;
        // The clear icon, heard before the text empties.
        std::function<void()> onClear;
        QString notFound;  // the row shown while nothing matches
        QString unnamed;   // the row of an item without a name
        // Every change of the text filters (a chosen name too); otherwise only what the
        // agent types, which also opens a closed list.
        bool filterOnEveryChange = false;
        bool clearOnlyWithText = false;  // the clear icon shows only while there is text
        bool clearOpensList = false;     // the clear icon opens the list first
        int arrowDelayMs = 0;            // the arrow toggles the list this long after a press
        // The list's height: fixed, or fitting its rows up to `maxListHeight`.
        std::optional<int> listHeight;
        int maxListHeight = 200;
        int listGap = 0;  // between the field's bottom and the list
    };

    explicit SearchableDropdown(Params params, QWidget* parent = nullptr);
    ~SearchableDropdown() override;

    void setItems(std::vector<Item> items);
    const std::vector<Item>& filtered() const { return _filtered; }
    QLineEdit* field() const { return _field; }
    QListWidget* list() const { return _list; }
    QToolButton* clearButton() const { return _clear; }
    QToolButton* arrowButton() const { return _arrow; }
    bool isOpen() const;

    void open();
    void close();
    void toggle();
    // The clear icon's action.
    void clearText();
    // Chooses the row of the open list (the "not found" row does nothing).
    void chooseRow(int row);
    // Sets the text without reporting anything.
    void setText(const QString& text);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _filter();
    void _fill();
    void _place();

    Params _p;
    std::vector<Item> _filtered;
    QLineEdit* _field = nullptr;
    QToolButton* _clear = nullptr;
    QToolButton* _arrow = nullptr;
    QPointer<QListWidget> _list;
};

}  // namespace user_interface
