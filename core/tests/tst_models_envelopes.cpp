/*
 * Pins how the JSON response envelopes decode: which parts may be missing, which wrong types raise
 * fj::DecodeError, and where the envelopes differ in strictness. The tests feed literal JSON to
 * fj::decode and inspect the resulting struct, sharing no state with one another. User is the
 * usual payload, so the same bad value can be tried as a single record and as a list element. Some
 * tests also take values back out through fj::encode, fj::toText and checkRoundTrip.
 */
#include "core/data/models/base_list_response.h"
#include "core/data/models/base_map_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/data_response.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/user.h"
#include "model_test_support.h"

namespace fj = foundation::json;
using namespace core;

class TstModelsEnvelopes : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void singleRecordWithOnlySuccess();
    void nullDataIsAbsentEmptyListIsEmpty();
    void errorsObjectFailsOnlyTheListEnvelope();
    // Qt Test pairs this slot with dataMustMatchItsReader by the _data suffix: it fills the table,
    // and the test then runs once per row. Renaming one without the other breaks the pairing.
    void dataMustMatchItsReader_data();
    void dataMustMatchItsReader();
    void pageWithAndWithoutMeta();
    void metaNumbers();
    void metaEqualityHashAndText();
    void mapResponse();
    void dataResponse();
    void anyElementsKeptAsReceived();
};

void TstModelsEnvelopes::singleRecordWithOnlySuccess() {
    const auto r = fj::decode<BaseResponse<User>>(R"({"success":true})");
    QCOMPARE(r.success, std::optional<bool>(true));
    // errors is held as a raw JSON value here, so a missing key reads as JSON null rather than as
    // an empty optional.
    QVERIFY(r.errors.is_null());
    QVERIFY(!r.data.has_value());
    QCOMPARE(fj::decode<BaseResponse<User>>("{}"), BaseResponse<User>{});
}

void TstModelsEnvelopes::nullDataIsAbsentEmptyListIsEmpty() {
    QVERIFY(!fj::decode<BaseResponse<User>>(R"({"data":null})").data);
    // [] and null stay distinct: [] yields a present but empty data, while null leaves data
    // without a value.
    const auto list = fj::decode<BaseListResponse<User>>(R"({"success":false,"data":[]})");
    QVERIFY(list.data.has_value());
    QVERIFY(list.data->empty());
    QVERIFY(!fj::decode<BaseListResponse<User>>(R"({"data":null})").data.has_value());
    const auto users = fj::decode<BaseListResponse<User>>(
        R"({"data":[{"id":1,"full_name":"Đặng Thu Trang"},{"id":2}]})");
    QCOMPARE(users.data->size(), std::size_t(2));
    QCOMPARE(users.data->at(0).fullName, QStringLiteral("Đặng Thu Trang"));
}

void TstModelsEnvelopes::errorsObjectFailsOnlyTheListEnvelope() {
    const QByteArray json = R"({"success":false,"errors":{"phone":"Số điện thoại không hợp lệ"}})";
    // The list envelope wants errors to be an array, so an object keyed by field name throws; the
    // single-record envelope keeps that object for lookup by key.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<BaseListResponse<User>>(json));
    const auto single = fj::decode<BaseResponse<User>>(json);
    QCOMPARE(single.errors.at("phone").as_string(), "Số điện thoại không hợp lệ");
    const auto list = fj::decode<BaseListResponse<User>>(R"({"errors":["a",1,null]})");
    QCOMPARE(list.errors->size(), std::size_t(3));
}

void TstModelsEnvelopes::dataMustMatchItsReader_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("single data text") << QByteArray(R"({"data":"x"})");
    QTest::newRow("single data list") << QByteArray(R"({"data":[]})");
    QTest::newRow("success text") << QByteArray(R"({"success":"true"})");
    QTest::newRow("bad field inside data") << QByteArray(R"({"data":{"id":"1"}})");
}

void TstModelsEnvelopes::dataMustMatchItsReader() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<BaseResponse<User>>(json));
    // The same value as a list element fails the list envelopes.
    if (json.startsWith(R"({"data":)")) {
        // Cuts the value out and places it after an empty record. The prefix is 8 characters and
        // the closing brace 1, hence size minus 9: {"data":"x"} has 12, so mid(8, 3) gives "x"
        // with its quotes and the list becomes {"data":[{},"x"]}.
        const QByteArray inList = R"({"data":[{},)" + json.mid(8, json.size() - 9) + "]}";
        QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<BaseListResponse<User>>(inList));
        QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<MetaListResponse<User>>(inList));
    }
}

void TstModelsEnvelopes::pageWithAndWithoutMeta() {
    const auto noMeta = fj::decode<MetaListResponse<User>>(R"({"data":[{"id":3}]})");
    QVERIFY(!noMeta.meta.has_value());
    QCOMPARE(noMeta.data->at(0).id, 3);
    // An empty meta object counts as present with default fields, unlike a missing meta key, which
    // leaves the optional empty.
    const auto emptyMeta = fj::decode<MetaListResponse<User>>(R"({"meta":{}})");
    QCOMPARE(emptyMeta.meta, std::optional<Meta>(Meta{}));
    QVERIFY(!emptyMeta.meta->next && !emptyMeta.meta->prev && !emptyMeta.meta->status);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<MetaListResponse<User>>(R"({"meta":[]})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<MetaListResponse<User>>(R"({"data":[{},{"id":"x"}]})"));
}

void TstModelsEnvelopes::metaNumbers() {
    // A fractional number is cut to its integer part, 12.7 to 12, not rounded; digits sent as text
    // are refused.
    QCOMPARE(fj::decode<Meta>(R"({"total":12.7})").total, 12);
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Meta>(R"({"total":"12"})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<Meta>(R"({"status":1})"));
    const Meta m = fj::decode<Meta>(
        R"({"total":57,"page":1,"totalPage":3,"pageSize":20,"from":1,"to":20,"next":"2","status":false})");
    QCOMPARE(m.totalPage, 3);
    QCOMPARE(m.next, std::optional<QString>("2"));
    QCOMPARE(m.status, std::optional<bool>(false));
    checkRoundTrip(m);
    // An unset next is written as an explicit null, so at() still finds the key.
    QCOMPARE(fj::encode(Meta{}).at("next"), boost::json::value(nullptr));
}

void TstModelsEnvelopes::metaEqualityHashAndText() {
    // Only total and page are set on either side, so equality and hash also cover the defaults
    // that decoding gives to absent keys.
    const Meta a = fj::decode<Meta>(R"({"total":5,"page":2})");
    Meta b;
    b.total = 5;
    b.page = 2;
    QCOMPARE(a, b);
    QCOMPARE(fj::hashOf(a), fj::hashOf(b));
    QCOMPARE(fj::toText(a),
             QStringLiteral("Meta(total: 5, page: 2, totalPage: 0, pageSize: 0, from: 0, to: 0, "
                            "next: null, prev: null, status: null)"));
    checkRoundTrip(b);
    checkRoundTrip(fj::decode<Meta>(
        R"({"total":57,"page":1,"totalPage":3,"pageSize":20,"from":1,"to":20,"next":"cD0y",
            "prev":null,"status":true})"));
}

void TstModelsEnvelopes::mapResponse() {
    const auto r = fj::decode<BaseMapResponse>(R"({"data":{"vi":"Tiếng Việt","en":"English"}})");
    QVERIFY(!r.success);
    QCOMPARE(r.data.size(), std::size_t(2));
    // Entries keep the order in which they arrived: vi comes first although en sorts before it.
    QCOMPARE(r.data.at(0), (std::pair<QString, QString>("vi", QStringLiteral("Tiếng Việt"))));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<BaseMapResponse>(R"({"data":{"a":"x","b":1}})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<BaseMapResponse>(R"({"data":["x"]})"));
    QVERIFY(fj::toText(r).startsWith(
        QStringLiteral("BaseMapResponse(success: false, errors: null, data: {vi: Tiếng Việt")));
    checkRoundTrip(r);
}

void TstModelsEnvelopes::dataResponse() {
    const auto ok = fj::decode<DataResponse<QString>>(
        R"({"success":true,"errors":[],"data":"https://prov.pelm.vn/x"})");
    QVERIFY(ok.success);
    QCOMPARE(*ok.data, QStringLiteral("https://prov.pelm.vn/x"));
    // success is mandatory in this envelope, so valid data alone still throws; errors may be an
    // empty list, but a number inside it is refused.
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError, fj::decode<DataResponse<QString>>(R"({"data":"x"})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<DataResponse<QString>>(R"({"success":true,"errors":[1]})"));
    QVERIFY_THROWS_EXCEPTION(fj::DecodeError,
                             fj::decode<DataResponse<QString>>(R"({"success":true,"data":5})"));
    QVERIFY(!fj::decode<DataResponse<QString>>(R"({"success":false,"data":null})").data);
}

void TstModelsEnvelopes::anyElementsKeptAsReceived() {
    const auto r =
        fj::decode<BaseListResponse<boost::json::value>>(R"({"data":[1,"a",null,{"x":[]}]})");
    QCOMPARE(r.data->size(), std::size_t(4));
    // A null element keeps its place instead of being dropped, so the object after it stays at
    // index 3.
    QVERIFY(r.data->at(2).is_null());
    QCOMPARE(r.data->at(3), fj::parse(R"({"x":[]})"));
}

// Provides a main without a GUI application; the .moc include after it is needed because the
// Q_OBJECT class is declared in a .cpp.
QTEST_GUILESS_MAIN(TstModelsEnvelopes)
#include "tst_models_envelopes.moc"
