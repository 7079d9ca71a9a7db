/*
 * Keeps the accounts saved per server address and splits each in two: the persisted state holds
 * the entry with an empty password, the secure store holds the password under a key made from
 * address and user name. Restoring puts the halves together as far as the store can answer at
 * once, and an event queued by the constructor fetches the rest asynchronously. Saving and
 * deleting publish the new list first and then bring the secure store in line. Every path must
 * build its key with secretKey, or a password is not found again.
 */
#include "auth/presentation/blocs/saved_accounts/saved_accounts_bloc.h"

#include <QSet>
#include <QUrl>

#include "foundation/di/locator.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/secure_store.h"

namespace auth {

namespace {
// Not owned: nothing here deletes it, so whoever sets it keeps it alive while it is set, or sets
// null again.
foundation::SecureStore* g_secureStore = nullptr;
}

// The lambda spells out its reference return type; with plain deduction it would return a copy,
// and this function a dangling reference.
const SavedAccountsMap& savedAccountsOf(const SavedAccountsState& state) {
    return std::visit([](const auto& s) -> const SavedAccountsMap& { return s.savedAccounts; },
                      state);
}

// The address must equal the map key exactly, and the first entry with the user name decides. With
// "an"/"a1" saved, "an"/"a1" gives existed, "an"/"b2" gives existedButChange and "binh" gives
// none.
SavedAccountType checkAccount(const SavedAccountsState& state, const QString& url,
                              const SavedAccount& account) {
    const SavedAccountsMap& map = savedAccountsOf(state);
    const auto list = map.find(url);
    if (list == map.end()) return SavedAccountType::none;
    for (const SavedAccount& saved : list->second) {
        if (saved.username != account.username) continue;
        // An entry without its password counts as not saved. Otherwise two empty passwords would
        // compare as existed, which _save ignores.
        if (saved.password.isEmpty() || saved.username.isEmpty()) return SavedAccountType::none;
        return saved.password == account.password ? SavedAccountType::existed
                                                  : SavedAccountType::existedButChange;
    }
    return SavedAccountType::none;
}

void SavedAccountsBloc::useSecureStore(foundation::SecureStore* store) { g_secureStore = store; }

// An explicitly set store wins over the registered one. The lookup is repeated on each call, so a
// store registered later is still found; callers must handle null.
foundation::SecureStore* SavedAccountsBloc::secureStore() {
    if (g_secureStore) return g_secureStore;
    return foundation::Locator::instance().tryGet<foundation::SecureStore>();
}

bool SavedAccountsBloc::canKeepPasswords() {
    const foundation::SecureStore* store = secureStore();
    return store && store->keepsSecrets();
}

bool SavedAccountsBloc::passwordsLockedAway() {
    const foundation::SecureStore* store = secureStore();
    return store && store->wasRefused();
}

// Encoding both parts turns a "/" inside them into %2F, so the separators stay unambiguous:
// "host:8443/a" and "an b" give "SavedAccount/host%3A8443%2Fa/an%20b". Changing this format cuts
// existing entries off from their passwords.
QString SavedAccountsBloc::secretKey(const QString& url, const QString& username) {
    return QStringLiteral("SavedAccount/") + QString::fromLatin1(QUrl::toPercentEncoding(url)) +
           QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(username));
}

// Works from the persisted state alone, so the keys can be had without a SavedAccountsBloc
// instance.
QStringList SavedAccountsBloc::persistedSecretKeys() {
    QStringList keys;
    try {
        const auto stored = foundation::PersistedStateStore::instance().read(kTypeName);
        if (!stored) return keys;
        const auto& accounts = stored->as_object().at("saved_accounts").as_object();
        for (const auto& [url, list] : accounts) {
            for (const auto& entry : list.as_array()) {
                const auto& name = entry.as_object().at("username").as_string();
                keys.append(secretKey(QString::fromUtf8(url.data(), qsizetype(url.size())),
                                      QString::fromUtf8(name.data(), qsizetype(name.size()))));
            }
        }
    } catch (const std::exception&) {
    }
    // A missing member or an unexpected JSON type ends the walk through the catch; keys gathered
    // before that point are still returned.
    return keys;
}

SavedAccountsBloc::SavedAccountsBloc(QObject* parent)
    : PersistedBloc(SavedAccountsInitial{}, foundation::EventHandling::Concurrent, parent) {
    on<SaveAnAccount>(&SavedAccountsBloc::_save);
    on<DeleteAnAccount>(&SavedAccountsBloc::_delete);
    on<JoinSavedPasswords>(&SavedAccountsBloc::_joinPasswords);
    _onStateChanged();  // written once at start
    // Queued after the handlers are registered; it fills in passwords that fromJson could not read
    // at once.
    add(JoinSavedPasswords{});
}

// Throws when the JSON lacks "saved_accounts" or has another shape; it does not answer with
// nullopt.
std::optional<SavedAccountsState> SavedAccountsBloc::fromJson(const boost::json::value& json) {
    const auto& accounts = json.as_object().at("saved_accounts");
    auto map = foundation::json::decode<SavedAccountsMap>(accounts);
    foundation::SecureStore* store = secureStore();
    for (auto& [url, list] : map) {
        // One entry per server and user name (an earlier run could add a second
        // one when the first had lost its password): the first, the newest, stays.
        QSet<QString> seen;
        // Drops repeats before any password is read: "an", "binh", "an" becomes "an", "binh".
        // `seen` is captured by reference because remove_if may copy its predicate, and the copies
        // must share one set.
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&seen](const SavedAccount& a) {
                                      if (seen.contains(a.username)) return true;
                                      seen.insert(a.username);
                                      return false;
                                  }),
                   list.end());
        for (SavedAccount& account : list) {
            if (!account.password.isEmpty())
                continue;  // written by an earlier version: keeps its own
            if (store) {
                // When the store has no answer yet, the password stays empty, which is how
                // _joinPasswords recognises the entry.
                if (const auto secret = store->read(secretKey(url, account.username)))
                    account.password = *secret;
            }
        }
    }
    return SavedAccountsInitial{std::move(map)};
}

// Clears the passwords in a copy, so the live state keeps them while none reaches the JSON.
boost::json::value SavedAccountsBloc::toJson(const SavedAccountsState& state) {
    SavedAccountsMap stored = savedAccountsOf(state);
    for (auto& [url, list] : stored) {
        for (SavedAccount& account : list) account.password.clear();
    }
    return boost::json::object{{"saved_accounts", foundation::json::encode(stored)}};
}

QCoro::Task<> SavedAccountsBloc::_joinPasswords(JoinSavedPasswords) {
    // Taken before the wait, since the bloc may be gone when prefetch finishes; it must be checked
    // before state() is touched again.
    const auto alive = guard();
    foundation::SecureStore* store = secureStore();
    if (!store) co_return;
    QStringList keys;
    for (const auto& [url, list] : savedAccountsOf(state()))
        for (const SavedAccount& account : list)
            if (account.password.isEmpty()) keys << secretKey(url, account.username);
    if (keys.isEmpty()) co_return;
    co_await store->prefetch(keys);
    if (!alive) co_return;
    // Re-read: accounts saved or deleted meanwhile keep what they are now.
    SavedAccountsMap map = savedAccountsOf(state());
    bool joined = false;
    for (auto& [url, list] : map) {
        for (SavedAccount& account : list) {
            // A password saved during the wait is newer than the one fetched, so it stays.
            if (!account.password.isEmpty()) continue;
            if (const auto secret = store->read(secretKey(url, account.username))) {
                account.password = *secret;
                joined = true;
            }
        }
    }
    // Without a single password found, the state is left alone and nothing is published.
    if (joined) emit(SavedAccountsInitial{std::move(map)});
}

void SavedAccountsBloc::_save(SaveAnAccount event) {
    if (event.type == SavedAccountType::existed) return;
    SavedAccountsMap map = savedAccountsOf(state());
    // The new entry goes first, and fromJson relies on this newest-first order when it drops
    // repeats. Saving "an" into "binh", "an" gives "an", "binh".
    std::vector<SavedAccount> list{event.account};
    // Merged by server and user name: the new entry takes the place of any
    // earlier one of the same user, also one whose password was lost.
    for (const SavedAccount& saved : map[event.url]) {
        if (saved.username == event.account.username) continue;
        list.push_back(saved);
    }
    map[event.url] = std::move(list);
    emit(SavedAccountsInitial{std::move(map)});
    // An entry without a password (a computer without a credential store) keeps only
    // the user name.
    if (event.account.password.isEmpty()) return;
    if (foundation::SecureStore* store = secureStore())
        store->write(secretKey(event.url, event.account.username), event.account.password);
}

void SavedAccountsBloc::_delete(DeleteAnAccount event) {
    // Works on a copy that lives to the end of the method: `list` points into it and is read again
    // after the second emit, so that emit must copy the map and not move it.
    SavedAccountsMap map = savedAccountsOf(state());
    emit(SavedAccountsDeleting{map});
    const auto list = map.find(event.url);
    if (list != map.end()) {
        auto& accounts = list->second;
        // Removes at most one entry, the first equal to the given account. With no match the list
        // stays as it was, and both states are still published.
        const auto it = std::find(accounts.begin(), accounts.end(), event.account);
        if (it != accounts.end()) accounts.erase(it);
    }
    emit(SavedAccountsInitial{map});
    if (foundation::SecureStore* store = secureStore()) {
        // Another entry under the same server and user name keeps the secret.
        const bool stillSaved =
            list != map.end() &&
            std::any_of(list->second.begin(), list->second.end(), [&](const SavedAccount& a) {
                return a.username == event.account.username;
            });
        // Also reached for an address that isn't in the map, where no entry can still need the
        // secret.
        if (!stillSaved) store->remove(secretKey(event.url, event.account.username));
    }
}

}  // namespace auth
