#pragma once

#include <QPixmap>
#include <QWidget>

#include "auth/presentation/screens/login/login_view.h"

class QComboBox;

namespace auth {

// The sign-in page: the background, the language switch, the sign-in card at
// the bottom (at its design width, centred in a wider window) and the red
// ribbon with the logo hanging over the card.
class LoginPage : public QWidget {
    Q_OBJECT

  public:
    explicit LoginPage(QWidget* parent = nullptr);

    LoginView* view() const { return _view; }
    QComboBox* languageSwitch() const { return _language; }
    QWidget* card() const { return _card; }
    int cardHeight() const { return _cardHeight; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _buildLanguageSwitch();
    void _layout();

    // The red ribbon with the logo at its lower end, over the card's top edge.
    class Ribbon : public QWidget {
      public:
        using QWidget::QWidget;

      protected:
        void paintEvent(QPaintEvent* event) override;
    };

    LoginView* _view = nullptr;
    Ribbon* _ribbon = nullptr;
    QWidget* _card = nullptr;
    QComboBox* _language = nullptr;
    QWidget* _languagePill = nullptr;
    QWidget* _logo = nullptr;
    QPixmap _background;
    QPixmap _scaledBackground;
    int _cardHeight = 0;
};

}  // namespace auth
