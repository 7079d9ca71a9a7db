/*
 * Declares blocs that each take a variant of small event structs and publish a variant of state
 * structs. In most families the states derive from one data struct, so the held data can be read
 * the same way whichever state is current, and an error state adds only its text. Blocs built on
 * PersistedBloc also supply a kTypeName and a fromJson/toJson pair, while those built on plain
 * Bloc have no stored form. Repositories come in through the constructors and are kept by
 * reference, so they must outlive the blocs that use them.
 */
#pragma once

#include <QMap>
#include <optional>
#include <variant>
#include <vector>

#include "dashboard/data/models/spa/booking_spa.h"
#include "dashboard/data/models/spa/booking_status.h"
#include "dashboard/data/models/spa/list_room_model.h"
#include "dashboard/data/models/spa/list_spa_store.h"
#include "dashboard/data/models/spa/show_booking_model.h"
#include "dashboard/data/models/spa/user_spa_model.h"
#include "dashboard/domain/repositories/spa_repositories.h"
#include "foundation/bloc/bloc.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// The spa booking holders. Only the store list fetches; the others hold (and four of
// them store) their data, and their requests are still to come: their events show the
// loading state and then say so in the error state. The holders that carry customers
// or staff (and the store list) are emptied at sign-out by their reset events.

// A family of states carrying `Data`, its error state adding the failure's text.
#define PELM_SPA_STATES(Prefix, DataT)                           \
    struct Prefix##Initial : DataT {                             \
        bool operator==(const Prefix##Initial&) const = default; \
    };                                                           \
    struct Prefix##Loading : DataT {                             \
        bool operator==(const Prefix##Loading&) const = default; \
    };                                                           \
    struct Prefix##Loaded : DataT {                              \
        bool operator==(const Prefix##Loaded&) const = default;  \
    };                                                           \
    struct Prefix##Error : DataT {                               \
        QString error;                                           \
        bool operator==(const Prefix##Error&) const = default;   \
    };                                                           \
    using Prefix##State =                                        \
        std::variant<Prefix##Initial, Prefix##Loading, Prefix##Loaded, Prefix##Error>;

// ------------------------------------------------------------------ spa stores

// A store as a choice: "id", "name", "open_time_hour", "close_time_hour" (hours "" when
// absent).
using StoreChoice = QMap<QString, QString>;
StoreChoice storeChoiceOf(const list_spa_store::StoreData& store);

// Base of the four ListSpaStores states. A state change that should keep the list has to copy this
// part into the next state, since each state object owns its own data.
struct ListSpaStoresData {
    ListSpaStore answer;
    std::vector<StoreChoice> choices;
    // The derived states default their own comparison, which compares this base part first, so
    // removing this operator would leave theirs deleted. Both the answer and the choices must
    // match for two states to be equal.
    bool operator==(const ListSpaStoresData&) const = default;
};
// Expands to ListSpaStoresInitial, ListSpaStoresLoading, ListSpaStoresLoaded, ListSpaStoresError
// and the variant ListSpaStoresState. The state names have the plural "Stores", while the event
// variant and the bloc are spelled ListSpaStore.
PELM_SPA_STATES(ListSpaStores, ListSpaStoresData)
struct FetchListSpa {};
// Carries no fields: the type alone picks the handler when the event variant is dispatched.
struct ResetListSpaStore {};
using ListSpaStoreEvent = std::variant<FetchListSpa, ResetListSpaStore>;

class ListSpaStoreBloc : public foundation::Bloc<ListSpaStoreEvent, ListSpaStoresState> {
    Q_OBJECT
  public:
    explicit ListSpaStoreBloc(ListSpaStoresRepository& repository, QObject* parent = nullptr);
    // Hands out a reference, not a copy; a caller that needs the value across a later state change
    // has to copy it first.
    const ListSpaStoresData& data() const;

  private:
    // A coroutine, so it can suspend while other events arrive. The event is taken by value
    // because the parameter then lives in the coroutine frame; a reference could dangle after the
    // first suspension.
    QCoro::Task<> _onFetchListSpa(FetchListSpa event);
    // Returns void and so finishes without suspending, unlike the fetch handler.
    void _onReset(ResetListSpaStore event);
    ListSpaStoresRepository& _repository;
};

// ------------------------------------------------------------------ one spa booking

struct BookingSpaHeld {
    // Wrapped in a struct so that the state macro has a class to derive from and the booking keeps
    // a name of its own beside the error text.
    BookingSpa booking;
    bool operator==(const BookingSpaHeld&) const = default;
};
PELM_SPA_STATES(BookingSpa, BookingSpaHeld)
struct CreateBookingSpa {};
struct ResetBookingSpa {};
using BookingSpaEvent = std::variant<CreateBookingSpa, ResetBookingSpa>;

// Passes itself to PersistedBloc as a template argument, so the base can reach the static
// kTypeName, fromJson and toJson by name, without virtual functions. Their names and signatures
// therefore have to stay in a form the base accepts.
class BookingSpaBloc
    : public foundation::PersistedBloc<BookingSpaBloc, BookingSpaEvent, BookingSpaState> {
    Q_OBJECT
  public:
    // A literal and not derived from the type, so renaming the class leaves this string as it is.
    static constexpr std::string_view kTypeName = "BookingSpaBloc";
    explicit BookingSpaBloc(BookingSpaRepository& repository, QObject* parent = nullptr);
    // An empty optional means that the JSON gives no usable state.
    static std::optional<BookingSpaState> fromJson(const boost::json::value& json);
    // The optional result lets a state have no JSON form at all; BookingStatusBloc::toJson returns
    // a plain value instead, so there every state has one.
    static std::optional<boost::json::value> toJson(const BookingSpaState& state);

  private:
    void _onCreate(CreateBookingSpa event);
    void _onReset(ResetBookingSpa event);
    BookingSpaRepository& _repository;
};

// ------------------------------------------------------------------ spa booking pages

struct ListBookingSpaData {
    ShowBookingModel page;
    // False until something sets it, so a fresh or default-built state never claims that the end
    // of the list was reached.
    bool hasReachedMax = false;
    bool operator==(const ListBookingSpaData&) const = default;
};
PELM_SPA_STATES(ListBookingSpa, ListBookingSpaData)
struct FetchListBookingSpa {};
struct ResetListBookingSpa {};
using ListBookingSpaEvent = std::variant<FetchListBookingSpa, ResetListBookingSpa>;

// Works on the same repository type as ShowBookingBloc, but keeps its page in the state and has a
// JSON form, where that bloc has neither.
class ListBookingSpaBloc : public foundation::PersistedBloc<ListBookingSpaBloc, ListBookingSpaEvent,
                                                            ListBookingSpaState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "ListBookingSpaBloc";
    explicit ListBookingSpaBloc(ShowBookingRepository& repository, QObject* parent = nullptr);
    static std::optional<ListBookingSpaState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const ListBookingSpaState& state);

  private:
    void _onFetch(FetchListBookingSpa event);
    void _onReset(ResetListBookingSpa event);
    ShowBookingRepository& _repository;
};

// ------------------------------------------------------------------ bookings of stores

// These states carry nothing and always notify, even when emitted twice.
struct ShowBookingInitial {
    // Since this is false even for an object compared with itself, two ShowBookingState variants
    // never compare equal: different alternatives differ anyway, and equal alternatives end up
    // here. Code that wants to know the current state must ask for the alternative, not compare
    // with ==.
    bool operator==(const ShowBookingInitial&) const { return false; }
};
struct ShowBookingLoading {
    bool operator==(const ShowBookingLoading&) const { return false; }
};
// Two errors with the same text are still unequal, so compare the error strings themselves where
// the text matters.
struct ShowBookingError {
    QString error;
    bool operator==(const ShowBookingError&) const { return false; }
};
using ShowBookingState = std::variant<ShowBookingInitial, ShowBookingLoading, ShowBookingError>;
struct FetchBookings {};
struct FetchMultiStoreBookings {};
using ShowBookingEvent = std::variant<FetchBookings, FetchMultiStoreBookings>;

// The event variant has no reset, and the states hold no bookings to empty, only an error text.
class ShowBookingBloc : public foundation::Bloc<ShowBookingEvent, ShowBookingState> {
    Q_OBJECT
  public:
    explicit ShowBookingBloc(ShowBookingRepository& repository, QObject* parent = nullptr);

  private:
    void _onFetch(FetchBookings event);
    void _onFetchMulti(FetchMultiStoreBookings event);
    ShowBookingRepository& _repository;
};

// ------------------------------------------------------------------ spa staff

struct UserSpaHeld {
    UserSpaModel users;
    bool operator==(const UserSpaHeld&) const = default;
};
// The data struct is called UserSpaHeld, so the macro's names, built as UserSpa plus a suffix, do
// not collide with it or with UserSpaModel.
PELM_SPA_STATES(UserSpa, UserSpaHeld)
struct FetchUserSpa {};
struct ResetUserSpa {};
using UserSpaEvent = std::variant<FetchUserSpa, ResetUserSpa>;

class UserSpaBloc : public foundation::PersistedBloc<UserSpaBloc, UserSpaEvent, UserSpaState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "UserSpaBloc";
    explicit UserSpaBloc(UserSpaRepository& repository, QObject* parent = nullptr);
    static std::optional<UserSpaState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const UserSpaState& state);

  private:
    void _onFetch(FetchUserSpa event);
    void _onReset(ResetUserSpa event);
    UserSpaRepository& _repository;
};

// ------------------------------------------------------------------ spa statuses

struct BookingStatusHeld {
    std::vector<BookingStatusData> statuses;
    bool operator==(const BookingStatusHeld&) const = default;
};
// Written out by hand because this family has only two states; PELM_SPA_STATES would add a loading
// and an error state that a visitor would then have to handle.
struct BookingStatusInitial : BookingStatusHeld {
    bool operator==(const BookingStatusInitial&) const = default;
};
struct BookingStatusLoaded : BookingStatusHeld {
    bool operator==(const BookingStatusLoaded&) const = default;
};
using BookingStatusState = std::variant<BookingStatusInitial, BookingStatusLoaded>;
// The only alternative of its variant. A further event needs both a place in that variant and a
// handler in the bloc.
struct GetBookingStatusesEvent {};
using BookingStatusEvent = std::variant<GetBookingStatusesEvent>;

// Stored in every state as {"statuses": [...]}; with nothing stored (or an entry that
// does not read) the empty list is written at once.
class BookingStatusBloc
    : public foundation::PersistedBloc<BookingStatusBloc, BookingStatusEvent, BookingStatusState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "BookingStatusBloc";
    // Takes no repository, so the bloc has only its own state and the stored JSON to draw statuses
    // from.
    explicit BookingStatusBloc(QObject* parent = nullptr);
    static std::optional<BookingStatusState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const BookingStatusState& state);

  private:
    void _onGet(GetBookingStatusesEvent event);
};

// ------------------------------------------------------------------ rooms

struct RoomsHeld {
    ListRoomModel rooms;
    bool operator==(const RoomsHeld&) const = default;
};
// Like PELM_SPA_STATES, but with RoomsHeld fixed as the base and no Loaded state, so code visiting
// these variants has three cases. It is undefined again right after its two uses.
#define PELM_SPA_ROOM_STATES(Prefix)                             \
    struct Prefix##Initial : RoomsHeld {                         \
        bool operator==(const Prefix##Initial&) const = default; \
    };                                                           \
    struct Prefix##Loading : RoomsHeld {                         \
        bool operator==(const Prefix##Loading&) const = default; \
    };                                                           \
    struct Prefix##Error : RoomsHeld {                           \
        QString error;                                           \
        bool operator==(const Prefix##Error&) const = default;   \
    };                                                           \
    using Prefix##State = std::variant<Prefix##Initial, Prefix##Loading, Prefix##Error>;
// Both families share RoomsHeld, yet their states are distinct types: a ListRoomsLoading cannot be
// assigned to a ListroomschangeState, although both carry the same rooms.
PELM_SPA_ROOM_STATES(ListRooms)
PELM_SPA_ROOM_STATES(Listroomschange)
#undef PELM_SPA_ROOM_STATES
struct FetchListRooms {};
using ListRoomsEvent = std::variant<FetchListRooms>;
struct FetchListroomschange {};
using ListroomschangeEvent = std::variant<FetchListroomschange>;

// Takes the store list's repository type, not one of its own, so a change to
// ListSpaStoresRepository touches this bloc, ListroomschangeBloc and ListSpaStoreBloc alike.
class ListRoomsBloc : public foundation::Bloc<ListRoomsEvent, ListRoomsState> {
    Q_OBJECT
  public:
    explicit ListRoomsBloc(ListSpaStoresRepository& repository, QObject* parent = nullptr);

  private:
    void _onFetch(FetchListRooms event);
    ListSpaStoresRepository& _repository;
};

// Separate from ListRoomsBloc with its own event and state, so loading or failing here leaves the
// other bloc's state alone.
class ListroomschangeBloc : public foundation::Bloc<ListroomschangeEvent, ListroomschangeState> {
    Q_OBJECT
  public:
    explicit ListroomschangeBloc(ListSpaStoresRepository& repository, QObject* parent = nullptr);

  private:
    void _onFetch(FetchListroomschange event);
    ListSpaStoresRepository& _repository;
};

#undef PELM_SPA_STATES

}  // namespace dashboard
