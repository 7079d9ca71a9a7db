#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <variant>

#include "calling/data/models/contact.h"
#include "calling/domain/repositories/calling_repository.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace calling {

// Contacts grouped by the name of their first group, groups in the order they
// first appear, contacts of a group by lower-cased name.
using ContactMap = QList<std::pair<QString, QList<Contact>>>;

struct ContactsState {
    enum class Kind {
        ContactsInitial,
        ContactsLoading,
        ContactsLoaded,
        ContactsError,
        ContactsSearching,
        ContactsSearched,
    };
    Kind kind = Kind::ContactsInitial;
    QList<Contact> contactList;
    ContactMap contactMap;
    ContactMap searchedContactMap;
    QString error;  // ContactsError only

    bool operator==(const ContactsState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // What the phonebook shows: the search result while one is in force.
    const ContactMap& shownMap() const {
        return kind == Kind::ContactsSearched ? searchedContactMap : contactMap;
    }
    // The contact whose SIP alias or mobile number is `number`, if any.
    const Contact* findByNumber(const QString& number) const;
};

struct ResetContactsEvent {
    bool operator==(const ResetContactsEvent&) const = default;
};
struct GetContactsEvent {
    bool operator==(const GetContactsEvent&) const = default;
};
struct SearchContactsEvent {
    QString keyword;
    bool operator==(const SearchContactsEvent&) const = default;
};

using ContactsEvent = std::variant<ResetContactsEvent, GetContactsEvent, SearchContactsEvent>;

// The phonebook of SIP contacts, persisted as "ContactsBloc" (list and grouping;
// never a search, never a password). The search runs locally, accent- and
// case-insensitive, over name, extension and mobile number. Grouping and search
// run on a worker thread (a phonebook can hold thousands of contacts); the
// result lands in one state, and a result a newer load, search or reset has
// superseded is dropped.
class ContactsBloc : public foundation::PersistedBloc<ContactsBloc, ContactsEvent, ContactsState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "ContactsBloc";
    // A whole phonebook: the entry is made and written off the UI thread, and
    // only for states that settle the list.
    static constexpr bool kWriteInBackground = true;
    static bool isSettled(const ContactsState& state);

    // `otherGroupName` names the group of contacts without one ("Khác" / "Other").
    explicit ContactsBloc(CallingRepository& repository,
                          std::function<QString()> otherGroupName = {}, QObject* parent = nullptr);

    static std::optional<ContactsState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const ContactsState& state);

    // Safe on any thread.
    static ContactMap toMap(const QList<Contact>& contacts, const QString& otherGroupName);
    static ContactMap searchedMap(const QList<Contact>& contacts, const QString& keyword,
                                  const QString& otherGroupName);

  private:
    void _reset(ResetContactsEvent);
    QCoro::Task<> _getContacts(GetContactsEvent);
    QCoro::Task<> _searchContacts(SearchContactsEvent event);
    QString _otherName() const;

    CallingRepository& _repository;
    std::function<QString()> _otherGroupName;
    foundation::Generation _loads;
    foundation::Generation _searches;
};

}  // namespace calling
