/*
 * Loads the staff list page by page and keeps it consistent while several handlers run at once. A
 * plain request or a search goes through _firstPage, which replaces the list; a request for page 2
 * or later goes through _loadMore, which appends to the list on display. Two generations guard the
 * results: _session ends with a reset, _loads also with each new first page. The JSON pair stores
 * a loaded list with its paging position, so that paging can go on from it.
 */
#include "chatting/presentation/blocs/transfer_chat_user/transfer_chat_user_bloc.h"

#include <boost/json/object.hpp>

#include "chatting/presentation/blocs/common/transfer_entry.h"
#include "foundation/json/codec.h"

namespace chatting {

TransferChatUserBloc::TransferChatUserBloc(SocialChatRepository& repository, QObject* parent)
    : PersistedBloc(TransferListUserInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    if (const auto* loaded = std::get_if<TransferListUserLoaded>(&state()))
        _keyword = loaded->keyword;
    on(&TransferChatUserBloc::_getListUser);
    on(&TransferChatUserBloc::_searchByName);
    on(&TransferChatUserBloc::_reset);
}

std::optional<TransferChatUserState> TransferChatUserBloc::fromJson(
    const boost::json::value& json) {
    return stored::readTransferEntry<TransferListUserInitial, TransferListUserLoaded,
                                     TransferChatUserState>(
        json, "transferListUser",
        [](const boost::json::object& entry, const boost::json::value& list, auto& loaded) {
            loaded.transferListUser = foundation::json::decode<TransferListUser>(list);
            // A missing or wrongly typed field is skipped and leaves the value in loaded as it
            // was, so the list itself is still restored.
            if (const auto* page = entry.if_contains("currentPage"); page && page->is_int64())
                loaded.currentPage = page->get_int64();
            if (const auto* max = entry.if_contains("hasReachedMax"); max && max->is_bool())
                loaded.hasReachedMax = max->get_bool();
        });
}

std::optional<boost::json::value> TransferChatUserBloc::toJson(const TransferChatUserState& state) {
    return stored::writeTransferEntry<TransferListUserInitial, TransferListUserLoaded>(
        state, [](const TransferListUserLoaded& loaded, boost::json::object& o) {
            // isLoadingMore is left out on purpose of the format: a list stored during a load and
            // read back with it set would be refused by _loadMore.
            o["transferListUser"] = foundation::json::encode(loaded.transferListUser);
            o["currentPage"] = loaded.currentPage;
            o["hasReachedMax"] = loaded.hasReachedMax;
        });
}

QCoro::Task<> TransferChatUserBloc::_getListUser(GetTransferListUserEvent event) {
    if (event.page >= 2) {
        co_await _loadMore(event.page);
        co_return;
    }
    co_await _firstPage(std::nullopt);
}

QCoro::Task<> TransferChatUserBloc::_searchByName(SearchByNameEvent event) {
    co_await _firstPage(event.keyword);
}

QCoro::Task<> TransferChatUserBloc::_firstPage(std::optional<QString> keyword) {
    const auto session = _session.current(this);
    // next() starts a new generation where _loadMore only joins the current one: a search sent
    // while page 3 is loading makes that page's token stale, so its rows cannot land in the search
    // result.
    const auto load = _loads.next(this);
    _keyword = keyword;
    emit(TransferListUserLoading{});
    try {
        auto answer = co_await _repository.transferListUser(1, keyword);
        if (!session || !load) co_return;
        // An empty page ends the list too, whatever its paging record says.
        const bool last = answer.data.empty() || !answer.meta.next.has_value();
        // The answer is moved away here, so the end of the list has to be worked out before this
        // line.
        emit(TransferListUserLoaded{std::move(answer), 1, last, false, keyword});
    } catch (...) {
        if (!session || !load) co_return;
        emit(TransferListUserError{core::AppFailure::of(std::current_exception())});
    }
}

QCoro::Task<> TransferChatUserBloc::_loadMore(qint64 page) {
    const auto* loaded = std::get_if<TransferListUserLoaded>(&state());
    // Scrolling can ask for the same page repeatedly; the isLoadingMore flag lets only the first
    // request through.
    if (!loaded || loaded->hasReachedMax || loaded->isLoadingMore) co_return;
    const auto session = _session.current(this);
    const auto load = _loads.current(this);
    // Works on a copy, since emitting replaces the state that loaded points into.
    TransferListUserLoaded more = *loaded;
    more.isLoadingMore = true;
    emit(more);
    try {
        // The keyword of the first page goes along, so that a later page continues the same
        // search.
        auto answer = co_await _repository.transferListUser(page, _keyword);
        if (!session || !load) co_return;
        TransferListUserLoaded next = more;
        next.transferListUser.meta = answer.meta;
        next.transferListUser.data.insert(next.transferListUser.data.end(), answer.data.begin(),
                                          answer.data.end());
        next.currentPage = page;
        next.hasReachedMax = answer.data.empty() || !answer.meta.next.has_value();
        next.isLoadingMore = false;
        emit(std::move(next));
    } catch (...) {
        if (!session || !load) co_return;
        emit(TransferListUserError{core::AppFailure::of(std::current_exception())});
    }
}

void TransferChatUserBloc::_reset(ResetTransferListUserEvent) {
    _session.invalidate();
    _loads.invalidate();
    _keyword.reset();
    emit(TransferListUserInitial{});
}

}  // namespace chatting

#include "moc_transfer_chat_user_bloc.cpp"
