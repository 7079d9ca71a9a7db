#pragma once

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

  Q_SIGNALS:
    void closeRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    std::function<bool()> _trayAvailable;
};

}  // namespace pelm
