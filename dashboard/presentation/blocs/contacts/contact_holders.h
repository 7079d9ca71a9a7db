#pragma once

#include <QPointer>
#include <QString>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

#include "core/services/connectivity.h"
#include "dashboard/data/models/contacts/save_call_id.h"
#include "dashboard/domain/repositories/contact_repositories.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// ---- Call-result statuses of the contact list's filter (nothing stored).

struct FilterCallStatusState {
    enum class Kind {
        FilterCallStatusInitial,
        FilterCallStatusLoading,
        FilterCallStatusLoaded,
        FilterCallStatusError
    };
    Kind kind = Kind::FilterCallStatusInitial;
    FilterCallStatus filterCallStatus;
    QString message;  // FilterCallStatusError only
    bool operator==(const FilterCallStatusState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // The statuses in the answer's order (none while loading or after a failure).
    std::vector<FilterCallStatusItem> items() const;
};
struct FetchFilterCallStatusEvent {
    bool operator==(const FetchFilterCallStatusEvent&) const = default;
};
struct ResetFilterCallStatus {
    bool operator==(const ResetFilterCallStatus&) const = default;
};
using FilterCallStatusEvent = std::variant<FetchFilterCallStatusEvent, ResetFilterCallStatus>;

// The latest fetch decides.
class FilterCallStatusBloc : public foundation::Bloc<FilterCallStatusEvent, FilterCallStatusState> {
    Q_OBJECT
  public:
    explicit FilterCallStatusBloc(FilterCallStatusRepository& repository,
                                  QObject* parent = nullptr);

  private:
    QCoro::Task<> _fetchFilterCallStatus(FetchFilterCallStatusEvent event);
    void _reset(ResetFilterCallStatus event);
    FilterCallStatusRepository& _repository;
    foundation::Generation _loads;
};

// ---- Saved call ids (persisted as "SaveCallIdBloc").

struct SaveCallIdState {
    enum class Kind { SaveCallIdInitial, SaveCallIdLoaded, FilterCallIdLoaded };
    Kind kind = Kind::SaveCallIdInitial;
    std::vector<SaveCallIdModel> saveCallIds;
    std::vector<SaveCallIdModel> filteredCallIds;  // of the contact the last event named
    bool operator==(const SaveCallIdState&) const = default;
    bool is(Kind k) const { return kind == k; }
};
struct AddSaveCallId {
    qint64 idPhonestock = 0;
    qint64 idParent = 0;
    QString message;
    std::optional<bool> success;
    bool operator==(const AddSaveCallId&) const = default;
};
struct LoadSaveCallIds {
    qint64 idPhonestock = 0;
    bool operator==(const LoadSaveCallIds&) const = default;
};
struct ClearSaveCallId {
    qint64 idPhonestock = 0;
    bool operator==(const ClearSaveCallId&) const = default;
};
struct ResetSaveCallIds {
    bool operator==(const ResetSaveCallIds&) const = default;
};
using SaveCallIdEvent =
    std::variant<AddSaveCallId, LoadSaveCallIds, ClearSaveCallId, ResetSaveCallIds>;

// Per contact, the call ids get-number handed out since its last recorded result, oldest
// first; kept across runs.
class SaveCallIdBloc
    : public foundation::PersistedBloc<SaveCallIdBloc, SaveCallIdEvent, SaveCallIdState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "SaveCallIdBloc";
    explicit SaveCallIdBloc(QObject* parent = nullptr);

    static std::optional<SaveCallIdState> fromJson(const boost::json::value& json);
    static boost::json::value toJson(const SaveCallIdState& state);

    // The latest call id saved for the contact, if any.
    std::optional<qint64> lastCallId(qint64 idPhonestock) const;

  private:
    void _add(AddSaveCallId event);
    void _load(LoadSaveCallIds event);
    void _clear(ClearSaveCallId event);
    void _reset(ResetSaveCallIds event);
    void _emit(SaveCallIdState::Kind kind, std::vector<SaveCallIdModel> saved, qint64 id);
};

// ---- Call actions of the contact on screen (persisted as "CallActionBloc").

// A call result on its way or settled. `request` names the form that sent it, so a form
// reacts only to its own.
struct CallResultSubmission {
    enum class Phase { Sending, Sent, Failed };
    quint64 request = 0;
    Phase phase = Phase::Sending;
    qint64 idCampaignPhonestock = 0;
    std::optional<SubmitCall> answer;  // Sent: the backend's answer (`success` may be false)
    QString message;                   // Failed: why no answer came
    bool operator==(const CallResultSubmission&) const = default;
};

struct CallActionState {
    enum class Kind { CallActionInitial, CallActionLoading, CallActionLoaded, CallActionError };
    Kind kind = Kind::CallActionInitial;
    CallAction callAction;
    // Whose call actions `callAction` holds (none for the initial value).
    std::optional<qint64> idCampaignPhonestock;
    QString message;  // CallActionError only
    // The last call result sent (kept through fetches; emptied by the reset).
    std::optional<CallResultSubmission> submission;
    bool operator==(const CallActionState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // The call actions of `contact` when they are loaded; nothing otherwise.
    std::optional<CallAction> callActionOf(qint64 contact) const;
};
struct FetchCallAction {
    qint64 idCampaignPhonestock = 0;
    bool operator==(const FetchCallAction&) const = default;
};
// Sends a call result, tied to the saved call `idParent` when there is one.
struct SubmitCallResult {
    quint64 request = 0;
    CallResultEntry entry;
    std::optional<qint64> idParent;
    bool operator==(const SubmitCallResult&) const = default;
};
struct ResetCallAction {
    bool operator==(const ResetCallAction&) const = default;
};
using CallActionEvent = std::variant<FetchCallAction, SubmitCallResult, ResetCallAction>;

// The latest fetch decides: an answer for a contact asked earlier is dropped. Only a
// loaded state is stored, with its contact. A call result goes out through it too: a
// result stored for a saved call clears that contact's saved calls (also when the form
// that sent it has closed meanwhile); an answer after the reset is dropped.
class CallActionBloc
    : public foundation::PersistedBloc<CallActionBloc, CallActionEvent, CallActionState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "CallActionBloc";
    explicit CallActionBloc(CallActionRepository& repository,
                            SaveCallIdBloc* savedCallIds = nullptr, QObject* parent = nullptr);

    static std::optional<CallActionState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const CallActionState& state);

    // A number for a new submission, never given before.
    quint64 nextRequest() { return ++_lastRequest; }

  private:
    QCoro::Task<> _fetch(FetchCallAction event);
    QCoro::Task<> _submit(SubmitCallResult event);
    void _reset(ResetCallAction event);
    void _emitSubmission(CallResultSubmission submission);
    CallActionRepository& _repository;
    QPointer<SaveCallIdBloc> _savedCallIds;
    foundation::Generation _loads;
    foundation::Generation _submissions;
    quint64 _lastRequest = 0;
};

// ---- Contact history (persisted as "HistoryContactBloc", offline copies "historyContact").

struct HistoryContactState {
    enum class Kind {
        HistoryContactInitial,
        HistoryContactLoading,
        HistoryContactLoaded,
        HistoryContactError
    };
    Kind kind = Kind::HistoryContactInitial;
    HistoryContactModel model;
    std::optional<qint64> idCampaignPhonestock;  // whose history `model` is
    QString message;                             // HistoryContactError only
    bool operator==(const HistoryContactState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // The rows to show for `contact`: none when the state holds another contact's.
    std::vector<ContactData> rowsOf(qint64 contact) const;
};
struct FetchHistoryContact {
    qint64 idCampaign = 0;
    qint64 idCampaignPhonestock = 0;
    bool operator==(const FetchHistoryContact&) const = default;
};
struct ResetHistoryContact {
    bool operator==(const ResetHistoryContact&) const = default;
};
using HistoryContactEvent = std::variant<FetchHistoryContact, ResetHistoryContact>;

// Online: fetched, and kept per contact (the last kMaxOfflineContacts) in the preference
// "historyContact"; offline: that contact's copy, or an error without one. The latest
// fetch decides.
class HistoryContactBloc : public foundation::PersistedBloc<HistoryContactBloc, HistoryContactEvent,
                                                            HistoryContactState> {
    Q_OBJECT
  public:
    static constexpr std::string_view kTypeName = "HistoryContactBloc";
    static constexpr const char* kStoredKey = "historyContact";
    static constexpr int kMaxOfflineContacts = 50;
    explicit HistoryContactBloc(
        HistoryContactRepository& repository,
        std::shared_ptr<core::Connectivity> connectivity = core::Connectivity::registeredOrSystem(),
        QObject* parent = nullptr);

    static std::optional<HistoryContactState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const HistoryContactState& state);

  private:
    QCoro::Task<> _fetch(FetchHistoryContact event);
    void _reset(ResetHistoryContact event);
    HistoryContactRepository& _repository;
    std::shared_ptr<core::Connectivity> _connectivity;
    foundation::Generation _loads;
};

}  // namespace dashboard
