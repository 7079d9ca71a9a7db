/*
 * Runs a small state machine around one chosen file: picking fills the rows, removing empties
 * them, saving writes them out. The two busy flags, the file path and the row list are the whole
 * state, and _refresh() derives the look of the controls from them, so code that changes one of
 * them calls it afterwards. Both long jobs are coroutines that hand copied data to a free function
 * on a pool thread and touch the widget again after the await, once they know it still exists. The
 * picker and the target folder are process-wide settings shared by all instances.
 */
#include "menu/presentation/widgets/convert_base64.h"

#include <QCoroFuture>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "foundation/async/spawn.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface//presentation/localization/menu_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/open_file_dialog.h"
#include "user_interface/utils/toast.h"

namespace menu {

namespace {

// Returns a reference to the static, which lets setFilePicker() replace the picker by plain
// assignment. The default is built on the first call.
ConvertBase64::FilePicker& filePicker() {
    static ConvertBase64::FilePicker p = [](QWidget* parent) {
        return user_interface::OpenFileDialog::chooseOne(
            parent, user_interface::OpenFileDialog::Kind::document, QStringLiteral("CSV (*.csv)"));
    };
    return p;
}

// Empty means no folder was set, and downloadFile() then takes Base64Images::picturesDirectory().
QString& saveDirectory() {
    static QString directory;
    return directory;
}

// What reading a file gives: its rows, or the reason it gave none.
struct Scan {
    std::vector<ConvertBase64::Row> rows;
    enum class Problem { none, tooLarge, unreadable } problem = Problem::none;
};

// Runs on a pool thread, so it works with QImage and leaves QPixmap, which belongs to the
// interface thread, to pickFiles(). On a problem the rows stay empty.
Scan scanFile(const QString& path) {
    Scan scan;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        scan.problem = Scan::Problem::unreadable;
        return scan;
    }
    // Checked before readAll(), so a file over the limit is refused without loading it into
    // memory.
    if (file.size() > Base64Images::kMaxFileBytes) {
        scan.problem = Scan::Problem::tooLarge;
        return scan;
    }
    const auto cells = Base64Images::firstCells(file.readAll());
    // Content that cannot be split into cells, such as bytes that are not UTF-8, is reported just
    // like a file that does not open.
    if (!cells) {
        scan.problem = Scan::Problem::unreadable;
        return scan;
    }
    // A cell that does not decode still gives a row, with an empty image. That keeps the rows in
    // step with the preview items and lets saveAll() count the failures.
    for (const QString& cell : *cells) {
        ConvertBase64::Row row;
        row.image = Base64Images::decodeImage(cell);
        if (row.image) {
            QImage picture = QImage::fromData(row.image->bytes);
            // Fits the picture into the preview's 160 by 160 icon, enlarging small ones too: 8 by
            // 6 becomes 160 by 120. The bytes to be saved are not affected.
            row.thumbnail = picture.scaled(160, 160, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        }
        scan.rows.push_back(std::move(row));
    }
    return scan;
}

// Takes its arguments by value because it runs on a pool thread and must not depend on the
// widget's rows. The two counts add up to the number of images handed in.
std::pair<int, int> saveAll(std::vector<std::optional<Base64Images::Image>> images,
                            QString directory) {
    int saved = 0, failed = 0;
    for (const auto& image : images) {
        // The test for a value comes first, so an empty entry is counted as failed without being
        // dereferenced.
        if (image && Base64Images::save(*image, directory))
            ++saved;
        else
            ++failed;
    }
    return {saved, failed};
}

}  // namespace

void ConvertBase64::setFilePicker(FilePicker p) { filePicker() = std::move(p); }
void ConvertBase64::setSaveDirectory(QString directory) { saveDirectory() = std::move(directory); }

// Builds the controls for all states at once and leaves it to the closing _refresh() to hide those
// that do not apply yet.
ConvertBase64::ConvertBase64(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ConvertBase64"));
    setMinimumHeight(360);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    _pick = new user_interface::BoxButton({.onTap = [this] { foundation::spawn(pickFiles()); },
                                           .label = QStringLiteral("CSV"),
                                           .icon = user_interface::symbols::paperclip(),
                                           .borderColor = QColor(Qt::black)},
                                          this);
    _pick->setObjectName(QStringLiteral("PickCsvButton"));
    column->addWidget(_pick);

    _fileRow = new QWidget(this);
    auto* row = new QHBoxLayout(_fileRow);
    row->setContentsMargins(0, 0, 0, 0);
    auto* card = new QWidget(_fileRow);
    card->setObjectName(QStringLiteral("FileCard"));
    card->setAttribute(Qt::WA_StyledBackground);
    // The name selector keeps the border and background on the card itself, off the label and
    // button inside it.
    card->setStyleSheet(
        QStringLiteral("#FileCard{background:white;border-radius:10px;border:1px solid %1;}")
            .arg(user_interface::cssColor(user_interface::colors::grey200)));
    auto* cardRow = new QHBoxLayout(card);
    _fileName = new QLabel(card);
    _fileName->setObjectName(QStringLiteral("FileName"));
    cardRow->addWidget(_fileName, 1);
    auto* remove = new QToolButton(card);
    remove->setObjectName(QStringLiteral("RemoveFileButton"));
    remove->setText(user_interface::symbols::minus());
    remove->setAutoRaise(true);
    connect(remove, &QToolButton::clicked, this, [this] { removeFile(); });
    cardRow->addWidget(remove);
    _remove = remove;
    row->addWidget(card, 1);
    auto* save = new QToolButton(_fileRow);
    save->setObjectName(QStringLiteral("SaveImagesButton"));
    save->setText(user_interface::symbols::downloadArrow());
    save->setAutoRaise(true);
    save->setStyleSheet(QStringLiteral("font-size:20px;"));
    connect(save, &QToolButton::clicked, this, [this] { foundation::spawn(downloadFile()); });
    row->addWidget(save);
    _save = save;
    column->addWidget(_fileRow);

    _state = new QLabel(this);
    _state->setObjectName(QStringLiteral("ImporterState"));
    _state->setWordWrap(true);
    _state->setAlignment(Qt::AlignCenter);
    _state->setFont(user_interface::interFont(14, 400, true));
    _state->setStyleSheet(QStringLiteral("color:rgba(0,0,0,153);"));
    column->addWidget(_state);

    _preview = new QListWidget(this);
    _preview->setObjectName(QStringLiteral("Base64Preview"));
    _preview->setViewMode(QListView::IconMode);
    _preview->setIconSize(QSize(160, 160));
    _preview->setResizeMode(QListView::Adjust);
    _preview->setSpacing(8);
    _preview->setSelectionMode(QAbstractItemView::NoSelection);
    column->addWidget(_preview, 1);
    // The state line's text comes from the language strings, so a language change has to run
    // _refresh() again.
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) { _refresh(); });
    _refresh();
}

// The state line follows the flags in order: saving, nothing chosen, scanning. While the picker is
// open, scanning is set but no file is chosen, so the line is hidden and the pick button is
// visible but disabled. Once a scan has ended the line is hidden too.
void ConvertBase64::_refresh() {
    const auto& strings = ModuleLocalization::of(this);
    const bool chosen = !_pickedFile.isEmpty();
    _pick->setVisible(!chosen);
    _pick->setEnabled(!_isScanning);
    _fileRow->setVisible(chosen);
    _fileName->setText(QFileInfo(_pickedFile).fileName() +
                       (_isScanning || _isDownloading
                            ? QStringLiteral("  ") + user_interface::symbols::ellipsis()
                            : QString()));
    _remove->setEnabled(!_isScanning && !_isDownloading);
    bool anyImage = false;
    for (const auto& r : _rows) anyImage = anyImage || r.image.has_value();
    // With rows but no decoded picture, the button shows and stays disabled.
    _save->setVisible(!_rows.empty());
    _save->setEnabled(!_isDownloading && anyImage);
    QString state;
    if (_isDownloading)
        state = strings.downloading;
    else if (!chosen && !_isScanning)
        state = strings.uploadCsvHint;
    else if (chosen && _isScanning)
        state = strings.scanning;
    _state->setText(state);
    _state->setVisible(!state.isEmpty());
}

// The widget may be deleted while the picker is open or the scan runs. The guarded pointer is
// therefore checked after both, before any member is used.
QCoro::Task<> ConvertBase64::pickFiles() {
    if (_isScanning || _isDownloading) co_return;
    const QPointer<ConvertBase64> self(this);
    // Set before the picker opens, so a second call during the choice ends at the guard above.
    _isScanning = true;
    _refresh();
    const QString path = filePicker()(this);
    if (!self) co_return;
    // Cancelling comes before anything is cleared, so an earlier file and its rows would survive
    // it.
    if (path.isEmpty()) {
        _isScanning = false;
        _refresh();
        co_return;
    }
    _pickedFile = path;
    _rows.clear();
    _preview->clear();
    _refresh();
    // The pool thread gets the path and no pointer to the widget.
    Scan scan = co_await QtConcurrent::run(scanFile, path);
    if (!self) co_return;
    _isScanning = false;
    const auto& strings = ModuleLocalization::of(this);
    // A problem does not end the function: the empty rows are taken over below, the file name
    // stays on show and the remove button is enabled again.
    if (scan.problem != Scan::Problem::none) {
        user_interface::MyToast::show(
            scan.problem == Scan::Problem::tooLarge ? strings.fileTooLarge : strings.fileUnreadable,
            user_interface::MyToastType::fail);
    }
    _rows = std::move(scan.rows);
    for (const auto& row : _rows) {
        // Passing the list as parent appends the item, so item number i belongs to row i.
        auto* item = new QListWidgetItem(_preview);
        if (row.image)
            item->setIcon(QIcon(QPixmap::fromImage(row.thumbnail)));
        else
            item->setText(strings.notAnImage);
    }
    _refresh();
}

// Ignored while a job runs; otherwise a scan that finishes later would fill in rows for a file
// already removed.
void ConvertBase64::removeFile() {
    if (_isScanning || _isDownloading) return;
    _pickedFile.clear();
    _rows.clear();
    _preview->clear();
    _refresh();
}

QCoro::Task<> ConvertBase64::downloadFile() {
    if (_isDownloading || _isScanning || _rows.empty()) co_return;
    const QPointer<ConvertBase64> self(this);
    _isDownloading = true;
    _refresh();
    std::vector<std::optional<Base64Images::Image>> images;
    // Empty entries are copied as well, since they make up the failed count: three rows with one
    // bad cell can end as 2 saved and 1 failed.
    for (const auto& row : _rows) images.push_back(row.image);
    // Resolved once before the job starts, so the message below names the folder that was really
    // used even if the setting changes meanwhile.
    const QString directory =
        saveDirectory().isEmpty() ? Base64Images::picturesDirectory() : saveDirectory();
    const auto [saved, failed] = co_await QtConcurrent::run(saveAll, std::move(images), directory);
    if (!self) co_return;
    _isDownloading = false;
    _refresh();
    const auto& strings = ModuleLocalization::of(this);
    QString text = strings.imagesLoaded(QString::number(saved), QString::number(failed));
    // The folder is named only when at least one picture reached it.
    if (saved > 0) text += QLatin1Char(' ') + strings.savedTo(directory);
    user_interface::MyToast::show(
        text, saved > 0 ? user_interface::MyToastType::success : user_interface::MyToastType::fail);
}

foundation::ModalRoute* MyMenuBottomSheet::showConvertBase64(QWidget* context) {
    auto* navigator = foundation::Navigator::of(context);
    // Tested before the panel is built, so returning null leaves nothing behind to delete.
    if (!navigator) return nullptr;
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("ConvertBase64Sheet"));
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(
        QStringLiteral("#ConvertBase64Sheet{background:white;border-top-left-radius:16px;border-"
                       "top-right-radius:16px;}"));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ConvertBase64(panel));
    foundation::ModalOptions options;
    options.barrierColor = QColor::fromRgba(user_interface::colors::black51);
    options.placement = foundation::PanelPlacement::bottom;
    options.draggable = true;
    options.maxHeightFactor = 0.8;
    auto* route = new foundation::ModalRoute(
        panel, options, foundation::RouteSettings{QStringLiteral("convertBase64")});
    navigator->push(route);
    return route;
}

}  // namespace menu

#include "moc_convert_base64.cpp"
