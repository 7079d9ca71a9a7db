#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>

class QImage;
class QLabel;

namespace user_interface {

class CameraPreview;

// Reads one QR code, live from the camera or from a picked picture, and hands
// its text to `onDetect` when it is an https:// address with a host and an
// absolute path (a provisioning address); anything else goes to `onError`.
// All its texts are Vietnamese.
class QrCodeScanner : public QWidget {
    Q_OBJECT
  public:
    QrCodeScanner(std::function<void(const QString&)> onDetect, std::function<void()> onError,
                  QWidget* parent = nullptr);
    ~QrCodeScanner() override;

    // The acceptance rule.
    static bool isAcceptable(const QString& text);

    bool hasCamera() const { return _camera != nullptr; }
    bool isRunning() const;
    bool handled() const { return _handled; }

    // A camera capture: the texts of the codes in one frame (possibly none).
    void _handleBarcode(const QStringList& codes);
    void _handleData(const QString& text);
    void _analyzeImageFromFile();

  Q_SIGNALS:
    void closeRequested();

  private:
    void _startCamera();
    void _stopCamera();
    void _onFrame(const QImage& frame);
    void _onApplicationState(Qt::ApplicationState state);

    std::function<void(const QString&)> _onDetect;
    std::function<void()> _onError;
    bool _handled = false;
    bool _subscribed = false;
    CameraPreview* _camera = nullptr;
};

}  // namespace user_interface
