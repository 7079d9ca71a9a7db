#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QLabel;
class QHBoxLayout;
class QAbstractScrollArea;
class QScrollArea;

namespace dashboard {

// The title bar of a creation form's section: the title in the middle, room for an icon
// action at either edge, white under a thin bottom line.
class FormSectionHeader : public QWidget {
    Q_OBJECT
  public:
    explicit FormSectionHeader(const QString& title, QWidget* parent = nullptr);

    QLabel* titleView() const { return _title; }
    // Puts `w` at the left or right edge in place of what stood there (none: empty).
    void setLeading(QWidget* w);
    void setTrailing(QWidget* w);
    QWidget* leading() const { return _leading; }
    QWidget* trailing() const { return _trailing; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _put(QPointer<QWidget>& slot, QWidget* w, int index);

    QLabel* _title;
    QHBoxLayout* _row;
    QPointer<QWidget> _leading;
    QPointer<QWidget> _trailing;
};

// Keeps each section's title on top of the visible area while its section scrolls
// beneath it, pushed away by the end of its section. The header lives over the scroll
// area's viewport; a stand-in of its height holds its place at the top of the section.
class PinnedSectionHeaders : public QObject {
    Q_OBJECT
  public:
    explicit PinnedSectionHeaders(QScrollArea* scroll);

    // `header` goes over the viewport; the returned stand-in is what the section lays
    // out at its top.
    QWidget* add(QWidget* section, QWidget* header);
    // Places every header for the scroll position and the layout as they are now.
    void place();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        QPointer<QWidget> section, header, standIn;
    };
    QScrollArea* _scroll;
    QList<Entry> _entries;
    bool _pending = false;
};

// Animates the scroll area (a form, a list) to `value` over 320 ms, with an ease curve.
void animateFormScroll(QAbstractScrollArea* scroll, int value);
// Brings `target` just below the top of the visible area (76 scaled units down), animated.
void scrollFormTo(QScrollArea* scroll, QWidget* target);

}  // namespace dashboard
