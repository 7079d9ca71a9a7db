/*
 * Shows a home screen in which a greeting header collapses as the content under it scrolls, with
 * counters, a function grid, charts and a floating create button. The constructor builds the
 * lasting widgets once, subscribes to the blocs, and then runs every render method for a first
 * fill. After that the listeners call the same render methods again, so each must cope with absent
 * data and with being repeated. Permissions read from the authentication state decide which
 * sections show. Ticket and task changes announced through the app bloc lead to refresh events,
 * and drawing is left to the listeners.
 */
#include "dashboard/presentation/screens/routes/main/home_main.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/base/core_controller.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "dashboard/presentation/blocs/booking_items/booking_items_bloc.h"
#include "dashboard/presentation/blocs/order/order_items_bloc.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/widgets/charts/task_chart.h"
#include "dashboard/presentation/widgets/dashboard_style.h"
#include "dashboard/presentation/widgets/sticky_header_area.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/presentation/widgets/sip/sip_status_text.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

using user_interface::sx;
using user_interface::sy;

// Function keys are appended to this path as picture names, so a new key in the permission list
// needs a picture of the same name here.
const QString kIcons = QStringLiteral("assets/icons/solar_broken_line_icons/");

// A white tile with rounded corners; a tap anywhere no inner control takes opens its target.
class Card : public user_interface::Pressable {
  public:
    explicit Card(QWidget* parent) : Pressable(parent) {}

  protected:
    // The press feedback reaches the tile as an opacity that must be set before the fill. It fades
    // the white face alone, since the labels inside are child widgets that paint themselves. The
    // corners outside the path stay unpainted and show the page's grey.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 16, 16);
        p.setOpacity(faceOpacity());
        p.fillPath(path, Qt::white);
    }
};

// The orange block of the greeting header.
class OrangeBlock : public user_interface::Pressable {
  public:
    // Feedback is turned off because the block paints at full strength whatever its press state; a
    // tap still runs the action set on it.
    explicit OrangeBlock(QWidget* parent) : Pressable(parent) {
        setFeedback(user_interface::PressFeedback::none);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(style::headerOrange));
    }
};

// The colour goes in through the WindowText role, which QLabel uses for its text. The header fades
// its greeting and title by changing that same role later.
QLabel* label(QWidget* parent, double size, int weight, QColor colour = Qt::black) {
    auto* l = new QLabel(parent);
    l->setFont(user_interface::interFont(size, weight));
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    return l;
}

// Looks the bloc up from the widget's own scope. The result can be null, and each caller tests it
// before use.
auth::AuthenticationBloc* authOf(QWidget* w) {
    return foundation::Scope::of(w).findOrBuild<auth::AuthenticationBloc>();
}

// The fallback is static because a reference is returned: a local object would be gone before the
// caller read it. With no authentication bloc the callers get a default-constructed set of
// permissions, so they need no null test of their own.
const auth::PermissionsChecker& checker(QWidget* w) {
    static const auth::PermissionsChecker none;
    auto* a = authOf(w);
    return a ? auth::checkerOf(a->state()) : none;
}

// Two keys differ from the name of their string: "campaign" uses `program` and "booking" uses
// `reservation`. The last return takes "check_in" and also every key not listed above it, so a new
// function needs its own line here or it will be labelled as check-in.
QString functionLabel(const QString& key, const user_interface::DashboardStrings& t) {
    if (key == QLatin1String("task")) return t.task;
    if (key == QLatin1String("customer")) return t.customer;
    if (key == QLatin1String("campaign")) return t.program;
    if (key == QLatin1String("contract")) return t.contract;
    if (key == QLatin1String("order")) return t.order;
    if (key == QLatin1String("product")) return t.product;
    if (key == QLatin1String("booking")) return t.reservation;
    return t.checkIn;
}

}  // namespace

HomeMain::HomeMain(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HomeMain"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(style::pageGrey));
    setPalette(pal);
    QWidget* header = _buildHeader();
    QWidget* content = _buildContent();
    // Header and content must both exist before this line, and the page before the two connections
    // below.
    _page = new StickyHeaderArea(header, content, sy(60), this);
    connect(_page, &StickyHeaderArea::progressChanged, this,
            [this](double p) { _renderHeader(p); });
    // At the end of the scroll the floating button gets an offset of sy(100) + 75, and it returns
    // to 0 as soon as the end is left. The test is needed because there is no button for a user
    // without any create permission.
    connect(_page, &StickyHeaderArea::atEndChanged, this, [this](bool atEnd) {
        if (_utils) _utils->setOffset(atEnd ? sy(100) + 75 : 0);
    });

    // Every lookup in this scope may give null, and the matching section then simply goes without
    // its events or updates.
    auto& scope = foundation::Scope::of(this);
    // The option lists of the ticket and task forms and of the task filter.
    if (auto* ticketItems = scope.findOrBuild<TicketItemsBloc>())
        ticketItems->add(GetTicketItemsEvent{});
    if (auto* taskItems = scope.findOrBuild<TaskItemsBloc>()) taskItems->add(GetTaskItemsEvent{});
    // The choice lists of the order and reservation forms and of the catalogue's filter.
    if (auto* orderItems = scope.findOrBuild<OrderItemsBloc>())
        orderItems->add(GetOrderItemsEvent{});
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
    // g++ 12 at -O3 takes the event variant's other alternatives for uninitialised here (a
    // false -Wmaybe-uninitialized in the variant's move into the queue).
    if (auto* bookingItems = scope.findOrBuild<BookingItemsBloc>())
        bookingItems->add(GetBookingItemsEvent{});
#pragma GCC diagnostic pop
    // The counters and the chart are fetched again whenever this screen opens.
    if (auto* old = scope.findOrBuild<core::DashboardOldBloc>()) {
        old->add(core::FetchDashboardOld{});
        // Both the counters and the task chart read this bloc's data, so one state change redraws
        // both. The chart method returns early when its total is unchanged, which keeps the
        // repeated calls cheap.
        old->listen(this, [this](const core::DashboardOldState&) {
            _renderNumberStatistic();
            _renderTaskChart();
        });
    }
    if (auto* preloads = scope.findOrBuild<core::PreloadsBloc>())
        preloads->listen(this, [this](const core::PreloadsState&) {
            // The banner depends on the SIP account held in the preloaded data.
            _renderBanner();
            _renderKPIChart();
        });
    if (auto* auth = authOf(this))
        auth->listen(this, [this](const auth::AuthenticationState&) {
            // A new state can change the name as well as the permissions, so nearly every section
            // is drawn again. The stored progress is passed rather than 0, or a header already
            // collapsed by scrolling would spring back to its expanded look.
            _renderHeader(_progress);
            _renderNumberStatistic();
            _renderFunction();
            _renderTaskChart();
            _renderKPIChart();
            _utilsBuilder();
        });
    if (auto* app = scope.findOrBuild<core::AppBloc>())
        app->listen(this, [this](const core::AppState& s) {
            // Just these six ticket and task states ask for new figures; other app states pass
            // without a request.
            if (std::holds_alternative<core::UpdatedTicket>(s) ||
                std::holds_alternative<core::MyCreatedTicket>(s) ||
                std::holds_alternative<core::TicketRefreshed>(s) ||
                std::holds_alternative<core::TicketInfoUpdated>(s) ||
                std::holds_alternative<core::TaskInfoUpdated>(s) ||
                std::holds_alternative<core::TaskCreated>(s))
                _updateStatistic();
        });
    // The methods called here set their texts from the current strings each time they run, which
    // is what makes a language switch show on the open screen.
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        _renderHeader(_progress);
        _renderNumberStatistic();
        _renderFunction();
        _renderKPIChart();
        _utilsBuilder();
    });
    // This first pass draws from whatever the blocs already hold, without waiting for a state to
    // arrive. It has to follow both build methods, because the render methods use their labels and
    // cards without null tests.
    _renderHeader(0);
    _renderBanner();
    _renderNumberStatistic();
    _renderFunction();
    _renderTaskChart();
    _renderKPIChart();
    _utilsBuilder();
}

// Creates the header's widgets but leaves greeting, title and colours to `_renderHeader`, which
// must run before the header has any text.
QWidget* HomeMain::_buildHeader() {
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("HomeMainHeader"));
    header->setAttribute(Qt::WA_TransparentForMouseEvents, false);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(0, 0, 0, 0);
    auto* block = new OrangeBlock(header);
    _headerBlock = block;
    // `_page` is not yet set while the header is being built. Capturing `this` defers the read to
    // the moment of the tap, when the page exists.
    block->setOnTap([this] { _page->scrollToTop(); });
    auto* row = new QHBoxLayout(block);
    row->setContentsMargins(int(sx(8)), int(sy(8)), int(sx(16)), int(sy(12)));
    auto* back =
        new user_interface::MyIconButton({.icon = user_interface::glyphs::back,
                                          .color = QColor(Qt::white),
                                          .onTap =
                                              [this] {
                                                  if (auto* nav = foundation::Navigator::of(this))
                                                      nav->pop();
                                              },
                                          .size = sy(22)},
                                         block);
    back->setObjectName(QStringLiteral("HomeMainBack"));
    row->addWidget(back, 0, Qt::AlignTop);
    auto* texts = new QVBoxLayout;
    _greeting = label(block, sy(14), 500, Qt::white);
    _title = label(block, sy(20), 700, Qt::white);
    _title->setObjectName(QStringLiteral("HomeMainTitle"));
    // An ignored horizontal size hint keeps a long name from widening the header; the label takes
    // the width the row has left.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(_greeting);
    texts->addWidget(_title);
    row->addLayout(texts, 1);
    auto* a = authOf(this);
    const auth::Authentication user = a ? auth::informationOf(a->state()) : auth::Authentication{};
    // The tag is made from this widget's address, so two home screens alive at once have different
    // tags. The avatar and the profile opened from it are given the same value.
    const QVariant tag = QString::number(quintptr(this));
    _avatar = new user_interface::MyNetworkAvatar({.sy = [](double v) { return sy(v); },
                                                   .url = user.avatar,
                                                   .heroTag = tag,
                                                   .name = user.fullName,
                                                   .size = sy(40)},
                                                  block);
    _avatar->setObjectName(QStringLiteral("HomeMainAvatar"));
    _avatar->setCursor(Qt::PointingHandCursor);
    _avatar->installEventFilter(this);
    row->addWidget(_avatar, 0, Qt::AlignTop);
    // A transparent press area lies over the picture at its largest size, sy(40). As a child of
    // the avatar it is clipped when the avatar shrinks to sy(32), so it never takes taps outside
    // the picture.
    auto* openProfile = new user_interface::Pressable(_avatar);
    openProfile->setGeometry(0, 0, int(sy(40)), int(sy(40)));
    // `user` and `tag` are captured by value because both are locals that end with this method.
    // When no core controller is registered, the tap does nothing.
    openProfile->setOnTap([this, user, tag] {
        if (auto* core = foundation::Locator::instance().tryGet<core::CoreController>())
            core->onViewUserDetail(this, user.avatar, user.fullName, user.id, user.username, tag);
    });
    column->addWidget(block);
    return header;
}

// Progress runs from 0, fully expanded, to 1, collapsed. At 0.5 the greeting and the name are half
// transparent and the avatar side is sy(36); at 1 the greeting is invisible and the side is
// sy(32). The value is stored so that state and language changes can redraw the header at its
// present scroll position.
void HomeMain::_renderHeader(double progress) {
    _progress = progress;
    const auto& t = ModuleLocalization::of(this);
    auto* a = authOf(this);
    const QString name = a ? auth::informationOf(a->state()).fullName : QString();
    _greeting->setText(t.welcome + QLatin1Char(','));
    QPalette gp = _greeting->palette();
    gp.setColor(QPalette::WindowText,
                user_interface::withOpacity(user_interface::colors::white, 1 - progress));
    _greeting->setPalette(gp);
    // The name has faded almost to nothing just before 1, so swapping it for the centred screen
    // title at full opacity does not look like a jump from one text to another.
    const bool collapsed = progress >= 1.0;
    _title->setText(collapsed ? t.dashboard : name);
    _title->setAlignment(collapsed ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter);
    QPalette tp = _title->palette();
    tp.setColor(QPalette::WindowText, user_interface::withOpacity(user_interface::colors::white,
                                                                  collapsed ? 1.0 : 1 - progress));
    _title->setPalette(tp);
    const int side = int(sy(40 - 8 * progress));
    _avatar->setFixedSize(side, side);
    _avatar->setContentsMargins(0, int(sy(6) * progress), 0, 0);
}

// Builds the sections in their order from top to bottom. Those whose contents change are left
// empty here, and the render methods fill them.
QWidget* HomeMain::_buildContent() {
    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("HomeMainContent"));
    content->setAutoFillBackground(false);
    _column = new QVBoxLayout(content);
    _column->setContentsMargins(int(sx(16)), int(sy(150)), int(sx(16)), 75);
    _column->setSpacing(int(sy(16)));
    // An empty slot holds the banner's place at the top of the column, so a banner can come and go
    // later without an index into the layout. While the slot is hidden, the layout gives it no
    // height and no spacing.
    _bannerSlot = new QWidget(content);
    auto* bannerLayout = new QVBoxLayout(_bannerSlot);
    bannerLayout->setContentsMargins(0, 0, 0, 0);
    _column->addWidget(_bannerSlot);

    const auto& t = ModuleLocalization::of(this);
    _counters = new QWidget(content);
    _counters->setObjectName(QStringLiteral("HomeMainCounters"));
    auto* counters = new QHBoxLayout(_counters);
    counters->setContentsMargins(0, 0, 0, 0);
    counters->setSpacing(int(sx(16)));
    // Makes one counter card and hands its changeable labels back through `badge` and `right`.
    // `badge` must point to a label pointer, while a null `right` means a card without the large
    // number, as for tickets.
    const auto card = [&](const QString& name, const QString& icon, QRgb accent,
                          const QString& text, QLabel** badge, QLabel** right) {
        auto* c = new Card(_counters);
        c->setObjectName(name);
        auto* v = new QVBoxLayout(c);
        v->setContentsMargins(16, 12, 16, 12);
        auto* top = new QHBoxLayout;
        top->addWidget(new user_interface::SameColorIconButton(
            {.image = icon, .color = QColor::fromRgba(accent)}, c));
        top->addStretch(1);
        if (right) {
            *right = label(c, sy(24), 600);
            top->addWidget(*right);
        }
        v->addLayout(top);
        auto* bottom = new QHBoxLayout;
        bottom->addWidget(label(c, sy(15), 600));
        // The caption is fetched back as item 0 of the bottom row, so it must remain the first
        // thing added there; otherwise the cast would be applied to something that is not a label.
        static_cast<QLabel*>(bottom->itemAt(0)->widget())->setText(text);
        bottom->addStretch(1);
        *badge = label(c, sy(13), 700, QColor::fromRgba(accent));
        bottom->addWidget(*badge);
        v->addLayout(bottom);
        // Equal stretch shares the row between the two cards. When permissions hide one, the other
        // takes the whole width.
        counters->addWidget(c, 1);
        return c;
    };
    _ticketCard = card(QStringLiteral("HomeMainTicketCard"), kIcons + "ticket.png",
                       style::ticketAccent, t.request, &_ticketBadge, nullptr);
    static_cast<Card*>(_ticketCard)->setOnTap([this] { routes::ticketList(this); });
    // With a preset of its own the badge takes its taps (else they fall to the card).
    _ticketBadge->installEventFilter(this);
    _taskCard = card(QStringLiteral("HomeMainTaskCard"), kIcons + "calendar.png", style::taskAccent,
                     t.taskSchedule, &_taskBadge, &_incomplete);
    static_cast<Card*>(_taskCard)->setOnTap([this] { routes::taskCalendar(this); });
    _column->addWidget(_counters);

    _gridHost = new QWidget(content);
    _gridHost->setObjectName(QStringLiteral("HomeMainFunctions"));
    _grid = new QGridLayout(_gridHost);
    _grid->setContentsMargins(0, 0, 0, 0);
    _grid->setVerticalSpacing(int(sy(24)));
    _column->addWidget(_gridHost);

    _chartCard = new Card(content);
    _chartCard->setObjectName(QStringLiteral("HomeMainChartCard"));
    _chartLayout = new QVBoxLayout(_chartCard);
    _chartLayout->setContentsMargins(16, 12, 16, 16);
    auto* chartTitle = label(_chartCard, sy(16), 600);
    chartTitle->setText(t.statisticOfTodaysTask);
    _chartLayout->addWidget(chartTitle);
    _column->addWidget(_chartCard);

    auto* kpiCard = new Card(content);
    auto* kpiLayout = new QVBoxLayout(kpiCard);
    kpiLayout->setContentsMargins(16, 12, 16, 12);
    // The card itself is not stored in a member; `_renderKPIChart` reaches it as this label's
    // parent, so the label has to stay a direct child of the card.
    _kpi = label(kpiCard, sy(16), 600);
    _kpi->setObjectName(QStringLiteral("HomeMainKpiTitle"));
    kpiLayout->addWidget(_kpi);
    _column->addWidget(kpiCard);
    // The stretch takes up spare height, so the cards stay at the top when the content is shorter
    // than the view.
    _column->addStretch(1);
    return content;
}

// The account is reduced to a kind: "tls" is tested first, then "wss", and an absent account or
// any other gives an empty string. Going from "tls" to "wss" deletes the banner and builds the
// other type, while losing the account removes it and hides the slot.
void HomeMain::_renderBanner() {
    auto* preloads = foundation::Scope::of(this).findOrBuild<core::PreloadsBloc>();
    const auto& sip = preloads ? preloads->data().sip : std::optional<core::SipAccount>{};
    const QString kind = sip && sip->isTls()   ? QStringLiteral("tls")
                         : sip && sip->isWss() ? QStringLiteral("wss")
                                               : QString();
    // The kind is kept on the banner as a property. An update that leaves it unchanged ends here,
    // so the live status widget is not torn down for unrelated preload changes.
    if (_banner && _banner->property("kind").toString() == kind) return;
    delete _banner;
    if (kind.isEmpty()) {
        _bannerSlot->hide();
        return;
    }
    // The two branches create different classes, and the cast gives the conditional expression a
    // common type.
    _banner = kind == QLatin1String("tls")
                  ? static_cast<QWidget*>(new user_interface::SipStatusText(
                        user_interface::SipStatusTextType::main, _bannerSlot))
                  : new user_interface::SipWebRTCStatusText(user_interface::SipStatusTextType::main,
                                                            false, _bannerSlot);
    _banner->setProperty("kind", kind);
    _bannerSlot->layout()->addWidget(_banner);
    _bannerSlot->show();
}

// Permissions decide which cards show, and the summary decides what is on them. With both list
// permissions missing, the whole row is hidden so that it leaves no gap in the column.
void HomeMain::_renderNumberStatistic() {
    const auto& c = checker(this);
    _counters->setVisible(c.listTicket || c.listTask);
    _ticketCard->setVisible(c.listTicket);
    _taskCard->setVisible(c.listTask);
    auto* old = foundation::Scope::of(this).findOrBuild<core::DashboardOldBloc>();
    // The summary's values (the defaults when none), apart from whether there is one.
    const bool held = old && old->data().summary.has_value();
    const core::DashboardSummary summary = held ? *old->data().summary : core::DashboardSummary{};
    const bool loaded = old && old->is<core::DashboardOldLoaded>();
    const auto& t = ModuleLocalization::of(this);
    // The two badges follow different rules. A held summary with new tickets is enough for this
    // one, while the task badge also needs the bloc to be in its loaded state. In any other state
    // that still holds a summary, the ticket badge can therefore stay while the task badge is
    // hidden.
    const bool ticketBadge = held && summary.newTicket > 0;
    _ticketBadge->setVisible(ticketBadge);
    if (ticketBadge)
        _ticketBadge->setText(QStringLiteral("+%1 %2").arg(summary.newTicket).arg(t.newLabel));
    const bool taskBadge = loaded && held && summary.newTask > 0;
    _taskBadge->setVisible(taskBadge);
    if (taskBadge)
        _taskBadge->setText(QStringLiteral("+%1  %2").arg(summary.newTask).arg(t.newLabel));
    // A held count of 0 is shown as "0", whereas no summary leaves the label blank, so the two
    // cases remain distinguishable.
    _incomplete->setText(held ? QString::number(summary.incompleteTask) : QString());
    // -1 means that there is no preset. The value is stored on the badge because `eventFilter`
    // reads it from there when a tap arrives.
    const qint64 preset = held ? summary.newTicketPresetId : -1;
    _ticketBadge->setCursor(preset != -1 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    _ticketBadge->setProperty("preset", preset);
}

// Handles left presses and releases on the ticket badge when it has a preset. The press is
// consumed too, since otherwise the card beneath would start a tap of its own and open the
// unfiltered list. A release outside the badge opens nothing but is still consumed, so dragging
// off cancels the tap.
bool HomeMain::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _ticketBadge && (event->type() == QEvent::MouseButtonPress ||
                                    event->type() == QEvent::MouseButtonRelease)) {
        const QVariant held = _ticketBadge->property("preset");
        // An unset property would convert to 0, which differs from -1 and would count as a preset,
        // hence the validity test.
        const qint64 preset = held.isValid() ? held.toLongLong() : -1;
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (preset == -1 || mouse->button() != Qt::LeftButton) return false;
        if (event->type() == QEvent::MouseButtonRelease &&
            _ticketBadge->rect().contains(mouse->position().toPoint()))
            routes::ticketList(this, preset);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Rebuilds the grid from nothing, because the permitted keys and their labels may both have
// changed. The key order in the permission list is the order on screen.
void HomeMain::_renderFunction() {
    // Taking item 0 moves the rest up, so the loop runs until the layout is empty. A layout item
    // does not own its widget, so both have to be deleted or the old buttons would stay visible in
    // the host.
    while (QLayoutItem* item = _grid->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const auto& keys = checker(this).listFunction;
    const auto& t = ModuleLocalization::of(this);
    int i = 0;
    for (const QString& key : keys) {
        // The check-in picture is named without the key's underscore.
        const QString icon = kIcons +
                             (key == QLatin1String("check_in") ? QStringLiteral("checkin") : key) +
                             QStringLiteral(".png");
        auto* button = new user_interface::SameColorIconButton(
            {.image = icon,
             .label = functionLabel(key, t),
             .onTap = [this, key] { routes::functionPage(this, key); },
             // the kit's caption size (sy(10), 8 pixels) is too small to read on a desktop
             .labelSize = sy(16)},
            _gridHost);
        button->setObjectName(QStringLiteral("function_") + key);
        // Cells fill row by row, three to a row: the fifth key has i = 4 and lands in row 1,
        // column 1, counting from 0.
        _grid->addWidget(button, i / 3, i % 3);
        ++i;
    }
    // A last row of fewer than three keeps the columns: empty cells fill it.
    for (; i % 3 != 0; ++i) _grid->addWidget(new QWidget(_gridHost), i / 3, i % 3);
    for (int col = 0; col < 3; ++col) _grid->setColumnStretch(col, 1);
}

// Visibility is set before the early return below, so a change of permission takes effect even
// when the chart itself is kept.
void HomeMain::_renderTaskChart() {
    _chartCard->setVisible(checker(this).listTask);
    auto* old = foundation::Scope::of(this).findOrBuild<core::DashboardOldBloc>();
    const auto tasks = old ? old->data().dailyTasks : std::nullopt;
    // -1 stands for no daily tasks. When tasks disappear, the total changes to -1, the old chart
    // is deleted and no new one is made.
    const qint64 total = tasks ? tasks->total : -1;
    // A new total gives a new chart (and a fresh highlight).
    if (_chart && total == _chartTotal) return;
    delete _chart;
    _chartTotal = total;
    if (!tasks) return;
    _chart = new TaskChart(*tasks, _chartCard);
    _chartLayout->addWidget(_chart);
}

// `month` counts from 1 to 12; QLocale gives an empty name for other values. The locale follows
// the app's language rather than the system's, and the Vietnamese name is lowercased while the
// English one keeps its capital, so 3 gives "March" in English.
QString HomeMain::kpiTitleFor(int month) const {
    const auto& t = ModuleLocalization::of(this);
    const QLocale locale(t.isVietnamese() ? QLocale::Vietnamese : QLocale::English);
    const QString name = locale.standaloneMonthName(month, QLocale::LongFormat);
    return t.isVietnamese() ? t.personalKpiStatistics(name.toLower())
                            : t.personalKpiStatistics(name);
}

// Uses the same permission as the task chart. The month is read at each call, so the title moves
// on to a new month with the next render.
void HomeMain::_renderKPIChart() {
    _kpi->parentWidget()->setVisible(checker(this).listTask);
    _kpi->setText(kpiTitleFor(QDate::currentDate().month()));
}

// Collects one entry per create permission and then replaces the floating button as a whole,
// because its items are handed over when it is built. Without any such permission the old button
// goes and none takes its place.
void HomeMain::_utilsBuilder() {
    const auto& c = checker(this);
    const auto& t = ModuleLocalization::of(this);
    QList<user_interface::UtilButtonData> items;
    // Unlike the other entries, this one opens no form: it shows an alert saying that the function
    // is still to come.
    if (c.createCampaign)
        items.append({.onTap =
                          [this] {
                              // The strings are looked up again at the tap, because `t` is a local
                              // reference of the builder and is not captured.
                              const auto& s = ModuleLocalization::of(this);
                              user_interface::MyBottomSheet::showAlert(
                                  this, s.weWillLaunchThisFunctionIn, kIcons + "add_campaign.png",
                                  user_interface::Scale::current(), s.comingSoon);
                          },
                      .image = kIcons + "add_campaign.png",
                      .label = t.campaignCreating});
    if (c.createOrder)
        items.append({.onTap = [this] { routes::orderCreating(this); },
                      .image = kIcons + "add_order.png",
                      .label = t.orderCreating});
    if (c.createBooking)
        items.append({.onTap = [this] { routes::bookingCreating(this); },
                      .image = kIcons + "add_booking.png",
                      .label = t.reservationCreating});
    if (c.createCustomer)
        items.append({.onTap = [this] { routes::customerCreating(this); },
                      .image = kIcons + "add_customer.png",
                      .label = t.customerCreating});
    if (c.createTask)
        items.append({.onTap = [this] { routes::taskCreating(this); },
                      .image = kIcons + "add_task.png",
                      .label = t.taskCreating});
    if (c.createTicket)
        items.append({.onTap = [this] { routes::ticketCreating(this); },
                      .image = kIcons + "add_ticket.png",
                      .label = t.ticketCreating});
    delete _utils;
    if (items.isEmpty()) return;
    user_interface::UtilsButton::Params params;
    params.items = items;
    params.icon = user_interface::glyphs::plus;
    params.margin = QMargins(0, 0, int(sy(16)), int(sy(20) + 75));
    _utils = new user_interface::UtilsButton(std::move(params), this);
    _utils->setObjectName(QStringLiteral("HomeMainUtilities"));
    // No layout manages the button, so it is given the full area of the screen here and again on
    // each resize. A child created after its parent is visible stays hidden until shown, and
    // raising it puts it above the scrolling page.
    _utils->setGeometry(rect());
    _utils->show();
    _utils->raise();
}

// Draws nothing itself. It asks for the user and the preloaded data again, and the listeners set
// up in the constructor redraw when new states come in.
void HomeMain::_updateStatistic() {
    if (auto* a = authOf(this)) a->add(auth::RefreshUserEvent{});
    if (auto* preloads = foundation::Scope::of(this).findOrBuild<core::PreloadsBloc>())
        preloads->add(core::RefreshDashboardEvent{});
}

// Page and floating button are placed by hand because this widget has no layout. Both cover the
// same rectangle, so the button is raised again to stay on top.
void HomeMain::resizeEvent(QResizeEvent*) {
    _page->setGeometry(rect());
    if (_utils) {
        _utils->setGeometry(rect());
        _utils->raise();
    }
}

}  // namespace dashboard
