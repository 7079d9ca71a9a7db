#pragma once

#include <optional>
#include <variant>
#include <vector>

#include "core/data/models/preset.h"
#include "core/data/models/setting.h"
#include "core/data/models/sip_account.h"
#include "core/data/remote/app_failure.h"
#include "core/domain/repositories/preloads_repository.h"
#include "foundation/bloc/persisted_bloc.h"

namespace core {

// What every preloads state carries.
struct PreloadsData {
    std::optional<SipAccount> sip;
    std::vector<Preset> presets;
    std::optional<Setting> callSetting;
    bool operator==(const PreloadsData&) const = default;
};

struct PreloadsInitial : PreloadsData {
    bool operator==(const PreloadsInitial&) const = default;
};
struct InformationLoading : PreloadsData {
    bool operator==(const InformationLoading&) const = default;
};
struct SipAccountLoaded : PreloadsData {
    bool operator==(const SipAccountLoaded&) const = default;
};
struct InformationLoaded : PreloadsData {
    bool operator==(const InformationLoaded&) const = default;
};
struct InformationError : PreloadsData {
    AppFailure error;
    bool operator==(const InformationError&) const = default;
};
struct PresetLoaded : PreloadsData {
    bool operator==(const PresetLoaded&) const = default;
};
struct DashboardLoading : PreloadsData {
    bool operator==(const DashboardLoading&) const = default;
};
struct DashboardLoaded : PreloadsData {
    bool operator==(const DashboardLoaded&) const = default;
};
struct DnDLoading : PreloadsData {
    bool operator==(const DnDLoading&) const = default;
};
struct DnDLoaded : PreloadsData {
    bool operator==(const DnDLoaded&) const = default;
};
struct DnDError : PreloadsData {
    AppFailure error;
    bool operator==(const DnDError&) const = default;
};
struct ForwardLoading : PreloadsData {
    bool operator==(const ForwardLoading&) const = default;
};
struct ForwardLoaded : PreloadsData {
    bool operator==(const ForwardLoaded&) const = default;
};
struct ForwardError : PreloadsData {
    AppFailure error;
    bool operator==(const ForwardError&) const = default;
};

using PreloadsState =
    std::variant<PreloadsInitial, InformationLoading, SipAccountLoaded, InformationLoaded,
                 InformationError, PresetLoaded, DashboardLoading, DashboardLoaded, DnDLoading,
                 DnDLoaded, DnDError, ForwardLoading, ForwardLoaded, ForwardError>;

// The three fields of any preloads state.
const PreloadsData& preloadsData(const PreloadsState& state);

struct GetInformationEvent {
    bool operator==(const GetInformationEvent&) const = default;
};
struct SetPresetsEvent {
    std::vector<Preset> presets;
    bool operator==(const SetPresetsEvent&) const = default;
};
struct RefreshDashboardEvent {
    bool operator==(const RefreshDashboardEvent&) const = default;
};
struct SetDnDEvent {
    bool enable = false;
    bool operator==(const SetDnDEvent&) const = default;
};
struct SetForwardEvent {
    bool failOverGsm = false;
    QString failOverNumber;
    QString forwardAll;
    QString forwardNoAnswer;
    bool operator==(const SetForwardEvent&) const = default;
};
// Sign-out: forgets the agent's account, presets and call settings, the stored
// state and the SIP password in the secure store.
struct ClearPreloadsEvent {
    bool operator==(const ClearPreloadsEvent&) const = default;
};

using PreloadsEvent = std::variant<GetInformationEvent, SetPresetsEvent, RefreshDashboardEvent,
                                   SetDnDEvent, SetForwardEvent, ClearPreloadsEvent>;

// The signed-in agent's SIP account, ticket presets and call settings, persisted
// as "PreloadsBloc" ({"sip", "presets", "callSetting"}). The SIP password never
// goes into that entry: it lives in the secure store and is joined back whenever
// the entry is read. The entry and the secret are written as each state is
// emitted, so a reader of the stored account (the SIP engines) that reacts to a
// state finds that state's account complete.
class PreloadsBloc : public foundation::PersistedBloc<PreloadsBloc, PreloadsEvent, PreloadsState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "PreloadsBloc";

    explicit PreloadsBloc(PreloadsRepository& repository, QObject* parent = nullptr);

    const PreloadsData& data() const { return preloadsData(state()); }

    // The stored account with its password joined back, as the SIP engines and
    // the rejected-call handler read it; nothing when none is stored.
    static std::optional<SipAccount> storedSipAccount();

    static std::optional<PreloadsState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const PreloadsState& state);

  protected:
    void _onStateChanged() override;

  private:
    QCoro::Task<> _onGetInformation(GetInformationEvent event);
    void _onSetPresets(SetPresetsEvent event);
    void _onRefreshDashboard(RefreshDashboardEvent event);
    QCoro::Task<> _onSetDnD(SetDnDEvent event);
    QCoro::Task<> _onSetForward(SetForwardEvent event);
    void _onClear(ClearPreloadsEvent event);

    PreloadsRepository& _repository;
};

}  // namespace core
