#pragma once

#include <QOpenGLWidget>
#include <QPointer>

struct mpv_render_context;

namespace user_interface {

class MpvPlayer;

// Draws the picture of an MpvPlayer (created with Output::render) through
// libmpv's OpenGL render API, fitted inside the widget on black.
class MpvVideoWidget : public QOpenGLWidget {
    Q_OBJECT
  public:
    explicit MpvVideoWidget(MpvPlayer* player, QWidget* parent = nullptr);
    ~MpvVideoWidget() override;

    bool hasRenderContext() const { return _render != nullptr; }
    // Whether this platform can draw OpenGL widgets (the offscreen one cannot).
    static bool isSupported();

  Q_SIGNALS:
    void frameRendered();

  protected:
    void initializeGL() override;
    void paintGL() override;

  private Q_SLOTS:
    void _onUpdate();

  private:
    void _release();

    QPointer<MpvPlayer> _player;
    mpv_render_context* _render = nullptr;
};

}  // namespace user_interface
