#include "user_interface/presentation/widgets/lists/reading_place.h"

#include <QListView>
#include <QScrollBar>
#include <algorithm>

namespace user_interface {

ReadingPlace::ReadingPlace(QListView* view) : QObject(view), _view(view) { watch(); }

void ReadingPlace::watch() {
    if (_model) _model->disconnect(this);
    _model = _view ? _view->model() : nullptr;
    if (!_model) return;
    // The place is taken whenever the agent scrolls (by the time rows change, the
    // view may have dropped its layout already), and not while rows change.
    if (!_scrollWatched) {
        connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this,
                [this] { _remember(); });
        _scrollWatched = true;
    }
    const auto hold = [this] { _changing = true; };
    const auto restore = [this] { _restore(); };
    connect(_model, &QAbstractItemModel::rowsAboutToBeInserted, this, hold);
    connect(_model, &QAbstractItemModel::rowsAboutToBeMoved, this, hold);
    connect(_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, hold);
    connect(_model, &QAbstractItemModel::rowsInserted, this, restore);
    connect(_model, &QAbstractItemModel::rowsMoved, this, restore);
    connect(_model, &QAbstractItemModel::rowsRemoved, this, restore);
    connect(_model, &QAbstractItemModel::modelReset, this, [this] { _remember(); });
    _remember();
}

void ReadingPlace::_remember() {
    if (_changing) return;
    _anchor = QPersistentModelIndex();
    if (!_view || !_model || _model->rowCount() == 0) return;
    const int value = _view->verticalScrollBar()->value();
    const int height = _view->sizeHintForRow(0);
    if (value <= 0 || height <= 0) return;
    const int row = std::min(value / height, _model->rowCount() - 1);
    _anchor = _model->index(row, 0);
    _offset = value - row * height;
}

void ReadingPlace::_restore() {
    _changing = false;
    if (!_view || !_anchor.isValid()) {
        _remember();
        return;
    }
    const int height = _view->sizeHintForRow(0);
    const int wanted = _anchor.row() * height + _offset;
    // The view lays its rows out later by itself: its range first, then the place.
    _view->doItemsLayout();
    QScrollBar* bar = _view->verticalScrollBar();
    if (bar->value() != wanted) bar->setValue(wanted);
    _remember();
}

}  // namespace user_interface
