#pragma once

#include <variant>

#include "dashboard/domain/repositories/customer_detail_repository.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/persisted_bloc.h"

namespace dashboard {

// The customer summary of the campaign contact on screen.
struct CustomerDetailState {
    enum class Kind {
        CustomerDetailInitial,
        CustomerDetailLoading,
        CustomerDetailLoaded,
        CustomerDetailError
    };
    Kind kind = Kind::CustomerDetailInitial;
    QString errorMessage;  // on CustomerDetailError
    CustomerDetailModel customerDetail;

    bool operator==(const CustomerDetailState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // The readers show their content (the summary, or its empty form).
    bool settled() const {
        return kind == Kind::CustomerDetailLoaded || kind == Kind::CustomerDetailError;
    }
};

struct FetchCustomerDetail {
    QString phone;
    bool operator==(const FetchCustomerDetail&) const = default;
};
struct FetchCustomerDetailById {
    qint64 idCampaignPhonestock = 0;
    bool operator==(const FetchCustomerDetailById&) const = default;
};
// Sign-out: the summary and its stored entry go.
struct ResetCustomerDetail {
    bool operator==(const ResetCustomerDetail&) const = default;
};
using CustomerDetailEvent =
    std::variant<FetchCustomerDetail, FetchCustomerDetailById, ResetCustomerDetail>;

// Fetches a contact's summary by phone or by phone-stock id; the latest fetch decides (a
// late answer for the contact before is dropped). A failure gives an empty summary. A
// contact with neither a phone nor an id (a blank phone, an id of 0 or less) gets the
// empty summary without asking. Only the loaded state is kept, as "CustomerDetailBloc".
class CustomerDetailBloc : public foundation::PersistedBloc<CustomerDetailBloc, CustomerDetailEvent,
                                                            CustomerDetailState> {
    Q_OBJECT

  public:
    static constexpr std::string_view kTypeName = "CustomerDetailBloc";

    explicit CustomerDetailBloc(CustomerDetailRepository& repository, QObject* parent = nullptr);

    static std::optional<CustomerDetailState> fromJson(const boost::json::value& json);
    static std::optional<boost::json::value> toJson(const CustomerDetailState& state);

  private:
    QCoro::Task<> _byPhone(FetchCustomerDetail event);
    QCoro::Task<> _byId(FetchCustomerDetailById event);
    QCoro::Task<> _fetch(std::optional<QString> phone, qint64 id);
    void _reset(ResetCustomerDetail event);

    CustomerDetailRepository& _repository;
    foundation::Generation _fetches;
};

}  // namespace dashboard
