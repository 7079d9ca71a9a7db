/*
 * Shows a paged, searchable customer list and links the conversation to the row the user confirms.
 * Rows come from the customer holder: each of its states goes through _render, which updates the
 * model and picks list, empty label or spinner, while search and onScrolled only send events to
 * it. A tap runs chooseRow, the dialog, _confirm and then _linkAnswered once the chat holder
 * reports. _linking spans that last wait: it blocks further taps and decides whether a reported
 * state concerns this page. Both holders may be absent, so their pointers are checked before use.
 */
#include "chatting/presentation/screens/routes/chat_detail/link_to_customer/link_to_customer.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/widgets/hide_phone/hide_phone_number.h"
#include "chatting/presentation/widgets/sub_page/confirm_dialog.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
using Kind = core::CustomerState::Kind;

// Pages are asked for this close to the end of the list.
constexpr int kPageAhead = 200;

// Name in bold, number masked (or "no data" in grey), address; columns 3 : 2 : 2.
class CustomerRowDelegate : public user_interface::RecordRowDelegate<core::Customer> {
  public:
    // The page is kept as a plain pointer, because the delegate belongs to the page's own list and
    // asks it for font and masked number at paint time.
    CustomerRowDelegate(const LinkToCustomer* page, QObject* parent)
        : RecordRowDelegate(user_interface::Scale::current(), parent), _page(page) {}

    // Asked at each paint, so a changed highlight needs only a viewport update and no change in
    // the model.
    std::function<int()> highlighted;
    QString noData;

  protected:
    int _rowHeight() const override { return _y(44); }
    void _paintRecord(QPainter* p, const QRect& rect, const core::Customer& c,
                      const QModelIndex& index) const override {
        // The highlight is filled first so that the line and texts lie on top of it.
        if (highlighted && highlighted() == index.row())
            p->fillRect(rect, user_interface::withOpacity(user_interface::colors::grey500, 0.2));
        p->setPen(QColor::fromRgba(user_interface::colors::divider));
        p->drawLine(rect.bottomLeft(), rect.bottomRight());
        // The 16 are the margins of 8 on both sides. A row 366 wide from x = 0 leaves 350: name 8
        // to 157, phone 161 to 256, address from 260 with the remaining 97. The address takes what
        // is left, so rounding in the divisions never leaves a gap at the right.
        const int w = rect.width() - 16;
        const QRect name(rect.left() + 8, rect.top(), w * 3 / 7, rect.height());
        const QRect phone(name.right() + 4, rect.top(), w * 2 / 7 - 4, rect.height());
        const QRect address(phone.right() + 4, rect.top(), rect.right() - 8 - phone.right() - 4,
                            rect.height());
        QFont bold = _page->font();
        bold.setBold(true);
        _paintLine(p, name, c.name, bold, Qt::black);
        // The check is made here as well as in shownPhone because a missing number also changes
        // the colour.
        if (c.firstPhone().isEmpty())
            _paintLine(p, phone, noData, _page->font(), QColor(user_interface::colors::muted));
        else
            _paintLine(p, phone, _page->shownPhone(index.row()), _page->font(), Qt::black);
        _paintLine(p, address, c.displayAddress, _page->font(), Qt::black,
                   Qt::AlignHCenter | Qt::AlignVCenter);
    }

  private:
    const LinkToCustomer* _page;
};

// Bold header text; the stretch factors given to the header layout, 3 : 2 : 2, match the sevenths
// the delegate paints with.
QLabel* headerCell(const QString& text, QWidget* parent, Qt::Alignment align) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    l->setAlignment(align | Qt::AlignVCenter);
    return l;
}

// Does nothing for a route that was never opened, is already destroyed or has left its navigator,
// so it may be called more than once.
void closeRoute(const QPointer<foundation::ModalRoute>& route) {
    if (route && route->navigator()) route->navigator()->removeRoute(route);
}
}  // namespace

LinkToCustomer::LinkToCustomer(qint64 conversationId, QWidget* parent)
    : SubPage(Strings::of(parent).selectCustomer, parent), _conversationId(conversationId) {
    const auto& s = Strings::of(this);
    auto& scope = foundation::Scope::of(this);
    _customers = scope.findOrBuild<core::CustomerBloc>();
    _chats = scope.findOrBuild<SocialChatBloc>();
    // Read before the first rows are painted, since shownPhone masks with it.
    _mask = HidePhoneNumber::optionsOf(this);

    user_interface::SearchTextField::Params search;
    search.hint = s.enterYourSearch;
    search.onSubmitted = [this](const QString& text) { this->search(text); };
    _searchField = new user_interface::SearchTextField(search, this);
    body()->addWidget(_searchField);

    auto* box = new QWidget(this);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 8, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(8, 0, 8, 0);
    header->addWidget(headerCell(s.customerName, box, Qt::AlignLeft), 3);
    header->addWidget(headerCell(s.phoneNumber, box, Qt::AlignLeft), 2);
    header->addWidget(headerCell(s.address, box, Qt::AlignHCenter), 2);
    boxColumn->addLayout(header);

    _stack = new QStackedWidget(box);
    _list = new QListView(_stack);
    // Rows all have the delegate's one height, which spares the view from measuring each of them.
    _list->setUniformItemSizes(true);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    // Scroll bar values are then pixels, the unit kPageAhead is compared in; scrolling per item
    // would make them row numbers.
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setFrameShape(QFrame::NoFrame);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _model = new CustomerModel([](const core::Customer& c) { return c.id; }, {}, _list);
    _list->setModel(_model);
    auto* delegate = new CustomerRowDelegate(this, _list);
    delegate->noData = s.noData;
    delegate->highlighted = [this] { return _highlighted; };
    _list->setItemDelegate(delegate);
    _empty = new QLabel(s.noData, _stack);
    _empty->setAlignment(Qt::AlignCenter);
    _spinner = new QWidget(_stack);
    auto* spinColumn = new QVBoxLayout(_spinner);
    auto* spin = new QProgressBar(_spinner);
    // An empty range turns the bar into a busy indicator without a percentage.
    spin->setRange(0, 0);
    spin->setTextVisible(false);
    spin->setMaximumWidth(160);
    spinColumn->addWidget(spin, 0, Qt::AlignCenter);
    _stack->addWidget(_list);
    _stack->addWidget(_empty);
    _stack->addWidget(_spinner);
    boxColumn->addWidget(_stack, 1);
    _more = new QProgressBar(box);
    _more->setRange(0, 0);
    _more->setTextVisible(false);
    _more->setMaximumHeight(6);
    _more->hide();
    boxColumn->addWidget(_more);
    body()->addWidget(box, 1);

    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &LinkToCustomer::onScrolled);
    connect(_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { chooseRow(index.row()); });

    // A change of sign-in state can change the masking options. The model holds the unmasked
    // customers, so a repaint is enough to show the new mask.
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>()) {
        auth->listen(this, [this](const auth::AuthenticationState&) {
            _mask = HidePhoneNumber::optionsOf(this);
            _list->viewport()->update();
        });
    }
    if (_chats) {
        _chats->listen(this, [this](const SocialChatState& state) {
            // The chat holder is shared, so its states also arrive while this page has asked for
            // nothing; those are ignored.
            if (!_linking) return;
            if (std::holds_alternative<SetCustomerLoaded>(state)) _linkAnswered(true);
            if (std::holds_alternative<SetCustomerError>(state)) _linkAnswered(false);
        });
    }
    if (_customers) {
        // What the holder has shows until its refresh answers.
        _render(_customers->state());
        _customers->listen(this, [this](const core::CustomerState& state) { _render(state); });
        // Sent after listen, so that no state the refresh causes is missed.
        _customers->add(core::RefreshCustomersEvent{});
    } else {
        // Without a holder a default state is rendered once, which settles what the stack shows.
        _render(core::CustomerState{});
    }
}

// A page that goes while its link is asked (sign-out) takes its processing dialog along.
LinkToCustomer::~LinkToCustomer() { closeRoute(_loader); }

bool LinkToCustomer::showsSpinner() const { return _stack->currentWidget() == _spinner; }
// Tests the bar's own hidden flag; isVisible would also be false whenever the page around it is
// not on screen.
bool LinkToCustomer::showsLoadingMore() const { return !_more->isHidden(); }

// Gives an empty string for a row outside the model, the "no data" text for a customer without a
// number, and the masked number otherwise.
QString LinkToCustomer::shownPhone(int row) const {
    if (row < 0 || row >= _model->size()) return {};
    const QString number = _model->at(row).firstPhone();
    return number.isEmpty() ? Strings::of(this).noData
                            : HidePhoneNumber::getHiddenPhone(number, _mask);
}

void LinkToCustomer::search(const QString& text) {
    // The trimmed text is also what onScrolled pages with later, so "  An " searches and continues
    // as "An", and a text of blanks counts as none.
    _keyword = text.trimmed();
    if (!_customers) return;
    // The flag is true for a newly submitted search and false when onScrolled asks for more of the
    // same one.
    if (!_keyword.isEmpty())
        _customers->add(core::SearchCustomersEvent{_keyword, true});
    else
        _customers->add(core::RefreshCustomersEvent{});
}

void LinkToCustomer::onScrolled() {
    if (!_customers) return;
    const QScrollBar* bar = _list->verticalScrollBar();
    // With a maximum of 1000, pages are asked for from value 800 on. A list without overflow has
    // maximum 0 and passes at value 0, which the deferred call in _render relies on.
    if (bar->value() < bar->maximum() - kPageAhead) return;
    const auto& state = _customers->state();
    // Only a loaded state of the matching kind asks for more, so scrolling while a page is under
    // way adds no second request, and a list at its end asks for nothing.
    if (!_keyword.isEmpty()) {
        if (state.is(Kind::SearchCustomerLoaded) && !state.searchReachedMax)
            _customers->add(core::SearchCustomersEvent{_keyword, false});
    } else if (state.is(Kind::CustomerLoaded) && !state.hasReachedMax) {
        _customers->add(core::GetCustomersEvent{});
    }
}

void LinkToCustomer::_render(const core::CustomerState& state) {
    const bool loading = state.is(Kind::CustomerLoading) || state.is(Kind::SearchCustomerLoading) ||
                         state.is(Kind::CustomerRefreshing);
    // The spinner is for having nothing at all to show. The early return leaves _shownRows and the
    // model untouched and therefore still in step with each other.
    if (loading && state.customers.isEmpty() && state.searchCustomers.isEmpty()) {
        _stack->setCurrentWidget(_spinner);
        _more->hide();
        return;
    }
    // Any state that is not a search state shows the full list, even while a keyword is set.
    const bool search =
        state.is(Kind::SearchCustomerLoaded) || state.is(Kind::SearchCustomerLoading);
    const foundation::ChunkedList<core::Customer>& shown =
        search ? state.searchCustomers : state.customers;
    // A page more of the same list keeps the reading position; anything else starts anew.
    // The rows both lists share are not compared again (a page adds its own only).
    const bool continues = search == _showingSearch && shown.startsWith(_shownRows);
    // With 50 rows shown and 80 arriving that begin with those 50, only rows 50 to 79 are
    // appended. A reordered or shorter list, or a switch between search and full list, replaces
    // everything. At first _shownRows is empty, which every list starts with.
    if (continues)
        _model->append(shown.mid(_shownRows.size()));
    else
        _model->setItems(shown.toList());
    // Must follow the model update, since the next call measures from these rows what to append.
    _shownRows = shown;
    _showingSearch = search;
    // Row numbers may now mean other customers, so the old highlight is dropped.
    _highlighted = -1;
    _stack->setCurrentWidget(shown.isEmpty() ? static_cast<QWidget*>(_empty) : _list);
    const bool more = (state.is(Kind::CustomerLoading) || state.is(Kind::SearchCustomerLoading)) &&
                      !shown.isEmpty();
    // The bar below the list shows only when rows are already there; a first load has the spinner
    // instead.
    _more->setVisible(more);
    // A page that does not fill the box cannot be scrolled to its end: the next follows.
    if (state.is(Kind::CustomerLoaded) || state.is(Kind::SearchCustomerLoaded))
        QTimer::singleShot(0, this, [this] {
            if (_list->isVisible() && _list->verticalScrollBar()->maximum() <= 0) onScrolled();
        });
}

// Highlights the row, waits 100 ms so that the highlight is seen, then asks for confirmation. Taps
// outside the model or during a running link are ignored.
void LinkToCustomer::chooseRow(int row) {
    if (row < 0 || row >= _model->size() || _linking) return;
    // A copy, because the holder may replace the rows during the delay or while the dialog is
    // open; the confirmed customer stays the one tapped.
    const core::Customer customer = _model->at(row);
    _highlighted = row;
    _list->viewport()->update();
    QTimer::singleShot(100, this, [this, customer] {
        const auto& s = Strings::of(this);
        auto* name = new QLabel(customer.name + QStringLiteral("?"));
        // Keeps markup characters in a customer's name as literal text.
        name->setTextFormat(Qt::PlainText);
        name->setAlignment(Qt::AlignCenter);
        name->setWordWrap(true);
        QFont bold = name->font();
        bold.setBold(true);
        name->setFont(bold);
        auto* dialog =
            new ConfirmDialog(s.assignThisChatToCustomer, {name}, s.cancelShort, s.confirm);
        dialog->setObjectName(QStringLiteral("linkCustomerConfirm"));
        // The dialog may be destroyed while the page itself is going, so the handler checks the
        // page before touching its list.
        QPointer<LinkToCustomer> page(this);
        connect(dialog, &ConfirmDialog::confirmed, this, [this, customer] { _confirm(customer); });
        connect(dialog, &QObject::destroyed, this, [page] {
            if (!page) return;
            page->_highlighted = -1;
            page->_list->viewport()->update();
        });
        // A dialog that could not be opened is still this page's to delete.
        if (!dialog->open(this)) {
            delete dialog;
            _highlighted = -1;
        }
    });
}

void LinkToCustomer::_confirm(core::Customer customer) {
    const auto& s = Strings::of(this);
    // Without a chat holder nobody would answer, so this fails at once, before _linking is set and
    // a processing dialog is shown.
    if (!_chats) {
        user_interface::MyToast::show(s.saveFailed, user_interface::MyToastType::fail);
        return;
    }
    // Flag and loader are set before the event goes out: an answer that came at once would
    // otherwise be ignored or find no dialog to close.
    _linking = true;
    _loader = user_interface::ContextExtensions::showAppDialog(
        this, new user_interface::LoadingDialog(s.processing), false);
    // The list holder links and tells a refusal itself; this page waits for its answer.
    _chats->add(SetCustomerEvent{_conversationId, customer.id});
}

// Clears the flag first, so further states are ignored and, after a refusal, rows can be tapped
// again. On success the conversation's entry is refreshed before the page closes with true.
void LinkToCustomer::_linkAnswered(bool ok) {
    _linking = false;
    closeRoute(_loader);
    if (!ok) return;
    if (_chats) _chats->add(RefreshSocialChatWithIdEvent{_conversationId});
    close(true);
}

}  // namespace chatting

#include "moc_link_to_customer.cpp"
