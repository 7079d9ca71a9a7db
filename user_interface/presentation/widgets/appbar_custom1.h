#pragma once

#include <QWidget>

#include "user_interface/utils/relative_builder.h"

class QLabel;

namespace user_interface {

class MyIconButton;

// The app bar of the dashboard's pages: a white bar with curved lower corners, a round
// red back button that pops the current page, and a title.
class AppbarCustom1 : public QWidget {
    Q_OBJECT
  public:
    explicit AppbarCustom1(QString title, Scale scale = Scale::current(),
                           QWidget* parent = nullptr);

    QLabel* titleLabel() const { return _title; }
    MyIconButton* backButton() const { return _back; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Scale _scale;
    QLabel* _title = nullptr;
    MyIconButton* _back = nullptr;
};

}  // namespace user_interface
