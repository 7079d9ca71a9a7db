// A form's submit leaves at once while the server holds that module's list loads: the
// agent refreshed the list and typed a search key by key (each key a new load, the ones
// before it superseded but still open), then submitted a customer, an order or a
// reservation.
#include <QtTest>

#include "core/data/repositories/customer_repository_imp.h"
#include "core/presentation/blocs/customer_bloc.h"
#include "dashboard/data/repositories/booking_repository_imp.h"
#include "dashboard/data/repositories/order_repository_imp.h"
#include "dashboard/presentation/blocs/booking/booking_bloc.h"
#include "dashboard/presentation/blocs/order/order_bloc.h"
#include "testing/api_world.h"

using namespace dashboard;

namespace {

enum class Module { customer, order, reservation };

// The keys of a search typed one by one: more loads than a host takes connections.
const QStringList kTyped = {QStringLiteral("N"),       QStringLiteral("Ng"),
                            QStringLiteral("Ngu"),     QStringLiteral("Nguy"),
                            QStringLiteral("Nguye"),   QStringLiteral("Nguyen"),
                            QStringLiteral("Nguyen V")};

// Every request to `path` answered only after 20 s.
void hold(testing::FakeBackend& backend, const QByteArray& method, const QString& path) {
    const testing::FakeHandler answer = backend.handler(method, path);
    backend.routeHandler(method, path, [answer](const testing::RecordedRequest& r) {
        testing::FakeReply reply = answer(r);
        reply.delayMs = 20000;
        return reply;
    });
}

int requestsTo(testing::FakeBackend& backend, const QString& path) {
    return int(backend.requestsTo(path).size());
}

}  // namespace

class TstSubmitsBesideHeldLists : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

    void submitLeavesWhileListLoadsAreHeld_data() {
        QTest::addColumn<Module>("module");
        QTest::addColumn<QString>("list");
        QTest::addColumn<QString>("create");
        QTest::newRow("customer") << Module::customer << QStringLiteral("/apiv2/customer")
                                  << QStringLiteral("/apiv2/v2/customer/create");
        QTest::newRow("order") << Module::order << QStringLiteral("/apiv2/order")
                               << QStringLiteral("/apiv2/order/create");
        QTest::newRow("reservation") << Module::reservation << QStringLiteral("/apiv2/v2/booking")
                                     << QStringLiteral("/apiv2/v2/booking/create");
    }
    void submitLeavesWhileListLoadsAreHeld() {
        QFETCH(Module, module);
        QFETCH(QString, list);
        QFETCH(QString, create);
        testing::ApiWorld world;
        auto& backend = world.backend();
        hold(backend, "GET", list);
        const core::ApiSource api{world.http()};

        core::CustomerRepositoryImp customerRepository(api);
        core::CustomerBloc customers(customerRepository);
        OrderRepositoryImp orderRepository(api);
        OrderBloc orders(orderRepository);
        BookingRepositoryImp bookingRepository;
        BookingBloc bookings(bookingRepository);

        const auto loadAndType = [&](auto& bloc, auto refresh, auto search) {
            bloc.add(refresh);
            for (const QString& key : kTyped) {
                search.keyword = key;
                bloc.add(search);
            }
        };
        if (module == Module::customer)
            loadAndType(customers, core::RefreshCustomersEvent{},
                        core::SearchCustomersEvent{QString(), true});
        else if (module == Module::order)
            loadAndType(orders, RefreshOrdersEvent{}, SearchOrdersEvent{QString(), true});
        else
            loadAndType(bookings, RefreshBookingsEvent{}, SearchBookingsEvent{QString(), true});
        // The server holds as many loads as the host takes connections at once (six over
        // HTTP/1.1); the others wait for one of them.
        QTRY_VERIFY_WITH_TIMEOUT(requestsTo(backend, list) >= 6, 10000);

        if (module == Module::customer) {
            core::CustomerCreatingEntity e;
            e.fullName = QStringLiteral("Lê Văn Tám");
            e.phone1 = QStringLiteral("0912000111");
            customers.add(core::AddNewCustomer{e, core::CustomerBloc::newRequestId()});
        } else if (module == Module::order) {
            OrderCreatingEntity e;
            e.idCustomer = 5;
            e.idStore = 7;
            orders.add(AddNewOrder{e, 1});
        } else {
            BookingCreatingEntity e;
            e.customer.id = 53001;
            e.restaurantId = QStringLiteral("NH01");
            e.bookingDate = QDateTime(QDate(2026, 12, 28), QTime(19, 30));
            bookings.add(AddNewBooking{e});
        }
        // The submit reached the server while the loads are still held.
        QTRY_COMPARE_WITH_TIMEOUT(requestsTo(backend, create), 1, 5000);
    }
};

QTEST_MAIN(TstSubmitsBesideHeldLists)
#include "tst_submits_beside_held_lists.moc"
