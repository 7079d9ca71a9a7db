/*
 * Keeps the list of attached pictures, _files, and the strip of thumbnails built from it in step.
 * Pasted images are written to temporary files, whose paths are also noted in _ownedFiles so that
 * they can be released later; files attached from the user's own disk are not noted there. Adding,
 * editing or removing changes the list first, then rebuilds the whole strip, then emits
 * attachmentsChanged. Thumbnail decoding and PNG encoding run on worker threads and come back
 * through a QFutureWatcher.
 */
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QtConcurrent/QtConcurrentRun>

#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

// The composer's attachments: the strip of pictures above the text, and what adds,
// edits and removes them.

namespace chatting {

using namespace Qt::StringLiterals;

namespace {

// One attachment of the strip: the picture cropped to a square, a close mark at its top
// left and an edit mark at its top right.
class AttachmentThumb : public QWidget {
  public:
    AttachmentThumb(const QString& path, int side, std::function<void()> onRemove,
                    std::function<void()> onEdit, QWidget* parent)
        : QWidget(parent), _onRemove(std::move(onRemove)), _onEdit(std::move(onEdit)) {
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
        QPointer<AttachmentThumb> self = this;
        // The worker captures only the path and the side, never the widget, so it can finish after
        // the thumb has been deleted.
        auto future = QtConcurrent::run([path, side] {
            QImageReader r(path);
            r.setAutoTransform(true);
            const QSize s = r.size();
            // Checks the size before decoding the pixels: 10000 x 6000 is exactly the limit and
            // passes, one row more does not. The product is taken in qint64 because it could
            // overflow an int. A null image stands for failure.
            if (!s.isValid() || qint64(s.width()) * s.height() > MyChatTextField::maxPastedPixels)
                return QImage();
            // Covers a square of twice the side: for a side of 64, a 4000 x 3000 picture is read
            // at 170 x 128. The target is square, so a picture that auto-transform turns by 90
            // degrees still covers it.
            r.setScaledSize(s.scaled(side * 2, side * 2, Qt::KeepAspectRatioByExpanding));
            return r.read();
        });
        // The watcher is a child of the thumb: when a rebuilt strip deletes the thumb, the watcher
        // goes too and the callback cannot reach a dead widget.
        auto* watcher = new QFutureWatcher<QImage>(this);
        connect(watcher, &QFutureWatcher<QImage>::finished, this, [this, watcher] {
            _image = watcher->result();
            // Tells "still decoding" from "failed": both have a null _image, but paintEvent adds
            // the warning sign to the grey ground only once this is set.
            _loaded = true;
            update();
        });
        // Set after the connect, so that a decode that ends at once is still reported.
        watcher->setFuture(future);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath clip;
        clip.addRoundedRect(rect(), 8, 8);
        p.setClipPath(clip);
        if (!_image.isNull()) {
            // Scales to cover and centres the overflow: 170 x 128 in a 64 x 64 thumb becomes 85 x
            // 64, drawn from x = -10.5, and the clip cuts both sides.
            const QSizeF s = QSizeF(_image.size()).scaled(size(), Qt::KeepAspectRatioByExpanding);
            p.drawImage(QRectF((width() - s.width()) / 2, (height() - s.height()) / 2, s.width(),
                               s.height()),
                        _image);
        } else {
            p.fillRect(rect(), QColor::fromRgba(user_interface::colors::grey200));
            if (_loaded) {
                p.setPen(Qt::red);
                p.drawText(rect(), Qt::AlignCenter, user_interface::symbols::warning());
            }
        }
        p.setClipping(false);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(user_interface::colors::black140));
        p.drawEllipse(_closeRect());
        p.drawEllipse(_editRect());
        p.setPen(Qt::white);
        p.drawText(_closeRect(), Qt::AlignCenter, user_interface::symbols::cross());
        p.drawText(_editRect(), Qt::AlignCenter, user_interface::symbols::pencil());
    }
    // The whole thumb outside the close mark opens the editor, so the pencil is a hint rather than
    // a separate target.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (_closeRect().contains(e->position()))
            _onRemove();
        else
            _onEdit();
    }

  private:
    QRectF _closeRect() const { return QRectF(2, 2, 18, 18); }
    QRectF _editRect() const { return QRectF(width() - 20, 2, 18, 18); }
    std::function<void()> _onRemove, _onEdit;
    QImage _image;
    bool _loaded = false;
};

}  // namespace

// The callbacks of each thumb hold its index in _files, so any change to the list's order or
// length must come through here, or a mark would act on the wrong picture.
void MyChatTextField::_rebuildStrip() {
    while (QLayoutItem* item = _stripRow->takeAt(0)) {
        // Deleted later, not now: a click on a close mark leads here while that thumb is still
        // inside its own mouseReleaseEvent. The stretch item has no widget.
        if (QWidget* w = item->widget()) w->deleteLater();
        delete item;
    }
    const int side = int(_sy(64));
    for (int i = 0; i < _files.size(); ++i) {
        auto* thumb = new AttachmentThumb(
            _files[i], side, [this, i] { removeAttachment(i); },
            [this, i] { foundation::spawn(editAttachment(i)); }, _strip);
        _stripRow->addWidget(thumb);
    }
    _stripRow->addStretch();
    _rebuild();
}

// Does not take ownership of the file: a caller that wants it released adds the path to
// _ownedFiles first. The strip becomes visible only if _showPreview is set, which is left as it is
// here.
void MyChatTextField::attachFile(const QString& path) {
    _files.append(path);
    _setMode(InputType::text);
    // _setMode animates only on a change of mode; this plays the bounce for a second picture as
    // well.
    _startAnim();
    _rebuildStrip();
    Q_EMIT attachmentsChanged();
}

void MyChatTextField::removeAttachment(int index) {
    if (index < 0 || index >= _files.size()) return;
    const QString f = _files.takeAt(index);
    // Only a path found in _ownedFiles is released, so a picture the user picked from disk is left
    // alone.
    if (_ownedFiles.removeAll(f) > 0) ChatTempFiles::release(f);
    // With the last picture gone the text decides: "hi" keeps the send mode, blanks alone go back
    // to voice.
    if (_files.isEmpty()) _setMode(text().trimmed().isEmpty() ? InputType::voice : InputType::text);
    _rebuildStrip();
    Q_EMIT attachmentsChanged();
}

QCoro::Task<> MyChatTextField::editAttachment(int index) {
    if (index < 0 || index >= _files.size()) co_return;
    QPointer<MyChatTextField> self = this;
    const QString path = _files[index];
    QFile f(path);
    // Files above 64 MB (67,108,864 bytes) are not read into memory for the editor.
    if (f.size() > 64LL * 1024 * 1024 || !f.open(QIODevice::ReadOnly)) co_return;
    const QByteArray bytes = f.readAll();
    const std::optional<QByteArray> edited =
        co_await user_interface::ImageEditorPage::edit(this, bytes);
    // The composer may be destroyed while the editor is open, so no member is touched before this
    // check. No result means no change.
    if (!self || !edited) co_return;
    const QString out = ChatTempFiles::write(u"edited_image_"_s,
                                             u"_"_s + QString::number(index) + u".png"_s, *edited);
    // The list may have changed during the edit. The result is used only if the same path still
    // stands at the same index.
    if (out.isEmpty() || index >= _files.size() || _files[index] != path) co_return;
    _ownedFiles << out;
    _files[index] = out;
    // Editing an already edited picture releases the earlier result; the user's own file is not in
    // _ownedFiles and stays. The local copy of the path is still valid after the entry was
    // replaced.
    if (_ownedFiles.removeAll(path) > 0) ChatTempFiles::release(path);
    _rebuildStrip();
    Q_EMIT attachmentsChanged();
}

void MyChatTextField::_attachBytes(const QByteArray& png) {
    const QString path = ChatTempFiles::write(u"pasted_clipboard_image_"_s, u".png"_s, png);
    if (path.isEmpty()) return;
    // Noted as owned before attachFile emits its signal, so a listener that removes the picture at
    // once also releases it.
    _ownedFiles << path;
    attachFile(path);
}

void MyChatTextField::_attachImage(const QImage& image, const QByteArray& encoded) {
    const auto& s = ModuleLocalization::of(this);
    if (image.isNull() && encoded.isEmpty()) return;
    if (!image.isNull() && qint64(image.width()) * image.height() > maxPastedPixels) {
        _toast(s.cannotSendTheImage);
        return;
    }
    // Bytes that are already encoded are stored as they came, which saves a second encoding.
    if (!encoded.isEmpty()) {
        _attachBytes(encoded);
        return;
    }
    // encoding a large picture takes a while: off the interface thread
    QPointer<MyChatTextField> self = this;
    // The image is captured by value and no widget is touched on the worker thread. The bytes
    // become an attachment only in the callback below.
    auto future = QtConcurrent::run([image] {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        image.save(&b, "PNG");
        return bytes;
    });
    auto* watcher = new QFutureWatcher<QByteArray>(this);
    connect(watcher, &QFutureWatcher<QByteArray>::finished, this, [this, watcher] {
        const QByteArray bytes = watcher->result();
        watcher->deleteLater();
        // An empty result means that the encoding failed, and nothing is attached.
        if (!bytes.isEmpty()) _attachBytes(bytes);
    });
    watcher->setFuture(future);
}

// Sorts files by lower-cased suffix, so "photo.JPG" counts as a picture. Pictures are attached
// even when canSendFiles is off; the rest then is skipped. Folders and unlisted suffixes are
// passed over without a message.
void MyChatTextField::_handFiles(const QStringList& files) {
    for (const QString& f : files) {
        const QString ext = QFileInfo(f).suffix().toLower();
        if (!QFileInfo(f).isFile()) continue;
        if (imageExtensions().contains(ext)) {
            attachFile(f);
        } else if (!_p.canSendFiles) {
            // Must come before fileExtensions, which lists mp4 and mov too: "clip.mov" goes out as
            // a video, "clip.mkv" as a file.
            continue;
        } else if (ext == u"mp4"_s || ext == u"mov"_s) {
            Q_EMIT sendVideo(f);
        } else if (fileExtensions().contains(ext)) {
            Q_EMIT sendFile(f);
        }
    }
}

}  // namespace chatting
