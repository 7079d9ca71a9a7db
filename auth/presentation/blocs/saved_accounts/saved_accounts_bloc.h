#pragma once

#include <map>
#include <variant>
#include <vector>

#include "auth/data/models/saved_account.h"
#include "foundation/bloc/persisted_bloc.h"

namespace foundation {
class SecureStore;
}

namespace auth {

// Server key (the sign-in screen's domain text) -> accounts, most recently saved first.
using SavedAccountsMap = std::map<QString, std::vector<SavedAccount>>;

struct SavedAccountsInitial {
    SavedAccountsMap savedAccounts;
    bool operator==(const SavedAccountsInitial&) const = default;
};
struct SavedAccountsDeleting {
    SavedAccountsMap savedAccounts;
    bool operator==(const SavedAccountsDeleting&) const = default;
};
using SavedAccountsState = std::variant<SavedAccountsInitial, SavedAccountsDeleting>;

const SavedAccountsMap& savedAccountsOf(const SavedAccountsState& state);
// Whether `account` is new under `url`, saved with the same password, or saved with another.
SavedAccountType checkAccount(const SavedAccountsState& state, const QString& url,
                              const SavedAccount& account);

struct SaveAnAccount {
    SavedAccount account;
    SavedAccountType type = SavedAccountType::none;
    QString url;
    QString displayName;  // the signed-in agent's full name
    bool operator==(const SaveAnAccount&) const = default;
};
struct DeleteAnAccount {
    SavedAccount account;
    QString url;
    bool operator==(const DeleteAnAccount&) const = default;
};
// Joins the saved passwords read from the credential store after the first
// window (the holder adds it itself when it is built).
struct JoinSavedPasswords {
    bool operator==(const JoinSavedPasswords&) const = default;
};
using SavedAccountsEvent = std::variant<SaveAnAccount, DeleteAnAccount, JoinSavedPasswords>;

// The accounts kept on the sign-in screen, per server. Persisted without
// passwords ({"saved_accounts": {url: [{username, password: "", displayName}]}});
// each password lives in the credential store under secretKey(url, username).
class SavedAccountsBloc
    : public foundation::PersistedBloc<SavedAccountsBloc, SavedAccountsEvent, SavedAccountsState> {
  public:
    static constexpr std::string_view kTypeName = "SavedAccountsBloc";

    // The credential store the holders read and write; set before the first
    // holder is built (the auth module does it).
    static void useSecureStore(foundation::SecureStore* store);
    static foundation::SecureStore* secureStore();
    // Whether a saved password outlives this run (a credential store exists).
    static bool canKeepPasswords();
    // Whether the agent declined to open the credential store this run: the saved
    // passwords stay locked away in it (the accounts are still saved) and a new one
    // lives in memory until the app quits.
    static bool passwordsLockedAway();

    static QString secretKey(const QString& url, const QString& username);
    // The credential-store keys of the accounts in the persisted entry (to load
    // them at start-up).
    static QStringList persistedSecretKeys();

    explicit SavedAccountsBloc(QObject* parent = nullptr);

    static std::optional<SavedAccountsState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const SavedAccountsState& state);

  private:
    void _save(SaveAnAccount event);
    void _delete(DeleteAnAccount event);
    QCoro::Task<> _joinPasswords(JoinSavedPasswords event);
};

}  // namespace auth
