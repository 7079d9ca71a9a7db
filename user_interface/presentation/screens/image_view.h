#pragma once

#include <QWidget>
#include <functional>

#include "user_interface/presentation/widgets/images/image_viewer_opener.h"
#include "user_interface/utils/media_glyphs.h"

class QToolButton;

namespace user_interface {

class ZoomablePicture;

// Shows one picture (network address, local file or bytes) at full size with
// zoom; its close button shows once the view has settled at the top of the window.
class ImageView : public QWidget {
    Q_OBJECT
  public:
    ImageView(ImageViewArgs args, std::function<double(double)> sy = {}, QWidget* parent = nullptr);

    const ImageViewArgs& args() const { return _args; }
    ZoomablePicture* picture() const { return _picture; }
    bool closeShown() const { return _closeShown; }
    void _updatePosition();

  Q_SIGNALS:
    void closeRequested();

  protected:
    void resizeEvent(QResizeEvent*) override;
    void moveEvent(QMoveEvent*) override;
    void showEvent(QShowEvent*) override;
    void keyPressEvent(QKeyEvent*) override;

  private:
    void _place();

    ImageViewArgs _args;
    std::function<double(double)> _syFn;
    ZoomablePicture* _picture = nullptr;
    QToolButton* _close = nullptr;
    bool _closeShown = false;
};

// The close and download buttons of the viewers: white icon on black at 40 %.
QToolButton* viewerButton(MediaGlyph glyph, const QString& name, double side, QWidget* parent);

}  // namespace user_interface
