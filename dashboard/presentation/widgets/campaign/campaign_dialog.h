#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <functional>

#include "user_interface/presentation/widgets/dialog/dialog_frame.h"

namespace dashboard {

// The campaign screens' dialogs: a coloured card with an optional icon on top, a close
// icon at its top right, the content and a row of buttons. A button closes the dialog,
// then runs its action.
class CampaignDialog : public user_interface::DialogFrame {
    Q_OBJECT

  public:
    struct Button {
        QString label;
        QColor colour;
        std::function<void()> action;  // may be empty: the button only closes
        QColor textColour;  // when not given: white, or the kit's ink where white would not read
    };
    struct Params {
        QColor frame;
        QString icon;       // resource path under ":/"; empty: none
        QString closeIcon;  // resource path
        QList<QWidget*> content;
        QList<Button> buttons;
        bool filled = false;  // the card in the frame's colour (white texts on it)
    };

    explicit CampaignDialog(Params params, QWidget* parent = nullptr);

    // Opens `dialog` modally on the window's navigator; a tap outside closes it.
    static void open(QWidget* context, CampaignDialog* dialog);
    QWidget* button(int index) const;
    QWidget* closeButton() const { return _close; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor _frame;
    bool _filled;
    QList<QWidget*> _buttons;
    QWidget* _close = nullptr;
};

}  // namespace dashboard
