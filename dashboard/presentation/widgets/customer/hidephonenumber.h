#pragma once

#include <QLabel>

namespace dashboard {

// One line of a phone number masked by the signed-in agent's options (the one rule every
// view shares); it follows the session, so a new sign-in changes the text at once.
class Hidephonenumber : public QLabel {
    Q_OBJECT
  public:
    struct Params {
        QString phone;
        double fontSize = 14;
        int weight = 400;
        bool underline = false;
        // One line cut with an ellipsis at the label's width (the label then asks for no
        // width of its own).
        bool elide = false;
    };
    explicit Hidephonenumber(Params params, QWidget* parent = nullptr);

    const QString& phone() const { return _p.phone; }
    // The text as drawn: the masked number, cut to the width when `elide` is set.
    QString shownText() const;
    QSize minimumSizeHint() const override;
    // The masked text of `phone` with masking on.
    static QString getHiddenPhone(const QString& phone, qint64 prefix, qint64 suffix);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _render();

    Params _p;
};

}  // namespace dashboard
