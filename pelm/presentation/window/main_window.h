#pragma once

#include <QTimer>
#include <QWidget>
#include <functional>

namespace pelm {

// The one window of the application. Closing it keeps the process running:
// with a system tray the window hides (the tray brings it back); without one
// it is minimised instead, so it can still be found in the task bar.
class MainWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr QSize kSize{500, 700};

    explicit MainWindow(QWidget* parent = nullptr);

    // Shows the window (restored when minimised), raises it and gives it focus.
    void bringToFront();

    // Whether a system tray shows our icon (tests decide it themselves).
    void setTrayAvailable(std::function<bool()> available) {
        _trayAvailable = std::move(available);
    }
    bool trayAvailable() const;

    // The size and place of the window are kept across starts, in the preferences under
    // `kGeometryKey`, written a moment after every move or resize and when it is put away.
    static constexpr const char* kGeometryKey = "windowGeometry";
    // Puts the window where it was left (moved onto a screen when its screen is gone);
    // false, and nothing changed, when nothing was kept.
    bool restoreSavedGeometry();
    void saveGeometryNow();

  Q_SIGNALS:
    void closeRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    std::function<bool()> _trayAvailable;
    QTimer _saveLater;
    bool _restoring = false;
};

}  // namespace pelm
