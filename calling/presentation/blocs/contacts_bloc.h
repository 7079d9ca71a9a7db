#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <utility>
#include <variant>

#include "calling/data/models/contact.h"
#include "calling/domain/repositories/calling_repository.h"
#include "core/data/models/meta_list_response.h"
#include "foundation/bloc/persisted_bloc.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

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

    // The list's bookkeeping: one request, so after a load its page is 1 and
    // its end reached; the contacts found, in list order, beside their groups.
    qint64 page = 0;
    bool hasReachedMax = false;
    QList<Contact> searchedContactList;
    qint64 searchPage = 0;
    bool searchHasReachedMax = false;

    // The kind, the three lists and the error: the bookkeeping follows them.
    bool operator==(const ContactsState& o) const {
        return kind == o.kind && contactList == o.contactList && contactMap == o.contactMap &&
               searchedContactMap == o.searchedContactMap && error == o.error;
    }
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

// The phonebook for the kernel's paged list: one request (its first page is its
// last, the answer has no paging record), contacts without a key of their own
// (taken as the server sends them), and a search answered locally.
struct PhonebookList {
    template <auto K>
    using Is = user_interface::StateKind<K>;
    using K = ContactsState::Kind;

    using Record = Contact;
    using Data = ContactsState;
    static constexpr int kFirstPage = 1;
    static constexpr auto kEnd = user_interface::PageEnd::withoutNext;
    static constexpr auto rows = &ContactsState::contactList;
    static constexpr auto page = &ContactsState::page;
    static constexpr auto atEnd = &ContactsState::hasReachedMax;
    static constexpr auto searchRows = &ContactsState::searchedContactList;
    static constexpr auto searchPage = &ContactsState::searchPage;
    static constexpr auto searchAtEnd = &ContactsState::searchHasReachedMax;
    using Initial = Is<K::ContactsInitial>;
    using Loading = Is<K::ContactsLoading>;
    using Loaded = Is<K::ContactsLoaded>;
    using Error = Is<K::ContactsError>;
    using SearchLoading = Is<K::ContactsSearching>;
    using SearchLoaded = Is<K::ContactsSearched>;
    using SearchError = Is<K::ContactsError>;
};

// An answer of the phonebook, with its contacts grouped beside it (on a worker).
struct ContactsPage : core::MetaListResponse<Contact> {
    ContactMap groups;
};

class ContactsBloc;
using ContactsPagedList = user_interface::PagedListBloc<
    ContactsBloc, PhonebookList,
    foundation::PersistedBloc<ContactsBloc, ContactsEvent, ContactsState>>;

// The phonebook of SIP contacts, persisted as "ContactsBloc" (list and grouping;
// never a search, never a password). The search runs locally, accent- and
// case-insensitive, over name, extension and mobile number. Grouping and search
// run on a worker thread (a phonebook can hold thousands of contacts); the
// result lands in one state, and a result a newer load, search or reset has
// superseded is dropped. Every GetContactsEvent starts a load, also while one
// runs: the newest wins.
class ContactsBloc : public ContactsPagedList {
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
    friend ContactsPagedList;

    void _reset(ResetContactsEvent);
    QCoro::Task<> _getContacts(GetContactsEvent);
    QCoro::Task<> _searchContacts(SearchContactsEvent event);
    QCoro::Task<ContactsPage> _fetchPage(int page, QString keyword, user_interface::PageRoad road);
    static void _onPage(ContactsState& next, ContactsPage& answer, user_interface::PageRoad road);
    static void _dropTransient(ContactsState& s) { s.error.clear(); }
    QString _otherName() const;

    CallingRepository& _repository;
    std::function<QString()> _otherGroupName;
};

}  // namespace calling
