/*
 * Creates the page's sections once in the constructor and from then on only shows or hides them,
 * following the state of the personal dashboard bloc. Listeners are attached before the first
 * loads are requested, and their answers come back through _rebuildBody and _utilsBuilder. Those
 * two read the current bloc state themselves, so they serve both the first build and later
 * changes. The blocs are looked up in the surrounding scope, and a missing one means its load or
 * listener is skipped. The scroll area, the header and the quick-create button lie over one
 * another without a layout, so _placeOverlays sets their geometry and stacking.
 */
#include "dashboard/presentation/screens/routes/main1/home_main1.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/font_size_bloc.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/personal_dashboard_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"
#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/openers/openers.h"
#include "dashboard/presentation/openers/ticket_opener.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/chat_cs/tab_chat_social.h"
#include "dashboard/presentation/screens/routes/main1/campaign_carousel.h"
#include "dashboard/presentation/screens/ticket/ticket_list.h"
#include "dashboard/presentation/screens/todo_list/todo_list_screen.h"
#include "dashboard/presentation/widgets/appbar/appbar_main1.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "dashboard/presentation/widgets/section_slot.h"
#include "dashboard/utils/home_rules.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/presentation/widgets/lists/wheel_chain.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/cover_picture.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

using user_interface::sx;
using user_interface::sy;

const QString kBackground = QStringLiteral("assets/images/home-bc.png");
constexpr int internalChatTab = 1;

// The card of a configuration that could not be fetched.
class ConfigurationError : public QWidget {
  public:
    explicit ConfigurationError(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("HomeConfigurationError"));
        setFixedHeight(500);
        auto* layout = new QVBoxLayout(this);
        auto* text = new QLabel(this);
        text->setAlignment(Qt::AlignCenter);
        text->setWordWrap(true);
        text->setFont(user_interface::interFont(15, 700));
        layout->addWidget(text);
        // The language argument is ignored because the text is read from the current localization.
        // One lambda can therefore fill the label at once, with an empty argument, and again after
        // each language change.
        const auto setText = [text, this](user_interface::Language) {
            text->setText(ModuleLocalization::of(this).unableToRetrieveHomepageConfiguration);
        };
        setText({});
        user_interface::CurrentLanguage::listen(this, setText);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 20, 20);
        p.fillPath(path, Qt::white);
    }
};

// A gap is a widget rather than layout spacing so that _rebuildBody can hide it together with its
// section; a hidden widget takes no room in the column. Fractions of the height are dropped.
QWidget* spacer(double height, QWidget* parent) {
    auto* gap = new QWidget(parent);
    gap->setFixedHeight(int(height));
    return gap;
}

}  // namespace

HomeMain1::HomeMain1(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("HomeMain1"));
    // Decoded on a worker while the sections are built.
    _background = new user_interface::CoverPicture(kBackground, this);
    // The user id is read once, here, and stays at -1 without an authentication bloc. The live
    // campaign listener below compares its events with it.
    auto& scope = foundation::Scope::of(this);
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>())
        _userId = auth::informationOf(auth->state()).id;

    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("HomeBody"));
    // The content follows the width of the viewport, so the column is laid out for the page and
    // only its height scrolls.
    _scroll->setWidgetResizable(true);
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _scroll->viewport()->setAutoFillBackground(false);
    // The background picture shows through the body.
    _scroll->setStyleSheet(
        QStringLiteral("QScrollArea{background:transparent;border:none;}"
                       "QWidget#qt_scrollarea_viewport{background:transparent;}"
                       "QWidget#HomeMain1Content{background:transparent;}"));
    _content = new QWidget(this);
    // The style sheet above selects this name to make the content transparent; renaming one
    // without the other would lose the rule.
    _content->setObjectName(QStringLiteral("HomeMain1Content"));
    _content->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(_content);
    column->setContentsMargins(0, 0, 0, int(sy(90)));
    column->setSpacing(0);
    _carousel = new CampaignCarousel(_content);
    column->addWidget(_carousel);
    // Gives a section side margins through a row of its own, while the carousel, the gaps and the
    // spinner go straight into the column and keep its full width. When the section is hidden its
    // row is empty and takes no height.
    const auto withMargin = [&](QWidget* w) {
        auto* row = new QHBoxLayout;
        row->setContentsMargins(int(sx(10)), 0, int(sx(10)), 0);
        row->addWidget(w);
        column->addLayout(row);
    };
    // Without a to-do bloc a titled slot takes the place of the list. _todo is thus set on both
    // paths, and _rebuildBody can use it without a null check.
    if (auto* todo = scope.findOrBuild<TodoBloc>())
        _todo = new TodoListScreen(*todo, _content);
    else
        _todo = new SectionSlot([this] { return ModuleLocalization::of(this).todoList; }, _content);
    _todo->setObjectName(QStringLiteral("HomeTodoList"));
    withMargin(_todo);
    // The ticket list in its embedded form, where the ticket holders are in scope.
    auto* ticketScreens = openerOf<TicketScreenOpener>(this);
    _tickets = nullptr;
    // The real list needs the opener and three holders from the scope. The checks stop at the
    // first one missing, so the later ones are then not looked up or built.
    if (ticketScreens && scope.findOrBuild<TicketRepository>() &&
        scope.findOrBuild<TicketPresetsBloc>() && scope.findOrBuild<core::PreloadsBloc>())
        _tickets = ticketScreens->makeTicketList(this, _content);
    // Covers both a missing holder and an opener that returned no widget, so _tickets is set from
    // here on.
    if (!_tickets)
        _tickets =
            new SectionSlot([this] { return ModuleLocalization::of(this).ticketList; }, _content);
    _tickets->setObjectName(QStringLiteral("HomeTicketList"));
    // Held between 200 and 600 high; a list takes all it is given, so it stands 600 high.
    _tickets->setMinimumHeight(qobject_cast<TicketList*>(_tickets) ? 600 : 200);
    _tickets->setMaximumHeight(600);
    withMargin(_tickets);
    _ticketsGap = spacer(24, _content);
    column->addWidget(_ticketsGap);
    _chatGap = spacer(sy(75), _content);
    column->addWidget(_chatGap);
    _chats = new TabChatSocial(user_interface::Scale::current(), _content);
    _chats->setObjectName(QStringLiteral("HomeChatSocial"));
    withMargin(_chats);
    _error = new ConfigurationError(_content);
    withMargin(_error);
    _spinner = new QWidget(_content);
    auto* spinnerLayout = new QVBoxLayout(_spinner);
    spinnerLayout->setContentsMargins(0, 120, 0, 0);
    spinnerLayout->addWidget(new ProgressRing(Qt::white, 2, _spinner), 0, Qt::AlignHCenter);
    column->addWidget(_spinner);
    // Takes up the spare height when few sections are shown; without it the column would spread
    // them over the page.
    column->addStretch(1);
    // The scroll area takes ownership of the content here, after its layout has been filled.
    _scroll->setWidget(_content);
    // The to-do box and the ticket list scroll inside the page: at their ends the wheel
    // moves the page on.
    user_interface::chainWheelTo(_scroll);

    // A sibling of the scroll area and not part of its content, which is why it stays in place
    // while the body moves.
    _header = new AppbarMain1(this);
    user_interface::PullToRefresh::attach(
        _scroll, [this] { refresh(); }, this);

    // What ends with the home: the bus and the live events. Opened pushes are the
    // menu tab's to route: a second router here opened every conversation twice.
    if (auto* app = scope.findOrBuild<core::AppBloc>())
        app->listen(this, [this](const core::AppState& state) {
            if (const auto* opened = std::get_if<core::CampaignOpened>(&state))
                _gotoCampaignDetail(opened->id);
        });
    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>())
        mqtt->listen(this, [this](const core::MQTTState& state) {
            const auto* event = std::get_if<core::MQTTMessageCampaign>(&state);
            // Campaign messages for another user are dropped, as are the other MQTT states, for
            // which the pointer is null.
            if (!event || event->model.userId != _userId) return;
            auto& s = foundation::Scope::of(this);
            // One message renews two things: the confirmation requests and the campaign feed. The
            // feed gets an event of its own here, different from the one sent by refresh() and
            // _startLoads().
            if (auto* requests = s.findOrBuild<GetConfirmUserBloc>())
                requests->add(FetchConfirmUserList{});
            if (auto* feed = s.findOrBuild<CampaignNewBloc>()) feed->add(FetchCampaignsFormMqtt{});
        });
    if (auto* personal = scope.findOrBuild<core::PersonalDashboardBloc>())
        personal->listen(this, [this](const core::PersonalDashboardState&) { _rebuildBody(); });
    if (auto* auth = scope.findOrBuild<auth::AuthenticationBloc>())
        auth->listen(this, [this](const auth::AuthenticationState&) { _utilsBuilder(); });
    // The quick-create entries are labelled in the interface language.
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _utilsBuilder(); });

    if (auto* fontSize = scope.findOrBuild<core::FontSizeBloc>())
        fontSize->add(core::LoadFontSize{});
    // Requested only now that the listeners are attached, so a quick answer is not missed. The
    // body and the button are then built once by hand, because a state that was already there may
    // bring no further notification.
    _startLoads();
    _setLanguageFromProfile();
    _rebuildBody();
    _utilsBuilder();
}

// Runs once, from the constructor. It asks for what refresh() asks for and, in addition, for the
// option lists, which a pull does not fetch again.
void HomeMain1::_startLoads() {
    auto& scope = foundation::Scope::of(this);
    if (auto* personal = scope.findOrBuild<core::PersonalDashboardBloc>())
        personal->add(core::FetchPersonalDashboard{});
    // The option lists of the ticket and task forms and of the task filter.
    if (auto* ticketItems = scope.findOrBuild<TicketItemsBloc>())
        ticketItems->add(GetTicketItemsEvent{});
    if (auto* requests = scope.findOrBuild<GetConfirmUserBloc>())
        requests->add(FetchConfirmUserList{});
    if (auto* taskItems = scope.findOrBuild<TaskItemsBloc>()) taskItems->add(GetTaskItemsEvent{});
    if (auto* feed = scope.findOrBuild<CampaignNewBloc>()) feed->add(FetchCampaignsNew{});
}

// Only sends events and does not wait for them. A new configuration reaches the page through the
// personal dashboard listener, which calls _rebuildBody.
void HomeMain1::refresh() {
    auto& scope = foundation::Scope::of(this);
    if (auto* requests = scope.findOrBuild<GetConfirmUserBloc>())
        requests->add(FetchConfirmUserList{});
    if (auto* feed = scope.findOrBuild<CampaignNewBloc>()) feed->add(FetchCampaignsNew{});
    if (auto* personal = scope.findOrBuild<core::PersonalDashboardBloc>())
        personal->add(core::FetchPersonalDashboard{});
}

void HomeMain1::_setLanguageFromProfile() {
    auto& scope = foundation::Scope::of(this);
    auto* auth = scope.findOrBuild<auth::AuthenticationBloc>();
    auto* language = scope.findOrBuild<core::LanguageBloc>();
    // Without a loaded profile the language is left as it is, instead of falling to the default
    // below.
    if (!auth || !language || !auth->is<auth::AuthenticationLoaded>()) return;
    // Only the exact text en-US selects English. Anything else, such as en, en-GB or an empty
    // locale, selects Vietnamese.
    const QString locale = auth::informationOf(auth->state()).locale;
    language->add(core::SetLanguageEvent{
        locale == QLatin1String("en-US") ? core::LanguageType::en : core::LanguageType::vi});
}

// Reduces the bloc state to two members, the last configuration and a failure flag, and derives
// the visibility from them. States that match no branch leave both untouched, so calling this
// repeatedly does no harm to what is shown. Without the bloc there is neither a configuration nor
// a failure, and the spinner stays.
void HomeMain1::_rebuildBody() {
    auto* personal = foundation::Scope::of(this).findOrBuild<core::PersonalDashboardBloc>();
    if (personal) {
        const auto& state = personal->state();
        if (const auto* loaded = std::get_if<core::PersonalDashboardLoaded>(&state)) {
            _configuration = loaded->personalDashboard;
            _configurationFailed = false;
        } else if (std::holds_alternative<core::PersonalDashboardError>(state)) {
            // The old configuration is kept, but the flag alone is enough to hide the sections,
            // since loaded below needs both.
            _configurationFailed = true;
        } else if (_configurationFailed &&
                   std::holds_alternative<core::PersonalDashboardLoading>(state)) {
            // A retry after a failure shows its progress instead of the error card.
            _configurationFailed = false;
            // Has to go along with the flag: after loaded, error, loading, a configuration left
            // here would bring the old sections back instead of the spinner.
            _configuration.reset();
        }
        // A reload keeps the configuration shown until its answer arrives.
    }
    const bool loaded = _configuration && !_configurationFailed;
    // The test of loaded comes first, so the optional is not dereferenced while it is empty.
    const auto on = [&](rules::Section s) {
        return loaded && rules::sectionOn(*_configuration, s);
    };
    // The carousel shows for any loaded configuration; the campaign switch is handed to it instead
    // of hiding it.
    _carousel->setVisible(loaded);
    _carousel->setCampaignSwitch(on(rules::Section::campaign));
    _todo->setVisible(on(rules::Section::todoList));
    _tickets->setVisible(on(rules::Section::feedback));
    _ticketsGap->setVisible(on(rules::Section::feedback));
    _chatGap->setVisible(on(rules::Section::socialChat));
    _chats->setVisible(loaded);
    _error->setVisible(_configurationFailed);
    // The conditions exclude one another: either a configuration is shown, or the error card, or
    // the spinner. With no configuration and no failure, loaded is false and the spinner is the
    // one left.
    _spinner->setVisible(!loaded && !_configurationFailed);
}

QStringList HomeMain1::shownSections() const {
    QStringList out;
    const std::pair<QWidget*, const char*> all[] = {
        {_carousel, "carousel"}, {_todo, "todo"},   {_tickets, "tickets"}, {_chatGap, "chatGap"},
        {_chats, "chats"},       {_error, "error"}, {_spinner, "spinner"}};
    // Asks whether a widget was hidden explicitly, not whether it is on screen, so the answer also
    // holds before the page itself is shown. The names come in page order.
    for (const auto& [widget, name] : all)
        if (!widget->isHidden()) out << QString::fromLatin1(name);
    return out;
}

// Rebuilds the quick-create button from the permissions of the current authentication state. It is
// called at construction, on authentication changes and on language changes, so it must cope with
// a button that already exists.
void HomeMain1::_utilsBuilder() {
    auto* auth = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>();
    const auth::PermissionsChecker checker =
        auth ? auth::checkerOf(auth->state()) : auth::PermissionsChecker{};
    const auto& t = ModuleLocalization::of(this);
    const user_interface::Scale scale = user_interface::Scale::current();
    QList<user_interface::UtilButtonData> items;
    const QString icons = QStringLiteral("assets/icons/solar_broken_line_icons/");
    if (checker.createCampaign)
        items.append({.onTap =
                          [this, icons] {
                              // Looked up again at the moment of the tap; the outer reference
                              // belongs to the build and is not captured.
                              const auto& s = ModuleLocalization::of(this);
                              user_interface::MyBottomSheet::showAlert(
                                  this, s.weWillLaunchThisFunctionIn, icons + "add_campaign.png",
                                  user_interface::Scale::current(), s.comingSoon);
                          },
                      .image = icons + QStringLiteral("add_campaign.png"),
                      .label = t.campaignCreating});
    if (checker.createTicket)
        items.append({.onTap = [this] { routes::ticketCreating(this); },
                      .image = icons + QStringLiteral("add_ticket.png"),
                      .label = t.ticketCreating});
    if (checker.createTask)
        items.append({.onTap = [this] { routes::taskCreating(this); },
                      .image = icons + QStringLiteral("add_task.png"),
                      .label = t.taskCreating});
    if (checker.createCustomer)
        items.append({.onTap = [this] { routes::customerCreating(this); },
                      .image = icons + QStringLiteral("add_customer.png"),
                      .label = t.customerCreating});
    // The labels serve as a fingerprint of the button: they change when a permission adds or
    // removes an entry and when the language changes their wording.
    const QStringList labels = [&] {
        QStringList l;
        for (const auto& item : items) l << item.label;
        return l;
    }();
    // Authentication states that change neither permissions nor wording end here and keep the
    // present button. With tickets and tasks allowed, a repeated state gives the same two labels
    // and returns; a language change gives two different ones and goes on.
    if (_utils && _utils->property("labels").toStringList() == labels) return;
    // The guarded pointer becomes null through the deletion, so with no entries left
    // _placeOverlays finds no button. Deleting null the first time has no effect.
    delete _utils;
    if (items.isEmpty()) return;
    user_interface::UtilsButton::Params params;
    // With a single entry the button gets that entry's action and picture directly. The list is
    // known not to be empty here, so front() is valid.
    params.singleAction = items.size() == 1;
    if (params.singleAction) {
        params.onTap = items.front().onTap;
        params.image = items.front().image;
    }
    params.items = items;
    params.icon = user_interface::glyphs::plus;
    params.scale = scale;
    // The bottom margin mixes a scaled 70 with a fixed 75: with a scale of 1 it is 145.
    params.margin = QMargins(0, 0, int(scale.sy(16)), int(scale.sy(70) + 75));
    _utils = new user_interface::UtilsButton(std::move(params), this);
    _utils->setObjectName(QStringLiteral("HomeQuickCreate"));
    // Stored on the widget itself, so the fingerprint goes away together with the button it
    // describes.
    _utils->setProperty("labels", labels);
    // A new button has no geometry yet and no resize need follow, so it is placed here. It also
    // needs an explicit show, as a child created after its parent became visible stays hidden.
    _placeOverlays();
    _utils->show();
}

// The order of the raises sets the stacking: the body at the bottom, the header over it, the
// quick-create button on top. The button's widget covers the whole page and its margins are
// counted from the page's edges. Called on each resize and after a new button is made.
void HomeMain1::_placeOverlays() {
    _scroll->setGeometry(rect());
    _header->setGeometry(0, 0, width(), _header->sizeHint().height());
    _header->raise();
    if (_utils) {
        _utils->setGeometry(rect());
        _utils->raise();
    }
}

void HomeMain1::resizeEvent(QResizeEvent*) { _placeOverlays(); }

void HomeMain1::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QSizeF natural = _background->naturalSize();
    // While the picture has no size there is nothing to scale, and the page is left without a
    // background.
    if (natural.isEmpty()) return;
    // Scaled to cover the page plus 10 in height, keeping its proportions and letting the excess
    // run over the edges. For a page of 400 by 790 and a picture of 1000 by 1000 the cover is 800
    // by 800, drawn from x = (400 - 800) / 2 = -200 and y = 0: centred across, aligned to the top.
    const QSizeF cover =
        natural.scaled(QSizeF(width(), height() + 10), Qt::KeepAspectRatioByExpanding);
    _background->paint(p, QRectF(QPointF((width() - cover.width()) / 2, 0), cover),
                       devicePixelRatioF());
}

void HomeMain1::_gotoCampaignDetail(qint64 id) {
    // Pages opened above the first route are closed first, so the campaign's contacts do not pile
    // up on them. Without a navigator this step is skipped and the contacts are still requested.
    if (auto* navigator = foundation::Navigator::of(this))
        navigator->popUntil(foundation::isFirstRoute());
    routes::campaignContacts(this, id);
}

}  // namespace dashboard
