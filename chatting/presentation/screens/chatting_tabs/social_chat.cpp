/*
 * Shows conversations in a list with a strip of form chips and a group chip floating over it, next
 * to the opened conversation. User actions, live MQTT messages and the return to the application
 * become events on SocialChatBloc; its states pass through _listen, for one-time reactions, and
 * then _render, which updates the model, the body, the form chips and the group chip. The group
 * chip is placed by hand, so a change of its text or of the pane ends in _placeChip. _chat holds
 * the open conversation, _showingSearch which list the model has.
 */
#include "chatting/presentation/screens/chatting_tabs/social_chat.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVariantAnimation>
#include <QWheelEvent>
#include <algorithm>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/localization/module_localization.h"
#include "chatting/presentation/screens/chatting_tabs/live_notice.h"
#include "chatting/presentation/screens/routes/chat_detail/conversation_pane.h"
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"
#include "chatting/presentation/widgets/list/social/social_chat_groups.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/widgets/lists/reading_place.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace chatting {

using user_interface::sx;
using user_interface::sy;

// ------------------------------------------------------------------ chips

namespace {

// The form strip moves with the wheel (either direction scrolls it sideways) and with a
// drag anywhere on it; a drag longer than a few pixels is not a tap on a chip.
class StripScroller : public QObject {
  public:
    // Needs the strip's widget to be set already, or that widget gets no filter. The strip owns
    // this object, and chips added later are picked up by ChildAdded.
    explicit StripScroller(QScrollArea* strip) : QObject(strip), _strip(strip) {
        strip->viewport()->installEventFilter(this);
        if (strip->widget()) strip->widget()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Only the events below touch the strip (others come while it is being destroyed).
        const auto bar = [this] { return _strip->horizontalScrollBar(); };
        switch (event->type()) {
            // The event comes while the child is still being constructed, so it is asked no more
            // than whether it is a widget, not whether it is a FormChip.
            case QEvent::ChildAdded:
                // every chip of the strip takes part in the drag
                if (watched == _strip->widget())
                    if (auto* child = static_cast<QChildEvent*>(event)->child();
                        child && child->isWidgetType())
                        child->installEventFilter(this);
                return false;
            case QEvent::Wheel: {
                auto* wheel = static_cast<QWheelEvent*>(event);
                const QPoint d = wheel->angleDelta();
                // The stronger axis wins. At value 100 a wheel step of (0, -120) moves the bar to
                // 160; with nothing to scroll the event is left to others.
                const int step = std::abs(d.x()) > std::abs(d.y()) ? d.x() : d.y();
                if (step == 0 || bar()->maximum() == 0) return false;
                bar()->setValue(bar()->value() - step / 2);
                return true;
            }
            case QEvent::MouseButtonPress: {
                auto* press = static_cast<QMouseEvent*>(event);
                if (press->button() != Qt::LeftButton) return false;
                // Global coordinates, because a chip moves with the strip during the drag and a
                // position inside it would shift too. The press goes on to the chip, which may
                // still be tapped.
                _pressX = press->globalPosition().x();
                _startValue = bar()->value();
                _dragging = false;
                return false;
            }
            case QEvent::MouseMove: {
                auto* move = static_cast<QMouseEvent*>(event);
                if (!(move->buttons() & Qt::LeftButton)) return false;
                const double dx = move->globalPosition().x() - _pressX;
                // Below the drag distance the move goes on to the chip; once past it, _dragging
                // stays set, so coming back near the start still scrolls.
                if (!_dragging && std::abs(dx) < QApplication::startDragDistance()) return false;
                _dragging = true;
                // Counted from the start of the drag, so steps do not add up errors: a press at x
                // 300 with the bar at 40, moved to x 260, gives dx -40 and value 80.
                bar()->setValue(std::clamp(int(_startValue - dx), 0, bar()->maximum()));
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (_dragging) {
                    _dragging = false;
                    // the chip under the pointer is not tapped by the end of a drag
                    if (watched != _strip->viewport()) {
                        // The chip got the press but will not see this release: setDown(false)
                        // ends its pressed look, and eating the event keeps clicked from being
                        // emitted.
                        if (auto* b = qobject_cast<QAbstractButton*>(watched)) b->setDown(false);
                        return true;
                    }
                }
                return false;
            default:
                return false;
        }
    }

  private:
    QScrollArea* _strip;
    double _pressX = 0;
    int _startValue = 0;
    bool _dragging = false;
};

}  // namespace

FormChip::FormChip(const ConversationForm& form, bool current, QWidget* parent)
    : QAbstractButton(parent), _form(form), _current(current) {
    setObjectName(QStringLiteral("FormChip_") + form.form);
    setText(form.label);
    setCursor(Qt::PointingHandCursor);
    setFont(user_interface::interFont(sy(14), current ? 600 : 400));
}

QSize FormChip::sizeHint() const {
    return QSize(fontMetrics().horizontalAdvance(text()) + int(sx(28)), int(sy(34)));
}

void FormChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The inset leaves room for the dot of the default form, which is centred on the right edge
    // and rises above the top: at a diameter of 7 it sticks out 3.5 to the right, within 6, and
    // about 2.3 upwards, within 4.
    const QRectF box = QRectF(rect()).adjusted(1, 4, -6, -1);
    if (_current) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(user_interface::colors::amberLight));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
    p.setPen(QColor::fromRgba(user_interface::colors::grey900));
    p.drawText(box, Qt::AlignCenter, text());
    if (_form.isDefault) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(user_interface::colors::brand));
        const double d = sy(7);
        p.drawEllipse(QRectF(box.right() - d / 2, box.top() - d / 3, d, d));
    }
}

GroupChip::GroupChip(QWidget* parent) : QAbstractButton(parent) {
    setObjectName(QStringLiteral("GroupChip"));
    setCursor(Qt::PointingHandCursor);
    setFont(user_interface::interFont(sy(14), 600));
}

void GroupChip::setGroup(const ConversationGroup& group) {
    _group = group;
    // The All group is built here under its Vietnamese name; it is shown in the
    // interface language. A real group shows the name the server gave it.
    setText(group.id == -1 ? ModuleLocalization::of(this).allGroupsChip : QString(group.name));
    updateGeometry();
    adjustSize();
    // The counter is not part of the button's text, so a new count under the same name needs this
    // repaint asked for.
    update();
}

QString GroupChip::counterText() const {
    // Counts are text here: "3" not replied of "12" gives "3/12", and a total of "0" gives no
    // counter at all.
    if (_group.stat.totalCount == QLatin1String("0")) return {};
    return _group.stat.totalNotReplied + QLatin1Char('/') + _group.stat.totalCount;
}

void GroupChip::setMaxWidth(int width) {
    if (width == _maxWidth) return;
    _maxWidth = width;
    updateGeometry();
}

// The one place that measures the chip: sizeHint uses it for the wanted size and paintEvent for
// the drawn rectangles, so both must keep calling it or the text leaves its box.
GroupChip::Layout GroupChip::layoutFor(int maxWidth) const {
    const QFontMetrics fm(font());
    const int pad = int(sx(16));
    const int vpad = int(sy(8));
    const int gap = int(sx(8));
    const int lineHeight = int(sy(24));
    const QString counter = counterText();
    const QSize pill = counter.isEmpty()
                           ? QSize()
                           : QSize(fm.horizontalAdvance(counter) + int(sx(16)), lineHeight);
    // A width of 0 or less means no limit. The padding is taken off both sides, and at least 1 px
    // stays for a very narrow chip.
    const int inner = std::max(1, (maxWidth > 0 ? maxWidth : QWIDGETSIZE_MAX / 2) - 2 * pad);
    const int nameWidth = std::min(fm.horizontalAdvance(text()) + 1, inner);
    const QRect wrapped = fm.boundingRect(QRect(0, 0, nameWidth, 100000), Qt::TextWordWrap, text());
    const int nameHeight = std::max(lineHeight, wrapped.height());
    Layout l;
    l.name = QRect(pad, vpad, nameWidth, nameHeight);
    int width = nameWidth;
    int height = nameHeight;
    if (!pill.isEmpty()) {
        // With pad 16, gap 8 and inner 200, a name of 120 and a counter of 50 need 178 and share a
        // line, making the chip 210 wide; a name of 160 needs 218, so the counter goes below.
        if (nameWidth + gap + pill.width() <= inner) {
            // one line: the counter beside the name's last line
            l.counter = QRect(QPoint(pad + nameWidth + gap, vpad + nameHeight - lineHeight), pill);
            width = nameWidth + gap + pill.width();
        } else {
            l.counter = QRect(QPoint(pad, vpad + nameHeight + int(sy(4))), pill);
            width = std::max(nameWidth, pill.width());
            height = nameHeight + int(sy(4)) + lineHeight;
        }
    }
    l.size = QSize(width + 2 * pad, height + 2 * vpad);
    return l;
}

QSize GroupChip::sizeHint() const { return layoutFor(_maxWidth).size; }

void GroupChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setOpacity(isDown() ? 0.6 : 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(user_interface::colors::brand));
    const double radius = std::min(height() / 2.0, sy(20));
    p.drawRoundedRect(rect(), radius, radius);
    // Laid out at the width really given. A hint of 210 leaves 178 inside, just what name 120, gap
    // 8 and counter 50 take, so the arrangement measured is the one drawn.
    const Layout l = layoutFor(width());
    p.setPen(Qt::white);
    p.drawText(l.name, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
    const QString counter = counterText();
    if (!counter.isEmpty()) {
        const QRect pill = l.counter.adjusted(0, int(sy(2)), 0, -int(sy(2)));
        p.setBrush(Qt::white);
        p.setPen(Qt::NoPen);
        p.drawRoundedRect(pill, pill.height() / 2.0, pill.height() / 2.0);
        p.setPen(QColor::fromRgba(user_interface::colors::brand));
        p.drawText(pill, Qt::AlignCenter, counter);
    }
}

// ------------------------------------------------------------------ tab

SocialChat::SocialChat(QWidget* parent) : ChatTabFrame(parent) {
    setObjectName(QStringLiteral("SocialChat"));
    // The strip, the model and the group chip have to exist before the first _render below, which
    // uses them without a test.
    auto& scope = foundation::Scope::of(this);
    _bloc = scope.findOrBuild<SocialChatBloc>();
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>())
        _myUserId = auth::informationOf(auth->state()).id;

    auto* strip = new QScrollArea(this);
    strip->setObjectName(QStringLiteral("FormStrip"));
    strip->setFrameShape(QFrame::NoFrame);
    strip->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setWidgetResizable(true);
    strip->setFixedHeight(int(sy(38)));
    auto* chips = new QWidget(strip);
    chips->setAutoFillBackground(true);
    QPalette wp = chips->palette();
    wp.setColor(QPalette::Window, Qt::white);
    chips->setPalette(wp);
    _chips = new QHBoxLayout(chips);
    _chips->setContentsMargins(0, 0, 0, 0);
    _chips->setSpacing(int(sx(4)));
    // This stretch stays last and pushes the chips to the left; _renderForms inserts them before
    // it.
    _chips->addStretch(1);
    strip->setWidget(chips);
    // Comes after setWidget, since the scroller takes its filter target from the strip.
    new StripScroller(strip);
    _strip = strip;
    _setStrip(strip);

    _model = new ConversationListModel(this);
    _delegate = new ConversationRowDelegate(
        user_interface::Scale::current(), [this] { return _chat.id; }, listView());
    listView()->setModel(_model);
    // A live row put first never moves the rows the agent is reading.
    new user_interface::ReadingPlace(listView());
    listView()->setItemDelegate(_delegate);

    _chip = new GroupChip(listPane());
    // The pane is laid out again after this tab's own resize (its width follows the
    // window): the chip follows the pane.
    listPane()->installEventFilter(this);
    connect(_chip, &QAbstractButton::clicked, this,
            [this] { SocialChatGroups::showSocialChatGroups(this, _bloc); });

    if (_bloc) {
        _render(_bloc->state());
        _bloc->listen(this, [this](const SocialChatState& state) {
            // _listen goes first, so a cleared search text or a closed conversation is settled
            // before the rows are drawn.
            _listen(state);
            _render(state);
        });
    }
    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>()) {
        mqtt->listen(this, [this](const core::MQTTState& state) {
            const auto* message = std::get_if<core::MQTTMessageSocialChat>(&state);
            if (!message) return;
            const auto& live = message->model;
            // An event counts when its userId or its `from` is this user. An unknown id, below 0,
            // lets none through.
            if (_myUserId < 0 || (live.userId != _myUserId && live.data.from != _myUserId)) return;
            // Only the conversation's own row is asked for (its filters decide whether
            // it is listed); page 1 is not reloaded for one row.
            if (_bloc && live.data.data.conversationId > 0)
                _bloc->add(RefreshSocialChatWithIdEvent{live.data.data.conversationId});
            else
                refresh();
            showLiveNotice(live.data.data.senderName, live.data.data.content);
        });
    }
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
        if (s != Qt::ApplicationActive) return;
        _scrollToTop();
        refresh();
    });
}

QList<FormChip*> SocialChat::formChips() const { return _strip->findChildren<FormChip*>(); }

// Repeats the search when there is search text, unless one is loading, and otherwise reloads the
// plain list. In all of these cases the groups are asked for as well.
void SocialChat::refresh() {
    if (!_bloc) return;
    if (!searchText().isEmpty()) {
        if (!_bloc->is<SearchSocialChatLoading>())
            _bloc->add(SearchSocialChatEvent{searchText(), true});
    } else if (_bloc->is<SocialChatRefreshing>()) {
        // A refresh already running may have asked before the news: one more follows it.
        _refreshAgain = true;
    } else {
        _bloc->add(RefreshSocialChatEvent{});
    }
    // The group counters follow the list.
    _bloc->add(GetGroupsSocialChatEvent{});
}

void SocialChat::_onSearch(const QString& text) {
    _refreshTexts();
    if (_bloc) _bloc->add(SearchSocialChatEvent{text, true});
}

void SocialChat::_onSearchEdited(const QString& text) {
    if (_bloc) _bloc->add(LocalSearchSocialChatEvent{text});
}

void SocialChat::_onNearEnd() {
    if (!_bloc) return;
    if (!searchText().isEmpty())
        _bloc->add(SearchSocialChatEvent{searchText(), false});
    else
        _bloc->add(GetSocialChatEvent{});
}

void SocialChat::_onReload() { refresh(); }

void SocialChat::_retranslate() {
    listView()->viewport()->update();
    // Setting the same group again takes the name in the new language; its width may differ, so
    // the chip is placed anew.
    _chip->setGroup(_chip->group());
    _placeChip();
}

void SocialChat::_onRowTapped(int row) {
    if (row < 0 || row >= _model->size()) return;
    openConversation(_model->at(row));
}

void SocialChat::openConversation(const ConversationInfo& chat) {
    _chat = chat;
    const QString subtitle = chat.oaName.isEmpty() ? chat.customerName : chat.oaName;
    _showConversation(chat.name, subtitle);
    if (_detailScreen) {
        _detailScreen->reloadWithNewChat(chat);
    } else {
        _detailScreen = new SocialChatDetail(chat, this);
        // Back to the list (the only way to it in a narrow window); a take or a block that
        // closes the conversation does the same.
        auto* back = new QToolButton(_detailScreen->pane());
        back->setObjectName(QStringLiteral("conversationBack"));
        back->setText(user_interface::symbols::leftArrow());
        back->setAutoRaise(true);
        _detailScreen->pane()->headerActions()->insertWidget(0, back);
        connect(back, &QToolButton::clicked, this, [this] { _showWelcome(); });
        connect(_detailScreen, &SocialChatDetail::closeRequested, this, [this] { _showWelcome(); });
    }
    _showConversationScreen(_detailScreen);
    listView()->viewport()->update();
}

void SocialChat::_renderForms(const SocialChatData& d) {
    // Reached on each state, so chips are rebuilt only if the forms or the chosen one differ.
    // Otherwise a live message would replace a chip in the middle of a press or drag.
    if (d.forms == _shownForms && d.currentForm.form == _shownForm) return;
    _shownForms = d.forms;
    _shownForm = d.currentForm.form;
    for (FormChip* chip : formChips()) delete chip;
    // Deleting the old chips took them out of the layout and left the stretch, so counting from 0
    // puts the new ones in order before it.
    int at = 0;
    // No form chosen yet: the list is the server's default form.
    QString current = d.currentForm.form;
    if (current.isEmpty())
        for (const auto& form : d.forms)
            if (form.isDefault) {
                current = form.form;
                break;
            }
    for (const auto& form : d.forms) {
        auto* chip = new FormChip(form, form.form == current, _chips->parentWidget());
        // `form` is captured by value, as the chip outlives the state it was built from.
        connect(chip, &QAbstractButton::clicked, this, [this, form] {
            if (_bloc) _bloc->add(ChooseFormSocialChatEvent{form});
        });
        _chips->insertWidget(at++, chip);
    }
}

void SocialChat::_render(const SocialChatState& state) {
    const SocialChatData& d = socialChatData(state);
    const bool showSearch = !d.chatListSearch.empty();
    const auto& rows = showSearch ? d.chatListSearch : d.chatList;
    // A state that leaves the rows as they were (the very same shared rows) changes
    // nothing in the model.
    if (showSearch != _showingSearch) {
        // Going into or out of search replaces the rows as a whole. lastPutFirst belongs to the
        // chat list, so the search rows are shown with null.
        _showingSearch = showSearch;
        _model->setRows(rows);
    } else {
        _model->show(rows, showSearch ? nullptr : &d.lastPutFirst);
    }
    // A loaded search without hits comes first, or the chats still held would show as the list. An
    // empty chat list is a placeholder while loading and the empty body after that.
    if (std::holds_alternative<SearchSocialChatLoaded>(state) && d.chatListSearch.empty())
        _setBody(Body::empty);
    else if (d.chatList.empty() && std::holds_alternative<SocialChatLoading>(state))
        _setBody(Body::placeholder);
    else if (d.chatList.empty())
        _setBody(Body::empty);
    else
        _setBody(Body::list);
    _setLoadingMore(std::holds_alternative<SearchSocialChatLoading>(state) ||
                    (std::holds_alternative<SocialChatLoading>(state) && !d.chatList.empty()));
    _renderForms(d);
    _chip->setGroup(d.currentGroup);
    _placeChip();
    _checkBottom();
}

void SocialChat::_listen(const SocialChatState& state) {
    _followReload(std::holds_alternative<SocialChatRefreshing>(state),
                  std::holds_alternative<SocialChatLoaded>(state) ||
                      std::holds_alternative<SearchSocialChatLoaded>(state),
                  std::holds_alternative<SocialChatError>(state) ||
                      std::holds_alternative<SearchSocialChatError>(state));
    if (_refreshAgain && (std::holds_alternative<SocialChatLoaded>(state) ||
                          std::holds_alternative<SocialChatError>(state))) {
        _refreshAgain = false;
        refresh();
    }
    const SocialChatData& d = socialChatData(state);
    // An emptied list ends the server search: the next refresh is a plain one.
    if (d.chatList.empty() && !searchText().isEmpty()) {
        _setSearchText(QString());
        _refreshTexts();
    }
    if (std::holds_alternative<SearchSocialChatLoaded>(state) && d.chatListSearch.empty() &&
        !d.chatList.empty())
        _scrollToTop();
    // The list holder tells the outcome of a block; the panel only lets the conversation go.
    if (const auto* done = std::get_if<BlockSocialChatDone>(&state)) {
        // Another conversation may have been blocked; the open one then stays. Resetting _chat
        // also takes its id away from the delegate.
        if (_chat.id == done->chat.id) {
            _chat = ConversationInfo{};
            _showWelcome();
        }
    }
}

void SocialChat::resizeEvent(QResizeEvent* event) {
    ChatTabFrame::resizeEvent(event);
    // Placed here for the window's new width, which caps the chip, and again by eventFilter when
    // the pane itself has been resized.
    _placeChip();
}

bool SocialChat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == listPane() && event->type() == QEvent::Resize) _placeChip();
    return ChatTabFrame::eventFilter(watched, event);
}

void SocialChat::_placeChip() {
    if (!_chip) return;
    const QWidget* pane = listPane();
    const int margin = int(sy(16));
    // At most half the window wide, and inside the pane.
    const int widest = std::max(int(sx(120)), pane->width() - 2 * margin);
    // With scale factors of 1, a 1200 px window and a 360 px pane give min(600, 328) = 328; a 400
    // px window filled by the pane gives min(200, 368) = 200. The lower bound of 120 keeps a very
    // narrow pane from giving a width near or below 0.
    _chip->setMaxWidth(std::min(window()->width() / 2, widest));
    const QSize hint = _chip->sizeHint();
    _chip->setGeometry(pane->width() - margin - hint.width(),
                       pane->height() - margin - hint.height() + int(floatingDrop()), hint.width(),
                       hint.height());
    _chip->raise();
    // Last, so that the room kept matches the chip's final place.
    keepRoomFor(_chip);
}

bool SocialChat::_noFurtherPage() const {
    if (!_bloc) return false;
    // Each list has its own end: a finished chat list says nothing about the search results.
    const auto& d = _bloc->data();
    return _showingSearch ? d.searchReachedMax : d.hasReachedMax;
}

}  // namespace chatting

#include "moc_social_chat.cpp"
