#pragma once

#include <QWidget>

#include "user_interface/utils/relative_builder.h"

class QLineEdit;
class QPushButton;

namespace calling {

// The dial pad: the number typed or pasted (digits, "*", "#" and a leading "+"
// only), twelve keys, delete and call. `keySize` is the keys' design length,
// scaled like the rest of the kit.
class DialPad : public QWidget {
    Q_OBJECT
  public:
    explicit DialPad(user_interface::Scale scale, QWidget* parent = nullptr);
    DialPad(user_interface::Scale scale, double keySize, QWidget* parent = nullptr);

    QString number() const;
    void setNumber(const QString& number);
    QLineEdit* field() const { return _field; }
    QPushButton* callButton() const { return _call; }
    // The phonebook button at the top left (hidden unless turned on).
    QPushButton* contactsButton() const { return _contacts; }
    void setContactsButtonShown(bool shown);
    QPushButton* key(QChar c) const;
    QPushButton* deleteButton() const { return _delete; }
    // The twelve keys work only while the agent has a switchboard account; paste
    // and typing still fill the number.
    void setKeysEnabled(bool enabled);

    // A held backspace starts clearing after kLongPress, one character each
    // kClearInterval.
    static constexpr int kLongPress = 500;
    static constexpr int kClearInterval = 50;

    // Keeps only what can be dialled: digits, "*", "#", and "+" in front.
    static QString dialable(const QString& text);

    // The clipboard's text, its white space removed, replaces the number.
    void paste();

  Q_SIGNALS:
    void callRequested(const QString& number);
    // Each key as it is pressed (the in-call keypad sends it as a tone).
    void keyPressed(QChar key);
    // The phonebook button was pressed (the transfer pad picks a contact there).
    void contactsRequested();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _press(QChar c);
    void _followText();
    void _retranslate();

    user_interface::Scale _scale;
    QLineEdit* _field = nullptr;
    QPushButton* _call = nullptr;
    QPushButton* _delete = nullptr;
    QPushButton* _contacts = nullptr;
    QList<QPushButton*> _keys;
};

}  // namespace calling
