/*
 * Drives a media grid in which row 0 is the camera and row n stands for entry n - 1 of the
 * thumbnail and file lists. A click toggles a cell in the selection, from which the file list,
 * badges and buttons are then refreshed; sending works from the file paths, not the cells. Reading
 * a video's length and editing a picture are coroutines that check the panel still exists after
 * each wait. Drags, flings and animations all change the height through `setPanelHeight`, which
 * clamps it and reports changes.
 */
#include "chatting/presentation/widgets/image_picker_with_draggable/image_picker_bottomsheet.h"

#include <QCoroFuture>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <QtConcurrent/QtConcurrentRun>

#include "chatting/presentation/widgets/photo_manager/photo_library.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "chatting/presentation/widgets/thumb_video/video_thumbnailer.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/route.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

namespace chatting {

using namespace Qt::StringLiterals;

// Removal is tried before the limit is checked, so a chosen cell can still be dropped when ten are
// selected. A `full` outcome leaves the selection as it was.
PickerSelection::Outcome PickerSelection::toggle(int cell) {
    if (_cells.removeAll(cell) > 0) return Outcome::deselected;
    if (_cells.size() >= maxSelected) return Outcome::full;
    _cells.append(cell);
    return Outcome::selected;
}

// Cells chosen as 7, 2, 5 sort to 2, 5, 7, so cell 5 gets number 2. Choosing a lower cell
// therefore renumbers the ones after it.
int PickerSelection::order(int cell) const {
    if (!_cells.contains(cell)) return 0;
    QList<int> sorted = _cells;
    std::sort(sorted.begin(), sorted.end());
    return int(sorted.indexOf(cell)) + 1;
}

// Negative input counts as zero and part seconds are dropped: 65000 gives "01:05" and 3725999
// gives "1:02:05".
QString formatPickerDuration(qint64 ms) {
    const qint64 total = std::max<qint64>(0, ms) / 1000;
    const qint64 h = total / 3600, m = (total / 60) % 60, s = total % 60;
    const QString mmss =
        QStringLiteral("%1:%2").arg(m, 2, 10, QLatin1Char('0')).arg(s, 2, 10, QLatin1Char('0'));
    return h > 0 ? QString::number(h) + QLatin1Char(':') + mmss : mmss;
}

// Between 300 and 800 the threshold is 400: a slow release at 401 goes to 800, one at 400 falls
// back to 300. A downward fling has no rule of its own; the height alone decides.
double snapPickerHeight(double current, double collapsed, double maximum, double velocityUp) {
    if (velocityUp > 200) return maximum;
    return current > collapsed + 0.2 * (maximum - collapsed) ? maximum : collapsed;
}

namespace {

// The texts of the language the sheet was opened in.
const user_interface::ChattingStrings& textsIn(bool vietnamese) {
    return user_interface::ChattingStrings::forLanguage(vietnamese ? user_interface::Language::vi
                                                                   : user_interface::Language::en);
}

// Item data through which the panel talks to the cell painter: the decoded image, the badge
// number, the video flag and the formatted length.
constexpr int kThumbRole = Qt::UserRole + 1;
constexpr int kOrderRole = Qt::UserRole + 2;
constexpr int kVideoRole = Qt::UserRole + 3;
constexpr int kDurationRole = Qt::UserRole + 4;

Q_LOGGING_CATEGORY(lcPicker, "pelm.chatting.picker")

class CellDelegate : public QStyledItemDelegate {
  public:
    // The grid is both the delegate's owner and the source of its cell size.
    explicit CellDelegate(QListView* grid) : QStyledItemDelegate(grid), _grid(grid) {}
    // every cell fills its square of the grid (the items carry no text or icon to size by)
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        // Two pixels less than the grid step leaves a gap between cells. The 80 pixel size serves
        // until `resizeEvent` has set a grid size.
        return _grid->gridSize().isValid() ? _grid->gridSize() - QSize(2, 2) : QSize(80, 80);
    }
    // Paints in layers: picture, then video label, then badge. The painter is shared by all cells,
    // so each way out, the camera cell's early return included, must restore it.
    void paint(QPainter* p, const QStyleOptionViewItem& opt,
               const QModelIndex& index) const override {
        const QRectF r = QRectF(opt.rect).adjusted(1, 1, -1, -1);
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        if (index.row() == 0) {
            p->fillRect(r, QColor::fromRgba(user_interface::colors::grey200));
            p->setPen(QColor::fromRgba(user_interface::colors::grey700));
            p->drawText(r, Qt::AlignCenter, user_interface::symbols::camera());
            p->restore();
            return;
        }
        const QImage img = index.data(kThumbRole).value<QImage>();
        if (img.isNull()) {
            p->fillRect(r, QColor::fromRgba(user_interface::colors::divider));
            p->setPen(Qt::gray);
            p->drawText(r, Qt::AlignCenter, user_interface::symbols::warning());
        } else {
            // The picture covers the whole square and the overflow is clipped. A 400x200 image in
            // a 100x100 cell is drawn at 200x100, losing 50 pixels on each side.
            const QSizeF s = QSizeF(img.size()).scaled(r.size(), Qt::KeepAspectRatioByExpanding);
            p->setClipRect(r);
            p->drawImage(QRectF(r.center().x() - s.width() / 2, r.center().y() - s.height() / 2,
                                s.width(), s.height()),
                         img);
            p->setClipping(false);
        }
        if (index.data(kVideoRole).toBool()) {
            const QString duration = index.data(kDurationRole).toString();
            const QString play = user_interface::symbols::playTriangle();
            // Until the length has been read, the label holds only the play sign.
            const QString text = duration.isEmpty() ? play : play + u' ' + duration;
            const double w = p->fontMetrics().horizontalAdvance(text) + 12;
            QRectF label(r.left() + 4, r.bottom() - 22, std::max(28.0, w), 18);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor::fromRgba(user_interface::colors::black150));
            p->drawRoundedRect(label, 4, 4);
            p->setPen(Qt::white);
            p->drawText(label, Qt::AlignCenter, text);
        }
        // A missing value reads as 0, which means not selected, so no badge is drawn.
        const int order = index.data(kOrderRole).toInt();
        if (order > 0) {
            QRectF badge(r.right() - 24, r.top() + 4, 20, 20);
            p->setPen(Qt::NoPen);
            p->setBrush(QColor::fromRgba(user_interface::colors::brand));
            p->drawEllipse(badge);
            p->setPen(Qt::white);
            p->drawText(badge, Qt::AlignCenter, QString::number(order));
        }
        p->restore();
    }

  private:
    QListView* _grid;
};

// Goes by the file extension in any letter case, and only decides whether Edit is offered. The
// grid's video flag and the length reading use `PhotoLibrary::isVideo` instead.
bool isVideoFile(const QString& path) {
    static const QStringList v = {u"mp4"_s, u"mov"_s, u"avi"_s, u"mkv"_s};
    return v.contains(QFileInfo(path).suffix().toLower());
}

}  // namespace

// `_height` is initialized from `_p`, not from the moved-from `params`; this relies on `_p` being
// declared before `_height`.
ImagePickerBottomsheet::ImagePickerBottomsheet(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _height(_p.height) {
    _model = new QStandardItemModel(this);
    _grid = new QListView(this);
    _grid->setViewMode(QListView::IconMode);
    _grid->setResizeMode(QListView::Adjust);
    _grid->setMovement(QListView::Static);
    _grid->setModel(_model);
    _grid->setItemDelegate(new CellDelegate(_grid));
    // The view's own selection is off because `_selection` is the one record of what is chosen.
    _grid->setSelectionMode(QAbstractItemView::NoSelection);
    _grid->setFrameShape(QFrame::NoFrame);
    _grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(_grid, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (i.row() == 0) {
            if (_p.onCamera) _p.onCamera();
        } else {
            toggleCell(i.row());
        }
    });
    connect(_grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        // With a maximum of 2000, every scroll change from 1500 on calls `onLoadMore`, so the
        // callback must cope with repeated calls.
        if (v >= _grid->verticalScrollBar()->maximum() - 500 && _p.onLoadMore) _p.onLoadMore();
        // scrolled back to the very top: the panel is pulled down
        if (v <= 0 && v < _lastScroll) pullDown();
        // Stored after the comparison, so the next change can tell whether the grid moved up or
        // down.
        _lastScroll = v;
    });
    // a wheel turned towards the top of a grid already there pulls the panel down too
    _grid->viewport()->installEventFilter(this);
    _heightAnimation = new QVariantAnimation(this);
    _heightAnimation->setDuration(200);
    _heightAnimation->setEasingCurve(QEasingCurve::OutCubic);
    // Each animation step takes the same path as a drag, so clamping and `heightChanged` apply
    // throughout.
    connect(_heightAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { setPanelHeight(v.toDouble()); });
    _edit = new QPushButton(textsIn(_p.vietnamese).edit, this);
    _send = new QPushButton(textsIn(_p.vietnamese).send, this);
    _edit->setObjectName(u"pickerEdit"_s);
    _send->setObjectName(u"pickerSend"_s);
    _edit->setStyleSheet(u"QPushButton{background:%1;border-radius:8px;padding:8px 24px}"_s.arg(
        user_interface::cssColor(user_interface::colors::grey200)));
    _send->setStyleSheet(
        u"QPushButton{background:%1;color:white;border-radius:8px;padding:8px 24px}"_s.arg(
            user_interface::cssColor(user_interface::colors::brand)));
    connect(_send, &QPushButton::clicked, this, &ImagePickerBottomsheet::sendSelection);
    // A panel kept open across a change of the interface language speaks the new one.
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        // The stored flag also picks the language of later toasts, so it is updated along with the
        // two button texts.
        _p.vietnamese = user_interface::languageOf(this) == user_interface::Language::vi;
        _edit->setText(textsIn(_p.vietnamese).edit);
        _send->setText(textsIn(_p.vietnamese).send);
    });
    connect(_edit, &QPushButton::clicked, this, [this] { foundation::spawn(editSelected()); });
    setMinimumHeight(int(_p.height));
    // Nothing is selected yet, so this hides both buttons.
    _refreshButtons();
}

// Rebuilds all rows from the two lists, matched by index. The selection and the lengths already
// read are kept by cell number, so they carry over to lists that grow at the end.
void ImagePickerBottomsheet::setLists(QList<QByteArray> thumbnails, QStringList files) {
    _thumbnails = std::move(thumbnails);
    _files = std::move(files);
    _model->clear();
    // The blank row for the camera must come first: it gives the offset of one between cells and
    // list indexes.
    _model->appendRow(new QStandardItem());
    for (int i = 0; i < _thumbnails.size(); ++i) {
        auto* item = new QStandardItem();
        QImage img;
        // Bytes that cannot be decoded leave a null image, which the delegate paints as a warning
        // sign.
        img.loadFromData(_thumbnails[i]);
        item->setData(img, kThumbRole);
        item->setData(i < _files.size() && PhotoLibrary::isVideo(_files[i]), kVideoRole);
        // Lengths are keyed by cell, hence i + 1.
        if (auto d = _durations.constFind(i + 1); d != _durations.constEnd())
            item->setData(formatPickerDuration(*d), kDurationRole);
        _model->appendRow(item);
    }
    _refreshBadges();
}

// Toggles one cell, then rebuilds the selected files from the selection. When the limit is hit the
// user gets a toast and the signal fires, and the rebuild starts from unchanged cells.
void ImagePickerBottomsheet::toggleCell(int cell) {
    const auto outcome = _selection.toggle(cell);
    if (outcome == PickerSelection::Outcome::selected) foundation::spawn(_loadVideoDuration(cell));
    if (outcome == PickerSelection::Outcome::full) {
        user_interface::MyToast::show(textsIn(_p.vietnamese).selectAtMost10Media,
                                      user_interface::MyToastType::fail);
        Q_EMIT limitReached();
    }
    QList<Pair> pairs;
    _selectedFiles.clear();
    // Files follow the order of choosing, which is also the order they are sent in; only the
    // badges use grid order.
    for (int c : _selection.cells()) {
        const int i = c - 1;
        if (i < 0 || i >= _files.size()) continue;
        pairs.append({i < _thumbnails.size() ? _thumbnails[i] : QByteArray(), _files[i]});
        _selectedFiles << _files[i];
    }
    // Dropping the last pick hands the screen an empty list. The check for `deselected` keeps a
    // chosen cell without a file from doing the same.
    if (pairs.isEmpty() && outcome == PickerSelection::Outcome::deselected && _p.onSend)
        _p.onSend({});
    _refreshBadges();
    _refreshButtons();
}

// Looks each thumbnail up by path. An edited picture lives in a temporary file that is not in
// `_files`, so its thumbnail is made here.
void ImagePickerBottomsheet::sendSelection() {
    QList<Pair> pairs;
    for (const QString& f : std::as_const(_selectedFiles)) {
        const qsizetype i = _files.indexOf(f);
        QByteArray thumb = i >= 0 && i < _thumbnails.size() ? _thumbnails[i] : QByteArray();
        if (i < 0) thumb = PhotoLibrary::makeThumbnail(f);
        pairs.append({thumb, f});
    }
    if (_p.onSend) _p.onSend(pairs);
}

std::optional<qint64> ImagePickerBottomsheet::duration(int cell) const {
    auto it = _durations.constFind(cell);
    if (it == _durations.constEnd()) return std::nullopt;
    return *it;
}

// Reads a video's length once per cell; cells already read, without a file or not holding a video
// end at once.
QCoro::Task<> ImagePickerBottomsheet::_loadVideoDuration(int cell) {
    const int i = cell - 1;
    if (_durations.contains(cell) || i < 0 || i >= _files.size()) co_return;
    // Copied, so that after the wait it can be compared with whatever the lists then hold at this
    // index.
    const QString file = _files[i];
    if (!PhotoLibrary::isVideo(file)) co_return;
    QPointer<ImagePickerBottomsheet> self = this;
    const std::optional<qint64> ms = co_await VideoThumbnailer::durationAsync(file, 5000);
    if (!self) co_return;
    // the lists may have been replaced meanwhile: keep the reading only for the same file
    if (!ms || i >= _files.size() || _files[i] != file) {
        if (!ms) qCDebug(lcPicker) << "no duration for a picked video";
        co_return;
    }
    _durations.insert(cell, *ms);
    // The row can be missing when there are fewer thumbnails than files. The length stays in
    // `_durations`, and `setLists` shows it once the row exists.
    if (QStandardItem* item = _model->item(cell))
        item->setData(formatPickerDuration(*ms), kDurationRole);
    Q_EMIT durationRead(cell);
}

// Reads the file, waits for the editor, writes the result and sends it. Once started, each ending
// emits `editFinished`, except when the panel is destroyed during a wait.
QCoro::Task<> ImagePickerBottomsheet::editSelected() {
    if (!editShown()) co_return;
    // The panel may be destroyed during either `co_await`, so `self` is tested before any member
    // is touched again.
    QPointer<ImagePickerBottomsheet> self = this;
    const QString file = _selectedFiles.first();
    // Reading runs on a worker thread so a large picture does not block the interface. The lambda
    // captures the path by value and touches nothing of the panel.
    auto read = QtConcurrent::run([file]() -> QByteArray {
        QFile f(file);
        // A file that is too large or cannot be opened yields empty bytes, as an empty file does,
        // and all of them end in the same toast.
        if (f.size() > maxEditBytes || !f.open(QIODevice::ReadOnly)) return {};
        return f.readAll();
    });
    const QByteArray bytes = co_await read;
    if (!self) co_return;
    if (bytes.isEmpty()) {
        user_interface::MyToast::show(textsIn(_p.vietnamese).cannotOpenThePicture,
                                      user_interface::MyToastType::fail);
        Q_EMIT editFinished();
        co_return;
    }
    const std::optional<QByteArray> edited =
        co_await user_interface::ImageEditorPage::edit(this, bytes);
    if (!self) co_return;
    if (!edited) {
        Q_EMIT editFinished();
        co_return;
    }
    const QString path = ChatTempFiles::write(u"edited_"_s, u".png"_s, *edited);
    if (path.isEmpty()) {
        user_interface::MyToast::show(textsIn(_p.vietnamese).cannotSaveThePicture,
                                      user_interface::MyToastType::fail);
        Q_EMIT editFinished();
        co_return;
    }
    // Only the file list changes here. `_selection` keeps its cell, so the badge stays on the
    // original picture in the grid.
    _selectedFiles = QStringList{path};
    _refreshButtons();
    // The full edited picture is passed in the thumbnail's place.
    if (_p.onSend) _p.onSend({{*edited, path}});
    Q_EMIT editFinished();
}

bool ImagePickerBottomsheet::editShown() const {
    return _selectedFiles.size() == 1 && !isVideoFile(_selectedFiles.first());
}

bool ImagePickerBottomsheet::sendShown() const { return !_selectedFiles.isEmpty(); }

// Starts at 1 because the camera cell has no badge. Unselected cells get 0, which removes an old
// number.
void ImagePickerBottomsheet::_refreshBadges() {
    for (int r = 1; r < _model->rowCount(); ++r)
        _model->item(r)->setData(_selection.order(r), kOrderRole);
}

void ImagePickerBottomsheet::_refreshButtons() {
    _edit->setVisible(editShown());
    _send->setVisible(sendShown());
    // The buttons' places depend on which of them are shown, so the layout is redone even though
    // the size is unchanged. The handler ignores its argument, which makes null acceptable.
    resizeEvent(nullptr);
}

// In a window 1000 high over a view 700 high the result is 700. It never falls below the collapsed
// height, which keeps the bounds of the clamp in `setPanelHeight` in order.
double ImagePickerBottomsheet::maxPanelHeight() const {
    const QWidget* w = window();
    double m = 0.9 * (w ? w->height() : 800);
    // over a view shorter than that, the panel (with its Send row) stays within it
    if (const QWidget* over = parentWidget()) m = std::min(m, double(over->height()));
    return std::max(_p.height, m);
}

// Out of range heights are clamped, and the signal fires only when the clamped value differs, so
// dragging on past a limit stays silent.
void ImagePickerBottomsheet::setPanelHeight(double h) {
    const double before = _height;
    _height = std::clamp(h, _p.height, maxPanelHeight());
    setFixedHeight(int(_height));
    if (_height != before) Q_EMIT heightChanged(_height);
}

void ImagePickerBottomsheet::_animateHeight(double to) {
    // A running animation is stopped first, or it would keep writing heights against the new
    // target.
    _heightAnimation->stop();
    if (!foundation::animationsEnabled()) {
        setPanelHeight(to);
        return;
    }
    _heightAnimation->setStartValue(_height);
    _heightAnimation->setEndValue(to);
    _heightAnimation->start();
}

void ImagePickerBottomsheet::endDrag(double velocityUp) {
    _animateHeight(snapPickerHeight(_height, _p.height, maxPanelHeight(), velocityUp));
}

void ImagePickerBottomsheet::pullDown() {
    // Acts only within one pixel of the maximum, so a partly raised panel stays where it is.
    if (_isCollapsing || std::abs(_height - maxPanelHeight()) > 1) return;
    _isCollapsing = true;
    _animateHeight(_p.height);
    QPointer<ImagePickerBottomsheet> self(this);
    // The lock lasts longer than the 200 ms animation, so the remaining wheel events of one
    // gesture do not start it again.
    QTimer::singleShot(300, this, [self] {
        if (self) self->_isCollapsing = false;
    });
}

// A wheel turn at the top leaves the scroll value unchanged and the scroll bar silent, so it has
// to be caught here. The event is still passed on to the grid.
bool ImagePickerBottomsheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _grid->viewport() && event->type() == QEvent::Wheel &&
        static_cast<QWheelEvent*>(event)->angleDelta().y() > 0 &&
        _grid->verticalScrollBar()->value() <= 0)
        pullDown();
    return QWidget::eventFilter(watched, event);
}

// Lays out the grid below the handle strip, whose 30 pixels must match the area `mousePressEvent`
// accepts.
void ImagePickerBottomsheet::resizeEvent(QResizeEvent*) {
    const int handle = 30;
    // four columns beside the grid's scroll bar
    const int bar = _grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, _grid);
    // A width of 416 with a 16 pixel scroll bar gives squares of 98. The lower bound of 40 keeps
    // the size positive in a very narrow panel.
    const int side = std::max(40, (width() - bar - 8) / 4);
    _grid->setIconSize(QSize(side - 4, side - 4));
    _grid->setGridSize(QSize(side, side));
    _grid->setGeometry(0, handle, width(), height() - handle);
    // Keeps the buttons at a fixed distance from the bottom edge: with a collapsed height of 300,
    // y is 160 at height 300 and 660 at height 800.
    const int y = int(height() - (_p.height / 2 - 50)) - 40;
    const int bw = 120;
    // (laid out while the panel is hidden too: what is shown is what is not hidden)
    const bool both = !_edit->isHidden() && !_send->isHidden();
    // Two buttons are centred on the thirds of the width; Send alone takes the middle.
    if (both) {
        _edit->setGeometry(width() / 3 - bw / 2, y, bw, 40);
        _send->setGeometry(2 * width() / 3 - bw / 2, y, bw, 40);
    } else {
        _send->setGeometry(width() / 2 - bw / 2, y, bw, 40);
    }
    // The buttons overlap the grid, so they must be stacked above it.
    _edit->raise();
    _send->raise();
}

// Draws the white background and the small drag bar in the strip above the grid.
void ImagePickerBottomsheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(user_interface::colors::line));
    p.drawRoundedRect(QRectF(width() / 2.0 - 20, 12, 40, 5), 2.5, 2.5);
}

void ImagePickerBottomsheet::mousePressEvent(QMouseEvent* e) {
    if (e->position().y() <= 30) {
        // The hand takes over from a settling animation, and the drag starts from the height
        // reached so far.
        _heightAnimation->stop();
        // Global coordinates are used because the panel changes size under the pointer. A set
        // `_dragStartY` is also what marks a drag as running.
        _dragStartY = e->globalPosition().y();
        _dragStartHeight = _height;
        _lastDragY = *_dragStartY;
        _lastDragAt = e->timestamp();
        _dragVelocityUp = 0;
    }
}

void ImagePickerBottomsheet::mouseMoveEvent(QMouseEvent* e) {
    if (!_dragStartY) return;
    const double y = e->globalPosition().y();
    // the speed of the last step, in logical pixels per second upwards
    const quint64 at = e->timestamp();
    // Ten pixels up in 16 ms gives 625, enough for an upward fling. Two events with the same time
    // stamp keep the previous speed, which avoids dividing by zero.
    if (at > _lastDragAt) _dragVelocityUp = (_lastDragY - y) * 1000.0 / double(at - _lastDragAt);
    _lastDragY = y;
    _lastDragAt = at;
    // Moving up lowers y and raises the height: from 300, a move from y 600 to 500 gives 400.
    setPanelHeight(_dragStartHeight - (y - *_dragStartY));
}

// After a pause of more than 100 ms the speed counts as 0, so the height alone decides where the
// panel settles.
void ImagePickerBottomsheet::mouseReleaseEvent(QMouseEvent* e) {
    if (!_dragStartY) return;
    // a hand that stopped before letting go flings nothing
    endDrag(e->timestamp() > _lastDragAt + 100 ? 0 : _dragVelocityUp);
    // Ends the drag; later moves are ignored until the next press on the handle.
    _dragStartY.reset();
}

}  // namespace chatting

#include "moc_image_picker_bottomsheet.cpp"
