#include "dashboard/presentation/blocs/customer/customer_detail_bloc.h"

#include <boost/json/object.hpp>

#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"

namespace dashboard {

namespace {
using Kind = CustomerDetailState::Kind;

QString failureText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}
}  // namespace

CustomerDetailBloc::CustomerDetailBloc(CustomerDetailRepository& repository, QObject* parent)
    : PersistedBloc(CustomerDetailState{}, foundation::EventHandling::Concurrent, parent),
      _repository(repository) {
    on(&CustomerDetailBloc::_byPhone);
    on(&CustomerDetailBloc::_byId);
    on(&CustomerDetailBloc::_reset);
}

std::optional<CustomerDetailState> CustomerDetailBloc::fromJson(const boost::json::value& json) {
    const auto* entry = json.if_object();
    const auto* model = entry ? entry->if_contains("customer_detail") : nullptr;
    if (!model || !model->is_object()) return std::nullopt;
    CustomerDetailState s{Kind::CustomerDetailLoaded};
    s.customerDetail = foundation::json::decode<CustomerDetailModel>(*model);
    return s;
}

std::optional<boost::json::value> CustomerDetailBloc::toJson(const CustomerDetailState& state) {
    if (!state.is(Kind::CustomerDetailLoaded)) return std::nullopt;
    boost::json::object o;
    o["customer_detail"] = foundation::json::encode(state.customerDetail);
    return boost::json::value(std::move(o));
}

QCoro::Task<> CustomerDetailBloc::_byPhone(FetchCustomerDetail event) {
    std::optional<QString> phone;
    if (!event.phone.trimmed().isEmpty()) phone = event.phone;
    co_await _fetch(phone, 0);
}

QCoro::Task<> CustomerDetailBloc::_byId(FetchCustomerDetailById event) {
    const std::optional<QString> noPhone;
    co_await _fetch(noPhone, event.idCampaignPhonestock);
}

QCoro::Task<> CustomerDetailBloc::_fetch(std::optional<QString> phone, qint64 id) {
    const auto session = sessionTicket();
    const auto fetch = _fetches.next(this);
    if (!phone && id <= 0) {
        emit(CustomerDetailState{Kind::CustomerDetailLoaded});
        co_return;
    }
    CustomerDetailState loading = state();
    loading.kind = Kind::CustomerDetailLoading;
    loading.errorMessage.clear();
    emit(std::move(loading));
    try {
        CustomerDetailModel answer;
        if (phone)
            answer = co_await _repository.getCustomerDetail(*phone);
        else
            answer = co_await _repository.getCustomerDetail1(id);
        if (!session || !fetch) co_return;
        CustomerDetailState s{Kind::CustomerDetailLoaded};
        s.customerDetail = std::move(answer);
        emit(std::move(s));
    } catch (...) {
        const QString text = failureText();
        if (!session || !fetch) co_return;
        CustomerDetailState s{Kind::CustomerDetailError};
        s.errorMessage = text;
        emit(std::move(s));
    }
}

void CustomerDetailBloc::_reset(ResetCustomerDetail) {
    _fetches.invalidate();
    endSession();
    emit(CustomerDetailState{});
    foundation::PersistedStateStore::instance().remove(kTypeName);
}

}  // namespace dashboard

#include "moc_customer_detail_bloc.cpp"
