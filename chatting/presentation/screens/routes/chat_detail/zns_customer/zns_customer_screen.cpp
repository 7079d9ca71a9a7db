#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/presentation/blocs/zns_customer_bloc.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;
using Kind = core::ZnsCustomerState::Kind;

// Rows built at first and at each step of scrolling, before a row was measured: more than
// a tall window shows (a row is about 30 to 46 px high folded). Once one was, the list's
// area and half as much again, never fewer than kFewestPerBatch.
constexpr std::size_t kRowsPerBatch = 40;
constexpr std::size_t kFewestPerBatch = 16;

QProgressBar* busyBar(QWidget* parent, int height) {
    auto* bar = new QProgressBar(parent);
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setMaximumHeight(height);
    bar->hide();
    return bar;
}
}  // namespace

ZnsCustomerScreen::ZnsCustomerScreen(std::optional<qint64> conversationId,
                                     std::optional<QString> displayName, bool selectMode,
                                     QWidget* parent)
    : SubPage(selectMode ? Strings::of(parent).selectCustomer : QString(), parent),
      _conversationId(conversationId),
      _displayName(std::move(displayName)),
      _selectMode(selectMode) {
    const auto& s = Strings::of(this);
    _bloc = foundation::Scope::of(this).findOrBuild<core::ZnsCustomerBloc>();

    auto* heading = new QWidget(this);
    heading->setObjectName(QStringLiteral("znsHeading"));
    heading->setStyleSheet(
        QStringLiteral("#znsHeading{background:%1;border-radius:8px}"
                       "#znsHeading QLabel,#znsHeading QToolButton{color:white;font-weight:600}")
            .arg(user_interface::cssColor(user_interface::colors::brand)));
    auto* headingRow = new QHBoxLayout(heading);
    _title = new QLabel(s.customerSentZnsConnection, heading);
    _title->setTextFormat(Qt::PlainText);
    headingRow->addWidget(_title, 1);
    // The desktop's pull to refresh: the list again from its first page, anew on the server.
    _refresh = new QToolButton(heading);
    _refresh->setText(user_interface::symbols::reload());
    _refresh->setAutoRaise(true);
    _refresh->setAccessibleName(s.reload);
    _refresh->setToolTip(s.reload);
    headingRow->addWidget(_refresh);
    body()->addWidget(heading);

    _total = new QLabel(this);
    _total->setTextFormat(Qt::PlainText);
    _total->setContentsMargins(4, 6, 4, 2);
    body()->addWidget(_total);

    user_interface::SearchTextField::Params search;
    search.hint = s.enterYourSearch;
    search.onChanged = [this](const QString& text) {
        if (_bloc) _bloc->add(core::SearchZnsCustomer{text});
    };
    search.onSubmitted = search.onChanged;
    _search = new user_interface::SearchTextField(search, this);
    body()->addWidget(_search);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("znsPanel"));
    panel->setStyleSheet(QStringLiteral("#znsPanel{background:white;border-radius:8px}"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 6, 0, 6);
    auto* headings = new QHBoxLayout;
    headings->setContentsMargins(8, 0, 8, 0);
    for (QLabel** heading : {&_nameHeading, &_phoneHeading}) {
        auto* l = new QLabel(heading == &_nameHeading ? s.customerName : s.phoneNumber, panel);
        QFont bold = l->font();
        bold.setBold(true);
        l->setFont(bold);
        headings->addWidget(l, 1);
        *heading = l;
    }
    column->addLayout(headings);
    auto* divider = new QFrame(panel);
    divider->setFrameShape(QFrame::HLine);
    column->addWidget(divider);
    _spinner = busyBar(panel, 8);
    column->addWidget(_spinner);
    _empty = new QLabel(s.noData, panel);
    _empty->setAlignment(Qt::AlignCenter);
    _empty->hide();
    // In the rows' place: the headings stay at the top of an empty list.
    column->addWidget(_empty, 1);
    _scroll = new QScrollArea(panel);
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* rows = new QWidget(_scroll);
    _rowsLayout = new QVBoxLayout(rows);
    _rowsLayout->setContentsMargins(0, 0, 0, 0);
    _rowsLayout->setSpacing(0);
    _rowsLayout->addStretch();
    _scroll->setWidget(rows);
    column->addWidget(_scroll, 1);
    _more = busyBar(panel, 6);
    column->addWidget(_more);
    body()->addWidget(panel, 1);

    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &ZnsCustomerScreen::onScrolled);
    connect(_refresh, &QToolButton::clicked, this, [this] {
        if (_bloc) _bloc->add(core::FetchZnsCustomer{0, true});
    });
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    if (_bloc) {
        _bloc->listen(this, [this](const core::ZnsCustomerState& state) { _render(state); });
        _render(_bloc->state());
        _bloc->add(core::FetchZnsCustomer{0, false});
    } else {
        _render(core::ZnsCustomerState{});
    }
}

void ZnsCustomerScreen::_retranslate() {
    const auto& s = Strings::of(this);
    if (_selectMode && titleLabel()) titleLabel()->setText(s.selectCustomer);
    _title->setText(s.customerSentZnsConnection);
    _refresh->setAccessibleName(s.reload);
    _refresh->setToolTip(s.reload);
    _search->input()->setPlaceholderText(s.enterYourSearch);
    _nameHeading->setText(s.customerName);
    _phoneHeading->setText(s.phoneNumber);
    _empty->setText(s.noData);
    // The rows write their texts when they are made: made again, the spares too.
    for (auto* row : _rows) delete row;
    for (auto* row : _spare) delete row;
    _rows.clear();
    _rowData.clear();
    _spare.clear();
    _shown = core::ContactRows();
    _render(_bloc ? _bloc->state() : core::ZnsCustomerState{});
}

bool ZnsCustomerScreen::showsSpinner() const { return !_spinner->isHidden(); }
bool ZnsCustomerScreen::showsLoadingMore() const { return !_more->isHidden(); }

void ZnsCustomerScreen::onScrolled() {
    if (!_bloc) return;
    const QScrollBar* bar = _scroll->verticalScrollBar();
    // A list too short to scroll is at its end already (asked of its layout: the scroll
    // bar follows it a turn or two later).
    const bool fits = _scroll->widget()->sizeHint().height() <= _scroll->viewport()->height();
    if (!fits && bar->value() < bar->maximum() * 9 / 10) return;
    // The rows not built yet come before the next page.
    if (_rows.size() < _shown.size()) {
        _wanted = _rows.size() + _batch();
        _sync();
        _fillLater();
        return;
    }
    // The holder asks for its own next page and ignores this while one is loading.
    const qint64 n = qint64(_bloc->state().rows().size());
    _bloc->add(core::FetchZnsCustomer{n / 10 + 1, false});
}

std::size_t ZnsCustomerScreen::_batch() {
    if (_rowHeight <= 0 && !_rows.empty() && !_rows.front()->isExpanded())
        _rowHeight = _rows.front()->sizeHint().height();
    const int area = _scroll->viewport()->height();
    if (_rowHeight <= 0 || area <= 0) return kRowsPerBatch;
    return std::max(kFewestPerBatch, std::size_t(area * 3 / 2 / _rowHeight) + 1);
}

void ZnsCustomerScreen::_fillLater() {
    if (_fillQueued) return;
    _fillQueued = true;
    QTimer::singleShot(0, this, [this] {
        _fillQueued = false;
        if (_scroll->isVisible() &&
            _scroll->widget()->sizeHint().height() <= _scroll->viewport()->height())
            onScrolled();
    });
}

ZnsCustomerItem::Params ZnsCustomerScreen::_params(const core::CustomerDataList& r) const {
    ZnsCustomerItem::Params p;
    p.contactName = r.contactName.value_or(QString());
    p.encryptedPhone = r.encryptedPhone.value_or(QString());
    p.conversationId = _conversationId.value_or(0);
    p.displayName = _displayName.value_or(QString());
    p.customerId = r.customerId().value_or(0);
    p.data = r;
    p.selectMode = _selectMode;
    return p;
}

void ZnsCustomerScreen::_render(const core::ZnsCustomerState& state) {
    const auto& s = Strings::of(this);
    const auto& meta = state.customerList.meta;
    _total->setText(s.total + QStringLiteral(": ") +
                    (meta ? QString::number(meta->total) : user_interface::symbols::ellipsis()));
    const bool loading = state.is(Kind::ZnsCustomerLoading);
    _spinner->setVisible(loading);
    static const core::ContactRows none;
    const core::ContactRows& rows = loading ? none : state.rows();
    _empty->setVisible(!loading && rows.empty());
    _scroll->setVisible(!rows.empty());
    _more->setVisible(!loading && state.isLoadingMore);
    if (!(rows == _shown)) {
        // A page more keeps the rows on display (and the one unfolded) and, at the end of
        // the list, shows the new ones; anything else starts again at the top. The rows
        // built stay: each shows the contact now at its place (folded when it changed).
        const auto& was = _shown.handles();
        const auto& now = rows.handles();
        const bool continues = !was.empty() && now.size() >= was.size() &&
                               std::equal(was.begin(), was.end(), now.begin());
        if (!continues)
            _wanted = _batch();
        else if (_rows.size() == was.size())
            _wanted = _rows.size() + _batch();
        _shown = rows;
        _sync();
        if (!continues) _scroll->verticalScrollBar()->setValue(0);
    }
    if ((state.is(Kind::ZnsCustomerLoaded) && !state.hasReachedMax && !state.isLoadingMore) ||
        _rows.size() < _shown.size())
        _fillLater();
}

void ZnsCustomerScreen::_sync() {
    const auto& handles = _shown.handles();
    const std::size_t n = std::min(handles.size(), _wanted);
    // Rows past the list wait hidden, the last first: the layout holds the rows, then the
    // spares in their order.
    while (_rows.size() > n) {
        ZnsCustomerItem* item = _rows.back();
        _rows.pop_back();
        _rowData.pop_back();
        if (item->isExpanded()) item->fold();
        item->hide();
        _spare.push_front(item);
    }
    for (std::size_t i = 0; i < n; ++i) {
        if (i < _rows.size()) {
            if (_rowData[i] != handles[i]) {
                _rows[i]->setParams(_params(*handles[i]));
                _rowData[i] = handles[i];
            }
            continue;
        }
        ZnsCustomerItem* item = nullptr;
        if (!_spare.empty()) {
            item = _spare.front();
            _spare.pop_front();
            item->setParams(_params(*handles[i]));
            item->show();
        } else {
            item = new ZnsCustomerItem(_params(*handles[i]), _scroll->widget());
            connect(item, &ZnsCustomerItem::linked, this, [this] { close(true); });
            _rowsLayout->insertWidget(_rowsLayout->count() - 1, item);
        }
        _rows.push_back(item);
        _rowData.push_back(handles[i]);
    }
}

}  // namespace chatting

#include "moc_zns_customer_screen.cpp"
