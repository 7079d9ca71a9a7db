#pragma once

#include <exception>
#include <functional>
#include <variant>
#include <vector>

#include "core/data/models/preset.h"
#include "dashboard/domain/repositories/ticket_repository.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

struct TicketPresetsData {
    std::vector<core::Preset> presets;
    bool operator==(const TicketPresetsData&) const = default;
};
struct TicketPresetsInitial : TicketPresetsData {
    bool operator==(const TicketPresetsInitial&) const = default;
};
struct TicketPresetLoading : TicketPresetsData {
    bool operator==(const TicketPresetLoading&) const = default;
};
struct TicketPresetLoaded : TicketPresetsData {
    bool operator==(const TicketPresetLoaded&) const = default;
};
struct TicketPresetError : TicketPresetsData {
    std::exception_ptr error;  // as it was raised
    bool operator==(const TicketPresetError&) const = default;
};
using TicketPresetsState =
    std::variant<TicketPresetsInitial, TicketPresetLoading, TicketPresetLoaded, TicketPresetError>;

const TicketPresetsData& ticketPresetsData(const TicketPresetsState& state);

struct GetPresetsEvent {
    bool operator==(const GetPresetsEvent&) const = default;
};
// Sign-out: the presets go and an answer in flight is dropped.
struct ResetTicketPresetsEvent {
    bool operator==(const ResetTicketPresetsEvent&) const = default;
};
using TicketPresetsEvent = std::variant<GetPresetsEvent, ResetTicketPresetsEvent>;

// The ticket presets (saved filters with their counts) of the ticket list; the last
// ones read stay through a later load and its failure. Nothing is stored here: fresh
// presets go to `onPresets` (the preloads holder keeps the app's copy).
class TicketPresetsBloc : public foundation::Bloc<TicketPresetsEvent, TicketPresetsState> {
    Q_OBJECT

  public:
    using PresetsSink = std::function<void(const std::vector<core::Preset>&)>;

    explicit TicketPresetsBloc(TicketRepository& repository, PresetsSink onPresets = {},
                               QObject* parent = nullptr);

    const TicketPresetsData& data() const { return ticketPresetsData(state()); }

  private:
    QCoro::Task<> _getPresets(GetPresetsEvent event);
    void _reset(ResetTicketPresetsEvent event);

    TicketRepository& _repository;
    PresetsSink _onPresets;
};

}  // namespace dashboard
