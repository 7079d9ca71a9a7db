#pragma once

#include <QWidget>

namespace chatting {

// The placeholder of a loading list: two rows of an avatar ("A", "B") and two
// bars, shimmering between light grey and white.
class ChatShimmer : public QWidget {
    Q_OBJECT

  public:
    explicit ChatShimmer(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    int _timer = 0;
    double _phase = 0;
};

}  // namespace chatting
