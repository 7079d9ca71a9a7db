/*
 * Leads from a provision code or a scanned QR text to a sign-in, in up to two requests. A code is
 * first exchanged for an address; that address, like the text of a scan, is then exchanged for an
 * account the agent confirms in a dialog. Requests go out as events to the AuthenticationBloc, and
 * the answers come back through handle(), which picks the next step from the state. The cancel
 * token and the loading dialog belong to the view and are shared by both requests.
 */
#include "auth/presentation/screens/login/provisioning_flow.h"

#include <QLineEdit>
#include <QPointer>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "auth/presentation/screens/login/login_view.h"
#include "auth/presentation/widgets/provision_code_bottom_sheet.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/widgets/qr/qr_code_scanner.h"
#include "user_interface/presentation/widgets/text_fields/text_field_widget.h"

namespace auth {

namespace {
AuthenticationBloc& authBloc(const QWidget* widget) {
    return foundation::Scope::of(widget).get<AuthenticationBloc>();
}
}  // namespace

ProvisioningFlow::ProvisioningFlow(LoginView* view) : QObject(view), _view(view) {}

void ProvisioningFlow::provisionByCode(const QString& code) {
    // The provider may stall: its dialog is bounded as the sign-in's, and Esc gives up.
    const auto cancel = _view->renewCancel();
    // The token is renewed before this dialog opens, because Esc cancels the view's current one;
    // the event below carries that same token.
    _view->beginCancellableLoading(ModuleLocalization::of(_view).loadingProvisionCodeInformation);
    authBloc(_view).add(ProvisionByCodeEvent{code, cancel});
}

// Opens no dialog itself: handle() does so on ProvisionByUrlLoading, so a scan and an exchanged
// code share this road.
void ProvisioningFlow::provisionByUrl(const QString& url) {
    const auto cancel = _view->renewCancel();
    authBloc(_view).add(ProvisionByUrlEvent{url, cancel});
}

void ProvisioningFlow::openProvisionCodeSheet() {
    QPointer<ProvisioningFlow> self(this);
    auto* sheet = new ProvisionCodeBottomSheet(
        [self](const QString& code) {
            if (self) self->provisionByCode(code);
        },
        _view);
    // Without a parent, the sheet is no longer deleted by the view as its child.
    sheet->setParent(nullptr);
    user_interface::ContextExtensions::showAppBottomSheet(_view, sheet);
}

void ProvisioningFlow::openQrScanner() {
    QPointer<LoginView> view(_view);
    QPointer<ProvisioningFlow> self(this);
    auto* scanner = new user_interface::QrCodeScanner(
        [self](const QString& text) {
            if (self) self->provisionByUrl(text);
        },
        [view] {
            if (view) view->showError(ModuleLocalization::of(view).invalidQrDataOrNotFound);
        });
    scanner->setObjectName(QStringLiteral("QrScannerPage"));
    auto* navigator = foundation::Navigator::of(_view);
    if (!navigator) {
        // No route has taken the scanner and it was given no parent, so it is freed here.
        delete scanner;
        return;
    }
    navigator->push(
        new foundation::PageRoute(scanner, foundation::RouteSettings{QStringLiteral("QrScanner")}));
    connect(scanner, &user_interface::QrCodeScanner::closeRequested, scanner,
            [scanner] { foundation::Navigator::closeRouteOf(scanner); });
}

bool ProvisioningFlow::handle(const AuthenticationState& state) {
    const auto& strings = ModuleLocalization::of(_view);
    const AuthError* failed = nullptr;
    if (const auto* byCode = std::get_if<ProvisionByCodeError>(&state)) failed = &byCode->error;
    if (const auto* byUrl = std::get_if<ProvisionByUrlError>(&state)) failed = &byUrl->error;
    if (failed) {
        _view->endLoading();
        // Given up by the agent (Esc): the sheet or the scanner is back, without a message.
        if (failed->error && failed->error->cause() == core::FailureCause::cancelled) return true;
        _view->showError(strings.provisionCodeInvalid);
    } else if (std::holds_alternative<ProvisionByUrlLoading>(state)) {
        _view->beginCancellableLoading(strings.loadingUserInformationFromProvisionCode);
    } else if (const auto* domain = std::get_if<GetDomainLoaded>(&state)) {
        // No loading is ended here: this state only fills the address field, since manualLogin()
        // is later given just a name, a password and a type.
        _view->urlField()->setText(domain->domain);
        _view->urlField()->input()->deselect();
    } else if (const auto* provisioned = std::get_if<ProvisionByUrlLoaded>(&state)) {
        _view->endLoading();
        // Copied into the callback, which runs when the agent answers and cannot rely on the state
        // reference by then.
        const Authentication account = provisioned->information;
        QPointer<LoginView> view(_view);
        auto* dialog =
            new ProvisionCodeDialog(account.fullName, account.provisionAlias, [view, account] {
                if (view)
                    view->manualLogin(account.username, account.password,
                                      AuthenticationTypeEnum::provisionCode);
            });
        user_interface::ContextExtensions::showAppDialog(_view, dialog, true);
    } else if (const auto* code = std::get_if<ProvisionByCodeLoaded>(&state)) {
        _view->endLoading();
        // The first dialog is closed before the second request, whose own loading state opens the
        // next one.
        provisionByUrl(code->url);
    } else {
        return false;
    }
    return true;
}

}  // namespace auth

#include "moc_provisioning_flow.cpp"
