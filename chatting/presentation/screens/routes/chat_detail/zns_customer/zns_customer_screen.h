#pragma once

#include <QPointer>
#include <optional>
#include <vector>

#include "chatting/presentation/widgets/sub_page/sub_page.h"
#include "core/data/zns/customer_new_modal.h"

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

class ZnsCustomerItem;

// The campaign contacts to whom a ZNS connection message was sent, with a filter by
// name. Opened from a customer conversation (select mode: its own title bar, a tap on
// a contact links that contact's customer to the conversation and closes the page with
// true) or standing as a tab of the campaign chat (a tap unfolds the contact's details).
// Every opening starts again from the first page.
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
    const std::vector<ZnsCustomerItem*>& rows() const { return _rows; }

    // The list scrolled: the next page near its end.
    void onScrolled();

  private:
    void _render(const core::ZnsCustomerState& state);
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
    std::vector<core::CustomerDataList> _shown;
};

}  // namespace chatting
