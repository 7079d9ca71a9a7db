/*
 * Shows the menu tab: a navigator of its own and, as its first page, the screen with profile,
 * server, language, text size, tools and sign-out. The screen builds its fixed widgets once, then
 * refresh methods fill them from the state holders found through Scope, again on each change they
 * listen to. Taps mostly post events to those holders or push pages, and the interface follows
 * from the states that come back. Signing out runs from the confirmation through posted events to
 * _listener, which replaces the home window with the sign-in page.
 */
#include "menu/presentation/screens/menu_main.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "auth/domain/repositories/auth_repository.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/screens/login/login_page.h"
#include "core/base/core_controller.h"
#include "core/base/legacy_home_opener.h"
#include "core/constants/global_vars.h"
#include "core/constants/navigation_keys.h"
#include "core/nav_observer/custom_navigator_observer.h"
#include "core/presentation/blocs/app_bloc.h"
#include "core/presentation/blocs/font_size_bloc.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/presentation/blocs/mqtt_bloc.h"
#include "core/presentation/blocs/preloads_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "core/services/log/api_service.h"
#include "core/services/log/device_info_service.h"
#include "core/services/log/error_report.h"
#include "core/services/push/push_messages.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "foundation/log/logger.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "menu/data/repositories/change_password_repository_imp.h"
#include "menu/presentation/screens/update_avatar.h"
#include "menu/presentation/screens/update_user_information.h"
#include "menu/presentation/widgets/convert_base64.h"
#include "user_interface//presentation/localization/menu_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/icon_label_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace menu {

namespace {

// The label starts empty: _refreshTexts sets the text, so that a language change reaches it too.
QLabel* rowLabel(QWidget* parent, int weight = 700) {
    auto* label = new QLabel(parent);
    label->setFont(user_interface::interFont(user_interface::sy(15), weight));
    return label;
}

// The radius of 12 is half the fixed side of 24, which makes the button a circle; change both
// together. In the disabled colour the alpha of 77 out of 255 is about 30 percent.
QToolButton* circleButton(const QString& sign, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setText(sign);
    button->setFixedSize(24, 24);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;color:white;border-radius:12px;font-size:"
                       "16px;font-weight:700;}"
                       "QToolButton:disabled{background:rgba(255,138,75,77);}")
            .arg(user_interface::cssColor(user_interface::colors::brand)));
    return button;
}

// Pushes the page `make` builds (under the tab's navigator, where it finds its holders).
template <class Make>
void pushPage(QWidget* context, Make make, const QString& name) {
    // The page is built only inside this branch: with no navigator above the context nothing is
    // created, so nothing is left without an owner.
    if (auto* navigator = foundation::Navigator::of(context))
        navigator->push(
            new foundation::PageRoute(make(navigator), foundation::RouteSettings{name}));
}

}  // namespace

// ---------------------------------------------------------------- entry view

Menu::Menu(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("Menu"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The navigator is attached to the shared key and has its observer before the first page is
    // pushed, so MenuMain is already built under a navigator that the key can reach.
    _navigator = new foundation::Navigator(this);
    _navigator->setDebugLabel(core::NavigationKeys::navMenuState().debugLabel());
    layout->addWidget(_navigator);
    core::NavigationKeys::navMenuState().attach(_navigator);
    // The scope is looked up from the parent and may be missing; the observer then gets a null
    // height holder.
    auto* scope = foundation::Scope::maybeOf(parent);
    _observer = new core::CustomNavigatorObserver(
        _navigator, scope ? scope->findOrBuild<core::SizeHeightBloc>() : nullptr);
    _navigator->push(new foundation::PageRoute(new MenuMain(_navigator),
                                               foundation::RouteSettings{QStringLiteral("/")}));
}

Menu::~Menu() {
    // The observer was given the navigator, so it goes first, while the navigator still exists; as
    // a child widget the navigator is destroyed only after this body.
    delete _observer;
    auto& key = core::NavigationKeys::navMenuState();
    // Another Menu may have attached its navigator to the key before this one is destroyed.
    // Detaching without the comparison would then cut off the newer one.
    if (key.navigator() == _navigator) key.detach();
}

// ---------------------------------------------------------------- screen

MenuMain::MenuMain(QWidget* parent)
    : MenuPage(QStringLiteral("assets/images/background_chat.png"), parent) {
    setObjectName(QStringLiteral("MenuMain"));
    backButton()->hide();
    // The widgets must exist before the listeners are registered, since the refresh methods use
    // the labels and layouts without a null check.
    _build();
    auto& scope = foundation::Scope::of(this);
    if (auto* session = scope.findOrBuild<auth::AuthenticationBloc>())
        session->listen(this, [this](const auth::AuthenticationState& state) { _listener(state); });
    if (auto* preloads = scope.findOrBuild<core::PreloadsBloc>())
        preloads->listen(this, [this](const core::PreloadsState&) { _refreshUtilities(); });
    if (auto* fontSize = scope.findOrBuild<core::FontSizeBloc>())
        fontSize->listen(this, [this](const core::FontSizeState&) { _refreshFontSize(); });
    if (auto* language = scope.findOrBuild<core::LanguageBloc>())
        language->listen(this, [this](const core::LanguageState&) { _refreshTexts(); });
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _refreshTexts(); });
    // Only while the screen exists.
    connect(&core::PushMessages::instance(), &core::PushMessages::messageOpened, this,
            &MenuMain::handleMessageOpenedApp);
    // Fills the first texts, the tool rows and the sign-out button, all of which _build leaves
    // empty.
    _refreshTexts();
}

// Creates the parts that stay for the life of the screen. Texts are left blank, and the tool card
// and sign-out holder stay empty, because the refresh methods fill them.
void MenuMain::_build() {
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 0, 24, 24);
    column->setSpacing(14);
    _header = new ProfileHeader([this] { openUpdateAvatar(); }, body, true);
    column->addWidget(_header);

    auto* info = menuCard(body);
    auto* infoRow = new QHBoxLayout;
    _serverLabel = rowLabel(info, 400);
    // An alpha of 102 out of 255 draws the caption at 40 percent black.
    _serverLabel->setStyleSheet(QStringLiteral("color:rgba(0,0,0,102);"));
    _server = rowLabel(info, 500);
    _server->setObjectName(QStringLiteral("ServerValue"));
    infoRow->addWidget(_serverLabel);
    infoRow->addStretch(1);
    infoRow->addWidget(_server);
    info->layout()->addItem(infoRow);
    column->addWidget(info);

    auto* settings = menuCard(body);
    auto* languageRow = new QHBoxLayout;
    _languageLabel = rowLabel(settings);
    languageRow->addWidget(_languageLabel);
    languageRow->addStretch(1);
    _language = new QComboBox(settings);
    _language->setObjectName(QStringLiteral("LanguageChoice"));
    // In the row's face, so it grows and shrinks with the text size like the row's label.
    _language->setFont(user_interface::interFont(user_interface::sy(15), 500));
    // The item texts change with the language: the box follows their width.
    _language->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // The item order is fixed: index 0 is Vietnamese and index 1 English, and _refreshTexts sets
    // texts and selection by those numbers. The tap handler reads the language from the item data
    // instead, so a new entry needs both.
    _language->addItem(QIcon(user_interface::assetPixmap(
                           QStringLiteral("assets/images/vi_flag.png"), QSizeF(24, 16))),
                       QString(), int(core::LanguageType::vi));
    _language->addItem(QIcon(user_interface::assetPixmap(
                           QStringLiteral("assets/images/en_flag.png"), QSizeF(24, 16))),
                       QString(), int(core::LanguageType::en));
    // QComboBox emits activated only for a choice by the user, not for setCurrentIndex. With
    // currentIndexChanged, the selection set in _refreshTexts could call changeLanguage again and
    // send the locale to the server. Choosing the entry already selected also emits it.
    connect(_language, &QComboBox::activated, this, [this](int index) {
        changeLanguage(core::LanguageType(_language->itemData(index).toInt()));
    });
    languageRow->addWidget(_language);
    // The cast is unchecked: menuCard has to hand out a widget whose layout is a QVBoxLayout, here
    // and for the tool card below.
    static_cast<QVBoxLayout*>(settings->layout())->addLayout(languageRow);
    auto* fontRow = new QHBoxLayout;
    _fontLabel = rowLabel(settings);
    fontRow->addWidget(_fontLabel);
    fontRow->addStretch(1);
    _minus = circleButton(user_interface::symbols::minus(), settings);
    _minus->setObjectName(QStringLiteral("FontMinus"));
    _plus = circleButton(QStringLiteral("+"), settings);
    _plus->setObjectName(QStringLiteral("FontPlus"));
    _fontValue = new QLabel(settings);
    _fontValue->setObjectName(QStringLiteral("FontSizeValue"));
    _fontValue->setAlignment(Qt::AlignCenter);
    _fontValue->setMinimumWidth(48);
    // The limit is tested against the holder's current size at the moment of the click, not only
    // through the enabled state that the last refresh left on the button.
    connect(_minus, &QToolButton::clicked, this, [this] {
        if (auto* f = foundation::Scope::of(this).findOrBuild<core::FontSizeBloc>())
            if (f->fontSize() > kMinFontSize) f->add(core::DecreaseFontSize{});
    });
    connect(_plus, &QToolButton::clicked, this, [this] {
        if (auto* f = foundation::Scope::of(this).findOrBuild<core::FontSizeBloc>())
            if (f->fontSize() < kMaxFontSize) f->add(core::IncreaseFontSize{});
    });
    fontRow->addWidget(_minus);
    fontRow->addWidget(_fontValue);
    fontRow->addWidget(_plus);
    static_cast<QVBoxLayout*>(settings->layout())->addLayout(fontRow);
    column->addWidget(settings);

    auto* utilities = menuCard(body);
    utilities->setObjectName(QStringLiteral("MenuCard"));
    // The layout is kept because _refreshUtilities empties and refills it, while the card around
    // it stays in place.
    _utilities = static_cast<QVBoxLayout*>(utilities->layout());
    column->addWidget(utilities);

    // The holder marks the place of the sign-out button in the column, so the button can be
    // exchanged without touching the rest of the page.
    _logoutHolder = new QWidget(body);
    auto* holder = new QVBoxLayout(_logoutHolder);
    holder->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_logoutHolder, 0, Qt::AlignHCenter);
    column->addStretch(1);
    setBody(body);
}

// Rewrites everything that depends on the language, and ends with the three narrower refreshes,
// which also run on their own when only their part changes.
void MenuMain::_refreshTexts() {
    const auto& strings = ModuleLocalization::of(this);
    _serverLabel->setText(strings.server);
    const auto* auth = foundation::Locator::instance().tryGet<auth::AuthRepository>();
    // A missing repository and a missing cached address both end as nullopt; like an empty
    // address, that hides caption and value together.
    const auto domain = auth ? auth->previousCacheUrl() : std::nullopt;
    _server->setText(domain.value_or(QString()));
    _serverLabel->setVisible(domain && !domain->isEmpty());
    _server->setVisible(domain && !domain->isEmpty());
    _languageLabel->setText(strings.language);
    _language->setItemText(0, strings.vietnameseLanguage);
    _language->setItemText(1, strings.englishLanguage);
    // Comes after the item texts, because the list width is measured from them.
    _fitLanguageList();
    auto* language = foundation::Scope::of(this).findOrBuild<core::LanguageBloc>();
    // Without a language holder the box shows Vietnamese, the same entry as for any type other
    // than English.
    const core::LanguageType current = language ? language->languageType() : core::LanguageType::vi;
    _language->setCurrentIndex(current == core::LanguageType::en ? 1 : 0);
    _fontLabel->setText(strings.fontSize);
    _refreshFontSize();
    _refreshUtilities();
    _refreshLogout();
}

void MenuMain::_fitLanguageList() {
    // The open list draws its rows with room for a check mark: at the box's own width its
    // longest text would be cut.
    QAbstractItemView* list = _language->view();
    list->setFont(_language->font());
    // The width hint covers the rows only, so the frame is added on both sides: a hint of 140 with
    // a frame of 1 gives 142.
    list->setMinimumWidth(list->sizeHintForColumn(0) + 2 * list->frameWidth());
}

void MenuMain::_refreshFontSize() {
    const auto& strings = ModuleLocalization::of(this);
    auto* fontSize = foundation::Scope::of(this).findOrBuild<core::FontSizeBloc>();
    const double size = fontSize ? fontSize->fontSize() : core::FontSizeBloc::kDefaultSize;
    // One decimal is always shown, so a size of 15 reads "15.0". The number is also drawn in that
    // size, which makes it a sample of the setting.
    _fontValue->setText(QString::number(size, 'f', 1));
    _fontValue->setFont(user_interface::interFont(size, 600));
    // The comparisons are strict, so a button goes off exactly at its limit. At the maximum the
    // plus button is disabled and its tooltip tells that the largest size is reached.
    _minus->setEnabled(size > kMinFontSize);
    _plus->setEnabled(size < kMaxFontSize);
    _plus->setToolTip(size < kMaxFontSize ? strings.increaseFontSize : strings.largestFontSize);
    _fitLanguageList();
}

// Rebuilds the tool rows from nothing, because which rows appear depends on the preloaded data and
// on what the locator holds, and their labels on the language.
void MenuMain::_refreshUtilities() {
    const auto& strings = ModuleLocalization::of(this);
    // takeAt only detaches an item, so the widget and the layout item are each deleted here.
    // Deleting the item alone would leave the old row on the card.
    while (QLayoutItem* item = _utilities->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Both pointers referred to rows just deleted. They stay null unless the row is added again
    // below.
    _callSettings = nullptr;
    _legacyHome = nullptr;
    const auto row = [this](const QString& image, const QString& label, const QString& name,
                            std::function<void()> onTap) {
        auto* button = new user_interface::IconLabelButton(
            {.image = image, .label = label, .onTap = std::move(onTap)},
            _utilities->parentWidget());
        button->setObjectName(name);
        // The natural height becomes the minimum, so a tight layout cannot squeeze the row below
        // its content.
        button->setMinimumHeight(button->sizeHint().height());
        _utilities->addWidget(button);
        return button;
    };
    auto* controller = foundation::Locator::instance().tryGet<core::CoreController>();
    auto* preloads = foundation::Scope::of(this).findOrBuild<core::PreloadsBloc>();
    // The call row needs three things: preloaded SIP data that is present, that data not being
    // empty, and a controller that offers call settings. If one is missing, the divider is left
    // out with the row.
    const bool sip = preloads && preloads->data().sip && preloads->data().sip->isNotEmpty();
    if (sip && controller && controller->hasCallSetting()) {
        _callSettings =
            row(QStringLiteral("assets/icons/call_setting.png"), strings.callSettings,
                QStringLiteral("CallSettingsRow"), [this] {
                    // The controller is looked up again at the tap instead of being captured, so
                    // the row holds no pointer that could outlive it.
                    if (auto* c = foundation::Locator::instance().tryGet<core::CoreController>())
                        c->onCallSetting(this);
                });
        auto* divider = new QWidget(_utilities->parentWidget());
        divider->setFixedHeight(1);
        divider->setStyleSheet(QStringLiteral("background:rgba(0,0,0,10);"));
        _utilities->addWidget(divider);
    }
    row(QStringLiteral("assets/icons/image_converter.png"), strings.convertBase64ToImage,
        QStringLiteral("ConvertBase64Row"), [this] { openConvertBase64(); });
    row(QStringLiteral("assets/icons/clipboard.png"), strings.sendDebugLog,
        QStringLiteral("DebugLogRow"), [this] { sendDebugLog(); });
    if (foundation::Locator::instance().isRegistered<core::LegacyHomeOpener>())
        _legacyHome = row(QStringLiteral("assets/icons/home.png"), strings.goToTheApplication,
                          QStringLiteral("LegacyHomeRow"), [this] { openLegacyHome(); });
    row(QStringLiteral("assets/icons/edit_user_information.png"), strings.changeUserInformation,
        QStringLiteral("ChangeUserInformationRow"), [this] { openUpdateUserInformation(); });
}

// Exchanges the whole button when its label or busy state changes. Runs after a language change
// and on the session states that _listener passes on.
void MenuMain::_refreshLogout() {
    const auto& strings = ModuleLocalization::of(this);
    auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>();
    const bool busy = session && session->is<auth::LoggingOut>();
    // With the same label and busy state the present button stays, so a refresh that changes
    // nothing does not replace a widget the user may be pressing.
    if (_logout && _logout->params().label == strings.logout && _logout->params().loading == busy)
        return;
    auto* button = new user_interface::BoxButton(
        {.onTap = [this] { logout(); }, .label = strings.logout, .loading = busy, .width = 220},
        _logoutHolder);
    button->setObjectName(QStringLiteral("LogoutButton"));
    if (_logout) {
        // replaceWidget hands back the old layout item, which the caller must delete. The old
        // button itself remains a child of the holder and is released by deleteLater, so a handler
        // of that button still running is not left with a destroyed sender.
        delete _logoutHolder->layout()->replaceWidget(_logout, button);
        _logout->deleteLater();
    } else {
        _logoutHolder->layout()->addWidget(button);
    }
    _logout = button;
    // Shows and places the new button at once; otherwise both would wait for the event loop to
    // handle the layout change.
    button->show();
    _logoutHolder->layout()->activate();
}

// Switches the interface and saves the choice as two independent steps, so the switch does not
// wait for the server. Without a language holder only the save runs.
void MenuMain::changeLanguage(core::LanguageType type) {
    if (auto* language = foundation::Scope::of(this).findOrBuild<core::LanguageBloc>())
        language->add(core::SetLanguageEvent{type});
    foundation::spawn(_saveLocale(type));
}

QCoro::Task<> MenuMain::_saveLocale(core::LanguageType type) {
    // The screen can be destroyed while the request is under way, so the code after the await goes
    // through this pointer and not through members.
    const QPointer<MenuMain> self(this);
    try {
        // Lives in the coroutine frame, and so until the awaited update has finished.
        ChangePasswordRepositoryImp repository;
        const QString locale =
            type == core::LanguageType::en ? QStringLiteral("en-US") : QStringLiteral("vi-VN");
        const auto answer =
            co_await repository.changeInformation(std::nullopt, locale, std::nullopt);
        // A refusal by the server ends here without a toast or a log entry; only an exception
        // reaches the log below. An answer that lacks the success field counts as saved, since the
        // model starts with true.
        if (!self || !answer.success) co_return;
        // The held profile takes the saved locale: the home reads it when it next starts.
        if (auto* session =
                foundation::Scope::of(self.data()).findOrBuild<auth::AuthenticationBloc>())
            session->add(auth::UpdateLocaleEvent{locale});
        // In the language active now.
        user_interface::MyToast::show(ModuleLocalization::of(self).successfulLanguageChange);
    } catch (...) {
        // The interface keeps the chosen language; the server learns it next time.
        foundation::Logger::instance().log(
            QStringLiteral("The interface language was not saved on the server"));
    }
}

void MenuMain::openUpdateAvatar() {
    auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>();
    // The name is copied out of the state and into the page builder, so the page does not depend
    // on the session state changing later. Without a session it is empty.
    const QString name = session ? auth::informationOf(session->state()).fullName : QString();
    pushPage(
        this, [name](QWidget* parent) { return new UpdateAvatar(name, parent); },
        QStringLiteral("UpdateAvatar"));
}

void MenuMain::openUpdateUserInformation() {
    // Stays default-constructed when there is no session, and the form then opens with the
    // defaults for name and e-mail.
    auth::Authentication info;
    if (auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>())
        info = auth::informationOf(session->state());
    pushPage(
        this,
        [info](QWidget* parent) {
            return new UpdateUserInformation(info.fullName, info.email, parent);
        },
        QStringLiteral("UpdateUserInformation"));
}

void MenuMain::openConvertBase64() { MyMenuBottomSheet::showConvertBase64(this); }

void MenuMain::openLegacyHome() {
    // The row exists only when an opener was registered at the last refresh; a tap after it has
    // gone does nothing.
    if (auto* opener = foundation::Locator::instance().tryGet<core::LegacyHomeOpener>())
        opener->openLegacyHome(this);
}

void MenuMain::sendDebugLog() { foundation::spawn(_sendDebugLog()); }

// Builds an exception record by hand and sends it through the same report type as a logged one,
// then tells the user whether the endpoint took it.
QCoro::Task<> MenuMain::_sendDebugLog() {
    const QPointer<MenuMain> self(this);
    foundation::LogRecord record;
    record.kind = foundation::LogKind::Exception;
    record.title = QStringLiteral("exception");
    record.time = QDateTime::currentDateTime();
    record.message =
        QStringLiteral("Sending new log at ") +
        QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
    record.error = record.message;
    const core::DeviceInfoService device;
    auto report = core::ErrorReport::forRecord(record, device.getAppInfo(), device.getDeviceInfo());
    // Zero is no HTTP success, so a missing service or an empty report falls through to the
    // failure toast without a case of its own. A 204 shows the sheet, while 0 or 500 shows the
    // toast.
    int status = 0;
    if (auto* api = foundation::Locator::instance().tryGet<core::ApiService>(); api && report)
        status = co_await api->sendLog(std::move(*report));
    // Must come before the first use of this after the await, since the strings and the sheet both
    // need a living screen.
    if (!self) co_return;
    const auto& strings = ModuleLocalization::of(this);
    // Only an answer of the endpoint that took the record counts as sent.
    if (status >= 200 && status < 300) {
        user_interface::MyBottomSheet::showAlert(this, strings.logSentMessage,
                                                 QStringLiteral("assets/icons/clipboard.png"),
                                                 user_interface::Scale::current(), strings.logSent);
    } else {
        user_interface::MyToast::show(strings.logNotSent, user_interface::MyToastType::fail);
    }
}

// Only asks for confirmation; the session is untouched until confirmLogout runs. While a sign-out
// is under way a further tap is ignored.
void MenuMain::logout() {
    auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>();
    if (session && session->is<auth::LoggingOut>()) return;
    const auto& strings = ModuleLocalization::of(this);
    const QPointer<MenuMain> self(this);
    // The callbacks are handed over before showConfirmation returns the route they have to close.
    // They therefore share this slot, which is filled afterwards. It holds a QPointer, so it
    // neither owns the route nor dangles once the route is destroyed.
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    const auto close = [route] {
        // Does nothing when the route is gone or no longer on a navigator, so closing twice is
        // harmless.
        if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
    };
    *route = user_interface::MyBottomSheet::showConfirmation(
        this, strings.youWontBeAbleToMake,
        [self, close] {
            // The sheet is closed first, before the events that lead to the home window being
            // replaced. The screen is checked because the callback may outlive it.
            close();
            if (self) self->confirmLogout();
        },
        close, user_interface::Scale::current(), strings.logout + QStringLiteral("?"));
    _confirmation = *route;
}

// Posts the sign-out, the MQTT disconnect and the clearing of the chat cache, skipping a holder
// that is absent. The page does not change here: that waits until _listener sees the initial
// state.
void MenuMain::confirmLogout() {
    auto& scope = foundation::Scope::of(this);
    if (auto* session = scope.findOrBuild<auth::AuthenticationBloc>())
        session->add(auth::LogoutEvent{});
    if (auto* mqtt = scope.findOrBuild<core::MQTTBloc>()) mqtt->add(core::MQTTDisconnect{});
    if (auto* chats = scope.findOrBuild<core::SaveChatDetailBloc>())
        chats->add(core::ClearAllChatCache{});
}

// Opens the chat named in a tapped push message. An internal chat id takes precedence: once that
// key is present the conversation id is not looked at, even if the internal id is unreadable or
// the user lacks the right.
void MenuMain::handleMessageOpenedApp(const QVariantMap& data) {
    auto& scope = foundation::Scope::of(this);
    auto* app = scope.findOrBuild<core::AppBloc>();
    auto* session = scope.findOrBuild<auth::AuthenticationBloc>();
    if (!app || !session) return;
    const auth::PermissionsChecker& checker = auth::checkerOf(session->state());
    const auto idOf = [&data](const QString& key) -> std::optional<qint64> {
        const QVariant value = data.value(key);
        // Accepts only text that is a whole number: "42" gives 42, while "42a", an empty text, a
        // missing key or the number 42 itself gives nothing.
        if (value.typeId() != QMetaType::QString) return std::nullopt;
        bool ok = false;
        const qint64 id = value.toString().toLongLong(&ok);
        return ok ? std::optional<qint64>(id) : std::nullopt;
    };
    if (data.contains(QStringLiteral("internal_chat_id"))) {
        const auto id = idOf(QStringLiteral("internal_chat_id"));
        if (!id || !checker.internal) return;
        app->add(core::GoToInternalChat{*id});
        app->add(core::ChangeIndex{1});
        return;
    }
    if (!data.contains(QStringLiteral("conversation_id"))) return;
    // Posted before the id is checked, so this event goes out even when no conversation is opened
    // afterwards.
    app->add(core::GoToChat{});
    const auto id = idOf(QStringLiteral("conversation_id"));
    // A conversation that is already the current one is not opened a second time.
    if (!id || !checker.social || *id == core::GlobalVars::currentSocialChatId) return;
    // The customer chat tab opens the conversation.
    app->add(core::ChangeIndex{0});
    app->add(core::GoToSocialChat{*id});
}

// Follows the session through a sign-out: an error is only noted, the initial state leaves the
// home window, and any other state just updates the button, such as LoggingOut turning on its busy
// look.
void MenuMain::_listener(const auth::AuthenticationState& state) {
    if (std::holds_alternative<auth::LogOutError>(state)) {
        // The server did not confirm; the session on this device ends all the same.
        _logoutUnconfirmed = true;
        return;
    }
    if (!std::holds_alternative<auth::AuthenticationInitial>(state)) {
        _refreshLogout();
        return;
    }
    // Leaving happens once. A further initial state, for instance after the reset event posted
    // below, would otherwise schedule a second sign-in page.
    if (_signedOut) return;
    _signedOut = true;
    auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>();
    if (auto* core = foundation::Locator::instance().tryGet<core::CoreController>())
        core->onLogOut(this);
    if (session) session->add(auth::ResetAuthenticationEvent{});
    // The sign-in page replaces the home window on the next turn, once the resets
    // posted above have reached the module holders (which go with the home window).
    const QPointer<foundation::Navigator> main =
        core::NavigationKeys::mainNavState().navigatorAs<foundation::Navigator>();
    // The flag and the message are copied now because the screen goes with the home window; the
    // delayed call must not capture this.
    const bool unconfirmed = _logoutUnconfirmed;
    const QString message = ModuleLocalization::of(this).signedOutServerNotConfirmed;
    // The navigator is the timer's context, so the call is dropped if it is destroyed first. The
    // check inside covers the case where there was none to begin with.
    QTimer::singleShot(0, main.data(), [main, unconfirmed, message] {
        if (!main) return;
        main->pushAndRemoveUntil(
            new user_interface::PageTransition(
                new auth::LoginPage(main), user_interface::PageTransitionType::fade,
                foundation::RouteSettings{QStringLiteral("LoginPage")}),
            foundation::noRoute());
        if (unconfirmed) user_interface::MyToast::show(message, user_interface::MyToastType::fail);
    });
}

}  // namespace menu

#include "moc_menu_main.cpp"
