#pragma once

#include <QObject>
#include <functional>

class QAbstractScrollArea;

namespace user_interface {

// Asks a paged list's next page as the agent reads on: when the list is scrolled to
// within `ahead` pixels of its end, and when its rows do not fill the view (no scroll
// would ever ask). A page that failed is asked again on the agent's scroll (or the
// list's own retry), never by itself: a failing server is not asked in a loop (nor
// when the view's range moves the scroll position, as a loading row that comes and
// goes under the last one does).
//
//     NextPageWatch::attach(view, {.failed = [..] { return holder.is<Error>(); },
//                                  .hasRows = [..] { return model.size() > 0; },
//                                  .ask = [..] { holder.add(NextPage{}); }});
//     // and after every state of the holder: watch->check();
//
// `ask` is called as often as the view changes near its end: the holder drops what it
// must (a page on its way, a list at its end). The object lives as long as the list.
class NextPageWatch : public QObject {
    Q_OBJECT

  public:
    struct Params {
        int ahead = 2048;
        std::function<bool()> failed;   // the last page asked failed
        std::function<bool()> hasRows;  // rows are shown (an empty list asks nothing)
        std::function<void()> ask;
        // The list's own measure of being near its end, in place of `ahead` (measured on
        // the rows as laid out): it asks whenever it holds, a failed page only on a scroll.
        std::function<bool()> nearEnd;
    };

    static NextPageWatch* attach(QAbstractScrollArea* area, Params params);

    // The rows changed (a new state): checked a turn later, once they are laid out.
    void check();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    NextPageWatch(QAbstractScrollArea* area, Params params);
    void _later(bool scrolled, bool layOut);
    void _run();

    // The list owns this object: both live as long as it (the viewport is compared, never
    // read, while the list is taken down).
    QAbstractScrollArea* _area;
    QObject* _viewport;
    Params _p;
    bool _pending = false;
    bool _scrolled = false;
    bool _layOut = false;
    bool _clamping = false;  // the next value change is the range's, not a scroll
};

}  // namespace user_interface
