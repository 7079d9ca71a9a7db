#pragma once

#include <QWidget>
#include <utility>
#include <vector>

class QAction;
class QResizeEvent;
class QHBoxLayout;
class QMenu;
class QToolButton;

namespace user_interface {
struct ChattingStrings;
}

namespace chatting {

// The strip of case actions over a customer conversation: take, transfer, lock or
// unlock, assign, block, the closings (a menu of three), more (unlink the customer,
// delete a phone number) and, where the dashboard brings its screens, the customer.
// Each entry is `chosen`; the screen asks and runs them. Its labels follow the interface
// language.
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

  protected:
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

  private:
    using Text = QString user_interface::ChattingStrings::*;

    QToolButton* _button(Text label, const QString& name, const QString& icon, Entry entry);
    void _setIcon(QToolButton* button, const QString& file);
    void _retranslate();
    // Labels beside the icons while every one fits; icons alone (the label in the
    // tooltip) in a narrower window, never a label cut short.
    void _fitLabels();
    std::vector<QToolButton*> _rowButtons() const;

    QHBoxLayout* _row = nullptr;
    QMenu* _more = nullptr;
    QToolButton* _lock = nullptr;
    bool _locked = false;
    // Each label with its row of the strings table.
    std::vector<std::pair<QToolButton*, Text>> _buttonTexts;
    std::vector<std::pair<QAction*, Text>> _actionTexts;
};

}  // namespace chatting
