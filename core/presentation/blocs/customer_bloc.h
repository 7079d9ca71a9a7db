#pragma once

#include <QFuture>
#include <QList>
#include <QSet>
#include <variant>

#include "core/data/customers/customer.h"
#include "core/domain/repositories/customer_repository.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/chunked_list.h"
#include "foundation/bloc/persisted_bloc.h"
#include "foundation/bloc/stored_list.h"

namespace core {

struct CustomerState {
    enum class Kind {
        CustomerInitial,
        CustomerLoading,
        CustomerRefreshing,
        CustomerLoaded,
        CustomerError,
        SearchCustomerLoading,
        SearchCustomerLoaded,
        SearchCustomerError,
        AddCustomerLoading,
        AddCustomerError,
    };
    Kind kind = Kind::CustomerInitial;
    // The text of the caught failure, on the three error kinds.
    QString error;
    // Shared by every state, page by page: a new page copies none of the rows before it.
    foundation::ChunkedList<Customer> customers;
    foundation::ChunkedList<Customer> searchCustomers;
    qint64 page = 0;
    qint64 searchPage = 0;
    bool hasReachedMax = false;
    bool searchReachedMax = false;
    // The customer just created: only on the state that follows a successful creation.
    std::optional<Customer> newCustomer;
    // The creation that AddCustomerLoading, AddCustomerError or `newCustomer` answer (the
    // `requestId` of its event), so only the form that asked takes the answer as its own.
    qint64 addRequest = 0;

    bool operator==(const CustomerState&) const = default;
    bool is(Kind k) const { return kind == k; }
};

struct RefreshCustomersEvent {
    bool operator==(const RefreshCustomersEvent&) const = default;
};
struct GetCustomersEvent {
    bool operator==(const GetCustomersEvent&) const = default;
};
struct SearchCustomersEvent {
    QString keyword;
    bool isNewSearch = true;
    bool operator==(const SearchCustomersEvent&) const = default;
};
// Creates a customer; `requestId` is the asking form's own number (see newRequestId()).
struct AddNewCustomer {
    CustomerCreatingEntity entity;
    qint64 requestId = 0;
    bool operator==(const AddNewCustomer&) const = default;
};
// Sign-out: the lists go, the answers still on their way are dropped.
struct ResetCustomersEvent {
    bool operator==(const ResetCustomersEvent&) const = default;
};
using CustomerEvent = std::variant<RefreshCustomersEvent, GetCustomersEvent, SearchCustomersEvent,
                                   AddNewCustomer, ResetCustomersEvent>;

// The CRM customers, paged from 1, with a server search of its own pages. Shared by the
// chat's customer picker and the dashboard's list, picker sheet and creation form, and
// persisted as "CustomerBloc" (the list, its page and its end; never a search).
//
// A refresh supersedes a page load still on its way, and a new search the search before
// it, so an answer never lands under a newer keyword or after a newer first page. An
// empty page ends its list (asked again, it would be asked for ever). A created customer
// goes to the head of the list.
class CustomerBloc : public foundation::PersistedBloc<CustomerBloc, CustomerEvent, CustomerState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "CustomerBloc";
    // A long stored list is read and written on workers: the window never waits for it.
    // Its entry is kept as text (the text toJson's value makes): a write makes the text
    // of the customers it did not write last time only, and a restore shows the first
    // customers while the others are read.
    static constexpr bool kRestoreInBackground = true;
    static constexpr bool kWriteInBackground = true;

    explicit CustomerBloc(CustomerRepository& repository, QObject* parent = nullptr);

    static std::optional<CustomerState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const CustomerState& state);

    // A state on its way to the next one writes nothing: it holds the customers of the
    // state before it (a next page's loading state already names the page it waits for,
    // which stored would skip that page at the next start).
    static bool isSettled(const CustomerState& state);

    static qint64 keyOf(const Customer& c) { return c.id; }
    struct EntryWriter {
        foundation::StoredListWriter<foundation::ChunkedList<Customer>, &CustomerBloc::keyOf> list;
    };
    static foundation::PersistedStateStore::Text toJsonText(const CustomerState& state,
                                                            EntryWriter& writer);
    static void seedEntryWriter(EntryWriter& writer, const CustomerState& restored,
                                foundation::json_file::TextMark text) {
        writer.list.seed(restored.customers, text);
    }
    static std::optional<CustomerState> fromJsonText(
        std::string_view text, const std::function<void(CustomerState)>& head);

    // A number no other form of this run holds, for AddNewCustomer::requestId.
    static qint64 newRequestId();

  private:
    QCoro::Task<> _refresh(RefreshCustomersEvent event);
    QCoro::Task<> _getCustomers(GetCustomersEvent event);
    QCoro::Task<> _search(SearchCustomersEvent event);
    QCoro::Task<> _addNewCustomer(AddNewCustomer event);
    void _reset(ResetCustomersEvent event);
    CustomerState _with(CustomerState::Kind kind) const;

    // The ids of a list of the holder, kept with the list they index, so a next page brings
    // only its own rows up to date. A long list's ids are gathered on a worker (while its
    // next page is on its way), never on the window's thread.
    class IdIndex {
      public:
        // Starts gathering the ids of `rows` on a worker, unless they are known; the
        // gathering to wait for before of() (a finished one when there is nothing to do).
        QFuture<void> gather(const foundation::ChunkedList<Customer>& rows);
        // The ids of `rows`: from the gathering when it indexed these rows or their first
        // rows (only the rows after them are added); any other list is indexed anew.
        const QSet<qint64>& of(const foundation::ChunkedList<Customer>& rows);
        void add(const QSet<qint64>& ids, const foundation::ChunkedList<Customer>& rows);
        void clear();

      private:
        foundation::ChunkedList<Customer> _indexed;
        QSet<qint64> _ids;
        foundation::ChunkedList<Customer> _gathering;
        QFuture<QSet<qint64>> _gathered;
    };
    // Only the rows of `rows` whose id is neither listed nor earlier among them.
    static std::vector<Customer> _freshRows(std::vector<Customer> rows, const QSet<qint64>& listed,
                                            QSet<qint64>& added);

    CustomerRepository& _repository;
    IdIndex _listed;
    IdIndex _found;
    foundation::Generation _session;
    foundation::Generation _loads;
    foundation::Generation _searches;
};

}  // namespace core
