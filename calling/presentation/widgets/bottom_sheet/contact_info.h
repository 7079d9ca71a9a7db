#pragma once

#include <QWidget>

#include "calling/data/models/contact.h"

class QPushButton;

namespace calling {

// The sheet of one phonebook contact: who it is, its presence and alias, and each of its
// SIP accounts with a call button and, for a colleague, a chat button.
class ContactInfo : public QWidget {
    Q_OBJECT
  public:
    // `selfId` is the signed-in user; `internalChat` whether that user may chat with staff.
    ContactInfo(Contact contact, qint64 selfId, bool internalChat, QWidget* parent = nullptr);

    // "***" and the last six characters of an account (the whole text when shorter).
    static QString maskedAccount(const QString& username);
    bool offersChat() const { return _offersChat; }

  Q_SIGNALS:
    void callRequested(const calling::Contact& contact, const QString& number);
    void chatRequested(qint64 idUser);

  private:
    QPushButton* _callButton(const QString& number, const QColor& ring, const QString& name);

    Contact _contact;
    bool _offersChat = false;
};

}  // namespace calling
