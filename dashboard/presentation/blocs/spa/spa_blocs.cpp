/*
 * Runs the state changes behind the spa stores, bookings, staff, statuses and rooms. The store
 * list awaits its repository, while the booking, staff and room handlers emit loading and then an
 * error within the same call. Small templates carry the data part from one state alternative to
 * the next, so earlier data survives loading and failure where a handler passes it on. Persisted
 * blocs store that data under a named JSON key and come back as a loaded state.
 */
#include "dashboard/presentation/blocs/spa/spa_blocs.h"

#include "core/data/remote/app_failure.h"
#include "foundation/store/persisted_state_store.h"

namespace dashboard {

namespace {

// The text the frames' error states carry while their requests are still to come.
const QString kNoRequest = QStringLiteral("no request is defined for this list");

// Builds state S around its data part D, which must be a base of S. Taking D by value lets callers
// pass either a copy of the current data or a moved new value; any field S adds itself keeps its
// default.
template <class S, class D>
S as(D data) {
    S s;
    static_cast<D&>(s) = std::move(data);
    return s;
}

// Does the same for states that also have an `error` member, setting it after the data part is in
// place.
template <class S, class D>
S errorOf(D data, QString text) {
    S s = as<S>(std::move(data));
    s.error = std::move(text);
    return s;
}

// Works only if each alternative of the variant derives from D. The result refers into `state`, so
// a handler that emits more than once copies it first.
template <class D, class State>
const D& dataOf(const State& state) {
    return std::visit([](const auto& s) -> const D& { return s; }, state);
}

// A stored entry's one record under `key`: present and not null, else nothing.
template <class T>
std::optional<T> storedRecord(const boost::json::value& json, const char* key) {
    // A value that is not an object gives nullopt, as a missing or null key does, so callers need
    // no check of their own before this one.
    const auto* o = json.if_object();
    if (!o) return std::nullopt;
    const auto it = o->find(key);
    if (it == o->end() || it->value().is_null()) return std::nullopt;
    return foundation::json::decode<T>(it->value());
}

}  // namespace

// ------------------------------------------------------------------ spa stores

StoreChoice storeChoiceOf(const list_spa_store::StoreData& store) {
    // An unknown hour becomes an empty string, while midnight stays "0", so the two can be told
    // apart.
    const auto hour = [](const std::optional<qint64>& h) {
        return h ? QString::number(*h) : QString();
    };
    // All values are text, numbers included: a store with id 7, opening at 9 and without a closing
    // hour gives "7", its name, "9" and "".
    return {{QStringLiteral("id"), QString::number(store.idStore)},
            {QStringLiteral("name"), store.name},
            {QStringLiteral("open_time_hour"), hour(store.openTimeHour)},
            {QStringLiteral("close_time_hour"), hour(store.closeTimeHour)}};
}

ListSpaStoreBloc::ListSpaStoreBloc(ListSpaStoresRepository& repository, QObject* parent)
    : Bloc(ListSpaStoresInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ListSpaStoreBloc::_onFetchListSpa);
    on(&ListSpaStoreBloc::_onReset);
}

const ListSpaStoresData& ListSpaStoreBloc::data() const {
    return dataOf<ListSpaStoresData>(state());
}

QCoro::Task<> ListSpaStoreBloc::_onFetchListSpa(FetchListSpa) {
    const auto session = sessionTicket();
    // Copies the current answer and choices into the loading state, so the earlier stores remain
    // available while the request runs.
    emit(as<ListSpaStoresLoading>(data()));
    try {
        ListSpaStore answer = co_await _repository.getListSpaStore();
        if (!session) co_return;
        // Built from empty rather than from the current data, so a repeated fetch replaces the
        // choices and does not append to them. An answer without data leads to a loaded state with
        // no choices.
        ListSpaStoresData next;
        if (answer.data)
            for (const auto& store : *answer.data) next.choices.push_back(storeChoiceOf(store));
        // Moved only after the loop, which still reads the stores out of `answer`.
        next.answer = std::move(answer);
        emit(as<ListSpaStoresLoaded>(std::move(next)));
    } catch (...) {
        if (!session) co_return;
        // data() is read after the await, so the error state carries whatever the bloc holds at
        // that moment.
        emit(errorOf<ListSpaStoresError>(data(), core::failureText(std::current_exception())));
    }
}

void ListSpaStoreBloc::_onReset(ResetListSpaStore) {
    // Ends the session first, so a fetch still waiting finds its ticket void and emits nothing
    // over the initial state.
    endSession();
    emit(ListSpaStoresInitial{});
}

// ------------------------------------------------------------------ one spa booking

BookingSpaBloc::BookingSpaBloc(BookingSpaRepository& repository, QObject* parent)
    : PersistedBloc(BookingSpaInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&BookingSpaBloc::_onCreate);
    on(&BookingSpaBloc::_onReset);
}

std::optional<BookingSpaState> BookingSpaBloc::fromJson(const boost::json::value& json) {
    auto booking = storedRecord<BookingSpa>(json, "booking_spa");
    if (!booking) return std::nullopt;
    // Whatever is restored comes back as loaded, the one alternative toJson stores.
    return as<BookingSpaLoaded>(BookingSpaHeld{std::move(*booking)});
}

std::optional<boost::json::value> BookingSpaBloc::toJson(const BookingSpaState& state) {
    // Loading, error and initial states yield nullopt, even when they carry a booking from before.
    const auto* loaded = std::get_if<BookingSpaLoaded>(&state);
    if (!loaded) return std::nullopt;
    return boost::json::value(
        boost::json::object{{"booking_spa", foundation::json::encode(loaded->booking)}});
}

void BookingSpaBloc::_onCreate(CreateBookingSpa) {
    // A real copy, not a reference: the first emit changes the state, and both emits need the data
    // from before it.
    const auto current = dataOf<BookingSpaHeld>(state());
    emit(as<BookingSpaLoading>(current));
    emit(errorOf<BookingSpaError>(current, kNoRequest));
}

void BookingSpaBloc::_onReset(ResetBookingSpa) {
    endSession();
    emit(BookingSpaInitial{});
    // The initial state gives no JSON value, so the stored entry is removed explicitly; otherwise
    // the old booking could return at the next start.
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

// ------------------------------------------------------------------ spa booking pages

ListBookingSpaBloc::ListBookingSpaBloc(ShowBookingRepository& repository, QObject* parent)
    : PersistedBloc(ListBookingSpaInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ListBookingSpaBloc::_onFetch);
    on(&ListBookingSpaBloc::_onReset);
}

std::optional<ListBookingSpaState> ListBookingSpaBloc::fromJson(const boost::json::value& json) {
    auto page = storedRecord<ShowBookingModel>(json, "list_booking_spa");
    if (!page) return std::nullopt;
    ListBookingSpaData d{std::move(*page), false};
    // Cannot throw, since storedRecord returned a page only because `json` is an object.
    const auto& o = json.as_object();
    // The flag is optional: an entry with it missing or null restores with false, but a value of
    // another kind makes as_bool throw.
    if (const auto it = o.find("has_reached_max"); it != o.end() && !it->value().is_null())
        d.hasReachedMax = it->value().as_bool();
    return as<ListBookingSpaLoaded>(std::move(d));
}

std::optional<boost::json::value> ListBookingSpaBloc::toJson(const ListBookingSpaState& state) {
    const auto* loaded = std::get_if<ListBookingSpaLoaded>(&state);
    if (!loaded) return std::nullopt;
    // These two keys must match those fromJson reads, or a stored page would not come back whole.
    return boost::json::value(
        boost::json::object{{"list_booking_spa", foundation::json::encode(loaded->page)},
                            {"has_reached_max", loaded->hasReachedMax}});
}

void ListBookingSpaBloc::_onFetch(FetchListBookingSpa) {
    // Copied because both states below carry the same page and flag, taken from before the loading
    // state.
    const auto current = dataOf<ListBookingSpaData>(state());
    emit(as<ListBookingSpaLoading>(current));
    emit(errorOf<ListBookingSpaError>(current, kNoRequest));
}

void ListBookingSpaBloc::_onReset(ResetListBookingSpa) {
    endSession();
    emit(ListBookingSpaInitial{});
    // Removes the entry under this bloc's own type name, leaving those of the other persisted
    // blocs alone.
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

// ------------------------------------------------------------------ bookings of stores

ShowBookingBloc::ShowBookingBloc(ShowBookingRepository& repository, QObject* parent)
    : Bloc(ShowBookingInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ShowBookingBloc::_onFetch);
    on(&ShowBookingBloc::_onFetchMulti);
}

void ShowBookingBloc::_onFetch(FetchBookings) {
    // Both states here are built without the earlier state's data, unlike in the list and room
    // handlers.
    emit(ShowBookingLoading{});
    emit(ShowBookingError{kNoRequest});
}

void ShowBookingBloc::_onFetchMulti(FetchMultiStoreBookings) {
    emit(ShowBookingLoading{});
    emit(ShowBookingError{kNoRequest});
}

// ------------------------------------------------------------------ spa staff

UserSpaBloc::UserSpaBloc(UserSpaRepository& repository, QObject* parent)
    : PersistedBloc(UserSpaInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&UserSpaBloc::_onFetch);
    on(&UserSpaBloc::_onReset);
}

std::optional<UserSpaState> UserSpaBloc::fromJson(const boost::json::value& json) {
    // An entry without "user_spa", or with null there, counts as nothing stored.
    auto users = storedRecord<UserSpaModel>(json, "user_spa");
    if (!users) return std::nullopt;
    return as<UserSpaLoaded>(UserSpaHeld{std::move(*users)});
}

std::optional<boost::json::value> UserSpaBloc::toJson(const UserSpaState& state) {
    const auto* loaded = std::get_if<UserSpaLoaded>(&state);
    if (!loaded) return std::nullopt;
    return boost::json::value(
        boost::json::object{{"user_spa", foundation::json::encode(loaded->users)}});
}

void UserSpaBloc::_onFetch(FetchUserSpa) {
    // Held by value so the staff list outlives the change to loading and reaches the error state
    // as well.
    const auto current = dataOf<UserSpaHeld>(state());
    emit(as<UserSpaLoading>(current));
    emit(errorOf<UserSpaError>(current, kNoRequest));
}

void UserSpaBloc::_onReset(ResetUserSpa) {
    // The session ends before the initial state and the removal, the same order as in the other
    // resets.
    endSession();
    emit(UserSpaInitial{});
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

// ------------------------------------------------------------------ spa statuses

BookingStatusBloc::BookingStatusBloc(QObject* parent)
    : PersistedBloc(BookingStatusInitial{}, foundation::EventHandling::Concurrent, parent) {
    on(&BookingStatusBloc::_onGet);
    // Nothing restored: the entry becomes the empty list at once.
    if (std::holds_alternative<BookingStatusInitial>(state()))
        foundation::PersistedStateStore::instance().write(kTypeName, toJson(state()));
}

std::optional<BookingStatusState> BookingStatusBloc::fromJson(const boost::json::value& json) {
    // Stricter than storedRecord: a value that is not an object, or has no "statuses", throws, and
    // only a value that is not an array gives nullopt.
    const auto& statuses = json.as_object().at("statuses");
    if (!statuses.is_array()) return std::nullopt;
    return as<BookingStatusLoaded>(
        BookingStatusHeld{foundation::json::decode<std::vector<BookingStatusData>>(statuses)});
}

boost::json::value BookingStatusBloc::toJson(const BookingStatusState& state) {
    // Every state can be written, the initial one included, so the result is a plain value and not
    // an optional. A stored empty list is still an array, so it restores as loaded with no
    // statuses.
    return boost::json::object{
        {"statuses", foundation::json::encode(dataOf<BookingStatusHeld>(state).statuses)}};
}

void BookingStatusBloc::_onGet(GetBookingStatusesEvent) {
    // Sends no request: the statuses already held, restored or empty, are emitted again as loaded.
    emit(as<BookingStatusLoaded>(dataOf<BookingStatusHeld>(state())));
}

// ------------------------------------------------------------------ rooms

ListRoomsBloc::ListRoomsBloc(ListSpaStoresRepository& repository, QObject* parent)
    : Bloc(ListRoomsInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ListRoomsBloc::_onFetch);
}

void ListRoomsBloc::_onFetch(FetchListRooms) {
    // Keeps the rooms across both emits, so a failed fetch leaves the earlier ones in the error
    // state.
    const auto current = dataOf<RoomsHeld>(state());
    emit(as<ListRoomsLoading>(current));
    emit(errorOf<ListRoomsError>(current, kNoRequest));
}

ListroomschangeBloc::ListroomschangeBloc(ListSpaStoresRepository& repository, QObject* parent)
    : Bloc(ListroomschangeInitial{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&ListroomschangeBloc::_onFetch);
}

void ListroomschangeBloc::_onFetch(FetchListroomschange) {
    // Uses the same data type as ListRoomsBloc but reads this bloc's own state, so the two room
    // lists change independently.
    const auto current = dataOf<RoomsHeld>(state());
    emit(as<ListroomschangeLoading>(current));
    emit(errorOf<ListroomschangeError>(current, kNoRequest));
}

}  // namespace dashboard

#include "moc_spa_blocs.cpp"
