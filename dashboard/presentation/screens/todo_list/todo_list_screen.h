#pragma once

#include <QPointer>
#include <QPropertyAnimation>
#include <QWidget>
#include <optional>

#include "dashboard/data/models/to_do/to_do_model.h"

class QLabel;
class QPushButton;
class QScrollArea;
class QStackedLayout;
class QVBoxLayout;

namespace dashboard {

class TodoBloc;

// One to-do row: its number, type and content; opened, the full content and its times.
class TodoDetail : public QWidget {
    Q_OBJECT

  public:
    TodoDetail(TodoItem item, int number, bool expanded, std::function<void()> onTap,
               QWidget* parent = nullptr);

    bool expanded() const { return _expanded; }
    void setExpanded(bool expanded);
    QWidget* expandedPart() const { return _more; }
    QLabel* typeChip() const { return _type; }
    QLabel* contentLabel() const { return _content; }
    // The opening transition while it runs, else nullptr.
    QPropertyAnimation* growth() const { return _growing; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    TodoItem _item;
    bool _expanded;
    std::function<void()> _onTap;
    QLabel* _type;
    QLabel* _content;
    QWidget* _more = nullptr;
    QPointer<QPropertyAnimation> _growing;
    bool _built = false;

    void _grow();
};

// The home's to-do box: the signed-in user's pending items page by page, one row open
// at a time. A failed load says so with Retry; rows already shown stay when a further
// page fails.
class TodoListScreen : public QWidget {
    Q_OBJECT

  public:
    explicit TodoListScreen(TodoBloc& bloc, QWidget* parent = nullptr);

    int rowCount() const { return int(_rows.size()); }
    TodoDetail* row(int i) const { return _rows.value(i); }
    std::optional<int> expandedIndex() const { return _expanded; }
    QScrollArea* scrollArea() const { return _scroll; }
    QWidget* errorView() const { return _error; }
    QLabel* emptyLabel() const { return _empty; }
    // Asks for the next page (the list scrolled near its end).
    void askMore();

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void _render();
    void _retranslate();
    void _onExpand(int index);
    void _checkFill();

    TodoBloc& _bloc;
    QStackedLayout* _stack;
    QWidget* _spinner;
    QLabel* _empty;
    QWidget* _error;
    QLabel* _errorText;
    QLabel* _title;
    QLabel* _typeHead;
    QLabel* _contentHead;
    QLabel* _moreErrorText;
    QPushButton* _retry;
    QPushButton* _moreRetry;
    QWidget* _listPage;
    QScrollArea* _scroll;
    QVBoxLayout* _list;
    QWidget* _moreError;
    QList<TodoDetail*> _rows;
    std::optional<int> _expanded;
};

}  // namespace dashboard
