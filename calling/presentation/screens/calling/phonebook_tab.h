#pragma once

#include <QListView>
#include <QPointer>
#include <QWidget>

#include "calling/presentation/blocs/contacts_bloc.h"
#include "calling/presentation/widgets/lists/phonebook_rows.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/utils/relative_builder.h"

class QLabel;
class QPushButton;

namespace user_interface {
class ListStateView;
class SearchTextField;
}  // namespace user_interface

namespace calling {

// The phonebook tab: a search over names, extensions and mobile numbers, the
// contacts grouped, each with its presence, a chat button for a colleague and a
// call button for a contact with a SIP account. In picking mode
// (the transfer of a live call) each contact with an extension has a transfer
// button instead, and a tap on the row itself does nothing.
class PhonebookTab : public QWidget {
    Q_OBJECT
  public:
    enum class Mode { browse, picking };
    PhonebookTab(ContactsBloc& bloc, user_interface::Scale scale, QWidget* parent = nullptr,
                 Mode mode = Mode::browse);
    ~PhonebookTab() override;

    PhonebookModel* model() const { return _model; }
    QListView* view() const { return _view; }
    user_interface::SearchTextField* searchField() const { return _searchField; }
    // The line of the empty or failed list (none before one was shown).
    QLabel* emptyLabel() const;
    // "Tải lại" under the empty or failed list, and the reload button above it.
    user_interface::BoxButton* retryButton() const;
    QPushButton* reloadButton() const { return _reload; }
    void setOwnAlias(const QString& alias);
    // The signed-in agent and whether it may chat with staff: colleagues' rows
    // then carry a chat button.
    void setChat(qint64 ownUserId, bool allowed);
    PhonebookDelegate* delegate() const { return _delegate; }
    // Loads the phonebook again unless a load runs already.
    void refresh();

  Q_SIGNALS:
    void callRequested(const calling::Contact& contact, const QString& number);
    // The chat button of a colleague's row.
    void chatRequested(const calling::Contact& contact);
    // A tap on a contact's row outside its call button, for a contact with SIP accounts.
    void contactOpened(const calling::Contact& contact);
    // Picking mode: the SIP alias of the contact whose transfer button was pressed.
    void picked(const QString& alias);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Shown again (its tab chosen, the window back): the phonebook reloads.
    void showEvent(QShowEvent* event) override;

  private:
    void _render(const ContactsState& state);

    ContactsBloc& _bloc;
    user_interface::Scale _scale;
    Mode _mode = Mode::browse;
    user_interface::SearchTextField* _searchField = nullptr;
    user_interface::ListStateView* _body = nullptr;
    QListView* _view = nullptr;
    QPushButton* _reload = nullptr;
    PhonebookModel* _model = nullptr;
    PhonebookDelegate* _delegate = nullptr;
    QString _ownAlias;
    // What the model lists: the groups it was given and the own alias then.
    ContactMap _listed;
    QString _listedAlias;
    bool _closing = false;
};

}  // namespace calling
