#pragma once

#include <QSet>
#include <QString>
#include <boost/iterator/indirect_iterator.hpp>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/data/zns/customer_new_modal.h"
#include "core/domain/repositories/customer_repository.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace core {

// The rows of a contact list, shared by every state that shows them (a page on its way,
// the screen's copy), and each contact shared as well: a list made from another (a page
// appended, the groups put in order) copies pointers, never contacts. A new list is a new
// object, never a change to this one.
class ContactRows {
  public:
    using Row = std::shared_ptr<const CustomerDataList>;
    using const_iterator = boost::indirect_iterator<std::vector<Row>::const_iterator>;

    ContactRows() = default;
    explicit ContactRows(std::vector<Row> rows);
    // Each contact moved into a share of its own.
    static ContactRows of(std::vector<CustomerDataList> rows);

    std::size_t size() const { return _rows ? _rows->size() : 0; }
    bool empty() const { return size() == 0; }
    const CustomerDataList& operator[](std::size_t i) const { return *(*_rows)[i]; }
    const CustomerDataList& at(std::size_t i) const { return *handles().at(i); }
    const CustomerDataList& front() const { return *_rows->front(); }
    const_iterator begin() const { return const_iterator(handles().begin()); }
    const_iterator end() const { return const_iterator(handles().end()); }
    const std::vector<Row>& handles() const;
    std::vector<CustomerDataList> toVector() const;
    // These rows and then `more` (their handles copied, no contact).
    ContactRows followedBy(const ContactRows& more) const;

    // Both are the very same list (or both empty).
    bool sharesWith(const ContactRows& o) const {
        return _rows == o._rows || (empty() && o.empty());
    }
    // The same contacts in the same order; a contact both share is not compared.
    bool operator==(const ContactRows& o) const;

  private:
    std::shared_ptr<const std::vector<Row>> _rows;
};

// The contact list of one outbound campaign on screen. `customerList` holds the paging
// record and the display flags; its contacts are `rows()`.
struct CustomerListState {
    enum class Kind {
        CustomerListInitial,
        CustomerListLoading,
        CustomerListLoaded,
        CustomerListError
    };
    Kind kind = Kind::CustomerListInitial;
    bool hasReachedMax = false;
    qint64 currentPage = 0;  // the last page loaded, from 0
    bool isLoadingMore = false;
    std::optional<DisplayButton> displayButton;  // the saved flags while loading
    QString message;                             // CustomerListError only
    CustomerNewModal customerList;               // without `data`: see rows()
    ContactRows contacts;

    // The cheap fields first; rows shared by both sides are not walked.
    bool operator==(const CustomerListState& o) const {
        if (kind != o.kind || hasReachedMax != o.hasReachedMax || currentPage != o.currentPage ||
            isLoadingMore != o.isLoadingMore || displayButton != o.displayButton ||
            message != o.message || !(customerList == o.customerList))
            return false;
        return contacts == o.contacts;
    }
    bool is(Kind k) const { return kind == k; }
    // The contacts shown (none when the state has no list).
    const ContactRows& rows() const { return contacts; }
};

// Page 0: a fresh first page of the campaign without filters; any other page: the next
// page of the list on screen.
struct FetchCustomerList {
    qint64 idCampaign = 0;
    qint64 page = 0;
    bool operator==(const FetchCustomerList&) const = default;
};
struct FilterCustomerList {
    qint64 idCampaign = 0;
    qint64 idStore = 0;
    qint64 page = 0;  // always 0
    bool operator==(const FilterCustomerList&) const = default;
};
struct FilterCustomerByAgent {
    qint64 idCampaign = 0;
    qint64 idStore = 0;
    qint64 compaignUserId = 0;
    bool operator==(const FilterCustomerByAgent&) const = default;
};
struct SearchCustomerByAgent {
    qint64 idCampaign = 0;
    QString keyword;
    bool operator==(const SearchCustomerByAgent&) const = default;
};
struct FilterCustomerByStatus {
    qint64 idCampaign = 0;
    qint64 idCallResultStatus = 0;
    qint64 page = 0;  // always 0
    bool operator==(const FilterCustomerByStatus&) const = default;
};
// Hides the ZNS action of one contact (after a send, sent or refused).
struct ToggleZnsCheckForUser {
    qint64 idCampaignPhonestock = 0;
    bool flag = false;  // not read
    bool operator==(const ToggleZnsCheckForUser&) const = default;
};
// Sign-out: back to the initial state, what is on its way dropped.
struct ResetCustomerList {
    bool operator==(const ResetCustomerList&) const = default;
};
using CustomerListEvent = std::variant<FetchCustomerList, FilterCustomerList, FilterCustomerByAgent,
                                       SearchCustomerByAgent, FilterCustomerByStatus,
                                       ToggleZnsCheckForUser, ResetCustomerList>;

// The contacts of a campaign, paged from 0 until an answer has no `meta.next`, with the
// highlighted contacts first (each group in server order). A first-page request (fresh,
// filter or search) supersedes every request before it; the next page continues the list
// on screen with its own campaign and filter. A contact met again on a later page
// replaces its earlier row. Nothing is stored.
class CustomerListBloc : public foundation::Bloc<CustomerListEvent, CustomerListState> {
    Q_OBJECT

  public:
    explicit CustomerListBloc(CustomerListRepository& repository, QObject* parent = nullptr);

    // `list` with the ZNS action of the contact `idCampaignPhonestock` hidden (a contact
    // without the check gets one, hidden, with no errors).
    static CustomerNewModal withZnsHidden(CustomerNewModal list, qint64 idCampaignPhonestock);
    // `rows` followed by `page`, a row of `page` whose id is already listed replacing that
    // row in place; then the highlighted rows first, each group in its order.
    static std::vector<CustomerDataList> merged(std::vector<CustomerDataList> rows,
                                                std::vector<CustomerDataList> page);

    // The call-result status the list on screen is filtered by, if any.
    std::optional<qint64> statusFilter() const {
        return _lastFilter ? _lastFilter->idCallResultStatus : std::nullopt;
    }

  private:
    // Which page 0 a request asks for: the filter keys beyond the campaign.
    struct Filter {
        std::optional<QString> keyword;
        std::optional<qint64> idStore;
        std::optional<qint64> compaignUserId;
        std::optional<qint64> idCallResultStatus;
    };
    // Where the display flags come from, and which flags a failure shows.
    enum class Flags { fromAnswer, keepSaved, fromAnswerNoneOnFailure };

    QCoro::Task<> _onFetchCustomerList(FetchCustomerList event);
    QCoro::Task<> _onFilterByStore(FilterCustomerList event);
    QCoro::Task<> _onFilterByAgent(FilterCustomerByAgent event);
    QCoro::Task<> _search(SearchCustomerByAgent event);
    QCoro::Task<> _onFilterByCallStatus(FilterCustomerByStatus event);
    void _sendZns(ToggleZnsCheckForUser event);
    void _reset(ResetCustomerList event);
    QCoro::Task<> _firstPage(qint64 idCampaign, Filter filter, Flags flags);
    QCoro::Task<> _loadMore();
    CustomerListQuery _query(qint64 idCampaign, const Filter& filter, qint64 page) const;
    CustomerNewModal _emptyList(bool savedFlags) const;

    CustomerListRepository& _repository;
    std::optional<qint64> _lastIdCampaign;  // of the last fresh fetch
    qint64 _listCampaign = 0;               // of the list on screen (or on its way)
    std::optional<Filter> _lastFilter;      // of the list on screen
    std::optional<DisplayButton> _savedDisplayButton;
    // The ids listed and how many highlighted rows lead the list: a page of new contacts
    // is appended to each group without sorting the list again.
    QSet<qint64> _listedIds;
    std::size_t _highlighted = 0;
    foundation::Generation _loads;
    ContactRows _appended(const ContactRows& rows, std::vector<CustomerDataList> page);
    static std::vector<ContactRows::Row> _merged(std::vector<ContactRows::Row> rows,
                                                 std::vector<CustomerDataList> page);
};

}  // namespace core
