#pragma once

#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>

class QAbstractItemModel;
class QListView;

namespace user_interface {

// Keeps the row the agent is reading where it stands on screen while rows are
// put in, moved or taken out above it (a live row put first, a row removed by a
// live event). At the top of the list nothing is held: what comes first shows.
// A reset of the model (a new list) is not followed. For views whose rows are
// all of one height (the painted rows of long lists).
class ReadingPlace : public QObject {
  public:
    // Follows the model `view` shows now; call it again after setModel.
    explicit ReadingPlace(QListView* view);
    void watch();

  private:
    void _remember();  // the row at the top of the view and where it stands
    void _restore();

    QPointer<QListView> _view;
    QPointer<QAbstractItemModel> _model;
    QPersistentModelIndex _anchor;  // the row at the top of the view
    int _offset = 0;                // how far the view is scrolled into it
    bool _changing = false;
    bool _scrollWatched = false;
};

}  // namespace user_interface
