#include "auth/presentation/screens/login/save_account_decision.h"

#include <QPointer>

#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/toast.h"

namespace auth {

void SaveAccountDecision::run(QWidget* context, const AuthenticationLoaded& state,
                              const QString& url, const QString& typedPassword,
                              std::function<void()> then) {
    SavedAccount candidate{state.information.username, typedPassword, std::nullopt};
    const QString fullName = state.information.fullName;
    auto& saved = foundation::Scope::of(context).get<SavedAccountsBloc>();
    // A computer that cannot keep passwords gets no card that could not sign
    // in: only the user name is kept, so the next sign-in starts with it filled.
    // The agent is told so once in a run.
    if (!SavedAccountsBloc::canKeepPasswords()) {
        tellPasswordsNotKept(context);
        saved.add(SaveAnAccount{SavedAccount{candidate.username, QString(), std::nullopt},
                                SavedAccountType::none, url, fullName});
        then();
        return;
    }
    // The agent kept the keyring locked this run: an account saved already stays as it
    // is (its password is in the keyring) and is not offered again; a new one keeps its
    // user name, as on a computer without a credential store.
    if (SavedAccountsBloc::passwordsLockedAway()) {
        tellPasswordsNotKept(context);
        const auto& map = savedAccountsOf(saved.state());
        const auto list = map.find(url);
        const bool known =
            list != map.end() && std::any_of(list->second.begin(), list->second.end(),
                                             [&candidate](const SavedAccount& account) {
                                                 return account.username == candidate.username;
                                             });
        if (!known)
            saved.add(SaveAnAccount{SavedAccount{candidate.username, QString(), std::nullopt},
                                    SavedAccountType::none, url, fullName});
        then();
        return;
    }
    const SavedAccountType type = checkAccount(saved.state(), url, candidate);
    if (type == SavedAccountType::existed) {
        then();
        return;
    }
    if (state.authenticationType == AuthenticationTypeEnum::provisionCode) {
        saved.add(SaveAnAccount{candidate, type, url, fullName});
        then();
        return;
    }
    const auto& strings = ModuleLocalization::of(context);
    const bool isNew = type == SavedAccountType::none;
    QPointer<QWidget> alive(context);
    auto route = std::make_shared<QPointer<foundation::ModalRoute>>();
    const auto close = [route] {
        if (*route && (*route)->navigator()) (*route)->navigator()->removeRoute(*route);
    };
    *route = user_interface::MyBottomSheet::showConfirmationV2(
        context, isNew ? strings.saveAccountHint : strings.accountChanged(candidate.username),
        [alive, close, candidate, type, url, fullName, then] {
            close();
            if (!alive) return;
            foundation::Scope::of(alive).get<SavedAccountsBloc>().add(
                SaveAnAccount{candidate, type, url, fullName});
            then();
        },
        [alive, close, then] {
            close();
            if (alive) then();
        },
        isNew ? strings.saveTheAccount : strings.updateTheAccount);
}

void SaveAccountDecision::tellPasswordsNotKept(QWidget* context) {
    // A keyring the agent left locked is not a computer without one: each is told as it
    // is, once in a run.
    static bool toldLocked = false;
    static bool toldNone = false;
    const bool locked = SavedAccountsBloc::passwordsLockedAway();
    bool& told = locked ? toldLocked : toldNone;
    if (told) return;
    told = true;
    const auto& strings = ModuleLocalization::of(context);
    user_interface::MyToast::show(locked ? strings.keyringNotOpened : strings.passwordsNotKept,
                                  user_interface::MyToastType::fail,
                                  user_interface::MyToastDurationType::Long);
}

}  // namespace auth
