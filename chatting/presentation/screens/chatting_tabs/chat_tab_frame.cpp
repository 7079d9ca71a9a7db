/*
 * Builds the two-pane frame of a chat tab and runs the behaviour its tabs share. _build creates
 * the widgets once; afterwards subclasses choose what shows through the _set and _show methods,
 * and the frame reports searches, taps, reloads and scrolling back through virtual hooks. Scroll
 * signals drive both the loading of further pages and the floating control that slides away at the
 * end. Several methods address pages and layout items by index, so the order in which _build adds
 * them matters. Whichever pane is open, _placePanes decides what fits the width.
 */
#include "chatting/presentation/screens/chatting_tabs/chat_tab_frame.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <memory>

#include "chatting/presentation/localization/module_localization.h"
#include "chatting/presentation/widgets/shimmer/chat_shimmer.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/lists/end_spaced_list_view.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// Makes a centred, wrapping label; the colour is set on a copy of the palette, which then has to
// be handed back to the widget to take effect.
QLabel* label(QWidget* parent, double size, int weight, QRgb color, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setFont(user_interface::interFont(size, weight));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(color));
    l->setPalette(p);
    return l;
}

// Sets both roles because a plain widget fills itself with Window while the viewport of an item
// view paints with Base; without auto fill a plain child would let its parent show through.
void whiteBackground(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, Qt::white);
    p.setColor(QPalette::Base, Qt::white);
    w->setPalette(p);
}

}  // namespace

ChatTabFrame::ChatTabFrame(QWidget* parent) : QWidget(parent) {
    // Comes before the language listener, whose callback writes into the labels and buttons
    // created here.
    _build();
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        _refreshTexts();
        _retranslate();
    });
}

void ChatTabFrame::_build() {
    using user_interface::sx;
    using user_interface::sy;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    _listPane = new QWidget(this);
    _listPane->setObjectName(QStringLiteral("ChatListPane"));
    whiteBackground(_listPane);
    _listLayout = new QVBoxLayout(_listPane);
    _listLayout->setContentsMargins(int(sx(12)), int(sy(12)), int(sx(12)), 0);
    _listLayout->setSpacing(int(sy(8)));
    user_interface::SearchTextField::Params search;
    search.hint = ModuleLocalization::of(this).inputSearchKeywords;
    search.onChanged = [this](const QString& text) { _onSearchEdited(text); };
    // Submitting keeps the trimmed text, which later also selects the message of the empty view;
    // mere edits are passed on as typed and leave _searchText alone.
    search.onSubmitted = [this](const QString& text) {
        _searchText = text.trimmed();
        _onSearch(_searchText);
    };
    _search = new user_interface::SearchTextField(search, _listPane);
    // Beside the search box, a reload of the list (F5 does the same): the desktop's
    // pull to refresh.
    auto* searchRow = new QHBoxLayout;
    searchRow->setContentsMargins(0, 0, 0, 0);
    searchRow->setSpacing(int(sx(6)));
    searchRow->addWidget(_search, 1);
    // Has to be set before _buildRefreshButton, which adds its button to this row, to the right of
    // the search box already in it.
    _refreshRow = searchRow;
    _buildRefreshButton();
    _listLayout->addLayout(searchRow);

    _bodyStack = new QStackedWidget(_listPane);
    auto* listBox = new QWidget(_bodyStack);
    auto* listColumn = new QVBoxLayout(listBox);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    // The list ends with room for the floating control over its lower right corner.
    _list = new user_interface::EndSpacedListView(0, listBox);
    _list->setObjectName(QStringLiteral("ChatList"));
    _list->setFrameShape(QFrame::NoFrame);
    // The view measures one row and uses that height for the rest, so the delegate must give every
    // row the same height.
    _list->setUniformItemSizes(true);
    _list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The list pulled past its top, or F5 while the focus is in this tab, reloads too.
    auto* pull = user_interface::PullToRefresh::attach(
        _list, [this] { _askReload(); }, this);
    // With the default window-wide context, two such tabs visible in one window would make the key
    // ambiguous and neither shortcut would fire normally.
    pull->shortcut()->setContext(Qt::WidgetWithChildrenShortcut);
    // Scroll bar values are pixels in this mode, which the distance check in _checkScroll counts
    // on.
    _list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _list->setSelectionMode(QAbstractItemView::NoSelection);
    _list->setMouseTracking(true);
    _list->verticalScrollBar()->setSingleStep(int(sy(24)));
    whiteBackground(_list->viewport());
    listColumn->addWidget(_list, 1);
    _moreShimmer = new ChatShimmer(listBox);
    _moreShimmer->setObjectName(QStringLiteral("ChatMoreShimmer"));
    _moreShimmer->setFixedHeight(int(2 * sy(76)));
    _moreShimmer->hide();
    // Sits below the list rather than inside it, so showing it shortens the viewport and changes
    // the scroll range.
    listColumn->addWidget(_moreShimmer);
    // The first of three pages; _setBody selects them by position: 0 the list, 1 the shimmer, 2
    // the empty view.
    _bodyStack->addWidget(listBox);

    _shimmer = new ChatShimmer(_bodyStack);
    auto* shimmerBox = new QWidget(_bodyStack);
    auto* shimmerColumn = new QVBoxLayout(shimmerBox);
    shimmerColumn->setContentsMargins(0, 0, 0, 0);
    shimmerColumn->addWidget(_shimmer);
    shimmerColumn->addStretch(1);
    _bodyStack->addWidget(shimmerBox);

    _empty = new QWidget(_bodyStack);
    auto* emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->addStretch(1);
    _emptyLabel = label(_empty, sy(15), 400, user_interface::colors::muted, "ChatListEmpty");
    QFont italic = _emptyLabel->font();
    italic.setItalic(true);
    _emptyLabel->setFont(italic);
    emptyColumn->addWidget(_emptyLabel);
    // This row must stay the third item of the column, after the stretch (0) and the label (1):
    // _refreshTexts finds it with itemAt(2) to put the reload button in.
    auto* reloadRow = new QHBoxLayout;
    reloadRow->addStretch(1);
    emptyColumn->addLayout(reloadRow);
    emptyColumn->addStretch(2);
    _bodyStack->addWidget(_empty);
    _listLayout->addWidget(_bodyStack, 1);
    // Shares the width 3 to 7 with the conversation pane: 1001 pixels give 300 for the list, 1 for
    // the divider and 700 for the conversation, unless a minimum width gets in the way.
    row->addWidget(_listPane, 3);

    auto* divider = new QWidget(this);
    divider->setFixedWidth(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::line));
    divider->setPalette(dp);
    row->addWidget(divider);
    _divider = divider;

    // Page 0 is the welcome view and page 1 the title and note of an open conversation; a
    // conversation's own screen is added later as page 2.
    _detail = new QStackedWidget(this);
    _detail->setObjectName(QStringLiteral("ChatDetailPane"));
    whiteBackground(_detail);
    auto* welcome = new QWidget(_detail);
    auto* welcomeColumn = new QVBoxLayout(welcome);
    welcomeColumn->addStretch(1);
    auto* logo = new QLabel(welcome);
    logo->setAlignment(Qt::AlignCenter);
    const QPixmap picture(QStringLiteral(":/assets/icons/logo_pelm_3d.png"));
    // A picture that cannot be loaded leaves the label empty, and the welcome text still shows.
    if (!picture.isNull())
        logo->setPixmap(picture.scaled(int(sy(180)), int(sy(180)), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
    welcomeColumn->addWidget(logo);
    _welcomeText = label(welcome, sy(20), 600, user_interface::colors::slate, "ChatWelcome");
    welcomeColumn->addWidget(_welcomeText);
    welcomeColumn->addStretch(2);
    _detail->addWidget(welcome);
    auto* open = new QWidget(_detail);
    auto* openColumn = new QVBoxLayout(open);
    openColumn->addStretch(1);
    _openTitle = label(open, sy(20), 600, user_interface::colors::grey900, "ChatOpenTitle");
    openColumn->addWidget(_openTitle);
    _openSubtitle = label(open, sy(14), 400, user_interface::colors::muted, "ChatOpenSubtitle");
    openColumn->addWidget(_openSubtitle);
    _openNote = label(open, sy(14), 400, user_interface::colors::muted, "ChatOpenNote");
    openColumn->addSpacing(int(sy(12)));
    openColumn->addWidget(_openNote);
    openColumn->addStretch(2);
    _detail->addWidget(open);
    row->addWidget(_detail, 7);

    connect(_list->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        _checkScroll();
        _checkBottom();
    });
    // Needed besides valueChanged: new rows or a resize can move the end of the list while the
    // scroll position stays the same.
    connect(_list->verticalScrollBar(), &QScrollBar::rangeChanged, this, [this] {
        _checkScroll();
        _checkBottom();
    });
    _floatingMotion = new QVariantAnimation(this);
    _floatingMotion->setDuration(320);
    // Each step only records the drop and lets the subclass move its control, so the frame needs
    // no pointer to that control.
    connect(_floatingMotion, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _floatingDrop = v.toDouble();
        _placeFloating();
    });
    connect(_list, &QListView::clicked, this,
            [this](const QModelIndex& index) { _onRowTapped(index.row()); });
    // Runs once all labels exist; it also creates the reload button of the empty view, which
    // _build leaves out.
    _refreshTexts();
    _setBody(Body::placeholder);
}

void ChatTabFrame::keepRoomFor(const QWidget* floating) {
    // The cast holds because _build creates _list as an EndSpacedListView; the member is only
    // declared with the base type.
    auto* list = static_cast<user_interface::EndSpacedListView*>(_list);
    // From the control's resting top edge to the list's lower edge, and a gap above it.
    const int restingTop = floating->y() - int(_floatingDrop);
    const int listBottom = _list->mapTo(listPane(), QPoint(0, _list->height())).y();
    const int room = floating->isVisible()
                         ? std::max(0, listBottom - restingTop + int(user_interface::sy(8)))
                         : 0;
    if (room != list->endSpace()) list->setEndSpace(room);
}

void ChatTabFrame::_checkBottom() {
    // The floating control slides away only while the end of a list that has no
    // further page is shown; scrolling back up brings it back.
    const QScrollBar* bar = _list->verticalScrollBar();
    // A list that fits without scrolling has a maximum of 0 and does not count as reached, so its
    // floating control stays.
    const bool reached = _noFurtherPage() && bar->maximum() > 0 && bar->value() >= bar->maximum();
    // Scroll signals arrive in quick succession; without this return each would restart the slide.
    if (reached == _bottomReached) return;
    _bottomReached = reached;
    _floatingMotion->stop();
    // Starts from the present drop, so turning back halfway continues from there instead of
    // jumping.
    _floatingMotion->setStartValue(_floatingDrop);
    _floatingMotion->setEndValue(reached ? user_interface::sy(100) + 75 : 0.0);
    _floatingMotion->start();
}

// The reload button, or while a reload is under way its bouncing dots in its place: the
// agent sees the list is being asked for again until the answer (or its failure) comes.
void ChatTabFrame::_buildRefreshButton() {
    // Builds the button in either form, so that both can be measured before one of them is put in
    // place.
    const auto make = [this](bool loading, QWidget* parent) {
        return new user_interface::MyIconButton(
            {.icon = user_interface::glyphs::refresh,
             .color = QColor::fromRgba(user_interface::colors::muted),
             .onTap = [this] { _askReload(); },
             .noBackground = true,
             .loading = loading},
            parent);
    };
    auto* refresh = make(_refreshing, _listPane);
    refresh->setObjectName(QStringLiteral("ChatListRefresh"));
    refresh->setCursor(Qt::PointingHandCursor);
    // The dots take the button's own place, which is wide enough for them: nothing beside
    // or under it moves, and no dot is cut.
    if (!_refresh) {
        // Only the first call measures: the other form is built without a parent, asked for its
        // size and deleted at the end of this block.
        const std::unique_ptr<QWidget> other(make(!_refreshing, nullptr));
        // Takes the larger width and the larger height separately: 24 by 24 and 36 by 20 give 36
        // by 24.
        _refreshSize = refresh->sizeHint().expandedTo(other->sizeHint());
    }
    refresh->setFixedSize(_refreshSize);
    if (_refresh) {
        // The tooltip is carried over because _refreshTexts sets it only on the button present at
        // that time.
        refresh->setToolTip(_refresh->toolTip());
        // replaceWidget hands back the layout item of the old button, which the caller has to
        // delete; the widget itself is not deleted with it.
        delete _refreshRow->replaceWidget(_refresh, refresh);
        // Deferred, since this can run inside the old button's own tap handler, by way of
        // _askReload and a state change that follows at once.
        _refresh->deleteLater();
    } else {
        _refreshRow->addWidget(refresh, 0, Qt::AlignVCenter);
    }
    _refresh = refresh;
}

void ChatTabFrame::_askReload() {
    // Set before the call, so that an outcome reported from within _onReload already finds it.
    _reloadAsked = true;
    _onReload();
}

void ChatTabFrame::_followReload(bool started, bool answered, bool failed) {
    // A reload shows until its answer; one that failed keeps the rows, and the agent hears
    // of it with the reload button back. A reload of an empty list asks for its first page
    // (no refreshing state): its failure is told all the same.
    if (started) {
        // A start wins over the other two arguments. From here the dots show until a later call
        // brings an answer or a failure.
        _reloading = true;
    } else if ((_reloading || _reloadAsked) && (answered || failed)) {
        // Either flag leads here: a reload of an empty list has only _reloadAsked set, yet its
        // failure gets the toast. A failure with neither flag set, such as that of an ordinary
        // load, shows none.
        _reloading = false;
        _reloadAsked = false;
        if (failed)
            user_interface::MyToast::show(ModuleLocalization::of(this).cannotLoadData,
                                          user_interface::MyToastType::fail);
    }
    _setRefreshing(_reloading);
}

void ChatTabFrame::_setRefreshing(bool refreshing) {
    // Called for every list state; an unchanged value must not rebuild the button, which would
    // start its dots afresh.
    if (_refreshing == refreshing) return;
    _refreshing = refreshing;
    _buildRefreshButton();
}

// Runs at build time, on a language change and before the empty view shows, so it must bear
// repeated calls.
void ChatTabFrame::_refreshTexts() {
    const auto& strings = ModuleLocalization::of(this);
    _refresh->setToolTip(strings.refreshF5);
    _welcomeText->setText(strings.welcomeToPelm);
    _openNote->setText(strings.conversationNotInThisVersion);
    // An empty list after a search says that nothing was found; without a search text it says
    // there are no messages.
    _emptyText = _searchText.isEmpty() ? strings.noMessage : strings.noMessageFound;
    _emptyLabel->setText(_emptyText);
    _search->input()->setPlaceholderText(strings.inputSearchKeywords);
    // The reload button carries its label in its parameters: built anew when the
    // language changes.
    const user_interface::Language language = user_interface::languageOf(this);
    // The same language keeps the present button, so showing the empty view again does not replace
    // it, possibly in the middle of its tap.
    if (_reload && _reloadLanguage == language) return;
    _reloadLanguage = language;
    if (_reload) {
        // Hidden at once, because deleteLater leaves the widget alive until control returns to the
        // event loop.
        _reload->hide();
        _reload->deleteLater();
    }
    user_interface::BoxButton::Params reload;
    reload.label = strings.reload;
    reload.onTap = [this] { _askReload(); };
    auto* button = new user_interface::BoxButton(reload, _empty);
    button->setObjectName(QStringLiteral("ChatListReload"));
    _reload = button;
    auto* column = qobject_cast<QVBoxLayout*>(_empty->layout());
    // Emptying the row frees its stretches and the item of the old button, but not the button,
    // which is already due for deletion.
    auto* reloadRow = qobject_cast<QHBoxLayout*>(column->itemAt(2)->layout());
    while (reloadRow->count() > 0) delete reloadRow->takeAt(0);
    reloadRow->addStretch(1);
    reloadRow->addWidget(button);
    reloadRow->addStretch(1);
}

// Asks for the pane's own hidden flag, so the answer also holds while the whole tab is off screen,
// when isVisible() would be false.
bool ChatTabFrame::listPaneShown() const { return !_listPane->isHidden(); }

QString ChatTabFrame::detailTitle() const {
    // Reads the title label even when a conversation's own screen covers it, since
    // _showConversation fills the label in either case.
    return _detail->currentIndex() >= 1 ? _openTitle->text() : QString();
}

void ChatTabFrame::_setStrip(QWidget* strip) {
    _strip = strip;
    // Position 1 lies between the search row and the body. A second strip would push the first one
    // down, not replace it.
    _listLayout->insertWidget(1, strip);
}

void ChatTabFrame::_setBody(Body body) {
    _bodyKind = body;
    // The search text may have changed since the last refresh, so the message is chosen anew
    // before the view appears.
    if (body == Body::empty) _refreshTexts();
    _bodyStack->setCurrentIndex(body == Body::list ? 0 : body == Body::placeholder ? 1 : 2);
}

// Hides the box alone; the reload button beside it stays within reach.
void ChatTabFrame::_setSearchVisible(bool visible) { _search->setVisible(visible); }

void ChatTabFrame::_setLoadingMore(bool loading) { _moreShimmer->setVisible(loading); }

void ChatTabFrame::_showWelcome() {
    _detail->setCurrentIndex(0);
    // Changing the page can change which pane a narrow window shows, so each method that switches
    // it ends with this call.
    _placePanes();
}

void ChatTabFrame::_showConversation(const QString& title, const QString& subtitle) {
    _openTitle->setText(title);
    _openSubtitle->setText(subtitle);
    _openSubtitle->setVisible(!subtitle.isEmpty());
    // Once the conversation's own screen is there, it stays in front.
    _detail->setCurrentIndex(_detail->count() > 2 ? 2 : 1);
    _placePanes();
}

void ChatTabFrame::_showConversationScreen(QWidget* screen) {
    // Only a new screen is added, and the stack then becomes its parent. The first one gets index
    // 2, where _showConversation looks for it.
    if (_detail->indexOf(screen) < 0) _detail->addWidget(screen);
    _detail->setCurrentWidget(screen);
    _placePanes();
}

void ChatTabFrame::_scrollToTop() {
    auto* bar = _list->verticalScrollBar();
    // There is nothing to animate when the list is off screen or already at the top.
    if (!_list->isVisible() || bar->value() == 0) {
        bar->setValue(0);
        return;
    }
    auto* slide = new QPropertyAnimation(bar, "value", this);
    // No start value is given, so the slide begins at the bar's current position; the animation
    // deletes itself when it stops.
    slide->setDuration(320);
    slide->setEasingCurve(QEasingCurve::InOutQuad);
    slide->setEndValue(0);
    slide->start(QAbstractAnimation::DeleteWhenStopped);
}

void ChatTabFrame::_checkScroll() {
    const auto* bar = _list->verticalScrollBar();
    // An empty model would otherwise count as being near its end and ask for a further page at
    // once. A short list with rows does go on, so pages are requested until the view can scroll.
    if (bar->maximum() <= 0 && _list->model() && _list->model()->rowCount() == 0) return;
    // At a scale of 1 and a maximum of 5000 this holds from 2952 on. It fires again on every
    // scroll step past that point, so _onNearEnd has to cope with repeated calls.
    if (bar->value() >= bar->maximum() - int(user_interface::sy(2048))) _onNearEnd();
}

void ChatTabFrame::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _placePanes();
}

void ChatTabFrame::_placePanes() {
    // A window too narrow for both panes shows one: the open conversation, or else the
    // list (the welcome view alone would leave the agent no way to any chat).
    const int listWidth = int(user_interface::sx(minListWidth));
    // At a scale of 1 both panes need 240 + 1 + 320 = 561 pixels; at 560 only one is shown.
    const bool wide = width() >= listWidth + 1 + int(user_interface::sx(minConversationWidth));
    // With a single pane the minimum is lifted, so the list can follow a window narrower than its
    // side-by-side width.
    _listPane->setMinimumWidth(wide ? listWidth : 0);
    const bool open = _detail->currentIndex() != 0;
    _listPane->setVisible(wide || !open);
    _divider->setVisible(wide);
    // In a narrow window this is the exact opposite of the list's condition, so one pane is always
    // left showing.
    _detail->setVisible(wide || open);
}

}  // namespace chatting

#include "moc_chat_tab_frame.cpp"
