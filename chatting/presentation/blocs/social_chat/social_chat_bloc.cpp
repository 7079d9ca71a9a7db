/*
 * Runs the list of customer conversations: its pages and searches, the filters that decide what is
 * asked for, live changes of single rows, and the actions on one conversation. Handlers build a
 * new state from the current data, change it and emit it. Choosing a filter emits an emptied list
 * with the new filter, then queues the load of its rows. Handlers that call the repository
 * themselves take a session ticket first and check it after each await, so a late answer of an
 * ended session changes nothing. Stored entries are written and read through shared helpers, so
 * the value and text forms hold the same members.
 */
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"

#include <QDateTime>
#include <algorithm>
#include <boost/json/array.hpp>
#include <boost/json/object.hpp>

#include "chatting/presentation/blocs/common/chat_rows.h"
#include "chatting/presentation/blocs/common/stored_fields.h"
#include "core/data/remote/app_exception.h"
#include "foundation/json/codec.h"
#include "foundation/log/categories.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// Looked up at each call and not kept, so a text follows a language change made while a request
// was awaited.
const user_interface::ChattingStrings& strings() {
    return user_interface::ChattingStrings::forLanguage(user_interface::CurrentLanguage::get());
}

// Wraps a plain message as an exception so that a refusal by the server reaches the screens as the
// same kind of failure as one that was caught.
core::AppFailure failureWith(const QString& message) {
    return core::AppFailure::of(std::make_exception_ptr(
        core::NetworkException(core::NetworkExceptionType::moduleError, message)));
}

// The text of an answer's `errors` list: its strings joined, or nothing.
QString errorsText(const std::vector<boost::json::value>& errors) {
    // Entries that are not strings are skipped: "a", 5, "b" gives "a b". The result is empty when
    // there is no text, and the callers then show a text of their own.
    QStringList parts;
    for (const auto& e : errors)
        if (e.is_string())
            parts << QString::fromUtf8(e.get_string().data(), qsizetype(e.get_string().size()));
    return parts.join(QLatin1Char(' '));
}

}  // namespace

// The id -1 stands for no group filter: listFilters sends no group for it, and sorting by id puts
// it ahead of groups with positive ids.
ConversationGroup allGroup(const QString& totalCount, const QString& totalNotReplied) {
    ConversationGroup group;
    group.id = -1;
    group.name = user_interface::ChattingStrings::vi().allGroupName;  // a name, not a text
    group.stat.totalCount = totalCount;
    group.stat.totalNotReplied = totalNotReplied;
    return group;
}

// Relies on each state deriving from SocialChatData. The reference points into the given state, so
// it must not outlive it.
const SocialChatData& socialChatData(const SocialChatState& state) {
    return std::visit([](const auto& s) -> const SocialChatData& { return s; }, state);
}

// Handlers may overlap at their awaits, so another event can change the state while one of them
// waits. That is why they build their result from the data as it stands after the await.
SocialChatBloc::SocialChatBloc(SocialChatRepository& repository, QObject* parent)
    : SocialChatPagedList(SocialChatInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&SocialChatBloc::_getSocialChat);
    on(&SocialChatBloc::_refreshSocialChat);
    on(&SocialChatBloc::_searchSocialChat);
    on(&SocialChatBloc::_localSearchSocialChat);
    on(&SocialChatBloc::_reset);
    on(&SocialChatBloc::_getGroupsSocialChat);
    on(&SocialChatBloc::_chooseGroupSocialChat);
    on(&SocialChatBloc::_chooseFormSocialChat);
    on(&SocialChatBloc::_chooseTypeSocialChat);
    on(&SocialChatBloc::_filterUnreadSocialChat);
    on(&SocialChatBloc::_filterNotReplySocialChat);
    on(&SocialChatBloc::_getConversationTypes);
    on(&SocialChatBloc::_refreshSocialChatWithId);
    on(&SocialChatBloc::_refreshSocialChatWithDetail);
    on(&SocialChatBloc::_read);
    on(&SocialChatBloc::_updateSocialChatDetail);
    on(&SocialChatBloc::_blockChat);
    on(&SocialChatBloc::_createAssignCustomer);
    on(&SocialChatBloc::_transfer);
    on(&SocialChatBloc::_setCustomer);
}

int SocialChatBloc::unreadSum() const {
    qint64 sum = 0;
    // A negative count adds nothing: 3, -1 and 4 give 7. The sum is kept in 64 bits and capped at
    // 1,000,000 before the cast, so it fits an int.
    for (const auto& chat : data().chatList) sum += std::max<qint64>(0, chat.unreadCount);
    return int(std::min<qint64>(sum, 1'000'000));
}

void SocialChatBloc::_log(const char* what, const QString& why) const {
    qCWarning(foundation::lcBloc).noquote() << "SocialChatBloc:" << what << "failed:" << why;
}

// Turns the filters of the given data into a query and reads no member of the bloc, so the caller
// decides which state's filters are asked with.
ConversationListQuery SocialChatBloc::listFilters(const SocialChatData& d,
                                                  const std::optional<QString>& defaultForm,
                                                  const std::optional<QString>& senderName) {
    ConversationListQuery q;
    q.senderName = senderName;
    if (d.currentGroup.id != -1) q.groupIds = d.currentGroup.id;
    q.type = d.currentType;
    // A form the user chose wins over the default one. With neither, as in a search with no form
    // chosen, the query names no form.
    if (!d.currentForm.form.isEmpty())
        q.form = d.currentForm.form;
    else
        q.form = defaultForm;
    q.isNotReplied = d.isNotReplied;
    q.isUnread = d.isUnread;
    return q;
}

// ------------------------------------------------------------------ stored form

bool SocialChatBloc::isSettled(const SocialChatState& state) {
    return std::visit(
        [](const auto& s) {
            using S = std::decay_t<decltype(s)>;
            // The states are listed by exclusion: a state type added to the variant counts as
            // settled unless it is named here.
            return !(
                std::is_same_v<S, SocialChatLoading> || std::is_same_v<S, SocialChatRefreshing> ||
                std::is_same_v<S, SocialChatError> || std::is_same_v<S, SearchSocialChatLoading> ||
                std::is_same_v<S, SearchSocialChatError> ||
                std::is_same_v<S, GroupsSocialChatError> ||
                std::is_same_v<S, ItemsSocialChatGetting> ||
                std::is_same_v<S, ItemsSocialChatError> ||
                std::is_same_v<S, BlockSocialChatDoing> ||
                std::is_same_v<S, BlockSocialChatError> || std::is_same_v<S, SetCustomerLoading> ||
                std::is_same_v<S, SetCustomerError>);
        },
        state);
}

// Gives a loaded state whatever state was written, since the kind of state is not read from the
// entry. It throws on members of the wrong shape, and fromJson turns that into no state.
SocialChatLoaded SocialChatBloc::_stored(const boost::json::object& entry,
                                         std::vector<ConversationInfo> rows) {
    SocialChatLoaded s;
    s.chatList = foundation::ChunkedList<ConversationInfo>::inRuns(std::move(rows));
    stored::readChatListBeside<ConversationInfo, core::ConversationDetail>(entry, s);
    s.currentGroup = stored::record<ConversationGroup>(entry, "currentGroup");
    s.groups = stored::list<ConversationGroup>(entry, "groups");
    s.conversationTypes =
        stored::record<foundation::json::OrderedMap<QString>>(entry, "conversationTypes");
    s.forms = stored::list<ConversationForm>(entry, "forms");
    if (const auto* phones = entry.if_contains("assignedPhoneNumbers")) {
        // A wrong shape refuses the whole entry instead of restoring the list with its phone
        // numbers missing.
        if (!phones->is_object())
            throw foundation::json::DecodeError("\"assignedPhoneNumbers\" is not an object");
        for (const auto& [key, value] : phones->get_object()) {
            bool ok = false;
            // JSON keys are text, so the conversation id is parsed back from its decimal form:
            // "42" becomes 42, while "4x" throws.
            const qint64 id = QString::fromUtf8(key.data(), qsizetype(key.size())).toLongLong(&ok);
            if (!ok) throw foundation::json::DecodeError("a phone key is not an integer");
            s.assignedPhoneNumbers[id] = foundation::json::decode<QString>(value);
        }
    }
    // Absent or null leaves the member at its default.
    if (const auto* users = entry.if_contains("transferListUser"); users && !users->is_null())
        s.transferListUser = foundation::json::decode<TransferListUser>(*users);
    return s;
}

std::optional<SocialChatState> SocialChatBloc::fromJson(const boost::json::value& json) {
    try {
        const auto& entry = stored::object(json);
        // The entry is restored whole or not at all: one field that fails to decode gives up the
        // rows too, with a warning in the log.
        return _stored(entry, stored::list<ConversationInfo>(entry, "chatList"));
    } catch (const std::exception& e) {
        qCWarning(foundation::lcBloc).noquote()
            << "SocialChatBloc: stored entry unusable:" << e.what();
        return std::nullopt;
    }
}

std::optional<SocialChatState> SocialChatBloc::fromJsonText(
    std::string_view text, const std::function<void(SocialChatState)>& head) {
    // Hands over the same _stored that fromJson uses, so both ways of reading build the state by
    // the same rules.
    return stored::readChatListText<ConversationInfo>(text, head, &SocialChatBloc::_stored);
}

namespace {
// The members of the stored entry beside its list.
boost::json::object storedBeside(const SocialChatData& d) {
    // Used by both toJson and toJsonText, which keeps the two forms alike. A member added here has
    // to be read in _stored as well, or it is lost at the next restore.
    boost::json::object o;
    stored::writeChatListBeside(d, o);
    o["currentGroup"] = foundation::json::encode(d.currentGroup);
    o["groups"] = foundation::json::encode(d.groups);
    o["conversationTypes"] = foundation::json::encode(d.conversationTypes);
    o["forms"] = foundation::json::encode(d.forms);
    boost::json::object phones;
    for (const auto& [id, phone] : d.assignedPhoneNumbers)
        phones[std::to_string(id)] = phone.toStdString();
    o["assignedPhoneNumbers"] = std::move(phones);
    return o;
}
}  // namespace

boost::json::value SocialChatBloc::toJson(const SocialChatState& state) {
    const SocialChatData& d = socialChatData(state);
    boost::json::object o;
    o["chatList"] = stored::encodeRows(d.chatList);
    // The object is a temporary that lives until the loop ends, so its values can be moved out
    // instead of copied.
    for (auto& [key, value] : storedBeside(d)) o[key] = std::move(value);
    return o;
}

foundation::PersistedStateStore::Text SocialChatBloc::toJsonText(const SocialChatState& state,
                                                                 EntryWriter& writer) {
    const SocialChatData& d = socialChatData(state);
    // Only the rows go through the writer; the members beside them are encoded anew at each write.
    return writer.list.write(d.chatList, "chatList", storedBeside(d));
}

// ------------------------------------------------------------------ pages

QCoro::Task<SocialChatBloc::DefaultForm> SocialChatBloc::_defaultForm(int page) {
    // With a form chosen no default is needed, so nothing is requested, and the empty result
    // leaves _listForm as it was.
    if (!data().currentForm.form.isEmpty()) co_return DefaultForm{};
    // A list that starts again (its first page, a refresh) asks the server which form is
    // the default now; its later pages keep the form the list was started with, so one
    // list never mixes two forms.
    if (page > 1 && _listForm) co_return DefaultForm{_listForm, {}};
    std::vector<ConversationForm> forms = co_await _repository.getConversationForms();
    // The initialisers in braces run left to right, so f.form is copied before the vector that
    // holds it is moved away. The forms go along with the answer so that _onPage can use them
    // without a second request.
    for (const auto& f : forms)
        if (f.isDefault) co_return DefaultForm{f.form, std::move(forms)};
    // With no default marked the page fails, rather than being asked for without a form.
    throw std::runtime_error("no conversation form is marked default");
}

QCoro::Task<core::MetaListResponse<ConversationInfo>> SocialChatBloc::_fetchPage(
    int page, QString keyword, user_interface::PageRoad road) {
    // A search takes the keyword as the sender name and leaves _listForm alone, so the list behind
    // it can go on paging with the form it was started with.
    if (road == user_interface::PageRoad::search) {
        auto filters = listFilters(data(), std::nullopt, keyword);
        co_return co_await _repository.getConversation(page, std::move(filters));
    }
    const auto session = sessionTicket();
    DefaultForm form = co_await _defaultForm(page);
    // Dropped by the caller; the filters of a later state are not asked with.
    if (!session) co_return core::MetaListResponse<ConversationInfo>{};
    // Set only after the ticket check: the reset clears _listForm, and a late answer must not fill
    // it again. Pages after the first read it in _defaultForm.
    if (form.form) _listForm = form.form;
    _fetchedForms = std::move(form.fetched);
    auto filters = listFilters(data(), form.form);
    co_return co_await _repository.getConversation(page, std::move(filters));
}

void SocialChatBloc::_onPage(SocialChatData& next,
                             const core::MetaListResponse<ConversationInfo>& answer,
                             user_interface::PageRoad road) {
    if (road == user_interface::PageRoad::search) {
        takeSearchTotal(next, answer);
        return;
    }
    // Forms already known are kept; those fetched with the page only fill an empty list. What is
    // left over is cleared below, so a later page cannot pick up old forms.
    if (next.forms.empty()) next.forms = std::exchange(_fetchedForms, {});
    _fetchedForms.clear();
    // An answer without meta leaves the total as it was.
    if (answer.meta) next.total = answer.meta->total;
}

QCoro::Task<> SocialChatBloc::_getSocialChat(GetSocialChatEvent) { co_await _nextPage(); }

QCoro::Task<> SocialChatBloc::_refreshSocialChat(RefreshSocialChatEvent) {
    co_await _refreshList();
}

QCoro::Task<> SocialChatBloc::_searchSocialChat(SearchSocialChatEvent event) {
    co_await _searchOrClear(event.senderName, event.isNew);
}

void SocialChatBloc::_localSearchSocialChat(LocalSearchSocialChatEvent event) {
    // The server's paging of the list goes on: a local search says nothing about
    // whether the list has more pages.
    auto s = _next<LocalSearchSocialChatLoaded>();
    // Matches are sought among the loaded rows only. An empty keyword runs no match and leaves the
    // search list as _next gave it.
    if (!event.keyword.isEmpty())
        s.chatListSearch = foundation::ChunkedList<ConversationInfo>::inRuns(
            matchingRows(s.chatList, event.keyword));
    emit(std::move(s));
}

void SocialChatBloc::_reset(ResetSocialChatEvent) {
    // Forgotten so that no page of the next session is asked for with the form of this one.
    _listForm.reset();
    _resetList();
}

// ------------------------------------------------------------------ filters

QCoro::Task<> SocialChatBloc::_getGroupsSocialChat(GetGroupsSocialChatEvent) {
    const auto session = sessionTicket();
    try {
        auto fetched = co_await _repository.getConversationGroups();
        if (!session) co_return;
        // Read after the await, so a group chosen while the request was on its way counts as the
        // current one.
        const qint64 currentId = data().currentGroup.id;
        qint64 total = 0;
        qint64 notReplied = 0;
        std::vector<ConversationGroup> others;
        std::optional<ConversationGroup> found;
        // The counters come as text and are summed for the "all" group: groups with 5 and 7
        // conversations, 2 and 1 of them not replied, give 12 and 3.
        for (const auto& group : fetched) {
            bool ok1 = false;
            bool ok2 = false;
            total += group.stat.totalCount.toLongLong(&ok1);
            notReplied += group.stat.totalNotReplied.toLongLong(&ok2);
            // A failed conversion yields 0, which would pass for a real count and make the sums
            // too low, so it ends in the error state instead.
            if (!ok1 || !ok2) throw std::runtime_error("a group counter is not a number");
            if (group.id != currentId)
                others.push_back(group);
            else
                found = group;
        }
        const ConversationGroup all = allGroup(QString::number(total), QString::number(notReplied));
        auto s = _next<GroupsSocialChatLoaded>();
        // The groups member holds the choices beside the current group. With group 2 current among
        // 1, 2 and 3, the choices become all, 1 and 3, and group 2 gets its fresh counters. When
        // the current group is "all", or is no longer in the answer, "all" becomes current and the
        // fetched groups are the choices.
        if (found) {
            s.groups = {all};
            s.groups.insert(s.groups.end(), others.begin(), others.end());
            s.currentGroup = *found;
        } else {
            s.groups = std::move(fetched);
            s.currentGroup = all;
        }
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _next<GroupsSocialChatError>();
        s.error = core::AppFailure::of(std::current_exception());
        _log("the groups", s.error.text());
        emit(std::move(s));
    }
}

void SocialChatBloc::_chooseGroupSocialChat(ChooseGroupSocialChatEvent event) {
    auto s = _emptiedList<GroupSocialChatChosen>();
    // Swaps the chosen group with the current one. With "all" (-1) current and 1, 2, 3 to choose
    // from, picking 2 removes it, puts -1 in and sorts to -1, 1, 3.
    std::vector<ConversationGroup> choices = s.groups;
    const auto it = std::find(choices.begin(), choices.end(), event.group);
    if (it != choices.end()) choices.erase(it);
    choices.insert(choices.begin(), s.currentGroup);
    std::stable_sort(choices.begin(), choices.end(),
                     [](const auto& a, const auto& b) { return a.id < b.id; });
    s.groups = std::move(choices);
    s.currentGroup = event.group;
    // The new filter has to be in the state before the load is queued, because _fetchPage reads
    // the filters from the current data. The other filter handlers keep the same order.
    emit(std::move(s));
    add(GetSocialChatEvent{});
}

void SocialChatBloc::_chooseFormSocialChat(ChooseFormSocialChatEvent event) {
    auto s = _emptiedList<FormSocialChatChosen>();
    // An empty form goes back to the default one, which _defaultForm then asks the server for.
    s.currentForm = event.form;
    emit(std::move(s));
    add(GetSocialChatEvent{});
}

void SocialChatBloc::_chooseTypeSocialChat(ChooseTypeSocialChatEvent event) {
    auto s = _emptiedList<TypeSocialChatChosen>();
    s.currentType = event.type;
    emit(std::move(s));
    add(GetSocialChatEvent{});
}

void SocialChatBloc::_filterUnreadSocialChat(FilterUnreadSocialChatEvent event) {
    auto s = _emptiedList<UnreadSocialChatTicked>();
    s.isUnread = event.value;
    emit(std::move(s));
    add(GetSocialChatEvent{});
}

void SocialChatBloc::_filterNotReplySocialChat(FilterNotReplySocialChatEvent event) {
    auto s = _emptiedList<NotReplySocialChatTicked>();
    // The two ticks are separate members and listFilters sends both, so both can be on at once.
    s.isNotReplied = event.value;
    emit(std::move(s));
    add(GetSocialChatEvent{});
}

QCoro::Task<> SocialChatBloc::_getConversationTypes(GetConversationItemsEvent) {
    const auto session = sessionTicket();
    emit(_next<ItemsSocialChatGetting>());
    try {
        // The two requests run one after the other and are shown together: if the forms fail, the
        // types already received are not shown either.
        auto types = co_await _repository.getConversationTypes();
        if (!session) co_return;
        auto forms = co_await _repository.getConversationForms();
        if (!session) co_return;
        auto s = _next<ItemsSocialChatGotten>();
        // Fills in the default form only when none is chosen, and so leaves a choice made during
        // the awaits in place. From then on currentForm is set and _defaultForm no longer asks the
        // server. With no form marked default it stays empty, without an error.
        if (s.currentForm.form.isEmpty()) {
            for (const auto& f : forms) {
                if (!f.isDefault) continue;
                s.currentForm = f;
                break;
            }
        }
        s.conversationTypes = std::move(types);
        s.forms = std::move(forms);
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _next<ItemsSocialChatError>();
        s.error = core::AppFailure::of(std::current_exception());
        _log("the types and forms", s.error.text());
        emit(std::move(s));
    }
}

// ------------------------------------------------------------------ live rows

QCoro::Task<> SocialChatBloc::_refreshSocialChatWithId(RefreshSocialChatWithIdEvent event) {
    const auto session = sessionTicket();
    try {
        auto chat = co_await _repository.getConversationInfo(event.conversationId);
        if (!session) co_return;
        const SocialChatData& d = data();
        if (d.currentForm.form == QLatin1String("blocked")) co_return;
        // Groups are compared by their telegram field and not by id; the "all" group lets any
        // conversation through.
        if (d.currentGroup.id != -1 && chat.group.telegram != d.currentGroup.telegram) co_return;
        // Either tick asks for something unread, so a conversation with a count of 0 is kept out
        // under both.
        if ((d.isUnread || d.isNotReplied) && chat.unreadCount <= 0) co_return;
        // The filter holds the type as text, so the number is converted first: type 3 passes the
        // filter "3".
        if (d.currentType && QString::number(chat.type) != *d.currentType) co_return;
        auto s = _next<SocialChatRefreshed>();
        if (chat.id == event.conversationId)
            putFirstInList(s, std::move(chat));
        else {  // the answer names another conversation: the asked one goes
            removeRows(s.chatList, event.conversationId);
            putFirst(s.chatList, std::move(chat));
        }
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        // A failure is logged only: the loaded rows are still good, and an error state would
        // replace a usable list.
        _log("a conversation refresh", core::failureText(std::current_exception()));
    }
}

void SocialChatBloc::_refreshSocialChatWithDetail(RefreshSocialChatWithChatDetailEvent event) {
    const qint64 id = event.chatDetail.conversationId;
    auto s = _next<SocialChatRefreshed>();
    const qsizetype at = rowAt(s.chatList, id);
    // A conversation that is not among the loaded rows is left alone: nothing is fetched and no
    // state goes out.
    if (at < 0) return;
    // A copy is changed and then put back, as the list in the new state may share its rows with
    // earlier states.
    ConversationInfo row = s.chatList.at(at);
    row.unreadCount = 0;
    // The time is that of this computer's clock, not one taken from the message.
    row.updatedAtTimestamp = QDateTime::currentSecsSinceEpoch();
    // A message with a file is shown by its file name, even when it has text too.
    row.lastMessage =
        event.chatDetail.fileName.isEmpty() ? event.chatDetail.content : event.chatDetail.fileName;
    // Reuses the position found above, so chatList must not change between the two calls.
    putFirstInList(s, std::move(row), at);
    emit(std::move(s));
}

void SocialChatBloc::_read(ReadSocialChatEvent event) {
    auto s = _next<SocialChatUpdated>();
    // Emits only when markRead reports a change, which spares the screens a state for a row that
    // was already read.
    if (markRead(s, event.chat.id)) emit(std::move(s));
}

void SocialChatBloc::_updateSocialChatDetail(UpdateSocialChatDetail event) {
    auto s = _next<SocialChatDetailLoaded>();
    // Replaces what was kept for this conversation instead of merging, so an empty list of
    // messages clears it. The key is the id in decimal.
    s.chatDetailCache[QString::number(event.conversationId)] = std::move(event.messages);
    emit(std::move(s));
}

// ------------------------------------------------------------------ case actions

void SocialChatBloc::_blockToast(const ConversationInfo& chat, bool done) const {
    // The outcome reaches the agent wherever the block was asked for, even when the
    // screen that asked has gone; with a "blocked" tab the server toggles the block.
    const auto& forms = data().forms;
    const bool toggles = std::any_of(forms.begin(), forms.end(), [](const ConversationForm& f) {
        return f.form == QLatin1String("blocked");
    });
    const auto& t = strings();
    if (done)
        user_interface::MyToast::show(toggles ? t.blockedUnblockedMessagesFrom(chat.name)
                                              : t.blockedMessagesFrom(chat.name));
    else
        user_interface::MyToast::show(toggles ? t.cannotBlockUnblockMessagesFrom(chat.name)
                                              : t.cannotBlockMessagesFrom(chat.name),
                                      user_interface::MyToastType::fail);
}

// The row leaves the lists only once the server has confirmed. A refusal and an exception both end
// in an error state that carries the conversation, followed by the failure toast.
QCoro::Task<> SocialChatBloc::_blockChat(BlockASocialChatEvent event) {
    const auto session = sessionTicket();
    emit(_next<BlockSocialChatDoing>());
    try {
        const bool blocked = co_await _repository.blockSocialChat(event.chat.id);
        if (!session) co_return;
        if (!blocked) {
            auto s = _next<BlockSocialChatError>();
            s.chat = event.chat;
            // In the language of the moment (the screens show their own toast for it).
            s.error = failureWith(
                user_interface::ChattingStrings::forLanguage(user_interface::CurrentLanguage::get())
                    .unachievable);
            emit(std::move(s));
            _blockToast(event.chat, false);
            co_return;
        }
        auto s = _next<BlockSocialChatDone>();
        // Both removals must run, so each has its own statement: joined by || the second would be
        // skipped whenever the first found a row, and the search list would go on showing the
        // conversation.
        const bool inList = removeRows(s.chatList, event.chat.id) > 0;
        const bool inSearch = removeRows(s.chatListSearch, event.chat.id) > 0;
        // One conversation less on the server, whichever lists showed it.
        if (inList || inSearch) s.total = std::max<qint64>(0, s.total - 1);
        s.chat = event.chat;
        emit(std::move(s));
        _blockToast(event.chat, true);
    } catch (...) {
        if (!session) co_return;
        auto s = _next<BlockSocialChatError>();
        s.chat = event.chat;
        s.error = core::AppFailure::of(std::current_exception());
        emit(std::move(s));
        _blockToast(event.chat, false);
    }
}

QCoro::Task<> SocialChatBloc::_createAssignCustomer(CreateAssignCustomerEvent event) {
    const auto session = sessionTicket();
    try {
        auto answer =
            co_await _repository.createAssignCustomerChat(event.conversationId, event.phone);
        if (!session) co_return;
        // A refusal is told by a toast alone; the state does not change, so the list stays usable.
        if (!answer.success) {
            const QString text = errorsText(answer.errors);
            user_interface::MyToast::show(text.isEmpty() ? strings().saveFailed : text,
                                          user_interface::MyToastType::fail);
            co_return;
        }
        auto s = _next<SocialChatLoaded>();
        // An earlier number for the same conversation is overwritten. The state is built after the
        // await, so rows that came in meanwhile are kept.
        s.assignedPhoneNumbers[event.conversationId] = event.phone;
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        _log("creating a customer", core::failureText(std::current_exception()));
        user_interface::MyToast::show(strings().saveFailed, user_interface::MyToastType::fail);
    }
}

QCoro::Task<> SocialChatBloc::_transfer(TransferUserChatEvent event) {
    const auto session = sessionTicket();
    try {
        auto answer = co_await _repository.transferUserChat(event.conversationId, event.userId);
        if (!session) co_return;
        // Here the errors are one plain text, so they need no joining. The same field can carry a
        // message on success too, and it is then shown as the success text.
        if (!answer.success) {
            user_interface::MyToast::show(
                answer.errors.isEmpty() ? strings().transferFailed : answer.errors,
                user_interface::MyToastType::fail);
            co_return;
        }
        auto s = _next<TransferUserDone>();
        // The state names the conversation and the user for the screens; this handler does not
        // move or remove the row.
        s.conversationId = event.conversationId;
        s.userId = event.userId;
        emit(std::move(s));
        user_interface::MyToast::show(
            answer.errors.isEmpty() ? strings().transferSuccess : answer.errors,
            user_interface::MyToastType::success);
    } catch (...) {
        if (!session) co_return;
        _log("a transfer", core::failureText(std::current_exception()));
        user_interface::MyToast::show(strings().transferFailed, user_interface::MyToastType::fail);
    }
}

QCoro::Task<> SocialChatBloc::_setCustomer(SetCustomerEvent event) {
    const auto session = sessionTicket();
    // Taken before the first emit and set by hand on each state of this action, so loading,
    // success and error all carry the same transfer list whatever other events emit in between.
    const auto carried = data().transferListUser;
    auto loading = _next<SetCustomerLoading>();
    loading.transferListUser = carried;
    emit(std::move(loading));
    try {
        auto answer = co_await _repository.setCustomerChat(event.conversationId, event.customerId);
        if (!session) co_return;
        if (!answer.success) {
            const QString text = errorsText(answer.errors);
            auto s = _next<SetCustomerError>();
            s.transferListUser = carried;
            // Worked out once, so the error state and the toast carry the same text.
            const QString shown = text.isEmpty() ? strings().saveFailed : text;
            s.error = failureWith(shown);
            emit(std::move(s));
            user_interface::MyToast::show(shown, user_interface::MyToastType::fail);
            co_return;
        }
        auto s = _next<SetCustomerLoaded>();
        s.transferListUser = carried;
        emit(std::move(s));
    } catch (...) {
        if (!session) co_return;
        auto s = _next<SetCustomerError>();
        s.transferListUser = carried;
        // The state keeps the failure that was caught, while the toast shows only the general
        // text.
        s.error = core::AppFailure::of(std::current_exception());
        emit(std::move(s));
        user_interface::MyToast::show(strings().saveFailed, user_interface::MyToastType::fail);
    }
}

}  // namespace chatting

#include "moc_social_chat_bloc.cpp"
