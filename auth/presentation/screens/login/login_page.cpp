#include "auth/presentation/screens/login/login_page.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "auth/domain/auth_controller.h"
#include "auth/domain/repositories/auth_repository.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "auth/presentation/screens/common/broker_connection.h"
#include "auth/presentation/widgets/cards/account_card_v2.h"
#include "auth/presentation/widgets/provision_code_bottom_sheet.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/language_bloc.h"
#include "core/presentation/blocs/personal_dashboard_bloc.h"
#include "core/utils/validators.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/log/categories.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/dialog/dialog_frame.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/layout_views.h"
#include "user_interface/presentation/widgets/qr/qr_code_scanner.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/fonts.h"

namespace auth {

namespace {

constexpr QRgb kRibbonRed = 0xFFCD1313;
constexpr QRgb kTitleRed = 0xFFA81E2C;

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(user_interface::interFont(15, 600));
    return label;
}

QPushButton* textButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(user_interface::interFont(14, 500));
    button->setStyleSheet(QStringLiteral("QPushButton{color:#CD1313;border:none;padding:4px 0;}"));
    return button;
}

user_interface::TextFieldWidget::Validator wrap(
    std::optional<QString> (*validator)(const std::optional<QString>&)) {
    return [validator](const QString& text) { return validator(text); };
}

template <class T>
T& fromScope(const QWidget* widget) {
    return foundation::Scope::of(widget).get<T>();
}

AuthController* authController() {
    return foundation::Locator::instance().tryGet<AuthController>();
}

}  // namespace

// ----------------------------------------------------------------- LoginPage

LoginPage::LoginPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginPage"));  // white, painted with the background picture
    _background =
        QPixmap(QStringLiteral(":/") + user_interface::Assets::images.loginBackground.path);

    _view = new LoginView(
        [this](QSize size) {
            _cardHeight = size.height();
            _layout();
            update();
        },
        this);
    user_interface::ShadowContainer::Radii radii;
    radii.topRight = 100;
    _card = new user_interface::ShadowContainer(_view, std::nullopt, QMargins(24, 0, 24, 24), radii,
                                                QPoint(0, -4), this);
    _card->setObjectName(QStringLiteral("LoginCard"));

    // The language switch: two flags on a translucent pill.
    _languagePill = new QWidget(this);
    _languagePill->setObjectName(QStringLiteral("LanguagePill"));
    _languagePill->setStyleSheet(
        QStringLiteral("#LanguagePill{background:rgba(168,30,44,128);border-radius:22px;}"));
    auto* pillLayout = new QHBoxLayout(_languagePill);
    pillLayout->setContentsMargins(8, 4, 8, 4);
    _language = new QComboBox(_languagePill);
    _language->setObjectName(QStringLiteral("languageSwitch"));
    // The flag alone: no arrow, no frame, no room kept for text.
    _language->setIconSize(QSize(40, 40));
    _language->setFrame(false);
    _language->setFixedSize(48, 44);
    _language->setStyleSheet(
        QStringLiteral("QComboBox{background:transparent;border:none;padding:0px 0px 0px 4px;}"
                       "QComboBox::drop-down{width:0px;border:none;}QComboBox::down-arrow{image:"
                       "none;width:0px;}"));
    const auto flag = [](const char* path) {
        QPixmap source(QString::fromLatin1(path));
        QPixmap round(48, 48);
        round.fill(Qt::transparent);
        QPainter painter(&round);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, 48, 48));
        painter.setClipPath(circle);
        painter.drawPixmap(
            QRect(0, 0, 48, 48),
            source.scaled(48, 48, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation));
        return QIcon(round);
    };
    _language->addItem(flag(":/assets/images/vi_flag.png"), QString(), int(core::LanguageType::vi));
    _language->addItem(flag(":/assets/images/en_flag.png"), QString(), int(core::LanguageType::en));
    pillLayout->addWidget(_language);
    auto& language = fromScope<core::LanguageBloc>(this);
    _language->setCurrentIndex(language.languageType() == core::LanguageType::en ? 1 : 0);
    connect(_language, &QComboBox::activated, this, [this](int index) {
        const auto type = core::LanguageType(_language->itemData(index).toInt());
        fromScope<core::LanguageBloc>(this).add(core::SetLanguageEvent{type});
    });
    language.listen(this, [this](const core::LanguageState&) {
        const bool en =
            fromScope<core::LanguageBloc>(this).languageType() == core::LanguageType::en;
        _language->setCurrentIndex(en ? 1 : 0);
    });

    _ribbon = new Ribbon(this);
    _ribbon->setObjectName(QStringLiteral("LoginRibbon"));
    _ribbon->hide();
    _logo = user_interface::Assets::images.logo.image(Qt::KeepAspectRatio, _ribbon);
    _logo->setFixedSize(120, 120);
}

void LoginPage::resizeEvent(QResizeEvent*) { _layout(); }

void LoginPage::_layout() {
    const int cardHeight = _card->sizeHint().height();
    _card->setGeometry(0, height() - cardHeight, width(), cardHeight);
    const QSize pill = _languagePill->sizeHint();
    _languagePill->setGeometry(width() - 16 - pill.width(), 16, pill.width(), pill.height());
    _languagePill->raise();
    if (_cardHeight > 0) {
        // From the top edge to 40 units below the card's top edge.
        const int ribbonBottom = std::max(120, height() - cardHeight + 40);
        _ribbon->setGeometry(16, 0, 120, ribbonBottom + 12);
        _logo->move(0, ribbonBottom - 120);
        _ribbon->show();
        _ribbon->raise();
        _languagePill->raise();
    }
}

void LoginPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (_background.isNull()) return;
    // Scaled once per width: the page repaints beneath the card as the agent types.
    if (_scaledBackground.width() != width())
        _scaledBackground = _background.scaledToWidth(width(), Qt::SmoothTransformation);
    p.drawPixmap(0, 0, _scaledBackground);
}

void LoginPage::Ribbon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF ribbon(0, -20, width(), height() - 12 + 20);
    QPainterPath path;
    path.addRoundedRect(ribbon, 14, 14);
    p.setPen(Qt::NoPen);
    for (int i = 1; i <= 6; ++i) {  // a soft shadow, 8 units down
        p.setBrush(QColor(0, 0, 0, 12));
        p.drawPath(path.translated(0, 8.0 * i / 6));
    }
    p.setBrush(QColor::fromRgba(kRibbonRed));
    p.drawPath(path);
}

// ----------------------------------------------------------------- LoginView

LoginView::LoginView(std::function<void(QSize)> onCardSize, QWidget* parent)
    : QWidget(parent), _onCardSize(std::move(onCardSize)) {
    setObjectName(QStringLiteral("LoginView"));
    const auto& strings = ModuleLocalization::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    layout->addSpacing(40);
    auto* title = new QLabel(strings.login, this);
    _title = title;
    title->setObjectName(QStringLiteral("loginTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(user_interface::interFont(24, 700));
    QPalette tp = title->palette();
    tp.setColor(QPalette::WindowText, QColor::fromRgba(kTitleRed));
    title->setPalette(tp);
    layout->addWidget(title);

    const QString previous = fromScope<AuthRepository>(this).previousCacheUrl().value_or(QString());
    layout->addWidget(fieldLabel(QStringLiteral("Url"), this));
    user_interface::TextFieldWidget::Params url;
    url.hint = QStringLiteral("Url");
    url.text = previous;
    url.validator = wrap(&core::urlValidator);
    url.autovalidateMode = user_interface::TextFieldWidget::AutovalidateMode::onUserInteraction;
    url.enableSuggestions = false;
    url.showValidity = true;
    _url = new user_interface::TextFieldWidget(url, this);
    _url->setObjectName(QStringLiteral("urlField"));
    layout->addWidget(_url);
    connect(_url->input(), &QLineEdit::textChanged, this, [this] { _rebuildBody(); });

    // Mode manual: user name and password.
    _manualBody = new QWidget(this);
    auto* manual = new QVBoxLayout(_manualBody);
    manual->setContentsMargins(0, 0, 0, 0);
    manual->setSpacing(8);
    _usernameLabel = fieldLabel(strings.username, _manualBody);
    manual->addWidget(_usernameLabel);
    user_interface::TextFieldWidget::Params user;
    user.hint = strings.username;
    user.validator = wrap(&core::emptyTextValidator);
    user.autovalidateMode = user_interface::TextFieldWidget::AutovalidateMode::onUserInteraction;
    user.enableSuggestions = false;
    _username = new user_interface::TextFieldWidget(user, _manualBody);
    _username->setObjectName(QStringLiteral("usernameField"));
    manual->addWidget(_username);
    _passwordLabel = fieldLabel(strings.password, _manualBody);
    manual->addWidget(_passwordLabel);
    user_interface::TextFieldWidget::Params password = user;
    password.hint = strings.password;
    password.isPassword = true;
    _password = new user_interface::TextFieldWidget(password, _manualBody);
    _password->setObjectName(QStringLiteral("passwordField"));
    manual->addWidget(_password);
    // Enter in any field of the form is a tap on the sign-in button.
    for (auto* field : {_url, _username, _password})
        connect(field->input(), &QLineEdit::returnPressed, this, &LoginView::onLoginTapped);
    _savedButton = textButton(QStringLiteral("savedAccountButton"), _manualBody);
    _savedButton->setText(strings.savedAccount);
    connect(_savedButton, &QPushButton::clicked, this, [this] {
        _mode = LoginTypeEnum::selectAccount;
        _rebuildBody();
    });
    manual->addWidget(_savedButton, 0, Qt::AlignRight);
    _savedGap = new QWidget(_manualBody);
    _savedGap->setFixedHeight(16);
    manual->addWidget(_savedGap);
    layout->addWidget(_manualBody);

    // Mode selectAccount: the saved accounts of the address.
    _selectBody = new QWidget(this);
    auto* select = new QVBoxLayout(_selectBody);
    select->setContentsMargins(0, 8, 0, 0);
    auto* scroll = new QScrollArea(_selectBody);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(140);
    auto* row = new QWidget;
    _cardsRow = new QHBoxLayout(row);
    _cardsRow->setContentsMargins(0, 0, 0, 0);
    _cardsRow->setSpacing(0);
    _cardsRow->addStretch(1);
    scroll->setWidget(row);
    select->addWidget(scroll);
    _otherButton = textButton(QStringLiteral("otherAccountButton"), _selectBody);
    _otherButton->setText(strings.otherAccount);
    connect(_otherButton, &QPushButton::clicked, this, [this] {
        _mode = LoginTypeEnum::manual;
        _rebuildBody();
    });
    select->addWidget(_otherButton, 0, Qt::AlignRight);
    layout->addWidget(_selectBody);

    // The sign-in button, then the pill of provisioning by code and by QR.
    _buttonRow = new QHBoxLayout;
    _buttonRow->setSpacing(12);
    layout->addLayout(_buttonRow);
    auto* pill = new QWidget(this);
    pill->setObjectName(QStringLiteral("provisionPill"));
    pill->setStyleSheet(
        QStringLiteral("#provisionPill{border:1px solid #CD1313;border-radius:25px;}"));
    pill->setFixedHeight(50);
    auto* pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(12, 6, 12, 6);
    const auto icon = [pill](const user_interface::SvgGenImage& svg, const QString& name) {
        auto* button = new user_interface::Pressable(pill);
        button->setObjectName(name);
        button->setFixedSize(32, 32);
        auto* l = new QVBoxLayout(button);
        l->setContentsMargins(2, 2, 2, 2);
        l->addWidget(svg.svg(28, 28, QColor::fromRgba(kRibbonRed), button));
        return button;
    };
    auto* sms = icon(user_interface::Assets::svgs.sms, QStringLiteral("provisionCodeButton"));
    sms->setOnTap([this] { openProvisionCodeSheet(); });
    auto* divider = new QWidget(pill);
    divider->setFixedSize(1, 26);
    divider->setStyleSheet(QStringLiteral("background:#CD1313;"));
    auto* qr = icon(user_interface::Assets::svgs.qr, QStringLiteral("qrButton"));
    qr->setOnTap([this] { openQrScanner(); });
    pillLayout->addWidget(sms);
    pillLayout->addWidget(divider);
    pillLayout->addWidget(qr);
    _sms = sms;
    _qr = qr;
    _buttonRow->addWidget(pill);
    _rebuildButton();

    _rebuildBody();

    // A new language: every text of the card, the typed ones kept.
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });

    auto& saved = fromScope<SavedAccountsBloc>(this);
    saved.listen(this, [this](const SavedAccountsState&) { _rebuildBody(); });
    fromScope<AuthenticationBloc>(this).listen(
        this, [this](const AuthenticationState& s) { _authListener(s); });
    fromScope<core::PreloadsBloc>(this).listen(
        this, [this](const core::PreloadsState& s) { _preloadsListener(s); });
    connectBrokerFromDashboard(this);
}

std::vector<SavedAccount> LoginView::_accountsOfUrl() const {
    const auto& map = savedAccountsOf(fromScope<SavedAccountsBloc>(this).state());
    const auto it = map.find(_url->text());
    return it == map.end() ? std::vector<SavedAccount>{} : it->second;
}

QList<QWidget*> LoginView::accountCards() const {
    QList<QWidget*> out;
    for (const auto& card : _cards)
        if (card) out << card.data();
    return out;
}

void LoginView::_rebuildBody() {
    const std::vector<SavedAccount> accounts = _accountsOfUrl();
    const bool manual = _mode == LoginTypeEnum::manual;
    _manualBody->setVisible(manual);
    _selectBody->setVisible(!manual);
    _savedButton->setVisible(manual && !accounts.empty());
    _savedGap->setVisible(manual && accounts.empty());
    _modeButton = manual ? (accounts.empty() ? nullptr : _savedButton) : _otherButton;

    for (const auto& card : _cards)
        if (card) card->deleteLater();
    _cards.clear();
    if (!manual) {
        int at = 0;
        for (const SavedAccount& account : accounts) {
            auto* card = new AccountCardV2(
                account, [this, account] { saveAccountLogin(account); },
                [this, account] {
                    fromScope<SavedAccountsBloc>(this).add(DeleteAnAccount{account, _url->text()});
                });
            _cardsRow->insertWidget(at++, card);
            _cards << card;
        }
    }
    if (_onCardSize)
        QMetaObject::invokeMethod(
            this, [this] { _onCardSize(sizeHint()); }, Qt::QueuedConnection);
}

void LoginView::_rebuildButton() {
    const auto& strings = ModuleLocalization::of(this);
    user_interface::SolidButtonWidget::Params params;
    params.text = strings.login;
    params.height = 50;
    params.loading = _isLoading;
    params.onPressed = [this] { onLoginTapped(); };
    auto* button = new user_interface::SolidButtonWidget(params, this);
    button->setObjectName(QStringLiteral("loginButton"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (_loginButton) {
        _buttonRow->replaceWidget(_loginButton, button);
        _loginButton->deleteLater();
    } else {
        _buttonRow->insertWidget(0, button, 1);
    }
    _loginButton = button;
}

void LoginView::_retranslate() {
    const auto& strings = ModuleLocalization::of(this);
    _title->setText(strings.login);
    _usernameLabel->setText(strings.username);
    _username->input()->setPlaceholderText(strings.username);
    _passwordLabel->setText(strings.password);
    _password->input()->setPlaceholderText(strings.password);
    _savedButton->setText(strings.savedAccount);
    _otherButton->setText(strings.otherAccount);
    _rebuildButton();
}

void LoginView::_setLoading(bool loading) {
    if (_isLoading == loading) return;
    _isLoading = loading;
    _rebuildButton();
}

void LoginView::onLoginTapped() {
    bool valid = _url->validate();
    if (_mode == LoginTypeEnum::manual) {
        valid = _username->validate() && valid;
        valid = _password->validate() && valid;
    }
    if (!valid || _isLoading) return;
    if (QWidget* focused = window() ? window()->focusWidget() : nullptr) focused->clearFocus();
    // A password is sent exactly as typed: spaces can be part of it.
    manualLogin(_username->text().trimmed(), _password->text(), AuthenticationTypeEnum::account);
}

LoginView::~LoginView() {
    // The page can leave while one of its loading dialogs is open (a session
    // that ended during the preload replaces it): the dialog leaves with it.
    _closeLoadingDialog();
}

void LoginView::_showLoadingDialog(const QString& message) {
    _closeLoadingDialog();
    auto* dialog = new user_interface::LoadingDialog(message);
    _loadingRoute = user_interface::ContextExtensions::showAppDialog(this, dialog, false);
}

void LoginView::_closeLoadingDialog() {
    // Only the dialog this view opened: a toast, sheet or dialog opened above
    // it meanwhile stays where it is.
    const QPointer<foundation::ModalRoute> route = _loadingRoute;
    _loadingRoute = nullptr;
    if (route && route->navigator()) route->navigator()->removeRoute(route);
}

void LoginView::_closeIfLoading() {
    if (!_isLoading) return;
    _setLoading(false);
    _closeLoadingDialog();
}

void LoginView::_showError(const QString& message) {
    user_interface::ContextExtensions::showAppDialog(this, new user_interface::ErrorDialog(message),
                                                     true);
}

void LoginView::manualLogin(const QString& username, const QString& password,
                            AuthenticationTypeEnum type) {
    _setLoading(true);
    _showLoadingDialog(ModuleLocalization::of(this).loginInProgress);
    _typedPassword = password;
    fromScope<AuthenticationBloc>(this).add(
        LoginEvent{username, password, _url->text().trimmed(), type});
}

void LoginView::saveAccountLogin(const SavedAccount& account) {
    manualLogin(account.username, account.password, AuthenticationTypeEnum::account);
}

void LoginView::provisionByCode(const QString& code) {
    _setLoading(true);
    _showLoadingDialog(ModuleLocalization::of(this).loadingProvisionCodeInformation);
    fromScope<AuthenticationBloc>(this).add(ProvisionByCodeEvent{code});
}

void LoginView::openProvisionCodeSheet() {
    QPointer<LoginView> self(this);
    auto* sheet = new ProvisionCodeBottomSheet(
        [self](const QString& code) {
            if (self) self->provisionByCode(code);
        },
        this);
    sheet->setParent(nullptr);
    user_interface::ContextExtensions::showAppBottomSheet(this, sheet);
}

void LoginView::openQrScanner() {
    QPointer<LoginView> self(this);
    auto* scanner = new user_interface::QrCodeScanner(
        [self](const QString& text) {
            if (self) fromScope<AuthenticationBloc>(self).add(ProvisionByUrlEvent{text});
        },
        [self] {
            if (self) self->_showError(ModuleLocalization::of(self).invalidQrDataOrNotFound);
        });
    scanner->setObjectName(QStringLiteral("QrScannerPage"));
    auto* navigator = foundation::Navigator::of(this);
    if (!navigator) {
        delete scanner;
        return;
    }
    navigator->push(
        new foundation::PageRoute(scanner, foundation::RouteSettings{QStringLiteral("QrScanner")}));
    connect(scanner, &user_interface::QrCodeScanner::closeRequested, scanner,
            [scanner] { foundation::Navigator::closeRouteOf(scanner); });
}

void LoginView::_authListener(const AuthenticationState& state) {
    const auto& strings = ModuleLocalization::of(this);
    if (std::holds_alternative<AuthenticationError>(state)) {
        _typedPassword.clear();  // kept only for the save question of a successful sign-in
        _closeIfLoading();
        _showError(strings.loginFailed);
    } else if (std::holds_alternative<ProvisionByCodeError>(state) ||
               std::holds_alternative<ProvisionByUrlError>(state)) {
        _closeIfLoading();
        _showError(strings.provisionCodeInvalid);
    } else if (const auto* loaded = std::get_if<AuthenticationLoaded>(&state)) {
        if (_isLoading) _closeLoadingDialog();  // isLoading stays until the preload ends
        _saveDecision(*loaded);
    } else if (std::holds_alternative<ProvisionByUrlLoading>(state)) {
        if (_isLoading) _closeLoadingDialog();
        _setLoading(true);
        _showLoadingDialog(strings.loadingUserInformationFromProvisionCode);
    } else if (const auto* domain = std::get_if<GetDomainLoaded>(&state)) {
        _url->setText(domain->domain);
        _url->input()->deselect();
    } else if (const auto* provisioned = std::get_if<ProvisionByUrlLoaded>(&state)) {
        _closeIfLoading();
        const Authentication account = provisioned->information;
        QPointer<LoginView> self(this);
        auto* dialog =
            new ProvisionCodeDialog(account.fullName, account.provisionAlias, [self, account] {
                if (self)
                    self->manualLogin(account.username, account.password,
                                      AuthenticationTypeEnum::provisionCode);
            });
        user_interface::ContextExtensions::showAppDialog(this, dialog, true);
    } else if (const auto* code = std::get_if<ProvisionByCodeLoaded>(&state)) {
        _closeIfLoading();
        fromScope<AuthenticationBloc>(this).add(ProvisionByUrlEvent{code->url});
    }
}

void LoginView::_saveDecision(const AuthenticationLoaded& state) {
    const QString url = _url->text();
    SavedAccount candidate{state.information.username, _typedPassword, std::nullopt};
    const QString fullName = state.information.fullName;
    auto& saved = fromScope<SavedAccountsBloc>(this);
    const SavedAccountType type = checkAccount(saved.state(), url, candidate);
    if (type == SavedAccountType::existed) {
        getInfo();
        return;
    }
    if (state.authenticationType == AuthenticationTypeEnum::provisionCode) {
        saved.add(SaveAnAccount{candidate, type, url, fullName});
        getInfo();
        return;
    }
    const auto& strings = ModuleLocalization::of(this);
    const bool isNew = type == SavedAccountType::none;
    QPointer<LoginView> self(this);
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    const auto close = [route] {
        if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
    };
    *route = user_interface::MyBottomSheet::showConfirmationV2(
        this, isNew ? strings.saveAccountHint : strings.accountChanged(candidate.username),
        [self, close, candidate, type, url, fullName] {
            close();
            if (!self) return;
            fromScope<SavedAccountsBloc>(self).add(SaveAnAccount{candidate, type, url, fullName});
            self->getInfo();
        },
        [self, close] {
            close();
            if (self) self->getInfo();
        },
        isNew ? strings.saveTheAccount : strings.updateTheAccount);
}

void LoginView::getInfo() {
    _typedPassword.clear();
    _showLoadingDialog(ModuleLocalization::of(this).loadingUserInformation);
    auto& scope = foundation::Scope::of(this);
    if (auto* personal = scope.find<core::PersonalDashboardBloc>())
        personal->add(core::FetchPersonalDashboard{});
    if (auto* dashboard = scope.find<core::DashboardOldBloc>())
        dashboard->add(core::FetchDashboardOld{});
    scope.get<core::PreloadsBloc>().add(core::GetInformationEvent{});
    if (auto* emote = scope.find<core::EmoteBloc>()) emote->add(core::FetchEmote{});
}

void LoginView::_preloadsListener(const core::PreloadsState& state) {
    auto* controller = authController();
    if (const auto* sip = std::get_if<core::SipAccountLoaded>(&state)) {
        if (controller) controller->onGetSipAccountSuccess(sip->sip);
    } else if (std::holds_alternative<core::InformationLoaded>(state) ||
               std::holds_alternative<core::InformationError>(state)) {
        // Only the preload this screen asked for: a sign-in is in progress.
        if (!_isLoading) return;
        _setLoading(false);
        _closeLoadingDialog();
        if (controller) controller->onPreloadSuccess(this);
    }
}

}  // namespace auth
