#pragma once

#include <QWidget>

class QHBoxLayout;
class QMenu;
class QToolButton;

namespace chatting {

// The strip of case actions over a customer conversation: take, transfer, lock or
// unlock, assign, block, the closings (a menu of three), more (unlink the customer,
// delete a phone number) and, where the dashboard brings its screens, the customer.
// Each entry is `chosen`; the screen asks and runs them.
class CaseActionBar : public QWidget {
    Q_OBJECT
  public:
    enum class Entry {
        take,
        transfer,
        lockOrUnlock,
        assign,
        block,
        closeCase,
        closeCaseInSilent,
        closeCaseNoProcessing,
        unassignCustomer,
        deletePhone,
        customer
    };

    CaseActionBar(bool withCustomer, QWidget* parent);

    // The lock entry reads "Mở khóa" / "Unlock" while the conversation is locked.
    void setLocked(bool locked);
    // Where other parts of the screen add entries of their own.
    QHBoxLayout* row() const { return _row; }
    QMenu* moreMenu() const { return _more; }

  Q_SIGNALS:
    void chosen(chatting::CaseActionBar::Entry entry);

  private:
    QToolButton* _button(const QString& label, const QString& name, const QString& icon,
                         Entry entry);
    void _setIcon(QToolButton* button, const QString& file);

    QHBoxLayout* _row = nullptr;
    QMenu* _more = nullptr;
    QToolButton* _lock = nullptr;
};

}  // namespace chatting
