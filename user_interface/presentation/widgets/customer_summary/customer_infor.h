#pragma once

#include <QWidget>
#include <functional>
#include <optional>

#include "core/data/customer_summary/customer_data_list.h"
#include "core/data/customer_summary/customer_detail_model.h"
#include "user_interface/presentation/widgets/customer_summary/summary_cells.h"

class QLabel;

namespace user_interface {

class MyIconButton;

// What the dashboard's copy of the header card does with a campaign contact.
struct CustomerHeaderActions {
    // The contact's phone as the signed-in agent may see it; without it the phone is
    // shown as "****" (a number is never shown by mistake).
    std::function<QString(const QString&)> maskPhone;
    // Runs once the phone button's call was really placed (the campaign's save-call step).
    std::function<void()> onCallPlaced;
    // The Zalo and Facebook buttons: opens the customer's conversation on that channel.
    // Without it the channel buttons are hidden.
    std::function<void(qint64 socialId, qint64 socialType)> onOpenChat;
};

// The customer's card at the top of the summary: the name, then address, card code,
// e-mail, first and last purchase dates and membership rank. The dashboard's copy is
// titled with the campaign contact's name, shows its masked phone with a call button
// first, and offers the contact's Zalo and Facebook conversations.
class CustomerInfor : public QWidget {
    Q_OBJECT
  public:
    // The calling copy.
    CustomerInfor(core::CustomerInfo card, CustomerTabOptions options, QWidget* parent = nullptr);
    // The dashboard copy.
    CustomerInfor(core::CustomerDataList contact, core::CustomerInfo card,
                  CustomerTabOptions options, CustomerHeaderActions actions,
                  QWidget* parent = nullptr);

    QLabel* titleLabel() const { return _title; }
    MyIconButton* phoneButton() const { return _phone; }
    MyIconButton* zaloButton() const { return _zalo; }
    MyIconButton* facebookButton() const { return _facebook; }
    // Label and value of each row, in order.
    QList<std::pair<QString, QString>> rows() const;

  private:
    void _build();
    void _call();
    void _openChat(const std::optional<core::ContactSocial>& channel);

    std::optional<core::CustomerDataList> _contact;
    core::CustomerInfo _card;
    CustomerTabOptions _options;
    CustomerHeaderActions _actions;
    QLabel* _title = nullptr;
    MyIconButton* _phone = nullptr;
    MyIconButton* _zalo = nullptr;
    MyIconButton* _facebook = nullptr;
    QList<std::pair<QLabel*, QWidget*>> _rows;
};

}  // namespace user_interface
