/*
 * Shows a live camera preview or, when none can be had, an explanation with a settings button,
 * both inside one inner widget. Setup is queued by the constructor and runs from the event loop.
 * It ends either in a started preview or in the no-camera view, and a later camera error switches
 * from the first to the second. The camera pointer is non-null only while a preview is in use,
 * which the destructor and the error handler both rely on.
 */
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"

#include <QDebug>
#include <QDesktopServices>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/media/media_backend.h"
#include "user_interface/presentation/widgets/text_fields/field_icons.h"
#include "user_interface/style/style.h"

namespace user_interface {

Camera::Camera(Scale scale, QWidget* parent) : QWidget(parent) {
    scale = orCurrent(std::move(scale));
    _sy = scale.sy;
    _sx = scale.sx;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _field = new QWidget(this);
    column->addWidget(_field);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The zero timer runs the setup after the constructor has returned, and not at all if the
    // widget is destroyed first. Until then noCamera() is false even on a machine without a
    // camera.
    QTimer::singleShot(0, this, &Camera::_initCamera);
}

Camera::~Camera() {
    // This runs before the QWidget destructor deletes the child widgets. The pointer is null after
    // an error, so a failed preview is not stopped here.
    if (_camera) _camera->stop();
}

QSize Camera::sizeHint() const {
    // A Camera that is its own window can't take its width from the window, so it falls back to a
    // scaled 430. If the scale leaves that unchanged, the height is 430 / 0.5625, rounded to 764.
    const int w = window() && window() != this ? window()->width() : qRound(_sx(430));
    return QSize(w, heightForWidth(w));
}

void Camera::_initCamera() {
    MediaBackend* media = mediaBackend();
    const int cameras = media ? media->cameraCount() : 0;
    qDebug().noquote() << "Initializing camera. Current index:" << _cameraIndex;
    qDebug().noquote() << "Available cameras:" << cameras;
    // No backend, no cameras and a preview that could not be created all give null and share the
    // branch below.
    _camera = cameras > 0 ? media->createCameraPreview(_cameraIndex, _field) : nullptr;
    if (!_camera) {
        qDebug().noquote() << "No cameras available";
        _noCamera = true;
        _showNoCamera();
        return;
    }
    auto* l = new QVBoxLayout(_field);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(_camera->widget());
    QPointer<QWidget> preview = _camera->widget();
    _camera->setErrorHandler([this, preview](const QString& text) {
        qDebug().noquote() << "Camera error:" << text;
        if (!preview || !_camera) return;  // already replaced by the no-camera view
        // Cleared before the view is swapped, so a second error returns early. The preview goes
        // through deleteLater because its error handler is still running at this point.
        _camera = nullptr;
        preview->deleteLater();
        _noCamera = true;
        _showNoCamera();
    });
    // Started last, so that an error raised during the start already finds its handler.
    _camera->start();
}

void Camera::_showNoCamera() {
    // A widget holds one layout at a time, so the preview's must go before a new one is installed.
    // When setup found no camera there is none, and deleting null does nothing.
    delete _field->layout();
    auto* l = new QVBoxLayout(_field);
    l->setContentsMargins(px(_sx, 24), px(_sy, 24), px(_sx, 24), px(_sy, 24));
    l->addStretch();
    auto* icon = new QLabel(_field);
    icon->setPixmap(fieldPixmap(FieldIcon::camera, QColor::fromRgba(colors::black153), px(_sy, 64),
                                devicePixelRatioF()));
    icon->setAlignment(Qt::AlignCenter);
    l->addWidget(icon);
    const auto& strings = ModuleLocalization::of(this);
    BoxButton::Params bp;
    bp.scale = Scale{_sx, _sy};
    bp.label = strings.setting;
    bp.borderColor = QColor(Qt::black);
    bp.width = _sx(256);
    bp.margin = QMargins(0, px(_sy, 12), 0, 0);
    bp.onTap = [] { openAppSettings(); };
    auto* settings = new BoxButton(std::move(bp));
    settings->setObjectName(QStringLiteral("settings"));
    ErrorView::Params ep;
    ep.scale = Scale{_sx, _sy};
    ep.title = strings.noCameraFound;
    ep.message = strings.cameraErrorExplanation;
    ep.button = settings;
    auto* error = new ErrorView(std::move(ep), _field);
    error->setObjectName(QStringLiteral("noCamera"));
    // Maximum stops the view from growing past its size hint, which leaves the spare height to the
    // two stretches and keeps the group vertically centred.
    error->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    l->addSpacing(px(_sy, 8));
    l->addWidget(error);
    l->addStretch();
}

bool Camera::openAppSettings() {
#if defined(Q_OS_MACOS)
    return QDesktopServices::openUrl(QUrl(
        QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Camera")));
#else
    // A fixed program with fixed arguments, when the desktop has it.
    const QString control = QStandardPaths::findExecutable(QStringLiteral("gnome-control-center"));
    // False means that the program was not found or, from the next line, could not be started.
    if (control.isEmpty()) return false;
    return QProcess::startDetached(control, {QStringLiteral("privacy")});
#endif
}

}  // namespace user_interface

#include "moc_camera.cpp"
