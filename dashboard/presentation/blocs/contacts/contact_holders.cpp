/*
 * Holds the state behind a contact's screens: filter statuses, saved call ids, call actions with
 * result submissions, and history. Events reach the handlers registered in each constructor, and
 * these publish whole new state values. Fetches take a guard from a generation counter before they
 * wait and test it after, so an answer overtaken by a newer fetch or a reset is dropped. The
 * persisted holders turn their states into JSON and back. A successful result submission also
 * clears the contact's entry in the saved call ids, and history keeps a second, per-contact store
 * for offline use.
 */
#include "dashboard/presentation/blocs/contacts/contact_holders.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>
#include <boost/json/serialize.hpp>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"

namespace dashboard {

namespace bj = boost::json;

// ---- FilterCallStatusBloc

std::vector<FilterCallStatusItem> FilterCallStatusState::items() const {
    std::vector<FilterCallStatusItem> out;
    // Without data, as in the initial, loading and error states, the loop is skipped and the list
    // is empty. The map keys are dropped.
    if (filterCallStatus.data)
        for (const auto& [key, item] : *filterCallStatus.data) out.push_back(item);
    return out;
}

FilterCallStatusBloc::FilterCallStatusBloc(FilterCallStatusRepository& repository, QObject* parent)
    : Bloc(FilterCallStatusState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&FilterCallStatusBloc::_fetchFilterCallStatus);
    on(&FilterCallStatusBloc::_reset);
}

QCoro::Task<> FilterCallStatusBloc::_fetchFilterCallStatus(FetchFilterCallStatusEvent) {
    using Kind = FilterCallStatusState::Kind;
    // Taken before the first wait: it marks this fetch as the current one and makes the guards of
    // earlier fetches false.
    const auto load = _loads.next(this);
    emit(FilterCallStatusState{Kind::FilterCallStatusLoading, {}, {}});
    try {
        auto answer = co_await _repository.getFilterCallStatus();
        if (!load) co_return;
        emit(FilterCallStatusState{Kind::FilterCallStatusLoaded, std::move(answer), {}});
    } catch (...) {
        // An overtaken fetch must stay silent on failure too, or its error would replace the newer
        // fetch's state.
        if (!load) co_return;
        emit(FilterCallStatusState{
            Kind::FilterCallStatusError, {}, core::failureText(std::current_exception())});
    }
}

void FilterCallStatusBloc::_reset(ResetFilterCallStatus) {
    // Invalidated first, so a fetch still waiting cannot bring its statuses back after the reset.
    _loads.invalidate();
    emit(FilterCallStatusState{});
}

// ---- SaveCallIdBloc

SaveCallIdBloc::SaveCallIdBloc(QObject* parent)
    : PersistedBloc(SaveCallIdState{}, foundation::EventHandling::Concurrent, parent) {
    on(&SaveCallIdBloc::_add);
    on(&SaveCallIdBloc::_load);
    on(&SaveCallIdBloc::_clear);
    on(&SaveCallIdBloc::_reset);
}

std::optional<SaveCallIdState> SaveCallIdBloc::fromJson(const bj::value& json) {
    const auto* entry = json.if_object();
    const auto* data = entry ? entry->if_contains("data") : nullptr;
    // A missing or null "data" restores nothing. That covers the empty object toJson writes for
    // the initial state, while an empty array is restored as a loaded state with no ids.
    if (!data || data->is_null()) return std::nullopt;
    SaveCallIdState s;
    s.kind = SaveCallIdState::Kind::SaveCallIdLoaded;
    s.saveCallIds = foundation::json::decode<std::vector<SaveCallIdModel>>(*data);
    return s;
}

bj::value SaveCallIdBloc::toJson(const SaveCallIdState& state) {
    if (state.is(SaveCallIdState::Kind::SaveCallIdInitial)) return bj::object{};
    // Only the full list is written. The filtered list is left out, so it is empty after a restore
    // until the next event names a contact.
    return bj::object{{"data", foundation::json::encode(state.saveCallIds)}};
}

std::optional<qint64> SaveCallIdBloc::lastCallId(qint64 idPhonestock) const {
    for (const auto& m : state().saveCallIds)
        if (m.idCampaignPhonestock == idPhonestock && !m.idParent.empty()) return m.idParent.back();
    return std::nullopt;
}

// Publishes the full list together with the entries of contact `id`. The list comes by value
// because the callers start from the current state, which emit replaces.
void SaveCallIdBloc::_emit(SaveCallIdState::Kind kind, std::vector<SaveCallIdModel> saved,
                           qint64 id) {
    SaveCallIdState s;
    s.kind = kind;
    for (const auto& m : saved)
        if (m.idCampaignPhonestock == id) s.filteredCallIds.push_back(m);
    // Moved only after the filter loop above has read it.
    s.saveCallIds = std::move(saved);
    emit(std::move(s));
}

void SaveCallIdBloc::_add(AddSaveCallId event) {
    auto saved = state().saveCallIds;
    auto it = std::find_if(saved.begin(), saved.end(), [&](const SaveCallIdModel& m) {
        return m.idCampaignPhonestock == event.idPhonestock;
    });
    // One entry per contact: the first call creates it with its message and success flag (false
    // when not given), and later calls only append their id. The entry therefore keeps the message
    // and flag of the first call.
    if (it == saved.end())
        saved.push_back(SaveCallIdModel{
            event.idPhonestock, event.message, {event.idParent}, event.success.value_or(false)});
    else
        it->idParent.push_back(event.idParent);
    _emit(SaveCallIdState::Kind::SaveCallIdLoaded, std::move(saved), event.idPhonestock);
}

void SaveCallIdBloc::_load(LoadSaveCallIds event) {
    _emit(SaveCallIdState::Kind::FilterCallIdLoaded, state().saveCallIds, event.idPhonestock);
}

void SaveCallIdBloc::_clear(ClearSaveCallId event) {
    auto saved = state().saveCallIds;
    auto it = std::find_if(saved.begin(), saved.end(), [&](const SaveCallIdModel& m) {
        return m.idCampaignPhonestock == event.idPhonestock;
    });
    // A contact without an entry leaves the list as it was, but the state is still emitted, with
    // an empty filtered list.
    if (it != saved.end()) saved.erase(it);
    _emit(SaveCallIdState::Kind::SaveCallIdLoaded, std::move(saved), event.idPhonestock);
}

void SaveCallIdBloc::_reset(ResetSaveCallIds) { emit(SaveCallIdState{}); }

// ---- CallActionBloc

std::optional<CallAction> CallActionState::callActionOf(qint64 contact) const {
    // An unset contact compares unequal to every id. Only the initial kind is refused, so during a
    // refetch, or after a failed one, the contact's earlier actions are still returned.
    if (idCampaignPhonestock != contact || is(Kind::CallActionInitial)) return std::nullopt;
    return callAction;
}

CallActionBloc::CallActionBloc(CallActionRepository& repository, SaveCallIdBloc* savedCallIds,
                               QObject* parent)
    : PersistedBloc(CallActionState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _savedCallIds(savedCallIds) {
    on(&CallActionBloc::_fetch);
    on(&CallActionBloc::_submit);
    on(&CallActionBloc::_reset);
}

std::optional<CallActionState> CallActionBloc::fromJson(const bj::value& json) {
    const auto* entry = json.if_object();
    const auto* action = entry ? entry->if_contains("call_action") : nullptr;
    const auto* contact = entry ? entry->if_contains("id_campaign_phonestock") : nullptr;
    // Actions without a contact cannot be matched to a screen, so the entry is restored only when
    // both are there and the contact is an integer.
    if (!action || action->is_null() || !contact || !contact->is_int64()) return std::nullopt;
    CallActionState s;
    s.kind = CallActionState::Kind::CallActionLoaded;
    s.callAction = foundation::json::decode<CallAction>(*action);
    s.idCampaignPhonestock = contact->get_int64();
    return s;
}

std::optional<bj::value> CallActionBloc::toJson(const CallActionState& state) {
    // The initial state gives an empty object, which fromJson turns into no state; loading and
    // error give no value at all. Neither the message nor the submission is written.
    if (state.is(CallActionState::Kind::CallActionInitial)) return bj::object{};
    if (!state.is(CallActionState::Kind::CallActionLoaded)) return std::nullopt;
    return bj::object{{"call_action", foundation::json::encode(state.callAction)},
                      {"id_campaign_phonestock", state.idCampaignPhonestock.value_or(0)}};
}

QCoro::Task<> CallActionBloc::_fetch(FetchCallAction event) {
    using Kind = CallActionState::Kind;
    const auto load = _loads.next(this);
    // Starts from a copy, so the previous actions, their contact and the last submission stay in
    // place while loading.
    auto loading = state();
    loading.kind = Kind::CallActionLoading;
    loading.message.clear();
    emit(loading);
    try {
        auto answer = co_await _repository.getCallAction(event.idCampaignPhonestock);
        if (!load) co_return;
        emit(CallActionState{Kind::CallActionLoaded,
                             std::move(answer),
                             event.idCampaignPhonestock,
                             {},
                             state().submission});
    } catch (...) {
        if (!load) co_return;
        // The contact stays the one whose actions are still held, not the one just asked for. If B
        // fails after A was loaded, callActionOf(B) gives nothing.
        auto s = state();
        s.kind = Kind::CallActionError;
        s.message = core::failureText(std::current_exception());
        emit(std::move(s));
    }
}

// Changes the submission alone, on a copy of the current state, so the actions and the fetch phase
// survive it.
void CallActionBloc::_emitSubmission(CallResultSubmission submission) {
    auto s = state();
    s.submission = std::move(submission);
    emit(std::move(s));
}

QCoro::Task<> CallActionBloc::_submit(SubmitCallResult event) {
    using Phase = CallResultSubmission::Phase;
    // Not superseded by a later submission: each answer settles its own request.
    const auto submission = _submissions.current(this);
    // Copied out now, because the entry is moved into the repository call below while the contact
    // is still needed for the later states.
    const qint64 contact = event.entry.idCampaignPhonestock;
    _emitSubmission({event.request, Phase::Sending, contact, {}, {}});
    std::optional<SubmitCall> answer;
    QString failure;
    try {
        if (event.idParent)
            answer =
                co_await _repository.submitCallAction1(std::move(event.entry), *event.idParent);
        else
            answer = co_await _repository.submitCallAction(std::move(event.entry));
    } catch (...) {
        // The text must be taken inside the handler, where the exception is current. The empty
        // `answer` then marks the failure below.
        failure = core::failureText(std::current_exception());
    }
    // False after a reset: the outcome is then neither published nor allowed to clear a saved
    // call.
    if (!submission) co_return;
    if (!answer) {
        _emitSubmission({event.request, Phase::Failed, contact, {}, failure});
        co_return;
    }
    // The result is stored: the saved call it was tied to is done with.
    if (answer->success && event.idParent && _savedCallIds)
        _savedCallIds->add(ClearSaveCallId{contact});
    _emitSubmission({event.request, Phase::Sent, contact, std::move(answer), {}});
}

void CallActionBloc::_reset(ResetCallAction) {
    _loads.invalidate();
    _submissions.invalidate();
    emit(CallActionState{});
}

// ---- HistoryContactBloc

namespace {

QString historyKey() { return QString::fromLatin1(HistoryContactBloc::kStoredKey); }

// The offline copies, newest first: [{"id_campaign_phonestock", "history"}].
bj::array storedHistories() {
    const auto text = foundation::Preferences::instance().getString(historyKey());
    // No text, broken text and JSON that is not an array all count as having no copies, so the
    // next store starts a fresh list.
    if (!text || text->isEmpty()) return {};
    try {
        auto v = foundation::json::parse(text->toUtf8().toStdString());
        if (v.is_array()) return std::move(v.get_array());
    } catch (...) {
    }
    return {};
}

void storeHistory(qint64 contact, const HistoryContactModel& model) {
    bj::array copies = storedHistories();
    bj::array kept;
    // The new copy goes first, so cutting at the limit drops the oldest. With 50 copies stored, a
    // new contact pushes out the last one; a contact already among them moves to the front and the
    // other 49 stay.
    kept.push_back(bj::object{{"id_campaign_phonestock", contact},
                              {"history", foundation::json::encode(model)}});
    for (auto& c : copies) {
        if (kept.size() >= std::size_t(HistoryContactBloc::kMaxOfflineContacts)) break;
        const auto* o = c.if_object();
        const auto* id = o ? o->if_contains("id_campaign_phonestock") : nullptr;
        // Skips the contact's old copy, which the one at the front replaces.
        if (id && id->is_int64() && id->get_int64() == contact) continue;
        kept.push_back(std::move(c));
    }
    foundation::Preferences::instance().setString(historyKey(),
                                                  QString::fromStdString(bj::serialize(kept)));
}

std::optional<HistoryContactModel> readHistory(qint64 contact) {
    for (const auto& c : storedHistories()) {
        const auto* o = c.if_object();
        const auto* id = o ? o->if_contains("id_campaign_phonestock") : nullptr;
        const auto* model = o ? o->if_contains("history") : nullptr;
        if (!id || !id->is_int64() || id->get_int64() != contact || !model) continue;
        try {
            return foundation::json::decode<HistoryContactModel>(*model);
        } catch (...) {
            // A copy that cannot be decoded counts as none; the search does not go on to later
            // entries.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace

std::vector<ContactData> HistoryContactState::rowsOf(qint64 contact) const {
    // An unset contact matches no id either. A loading state keeps the earlier contact and model,
    // so its rows stay visible during a refetch.
    if (idCampaignPhonestock != contact) return {};
    return model.data;
}

HistoryContactBloc::HistoryContactBloc(HistoryContactRepository& repository,
                                       std::shared_ptr<core::Connectivity> connectivity,
                                       QObject* parent)
    : PersistedBloc(HistoryContactState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _connectivity(std::move(connectivity)) {
    on(&HistoryContactBloc::_fetch);
    on(&HistoryContactBloc::_reset);
}

std::optional<HistoryContactState> HistoryContactBloc::fromJson(const bj::value& json) {
    const auto* entry = json.if_object();
    const auto* history = entry ? entry->if_contains("history_contact") : nullptr;
    const auto* contact = entry ? entry->if_contains("id_campaign_phonestock") : nullptr;
    if (!history || history->is_null() || !contact || !contact->is_int64()) return std::nullopt;
    HistoryContactState s;
    s.kind = HistoryContactState::Kind::HistoryContactLoaded;
    s.model = foundation::json::decode<HistoryContactModel>(*history);
    s.idCampaignPhonestock = contact->get_int64();
    return s;
}

std::optional<bj::value> HistoryContactBloc::toJson(const HistoryContactState& state) {
    using Kind = HistoryContactState::Kind;
    if (state.is(Kind::HistoryContactInitial)) return bj::object{};
    if (!state.is(Kind::HistoryContactLoaded)) return std::nullopt;
    return bj::object{{"history_contact", foundation::json::encode(state.model)},
                      {"id_campaign_phonestock", state.idCampaignPhonestock.value_or(0)}};
}

QCoro::Task<> HistoryContactBloc::_fetch(FetchHistoryContact event) {
    using Kind = HistoryContactState::Kind;
    const auto load = _loads.next(this);
    const qint64 contact = event.idCampaignPhonestock;
    const bool online = co_await _connectivity->isOnline();
    // The connectivity check is itself a wait, so a newer fetch or a reset may already have
    // overtaken this one before anything is emitted.
    if (!load) co_return;
    if (!online) {
        if (auto copy = readHistory(contact))
            emit(HistoryContactState{Kind::HistoryContactLoaded, std::move(*copy), contact, {}});
        else
            emit(HistoryContactState{
                Kind::HistoryContactError, {}, contact, QStringLiteral("no offline copy")});
        co_return;
    }
    auto loading = state();
    loading.kind = Kind::HistoryContactLoading;
    emit(loading);
    try {
        auto answer = co_await _repository.getHistoryContact(contact, event.idCampaign);
        if (!load) co_return;
        // Stored before the move below empties `answer`, and after the guard, so a fetch overtaken
        // by a reset writes no copy.
        storeHistory(contact, answer);
        emit(HistoryContactState{Kind::HistoryContactLoaded, std::move(answer), contact, {}});
    } catch (...) {
        if (!load) co_return;
        emit(HistoryContactState{
            Kind::HistoryContactError, {}, contact, core::failureText(std::current_exception())});
    }
}

void HistoryContactBloc::_reset(ResetHistoryContact) {
    // Must come with the removal: otherwise a fetch still waiting would write its copy back after
    // the preference is gone.
    _loads.invalidate();
    foundation::Preferences::instance().remove(historyKey());
    emit(HistoryContactState{});
}

}  // namespace dashboard

#include "moc_contact_holders.cpp"
