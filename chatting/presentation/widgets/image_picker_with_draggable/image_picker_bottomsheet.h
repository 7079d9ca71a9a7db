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
    QListView* grid() const { return _grid; }

    void toggleCell(int cell);
    void sendSelection();
    // The Edit button: the one selected picture goes through the image editor; the edited
    // picture is written to a private temporary file, becomes the selection and is handed
    // to the screen at once. A cancelled edit changes nothing.
    QCoro::Task<> editSelected();
    // The length of a selected video's cell once read (milliseconds).
    std::optional<qint64> duration(int cell) const;
    void setPanelHeight(double h);
    void endDrag(double velocityUp);

  Q_SIGNALS:
    void limitReached();
    void durationRead(int cell);
    void editFinished();

  protected:
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;

  private:
    void _refreshButtons();
    void _refreshBadges();
    QCoro::Task<> _loadVideoDuration(int cell);
    double _maxHeight() const;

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
};

}  // namespace chatting
