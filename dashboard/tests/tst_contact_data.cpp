// The call-result statuses, saved call ids, call actions, call results and contact history
// against the fake backend: decoding rules, the submitted form, per-contact states with
// late answers dropped, the offline copies and sign-out.
#include <QTemporaryDir>
#include <QtTest>

#include "core/core_providers.h"
#include "core/presentation/blocs/customer_list_bloc.h"
#include "core/presentation/blocs/zns_contact_rows.h"
#include "dashboard/campaign_providers.h"
#include "dashboard/contact_providers.h"
#include "dashboard/data/repositories/contact_repositories_imp.h"
#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/blocs/contacts/statistics_holders.h"
#include "foundation/di/scope.h"
#include "foundation/json/codec.h"
#include "foundation/store/preferences.h"
#include "testing/api_world.h"
#include "testing/await.h"
#include "testing/contact_routes.h"
#include "testing/form_parts.h"

using namespace dashboard;

namespace {
// An upper limit in milliseconds, not a delay: the QTRY macros poll and go on as soon as their
// condition holds, so the ten seconds are spent only when something fails to arrive.
constexpr int kWait = 10000;
// The campaign's number takes part in the id: campaign 3 shifts its contacts by 3000. Tests use
// kContact + 1 and kContact + 2 as its neighbours.
const qint64 kContact = testing::kFirstContactId + testing::kContactCampaign * 1000;
const QString kSubmit = QStringLiteral("/apiv2/v2/ob-campaign/submit-call-action");

// T stands only in the return type, so callers must name it. Whatever the parser or the decoder
// throws passes through, which the QVERIFY_THROWS_EXCEPTION checks rely on.
template <class T>
T read(const char* text) {
    return foundation::json::decode<T>(foundation::json::parse(QByteArray(text)));
}
}  // namespace

class TstContactData : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void callActionDecoding() {
        // An empty object is a valid answer: success defaults to true and data stays unset, so
        // readers must test data before using it.
        const auto bare = read<CallAction>("{}");
        QVERIFY(bare.success);
        QVERIFY(!bare.data);
        // Real numbers are cut, not rounded: the option's 2.9 becomes 2 where rounding would give
        // 3. An action without "options" gets an empty list.
        const auto reals = read<CallAction>(
            R"({"data":{"call_actions":[{"id":4.0,"name":"Gọi lại","action":"x"}],)"
            R"("answer_survey":{"name":"Q","options":[{"id_survey":2.9,"name":"A"}]},)"
            R"("call_note":{"name":"N","type":"t"}}})");
        QCOMPARE(reals.data->callActions.at(0).id, 4);
        QVERIFY(reals.data->callActions.at(0).options.empty());
        QCOMPARE(reals.data->answerSurvey.options.at(0).idSurvey, 2);
        // Leaving out "data" altogether is allowed, but a "data" that holds just the note is
        // refused as a whole.
        QVERIFY_THROWS_EXCEPTION(
            std::exception, read<CallAction>(R"({"data":{"call_note":{"name":"N","type":"t"}}})"));
        // Compared with the accepted answer above, this one lacks the action's "action" text and
        // the survey's "options". The decoder throws instead of filling in defaults.
        QVERIFY_THROWS_EXCEPTION(
            std::exception,
            read<CallAction>(
                R"({"data":{"call_actions":[{"id":1,"name":"x"}],)"
                R"("answer_survey":{"name":"Q"},"call_note":{"name":"N","type":"t"}}})"));
        // Absent row values differ in what they become: the contacted flag turns into the text
        // "0", while the colour stays unset.
        const auto row = read<ContactData>(R"({"ID":"7"})");
        QCOMPARE(row.isContacted, QStringLiteral("0"));
        QVERIFY(!row.color);
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 read<HistoryContactModel>(R"({"data":[{"ID":7}]})"));
        // The statuses come as an object under arbitrary keys, and "success" being false does not
        // stop them from being decoded.
        const auto statuses = read<FilterCallStatus>(
            R"({"success":false,"data":{"z":{"id":9,"name":"Chín"},"a":{"id":1.5,"name":"Một"}}})");
        // "z" stands before "a" in the answer, so a map sorted by key would put "Một" first and
        // fail the next check. The id 1.5 is cut to 1.
        FilterCallStatusState s;
        s.filterCallStatus = statuses;
        QCOMPARE(s.items().at(0).name, QStringLiteral("Chín"));  // the answer's order
        QCOMPARE(s.items().at(1).id, 1);
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 read<FilterCallStatus>(R"({"data":{"a":{"id":1}}})"));
    }

    // The parent call and the callback time share one row because they sit at the two ends of the
    // form, so that row checks both ends of the field order at once.
    void submittedForm_data() {
        QTest::addColumn<bool>("photo");
        QTest::addColumn<bool>("parent");
        QTest::addColumn<bool>("callback");
        QTest::newRow("plain") << false << false << false;
        QTest::newRow("photo") << true << false << false;
        QTest::newRow("parent and callback") << false << true << true;
    }
    // The form's fields in order: the parent call first when there is one, the photo as a
    // file part named after its file or an empty text, the callback time last.
    void submittedForm() {
        QFETCH(bool, photo);
        QFETCH(bool, parent);
        QFETCH(bool, callback);
        testing::ApiWorld world;
        ContactRepositoriesImp repository(core::ApiSource::fromLocator());
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("anh_cuoc_goi.png"));
        // The file must exist because the repository reads it when sending. Its pixels do not
        // matter: the expected part names just the file and its content type.
        QImage(4, 4, QImage::Format_RGB32).save(file);
        CallResultEntry e;
        e.note = QStringLiteral("Khách hẹn gọi lại");
        e.photoPath = photo ? file : QString();
        e.idCampaignPhonestock = kContact;
        e.idStatus = parent ? 0 : 4;
        if (callback) e.callbackTime = QStringLiteral("2026-12-28 15:30:00");
        // The two submit methods differ in the parent call: submitCallAction1 takes its id, here
        // 99, and sends it as the first field; the other sends no id_parent at all.
        const auto answer = testing::await(parent ? repository.submitCallAction1(e, 99)
                                                  : repository.submitCallAction(e));
        QVERIFY(answer.ok());
        QVERIFY(answer.value->success);
        // The lists are compared whole, so a missing, extra or moved field fails. The survey was
        // left untouched in the entry and goes out as -1. "image" is sent even without a photo,
        // but "callback_time" is left out when unset.
        QStringList expected;
        if (parent) expected << "id_parent=99";
        expected << QStringLiteral("id_campaign_phonestock=%1").arg(kContact)
                 << QStringLiteral("id_status=%1").arg(e.idStatus)
                 << QStringLiteral("call_note=Khách hẹn gọi lại") << "id_answer_survey=-1"
                 << (photo ? QStringLiteral("image@anh_cuoc_goi.png[application/octet-stream]")
                           : QStringLiteral("image="));
        if (callback) expected << "callback_time=2026-12-28 15:30:00";
        QCOMPARE(testing::formParts(world.backend().requestsTo(kSubmit).last().body), expected);
        // a vanished photo fails before anything is sent
        e.photoPath = dir.filePath(QStringLiteral("gone.png"));
        // The count stays at the one request sent above, which shows that the failure came before
        // the network.
        QVERIFY(!testing::await(repository.submitCallAction(e)).ok());
        QCOMPARE(world.backend().requestsTo(kSubmit).size(), 1);
    }

    // Ids gather per contact in order of arrival, the first answer's message kept; load
    // names one contact; clear removes it; the whole list survives a restart.
    void savedCallIds() {
        testing::ApiWorld world;
        using Kind = SaveCallIdState::Kind;
        {
            // The inner block ends this holder before the restart, so the holder built afterwards
            // can know the ids only from what was stored.
            SaveCallIdBloc bloc;
            QVERIFY(bloc.state().is(Kind::SaveCallIdInitial));
            // Contact 7 comes twice with different messages and flags. Its entry must end as {11,
            // 12} with "Lần 1" and true, the first answer's values. Contact 8 has call id 0 and no
            // success value, and still gets an entry.
            bloc.add(AddSaveCallId{7, 11, QStringLiteral("Lần 1"), true});
            bloc.add(AddSaveCallId{8, 0, QString(), std::nullopt});
            bloc.add(AddSaveCallId{7, 12, QStringLiteral("Lần 2"), false});
            // Events are handled after add returns. Size 2 proves just that contact 8's event was
            // handled; the third event leaves the size alone, so the last id of contact 7 is
            // awaited too.
            QTRY_COMPARE_WITH_TIMEOUT(bloc.state().saveCallIds.size(), size_t(2), kWait);
            QTRY_COMPARE_WITH_TIMEOUT(bloc.lastCallId(7), std::optional<qint64>(12), kWait);
            QVERIFY(bloc.state().is(Kind::SaveCallIdLoaded));
            QCOMPARE(bloc.state().saveCallIds[0],
                     (SaveCallIdModel{7, QStringLiteral("Lần 1"), {11, 12}, true}));
            // Asking for a contact with no saved ids is no error: the state becomes
            // FilterCallIdLoaded with an empty list.
            bloc.add(LoadSaveCallIds{9});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::FilterCallIdLoaded), kWait);
            QVERIFY(bloc.state().filteredCallIds.empty());
            bloc.add(ClearSaveCallId{8});
            QTRY_COMPARE_WITH_TIMEOUT(bloc.state().saveCallIds.size(), size_t(1), kWait);
        }
        world.restart();
        SaveCallIdBloc again;
        // The stored list is there as soon as the holder is constructed, so this is checked at
        // once, without waiting.
        QVERIFY(again.state().is(Kind::SaveCallIdLoaded));
        QCOMPARE(again.lastCallId(7), std::optional<qint64>(12));
        QVERIFY(again.state().filteredCallIds.empty());
        // A stored entry that has just the contact id is still accepted: message and ids come back
        // empty and success comes back false.
        testing::ApiWorld::store("SaveCallIdBloc", R"({"data":[{"id_campaign_phonestock":7}]})");
        world.restart();
        SaveCallIdBloc partial;
        QCOMPARE(partial.state().saveCallIds.at(0), (SaveCallIdModel{7, {}, {}, false}));
    }

    // The holder shows the contact asked last: a late answer for the one before is
    // dropped; a failure keeps the actions shown, tied to their own contact.
    void callActionsOfTheContactAsked() {
        testing::ApiWorld world;
        using Kind = CallActionState::Kind;
        ContactRepositoriesImp repository(core::ApiSource::fromLocator());
        {
            CallActionBloc bloc(repository);
            bloc.add(FetchCallAction{kContact});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CallActionLoaded), kWait);
            QVERIFY(bloc.state().callActionOf(kContact));
            QVERIFY(!bloc.state().callActionOf(kContact + 1));
            // After the failure the state still carries the earlier actions with the earlier
            // contact's id. callActionOf compares that id, so they cannot be shown for the contact
            // that failed.
            bloc.add(FetchCallAction{testing::kContactWithBrokenActions});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::CallActionError), kWait);
            QVERIFY(bloc.state().callActionOf(kContact));  // still the earlier contact's

            const auto path = QStringLiteral("/apiv2/v2/ob-campaign/get-call-action");
            // Contact 1 is answered after 500 ms and contact 2 at once, so the answers arrive in
            // the reverse of the order asked.
            world.backend().routeHandler("GET", path, [](const testing::RecordedRequest& r) {
                const bool first = r.query.queryItemValue("id_campaign_phonestock") == "1";
                auto reply = testing::FakeReply::json(first ? R"({"message":"một"})"
                                                            : R"({"message":"hai"})");
                reply.delayMs = first ? 500 : 0;
                return reply;
            });
            bloc.add(FetchCallAction{1});
            bloc.add(FetchCallAction{2});
            QTRY_VERIFY_WITH_TIMEOUT(bloc.state().callActionOf(2), kWait);
            // Longer than the 500 ms delay, so the late answer has come before the checks. Without
            // the wait they would pass before it had a chance to overwrite contact 2.
            QTest::qWait(700);
            QCOMPARE(bloc.state().idCampaignPhonestock, std::optional<qint64>(2));
            QCOMPARE(bloc.state().callAction.message, std::optional<QString>("hai"));
        }
        world.restart();
        CallActionBloc again(repository);
        QVERIFY(again.state().callActionOf(2));  // the last loaded, with its contact
    }

    // Online the history is fetched and copied per contact; offline each contact reads its
    // own copy, and a contact without one gets no rows (never another contact's).
    void historyOnlineAndOffline() {
        testing::ApiWorld world;
        using Kind = HistoryContactState::Kind;
        ContactRepositoriesImp repository(core::ApiSource::fromLocator());
        auto connectivity = std::make_shared<core::FixedConnectivity>(true);
        HistoryContactBloc bloc(repository, connectivity);
        bloc.add(FetchHistoryContact{testing::kContactCampaign, kContact});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::HistoryContactLoaded), kWait);
        QCOMPARE(bloc.state().rowsOf(kContact).size(), size_t(3));
        bloc.add(FetchHistoryContact{testing::kContactCampaign, kContact + 1});
        // The kind is already Loaded from the first contact and would satisfy the wait at once;
        // the rows of the second contact are what show that its answer came.
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::HistoryContactLoaded) &&
                                     !bloc.state().rowsOf(kContact + 1).empty(),
                                 kWait);
        // The expression builds "id_campaign=3&campaign_phone_stock_id=", then the id, then
        // "&skip_date=true". Comparing the raw query checks the order and spelling of the
        // parameters too.
        QCOMPARE(world.backend()
                     .requestsTo("/apiv2/v2/ob-campaign/get-process-call-action")
                     .last()
                     .rawQuery,
                 QByteArray("id_campaign=3&page").replace("page", "campaign_phone_stock_id=") +
                     QByteArray::number(kContact + 1) + "&skip_date=true");
        connectivity->setOnline(false);
        bloc.add(FetchHistoryContact{testing::kContactCampaign, kContact});
        QTRY_COMPARE_WITH_TIMEOUT(bloc.state().idCampaignPhonestock,
                                  std::optional<qint64>(kContact), kWait);
        // Row ids derive from the contact's id times ten, so this first row proves that the copy
        // read is this contact's and not that of kContact + 1, shown just before.
        QCOMPARE(bloc.state().rowsOf(kContact).at(0).id, QString::number(kContact * 10));
        // This contact was not fetched while online, so there is no copy to fall back on.
        bloc.add(FetchHistoryContact{testing::kContactCampaign, kContact + 2});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::HistoryContactError), kWait);
        QVERIFY(bloc.state().rowsOf(kContact + 2).empty());
        // a number among the row values fails the answer: no rows
        connectivity->setOnline(true);
        world.backend().routeJson("GET", "/apiv2/v2/ob-campaign/get-process-call-action",
                                  R"({"data":[{"ID":1}]})");
        bloc.add(FetchHistoryContact{testing::kContactCampaign, kContact});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(Kind::HistoryContactError), kWait);
        QVERIFY(bloc.state().rowsOf(kContact).empty());
    }

    // The statistics: reals cut, talk times defaulted; offline the stored answer, online
    // (no endpoint yet) an error; a restored entry without its key restores nothing.
    void statistics() {
        testing::ApiWorld world;
        const auto call = read<DetailCallModel>(R"({"data":{"cdr-main":12.7}})");
        QCOMPARE(call.data->cdrMain, 12);
        QCOMPARE(call.data->cdrInTalktime, QStringLiteral("00:00:00"));
        QCOMPARE(call.data->cdrOutLastcall, QString());
        // The stored answer is written by hand because offline reading is the one way this
        // repository gets data.
        foundation::Preferences::instance().setString(
            "detailChat", R"({"success":true,"data":{"user_id":7.0,"replied":3}})");
        DetailChatRepositoryImp repository;
        auto connectivity = std::make_shared<core::FixedConnectivity>(false);
        DetailChatBloc bloc(repository, connectivity);
        bloc.add(FetchDetailChat{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(DetailChatState::Kind::Loaded), kWait);
        QCOMPARE(bloc.state().model.data->replied, 3);
        // The holder was built offline and changes its behaviour after this call, so connectivity
        // is looked at on each fetch and not once at construction.
        connectivity->setOnline(true);
        bloc.add(FetchDetailChat{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.state().is(DetailChatState::Kind::Error), kWait);
        testing::ApiWorld::store("DetailCallBloc", R"({"other":{}})");
        world.restart();
        DetailCallRepositoryImp calls;
        DetailCallBloc again(calls, connectivity);
        QVERIFY(again.state().is(DetailCallState::Kind::Initial));
    }

    // Sign-out mid-request: the answer is dropped; the holders, their entries and the
    // offline copies are empty for the next agent.
    void signOutClears() {
        testing::ApiWorld world;
        QWidget home;
        auto& scope = foundation::Scope::attach(&home);
        scope.provide(core::coreRepositoryProviders());
        scope.provide(core::coreBlocProviders());
        scope.provide(contactRepositoryProviders());
        scope.provide(contactBlocProviders());
        // The holders are taken from the same scope that resetContactHolders receives, so the
        // reset acts on the objects watched here.
        auto* ids = scope.findOrBuild<SaveCallIdBloc>();
        auto* actions = scope.findOrBuild<CallActionBloc>();
        auto* history = scope.findOrBuild<HistoryContactBloc>();
        auto* list = scope.findOrBuild<core::CustomerListBloc>();
        // Each of these holders is given something to lose first; otherwise the comparison with an
        // empty state below would prove nothing.
        ids->add(AddSaveCallId{kContact, 5, {}, true});
        history->add(FetchHistoryContact{testing::kContactCampaign, kContact});
        list->add(core::FetchCustomerList{testing::kContactCampaign, 0});
        QTRY_VERIFY_WITH_TIMEOUT(
            history->state().is(HistoryContactState::Kind::HistoryContactLoaded) &&
                list->state().is(core::CustomerListState::Kind::CustomerListLoaded),
            kWait);
        world.backend().routeHandler(
            "GET", "/apiv2/v2/ob-campaign/get-call-action", [](const testing::RecordedRequest&) {
                auto reply = testing::FakeReply::json(R"({"message":"muộn"})");
                reply.delayMs = 300;
                return reply;
            });
        actions->add(FetchCallAction{kContact});
        // Loading shows that the request is under way. A reset before that would not exercise an
        // answer arriving late.
        QTRY_VERIFY_WITH_TIMEOUT(actions->state().is(CallActionState::Kind::CallActionLoading),
                                 kWait);
        resetContactHolders(scope);
        // Twice the 300 ms delay, so the answer "muộn" has come and been dropped before the states
        // are compared with default ones.
        QTest::qWait(600);
        QCOMPARE(actions->state(), CallActionState{});
        QCOMPARE(history->state(), HistoryContactState{});
        QCOMPARE(ids->state(), SaveCallIdState{});
        QCOMPARE(list->state(), core::CustomerListState{});
        QVERIFY(!foundation::Preferences::instance().getString("historyContact"));
        world.restart();
        // A holder built after a restart reads the stored entry, so this shows that the ids were
        // removed from the store as well as from memory.
        SaveCallIdBloc again;
        QVERIFY(again.state().saveCallIds.empty());
    }

    // A ZNS sent from the chat module (through the core contract the dashboard provides)
    // hides that contact's ZNS action in the campaign contact list the scope holds.
    void znsSentElsewhereHidesTheRowsAction() {
        testing::ApiWorld world;
        QWidget home;
        auto& scope = foundation::Scope::attach(&home);
        scope.provide(core::coreRepositoryProviders());
        scope.provide(core::coreBlocProviders());
        scope.provide(campaignRepositoryProviders());
        scope.provide(campaignBlocProviders());
        auto* rows = scope.findOrBuild<core::ZnsContactRows>();
        QVERIFY(rows);
        rows->hideZnsAction(81000);  // no list yet: nothing happens
        auto* list = scope.findOrBuild<core::CustomerListBloc>();
        list->add(core::FetchCustomerList{testing::kContactCampaign, 0});
        QTRY_VERIFY_WITH_TIMEOUT(
            list->state().is(core::CustomerListState::Kind::CustomerListLoaded), kWait);
        const auto contact = list->state().rows().at(1);
        // Both values are optional and are dereferenced below, so the row has to have them.
        QVERIFY(contact.idCampaignPhonestock && contact.checkZnsConnect);
        rows->hideZnsAction(*contact.idCampaignPhonestock);
        QTRY_COMPARE_WITH_TIMEOUT(list->state().rows().at(1).checkZnsConnect->show,
                                  std::optional<bool>(false), kWait);
    }
};

// The tests create QWidgets, which need the QApplication that this macro sets up before running
// them.
QTEST_MAIN(TstContactData)
#include "tst_contact_data.moc"
