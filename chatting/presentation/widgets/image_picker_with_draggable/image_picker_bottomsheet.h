#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QHash>
#include <QList>
#include <QListView>
#include <QMap>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <utility>

#include "user_interface/utils/relative_builder.h"

class QPushButton;
class QStandardItemModel;
class QVariantAnimation;

namespace chatting {

// The selection of the picker grid: cells in the order they were chosen (at most ten);
// badges number them in grid order.
class PickerSelection {
  public:
    static constexpr int maxSelected = 10;
    enum class Outcome { selected, deselected, full };

    Outcome toggle(int cell);
    // 1-based position of a selected cell among the selected cells sorted ascending; 0 when
    // it is not selected.
    int order(int cell) const;
    const QList<int>& cells() const { return _cells; }
    void clear() { _cells.clear(); }

  private:
    QList<int> _cells;
};

// "MM:SS", or "H:MM:SS" from an hour on.
QString formatPickerDuration(qint64 ms);
// The height a drag of the panel's handle ends at: the maximum after an upward fling
// (faster than 200 px/s) or past a fifth of the way up, else the collapsed height.
double snapPickerHeight(double current, double collapsed, double maximum, double velocityUp);

// The gallery panel of the conversation screens: a grid of the screen's thumbnails with a
// camera cell first, up to ten numbered selections, Edit (one picture) and Send. The screen
// loads the library (PhotoLibrary) and hands the panel its two parallel lists.
// Its handle drags it taller, up to nine tenths of the window (never taller than the view it
// lies over); scrolling back past the grid's top pulls a panel at its maximum down again.
class ImagePickerBottomsheet : public QWidget {
    Q_OBJECT
  public:
    using Pair = std::pair<QByteArray, QString>;  // thumbnail, file
    // Pictures larger than this are not opened in the editor.
    static constexpr qint64 maxEditBytes = 64LL * 1024 * 1024;

    struct Params {
        user_interface::Scale scale = user_interface::Scale::current();
        double height = 300;
        bool vietnamese = true;
        std::function<void()> onLoadMore;
        std::function<void(const QList<Pair>&)> onSend;
        std::function<void()> onCamera;
    };

    explicit ImagePickerBottomsheet(Params params, QWidget* parent = nullptr);

    void setLists(QList<QByteArray> thumbnails, QStringList files);
    const QStringList& selectedFiles() const { return _selectedFiles; }
    const PickerSelection& selection() const { return _selection; }
    bool editShown() const;
    bool sendShown() const;
    double panelHeight() const { return _height; }
    // The tallest the panel may be: 0.9 of the window, within the view it lies over.
    double maxPanelHeight() const;
    QListView* grid() const { return _grid; }
    QPushButton* sendButton() const { return _send; }
    QPushButton* editButton() const { return _edit; }

    void toggleCell(int cell);
    void sendSelection();
    // The Edit button: the one selected picture goes through the image editor; the edited
    // picture is written to a private temporary file, becomes the selection and is handed
    // to the screen at once. A cancelled edit changes nothing.
    QCoro::Task<> editSelected();
    // The length of a selected video's cell once read (milliseconds).
    std::optional<qint64> duration(int cell) const;
    void setPanelHeight(double h);
    // The end of a handle drag: the panel settles (animated) where `snapPickerHeight` says.
    void endDrag(double velocityUp);
    // The grid pulled down at its top: a panel at its maximum goes back to its collapsed
    // height, once per gesture (the next one counts 300 ms later).
    void pullDown();

  Q_SIGNALS:
    void limitReached();
    void heightChanged(double height);
    void durationRead(int cell);
    void editFinished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;

  private:
    void _refreshButtons();
    void _refreshBadges();
    QCoro::Task<> _loadVideoDuration(int cell);
    void _animateHeight(double to);

    Params _p;
    QList<QByteArray> _thumbnails;
    QStringList _files;
    PickerSelection _selection;
    QStringList _selectedFiles;
    QHash<int, qint64> _durations;
    QListView* _grid = nullptr;
    QStandardItemModel* _model = nullptr;
    QPushButton* _edit = nullptr;
    QPushButton* _send = nullptr;
    double _height = 0;
    std::optional<double> _dragStartY;
    double _dragStartHeight = 0;
    // The last step of a drag, for the speed it ends with.
    double _lastDragY = 0;
    quint64 _lastDragAt = 0;  // the event's time stamp (ms)
    double _dragVelocityUp = 0;
    bool _isCollapsing = false;
    int _lastScroll = 0;
    QVariantAnimation* _heightAnimation = nullptr;
};

}  // namespace chatting
