#pragma once

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/text_fields/picker_item.h"

class QFrame;
class QVBoxLayout;

namespace user_interface {

// One notifier shared by every multi-select drop-down for the whole run: a tick in
// any menu redraws the choices of all of them.
class MultiSelectNotifier : public QObject {
    Q_OBJECT
  public:
    static MultiSelectNotifier& instance();
    void notify() { Q_EMIT changed(); }
  Q_SIGNALS:
    void changed();
};

struct TextLook {
    QFont font;
    QColor color;
};

// One row of the open menu: a check box and the option's text. Only the check box
// ticks; a click on the rest of the row closes the menu.
class SelectRow : public QWidget {
    Q_OBJECT
  public:
    SelectRow(QString text, TextLook style, int sideWidth, int radius, QWidget* parent = nullptr);
    bool ticked() const { return _ticked; }
    void setTicked(bool ticked);
    QRect checkRect() const;
    QString text() const { return _text; }
    QSize sizeHint() const override;

  Q_SIGNALS:
    void changed(bool ticked);
    void rowTapped();

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

  private:
    QString _text;
    TextLook _style;
    int _sideWidth;
    int _radius;
    bool _ticked = false;
};

// A drop-down whose menu ticks several options. The choice lives in the caller's
// `chosen` list, which the view changes in place; the closed field shows the chosen
// options joined by ", ", or the hint.
class DropDownMultiSelect : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        PickerItems options;
        PickerItems* chosen = nullptr;  // the caller's list; must outlive the view
        std::function<void(PickerItems&)> onChanged;
        QString hint;
        TextLook hintStyle;
        TextLook chosenStyle;
        int menuMaxHeight = 320;
        int borderRadius = 6;
        int checkSideWidth = 1;
        int checkRadius = 4;
    };

    explicit DropDownMultiSelect(Params params, QWidget* parent = nullptr);
    ~DropDownMultiSelect() override;

    void setParams(Params params);
    QString shownText() const;
    bool showsHint() const;
    void openMenu();
    void closeMenu();
    bool isMenuOpen() const;
    QList<SelectRow*> menuRows() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

  private:
    void _onRowChanged(int index, bool ticked);
    void _refreshRows();

    Params _p;
    QPointer<QFrame> _menu;
    QList<QPointer<SelectRow>> _rows;
};

}  // namespace user_interface
