/*
 * Shows the to-do items held by the bloc and turns scrolling and the retry buttons back into
 * FetchTodo events. Each state change runs _render, which adds rows for items not yet shown and
 * picks one of four stacked pages. The screen holds the index of the open row; a row only reports
 * a tap through its callback, and the screen then tells all rows whether they are open. Paging is
 * driven from two sides, the scroll position and a check that the rows overflow their box, and
 * both end in askMore, which drops requests that cannot be served now. Widgets are built before
 * the listeners are set, because the handlers use them.
 */
#include "dashboard/presentation/screens/todo_list/todo_list_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/text_fields/input_kit.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

// Sizes are the design's, scaled by the host's layout scale (fonts by its vertical one).
int v(double size) { return user_interface::px(user_interface::Scale::current().sy, size); }
int h(double size) { return user_interface::px(user_interface::Scale::current().sx, size); }

// The size is scaled in here, so callers pass the bare design size; a size already run through v()
// would be scaled twice. With an empty css the label keeps whatever style it inherits.
QLabel* text(const QString& s, double size, int weight, const QString& css, QWidget* parent) {
    auto* l = new QLabel(s, parent);
    l->setFont(user_interface::interFont(v(size), weight));
    if (!css.isEmpty()) l->setStyleSheet(css);
    return l;
}

QWidget* divider(QWidget* parent) {
    auto* d = new QWidget(parent);
    d->setFixedHeight(1);
    d->setStyleSheet(QStringLiteral("background: rgba(0,0,0,25);"));
    return d;
}

}  // namespace

// _expanded starts as false whatever is asked for, so that the setExpanded call at the end sees a
// change and builds the open part. _built is raised only after that call, which is what keeps the
// first opening free of animation.
TodoDetail::TodoDetail(TodoItem item, int number, bool expanded, std::function<void()> onTap,
                       QWidget* parent)
    : QWidget(parent), _item(std::move(item)), _expanded(false), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("TodoDetail"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, v(8), 0, v(8));
    // The number takes its own width; the chip and the content share the rest 2 : 3.
    row->addWidget(text(QString::number(number) + QStringLiteral(". "), 14, 400, {}, this));
    // An unknown kind reads the same in both languages.
    const QString type = _item.objectType.isEmpty()
                             ? ModuleLocalization::forLanguage(user_interface::Language::vi).unknown
                             : _item.objectType;
    _type = text(type, 14, 400,
                 QStringLiteral("background:%1;color:white;border-radius:%2px;padding:%3px %4px;")
                     .arg(user_interface::cssColor(user_interface::colors::brand))
                     .arg(v(10))
                     .arg(v(2))
                     .arg(h(8)),
                 this);
    _type->setCursor(Qt::PointingHandCursor);
    // A label without word wrap asks for at least the width of its text. The small minimum lets
    // the layout squeeze a long type or content into its share instead of widening the whole row.
    _type->setMinimumWidth(10);
    // QLabel has no click signal, so eventFilter watches this label and the content label; a tap
    // on the number or on the row's margins does nothing.
    _type->installEventFilter(this);
    row->addWidget(_type, 2);
    // simplified() folds line breaks and runs of blanks into one space, so "a", a line break and
    // "b" show as "a b" on a single line. The open part shows the content as it came.
    _content = text(_item.content.simplified(), 14, 400, QStringLiteral("color:black;"), this);
    _content->setAlignment(Qt::AlignCenter);
    _content->setMinimumWidth(10);
    _content->setCursor(Qt::PointingHandCursor);
    _content->installEventFilter(this);
    row->addWidget(_content, 3);
    column->addLayout(row);
    column->addWidget(divider(this));
    setExpanded(expanded);
    _built = true;
}

void TodoDetail::setExpanded(bool expanded) {
    // Nothing is rebuilt when the flag and the widget both already match the request. _onExpand
    // calls this on each row for every tap, and rows that do not change must keep their open part.
    if (expanded == _expanded && (_more != nullptr) == expanded) return;
    // Built open (the first time) it shows at full height; opened later, it grows.
    const bool animate = _built && expanded;
    _expanded = expanded;
    // Deleting the part takes it out of the layout and also ends an animation still running on it,
    // since the animation is its child. Closing is therefore immediate, and an opening always
    // starts from a new widget.
    delete _more;
    _more = nullptr;
    if (!expanded) return;
    const auto& t = ModuleLocalization::of(this);
    _more = new QWidget(this);
    _more->setObjectName(QStringLiteral("TodoExpanded"));
    _more->setAttribute(Qt::WA_StyledBackground);
    _more->setStyleSheet(
        QStringLiteral("#TodoExpanded{background:%1;border-bottom-left-radius:%2px;"
                       "border-bottom-right-radius:%2px;}")
            .arg(user_interface::cssColor(user_interface::colors::paleGrey))
            .arg(v(8)));
    auto* col = new QVBoxLayout(_more);
    const QString grey = QStringLiteral("color:%1;background:transparent;")
                             .arg(user_interface::cssColor(user_interface::colors::todoGrey));
    // Adds one "head: value" line with a rule below it. Word wrap makes the height of the part
    // depend on its width, which _grow has to allow for.
    const auto line = [&](const QString& head, const QString& value) {
        auto* l = text(head + QStringLiteral(": ") + value, 16, 400, grey, _more);
        l->setWordWrap(true);
        col->addWidget(l);
        col->addWidget(divider(_more));
    };
    line(t.content, _item.content);
    line(t.start, _item.beginTime);
    line(t.finish, _item.endTime);
    static_cast<QVBoxLayout*>(layout())->addWidget(_more);
    if (animate) _grow();
}

// The open part grows from its top edge to its full height over 400 ms (ease in and out),
// then follows its content's height again.
void TodoDetail::_grow() {
    QWidget* more = _more;
    // Wrapped text needs more height in a narrow row, so the target is asked for at the row's
    // present width. The plain size hint stands in when the layout does not depend on width or the
    // row has no width yet.
    const int full = more->layout()->hasHeightForWidth() && width() > 0
                         ? more->layout()->totalHeightForWidth(width())
                         : more->sizeHint().height();
    more->setMaximumHeight(0);
    // The maximum height is animated because the layout respects it: the part gets its preferred
    // height, cut off at the current maximum, and the rows below move down with it.
    auto* grow = new QPropertyAnimation(more, "maximumHeight", more);
    grow->setDuration(400);
    grow->setEasingCurve(QEasingCurve::InOutQuad);
    grow->setStartValue(0);
    grow->setEndValue(full);
    // With the part itself as context, the connection goes when the part is deleted, so closing a
    // row halfway through cannot run the lambda on a dead widget.
    connect(grow, &QPropertyAnimation::finished, more,
            [more] { more->setMaximumHeight(QWIDGETSIZE_MAX); });
    // The animation deletes itself once it stops; _growing is a QPointer, so growth() then returns
    // nullptr without any clean-up here.
    grow->start(QAbstractAnimation::DeleteWhenStopped);
    _growing = grow;
}

bool TodoDetail::eventFilter(QObject* watched, QEvent* e) {
    // A release of any mouse button on the two labels is swallowed here, but only the left one
    // counts as a tap. Other events go on as usual. The callback may delete the open part, but not
    // the labels being watched.
    if ((watched == _type || watched == _content) && e->type() == QEvent::MouseButtonRelease) {
        if (static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton && _onTap) _onTap();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

TodoListScreen::TodoListScreen(TodoBloc& bloc, QWidget* parent) : QWidget(parent), _bloc(bloc) {
    setObjectName(QStringLiteral("TodoListScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* box = new QWidget(this);
    box->setObjectName(QStringLiteral("TodoBox"));
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(QStringLiteral("#TodoBox{background:%1;border-radius:%2px;}")
                           .arg(user_interface::cssColor(user_interface::colors::brand))
                           .arg(v(20)));
    outer->addWidget(box);
    // The stretch takes up spare height, so the box stays at the top and is only as tall as its
    // content.
    outer->addStretch(1);
    auto* boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(h(12), v(12), h(12), v(12));
    _title = text({}, 20, 700, QStringLiteral("color:white;background:transparent;"), box);
    boxColumn->addWidget(_title);
    auto* inner = new QWidget(box);
    inner->setObjectName(QStringLiteral("TodoInner"));
    inner->setAttribute(Qt::WA_StyledBackground);
    inner->setStyleSheet(
        QStringLiteral("#TodoInner{background:white;border-radius:%1px;}").arg(v(16)));
    boxColumn->addWidget(inner);
    auto* innerColumn = new QVBoxLayout(inner);
    auto* header = new QHBoxLayout;
    const QString red = QStringLiteral("color:%1;background:transparent;")
                            .arg(user_interface::cssColor(user_interface::colors::deepRed));
    // An empty cell of one share keeps the column heads clear of the row numbers; each head takes
    // two shares.
    header->addWidget(new QWidget(inner), 1);
    _typeHead = text({}, 16, 700, red, inner);
    _contentHead = text({}, 16, 700, red, inner);
    header->addWidget(_typeHead, 2);
    header->addWidget(_contentHead, 2);
    innerColumn->addLayout(header);
    innerColumn->addWidget(divider(inner));

    // Four pages share this place: spinner, empty note, error with Retry, and the rows. _render
    // alone decides which one is in front.
    _stack = new QStackedLayout;
    innerColumn->addLayout(_stack);
    _spinner = text(
        QStringLiteral("\u2022\u2022\u2022"), 24, 700,
        QStringLiteral("color:%1;").arg(user_interface::cssColor(user_interface::colors::brand)),
        inner);
    static_cast<QLabel*>(_spinner)->setAlignment(Qt::AlignCenter);
    _spinner->setMinimumHeight(v(120));
    _stack->addWidget(_spinner);
    _empty = text({}, 16, 400, {}, inner);
    _empty->setAlignment(Qt::AlignCenter);
    _empty->setFixedHeight(v(300));
    _stack->addWidget(_empty);
    _error = new QWidget(inner);
    auto* errorColumn = new QVBoxLayout(_error);
    _errorText = text({}, 16, 400, {}, _error);
    _errorText->setAlignment(Qt::AlignCenter);
    errorColumn->addWidget(_errorText);
    _retry = new QPushButton(_error);
    _retry->setObjectName(QStringLiteral("TodoRetry"));
    connect(_retry, &QPushButton::clicked, this, [this] { _bloc.add(FetchTodo{0}); });
    errorColumn->addWidget(_retry, 0, Qt::AlignCenter);
    _stack->addWidget(_error);

    _listPage = new QWidget(inner);
    auto* listColumn = new QVBoxLayout(_listPage);
    listColumn->setContentsMargins(h(16), 0, h(16), 0);
    _scroll = new QScrollArea(_listPage);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->viewport()->setAutoFillBackground(false);
    auto* body = new QWidget(_scroll);
    body->setObjectName(QStringLiteral("TodoRows"));
    body->setStyleSheet(QStringLiteral("#TodoRows{background:white;}"));
    _list = new QVBoxLayout(body);
    _list->setContentsMargins(0, 0, 0, 0);
    _list->setSpacing(0);
    // The stretch has to stay the last item. _render inserts row i at index i, so rows land above
    // it and a short list keeps to the top instead of spreading out.
    _list->addStretch(1);
    _scroll->setWidget(body);
    listColumn->addWidget(_scroll);
    // A further page that failed: the rows stay, with a way to ask again.
    _moreError = new QWidget(_listPage);
    auto* moreRow = new QHBoxLayout(_moreError);
    _moreErrorText = text({}, 14, 400, {}, _moreError);
    moreRow->addWidget(_moreErrorText, 1);
    _moreRetry = new QPushButton(_moreError);
    _moreRetry->setObjectName(QStringLiteral("TodoMoreRetry"));
    connect(_moreRetry, &QPushButton::clicked, this, [this] { _bloc.add(FetchTodo{1}); });
    moreRow->addWidget(_moreRetry);
    listColumn->addWidget(_moreError);
    _stack->addWidget(_listPage);

    // The next page is asked for from 90 % of the range on: with a maximum of 1000, from 900. This
    // fires on every further step too, so it relies on askMore to drop repeats. Inside the lambda
    // v is the scroll value and hides the scaling helper of that name.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
        if (v >= 0.9 * _scroll->verticalScrollBar()->maximum()) askMore();
    });
    // The range changes when rows are laid out or the box is resized, and either can leave a list
    // that no longer scrolls.
    connect(_scroll->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            [this] { _checkFill(); });
    _bloc.listen(this, [this](const TodoState&) { _render(); });
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    // The labels were built without text and no page has been chosen, so both steps are run once
    // by hand. The first fetch comes last, when the listener is already in place to see the states
    // it leads to.
    _retranslate();
    _render();
    _bloc.add(FetchTodo{0});
}

void TodoListScreen::_retranslate() {
    const auto& t = ModuleLocalization::of(this);
    _title->setText(t.todoList);
    _typeHead->setText(t.type);
    _contentHead->setText(t.content);
    _empty->setText(t.noData);
    _errorText->setText(t.unachievable);
    _moreErrorText->setText(t.unachievable);
    _retry->setText(t.retry);
    _moreRetry->setText(t.retry);
}

void TodoListScreen::askMore() {
    const TodoData& d = _bloc.data();
    // One request at a time: nothing is sent while a first or further page is loading, or once the
    // last page is known to be reached.
    if (d.hasReachedMax || d.isLoadingMore || _bloc.is<TodoLoading>()) return;
    if (_bloc.is<TodoError>()) return;  // Retry asks again
    // The page number comes from the rows shown, counted ten to a page with integer division: 10
    // rows ask for page 2, 20 rows for page 3.
    _bloc.add(FetchTodo{qint64(_rows.size() / 10 + 1)});
}

// The check waits for the next turn of the event loop, because the scroll range is not up to date
// right after rows are inserted. With the screen as context, a pending check is dropped when the
// screen is destroyed.
void TodoListScreen::_checkFill() {
    // Rows that do not fill the box can never be scrolled to their end.
    QTimer::singleShot(0, this, [this] {
        // While the list page is hidden, its range says nothing about whether the rows fit, so no
        // page is asked for on the strength of it.
        if (_rows.isEmpty() || !_scroll->isVisible()) return;
        // A maximum of 0 means that all rows fit. A page that arrives leads through _render back
        // to this check, so pages keep loading until the rows overflow or askMore finds the end.
        if (_scroll->verticalScrollBar()->maximum() == 0) askMore();
    });
}

void TodoListScreen::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The list gets 30 % of the window's height, cut to whole pixels and never under 120: a window
    // of 805 gives 241, one of 300 gives 120.
    if (const QWidget* w = window()) _scroll->setFixedHeight(std::max(120, int(w->height() * 0.3)));
}

void TodoListScreen::_render() {
    const TodoData& d = _bloc.data();
    const auto& items = d.todoModel.data;
    // Rows already shown stay; new ones are appended in order.
    if (int(items.size()) < _rows.size()) {
        // Fewer items than rows means that the list started over, so all rows go and the loop
        // below builds them again. _expanded is kept, and the new row at that index is built open.
        qDeleteAll(_rows);
        _rows.clear();
    }
    // Starts at the first item without a row: with 10 rows and 20 items it builds 10 to 19.
    // Existing rows are not compared with their items, so this counts on new items being added at
    // the end.
    for (int i = int(_rows.size()); i < int(items.size()); ++i) {
        // The callback can hold a plain index because rows are only added at the end or dropped
        // all together. With no row open, _expanded is empty and equals no index, so each row is
        // built closed.
        auto* row = new TodoDetail(
            items[std::size_t(i)], i + 1, _expanded == i, [this, i] { _onExpand(i); },
            _list->parentWidget());
        _list->insertWidget(i, row);
        _rows << row;
    }
    const bool error = _bloc.is<TodoError>();
    _moreError->setVisible(error && !_rows.isEmpty());
    // Rows take precedence over every state, so loading or failing later does not hide them.
    // Without rows, an error shows the error page, a finished load the empty note, and any other
    // state the spinner.
    if (!_rows.isEmpty())
        _stack->setCurrentWidget(_listPage);
    else if (error)
        _stack->setCurrentWidget(_error);
    else if (_bloc.is<TodoLoaded>())
        _stack->setCurrentWidget(_empty);
    else
        _stack->setCurrentWidget(_spinner);
    _checkFill();
}

void TodoListScreen::_onExpand(int index) {
    // A tap on the open row closes it and a tap on another moves the opening: with row 2 open, a
    // tap on 2 leaves none open and a tap on 5 leaves only 5.
    _expanded = _expanded == index ? std::nullopt : std::optional<int>(index);
    for (int i = 0; i < _rows.size(); ++i) _rows[i]->setExpanded(_expanded == i);
}

}  // namespace dashboard

#include "moc_todo_list_screen.cpp"
