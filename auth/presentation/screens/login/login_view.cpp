/*
 * Runs the sign-in card: it collects an address and credentials, or a saved account, and turns
 * them into a LoginEvent for AuthenticationBloc. The answer returns through _authListener, which
 * shows a failure or lets SaveAccountDecision ask about saving and then calls getInfo() to load
 * the agent's data. _preloadsListener ends that phase and hands over to AuthController.
 * `_isLoading` spans the whole path, blocking a second sign-in and marking the preload as this
 * screen's own. `_mode` chooses between the typed form and the account cards, and _rebuildBody()
 * brings the widgets in line with it.
 */
#include "auth/presentation/screens/login/login_view.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include "auth/domain/auth_controller.h"
#include "auth/domain/repositories/auth_repository.h"
#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "auth/presentation/screens/common/broker_connection.h"
#include "auth/presentation/screens/login/provisioning_flow.h"
#include "auth/presentation/screens/login/save_account_decision.h"
#include "auth/presentation/widgets/cards/account_card_v2.h"
#include "core/presentation/blocs/dashboard_old_bloc.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/personal_dashboard_bloc.h"
#include "core/utils/validators.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/net/cancel_token.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/buttons/solid_button_widget.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/metrics.h"

namespace auth {

namespace m = user_interface::metrics;
namespace colors = user_interface::colors;

namespace {

QLabel* fieldLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(user_interface::interFont(m::signInLabelFont, 600));
    return label;
}

QPushButton* textButton(const QString& name, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setObjectName(name);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(user_interface::interFont(m::signInLinkFont, 500));
    button->setStyleSheet(QStringLiteral("QPushButton{color:%1;border:none;padding:%2px 0;}")
                              .arg(QColor::fromRgba(colors::solidRed).name())
                              .arg(m::gapXs));
    return button;
}

// Adapts a validator that takes an optional text to the field's plain text. The text is always
// wrapped as a present value, so an empty field arrives as an empty string and not as a missing
// one.
user_interface::TextFieldWidget::Validator wrap(
    std::optional<QString> (*validator)(const std::optional<QString>&)) {
    return [validator](const QString& text) { return validator(text); };
}

template <class T>
T& fromScope(const QWidget* widget) {
    return foundation::Scope::of(widget).get<T>();
}

// Null when no controller is registered; _preloadsListener tests for that before each use.
AuthController* authController() {
    return foundation::Locator::instance().tryGet<AuthController>();
}

}  // namespace

LoginView::LoginView(std::function<void(QSize)> onCardSize, QWidget* parent)
    : QWidget(parent), _onCardSize(std::move(onCardSize)) {
    setObjectName(QStringLiteral("LoginView"));
    // The order matters: _buildForm() creates the layout that _buildButtons() extends, and
    // _rebuildBody() touches widgets made by the form. The listeners come last, so that no state
    // reaches a half-built card.
    _provisioning = new ProvisioningFlow(this);
    _buildForm();
    _buildButtons();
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

LoginView::~LoginView() {
    // The page can leave while one of its loading dialogs is open (a session
    // that ended during the preload replaces it): the dialog leaves with it.
    _closeLoadingDialog();
}

void LoginView::_buildForm() {
    const auto& strings = ModuleLocalization::of(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(m::gapS);
    layout->addSpacing(m::signInTopGap);
    _title = new QLabel(strings.login, this);
    _title->setObjectName(QStringLiteral("loginTitle"));
    _title->setAlignment(Qt::AlignCenter);
    _title->setFont(user_interface::interFont(m::signInTitleFont, 700));
    QPalette tp = _title->palette();
    tp.setColor(QPalette::WindowText, QColor::fromRgba(colors::deepRed));
    _title->setPalette(tp);
    layout->addWidget(_title);

    const QString previous = fromScope<AuthRepository>(this).previousCacheUrl().value_or(QString());
    _urlLabel = fieldLabel(QStringLiteral("Url"), this);
    layout->addWidget(_urlLabel);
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
    // Connected after the field got its initial text, so building it does not call _rebuildBody()
    // before the other widgets exist. From then on each edit of the address looks up its saved
    // accounts again.
    connect(_url->input(), &QLineEdit::textChanged, this, [this] { _rebuildBody(); });

    // Mode manual: user name and password.
    _manualBody = new QWidget(this);
    auto* manual = new QVBoxLayout(_manualBody);
    manual->setContentsMargins(0, 0, 0, 0);
    manual->setSpacing(m::gapS);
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
    // Copied from the user name's parameters, so the password shares its non-empty rule, its
    // validation on interaction and the disabled suggestions.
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
    _savedGap->setFixedHeight(m::gapL);
    manual->addWidget(_savedGap);
    layout->addWidget(_manualBody);

    // Mode selectAccount: the saved accounts of the address, on the card's
    // own white.
    _selectBody = new QWidget(this);
    auto* select = new QVBoxLayout(_selectBody);
    select->setContentsMargins(0, m::gapS, 0, 0);
    auto* scroll = new QScrollArea(_selectBody);
    scroll->setObjectName(QStringLiteral("savedAccountsRow"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setFixedHeight(m::savedCardsHeight);
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("#savedAccountsRow{background:transparent;}"));
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    _cardsRow = new QHBoxLayout(row);
    _cardsRow->setContentsMargins(0, 0, 0, 0);
    _cardsRow->setSpacing(0);
    // The trailing stretch keeps the cards packed to the left; _rebuildBody() inserts them in
    // front of it.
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
}

void LoginView::_buildButtons() {
    // The sign-in button, then the pill of provisioning by code and by QR.
    _buttonRow = new QHBoxLayout;
    _buttonRow->setSpacing(m::gapM);
    // The cast relies on _buildForm() having installed a QVBoxLayout on this widget.
    static_cast<QVBoxLayout*>(layout())->addLayout(_buttonRow);
    auto* pill = new QWidget(this);
    pill->setObjectName(QStringLiteral("provisionPill"));
    const QString red = QColor::fromRgba(colors::solidRed).name();
    pill->setStyleSheet(QStringLiteral("#provisionPill{border:%1px solid %2;border-radius:%3px;}")
                            .arg(m::hairline)
                            .arg(red)
                            .arg(m::provisionPillRadius));
    pill->setFixedHeight(m::buttonHeight);
    auto* pillLayout = new QHBoxLayout(pill);
    pillLayout->setContentsMargins(m::gapM, m::gapXs, m::gapM, m::gapXs);
    const auto icon = [pill](const user_interface::SvgGenImage& svg, const QString& name) {
        auto* button = new user_interface::Pressable(pill);
        button->setObjectName(name);
        button->setFixedSize(m::provisionIconBox, m::provisionIconBox);
        auto* l = new QVBoxLayout(button);
        const int inset = (m::provisionIconBox - m::provisionIcon) / 2;
        l->setContentsMargins(inset, inset, inset, inset);
        l->addWidget(svg.svg(m::provisionIcon, m::provisionIcon, QColor::fromRgba(colors::solidRed),
                             button));
        return button;
    };
    auto* sms = icon(user_interface::Assets::svgs.sms, QStringLiteral("provisionCodeButton"));
    sms->setOnTap([this] { openProvisionCodeSheet(); });
    auto* divider = new QWidget(pill);
    divider->setFixedSize(m::hairline, m::provisionDivider);
    divider->setStyleSheet(QStringLiteral("background:%1;").arg(red));
    auto* qr = icon(user_interface::Assets::svgs.qr, QStringLiteral("qrButton"));
    qr->setOnTap([this] { openQrScanner(); });
    pillLayout->addWidget(sms);
    pillLayout->addWidget(divider);
    pillLayout->addWidget(qr);
    _sms = sms;
    _qr = qr;
    _buttonRow->addWidget(pill);
    // The sign-in button is inserted at index 0, so it lands left of the pill although the pill
    // was added first.
    _rebuildButton();
}

// Looks the accounts up under the exact text of the address field and returns copies in the stored
// order. An unknown address gives an empty list, which _rebuildBody() uses to hide the way to the
// saved accounts.
std::vector<SavedAccount> LoginView::_accountsOfUrl() const {
    const auto& map = savedAccountsOf(fromScope<SavedAccountsBloc>(this).state());
    const auto it = map.find(_url->text());
    std::vector<SavedAccount> out;
    if (it == map.end()) return out;
    // A card without its password could not sign in: it is not offered, unless its
    // password is only locked away in a keyring the agent did not open this run (the
    // card then fills in the user name).
    const bool lockedAway = SavedAccountsBloc::passwordsLockedAway();
    for (const SavedAccount& account : it->second)
        if (!account.password.isEmpty() || lockedAway) out.push_back(account);
    return out;
}

QList<QWidget*> LoginView::accountCards() const {
    QList<QWidget*> out;
    for (const auto& card : _cards)
        if (card) out << card.data();
    return out;
}

// Brings the body in line with `_mode` and the saved accounts of the typed address. It runs after
// a change of mode, address or saved accounts and can be repeated freely, since the cards are
// built anew each time. In card mode the body stays in that mode even when the list is empty, so
// the agent can still go back through the other-account button.
void LoginView::_rebuildBody() {
    const std::vector<SavedAccount> accounts = _accountsOfUrl();
    const bool manual = _mode == LoginTypeEnum::manual;
    _fillKeptUsername(accounts);
    _manualBody->setVisible(manual);
    _selectBody->setVisible(!manual);
    _savedButton->setVisible(manual && !accounts.empty());
    _savedGap->setVisible(manual && accounts.empty());
    // The button that switches the mode at the moment: null in the typed form when the address has
    // no account to offer.
    _modeButton = manual ? (accounts.empty() ? nullptr : _savedButton) : _otherButton;

    // Deletion is deferred because a card's own tap can lead here through saveAccountLogin();
    // deleting it at once would destroy the widget while its handler is still running.
    for (const auto& card : _cards)
        if (card) card->deleteLater();
    _cards.clear();
    if (!manual) {
        // Counting from 0 keeps the stored order and puts the new cards before the stretch, and
        // also before old cards that still wait for their deletion.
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
    // Measured in a later turn of the event loop, so the size hint reflects the widgets shown and
    // hidden above. It also lets the owner finish its construction before it is called.
    if (_onCardSize)
        QMetaObject::invokeMethod(
            this, [this] { _onCardSize(sizeHint()); }, Qt::QueuedConnection);
}

void LoginView::_fillKeptUsername(const std::vector<SavedAccount>& withPasswords) {
    // A server whose accounts were kept without their passwords (no credential store):
    // the newest user name is filled in once, and the agent is told why the password
    // is not.
    if (_usernameFilled || !withPasswords.empty() || !_username->text().isEmpty()) return;
    const auto& map = savedAccountsOf(fromScope<SavedAccountsBloc>(this).state());
    const auto it = map.find(_url->text());
    if (it == map.end() || it->second.empty()) return;
    _usernameFilled = true;
    _username->input()->setText(it->second.front().username);
    if (!SavedAccountsBloc::canKeepPasswords()) SaveAccountDecision::tellPasswordsNotKept(this);
}

// Builds a new button for each change of text or loading state and swaps it into the old one's
// place, so a pointer to the earlier button must not be kept.
void LoginView::_rebuildButton() {
    const auto& strings = ModuleLocalization::of(this);
    user_interface::SolidButtonWidget::Params params;
    params.text = strings.login;
    params.height = m::buttonHeight;
    params.loading = _isLoading;
    params.onPressed = [this] { onLoginTapped(); };
    auto* button = new user_interface::SolidButtonWidget(params, this);
    button->setObjectName(QStringLiteral("loginButton"));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    if (_loginButton) {
        // replaceWidget returns the old layout item, which the caller owns, hence the delete. The
        // old button itself goes later: a tap on it leads through onLoginTapped(), manualLogin()
        // and _setLoading() back to this line while its handler still runs.
        delete _buttonRow->replaceWidget(_loginButton, button);
        _loginButton->deleteLater();
    } else {
        _buttonRow->insertWidget(0, button, 1);
    }
    _loginButton = button;
}

// These widgets are kept across a change of language, so a translated text added in _buildForm()
// has to be set here too. The sign-in button takes its text when it is rebuilt.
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
    // Without this test an unchanged state would still replace the button.
    if (_isLoading == loading) return;
    _isLoading = loading;
    _rebuildButton();
}

void LoginView::onLoginTapped() {
    bool valid = _url->validate();
    if (_mode == LoginTypeEnum::manual) {
        // validate() stands to the left of `&&` so that it runs even when an earlier field has
        // failed. With a bad address and an empty user name both fields show their message at
        // once. In card mode only the address is checked.
        valid = _username->validate() && valid;
        valid = _password->validate() && valid;
    }
    // Enter in a field can arrive while a sign-in is running, so the loading flag is tested here
    // as well.
    if (!valid || _isLoading) return;
    if (QWidget* focused = window() ? window()->focusWidget() : nullptr) focused->clearFocus();
    // A password is sent exactly as typed: spaces can be part of it.
    manualLogin(_username->text().trimmed(), _password->text(), AuthenticationTypeEnum::account);
}

// Marks the view as busy and opens the dialog. The result is null if no dialog could be shown,
// although the view is busy all the same; endLoading() is needed in both cases.
user_interface::LoadingDialog* LoginView::beginLoading(const QString& message) {
    _setLoading(true);
    return _showLoadingDialog(message);
}

void LoginView::endLoading() {
    // Does nothing when no loading is under way, so a failure that arrives then leaves the button
    // as it is.
    if (!_isLoading) return;
    _setLoading(false);
    _closeLoadingDialog();
}

// Closes the earlier dialog first, so this view has at most one open. The dialog is returned only
// if its route was created; callers must test for null before adding to it.
user_interface::LoadingDialog* LoginView::_showLoadingDialog(const QString& message) {
    _closeLoadingDialog();
    auto* dialog = new user_interface::LoadingDialog(message);
    _loadingRoute = user_interface::ContextExtensions::showAppDialog(this, dialog, false);
    return _loadingRoute ? dialog : nullptr;
}

void LoginView::_closeLoadingDialog() {
    // Only the dialog this view opened: a toast, sheet or dialog opened above
    // it meanwhile stays where it is.
    const QPointer<foundation::ModalRoute> route = _loadingRoute;
    // The member is cleared before the route is removed, so a call that comes back here during the
    // removal finds nothing left to close.
    _loadingRoute = nullptr;
    if (route && route->navigator()) route->navigator()->removeRoute(route);
}

foundation::ModalRoute* LoginView::showError(const QString& message) {
    return user_interface::ContextExtensions::showAppDialog(
        this, new user_interface::ErrorDialog(message), true);
}

// Once a failure dialog is away, typing goes to the password again. After the
// server refused the credentials the password is selected whole: the click that
// put the dialog away (it lands on the dialog's barrier, whatever it aimed at,
// the clear button say) must not leave the next typing appended to the wrong one.
void LoginView::_returnToPassword(bool selectAll) {
    // In card mode the password field is hidden, so the focus is left where it is.
    if (_mode != LoginTypeEnum::manual || !_password || !_password->isVisible()) return;
    QLineEdit* input = _password->input();
    input->setFocus(Qt::OtherFocusReason);
    if (selectAll) input->selectAll();
}

// Gives each sign-in a token of its own, so that one cancelled earlier cannot stop the next. The
// old token is released without being cancelled.
QPointer<foundation::net::CancelToken> LoginView::renewCancel() {
    if (_signInCancel) _signInCancel->deleteLater();
    _signInCancel = new foundation::net::CancelToken(this);
    return _signInCancel;
}

user_interface::LoadingDialog* LoginView::beginCancellableLoading(const QString& message) {
    const auto& strings = ModuleLocalization::of(this);
    user_interface::LoadingDialog* dialog = beginLoading(message);
    // The agent may give up waiting: Esc on the dialog cancels the request.
    if (dialog) {
        // The hint is added only if the dialog has a box layout to take it; Esc works without it.
        if (auto* column = qobject_cast<QBoxLayout*>(dialog->layout())) {
            auto* hint = new QLabel(strings.escToCancel, dialog);
            hint->setObjectName(QStringLiteral("escToCancel"));
            hint->setAlignment(Qt::AlignCenter);
            hint->setFont(user_interface::interFont(m::signInLinkFont));
            QPalette palette = hint->palette();
            palette.setColor(QPalette::WindowText, QColor::fromRgba(colors::muted));
            hint->setPalette(palette);
            column->addSpacing(m::gapS);
            column->addWidget(hint);
        }
        // The shortcut is a child of the dialog, so it disappears with it and Esc gets its usual
        // meaning back. The window context makes it work wherever the focus is in that window.
        auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), dialog);
        escape->setContext(Qt::WindowShortcut);
        connect(escape, &QShortcut::activated, this, &LoginView::cancelSignIn);
    }
    return dialog;
}

void LoginView::manualLogin(const QString& username, const QString& password,
                            AuthenticationTypeEnum type) {
    // Remembered for the save question after a successful sign-in; _authListener clears it on
    // failure and getInfo() on success.
    _typedPassword = password;
    renewCancel();
    // Loading begins before the event is sent. If an answer came at once, endLoading() would
    // otherwise find nothing to end, and the dialog opened afterwards would stay.
    beginCancellableLoading(ModuleLocalization::of(this).loginInProgress);
    LoginEvent event{username, password, _url->text().trimmed(), type};
    event.cancel = _signInCancel;
    fromScope<AuthenticationBloc>(this).add(std::move(event));
}

void LoginView::cancelSignIn() {
    // This only signals the token. The loading dialog closes when the resulting failure reaches
    // _authListener, where the cancelled cause shows no message.
    if (_signInCancel) _signInCancel->cancel();
}

void LoginView::saveAccountLogin(const SavedAccount& account) {
    if (account.password.isEmpty()) {
        // Its password is in the keyring left locked: the agent types it this time.
        SaveAccountDecision::tellPasswordsNotKept(this);
        // The mode and the name are set before the rebuild: the rebuild then shows the typed form,
        // and _fillKeptUsername() leaves a field alone that is already filled. The focus comes
        // last, once the password field is visible.
        _mode = LoginTypeEnum::manual;
        _username->input()->setText(account.username);
        _password->input()->clear();
        _rebuildBody();
        _password->input()->setFocus(Qt::OtherFocusReason);
        return;
    }
    manualLogin(account.username, account.password, AuthenticationTypeEnum::account);
}

// These three forward to the provisioning flow; it gets the first look at each authentication
// state in _authListener.
void LoginView::provisionByCode(const QString& code) { _provisioning->provisionByCode(code); }
void LoginView::openProvisionCodeSheet() { _provisioning->openProvisionCodeSheet(); }
void LoginView::openQrScanner() { _provisioning->openQrScanner(); }

// Turns the cause of a failure into the text for the agent. An empty result means that nothing is
// to be shown. A failure without error details counts as `none` and gets the general sign-in
// message.
QString LoginView::_signInFailureText(const AuthError& error) const {
    const auto& strings = ModuleLocalization::of(this);
    // The credentials are blamed only when the server answered.
    switch (error.error ? error.error->cause() : core::FailureCause::none) {
        case core::FailureCause::noConnection:
            return strings.signInNoConnection;
        case core::FailureCause::noAnswer:
            return strings.signInNoAnswer;
        case core::FailureCause::untrustedCertificate:
            return strings.signInUntrustedCertificate;
        case core::FailureCause::cancelled:
            return {};
        case core::FailureCause::none:
            break;
    }
    return strings.loginFailed;
}

void LoginView::_authListener(const AuthenticationState& state) {
    // The provisioning flow may claim the state as its own; the handling below then must not run a
    // second time for it.
    if (_provisioning->handle(state)) return;
    if (const auto* failed = std::get_if<AuthenticationError>(&state)) {
        _typedPassword.clear();  // kept only for the save question of a successful sign-in
        endLoading();
        const QString text = _signInFailureText(failed->error);
        if (text.isEmpty()) return;  // cancelled by the agent
        // The server answered and refused them: not a network failure.
        const bool refused =
            !failed->error.error || failed->error.error->cause() == core::FailureCause::none;
        if (foundation::ModalRoute* dialog = showError(text)) {
            // The guard covers the time until the dialog is dismissed and the extra turn of the
            // event loop after it, in which the view may have gone.
            QPointer<LoginView> self(this);
            connect(dialog, &foundation::Route::completed, this, [self, refused] {
                // After the navigator has settled its focus on what lies below.
                QTimer::singleShot(0, self, [self, refused] {
                    if (self) self->_returnToPassword(refused);
                });
            });
        }
    } else if (const auto* loaded = std::get_if<AuthenticationLoaded>(&state)) {
        // The flag stays set during the save question, so Enter cannot start another sign-in and
        // _preloadsListener later accepts the result as this screen's.
        if (_isLoading) _closeLoadingDialog();  // isLoading stays until the preload ends
        QPointer<LoginView> self(this);
        SaveAccountDecision::run(this, *loaded, _url->text(), _typedPassword, [self] {
            if (self) self->getInfo();
        });
    }
}

// Second phase after a successful sign-in: opens a new loading dialog under the flag set earlier
// and requests the agent's data. Only the result of PreloadsBloc ends this phase. The two
// dashboards and the emotes are requested without being waited for, and each is skipped if its
// holder is not available.
void LoginView::getInfo() {
    _typedPassword.clear();
    _showLoadingDialog(ModuleLocalization::of(this).loadingUserInformation);
    auto& scope = foundation::Scope::of(this);
    if (auto* personal = scope.findOrBuild<core::PersonalDashboardBloc>())
        personal->add(core::FetchPersonalDashboard{});
    if (auto* dashboard = scope.findOrBuild<core::DashboardOldBloc>())
        dashboard->add(core::FetchDashboardOld{});
    scope.get<core::PreloadsBloc>().add(core::GetInformationEvent{});
    if (auto* emote = scope.findOrBuild<core::EmoteBloc>()) emote->add(core::FetchEmote{});
}

// SIP account data is passed on whenever it arrives, even if this screen is not loading. The end
// of the preload counts only during a sign-in, and an error leads on just as a success does, so a
// failed preload does not keep the agent on this screen.
void LoginView::_preloadsListener(const core::PreloadsState& state) {
    auto* controller = authController();
    if (const auto* sip = std::get_if<core::SipAccountLoaded>(&state)) {
        if (controller) controller->onGetSipAccountSuccess(sip->sip);
    } else if (std::holds_alternative<core::InformationLoaded>(state) ||
               std::holds_alternative<core::InformationError>(state)) {
        // Only the preload this screen asked for: a sign-in is in progress.
        if (!_isLoading) return;
        // Ends the loading first, so the dialog is closed and the flag reset before the controller
        // takes over with this view.
        endLoading();
        if (controller) controller->onPreloadSuccess(this);
    }
}

}  // namespace auth

#include "moc_login_view.cpp"
