#pragma once

#include <QWidget>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"

namespace user_interface {

class CameraPreview;

// The camera sheet of the files and images picker. It shows the first camera the
// system offers or, with none (or no access to it), the no-camera view with a button
// to the system's settings. It hands nothing back.
class Camera : public QWidget {
    Q_OBJECT
  public:
    Camera(Scale scale, QWidget* parent = nullptr);
    ~Camera() override;

    bool noCamera() const { return _noCamera; }
    int cameraIndex() const { return _cameraIndex; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int w) const override { return qRound(w / 0.5625); }
    QSize sizeHint() const override;

    // Opens the system page where the application's camera access is granted.
    static bool openAppSettings();

  private:
    void _initCamera();
    void _showNoCamera();

    ScaleFn _sy, _sx;
    bool _noCamera = false;
    int _cameraIndex = 0;
    QWidget* _field = nullptr;
    CameraPreview* _camera = nullptr;
};

}  // namespace user_interface
