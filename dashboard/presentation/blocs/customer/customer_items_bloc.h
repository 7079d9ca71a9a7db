#pragma once

#include <QList>
#include <variant>

#include "core/data/models/id_name.h"
#include "core/data/models/type_model.h"
#include "core/domain/repositories/customer_repository.h"
#include "foundation/async/guard.h"
#include "foundation/bloc/bloc.h"

namespace dashboard {

// The five option lists of the customer form.
struct CustomerItemsState {
    enum class Kind {
        CustomerItemsInitial,
        CustomerItemsLoading,
        CustomerItemsLoaded,
        CustomerItemsError
    };
    Kind kind = Kind::CustomerItemsInitial;
    // The texts of the lists that failed, on CustomerItemsError.
    QString error;
    QList<core::TypeModel> types;
    QList<core::IdName> sources;
    QList<core::IdName> creators;
    QList<core::IdName> careers;
    QList<core::IdName> cards;

    bool operator==(const CustomerItemsState&) const = default;
    bool is(Kind k) const { return kind == k; }
    // Every list is at hand (a form that finds one missing asks again).
    bool complete() const { return kind == Kind::CustomerItemsLoaded; }
};

struct GetCustomerItemsEvent {
    bool operator==(const GetCustomerItemsEvent&) const = default;
};
// Sign-out: the lists go, a load on its way is dropped.
struct ResetCustomerItemsEvent {
    bool operator==(const ResetCustomerItemsEvent&) const = default;
};
using CustomerItemsEvent = std::variant<GetCustomerItemsEvent, ResetCustomerItemsEvent>;

// Loads the lists one after another (types, sources, creators, careers, cards). A list
// that fails leaves the others it got: the state is then CustomerItemsError with them,
// and the next GetCustomerItemsEvent asks for all five again. A load supersedes the one
// before it. Not persisted.
class CustomerItemsBloc : public foundation::Bloc<CustomerItemsEvent, CustomerItemsState> {
    Q_OBJECT

  public:
    explicit CustomerItemsBloc(core::CustomerRepository& repository, QObject* parent = nullptr);

  private:
    QCoro::Task<> _getCustomerItems(GetCustomerItemsEvent event);
    void _reset(ResetCustomerItemsEvent event);

    core::CustomerRepository& _repository;
    foundation::Generation _loads;
};

}  // namespace dashboard
