/*
 * Turns each request for transfer groups into a run of states: loading first, then the loaded list
 * or an error. Both load events end in _load and differ only in the keyword they hand it, while a
 * reset cuts off loads that still wait for an answer. The JSON pair gives the list its stored
 * form, and the constructor takes the keyword back from a list that state() already holds.
 */
#include "chatting/presentation/blocs/transfer_chat_group/transfer_chat_group_bloc.h"

#include <boost/json/object.hpp>

#include "chatting/presentation/blocs/common/transfer_entry.h"
#include "foundation/json/codec.h"

namespace chatting {

TransferChatGroupBloc::TransferChatGroupBloc(SocialChatRepository& repository, QObject* parent)
    : PersistedBloc(TransferListGroupInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    if (const auto* loaded = std::get_if<TransferListGroupLoaded>(&state()))
        _keyword = loaded->keyword;
    on(&TransferChatGroupBloc::_getListGroup);
    on(&TransferChatGroupBloc::_searchByGroupName);
    on(&TransferChatGroupBloc::_reset);
}

std::optional<TransferChatGroupState> TransferChatGroupBloc::fromJson(
    const boost::json::value& json) {
    return stored::readTransferEntry<TransferListGroupInitial, TransferListGroupLoaded,
                                     TransferChatGroupState>(
        json, "transferListGroup",
        [](const boost::json::object&, const boost::json::value& list, auto& loaded) {
            loaded.transferListGroup = foundation::json::decode<TransferListGroup>(list);
        });
}

std::optional<boost::json::value> TransferChatGroupBloc::toJson(
    const TransferChatGroupState& state) {
    return stored::writeTransferEntry<TransferListGroupInitial, TransferListGroupLoaded>(
        state, [](const TransferListGroupLoaded& loaded, boost::json::object& o) {
            o["transferListGroup"] = foundation::json::encode(loaded.transferListGroup);
        });
}

QCoro::Task<> TransferChatGroupBloc::_getListGroup(GetTransferListGroupEvent) {
    co_await _load(std::nullopt);
}

QCoro::Task<> TransferChatGroupBloc::_searchByGroupName(SearchByGroupNameEvent event) {
    co_await _load(event.keyword);
}

QCoro::Task<> TransferChatGroupBloc::_load(std::optional<QString> keyword) {
    // Taken before the request suspends: a reset during the wait makes this token false, so
    // neither the answer nor the failure of an ended session is emitted.
    const auto session = _session.current(this);
    _keyword = keyword;
    emit(TransferListGroupLoading{});
    try {
        auto answer = co_await _repository.transferListGroup(keyword);
        if (!session) co_return;
        // The list carries the keyword it was asked with, because handlers run concurrently: after
        // searches "a" and "b", _keyword is "b" even while the answer for "a" arrives.
        emit(TransferListGroupLoaded{std::move(answer), keyword});
    } catch (...) {
        if (!session) co_return;
        emit(TransferListGroupError{core::AppFailure::of(std::current_exception())});
    }
}

void TransferChatGroupBloc::_reset(ResetTransferListGroupEvent) {
    _session.invalidate();
    _keyword.reset();
    emit(TransferListGroupInitial{});
}

}  // namespace chatting

#include "moc_transfer_chat_group_bloc.cpp"
