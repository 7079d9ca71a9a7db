#pragma once

#include <variant>
#include <vector>

#include "chatting/data/models/pin_list/pin_list_model.h"
#include "chatting/domain/repositories/internal_chat_repository.h"
#include "core/data/remote/app_failure.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace chatting {

struct PinListInitial {
    bool operator==(const PinListInitial&) const = default;
};
struct PinListLoading {
    bool operator==(const PinListLoading&) const = default;
};
struct PinListLoaded {
    PinListModel pinList;
    qint64 internalChatId = 0;
    bool operator==(const PinListLoaded&) const = default;
};
// The `errors` of an answer that was not a success, or the failure caught.
struct PinListError {
    std::vector<boost::json::value> errors;
    core::AppFailure failure;
    bool operator==(const PinListError&) const = default;
};
using PinChatState = std::variant<PinListInitial, PinListLoading, PinListLoaded, PinListError>;

struct GetPinListEvent {
    qint64 internalChatId = -1;
    bool operator==(const GetPinListEvent&) const = default;
};
struct AddPinChatEvent {
    qint64 internalChatId = -1;
    qint64 internalChatDetailId = -1;
    bool operator==(const AddPinChatEvent&) const = default;
};
struct RemovePinChatEvent {
    qint64 internalChatId = -1;
    qint64 internalChatDetailId = -1;
    bool operator==(const RemovePinChatEvent&) const = default;
};
// Sign-out: the next agent on this computer sees none of these pins.
struct ResetPinChatEvent {
    bool operator==(const ResetPinChatEvent&) const = default;
};
using PinChatEvent =
    std::variant<GetPinListEvent, AddPinChatEvent, RemovePinChatEvent, ResetPinChatEvent>;

// The pinned messages of the staff chat open last. Persisted as "PinChatBloc":
// only a loaded list is written, so the entry keeps the last list over loading
// and error states; a reset writes an empty entry.
class PinChatBloc : public foundation::PersistedBloc<PinChatBloc, PinChatEvent, PinChatState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "PinChatBloc";

    explicit PinChatBloc(InternalChatRepository& repository, QObject* parent = nullptr);

    static std::optional<PinChatState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const PinChatState& state);

  private:
    QCoro::Task<> _getPinList(GetPinListEvent event);
    QCoro::Task<> _addPinChat(AddPinChatEvent event);
    QCoro::Task<> _removePinChat(RemovePinChatEvent event);
    void _reset(ResetPinChatEvent event);
    QCoro::Task<> _reloadAfter(bool success, std::vector<boost::json::value> errors,
                               qint64 internalChatId, foundation::Ticket session);

    InternalChatRepository& _repository;
    foundation::Generation _session;
};

}  // namespace chatting
