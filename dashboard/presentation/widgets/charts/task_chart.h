#pragma once

#include <QElapsedTimer>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QWidget>

#include "core/data/models/daily_tasks.h"

namespace dashboard {

// The day's tasks by status as a ring: one slice per status with its share, the total
// in the hole, and a legend of the statuses with their counts. Hovering or pressing a
// slice or a legend entry highlights it (a wider slice, a larger title); a tap on either
// opens the task-list sheet with that status's tasks. Painted; slices are hit by angle
// and radius.
class TaskChart : public QWidget {
    Q_OBJECT

  public:
    struct Slice {
        double value = 0;  // percent
        QColor colour;
        double radius = 0;
        QString title;
        double titleSize = 0;
        double borderWidth = 0;
    };
    struct Entry {
        QColor colour;
        QString text;
        double dot = 0;
        int weight = 500;
        int alpha = 102;
    };

    explicit TaskChart(core::DailyTasks tasks, QWidget* parent = nullptr);

    // The colour of a task status.
    static QColor statusColour(qint64 statusId);

    int highlighted() const { return _highlighted; }
    void setHighlighted(int index);
    // The slices and legend entries for the highlight now.
    QList<Slice> showingSections() const;
    QList<Entry> legend() const;
    double holeRadius() const;
    // The slice under `point` (its position in the statistic), or -1 (the hole, outside).
    int sliceAt(const QPointF& point) const;
    // Where the legend entry `index` lies.
    QRectF legendRect(int index) const;
    QPointF centre() const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  Q_SIGNALS:
    // A tap chose the tasks of the status at `index`.
    void statusTapped(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    void _paint(QPainter& p);
    double _chartHeight() const;
    QList<QRectF> _legendRects(int width) const;
    void _open(int index);

    core::DailyTasks _tasks;
    int _highlighted = -1;
    int _pressedLegend = -1;
    QElapsedTimer _pressTime;
    QPixmap _cache;
    QString _cacheKey;
};

}  // namespace dashboard
