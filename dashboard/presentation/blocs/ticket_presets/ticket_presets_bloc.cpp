/*
 * Reads the ticket presets and carries the last ones read through a new load and its failure. A
 * fresh list goes to the sink first and then into the state; a reset ends the session, so an
 * answer still awaited reaches neither.
 */
#include "dashboard/presentation/blocs/ticket_presets/ticket_presets_bloc.h"

namespace dashboard {

const TicketPresetsData& ticketPresetsData(const TicketPresetsState& state) {
    return std::visit([](const auto& s) -> const TicketPresetsData& { return s; }, state);
}

TicketPresetsBloc::TicketPresetsBloc(TicketRepository& repository, PresetsSink onPresets,
                                     QObject* parent)
    : Bloc(TicketPresetsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _onPresets(std::move(onPresets)) {
    on(&TicketPresetsBloc::_getPresets);
    on(&TicketPresetsBloc::_reset);
}

QCoro::Task<> TicketPresetsBloc::_getPresets(GetPresetsEvent) {
    const auto session = sessionTicket();
    TicketPresetLoading loading;
    loading.presets = data().presets;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.getPresets();
        if (!session) co_return;
        TicketPresetLoaded loaded;
        // An answer without data counts as an empty list, and that also goes to the sink.
        loaded.presets = answer.data.value_or(std::vector<core::Preset>{});
        // Must run before the emit, which moves `loaded` away. If the sink throws, the catch below
        // turns the load into an error.
        if (_onPresets) _onPresets(loaded.presets);
        emit(std::move(loaded));
    } catch (...) {
        if (!session) co_return;
        TicketPresetError failed;
        failed.presets = data().presets;
        failed.error = std::current_exception();
        emit(std::move(failed));
    }
}

void TicketPresetsBloc::_reset(ResetTicketPresetsEvent) {
    endSession();
    emit(TicketPresetsInitial{});
}

}  // namespace dashboard

#include "moc_ticket_presets_bloc.cpp"
