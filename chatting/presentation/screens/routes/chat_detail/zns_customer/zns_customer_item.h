#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "core/data/zns/customer_new_modal.h"
#include "core/services/calls/call_placer.h"

class QLabel;
class QPropertyAnimation;
class QPushButton;
class QToolButton;

namespace foundation {
class ModalRoute;
}

namespace chatting {

// One ZNS contact: its name and the end of its number, the ZNS button (blue when a
// message may go, yellow when not), a call button, and a panel with the campaign, the
// sender, the messages sent and the server's notice. In select mode a tap asks whether
// to link the contact's customer to the conversation; otherwise it unfolds the panel
// (one row of the list unfolded at a time).
class ZnsCustomerItem : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        QString contactName;
        QString encryptedPhone;
        qint64 conversationId = 0;
        QString displayName;
        qint64 customerId = 0;
        core::CustomerDataList data;
        bool selectMode = false;
    };
    ZnsCustomerItem(Params params, QWidget* parent = nullptr);
    ~ZnsCustomerItem() override;

    // The row shows another contact (folded); the list reuses its rows this way.
    void setParams(Params params);
    // Folded at once, without the animation.
    void fold();
    const Params& params() const { return _p; }

    // The ZNS button may send (blue); whether it is fully shown (`show` true).
    bool znsSendable() const { return _sendable; }
    bool znsActive() const;
    bool isExpanded() const { return _isExpanded; }
    QWidget* tapArea() const { return _tap; }
    QToolButton* znsButton() const { return _zns; }
    QToolButton* callButton() const { return _call; }
    QLabel* phoneTail() const { return _tail; }
    QLabel* noticeLabel() const { return _notice; }
    QLabel* sentLabel() const { return _sent; }
    static ZnsCustomerItem* expandedItem();

    void toggleDropdown();
    void tap();
    QCoro::Task<> postData();
    QCoro::Task<> sendZns(std::optional<qint64> idCampaignPhonestock, qint64 idCustomer);

  Q_SIGNALS:
    // The contact's customer was linked to the conversation.
    void linked();

  private:
    void _bind();
    void _setExpanded(bool expanded);
    void _showConfirmationDialog();
    void _showProcessing();
    void _closeProcessing();
    void _callPhone(const QString& number);
    QCoro::Task<> _place(core::CallPlacer* placer, core::CallTarget target);

    Params _p;
    bool _sendable = false;
    bool _isExpanded = false;
    QWidget* _tap = nullptr;
    QLabel* _name = nullptr;
    QLabel* _tail = nullptr;
    QToolButton* _zns = nullptr;
    QToolButton* _call = nullptr;
    QWidget* _panel = nullptr;
    QLabel* _campaign = nullptr;
    QLabel* _sender = nullptr;
    QLabel* _sent = nullptr;
    QLabel* _notice = nullptr;
    bool _noticeGreen = false;
    QPropertyAnimation* _animation = nullptr;
    bool _isDialogShowing = false;
    QPointer<foundation::ModalRoute> _processing;
};

}  // namespace chatting
