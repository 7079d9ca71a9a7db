#pragma once

#include <QObject>
#include <QTimer>

namespace user_interface {

// Stops the text caret's blinking once the agent has left the keyboard and
// mouse alone for a while, and starts it again at the next key, click, wheel
// turn or focus change. A blinking caret repaints its field twice a second for
// as long as the window stays in front with a field focused: left alone all
// night, the app would wake for it and nothing else. At rest the caret stands
// shown. Lives with the window; gone, it gives the blink back.
class CaretRest : public QObject {
    Q_OBJECT

  public:
    // GTK's own default for the same pause.
    static constexpr int kRestAfterMs = 10000;

    explicit CaretRest(QObject* parent = nullptr, int restAfterMs = kRestAfterMs);
    ~CaretRest() override;

    bool resting() const { return _resting; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _rest();
    void _wake();

    QTimer _quiet;
    int _flashTime = 0;  // the blink's period while awake
    bool _resting = false;
};

}  // namespace user_interface
