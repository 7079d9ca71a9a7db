/*
 * Loads the campaign feed and keeps a JSON copy of it in the preferences as a fallback. A full
 * fetch shows loading, asks for the network state, then reads the feed or falls back to the copy;
 * a silent refetch goes straight to the repository and has no fallback. Both check a session
 * ticket after their waits, so a reset that ends the session keeps late answers from being emitted
 * or stored.
 */
#include "dashboard/presentation/blocs/campaign_new_bloc.h"

#include <boost/json/array.hpp>
#include <boost/json/serialize.hpp>
#include <stdexcept>

#include "core/data/remote/app_failure.h"
#include "foundation/json/codec.h"
#include "foundation/store/preferences.h"

namespace dashboard {

namespace {

QString storedKey() { return QString::fromLatin1(CampaignNewBloc::kStoredKey); }

void store(const std::vector<CampaignNew>& campaigns) {
    boost::json::array array;
    for (const CampaignNew& c : campaigns) array.push_back(foundation::json::encode(c));
    // A failed write is thrown, so in both fetches it ends in their catch block and becomes an
    // error state.
    if (!foundation::Preferences::instance().setString(
            storedKey(), QString::fromStdString(boost::json::serialize(array))))
        throw std::runtime_error("the campaign feed could not be stored");
}

// The stored copy, or nothing when there is none or it does not read.
std::optional<std::vector<CampaignNew>> readStored() {
    const auto text = foundation::Preferences::instance().getString(storedKey());
    if (!text || text->isEmpty()) return std::nullopt;
    try {
        return foundation::json::decode<std::vector<CampaignNew>>(text->toUtf8());
    } catch (...) {
        return std::nullopt;
    }
}

// `isEmpty` defaults to false, so a state made without a feed does not claim that a feed was read
// and found empty.
template <class S>
S made(std::vector<CampaignNew> campaigns = {}, bool isEmpty = false) {
    S state;
    state.campaigns = std::move(campaigns);
    state.isEmpty = isEmpty;
    state.fetchedAt = QDateTime::currentDateTime();
    return state;
}

}  // namespace

const CampaignNewData& campaignNewData(const CampaignNewState& state) {
    // The spelled-out return type makes the visitor hand back the shared base by reference; the
    // result is valid only as long as `state` is.
    return std::visit([](const auto& s) -> const CampaignNewData& { return s; }, state);
}

CampaignNewBloc::CampaignNewBloc(CampaignNewRepository& repository,
                                 std::shared_ptr<core::Connectivity> connectivity, QObject* parent)
    : Bloc(CampaignNewInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository),
      _connectivity(std::move(connectivity)) {
    on(&CampaignNewBloc::_onFetch);
    on(&CampaignNewBloc::_onFetchFromMqtt);
    on(&CampaignNewBloc::_onReset);
}

QCoro::Task<> CampaignNewBloc::_onFetch(FetchCampaignsNew) {
    const auto session = sessionTicket();
    emit(made<CampaignNewLoading>());
    const bool online = co_await _connectivity->isOnline();
    if (!session) co_return;
    // Without a network, or with a server that cannot be reached, the stored copy stands in.
    const auto fromStoredCopy = [this] {
        auto stored = readStored();
        if (!stored) {
            // With no readable copy the list is empty but isEmpty stays false; a stored "[]" gives
            // the same empty list with isEmpty true.
            emit(made<CampaignNewLoaded>());
        } else {
            // Read before the move below, which may leave the vector empty.
            const bool empty = stored->empty();
            emit(made<CampaignNewLoaded>(std::move(*stored), empty));
        }
    };
    if (!online) {
        fromStoredCopy();
        co_return;
    }
    try {
        auto page = co_await _repository.getCampaignNewList(0);
        if (!session) co_return;
        std::vector<CampaignNew> campaigns = page.data.value_or(std::vector<CampaignNew>{});
        store(campaigns);
        const bool empty = campaigns.empty();
        emit(made<CampaignNewLoaded>(std::move(campaigns), empty));
    } catch (...) {
        const auto failure = std::current_exception();
        if (!session) co_return;
        // Other failures, such as a copy that could not be stored, do not fall back and are shown
        // as an error.
        if (core::serverUnreachable(failure)) {
            fromStoredCopy();
            co_return;
        }
        auto error = made<CampaignNewError>();
        error.message = core::failureText(failure);
        emit(std::move(error));
    }
}

QCoro::Task<> CampaignNewBloc::_onFetchFromMqtt(FetchCampaignsFormMqtt) {
    const auto session = sessionTicket();
    try {
        auto page = co_await _repository.getCampaignNewList(0);
        if (!session) co_return;
        std::vector<CampaignNew> campaigns = page.data.value_or(std::vector<CampaignNew>{});
        // An empty answer empties the carousel too: the campaigns it shows are gone.
        const bool empty = campaigns.empty();
        // Copied rather than moved, because store() still needs the list. The feed goes out first,
        // so a failed write is reported only after it.
        emit(made<CampaignNewLoaded>(campaigns, empty));
        store(campaigns);
    } catch (...) {
        const QString text = core::failureText(std::current_exception());
        if (!session) co_return;
        auto error = made<CampaignNewError>();
        // A failed refetch keeps the feed on show when the current state is a loaded one.
        if (const auto* loaded = std::get_if<CampaignNewLoaded>(&state())) {
            error.campaigns = loaded->campaigns;
            error.isEmpty = loaded->isEmpty;
        }
        error.message = text;
        emit(std::move(error));
    }
}

void CampaignNewBloc::_onReset(ResetCampaignsNew) {
    // Without this, a fetch still waiting would store and show the old feed again after the
    // removal below.
    endSession();
    foundation::Preferences::instance().remove(storedKey());
    emit(made<CampaignNewInitial>());
}

}  // namespace dashboard
