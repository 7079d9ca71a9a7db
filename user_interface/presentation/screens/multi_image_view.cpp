/*
 * Shows a list of pictures as pages to leaf through and saves the one on screen. Arrow keys and
 * swipes go through `setCurrentIndex()`, which keeps the index within the list. The download is a
 * coroutine on the view: it fetches or reads the bytes, converts them to PNG if it can, asks for a
 * place and writes the file, with an overlay covering the view meanwhile. `_downloading` lets one
 * run at a time. The view can be destroyed during a wait, so the coroutine checks a guarded
 * pointer before it touches the view again.
 */
#include "user_interface/presentation/screens/multi_image_view.h"

#include <qcoro/qcorofuture.h>

#include <QBuffer>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStackedWidget>
#include <QToolButton>
#include <QtConcurrent/QtConcurrentRun>
#include <optional>

#include "foundation/async/spawn.h"
#include "foundation/image_cache/media_source.h"
#include "foundation/net/http_error.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/screens/image_view.h"
#include "user_interface/presentation/widgets/images/zoomable_picture.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/close_page.h"
#include "user_interface/utils/media_toast.h"
#include "user_interface/utils/save_dialog.h"
#include "user_interface/utils/save_file_naming.h"

namespace user_interface {

namespace {
// The default level is info and the download steps are logged as debug, so they appear only when a
// logging rule enables debug for this category.
Q_LOGGING_CATEGORY(lcDownload, "pelm.user_interface.images", QtInfoMsg)

enum class Failure { timeout, connection, other };

// Black at 50 % over everything, with a turning refresh indicator.
class DownloadingOverlay : public QWidget {
  public:
    explicit DownloadingOverlay(QWidget* parent) : QWidget(parent) {}

  protected:
    // The timer runs only while the overlay is visible, so a hidden overlay costs no repaints.
    // Each 30 ms tick adds 12 degrees: 30 ticks, or about 0.9 seconds, make a full turn.
    void showEvent(QShowEvent*) override { _timer = startTimer(30); }
    void hideEvent(QHideEvent*) override {
        if (_timer) killTimer(_timer);
        _timer = 0;
    }
    void timerEvent(QTimerEvent*) override {
        _spin = (_spin + 12) % 360;
        update();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillRect(rect(), QColor::fromRgba(colors::black128));
        const QPointF c = rect().center();
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(c, 20, 20);
        p.setPen(QPen(QColor::fromRgba(colors::brand), 2, Qt::SolidLine, Qt::RoundCap));
        // Qt counts arc angles in sixteenths of a degree, counter-clockwise, hence the factor 16
        // and the minus sign for a clockwise turn. The 270 degree span leaves a quarter open,
        // which makes the turning visible.
        p.drawArc(QRectF(c.x() - 10, c.y() - 10, 20, 20), -_spin * 16, 270 * 16);
    }

  private:
    int _timer = 0;
    int _spin = 0;
};

// Carries a failure from any step of the download to the handler at its end. `kind` selects the
// toast; the text goes to the log, but the handler also searches it for "timeout", so its wording
// matters.
struct SaveError : std::runtime_error {
    SaveError(Failure kind, const QString& text)
        : std::runtime_error(text.toStdString()), kind(kind) {}
    Failure kind;
};
}  // namespace

// The pictures come as strings, so the type `data` is treated as `network`. A page is created and
// given its source for each picture right here, not when it is first turned to.
MultiImageView::MultiImageView(QStringList images, ImageViewType type, int initialIndex,
                               std::function<double(double)> sy, QWidget* parent)
    : QWidget(parent),
      _images(std::move(images)),
      _type(type == ImageViewType::data ? ImageViewType::network : type),
      _syFn(std::move(sy)) {
    setFocusPolicy(Qt::StrongFocus);
    _pager = new QStackedWidget(this);
    _pager->setAttribute(Qt::WA_TranslucentBackground);
    for (int i = 0; i < _images.size(); ++i) {
        auto* page = new ZoomablePicture(_syFn, {true, 6.0}, _pager);
        page->setSource(_type, _images.at(i));
        _pages << page;
        _pager->addWidget(page);
    }
    _download = viewerButton(MediaGlyph::download, QStringLiteral("downloadButton"), _sy(36), this);
    _close = viewerButton(MediaGlyph::close, QStringLiteral("closeButton"), _sy(36), this);
    connect(_download, &QToolButton::clicked, this,
            [this] { foundation::spawn(_downloadImage()); });
    connect(_close, &QToolButton::clicked, this, [this] {
        Q_EMIT closeRequested();
        closeOwnRoute(this);
    });
    _overlay = new DownloadingOverlay(this);
    _overlay->setObjectName(QStringLiteral("downloadingOverlay"));
    _overlay->hide();
    // Clamps the start page: with 3 pictures 7 becomes 2 and -1 becomes 0. The inner `qMax` keeps
    // the upper bound at 0 for an empty list. No `currentIndexChanged` is emitted for the start
    // page.
    _currentIndex = qBound(0, initialIndex, qMax(0, int(_images.size()) - 1));
    if (!_pages.isEmpty()) _pager->setCurrentIndex(_currentIndex);
}

// Gives null for an index outside the list, because `QList::value` returns a default instead of
// asserting.
ZoomablePicture* MultiImageView::page(int index) const { return _pages.value(index); }

void MultiImageView::setCurrentIndex(int index) {
    // The arrow keys and swipes pass the current index plus or minus one unchecked and rely on
    // this test at the first and last page. It also keeps the signal from firing when nothing
    // changes.
    if (index < 0 || index >= _pages.size() || index == _currentIndex) return;
    _currentIndex = index;
    _pager->setCurrentIndex(index);
    Q_EMIT currentIndexChanged(index);
}

void MultiImageView::_place() {
    _pager->setGeometry(rect());
    _close->move(width() - _close->width() - int(_sy(8)), int(_sy(16)));
    _download->move(_close->x() - _download->width() - int(_sy(16)), int(_sy(16)));
    _overlay->setGeometry(rect());
    _download->raise();
    _close->raise();
    // The overlay has to be raised last: it then covers both buttons, and clicks do not reach them
    // during a download.
    _overlay->raise();
}

void MultiImageView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    _place();
}

void MultiImageView::keyPressEvent(QKeyEvent* e) {
    switch (e->key()) {
        case Qt::Key_Left:
            setCurrentIndex(_currentIndex - 1);
            return;
        case Qt::Key_Right:
            setCurrentIndex(_currentIndex + 1);
            return;
        case Qt::Key_Escape:
            Q_EMIT closeRequested();
            return;
        default:
            QWidget::keyPressEvent(e);
    }
}

// A horizontal swipe (on a picture at its fitted size) turns the page.
void MultiImageView::mousePressEvent(QMouseEvent* e) { _pressAt = e->position(); }

void MultiImageView::mouseReleaseEvent(QMouseEvent* e) {
    const QPointF d = e->position() - _pressAt;
    // A swipe must cover more than a sixth of the width and be over twice as wide as high. At
    // width 600, a move of (-120, 40) turns to the next page, while (-120, 70) does nothing
    // because 120 is not above 140.
    if (qAbs(d.x()) > width() / 6.0 && qAbs(d.x()) > 2 * qAbs(d.y()))
        setCurrentIndex(_currentIndex + (d.x() < 0 ? 1 : -1));
}

void MultiImageView::_setDownloading(bool on) {
    _downloading = on;
    _overlay->setVisible(on);
    if (on) _overlay->raise();
}

QCoro::Task<> MultiImageView::_downloadImage() {
    // The flag is tested and set before the first `co_await`, so a second start during a running
    // download returns at once and leaves the overlay to the first.
    if (_downloading) co_return;
    QPointer<MultiImageView> self(this);
    _setDownloading(true);
    // The reference points to a static table, not into the view, so it stays valid across the
    // waits even if the view is destroyed.
    const UserInterfaceStrings& texts = ModuleLocalization::of(this);
    // Taken once at the start: the arrow keys can turn the page during a wait, and the download
    // must stay with the picture it began with.
    const int index = _currentIndex;
    const bool network = _type == ImageViewType::network;
    qCDebug(lcDownload).noquote() << "[Download] Starting the picture download, type:"
                                  << (network ? "network" : "file") << ", index:" << index;
    try {
        const QString source = _images.value(index);
        const QString suggested = SaveFileNaming::suggestedImageName(source, network);
        QByteArray bytes;
        if (network) {
            qCDebug(lcDownload).noquote() << "[Download] Fetching the picture from the network:"
                                          << foundation::net::loggablePath(source);
            auto media = foundation::MediaSource::instance();
            if (!media) throw SaveError(Failure::other, QStringLiteral("no media client"));
            try {
                bytes = co_await media->fetch(QUrl(source, QUrl::StrictMode), 30000);
            } catch (const foundation::MediaFetchError& e) {
                if (e.kind == foundation::MediaFetchError::Kind::timeout) {
                    qCDebug(lcDownload).noquote()
                        << "[Download] Timeout fetching the picture from the network";
                    throw SaveError(Failure::timeout, QStringLiteral("Request timeout"));
                }
                if (e.kind == foundation::MediaFetchError::Kind::status)
                    qCDebug(lcDownload).noquote()
                        << "[Download] Network error: statusCode=" << e.status;
                // Only a connection failure keeps its own kind here. A bad HTTP status and the
                // remaining kinds become `other` and end in the general save error toast.
                throw SaveError(e.kind == foundation::MediaFetchError::Kind::connection
                                    ? Failure::connection
                                    : Failure::other,
                                QString::fromUtf8(e.what()));
            }
            qCDebug(lcDownload).noquote()
                << "[Download] Fetched the picture from the network, byte.length =" << bytes.size();
        } else {
            qCDebug(lcDownload).noquote()
                << "[Download] Reading the picture from the local file:" << source;
            // Read on a worker thread: a large picture never stalls the window.
            QFuture<std::optional<QByteArray>> reading =
                QtConcurrent::run([source]() -> std::optional<QByteArray> {
                    QFile f(source);
                    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
                    return f.readAll();
                });
            std::optional<QByteArray> read = co_await reading;
            // An empty optional means the file could not be opened. An empty file still yields a
            // value, an array of zero bytes, and does not end here.
            if (!read) throw SaveError(Failure::other, QStringLiteral("cannot read the file"));
            bytes = std::move(*read);
            qCDebug(lcDownload).noquote()
                << "[Download] Read the local file, byte.length =" << bytes.size();
        }
        if (!self) co_return;
        // Decoded and written as PNG on a worker thread; bytes that are no picture
        // are kept as they are.
        QFuture<std::optional<QByteArray>> converting =
            QtConcurrent::run([bytes]() -> std::optional<QByteArray> {
                const QImage decoded = QImage::fromData(bytes);
                if (decoded.isNull()) return std::nullopt;
                QByteArray png;
                QBuffer buffer(&png);
                buffer.open(QIODevice::WriteOnly);
                // A failed encoding counts like a failed decoding: both return nothing, and the
                // caller goes on with the bytes it already has.
                if (!decoded.save(&buffer, "PNG")) return std::nullopt;
                return png;
            });
        std::optional<QByteArray> png = co_await converting;
        if (!self) co_return;
        if (!png) {
            qCDebug(lcDownload).noquote()
                << "[Download] Cannot decode the picture, keeping the bytes";
        } else {
            bytes = std::move(*png);
            qCDebug(lcDownload).noquote() << "[Download] Converted the picture to PNG";
        }
        qCDebug(lcDownload).noquote() << "[Download] Checking the platform...";
        qCDebug(lcDownload).noquote() << "[Download] Opening the save location dialog...";
        const QString chosen = SaveDialog::choose(this, texts.saveImageDialogTitle, suggested);
        // The view may have been destroyed while the dialog was open, so the pointer is checked
        // again before going on.
        if (!self) co_return;
        if (chosen.isEmpty()) {
            qCDebug(lcDownload).noquote() << "[Download] The user cancelled the save location";
            // This toast and the two network ones below read Vietnamese in every language.
            MediaToast::show(UserInterfaceStrings::vi().imageSaveCancelled, false);
        } else {
            qCDebug(lcDownload).noquote()
                << "[Download] Saving the picture to:"
                << SaveFileNaming::withExtension(chosen, QStringLiteral(".png"));
            const auto saved =
                SaveFileNaming::writeNew(chosen, suggested, QStringLiteral(".png"), bytes);
            // `writeNew` reports trouble in its result instead of throwing; this turns it into a
            // `SaveError` so that it reaches the shared handler below.
            if (!saved.ok()) throw SaveError(Failure::other, saved.error);
            qCDebug(lcDownload).noquote() << "[Download] Saved the picture to:" << saved.path;
            MediaToast::show(texts.imageSavedSuccessfully, false);
        }
    } catch (const SaveError& e) {
        qCDebug(lcDownload).noquote() << "[Download] Picture download failed:" << e.what();
        // Without the view there is nobody to tell, so the failure is only logged. The timeout
        // test comes first and therefore wins over `connection` when the text contains "timeout".
        if (self) {
            if (e.kind == Failure::timeout ||
                QString::fromUtf8(e.what()).contains(QLatin1String("timeout")))
                MediaToast::show(UserInterfaceStrings::vi().imageDownloadInterrupted, true);
            else if (e.kind == Failure::connection)
                MediaToast::show(UserInterfaceStrings::vi().imageDownloadNoServer, true);
            else
                MediaToast::show(texts.imageSaveError, true);
        }
    } catch (const std::exception& e) {
        qCDebug(lcDownload).noquote() << "[Download] Picture download failed:" << e.what();
        // Exceptions other than `SaveError` carry no kind, so they get the general message. This
        // handler has to come second, because `SaveError` is a `std::exception` too.
        if (self) MediaToast::show(texts.imageSaveError, true);
    }
    // Success, cancelling and the handled failures all meet here, which hides the overlay and
    // allows the next download. The early returns need no reset: either the view is gone or
    // another run owns the flag.
    if (self) _setDownloading(false);
}

}  // namespace user_interface

#include "moc_multi_image_view.cpp"
