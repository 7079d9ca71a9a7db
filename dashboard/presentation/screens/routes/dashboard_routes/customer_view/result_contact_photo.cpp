/*
 * Lets the user choose, preview, edit and remove the form's photo. _photo is the path the rest of
 * the form reads, while _edited owns the temporary file behind it once the picture has been
 * edited. A new photo goes through attachPhoto(), which redraws the form and grows the preview
 * from nothing. Removal runs the same animation backwards and lets go of the path only when it
 * ends.
 */
#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact_parts.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"
#include "user_interface/utils/picture_dialog.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

using user_interface::MyToast;
using user_interface::MyToastType;

using result_contact_parts::bold;
using result_contact_parts::drawCamera;

namespace {

// One choice of the photo sheet: a grey disc with a white drawn icon, its label below.
class SourceButton : public QAbstractButton {
  public:
    SourceButton(bool camera, const QString& label, QWidget* parent)
        : QAbstractButton(parent), _camera(camera) {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(88, 92);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // In the fixed 88 by 92 button the disc starts at x = (88 - 60) / 2 = 14 and ends at y =
        // 64, which leaves 92 - 64 - 4 = 24 pixels of height for the label.
        const QRectF disc((width() - 60) / 2.0, 4, 60, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(isDown() ? user_interface::colors::grey600
                                             : user_interface::colors::grey500));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF c = disc.center();
        if (_camera) {
            drawCamera(p, c, 1.0);
        } else {
            p.drawRoundedRect(QRectF(c.x() - 14, c.y() - 11, 28, 22), 3, 3);
            QPainterPath hills;
            hills.moveTo(c.x() - 12, c.y() + 9);
            hills.lineTo(c.x() - 4, c.y());
            hills.lineTo(c.x() + 2, c.y() + 6);
            hills.lineTo(c.x() + 6, c.y() + 2);
            hills.lineTo(c.x() + 12, c.y() + 9);
            p.drawPath(hills);
            p.drawEllipse(QPointF(c.x() + 6, c.y() - 5), 2.5, 2.5);
        }
        p.setPen(QColor::fromRgba(user_interface::colors::sourceLabel));
        p.drawText(QRectF(0, disc.bottom() + 4, width(), height() - disc.bottom() - 4),
                   Qt::AlignHCenter | Qt::AlignTop, text());
    }

  private:
    bool _camera;
};

}  // namespace

void ResultContact::_chooseSource() {
    const auto& s = ModuleLocalization::of(this);
    const QPointer<ResultContact> self(this);
    // The texts are captured by value, so the builder does not depend on the reference s outliving
    // this call.
    auto body = [self, title = s.chooseImage, camera = s.cameraSource,
                 picture = s.pictureSource](QWidget* parent) -> QWidget* {
        auto* sheet = new QWidget(parent);
        sheet->setObjectName(QStringLiteral("PhotoSourceSheet"));
        auto* column = new QVBoxLayout(sheet);
        auto* heading = bold(title, sheet);
        heading->setAlignment(Qt::AlignCenter);
        column->addWidget(heading);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cameraButton = new SourceButton(true, camera, sheet);
        cameraButton->setObjectName(QStringLiteral("CameraSource"));
        auto* pictureButton = new SourceButton(false, picture, sheet);
        pictureButton->setObjectName(QStringLiteral("PictureSource"));
        row->addWidget(cameraButton);
        row->addSpacing(40);
        row->addWidget(pictureButton);
        row->addStretch(1);
        column->addLayout(row);
        QObject::connect(cameraButton, &QAbstractButton::clicked, sheet, [self, sheet] {
            // The sheet is closed first, then the camera is opened on the form itself, as long as
            // the form still exists.
            user_interface::InputSheets::closeSheetOf(sheet);
            if (self) user_interface::InputSheets::camera(self, self->_scale);
        });
        QObject::connect(pictureButton, &QAbstractButton::clicked, sheet, [self, sheet] {
            user_interface::InputSheets::closeSheetOf(sheet);
            // The picker runs its own loop: leave the closing sheet's click first.
            QTimer::singleShot(0, self, [self] {
                // The form can go while the picker's loop runs, so self is tested again
                // afterwards. An empty path attaches nothing.
                const QString path = user_interface::PictureDialog::chooseOne(self);
                if (self && !path.isEmpty()) foundation::spawn(self->attachPhoto(path));
            });
        });
        return sheet;
    };
    user_interface::MyBottomSheet::showContent(this, body, _scale, QStringLiteral("photoSource"));
}

// Draws the preview at one step of its animation, 0 being gone and 1 full size, centred in its
// box. In a 200 by 100 box, 0.5 gives 100 by 50 at (50, 25). The size never falls below one pixel,
// and the badges are placed again because their corners move with it.
void ResultContact::_showPreviewAt(double value) {
    _previewValue = value;
    const QSize full = _previewBox->size();
    const int w = qMax(1, qRound(full.width() * value));
    const int h = qMax(1, qRound(full.height() * value));
    _preview->setGeometry((full.width() - w) / 2, (full.height() - h) / 2, w, h);
    _picture->setGeometry(_preview->rect());
    _editBadge->adjustSize();
    _editBadge->move(w - _editBadge->width() - 2, 2);
    _removeBadge->adjustSize();
    _removeBadge->move(2, 2);
    _previewOpacity->setOpacity(value);
    // At full size the effect is switched off, so the preview is painted directly and not through
    // an offscreen picture.
    _previewOpacity->setEnabled(value < 1.0);
}

void ResultContact::_runPreview(double from, std::function<void()> then, bool backward) {
    _previewAnimation->stop();
    // The new follow-up replaces the old one even when it is empty. If attachPhoto() comes while a
    // removal is shrinking the preview, the detaching step is dropped and the new path stays.
    _afterPreview = std::move(then);
    _previewAnimation->setStartValue(from);
    _previewAnimation->setEndValue(backward ? 0.0 : 1.0);
    _previewAnimation->start();
}

QCoro::Task<> ResultContact::attachPhoto(QString path) {
    // The earlier edited copy is let go before the new path is taken, as _edited may only own the
    // file _photo points to.
    _dropEdited();
    _photo = std::move(path);
    _refresh();
    _runPreview(0.0);
    co_return;
}

void ResultContact::_dropEdited() { _edited.reset(); }  // the copy's file goes with it

// Opens the photo in the editor and makes the result the form's photo. The bytes are read in full
// before the wait, so the file is not held open for the editor. A photo that can't be opened ends
// the call quietly.
QCoro::Task<> ResultContact::editPhoto() {
    QFile file(_photo);
    if (!file.open(QIODevice::ReadOnly)) co_return;
    const QByteArray bytes = file.readAll();
    const QPointer<ResultContact> self(this);
    const auto edited = co_await user_interface::ImageEditorPage::edit(this, bytes);
    if (!self) co_return;
    // Without a result the photo stays, and the preview runs on from its present size to full.
    if (!edited) {
        _runPreview(_previewValue);
        co_return;
    }
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(dir);
    auto copy = std::make_unique<QTemporaryFile>(dir + QStringLiteral("/edited_image_XXXXXX.png"));
    // A short write or a failed flush counts as failure too. The new copy is then destroyed
    // together with its file, while _photo and _edited keep what they had.
    if (!copy->open() || copy->write(*edited) != edited->size() || !copy->flush()) {
        MyToast::show(ModuleLocalization::of(this).cannotSaveEditedImage, MyToastType::fail);
        co_return;
    }
    // Closing keeps the file on disk; QTemporaryFile removes it when the object is destroyed, so
    // it lives as long as _edited holds it.
    copy->close();
    // The name is read before the move, which leaves copy null.
    _photo = copy->fileName();
    _edited = std::move(copy);  // the earlier edited copy is removed
    _refresh();
    _runPreview(0.0);
}

void ResultContact::removePhoto() {
    if (_photo.isEmpty()) return;
    // The preview shrinks away first; a photo attached meanwhile stops the detaching.
    _runPreview(
        _previewValue,
        [this] {
            // _refresh() hides the box once the path is empty, and only then is the preview put
            // back to full size, so the jump is not seen.
            _dropEdited();
            _photo.clear();
            _refresh();
            _showPreviewAt(1.0);
        },
        true);
}

}  // namespace dashboard
