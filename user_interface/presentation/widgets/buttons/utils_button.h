#pragma once

#include <QList>
#include <QMargins>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/utils/relative_builder.h"

class QVariantAnimation;

namespace user_interface {

class Pressable;

struct UtilButtonData {
    std::function<void()> onTap;
    QString icon;
    QString image;
    QString label;
};

// The floating action group at the lower right of list and detail screens: a round main
// button opens a column of labelled actions over a dimmed backdrop; one item is shown as
// a single round button. It fills the area it is placed over; while shut it takes the
// pointer only on its buttons.
class UtilsButton : public QWidget {
    Q_OBJECT

  public:
    static constexpr int stepMs = 200;
    static constexpr int heightMs = 320;

    struct Params {
        std::optional<QList<UtilButtonData>> items;
        QString icon;
        QString image;
        bool singleAction = false;
        std::function<void()> onTap;
        Scale scale = Scale::current();
        QMargins margin;
        double offset = 0;
    };

    explicit UtilsButton(Params params, QWidget* parent = nullptr);

    bool expanded() const { return _expanded; }
    bool closed() const { return _closed; }
    double turns() const { return _turns; }
    double heightFactor() const { return _factor; }
    // The vertical shift (list screens slide the group out while they scroll). Setting a
    // non-zero shift closes an open group.
    void setOffset(double offset);
    double offset() const { return _p.offset; }

    Pressable* mainButton() const { return _main; }
    QList<Pressable*> actionRows() const;
    QColor backdropColor() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void _onShowNHide();
    void _onHide();
    void _after(int ms, std::function<void()> step);
    void _buildRows();
    void _layout();
    void _updateMask();
    void _animateHeight(bool forward);

    Params _p;
    bool _expanded = false;
    bool _closed = true;
    double _turns = 0.125;
    double _shownTurns = 0.125;
    double _factor = 0;
    double _shownOffset = 0;
    double _backdropAlpha = 0;
    Pressable* _main = nullptr;
    QWidget* _actions = nullptr;
    QList<QPointer<Pressable>> _rows;
    QVariantAnimation* _height;
    QVariantAnimation* _turn;
    QVariantAnimation* _shift;
    QVariantAnimation* _backdrop;
};

}  // namespace user_interface
