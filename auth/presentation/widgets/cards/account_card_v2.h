#pragma once

#include <functional>

#include "auth/data/models/saved_account.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"

class QLabel;

namespace auth {

// The card of one saved account on the sign-in screen: the common avatar and
// the account's name (its display name, else its user name) on one line; a
// tap signs in with it, the cross at its corner deletes it (no question).
class AccountCardV2 : public user_interface::Pressable {
    Q_OBJECT

  public:
    AccountCardV2(SavedAccount account, std::function<void()> onTap, std::function<void()> onDelete,
                  QWidget* parent = nullptr);

    const SavedAccount& account() const { return _account; }
    QLabel* nameLabel() const { return _name; }
    QWidget* deleteButton() const { return _delete; }
    static QString shownName(const SavedAccount& account);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SavedAccount _account;
    QLabel* _name = nullptr;
    QWidget* _delete = nullptr;
};

}  // namespace auth
