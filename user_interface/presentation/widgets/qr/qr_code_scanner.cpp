/*
 * Shows a camera view with an aiming frame, a button for reading a picture and a close button, and
 * turns the first QR text found into one call of a callback. Camera frames pass through _onFrame
 * and _handleBarcode, picked pictures through _analyzeImageFromFile, and both routes meet in
 * _handleData, which applies the acceptance rule. Two flags steer the live route: _subscribed
 * follows the camera being started and stopped, while _handled closes that route after its first
 * capture. Without a camera a notice takes the preview's place and the picture route still works.
 */
#include "user_interface/presentation/widgets/qr/qr_code_scanner.h"

#include <QFile>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QSvgWidget>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/media/media_backend.h"
#include "user_interface/presentation/widgets/qr/qr_image_decoder.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/close_page.h"
#include "user_interface/utils/picture_dialog.h"

namespace user_interface {

namespace {
Q_LOGGING_CATEGORY(lcQr, "pelm.user_interface.qr", QtInfoMsg)

// The aiming frame: four rounded corners.
class ScanFrame : public QWidget {
  public:
    explicit ScanFrame(QWidget* parent) : QWidget(parent) {
        setMinimumSize(200, 200);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }
    bool hasHeightForWidth() const override { return true; }
    // Asks layouts for a square; paintEvent still centres a square of its own in case the widget
    // gets another shape.
    int heightForWidth(int w) const override { return w; }

  protected:
    void paintEvent(QPaintEvent*) override {
        if (QFile::exists(QStringLiteral(":/assets/svgs/qr_scan.svg")))
            return;  // drawn by the picture
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The 8 pixels leave 4 on each side, enough for the 3 by which the 6-pixel pen reaches
        // outside its path.
        const int side = qMin(width(), height()) - 8;
        const QRectF r((width() - side) / 2.0, (height() - side) / 2.0, side, side);
        const qreal arm = side * 0.18, radius = 18;
        QPen pen(QColor::fromRgba(colors::silver), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        p.setPen(pen);
        for (int corner = 0; corner < 4; ++corner) {
            QPainterPath path;
            // Corners run clockwise from the top left: 0 top left, 1 top right, 2 bottom right, 3
            // bottom left.
            const bool right = corner == 1 || corner == 2, bottom = corner >= 2;
            const qreal x = right ? r.right() : r.left(), y = bottom ? r.bottom() : r.top();
            // Both point from the corner into the frame, so the same path code serves all four
            // corners.
            const qreal dx = right ? -1 : 1, dy = bottom ? -1 : 1;
            // For the top left corner of a 200 by 200 widget, side is 192 and arm 34.56: the path
            // goes from (4, 38.56) up to (4, 22), curves to (22, 4) and ends at (38.56, 4).
            path.moveTo(x, y + dy * arm);
            path.lineTo(x, y + dy * radius);
            path.quadTo(x, y, x + dx * radius, y);
            path.lineTo(x + dx * arm, y);
            p.drawPath(path);
        }
    }
};

QWidget* noCameraView(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("noCamera"));
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(24, 0, 24, 40);
    // The stretch pushes the notice to the bottom, clear of the column centred above it.
    l->addStretch(1);
    // The same notice as the camera sheet's, in the view's language.
    const auto& strings = ModuleLocalization::of(parent);
    auto* title = new QLabel(strings.noCameraFound, w);
    title->setStyleSheet(
        QStringLiteral("color: %1; font-family: Inter; font-size: 16px; font-weight: 600;")
            .arg(cssColor(colors::silver)));
    title->setAlignment(Qt::AlignCenter);
    auto* message = new QLabel(strings.cameraErrorExplanation, w);
    message->setStyleSheet(QStringLiteral("color: %1; font-family: Inter; font-size: 14px;")
                               .arg(cssColor(colors::muted)));
    message->setAlignment(Qt::AlignCenter);
    message->setWordWrap(true);
    l->addWidget(title);
    l->addWidget(message);
    return w;
}
}  // namespace

// Builds three overlapping layers in one grid. Siblings created later lie on top, so the preview
// must come first and the close button last to stay visible and clickable. The camera starts only
// at the end, once its frame handler and the application state connection are in place.
QrCodeScanner::QrCodeScanner(std::function<void(const QString&)> onDetect,
                             std::function<void()> onError, QWidget* parent)
    : QWidget(parent), _onDetect(std::move(onDetect)), _onError(std::move(onError)) {
    setAttribute(Qt::WA_StyledBackground);
    setObjectName(QStringLiteral("qrCodeScanner"));
    setStyleSheet(
        QStringLiteral("#qrCodeScanner { background: %1; }").arg(cssColor(colors::scannerGround)));
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);

    // 1. The camera preview (or the no-camera view) covering the area.
    MediaBackend* media = mediaBackend();
    // A null _camera is a normal state, from a missing backend or a backend that gives no preview;
    // the other methods check for it.
    _camera = media ? media->createCameraPreview(0, this) : nullptr;
    if (_camera) {
        // Decoding every frame is wasteful; a few times a second is enough.
        _camera->setFrameHandler([this](const QImage& frame) { _onFrame(frame); }, 250);
        stack->addWidget(_camera->widget(), 0, 0, 3, 1);
    } else {
        qCInfo(lcQr) << "No cameras available";
        stack->addWidget(noCameraView(this), 0, 0, 3, 1);
    }

    // 2. The centred column.
    auto* column = new QWidget(this);
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(16, 24, 16, 0);
    auto* aim = new QLabel(ModuleLocalization::of(this).qrAimHint, column);
    aim->setAlignment(Qt::AlignCenter);
    aim->setStyleSheet(
        QStringLiteral("color: %1; font-family: Inter; font-size: 20px; font-weight: 500;")
            .arg(cssColor(colors::silver)));
    col->addWidget(aim);
    if (QFile::exists(QStringLiteral(":/assets/svgs/qr_scan.svg"))) {
        auto* frame = new QSvgWidget(QStringLiteral(":/assets/svgs/qr_scan.svg"), column);
        frame->setMinimumSize(220, 220);
        col->addWidget(frame, 1);
    } else {
        col->addWidget(new ScanFrame(column), 1);
    }
    auto* pick = new QToolButton(column);
    pick->setObjectName(QStringLiteral("pickImage"));
    pick->setText(ModuleLocalization::of(this).qrPickImage);
    pick->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    if (QFile::exists(QStringLiteral(":/assets/svgs/upload_image.svg"))) {
        pick->setIcon(QIcon(QStringLiteral(":/assets/svgs/upload_image.svg")));
        pick->setIconSize(QSize(40, 40));
    }
    pick->setCursor(Qt::PointingHandCursor);
    pick->setStyleSheet(
        QStringLiteral("QToolButton { color: %1; font-family: Inter; font-size: 16px; "
                       "background: transparent;"
                       " border: none; padding: 8px; border-radius: 8px; }"
                       " QToolButton:pressed { background: rgba(255,255,255,0.12); }")
            .arg(cssColor(colors::silver)));
    connect(pick, &QToolButton::clicked, this, [this] { _analyzeImageFromFile(); });
    col->addWidget(pick, 0, Qt::AlignHCenter);
    col->addStretch();
    stack->addWidget(column, 0, 0, 3, 1, Qt::AlignCenter);

    // 3. The close button, top right.
    auto* close = new QToolButton(this);
    close->setObjectName(QStringLiteral("closeButton"));
    close->setText(symbols::cross());
    close->setFixedSize(40, 40);
    close->setCursor(Qt::PointingHandCursor);
    close->setStyleSheet(QStringLiteral(
        "QToolButton { color: white; font-size: 20px; background: rgba(0,0,0,0.25); border: none;"
        " border-radius: 20px; }"));
    connect(close, &QToolButton::clicked, this, [this] {
        // Listeners hear of the request before the page is closed.
        Q_EMIT closeRequested();
        closeOwnRoute(this);
    });
    auto* corner = new QWidget(this);
    auto* cornerRow = new QHBoxLayout(corner);
    cornerRow->setContentsMargins(0, 16, 16, 0);
    cornerRow->addStretch();
    cornerRow->addWidget(close);
    // Top alignment keeps this strip at its own height, so it does not cover the column's button
    // below.
    stack->addWidget(corner, 0, 0, Qt::AlignTop);

    connect(qApp, &QGuiApplication::applicationStateChanged, this,
            &QrCodeScanner::_onApplicationState);
    _startCamera();
}

// Stops the camera while this object is still whole, before the QWidget base deletes the children.
QrCodeScanner::~QrCodeScanner() { _stopCamera(); }

bool QrCodeScanner::isRunning() const { return _camera && _camera->isActive() && _subscribed; }

bool QrCodeScanner::isAcceptable(const QString& text) {
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty() &&
           url.path().startsWith(u'/') && url.userInfo().isEmpty();
}

void QrCodeScanner::_startCamera() {
    if (!_camera) return;
    // Set before the start, so that a frame delivered at once is not dropped by _onFrame.
    _subscribed = true;
    _camera->start();
}

void QrCodeScanner::_stopCamera() {
    // Cleared first, so that a frame arriving during the stop is ignored.
    _subscribed = false;
    if (_camera) _camera->stop();
}

void QrCodeScanner::_onApplicationState(Qt::ApplicationState state) {
    if (!_camera) return;  // nothing to pause before a camera exists
    // Any other state leaves the camera as it was.
    if (state == Qt::ApplicationActive)
        _startCamera();
    else if (state == Qt::ApplicationInactive)
        _stopCamera();
}

void QrCodeScanner::_onFrame(const QImage& frame) {
    // Checked before decoding, which is the costly step.
    if (!_subscribed || _handled) return;
    const QStringList codes = QrImageDecoder::decodeAll(frame);
    if (!codes.isEmpty()) _handleBarcode(codes);
}

void QrCodeScanner::_handleBarcode(const QStringList& codes) {
    if (_handled) return;
    if (codes.isEmpty()) return;  // frames without a code are not captures here
    // Set before the callback runs, because the callback may let further frames in. A refused code
    // counts as well, and only the first of several codes in a frame is tried.
    _handled = true;
    _handleData(codes.first());
}

// Does not look at _handled, so a picked picture is still delivered after a camera capture. Either
// callback may be empty.
void QrCodeScanner::_handleData(const QString& text) {
    if (isAcceptable(text)) {
        if (_onDetect) _onDetect(text);
    } else {
        // The log line leaves out the text that was read.
        qCInfo(lcQr) << "refused a QR code that is not an https address";
        if (_onError) _onError();
    }
}

void QrCodeScanner::_analyzeImageFromFile() {
    // The scanner may be destroyed while the dialog is open, so the pointer is checked before any
    // member is used.
    QPointer<QrCodeScanner> self(this);
    const QString path = PictureDialog::chooseOne(this);
    if (!self || path.isEmpty()) return;  // cancelled: nothing happens
    const auto text = QrImageDecoder::decodeFile(path);
    // No value means the picture was unreadable, too large or without a code. _handled stays
    // untouched, so another picture can be tried.
    if (!text) {
        if (_onError) _onError();
        return;
    }
    _handleData(*text);
}

}  // namespace user_interface

#include "moc_qr_code_scanner.cpp"
