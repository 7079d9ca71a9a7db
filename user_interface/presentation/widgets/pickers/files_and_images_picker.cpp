/*
 * Lets the user choose files and pictures and shows the choice below the buttons. The state is two
 * lists of paths, _files and _images. Picking or removing replaces a list, _redraw builds the rows
 * and tiles anew from both lists, and the callbacks in Params receive the whole changed list, not
 * the difference. The pick dialogs can run an event loop in which the picker itself is destroyed,
 * so the pick methods hold a QPointer to it and check that before touching members again.
 */
#include "user_interface/presentation/widgets/pickers/files_and_images_picker.h"

#include <QDebug>
#include <QFileDialog>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

namespace user_interface {
namespace {

// Takes the part after the last dot, in lower case: "Plan.v2.PDF" gives "pdf" and "a.tar.gz" gives
// "gz". A name without a dot gives an empty string, which is in neither list. The file is not
// opened.
QString extensionOf(const QString& path) { return QFileInfo(path).suffix().toLower(); }

QList<QFileInfo> toFiles(const QStringList& paths) {
    QList<QFileInfo> out;
    out.reserve(paths.size());
    for (const auto& p : paths) out << QFileInfo(p);
    return out;
}

// Makes a new effect per call, since a QGraphicsEffect can serve one widget only. With no offset
// the blur shows evenly on all sides.
QGraphicsDropShadowEffect* shadow(QWidget* owner) {
    auto* e = new QGraphicsDropShadowEffect(owner);
    e->setColor(QColor::fromRgba(colors::black64));
    e->setBlurRadius(4);
    e->setOffset(0, 0);
    return e;
}

// One chosen picture, drawn to cover a rounded box.
class ImageTile : public QWidget {
  public:
    // Decodes once, at twice the tile's size, instead of keeping the full picture in memory. For a
    // 240x240 tile the target is 480x480, so a 4000x3000 photo is read as 640x480.
    ImageTile(const QString& path, QSize size, double radius, QWidget* parent)
        : QWidget(parent), _radius(radius) {
        setFixedSize(size);
        QImageReader reader(path);
        // Applies the orientation stored in the file, without which many phone photos would lie on
        // their side.
        reader.setAutoTransform(true);
        const QSize original = reader.size();
        // If the size cannot be told beforehand, the picture is read unscaled. A failed read
        // leaves _image null and the tile stays plain grey.
        if (original.isValid()) {
            const QSize target = original.scaled(size * 2, Qt::KeepAspectRatioByExpanding);
            reader.setScaledSize(target);
        }
        _image = reader.read();
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QPainterPath clip;
        clip.addRoundedRect(rect(), _radius, _radius);
        p.setClipPath(clip);
        p.fillRect(rect(), QColor::fromRgba(colors::grey200));
        if (!_image.isNull()) {
            // Computed from the current size, because a lone tile is stretched after construction.
            // A 640x480 image in a 240x240 tile is drawn as 320x240 at x = -40, losing 40 pixels
            // on either side.
            const QSize covered = _image.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
            const QRect target(
                QPoint((width() - covered.width()) / 2, (height() - covered.height()) / 2),
                covered);
            p.drawImage(target, _image);
        }
    }

  private:
    double _radius;
    QImage _image;
};

// Blocks until the dialog is closed; cancelling returns an empty list.
QStringList systemDialog(QWidget* parent, const QString& filter) {
    const QString start = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return QFileDialog::getOpenFileNames(parent, QString(), start, filter);
}

}  // namespace

const QStringList& FilesAndImagesPicker::allowedFileExtensions() {
    // Entries must be in lower case without the dot: extensionOf lowers the suffix and the
    // comparison is case-sensitive. The same list feeds the dialog's filter and the check after
    // it, so an addition here reaches both. It has no picture types, so a png chosen as a file is
    // dropped.
    static const QStringList list{
        QStringLiteral("pdf"), QStringLiteral("doc"),  QStringLiteral("docx"),
        QStringLiteral("dot"), QStringLiteral("dotx"), QStringLiteral("rar"),
        QStringLiteral("zip"), QStringLiteral("xls"),  QStringLiteral("xlsx"),
        QStringLiteral("csv"), QStringLiteral("txt"),  QStringLiteral("mp4"),
        QStringLiteral("mov"), QStringLiteral("wmv"),  QStringLiteral("avi"),
        QStringLiteral("mkv"), QStringLiteral("flv"),  QStringLiteral("mpg"),
        QStringLiteral("mpeg")};
    return list;
}

const QStringList& FilesAndImagesPicker::imageExtensions() {
    static const QStringList list{QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                  QStringLiteral("png"),  QStringLiteral("gif"),
                                  QStringLiteral("bmp"),  QStringLiteral("webp"),
                                  QStringLiteral("heic"), QStringLiteral("heif")};
    return list;
}

bool FilesAndImagesPicker::isAllowedFile(const QString& path) {
    return allowedFileExtensions().contains(extensionOf(path));
}

bool FilesAndImagesPicker::isImage(const QString& path) {
    return imageExtensions().contains(extensionOf(path));
}

// Produces the pattern syntax of QFileDialog: a title "Images" with jpg and png becomes "Images
// (*.jpg *.png)".
static QString filterOf(const QString& title, const QStringList& extensions) {
    QStringList patterns;
    for (const auto& e : extensions) patterns << QStringLiteral("*.") + e;
    return title + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QStringLiteral(")");
}

QString FilesAndImagesPicker::fileDialogFilter() {
    return filterOf(QStringLiteral("Files"), allowedFileExtensions());
}
QString FilesAndImagesPicker::imageDialogFilter() {
    return filterOf(QStringLiteral("Images"), imageExtensions());
}

FilesAndImagesPicker::FilesAndImagesPicker(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    _p.scale = orCurrent(std::move(_p.scale));
    // Filled in when the caller gave none, so the pick methods can call both dialogs without
    // testing them.
    if (!_p.pickFilesDialog)
        _p.pickFilesDialog = [](QWidget* w) { return systemDialog(w, fileDialogFilter()); };
    if (!_p.pickImagesDialog)
        _p.pickImagesDialog = [](QWidget* w) { return systemDialog(w, imageDialogFilter()); };

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(_p.margin);
    column->setSpacing(0);

    auto* row = new QHBoxLayout;
    row->setSpacing(px(_p.scale.sx, 12));
    _fileButton = new QPushButton(this);
    _fileButton->setObjectName(QStringLiteral("files"));
    _fileButton->setIcon(fieldIcon(FieldIcon::attachment, Qt::black, px(_p.scale.sy, 24)));
    _fileButton->setIconSize(QSize(px(_p.scale.sy, 24), px(_p.scale.sy, 24)));
    _fileButton->setFixedHeight(px(_p.scale.sy, 42));
    _fileButton->setCursor(Qt::PointingHandCursor);
    _fileButton->setStyleSheet(
        QStringLiteral(
            "QPushButton { background: white; border: 1px solid black; border-radius: %1px; }"
            "QPushButton:pressed { background: %2; }")
            .arg(px(_p.scale.sy, 8))
            .arg(cssColor(colors::grey200)));
    connect(_fileButton, &QPushButton::clicked, this, &FilesAndImagesPicker::_pickFiles);
    // This button and the picture box share the row equally, and the box is split in half again.
    // With 400 pixels left after the gap, the files button gets 200 and the picture and camera
    // halves 100 each.
    row->addWidget(_fileButton, 1);

    auto* pictureBox = new QWidget(this);
    pictureBox->setObjectName(QStringLiteral("pictureBox"));
    pictureBox->setFixedHeight(px(_p.scale.sy, 42));
    pictureBox->setAttribute(Qt::WA_StyledBackground);
    // Arguments are matched by number, not by position: the first arg() is the radius although %2
    // stands first. The name selector keeps the style from spreading to the child buttons.
    pictureBox->setStyleSheet(QStringLiteral("#pictureBox { background: %2; border-radius: %1px; }")
                                  .arg(px(_p.scale.sy, 8))
                                  .arg(cssColor(colors::red)));
    auto* halves = new QHBoxLayout(pictureBox);
    halves->setContentsMargins(0, 0, 0, 0);
    halves->setSpacing(0);
    _imageButton = new PressButton(FieldIcon::image, Qt::white, px(_p.scale.sy, 24), pictureBox);
    _imageButton->setObjectName(QStringLiteral("images"));
    _imageButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* cameraHalf = new QWidget(pictureBox);
    cameraHalf->setObjectName(QStringLiteral("cameraHalf"));
    cameraHalf->setAttribute(Qt::WA_StyledBackground);
    // Rounds just the right corners, with the radius of the box beneath; square ones would stick
    // out over its rounded edge. The left half has no such cover, so the box's red shows there.
    cameraHalf->setStyleSheet(
        QStringLiteral("#cameraHalf { background: %2; border-top-right-radius: %1px;"
                       " border-bottom-right-radius: %1px; }")
            .arg(px(_p.scale.sy, 8))
            .arg(cssColor(colors::amberLight)));
    auto* cameraLayout = new QHBoxLayout(cameraHalf);
    cameraLayout->setContentsMargins(0, 0, 0, 0);
    _cameraButton = new PressButton(FieldIcon::camera, QColor::fromRgba(colors::black153),
                                    px(_p.scale.sy, 24), cameraHalf);
    _cameraButton->setObjectName(QStringLiteral("camera"));
    _cameraButton->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    cameraLayout->addWidget(_cameraButton);
    halves->addWidget(_imageButton, 1);
    halves->addWidget(cameraHalf, 1);
    connect(_imageButton, &PressButton::tapped, this, &FilesAndImagesPicker::_pickImages);
    connect(_cameraButton, &PressButton::tapped, this, &FilesAndImagesPicker::_openCamera);
    row->addWidget(pictureBox, 1);
    column->addLayout(row);

    // Holds the part that _redraw empties and fills again; it has to exist before the first call
    // below.
    _lists = new QVBoxLayout;
    _lists->setContentsMargins(0, 0, 0, 0);
    _lists->setSpacing(0);
    column->addLayout(_lists);
    // Puts the buttons into their resting state through the same path as later changes.
    _redraw();
}

// Adds the chosen pictures in front of the earlier ones: with a in the list, picking b and c gives
// b, c, a. A path picked twice is kept twice. Cancelling leaves the list as it was, but the
// callback still runs.
void FilesAndImagesPicker::_pickImages() {
    _imagesLoading = true;
    // Disables the button while the dialog is open, so a second one cannot be started from it.
    _redraw();
    QPointer<FilesAndImagesPicker> self(this);
    try {
        const QStringList picked = _p.pickImagesDialog(this);
        // The picker may have been destroyed while the dialog was open; from here on its members
        // would be invalid.
        if (!self) return;
        QStringList next;
        for (const auto& path : picked)
            if (isImage(path)) next << path;  // only pictures, whatever the dialog let through
        next += _images;
        _images = next;
        // Still inside the try: an exception from the owner's callback is logged like one from the
        // dialog, and the loading state below is reset all the same.
        onImagesChanged();
    } catch (const std::exception& e) {
        qWarning() << "Picking pictures failed:" << e.what();
    } catch (...) {
        qWarning() << "Picking pictures failed";
    }
    // Checked again because the callback above can destroy the picker, and because a throwing
    // dialog skips the first check.
    if (!self) return;
    _imagesLoading = false;
    _redraw();
}

// Works as _pickImages does, with the same order of new before old, but tells the owner last, when
// the rows are already redrawn.
void FilesAndImagesPicker::_pickFiles() {
    _filesLoading = true;
    _redraw();
    QPointer<FilesAndImagesPicker> self(this);
    try {
        const QStringList picked = _p.pickFilesDialog(this);
        if (!self) return;
        if (!picked.isEmpty()) {
            QStringList next;
            for (const auto& path : picked)
                if (isAllowedFile(path)) next << path;  // a typed-in name cannot get round the list
            next += _files;
            _files = next;
        }
    } catch (const std::exception& e) {
        qWarning() << "Picking files failed:" << e.what();
    } catch (...) {
        qWarning() << "Picking files failed";
    }
    // Reached after a failure too, so the button becomes usable again.
    if (!self) return;
    _filesLoading = false;
    _redraw();
    // Runs after cancelling or a failure as well, with the unchanged list. It comes last, so the
    // owner may destroy the picker in the callback: no member is used afterwards.
    onFilesChanged();
}

void FilesAndImagesPicker::_removeImage(const QString& image) {
    QStringList next = _images;
    // Removes one occurrence. If the same path was picked twice, one tile stays, whichever of the
    // two was clicked.
    next.removeOne(image);
    _images = next;
    _redraw();
    onImagesChanged();
}

void FilesAndImagesPicker::_removeFile(const QString& file) {
    QStringList next = _files;
    next.removeOne(file);
    _files = next;
    _redraw();
    onFilesChanged();
}

void FilesAndImagesPicker::_openCamera() { InputSheets::camera(this, _p.scale); }

void FilesAndImagesPicker::onImagesChanged() {
    // The owner gets the complete list in display order and can replace its own copy with it; a
    // missing callback is skipped.
    if (_p.onImagesChanged) _p.onImagesChanged(toFiles(_images));
}

void FilesAndImagesPicker::onFilesChanged() {
    if (_p.onFilesChanged) _p.onFilesChanged(toFiles(_files));
}

QSize FilesAndImagesPicker::imageTileSize() const {
    // One picture takes the full width between the margins: 400 wide with 16 on both sides gives
    // 368. The lower limit of 1 covers a picker that has not been laid out yet and is narrower
    // than its margins.
    if (_images.size() == 1) {
        const int w = qMax(1, width() - _p.margin.left() - _p.margin.right());
        return QSize(w, px(_p.scale.sy, 300));
    }
    // At scale one, two or three pictures get squares of 240 and four or more get squares of 200.
    const int side = px(_p.scale.sy, _images.size() < 4 ? 240 : 200);
    return QSize(side, side);
}

bool FilesAndImagesPicker::showsImagesTitle() const { return _imagesTitle != nullptr; }
bool FilesAndImagesPicker::showsFilesTitle() const { return _filesTitle != nullptr; }

// Rebuilds everything under the buttons from the two lists and the loading flags. Nothing is
// reused, so the pictures are decoded again on each call, including those that only switch a
// button.
void FilesAndImagesPicker::_redraw() {
    _fileButton->setEnabled(!_filesLoading);
    _fileButton->setText(_filesLoading ? symbols::ellipsis() : QString());
    _imageButton->setInteractive(!_imagesLoading);

    // takeAt hands the item over, so it is deleted here. Deleting it does not delete its widget,
    // which is dealt with separately; spacing items have none.
    while (QLayoutItem* item = _lists->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Its remove button may be the one being clicked: detach now, delete later.
            w->hide();
            w->setParent(nullptr);
            w->deleteLater();
        }
        delete item;
    }
    // The old titles are on their way to deletion. Null also means "not shown" to
    // showsImagesTitle() and showsFilesTitle().
    _imagesTitle = nullptr;
    _filesTitle = nullptr;
    if (!_images.isEmpty()) {
        _lists->addSpacing(px(_p.scale.sy, 12));
        _imagesTitle = _renderTitle(ModuleLocalization::of(this).images);
        _lists->addWidget(_imagesTitle);
        _lists->addWidget(_renderImages());
    }
    if (!_files.isEmpty()) {
        _lists->addSpacing(px(_p.scale.sy, 12));
        _filesTitle = _renderTitle(ModuleLocalization::of(this).files);
        _lists->addWidget(_filesTitle);
        _lists->addWidget(_renderFiles());
    }
}

// Puts the text between two lines that share the remaining width equally. The row has no spacing,
// so the blanks around the text make the gap.
QWidget* FilesAndImagesPicker::_renderTitle(const QString& title) {
    auto* w = new QWidget(this);
    w->setObjectName(QStringLiteral("title"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    auto line = [&] {
        auto* l = new QWidget(w);
        // At a small scale the height could round to zero and the line would vanish.
        l->setFixedHeight(qMax(1, px(_p.scale.sy, 1)));
        l->setAttribute(Qt::WA_StyledBackground);
        l->setStyleSheet(QStringLiteral("background: rgba(0,0,0,51);"));
        l->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        return l;
    };
    auto* text = new QLabel(QStringLiteral("  ") + title + QStringLiteral("  "), w);
    text->setObjectName(QStringLiteral("titleText"));
    text->setFont(interFont(_sy(16), QFont::Medium));
    text->setStyleSheet(QStringLiteral("color: rgba(0,0,0,153);"));
    row->addWidget(line(), 1, Qt::AlignVCenter);
    row->addWidget(text);
    row->addWidget(line(), 1, Qt::AlignVCenter);
    return w;
}

// Lays out one picture across the full width, or several in a strip that scrolls sideways. The gap
// at the bottom is added only when the files section follows.
QWidget* FilesAndImagesPicker::_renderImages() {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("images"));
    auto* column = new QVBoxLayout(holder);
    column->setContentsMargins(0, px(_p.scale.sy, 12), 0,
                               _files.isEmpty() ? 0 : px(_p.scale.sy, 12));
    const QSize tile = imageTileSize();
    if (_images.size() == 1) {
        auto* one = _renderImageField(_images.first(), tile);
        // The tile was built with a fixed size. Reopening the width lets it follow the picker when
        // that is resized, while the height stays fixed.
        one->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        one->setMinimumWidth(0);
        one->setMaximumWidth(QWIDGETSIZE_MAX);
        column->addWidget(one);
        return holder;
    }
    auto* scroll = new QScrollArea(holder);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The fixed height set below fits the content exactly: a 240 tile gives 240 + 8 + 8 = 256, of
    // which the last 8 are for the horizontal bar.
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The strip's own margins, and a thin bar under it for mouse users.
    scroll->setFixedHeight(tile.height() + 8 + 8);
    scroll->setStyleSheet(QStringLiteral(
        "QScrollArea { background: transparent; }"
        " QScrollBar:horizontal { height: 6px; background: transparent; margin: 2px 0 0 0; }"
        " QScrollBar::handle:horizontal { background: rgba(0,0,0,0.25); border-radius: 2px; "
        "min-width: 24px; }"
        " QScrollBar::add-line:horizontal, QScrollBar::sub-line:horizontal { width: 0; }"
        " QScrollBar::add-page:horizontal, QScrollBar::sub-page:horizontal { background: none; }"));
    auto* strip = new QWidget(scroll);
    auto* row = new QHBoxLayout(strip);
    // Leaves room for the tiles' shadow, which blurs over 4 pixels and would be cut off at the
    // edge of the scroll area.
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(px(_p.scale.sx, 12));
    for (const auto& image : _images) row->addWidget(_renderImageField(image, tile));
    row->addStretch();
    // Must come after the tiles are added: the area is not set to resize its widget, so the strip
    // gets its size from the size hint at this moment and keeps its natural width.
    scroll->setWidget(strip);
    column->addWidget(scroll);
    return holder;
}

// Builds one tile with a round remove button over its lower right corner. The button is in no
// layout; it is placed by hand from the tile's size.
QWidget* FilesAndImagesPicker::_renderImageField(const QString& image, QSize tile) {
    auto* box = new ImageTile(image, tile, _sy(16), this);
    box->setObjectName(QStringLiteral("imageTile"));
    box->setGraphicsEffect(shadow(box));
    auto* remove = new PressButton(FieldIcon::remove, Qt::white, px(_p.scale.sy, 24) * 2 / 3, box);
    remove->setObjectName(QStringLiteral("removeImage"));
    remove->setBoxSize(QSize(px(_p.scale.sy, 24), px(_p.scale.sy, 24)));
    remove->setAttribute(Qt::WA_StyledBackground);
    remove->setStyleSheet(QStringLiteral("background: rgba(0,0,0,102); border-radius: %1px;")
                              .arg(px(_p.scale.sy, 12)));
    // No layout sizes the button, and place() needs its final width and height.
    remove->resize(remove->sizeHint());
    auto place = [box, remove, this] {
        // On a 240x240 tile at scale one, a button of 24 goes to x = 240 - 24 - 12 = 204 and y =
        // 240 - 24 - 8 = 208.
        remove->move(box->width() - remove->width() - px(_p.scale.sy, 12),
                     box->height() - remove->height() - px(_p.scale.sy, 8));
    };
    place();
    // A lone tile changes its width with the picker, and the button has to stay in the corner.
    onEvent(box, QEvent::Resize, place);
    // The path is captured by value: the argument refers to an entry of _images, and that list is
    // replaced during the removal.
    connect(remove, &PressButton::tapped, this, [this, image] { _removeImage(image); });
    return box;
}

QWidget* FilesAndImagesPicker::_renderFiles() {
    auto* holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("files"));
    auto* column = new QVBoxLayout(holder);
    // The narrow side and bottom margins leave the cards' shadow some room.
    column->setContentsMargins(2, 0, 2, 4);
    column->setSpacing(0);
    for (const auto& file : _files) {
        column->addSpacing(px(_p.scale.sy, 12));
        column->addWidget(_renderFileField(file));
    }
    return holder;
}

// Builds one row with the file's name and a remove button. The row shows the name without its
// folder, while the button keeps the full path, which is what _files holds.
QWidget* FilesAndImagesPicker::_renderFileField(const QString& file) {
    auto* card = new QWidget(this);
    card->setObjectName(QStringLiteral("fileRow"));
    card->setAttribute(Qt::WA_StyledBackground);
    card->setStyleSheet(QStringLiteral("#fileRow { background: white; border-radius: %1px; }")
                            .arg(px(_p.scale.sy, 8)));
    card->setGraphicsEffect(shadow(card));
    auto* row = new QHBoxLayout(card);
    row->setContentsMargins(px(_p.scale.sx, 8), px(_p.scale.sy, 8), px(_p.scale.sx, 8),
                            px(_p.scale.sy, 8));
    auto* name = new QLabel(card);
    name->setObjectName(QStringLiteral("fileName"));
    // Shows the name literally; by default QLabel would treat text that looks like markup as rich
    // text.
    name->setTextFormat(Qt::PlainText);
    name->setFont(interFont(_sy(16)));
    name->setStyleSheet(QStringLiteral("color: black;"));
    // With the Ignored policy the label takes the width that is left instead of asking for the
    // text's length, so a long name cannot widen the picker. It is cut off, and the tooltip
    // carries the whole of it.
    name->setMinimumWidth(1);
    name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    const QString fileName = QFileInfo(file).fileName();
    name->setText(fileName);
    name->setToolTip(fileName);
    row->addWidget(name, 1);
    auto* remove = new PressButton(FieldIcon::remove, Qt::white, px(_p.scale.sy, 16) * 2 / 3, card);
    remove->setObjectName(QStringLiteral("removeFile"));
    remove->setBoxSize(QSize(px(_p.scale.sy, 16), px(_p.scale.sy, 16)));
    remove->setAttribute(Qt::WA_StyledBackground);
    remove->setStyleSheet(QStringLiteral("background: rgba(0,0,0,102); border-radius: %1px;")
                              .arg(px(_p.scale.sy, 8)));
    row->addWidget(remove);
    // By value for the same reason as with the pictures: _files is replaced while the handler
    // runs.
    connect(remove, &PressButton::tapped, this, [this, file] { _removeFile(file); });
    return card;
}

}  // namespace user_interface

#include "moc_files_and_images_picker.cpp"
