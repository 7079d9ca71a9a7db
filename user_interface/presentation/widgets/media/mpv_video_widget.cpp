/*
 * Draws the picture of an mpv player inside a Qt OpenGL widget. When mpv signals a change, the
 * callback only queues _onUpdate; that slot asks Qt for a repaint if a frame is due, and paintGL
 * lets mpv draw into the widget's framebuffer. Everything hangs on _render: initializeGL creates
 * it, and while it is null the widget paints plain black.
 */
#include "user_interface/presentation/widgets/media/mpv_video_widget.h"

#include <mpv/render_gl.h>

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QOpenGLContext>
#include <QOpenGLFunctions>

#include "user_interface/presentation/widgets/media/mpv_player.h"

namespace user_interface {

namespace {
Q_LOGGING_CATEGORY(lcRender, "pelm.user_interface.video", QtInfoMsg)

void* procAddress(void*, const char* name) {
    // mpv resolves its GL functions while the render context is being created. Qt makes the
    // widget's context current before it calls initializeGL, so the lookup finds it there.
    QOpenGLContext* ctx = QOpenGLContext::currentContext();
    return ctx ? reinterpret_cast<void*>(ctx->getProcAddress(name)) : nullptr;
}
}  // namespace

bool MpvVideoWidget::isSupported() {
    static const bool supported = [] {
        if (QGuiApplication::platformName() == QLatin1String("offscreen") ||
            QGuiApplication::platformName() == QLatin1String("minimal"))
            return false;
        QOpenGLContext probe;
        return probe.create();
    }();
    return supported;
}

MpvVideoWidget::MpvVideoWidget(MpvPlayer* player, QWidget* parent)
    : QOpenGLWidget(parent), _player(player) {
    // The render context must go before the player's core does.
    if (player) connect(player, &QObject::destroyed, this, [this] { _release(); });
}

MpvVideoWidget::~MpvVideoWidget() { _release(); }

// mpv deletes its GL objects here, so the widget's context must be current. Clearing _render turns
// a repeated call into a no-op.
void MpvVideoWidget::_release() {
    if (!_render) return;
    makeCurrent();
    mpv_render_context_free(_render);
    _render = nullptr;
    doneCurrent();
}

void MpvVideoWidget::initializeGL() {
    if (!_player || !_player->isValid() || _render) return;
    mpv_opengl_init_params gl{procAddress, nullptr};
    int advanced = 1;
    mpv_render_param params[] = {
        {MPV_RENDER_PARAM_API_TYPE, const_cast<char*>(MPV_RENDER_API_TYPE_OPENGL)},
        {MPV_RENDER_PARAM_OPENGL_INIT_PARAMS, &gl},
        {MPV_RENDER_PARAM_ADVANCED_CONTROL, &advanced},
        {MPV_RENDER_PARAM_INVALID, nullptr}};
    if (mpv_render_context_create(&_render, _player->handle(), params) < 0) {
        qCWarning(lcRender) << "the video render context could not be created";
        _render = nullptr;
        return;
    }
    mpv_render_context_set_update_callback(
        _render,
        [](void* self) {
            QMetaObject::invokeMethod(static_cast<MpvVideoWidget*>(self), "_onUpdate",
                                      Qt::QueuedConnection);
        },
        this);
}

void MpvVideoWidget::_onUpdate() {
    // A call queued before _release can still arrive after it.
    if (!_render) return;
    if (mpv_render_context_update(_render) & MPV_RENDER_UPDATE_FRAME) update();
}

void MpvVideoWidget::paintGL() {
    if (!_render) {
        context()->functions()->glClearColor(0, 0, 0, 1);
        context()->functions()->glClear(GL_COLOR_BUFFER_BIT);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // mpv needs device pixels: a widget 640 wide at ratio 1.5 gives 960. The target is the
    // widget's own framebuffer object, not the window's.
    mpv_opengl_fbo fbo{int(defaultFramebufferObject()), int(width() * ratio), int(height() * ratio),
                       0};
    int flip = 1;
    mpv_render_param params[] = {{MPV_RENDER_PARAM_OPENGL_FBO, &fbo},
                                 {MPV_RENDER_PARAM_FLIP_Y, &flip},
                                 {MPV_RENDER_PARAM_INVALID, nullptr}};
    mpv_render_context_render(_render, params);
    Q_EMIT frameRendered();
}

}  // namespace user_interface

#include "moc_mpv_video_widget.cpp"
