#pragma once

#include <QEvent>
#include <QObject>
#include <QTest>

// Counts the events of one kind an object takes (the paints of a blinking caret,
// the ticks of a spinner's timer), in all or over a stretch of time.
class EventCount : public QObject {
  public:
    EventCount(QObject* watched, QEvent::Type type) : _type(type) {
        watched->installEventFilter(this);
    }

    int count = 0;

    // The events taken over the next `ms`.
    int over(int ms) {
        count = 0;
        QTest::qWait(ms);
        return count;
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == _type) ++count;
        return false;
    }

  private:
    QEvent::Type _type;
};
