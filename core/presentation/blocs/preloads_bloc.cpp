#include "core/presentation/blocs/preloads_bloc.h"

#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "core/services/secrets.h"
#include "foundation/json/codec.h"
#include "foundation/log/categories.h"
#include "foundation/store/persisted_state_store.h"

namespace core {

namespace {

// A record of the stored entry: an object with keys is the record, {} (or a
// missing key) is none.
template <class T>
std::optional<T> optionalRecord(const boost::json::object& entry, std::string_view key) {
    const auto* value = entry.if_contains(key);
    if (!value || value->is_null()) return std::nullopt;
    if (!value->is_object())
        throw foundation::json::DecodeError("\"" + std::string(key) + "\" is not an object");
    if (value->get_object().empty()) return std::nullopt;
    return foundation::json::decode<T>(*value);
}

std::optional<SipAccount> withStoredPassword(std::optional<SipAccount> sip) {
    if (sip && sip->password.isEmpty()) sip->password = readSecret(sipPasswordKey());
    return sip;
}

}  // namespace

const PreloadsData& preloadsData(const PreloadsState& state) {
    return std::visit([](const auto& s) -> const PreloadsData& { return s; }, state);
}

PreloadsBloc::PreloadsBloc(PreloadsRepository& repository, QObject* parent)
    : PersistedBloc(PreloadsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&PreloadsBloc::_onGetInformation);
    on(&PreloadsBloc::_onSetPresets);
    on(&PreloadsBloc::_onRefreshDashboard);
    on(&PreloadsBloc::_onSetDnD);
    on(&PreloadsBloc::_onSetForward);
    on(&PreloadsBloc::_onClear);

    // An entry an earlier version wrote with the password in it: the password moves
    // to the secure store and the entry is written again without it.
    try {
        const auto stored = foundation::PersistedStateStore::instance().read(kTypeName);
        const auto* entry = stored ? stored->if_object() : nullptr;
        const auto* sip = entry ? entry->if_contains("sip") : nullptr;
        const auto* password =
            sip && sip->is_object() ? sip->get_object().if_contains("password") : nullptr;
        if (password && password->is_string() && !password->get_string().empty() &&
            !is<PreloadsInitial>()) {
            if (auto json = toJson(state()))
                foundation::PersistedStateStore::instance().write(kTypeName, std::move(*json));
        }
    } catch (const std::exception& e) {
        qCWarning(foundation::lcCore) << "The stored preloads could not be rewritten:" << e.what();
    }
}

void PreloadsBloc::_onStateChanged() {
    PersistedBloc::_onStateChanged();
    flushState();
}

std::optional<PreloadsState> PreloadsBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    if (!entry) return std::nullopt;
    InformationLoaded restored;
    restored.sip = withStoredPassword(optionalRecord<SipAccount>(*entry, "sip"));
    restored.callSetting = optionalRecord<Setting>(*entry, "callSetting");
    if (const auto* presets = entry->if_contains("presets"); presets && !presets->is_null())
        restored.presets = foundation::json::decode<std::vector<Preset>>(*presets);
    return restored;
}

std::optional<boost::json::value> PreloadsBloc::toJson(const PreloadsState& state) {
    if (std::holds_alternative<PreloadsInitial>(state)) return std::nullopt;
    const PreloadsData& data = preloadsData(state);
    keepSecret(sipPasswordKey(), data.sip ? data.sip->password : QString());
    boost::json::object entry;
    if (data.sip) {
        auto sip = foundation::json::encode(*data.sip).as_object();
        sip.erase("password");
        entry["sip"] = std::move(sip);
    } else {
        entry["sip"] = boost::json::object();
    }
    entry["presets"] = foundation::json::encode(data.presets);
    entry["callSetting"] =
        data.callSetting ? foundation::json::encode(*data.callSetting) : boost::json::object();
    return boost::json::value(std::move(entry));
}

std::optional<SipAccount> PreloadsBloc::storedSipAccount() {
    try {
        const auto stored = foundation::PersistedStateStore::instance().read(kTypeName);
        if (!stored || !stored->is_object()) return std::nullopt;
        return withStoredPassword(optionalRecord<SipAccount>(stored->get_object(), "sip"));
    } catch (const std::exception& e) {
        qCWarning(foundation::lcCore) << "The stored SIP account is unreadable:" << e.what();
        return std::nullopt;
    }
}

QCoro::Task<> PreloadsBloc::_onGetInformation(GetInformationEvent) {
    const auto session = sessionTicket();
    emit(InformationLoading{data()});
    try {
        const auto account = co_await _repository.getSipAccount();
        if (!session) co_return;
        emit(SipAccountLoaded{{account, data().presets, data().callSetting}});
        emit(InformationLoading{{account, data().presets, data().callSetting}});

        // No push service on the desktop: a failed registration does not stop the preload.
        try {
            co_await _repository.registerToken();
        } catch (...) {
            qCWarning(foundation::lcCore).noquote()
                << "Push-token registration failed:"
                << AppFailure::of(std::current_exception()).text();
        }
        if (!session) co_return;

        const auto presetAnswer = co_await _repository.getPresets();
        if (!session) co_return;
        const auto callSetting = co_await _repository.getCallSetting();
        if (!session) co_return;
        emit(InformationLoaded{
            {account, presetAnswer.data.value_or(std::vector<Preset>{}), callSetting}});
    } catch (...) {
        const auto failure = AppFailure::of(std::current_exception());
        if (session) emit(InformationError{data(), failure});
    }
}

void PreloadsBloc::_onSetPresets(SetPresetsEvent event) {
    emit(PresetLoaded{{data().sip, std::move(event.presets), data().callSetting}});
}

void PreloadsBloc::_onRefreshDashboard(RefreshDashboardEvent) {
    emit(DashboardLoading{data()});
    emit(DashboardLoaded{data()});
}

QCoro::Task<> PreloadsBloc::_onSetDnD(SetDnDEvent event) {
    const auto session = sessionTicket();
    if (!data().callSetting) co_return;
    const Setting before = *data().callSetting;
    DnD pending;
    pending.type = event.enable ? QStringLiteral("active") : QStringLiteral("deactive");
    emit(DnDLoading{{data().sip, data().presets, before.copyWithDnD(pending)}});
    try {
        const DnD dnd = co_await _repository.updateDnDStatus(event.enable);
        if (!session) co_return;
        emit(DnDLoaded{{data().sip, data().presets, before.copyWithDnD(dnd)}});
    } catch (...) {
        const auto failure = AppFailure::of(std::current_exception());
        if (session) emit(DnDError{{data().sip, data().presets, before}, failure});
    }
}

QCoro::Task<> PreloadsBloc::_onSetForward(SetForwardEvent event) {
    const auto session = sessionTicket();
    if (!data().callSetting) co_return;
    emit(ForwardLoading{data()});
    try {
        const Setting answer = co_await _repository.updateForwardCallStatus(
            event.failOverGsm, event.failOverNumber, event.forwardAll, event.forwardNoAnswer);
        if (!session) co_return;
        const Setting held = data().callSetting.value_or(answer);
        emit(ForwardLoaded{{data().sip, data().presets, held.copyWithoutDnD(answer)}});
    } catch (...) {
        const auto failure = AppFailure::of(std::current_exception());
        if (session) emit(ForwardError{data(), failure});
    }
}

void PreloadsBloc::_onClear(ClearPreloadsEvent) {
    endSession();
    keepSecret(sipPasswordKey(), QString());
    emit(PreloadsInitial{});
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

}  // namespace core

#include "moc_preloads_bloc.cpp"
