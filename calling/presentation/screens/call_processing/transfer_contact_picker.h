#pragma once

#include <QWidget>
#include <functional>
#include <memory>

#include "calling/domain/repositories/calling_repository.h"

class QLabel;

namespace calling {

class ContactsBloc;
class PhonebookTab;

// The phonebook as a page over the in-call screen, to pick whom the live call is
// transferred to. It has a phonebook holder of its own: the stored list shows at
// once and a fresh one is asked for as the page opens.
class TransferContactPicker : public QWidget {
    Q_OBJECT
  public:
    // Without a repository the page reads the calling endpoints of the signed-in session.
    explicit TransferContactPicker(std::unique_ptr<CallingRepository> repository = {},
                                   QWidget* parent = nullptr);
    ~TransferContactPicker() override;

    // Pushes the page on the navigator of `context`. The page closes on a pick, and
    // `onPick` then gets the contact's SIP alias.
    static TransferContactPicker* open(QWidget* context, std::function<void(QString)> onPick,
                                       std::unique_ptr<CallingRepository> repository = {});

    PhonebookTab* phonebook() const { return _phonebook; }
    QWidget* backButton() const { return _back; }

  Q_SIGNALS:
    void picked(const QString& alias);

  private:
    void _retranslate();

    std::unique_ptr<CallingRepository> _repository;
    ContactsBloc* _contacts = nullptr;
    PhonebookTab* _phonebook = nullptr;
    QWidget* _back = nullptr;
    QLabel* _title = nullptr;
};

}  // namespace calling
