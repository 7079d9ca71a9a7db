#pragma once

#include <QPointer>
#include <deque>
#include <optional>
#include <vector>

#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_item.h"
#include "chatting/presentation/widgets/sub_page/sub_page.h"
#include "core/data/zns/customer_new_modal.h"
#include "core/presentation/blocs/customer_list_bloc.h"

class QLabel;
class QProgressBar;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace core {
class ZnsCustomerBloc;
struct ZnsCustomerState;
}  // namespace core
namespace user_interface {
class SearchTextField;
}

namespace chatting {

// The campaign contacts to whom a ZNS connection message was sent, with a filter by
// name. Opened from a customer conversation (select mode: its own title bar, a tap on
// a contact links that contact's customer to the conversation and closes the page with
// true) or standing as a tab of the campaign chat (a tap unfolds the contact's details).
// Every opening starts again from the first page. The rows are built as the list is
// scrolled to them (a first batch fills more than a tall window), and kept: a search or a
// reload shows its contacts in the rows built already.
class ZnsCustomerScreen : public SubPage {
    Q_OBJECT
  public:
    ZnsCustomerScreen(std::optional<qint64> conversationId, std::optional<QString> displayName,
                      bool selectMode, QWidget* parent = nullptr);

    bool selectMode() const { return _selectMode; }
    user_interface::SearchTextField* searchField() const { return _search; }
    QLabel* totalLabel() const { return _total; }
    QLabel* emptyLabel() const { return _empty; }
    QToolButton* refreshButton() const { return _refresh; }
    QScrollArea* scrollArea() const { return _scroll; }
    bool showsSpinner() const;
    bool showsLoadingMore() const;
    // The rows on the list, in its order (those built so far).
    const std::vector<ZnsCustomerItem*>& rows() const { return _rows; }

    // The list scrolled: the next page near its end.
    void onScrolled();

  private:
    void _render(const core::ZnsCustomerState& state);
    // The rows show the first `_wanted` contacts of `_shown`.
    void _sync();
    // On the next turn, when the list does not fill its area: its next rows or page.
    void _fillLater();
    // How many rows to build at a time.
    std::size_t _batch();
    ZnsCustomerItem::Params _params(const core::CustomerDataList& record) const;
    // The texts in the language shown (a switch in the menu while the page stands).
    void _retranslate();

    std::optional<qint64> _conversationId;
    std::optional<QString> _displayName;
    bool _selectMode;
    QPointer<core::ZnsCustomerBloc> _bloc;
    user_interface::SearchTextField* _search = nullptr;
    QLabel* _title = nullptr;
    QLabel* _nameHeading = nullptr;
    QLabel* _phoneHeading = nullptr;
    QLabel* _total = nullptr;
    QLabel* _empty = nullptr;
    QToolButton* _refresh = nullptr;
    QScrollArea* _scroll = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
    QProgressBar* _spinner = nullptr;
    QProgressBar* _more = nullptr;
    std::vector<ZnsCustomerItem*> _rows;
    std::vector<core::ContactRows::Row> _rowData;  // the contact each of `_rows` shows
    std::deque<ZnsCustomerItem*> _spare;           // built, hidden, after `_rows` in the layout
    core::ContactRows _shown;                      // the holder's rows on screen
    std::size_t _wanted = 0;
    int _rowHeight = 0;  // a folded row's, once one was built
    bool _fillQueued = false;
};

}  // namespace chatting
