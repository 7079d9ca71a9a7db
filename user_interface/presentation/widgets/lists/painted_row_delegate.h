#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

#include "user_interface/presentation/widgets/lists/chunked_list_model.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"

namespace user_interface {

// The base of the painted rows of long lists: one row height for every row,
// painted on the kit's scale, fonts and colours, with helpers for the pieces
// most rows have (a rounded card, a one-line text with an ellipsis, a picture
// from the network).
class PaintedRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    explicit PaintedRowDelegate(Scale scale, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

  protected:
    // The height of every row, in window pixels.
    virtual int _rowHeight() const = 0;

    const Scale& _scale() const { return _kitScale; }
    int _x(double v) const { return px(_kitScale.sx, v); }
    int _y(double v) const { return px(_kitScale.sy, v); }

    void _paintCard(QPainter* p, const QRect& rect, const QColor& fill, double radius) const;
    // `text` on one line in `rect`, cut with an ellipsis when it is too long.
    void _paintLine(QPainter* p, const QRect& rect, const QString& text, const QFont& font,
                    const QColor& color,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) const;

    // The picture at `url` when it is at hand; otherwise it is asked for and the
    // row of `index` is drawn again when it arrives (a null image until then).
    // The one place the rows reach the image cache.
    QImage _picture(const QString& url, const QModelIndex& index) const;

  private:
    void _pictureReady(const QString& url);

    Scale _kitScale;
    mutable QHash<QString, QList<QPersistentModelIndex>> _waiting;
};

// A painted row delegate over a PagedListModel (or a ChunkedListModel) of T: the subclass paints
// one record. Rows of a few kinds (a group's header above its records) may each have their own
// height (_recordHeight); rows whose text wraps take their height from the width they are laid out
// in (the width-aware _recordHeight); the row under the pointer is told by the option's state
// (_paintRow).
template <class T, class Key = qint64>
class RecordRowDelegate : public PaintedRowDelegate {
  public:
    using PaintedRowDelegate::PaintedRowDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const T* record = _recordAt(index);
        if (!record) return PaintedRowDelegate::sizeHint(option, index);
        return QSize(option.rect.width(), _recordHeight(*record, option.rect.width()));
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (const T* record = _recordAt(index)) _paintRow(p, option, *record, index);
    }

  protected:
    // The record of the row at `index` of a PagedListModel or a ChunkedListModel of T;
    // null for another model or past its end.
    static const T* _recordAt(const QModelIndex& index) {
        if (const auto* model = dynamic_cast<const PagedListModel<T, Key>*>(index.model()))
            return index.row() < model->size() ? &model->at(index.row()) : nullptr;
        if (const auto* model = dynamic_cast<const ChunkedListModel<T>*>(index.model()))
            return index.row() < model->size() ? &model->at(index.row()) : nullptr;
        return nullptr;
    }
    // The height of the row of `record`, in window pixels (every row's by default).
    virtual int _recordHeight(const T&) const { return _rowHeight(); }
    // The height of the row of `record` laid out `width` window pixels wide (the
    // width-free height by default).
    virtual int _recordHeight(const T& record, int /*width*/) const {
        return _recordHeight(record);
    }
    // The row of `record` in `option.rect`.
    virtual void _paintRow(QPainter* p, const QStyleOptionViewItem& option, const T& record,
                           const QModelIndex& index) const {
        _paintRecord(p, option.rect, record, index);
    }
    // The row of `record` in `rect` (a delegate paints here or in _paintRow).
    virtual void _paintRecord(QPainter*, const QRect&, const T&, const QModelIndex&) const {}
};

}  // namespace user_interface
