#pragma once

#include <QPointer>

#include "auth/data/models/hide_phone_number_options.h"
#include "chatting/presentation/widgets/sub_page/sub_page.h"
#include "core/data/customers/customer.h"
#include "foundation/bloc/chunked_list.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"

class QLabel;
class QListView;
class QProgressBar;
class QStackedWidget;

namespace core {
class CustomerBloc;
struct CustomerState;
}  // namespace core
namespace foundation {
class ModalRoute;
}
namespace user_interface {
class SearchTextField;
}

namespace chatting {

class SocialChatBloc;

// The customer picker of a customer conversation: the CRM's customers (paged, searched
// on the server by the last submitted text), each with its name, its main number masked
// by the agent's options and its address. A confirmed choice links the conversation to
// the customer; the page closes with true only once the server accepted the link. A
// refused or failed link says so and leaves the page (and the old link) as they were.
class LinkToCustomer : public SubPage {
    Q_OBJECT
  public:
    LinkToCustomer(qint64 conversationId, QWidget* parent = nullptr);
    ~LinkToCustomer() override;

    using CustomerModel = user_interface::PagedListModel<core::Customer>;

    qint64 conversationId() const { return _conversationId; }
    const QString& keyword() const { return _keyword; }
    user_interface::SearchTextField* searchField() const { return _searchField; }
    QListView* list() const { return _list; }
    CustomerModel* model() const { return _model; }
    QLabel* emptyLabel() const { return _empty; }
    bool showsSpinner() const;
    bool showsLoadingMore() const;
    int highlightedRow() const { return _highlighted; }
    // What row `row` shows as the customer's number (masked, or "no data").
    QString shownPhone(int row) const;

    // The search field submitted with `text` (blank: the full list again).
    void search(const QString& text);
    // A tap on row `row`: highlighted, then the confirmation.
    void chooseRow(int row);
    // The list scrolled; asks for the next page when near its end.
    void onScrolled();

  private:
    void _render(const core::CustomerState& state);
    void _confirm(core::Customer customer);
    void _linkAnswered(bool ok);

    qint64 _conversationId;
    QString _keyword;
    auth::HidePhoneNumberOptions _mask;
    QPointer<core::CustomerBloc> _customers;
    QPointer<SocialChatBloc> _chats;
    user_interface::SearchTextField* _searchField = nullptr;
    QStackedWidget* _stack = nullptr;
    QListView* _list = nullptr;
    CustomerModel* _model = nullptr;
    QLabel* _empty = nullptr;
    QWidget* _spinner = nullptr;
    QProgressBar* _more = nullptr;
    bool _showingSearch = false;
    // The holder's rows the model shows.
    foundation::ChunkedList<core::Customer> _shownRows;
    int _highlighted = -1;
    bool _linking = false;
    QPointer<foundation::ModalRoute> _loader;
};

}  // namespace chatting
