/*
 * Drives AddressItemsBloc through the real repository against the fake backend and reads the
 * states it goes through from a log. A fetch that runs undisturbed adds two states, loading and
 * then loaded or error, so the tests wait for counts that grow by two. Where two fetches overlap,
 * the counts are less telling; those tests delay one reply and look at the data after it must have
 * arrived.
 */
#include <QtTest>

#include "core/data/repositories/common_repository_impl.h"
#include "core/presentation/blocs/address_items_bloc.h"
#include "core_world.h"

using namespace core;

namespace {

// The order of the members matters: the bloc is built on the repository, and the log listens
// before a test can add an event, so index 0 is the first state after construction. The world
// passed in has to outlive this struct.
struct Addresses {
    explicit Addresses(CoreWorld& world) : repository(world.api()), bloc(repository), log(bloc) {}
    CommonRepositoryImpl repository;
    AddressItemsBloc bloc;
    StateLog<AddressItemsBloc> log;
};

// Districts answered by province: Hà Nội slowly, Hồ Chí Minh at once.
testing::FakeReply districtsOf(const testing::RecordedRequest& request) {
    const QString province = request.query.queryItemValue(QStringLiteral("id_province"));
    if (province == QLatin1String("1")) {
        auto reply = testing::FakeReply::fixture(QStringLiteral("core/districts.json"));
        // Long enough for the answer of a province picked right afterwards to overtake this one.
        reply.delayMs = 600;
        return reply;
    }
    // Two districts against the four of the fixture, so the size alone tells which answer is in
    // the list.
    return testing::FakeReply::json(R"({"success":true,"data":[
        {"id_district":760,"name":"Quận 1","province":{"id_province":79,"name":"Thành phố Hồ Chí Minh"}},
        {"id_district":769,"name":"Thành phố Thủ Đức","province":{"id_province":79,"name":"Thành phố Hồ Chí Minh"}}]})");
}

}  // namespace

class TstAddressItems : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void homeWindowLoadsCountriesAndProvinces();
    void failedProvincesKeepTheListsOfBefore();
    void pickingDownTheLevels();
    void staleDistrictAnswerIsDropped();
    void staleWardAnswerIsDropped();
    void districtAnswerWithoutData();
    void refreshWithNothingToClearIsNoNewState();
};

void TstAddressItems::homeWindowLoadsCountriesAndProvinces() {
    CoreWorld world;
    Addresses a(world);
    a.bloc.add(GetAddressItemsEvent{});
    QVERIFY(a.log.waitCount(2));
    QVERIFY(a.log.is<AddressItemsLoading>(0));
    QVERIFY(a.log.is<AddressItemsLoaded>(1));
    QCOMPARE(a.bloc.data().countries.at(0).name, QStringLiteral("Việt Nam"));
    QCOMPARE(a.bloc.data().provinces.size(), std::size_t(5));
    QCOMPARE(a.bloc.data().provinces.at(1).id, qint64(79));
    QVERIFY(a.bloc.data().districts.empty());
    // One event sends both requests, countries first, yet they share a single pair of states.
    QCOMPARE(world.backend().requests().at(0).path,
             QStringLiteral("/apiv2/v2/address/get-countries"));
    QCOMPARE(world.backend().requests().at(1).path,
             QStringLiteral("/apiv2/v2/address/get-provinces"));
}

void TstAddressItems::failedProvincesKeepTheListsOfBefore() {
    CoreWorld world;
    // Replaces the default route for provinces only; the one for countries still answers.
    world.backend().routeJson("GET", "/apiv2/v2/address/get-provinces", R"({"message":"Lỗi"})",
                              500);
    Addresses a(world);
    a.bloc.add(GetAddressItemsEvent{});
    QTRY_VERIFY_WITH_TIMEOUT(a.bloc.is<AddressItemsError>(), 5000);
    // The countries that did arrive are not shown either: both lists change together or not at
    // all.
    QVERIFY(a.bloc.data() == AddressItemsData{});  // empty on a first load
}

void TstAddressItems::pickingDownTheLevels() {
    CoreWorld world;
    world.backend().routeHandler("GET", "/apiv2/v2/address/get-districts", districtsOf);
    Addresses a(world);
    a.bloc.add(GetAddressItemsEvent{});
    QVERIFY(a.log.waitCount(2));
    a.bloc.add(GetDistrictItemsEvent{1});
    // Two states from the first load and two from the districts; the wards below bring the count
    // to six.
    QVERIFY(a.log.waitCount(4));
    QVERIFY(!a.log.last<AddressItemsLoaded>().districts.empty());
    a.bloc.add(GetWardItemsEvent{5});
    QVERIFY(a.log.waitCount(6));
    QVERIFY(!a.log.last<AddressItemsLoaded>().wards.empty());
    QCOMPARE(a.bloc.data().wards.at(0).name, QStringLiteral("Phường Dịch Vọng"));
    QCOMPARE(world.backend()
                 .requestsTo(QStringLiteral("/apiv2/v2/address/get-wards"))
                 .at(0)
                 .query.queryItemValue(QStringLiteral("id_district")),
             QStringLiteral("5"));

    // Another district: the wards go while the new ones load.
    const auto n = a.log.count();
    // n is 6 here, so state 6 is the loading one and state 7 the answer.
    a.bloc.add(GetWardItemsEvent{6});
    QVERIFY(a.log.waitCount(n + 2));
    QVERIFY(a.log.at<AddressItemsLoading>(n).wards.empty());
    // The districts belong to the level above the wards, so they stay while the wards reload.
    QCOMPARE(a.log.at<AddressItemsLoading>(n).districts.size(), std::size_t(4));

    // Another province: districts and wards go.
    a.bloc.add(GetDistrictItemsEvent{79});
    // States 8 and 9 of the log: the loading state at n + 2 already has the old districts cleared.
    QVERIFY(a.log.waitCount(n + 4));
    QVERIFY(a.log.at<AddressItemsLoading>(n + 2).districts.empty());
    QVERIFY(a.bloc.data().wards.empty());
    QCOMPARE(a.bloc.data().districts.at(0).name, QStringLiteral("Quận 1"));
    // A pick clears the levels below it and leaves those above alone.
    QCOMPARE(a.bloc.data().provinces.size(), std::size_t(5));
}

void TstAddressItems::staleDistrictAnswerIsDropped() {
    CoreWorld world;
    world.backend().routeHandler("GET", "/apiv2/v2/address/get-districts", districtsOf);
    Addresses a(world);
    a.bloc.add(GetDistrictItemsEvent{1});   // slow
    a.bloc.add(GetDistrictItemsEvent{79});  // picked right after, answers first
    // The first loaded state is the one for province 79, as the reply for province 1 is still held
    // back.
    QTRY_VERIFY_WITH_TIMEOUT(a.bloc.is<AddressItemsLoaded>(), 5000);
    QCOMPARE(a.bloc.data().districts.at(0).name, QStringLiteral("Quận 1"));
    // Makes sure both requests reached the backend. Without this the test would also pass if the
    // first had never been sent, and there would be no late answer to drop.
    QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestCount(), 2, 2000);
    QTest::qWait(900);  // the slow answer for Hà Nội has come and gone
    QCOMPARE(a.bloc.data().districts.at(0).name, QStringLiteral("Quận 1"));
    QCOMPARE(a.bloc.data().districts.size(), std::size_t(2));
}

void TstAddressItems::staleWardAnswerIsDropped() {
    CoreWorld world;
    world.backend().routeHandler(
        "GET", "/apiv2/v2/address/get-wards", [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::fixture(QStringLiteral("core/wards.json"));
            // Only the wards are held back; the districts come from the default route and overtake
            // them.
            reply.delayMs = 500;
            return reply;
        });
    Addresses a(world);
    a.bloc.add(GetWardItemsEvent{5});
    // The event is of another kind than the one it outdates: a change of province must also cancel
    // the wards being loaded.
    a.bloc.add(GetDistrictItemsEvent{79});  // a new province before the wards arrived
    QTRY_VERIFY_WITH_TIMEOUT(a.bloc.is<AddressItemsLoaded>() && !a.bloc.data().districts.empty(),
                             5000);
    // Longer than the 500 ms delay, so the wards have been answered by the time they are checked.
    QTest::qWait(800);
    QVERIFY(a.bloc.data().wards.empty());
    QCOMPARE(a.bloc.data().districts.at(0).province.id, qint64(79));  // the new province's
}

void TstAddressItems::districtAnswerWithoutData() {
    CoreWorld world;
    // A success without "data" counts as an error, not as an empty list.
    world.backend().routeJson("GET", "/apiv2/v2/address/get-districts", R"({"success":true})");
    Addresses a(world);
    a.bloc.add(GetAddressItemsEvent{});
    // The first load has to finish before the failing one, or there would be no countries to find
    // at the end.
    QTRY_VERIFY_WITH_TIMEOUT(a.bloc.is<AddressItemsLoaded>(), 5000);
    a.bloc.add(GetDistrictItemsEvent{1});
    QTRY_VERIFY_WITH_TIMEOUT(a.bloc.is<AddressItemsError>(), 5000);
    QVERIFY(a.bloc.data().districts.empty());
    // The error state still carries the lists of the levels above.
    QCOMPARE(a.bloc.data().countries.size(), std::size_t(3));
}

void TstAddressItems::refreshWithNothingToClearIsNoNewState() {
    CoreWorld world;
    Addresses a(world);
    a.bloc.add(GetAddressItemsEvent{});
    QVERIFY(a.log.waitCount(2));
    const auto n = a.log.count();
    // No district or ward was picked, so clearing them gives the same data and no state is sent.
    a.bloc.add(RefreshAddressItemsEvent{});
    // There is no state to wait for, so the test gives a wrong one some time to show up.
    QTest::qWait(30);
    QCOMPARE(a.log.count(), n);
}

QTEST_GUILESS_MAIN(TstAddressItems)
#include "tst_address_items.moc"
