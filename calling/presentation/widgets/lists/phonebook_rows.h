#pragma once

#include <QList>
#include <QString>

#include "calling/presentation/blocs/contacts_bloc.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"
#include "user_interface/utils/relative_builder.h"

namespace calling {

// One row of the phonebook: a group's title, or a contact of the group. A row
// shares its group's list (nothing is copied); rows are known by their place,
// since the phonebook is always listed anew as a whole.
struct PhonebookRow {
    qint64 place = 0;
    QString title;         // a title row's group name
    QList<Contact> group;  // the row's group (shared, not copied)
    qsizetype at = -1;     // the contact's place in `group`; -1 for a title row
    bool own = false;      // the agent's own contact

    const Contact* contact() const { return at < 0 ? nullptr : &group.at(at); }
};

// The phonebook's rows, in the kit's list model.
using PhonebookModel = user_interface::PagedListModel<PhonebookRow>;

// A model for the phonebook's rows (the display role reads a contact's name or a title).
PhonebookModel* makePhonebookModel(QObject* parent);
// A title row, then one row per contact, for each group of `groups`; the
// contact whose SIP alias is `ownAlias` (not empty) is the agent's own.
QList<PhonebookRow> phonebookRows(const ContactMap& groups, const QString& ownAlias);

// Paints the phonebook's rows: group titles on a band, contacts with their
// initial, presence, name, numbers, a chat and a call button (a transfer button
// alone when picking a transfer target).
class PhonebookDelegate : public user_interface::RecordRowDelegate<PhonebookRow> {
    Q_OBJECT
  public:
    explicit PhonebookDelegate(user_interface::Scale scale, QObject* parent = nullptr);

    QRect callButtonRect(const QRect& row) const;
    // The chat button, left of the call button.
    QRect chatButtonRect(const QRect& row) const;
    // Picking a transfer target: the row's button transfers to the contact's alias.
    void setPicking(bool picking) { _picking = picking; }
    // The signed-in agent (its own row has no chat) and whether it may chat with staff.
    void setChat(qint64 ownUserId, bool allowed) {
        _ownUserId = ownUserId;
        _chatAllowed = allowed;
    }
    // A contact's buttons while browsing: the staff chat for a colleague with a user
    // account, the call for a contact with a SIP account.
    bool offersChat(const Contact& contact) const;
    static bool offersCall(const Contact& contact) { return !contact.sipAccounts.empty(); }
    // The title of a row: "Bạn - Name" for the agent's own contact; a group's name,
    // "Khác" / "Other" in the language shown for the contacts without a group.
    static QString titleOf(const PhonebookRow& row, user_interface::Language language);
    // Presence colour: 0 and 1 green, 8 red, anything else grey.
    static QColor presenceColor(const ContactStatus& status);

  protected:
    int _rowHeight() const override { return 56; }
    int _recordHeight(const PhonebookRow& row) const override;
    void _paintRow(QPainter* p, const QStyleOptionViewItem& option, const PhonebookRow& row,
                   const QModelIndex& index) const override;

  private:
    bool _picking = false;
    qint64 _ownUserId = -1;
    bool _chatAllowed = false;
};

}  // namespace calling
