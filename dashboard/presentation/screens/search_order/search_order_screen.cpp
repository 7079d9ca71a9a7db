/*
 * Lists the receipts found for a phone number and brand, searches them by text or by another phone
 * number, and opens one receipt's items on a page of its own. Each search is an event added to the
 * bloc; its state changes come back through one listener to _render, which throws the rows away,
 * builds them anew and picks the spinner, the empty text or the list. A tapped row emits opened,
 * and _open pushes an OrderDetail page through the navigator. The results stay in the bloc, while
 * the page keeps its widgets and the phone and brand it was opened with.
 */
#include "dashboard/presentation/screens/search_order/search_order_screen.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QValidator>

#include "dashboard/data/repositories/search_order_repository_imp.h"
#include "dashboard/presentation/blocs/search_order/search_order_bloc.h"
#include "dashboard/presentation/widgets/contacts/contact_background.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "dashboard/utils/money.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/follow_language.h"
#include "user_interface/presentation/widgets/appbar_custom1.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

// Keeps the digits of what is typed or pasted ("0912 345 678" gives "0912345678"), the
// cursor staying after the digits before it.
class DigitsOnly : public QValidator {
  public:
    using QValidator::QValidator;
    // Rewrites the text in place and answers Acceptable whatever came in, so QLineEdit takes the
    // edit in its filtered form. QLineEdit also holds returnPressed back while its validator is
    // unsatisfied, so this answer is what lets Enter on an empty phone field reach
    // _searchPhone(true). With "09a1" and the cursor at 3, the text becomes "091" and the cursor
    // 2.
    State validate(QString& input, int& pos) const override {
        QString digits;
        int cursor = 0;
        for (int i = 0; i < input.size(); ++i) {
            // QChar::isDigit also accepts the decimal digits of other scripts, so the second test
            // narrows it to ASCII 0 to 9.
            if (!input[i].isDigit() || input[i].unicode() > 0x7f) continue;
            digits += input[i];
            if (i < pos) ++cursor;
        }
        input = digits;
        pos = cursor;
        return Acceptable;
    }
};

// Makes one table cell. The text is plain, so names and codes from the data are shown as written
// and not read as markup. The Ignored width policy drops the label's own width wish: a long text
// cannot widen its column, and the stretch factors given to row decide the widths, which keeps a
// heading over its column.
QLabel* cell(const QString& text, QWidget* parent, bool bold = false,
             Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setFont(user_interface::interFont(user_interface::sy(15), bold ? 700 : 400));
    l->setAlignment(align);
    l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    return l;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: rgba(0,0,0,20);"));
    return line;
}

// A row of cells with relative widths.
QWidget* row(QWidget* parent, const QList<QPair<QWidget*, int>>& cells) {
    auto* w = new QWidget(parent);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(int(user_interface::sx(12)), int(user_interface::sy(8)),
                          int(user_interface::sx(12)), int(user_interface::sy(8)));
    h->setSpacing(int(user_interface::sx(6)));
    for (const auto& [c, stretch] : cells) {
        // The cells were made as children of the enclosing widget; from here the row owns them, so
        // deleting the row deletes them too.
        c->setParent(w);
        h->addWidget(c, stretch);
    }
    return w;
}

// The page paints a picture behind its children, so the panel has to fill its own background to
// cover it.
QWidget* whitePanel(QWidget* parent) {
    auto* panel = new QWidget(parent);
    panel->setAutoFillBackground(true);
    QPalette pal = panel->palette();
    pal.setColor(QPalette::Window, QColor(user_interface::colors::white));
    panel->setPalette(pal);
    return panel;
}

// Takes over a page that has no parent: it goes to the navigator inside a transition or, where the
// context has no navigator, is deleted here, since nobody else would own it.
void push(QWidget* context, QWidget* page, const QString& name) {
    auto* nav = foundation::Navigator::of(context);
    if (!nav) {
        page->deleteLater();
        return;
    }
    nav->push(new user_interface::PageTransition(
        page, user_interface::PageTransitionType::slideToLeft, foundation::RouteSettings{name}));
}
}  // namespace

// Builds the row from its own copy of the receipt, so it does not depend on the bloc's data
// staying in place. The number is the position shown to the user, starting at 1: number 2 with
// receipt "R7" reads "2. R7".
SearchOderDetail::SearchOderDetail(PurchaseDetail detail, int number, QWidget* parent)
    : QWidget(parent), _detail(std::move(detail)) {
    setObjectName(QStringLiteral("SearchOderDetail"));
    setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* id = cell(QString::number(number) + QStringLiteral(". ") + _detail.receiptId, this);
    id->setObjectName(QStringLiteral("ReceiptId"));
    auto* lines = cell(QString::number(_detail.items.size()), this);
    auto* date = cell(_detail.orderDate, this, false, Qt::AlignRight | Qt::AlignVCenter);
    auto* info = new QLabel(this);
    const int icon = int(user_interface::sy(18));
    info->setPixmap(user_interface::assetPixmap(
        QStringLiteral("assets/icons/solar_broken_line_icons/information.png"), QSizeF(icon, icon),
        QColor::fromRgba(user_interface::colors::brand), devicePixelRatioF()));
    info->setFixedWidth(icon + 2);
    auto* r = row(this, {{id, 4}, {lines, 2}, {date, 4}});
    // Added after the cells without a stretch factor, the icon keeps its fixed width at the right
    // edge, and the 4:2:4 shares divide what is left.
    r->layout()->addWidget(info);
    column->addWidget(r);
    column->addWidget(divider(this));
}

// A tap counts on release, and only with the pointer still over the row, so dragging off it
// cancels. The signal carries a reference to the row's own field, so a slot that needs the receipt
// later must copy it. The row is used again after the signal, so a slot must not delete it.
void SearchOderDetail::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT opened(_detail);
    QWidget::mouseReleaseEvent(event);
}

SearchOrderScreen::SearchOrderScreen(QString phone, QString brand, QWidget* parent)
    : QWidget(parent), _phoneNumber(std::move(phone)), _brand(std::move(brand)) {
    // Left open across a language switch, the page takes the new one at once.
    user_interface::followLanguage(this);
    setObjectName(QStringLiteral("SearchOrderScreen"));
    const auto& s = ModuleLocalization::of(this);
    auto* scope = foundation::Scope::maybeOf(this);
    _bloc = scope ? scope->findOrBuild<SearchOrderBloc>() : nullptr;
    // Without a shared bloc the page builds its own pair. The bloc holds a reference to the
    // repository, so the repository is made first; the members are declared in that order too, so
    // the bloc is destroyed first.
    if (!_bloc) {
        _ownRepository = std::make_unique<SearchOrderRepositoryImp>();
        _ownBloc = std::make_unique<SearchOrderBloc>(*_ownRepository);
        _bloc = _ownBloc.get();
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(int(user_interface::sy(10)));
    column->addWidget(
        new user_interface::AppbarCustom1(s.orderList, user_interface::Scale::current(), this));
    auto* inputs = new QVBoxLayout;
    inputs->setContentsMargins(int(user_interface::sx(16)), 0, int(user_interface::sx(16)), 0);
    // The input and button members are filled in by _searchRow through its reference parameters;
    // until then they are null.
    inputs->addWidget(_searchRow(_text, _textButton, false));
    inputs->addWidget(_searchRow(_phone, _phoneButton, true));
    column->addLayout(inputs);

    auto* panel = whitePanel(this);
    auto* panelColumn = new QVBoxLayout(panel);
    panelColumn->setContentsMargins(0, 0, 0, 0);
    panelColumn->setSpacing(0);
    panelColumn->addWidget(
        row(panel, {{cell(QStringLiteral("Id"), panel, true), 4},
                    {cell(s.quantity, panel, true), 3},
                    {cell(s.dateOfPurchase, panel, true, Qt::AlignRight | Qt::AlignVCenter), 4}}));
    panelColumn->addWidget(divider(panel));
    _body = new QStackedWidget(panel);
    _spinner = new QWidget(_body);
    auto* spin = new QHBoxLayout(_spinner);
    spin->addWidget(new ProgressRing(QColor::fromRgba(user_interface::colors::brand), 2, _spinner),
                    0, Qt::AlignCenter);
    _body->addWidget(_spinner);
    _empty = new QLabel(s.noData, _body);
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setFont(user_interface::interFont(user_interface::sy(16)));
    _body->addWidget(_empty);
    auto* scroll = new QScrollArea(_body);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    _rows = new QWidget(scroll);
    _rowsLayout = new QVBoxLayout(_rows);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(0);
    // This stretch stays the last item of the layout. It pushes the rows to the top when they are
    // fewer than fill the view, and _render inserts in front of it.
    _rowsLayout->addStretch(1);
    scroll->setWidget(_rows);
    // The scroll area has no member of its own: it is page 2 of the stack, after the spinner (0)
    // and the empty text (1), and _render selects it by that index. A page added before it would
    // shift the number.
    _body->addWidget(scroll);
    panelColumn->addWidget(_body, 1);
    column->addWidget(panel, 1);

    _renderButtons();
    // The state only tells whether the page is waiting; the receipts are read from the bloc's
    // data. Initial counts as loading, so the spinner also stands before the first fetch has
    // begun.
    const auto render = [this](const SearchOrderState& state) {
        _render(_bloc->data(), std::holds_alternative<SearchOrderInitial>(state) ||
                                   std::holds_alternative<SearchOrderLoading>(state));
    };
    // Shows the spinner whatever a shared bloc still holds from an earlier use, so the old
    // receipts do not flash up.
    _render(SearchOrderData{}, true);
    // Listening comes before the event, so no state that the fetch brings about is missed.
    _bloc->listen(this, render);
    _bloc->add(FetchOrderList{_phoneNumber, _brand, 0});
}

// Defined here because the header only forward-declares the bloc and the repository, and the
// unique_ptr members need the complete types to delete them.
SearchOrderScreen::~SearchOrderScreen() = default;

// Builds one line of input and button and hands both back through the references. The phone flag
// chooses the texts, the object names, the digit filter and which of the two searches runs.
QWidget* SearchOrderScreen::_searchRow(QLineEdit*& input, user_interface::MyIconButton*& button,
                                       bool phone) {
    const auto& s = ModuleLocalization::of(this);
    auto* w = new QWidget(this);
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    input = new QLineEdit(w);
    input->setObjectName(phone ? QStringLiteral("PhoneInput") : QStringLiteral("TextInput"));
    input->setPlaceholderText(phone ? s.enterPhoneNumberToSearch : s.enterSearchContent);
    input->setClearButtonEnabled(true);
    input->setFont(user_interface::interFont(user_interface::sy(15)));
    input->setMinimumHeight(int(user_interface::sy(40)));
    if (phone) {
        // The validator does the filtering; the input method hint below only asks an on-screen
        // keyboard for digits and does not restrict pasted text.
        input->setValidator(new DigitsOnly(input));
        input->setInputMethodHints(Qt::ImhDigitsOnly);
    }
    // Covers typing, pasting, the clear button and changes made by code, so the button's colour
    // follows the text in each case.
    connect(input, &QLineEdit::textChanged, this, [this] { _renderButtons(); });
    connect(input, &QLineEdit::returnPressed, this, [this, phone] {
        if (phone)
            _searchPhone(true);
        else
            _search(true);
    });
    h->addWidget(input, 1);
    user_interface::MyIconButton::Params p;
    p.icon = user_interface::glyphs::search;
    p.color = QColor(user_interface::colors::white);
    p.backgroundColor = QColor::fromRgba(user_interface::colors::brand);
    p.size = user_interface::sy(22);
    p.padding = user_interface::sy(9);
    // The handler is part of the parameters, so the replacement that _renderButtons makes from
    // them keeps it.
    p.onTap = [this, phone] {
        if (phone)
            _searchPhone();
        else
            _search();
    };
    button = new user_interface::MyIconButton(p, w);
    button->setObjectName(phone ? QStringLiteral("PhoneSearch") : QStringLiteral("TextSearch"));
    h->addWidget(button);
    return w;
}

// Colours each search button by whether its input has text, replacing the button when the colour
// changes. The old button is deleted at once, so this must not be called from that button's own
// tap handler.
void SearchOrderScreen::_renderButtons() {
    // The pairs hold copies of the pointers, so a new button must be written back to its member at
    // the end of the loop. The null check lets this run while only one of the two lines exists.
    for (auto [input, button] : {std::pair{_text, _textButton}, std::pair{_phone, _phoneButton}}) {
        if (!input || !button) continue;
        auto p = button->params();
        const bool has = !input->text().isEmpty();
        QColor face = has ? QColor::fromRgba(user_interface::colors::brand)
                          : QColor::fromRgba(user_interface::colors::midGrey);
        if (!has) face.setAlphaF(0.5);
        // Typing a second character leaves the colour as it was, so the button is not rebuilt on
        // each keystroke. On the first call the buttons still have the brand colour from
        // _searchRow, so empty inputs turn them grey.
        if (p.backgroundColor == face) continue;
        p.backgroundColor = face;
        auto* fresh = new user_interface::MyIconButton(p, button->parentWidget());
        fresh->setObjectName(button->objectName());
        // replaceWidget hands back the layout item of the old button, which the caller must
        // delete; the button itself is not deleted with it and needs the next line.
        delete button->parentWidget()->layout()->replaceWidget(button, fresh);
        delete button;
        (input == _text ? _textButton : _phoneButton) = fresh;
    }
}

// Searches with the phone the page was opened with, not with what stands in the phone input. An
// empty text sent by Enter goes out as an empty search, while the button only moves the focus to
// the input.
void SearchOrderScreen::_search(bool fromKey) {
    if (_text->text().isEmpty() && !fromKey) {
        _text->setFocus();
        return;
    }
    _bloc->add(SearchOrderList{_phoneNumber, _brand, _text->text(), 0});
}

// Sends the typed number with an empty search text and does not store it: after a search for
// another number, a text search goes back to the opening phone.
void SearchOrderScreen::_searchPhone(bool fromKey) {
    if (_phone->text().isEmpty() && !fromKey) {
        _phone->setFocus();
        return;
    }
    _bloc->add(SearchOrderList{_phone->text(), _brand, QString(), 0});
}

QString SearchOrderScreen::body() const {
    if (_body->currentWidget() == _spinner) return QStringLiteral("spinner");
    if (_body->currentWidget() == _empty) return QStringLiteral("empty");
    return QStringLiteral("list");
}

// The children of _rows are the only record of the rows, so there is no second list to keep in
// step. They come in the order _render created them, which is the order on screen.
QList<SearchOderDetail*> SearchOrderScreen::rows() const {
    return _rows->findChildren<SearchOderDetail*>(Qt::FindDirectChildrenOnly);
}

// Rebuilds the whole list for one state. The old rows go first in every case, so a loading page
// has none, and rows() returns its own list, so deleting the widgets does not disturb the loop. As
// the rows are deleted at once, this must not run from within a row's opened signal.
void SearchOrderScreen::_render(const SearchOrderData& data, bool loading) {
    for (SearchOderDetail* r : rows()) {
        _rowsLayout->removeWidget(r);
        delete r;
    }
    if (loading) {
        _body->setCurrentWidget(_spinner);
        return;
    }
    // Both branches give a temporary, a copy of the receipts or an empty vector, and the const
    // reference keeps it alive to the end of the function.
    const auto& details = data.searchOrder.data ? data.searchOrder.data->purchaseDetails
                                                : std::vector<PurchaseDetail>{};
    // The empty text is kept for a finished lookup that found nothing. Another state without
    // receipts falls through to the list view with no rows in it.
    if (details.empty() && std::holds_alternative<SearchOrderLoaded>(_bloc->state())) {
        _body->setCurrentWidget(_empty);
        return;
    }
    int number = 0;
    for (const PurchaseDetail& d : details) {
        auto* r = new SearchOderDetail(d, ++number, _rows);
        connect(r, &SearchOderDetail::opened, this, &SearchOrderScreen::_open);
        // The slot before the final stretch: with two rows in place the count is 3, so the third
        // row goes in at index 2.
        _rowsLayout->insertWidget(_rowsLayout->count() - 1, r);
    }
    _body->setCurrentIndex(2);
}

// OrderDetail takes the receipt by value, so the opened page keeps its data when a later search
// deletes the row it came from.
void SearchOrderScreen::_open(const PurchaseDetail& detail) {
    push(this, new OrderDetail(detail), QStringLiteral("OrderDetail"));
}

void SearchOrderScreen::paintEvent(QPaintEvent*) { paintContactBackground(this); }

// Gets the presses that no child accepted; a press on an input is handled there and does not
// arrive, so that input keeps its focus.
void SearchOrderScreen::mousePressEvent(QMouseEvent* event) {
    for (QLineEdit* input : {_text, _phone})
        if (input && input->hasFocus()) input->clearFocus();
    QWidget::mousePressEvent(event);
}

// Builds all item lines once from its own copy of the receipt. The heading and the lines use the
// same 3:3:1:2 shares, which keeps their columns aligned.
OrderDetail::OrderDetail(PurchaseDetail detail, QWidget* parent)
    : QWidget(parent), _detail(std::move(detail)) {
    setObjectName(QStringLiteral("OrderDetail"));
    const auto& s = ModuleLocalization::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new user_interface::AppbarCustom1(s.orderInformation,
                                                        user_interface::Scale::current(), this));
    auto* panel = whitePanel(this);
    auto* c = new QVBoxLayout(panel);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(0);
    c->addWidget(
        row(panel, {{cell(s.productCodeShort, panel, true), 3},
                    {cell(s.productNameShort, panel, true), 3},
                    {cell(s.quantityShort, panel, true, Qt::AlignCenter), 1},
                    {cell(s.totalPrice, panel, true, Qt::AlignRight | Qt::AlignVCenter), 2}}));
    c->addWidget(divider(panel));
    auto* scroll = new QScrollArea(panel);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* items = new QWidget(scroll);
    auto* list = new QVBoxLayout(items);
    list->setContentsMargins(0, 0, 0, 0);
    list->setSpacing(0);
    for (int i = 0; i < int(_detail.items.size()); ++i) {
        const QStringList t = itemTexts(i);
        auto* number = cell(t[0], items);
        // The first text carries markup for its bold number, so this cell leaves the plain format
        // that the others keep.
        number->setTextFormat(Qt::RichText);
        auto* line = row(items, {{number, 3},
                                 {cell(t[1], items), 3},
                                 {cell(t[2], items, false, Qt::AlignCenter), 1},
                                 {cell(t[3], items, false, Qt::AlignRight | Qt::AlignVCenter), 2}});
        line->setObjectName(QStringLiteral("OrderDetailItem"));
        list->addWidget(line);
        list->addWidget(divider(items));
    }
    list->addStretch(1);
    scroll->setWidget(items);
    c->addWidget(scroll, 1);
    column->addWidget(panel, 1);
}

// The index counts from 0 and must be below the number of items; the number shown is one higher,
// so index 0 with code "A5" gives a bold "1." and then "A5".
QStringList OrderDetail::itemTexts(int index) const {
    const OrderItem& item = _detail.items.at(std::size_t(index));
    // The first column is shown as rich text, so the order code is escaped and a "<" in it appears
    // as typed. The name goes to a plain cell, where escaping would show up as stray characters.
    // The code is filled in last, so a "%1" inside it is not taken for a placeholder.
    return {QStringLiteral("<b>%1.</b> %2").arg(index + 1).arg(item.orderCode.toHtmlEscaped()),
            item.itemName, QString::number(item.quantity), money::vietnameseDong(item.sales)};
}

void OrderDetail::paintEvent(QPaintEvent*) { paintContactBackground(this); }

}  // namespace dashboard

#include "moc_search_order_screen.cpp"
