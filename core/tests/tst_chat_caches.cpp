#include <QtTest>
#include <boost/json/parse.hpp>

#include "core/data/models/base_list_response.h"
#include "core/data/repositories/my_emote_repository_imp.h"
#include "core/presentation/blocs/emote_bloc.h"
#include "core/presentation/blocs/save_chat_detail_bloc.h"
#include "core_world.h"
#include "foundation/json/codec.h"
#include "foundation/store/persisted_state_store.h"
#include "foundation/store/preferences.h"
#include "model_test_support.h"

using namespace core;

namespace {

std::vector<ChatDetail> page() {
    return *foundation::json::decode<BaseListResponse<ChatDetail>>(
                modelFixture(QStringLiteral("chat_detail_page.json")))
                .data;
}

QStringList keysOf(const MyEmote& emote) {
    QStringList keys;
    for (const auto& [key, value] : emote.data) keys << key;
    return keys;
}

using Emotes = FetchingHolder<MyEmoteRepositoryImp, EmoteBloc, FetchEmote>;

const QStringList serverOrder{"like", "love", "haha", "wow", "sad", "angry"};

}  // namespace

class TstChatCaches : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void replacingAChatKeepsItsPosition();
    void cacheSurvivesARestartUntilCleared();
    void storedCachesThatDoNotRestore_data();
    void storedCachesThatDoNotRestore();
    void cacheIsBounded();
    void burstOfAddsIsWrittenOnce();

    void reactionCatalogueKeepsItsOrder();
    void reactionsOffline();
    void failedReactionFetchKeepsTheCatalogue();
    void reactionAnswerAfterSignOutIsDropped();
    void oversizedReactionCataloguesAreBounded_data();
    void oversizedReactionCataloguesAreBounded();
};

void TstChatCaches::replacingAChatKeepsItsPosition() {
    CoreWorld world;
    const auto messages = page();
    QVERIFY(messages.size() >= 2);
    SaveChatDetailBloc cache;
    StateLog log(cache);
    QVERIFY(cache.getChatDetailById(412).empty());
    cache.add(AddSaveChat{412, messages});
    cache.add(AddSaveChat{77, {messages[1]}});
    cache.add(AddSaveChat{412, {messages[0]}});
    cache.add(AddSaveChat{90, {}});
    QTRY_COMPARE_WITH_TIMEOUT(log.count(), std::size_t(4), 2000);
    const ChatCache& entries = cache.cache();
    QCOMPARE(entries.size(), std::size_t(3));
    QCOMPARE(entries[0].first, qint64(412));
    QCOMPARE(entries[1].first, qint64(77));
    QCOMPARE(entries[2].first, qint64(90));
    QCOMPARE(cache.getChatDetailById(412).size(), std::size_t(1));
    QVERIFY(cache.getChatDetailById(412)[0] == messages[0]);
    QVERIFY(cache.getChatDetailById(90).empty());
}

void TstChatCaches::cacheSurvivesARestartUntilCleared() {
    CoreWorld world;
    const auto messages = page();
    {
        SaveChatDetailBloc cache;
        cache.add(AddSaveChat{412, messages});
        cache.add(AddSaveChat{77, {messages[1]}});
        QTRY_COMPARE_WITH_TIMEOUT(cache.cache().size(), std::size_t(2), 2000);
    }
    QVERIFY(CoreWorld::storedEntry("SaveChatDetailBloc")
                .startsWith(R"({"data":[{"id":412,"messages":[{)"));
    world.restart();
    {
        SaveChatDetailBloc cache;
        QVERIFY(cache.is<SaveChatLoaded>());
        QCOMPARE(cache.cache()[1].first, qint64(77));
        QCOMPARE(cache.getChatDetailById(412), messages);
        cache.add(ClearAllChatCache{});
        QTRY_VERIFY_WITH_TIMEOUT(cache.cache().empty(), 2000);
    }
    world.restart();
    SaveChatDetailBloc cache;
    QVERIFY(cache.cache().empty());
    QVERIFY(cache.getChatDetailById(412).empty());
}

void TstChatCaches::storedCachesThatDoNotRestore_data() {
    QTest::addColumn<QByteArray>("entry");
    QTest::newRow("id as text") << QByteArray(R"({"data":[{"id":"12","messages":[]}]})");
    QTest::newRow("messages not a list") << QByteArray(R"({"data":[{"id":12,"messages":{}}]})");
    QTest::newRow("a message that is not an object")
        << QByteArray(R"({"data":[{"id":12,"messages":[3]}]})");
    QTest::newRow("no data") << QByteArray(R"({})");
}

void TstChatCaches::storedCachesThatDoNotRestore() {
    QFETCH(QByteArray, entry);
    CoreWorld world;
    foundation::PersistedStateStore::instance().write("SaveChatDetailBloc",
                                                      boost::json::parse(entry.toStdString()));
    world.restart();
    SaveChatDetailBloc cache;
    QVERIFY(cache.is<SaveChatInitial>());
    QVERIFY(cache.cache().empty());
}

void TstChatCaches::cacheIsBounded() {
    CoreWorld world;
    const auto messages = page();
    SaveChatDetailBloc cache;
    std::vector<ChatDetail> long_;
    while (long_.size() < SaveChatDetailBloc::kMaxMessagesPerChat + 50)
        long_.insert(long_.end(), messages.begin(), messages.end());
    cache.add(AddSaveChat{1, long_});
    const qint64 chats = qint64(SaveChatDetailBloc::kMaxChats) + 20;
    for (qint64 id = 2; id <= chats; ++id) {
        cache.add(AddSaveChat{id, {messages[0]}});
        if (id == 50) cache.add(AddSaveChat{1, long_});  // chat 1 written again: it stays
    }
    QTRY_VERIFY_WITH_TIMEOUT(!cache.getChatDetailById(chats).empty(), 5000);
    QCOMPARE(cache.cache().size(), SaveChatDetailBloc::kMaxChats);
    QCOMPARE(cache.cache().front().first, qint64(1));  // kept, in its first position
    QCOMPARE(cache.getChatDetailById(1).size(), SaveChatDetailBloc::kMaxMessagesPerChat);
    QVERIFY(cache.getChatDetailById(1).front() == long_.front());  // the newest are kept
    QVERIFY(cache.getChatDetailById(2).empty());                   // the stalest went
    QVERIFY(!cache.getChatDetailById(60).empty());
}

// The chat list's prefetch adds one chat after another; the stored entry is not
// serialised again for each of them, and what was added is stored all the same.
void TstChatCaches::burstOfAddsIsWrittenOnce() {
    CoreWorld world;
    const auto messages = page();
    int changes = 0;
    {
        SaveChatDetailBloc cache;
        QByteArray last = CoreWorld::storedEntry("SaveChatDetailBloc");
        for (qint64 id = 1; id <= 30; ++id) {
            cache.add(AddSaveChat{id, messages});
            QTRY_VERIFY_WITH_TIMEOUT(!cache.getChatDetailById(id).empty(), 2000);
            QCoreApplication::processEvents();
            const QByteArray now = CoreWorld::storedEntry("SaveChatDetailBloc");
            if (now != last) ++changes;
            last = now;
        }
    }
    QVERIFY2(changes <= 10, qPrintable(QString::number(changes)));
    world.restart();
    SaveChatDetailBloc restored;
    QCOMPARE(restored.cache().size(), std::size_t(30));
}

void TstChatCaches::reactionCatalogueKeepsItsOrder() {
    CoreWorld world;
    {
        Emotes e(world);
        e.fetch();
        QVERIFY(e.log.is<EmoteLoading>(0));
        QVERIFY(e.bloc.is<EmoteLoaded>());
        QCOMPARE(keysOf(e.bloc.emote()), serverOrder);
        QCOMPARE(e.bloc.emote().data.begin()->second, QStringLiteral("👍"));
        QCOMPARE(world.backend().requests().at(0).path,
                 QStringLiteral("/apiv2/internal-chat/get-reacts"));
    }
    const QString kept = *foundation::Preferences::instance().getString(QStringLiteral("emote"));
    QVERIFY(kept.indexOf(QLatin1String("\"like\"")) < kept.indexOf(QLatin1String("\"angry\"")));
    world.restart();
    Emotes restored(world, false);
    QVERIFY(restored.bloc.is<EmoteLoaded>());
    QCOMPARE(keysOf(restored.bloc.emote()), serverOrder);
}

void TstChatCaches::reactionsOffline() {
    CoreWorld world;
    Emotes e(world, false);
    e.fetch();
    QVERIFY(e.bloc.is<EmoteError>());
    QCOMPARE(std::get<EmoteError>(e.bloc.state()).error,
             QStringLiteral("No internet and no cached emote"));
    QVERIFY(e.bloc.emote() == MyEmote{});

    foundation::Preferences::instance().setString(
        QStringLiteral("emote"),
        QStringLiteral(R"({"success":true,"data":{"wow":"😮","like":"👍"}})"));
    e.fetch();
    QVERIFY(e.bloc.is<EmoteLoaded>());
    QCOMPARE(keysOf(e.bloc.emote()), (QStringList{"wow", "like"}));
    QCOMPARE(world.backend().requestCount(), 0);
}

void TstChatCaches::failedReactionFetchKeepsTheCatalogue() {
    CoreWorld world;
    Emotes e(world);
    e.fetch();
    const MyEmote good = e.bloc.emote();
    world.backend().routeJson("GET", "/apiv2/internal-chat/get-reacts", "", 200);
    e.fetch();
    QVERIFY(e.bloc.is<EmoteError>());
    QVERIFY(e.bloc.emote() == good);
    QCOMPARE(keysOf(e.bloc.emote()), serverOrder);
    QVERIFY(
        foundation::Preferences::instance().getString(QStringLiteral("emote"))->contains("angry"));
}

void TstChatCaches::reactionAnswerAfterSignOutIsDropped() {
    CoreWorld world;
    world.backend().routeHandler(
        "GET", "/apiv2/internal-chat/get-reacts", [](const testing::RecordedRequest&) {
            auto reply = testing::FakeReply::fixture(QStringLiteral("core/reacts.json"));
            reply.delayMs = 400;
            return reply;
        });
    Emotes e(world);
    e.bloc.add(FetchEmote{});
    QTRY_COMPARE_WITH_TIMEOUT(world.backend().requestCount(), 1, 3000);
    e.bloc.endSession();  // signed out
    QTest::qWait(800);
    QVERIFY(!e.bloc.is<EmoteLoaded>());
    QCOMPARE(CoreWorld::storedEntry("EmoteBloc"), QByteArray());
    QVERIFY(!foundation::Preferences::instance().getString(QStringLiteral("emote")));
}

void TstChatCaches::oversizedReactionCataloguesAreBounded_data() {
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<QStringList>("kept");
    const QByteArray longText(2 * 1024 * 1024, 'x');
    QTest::newRow("a megabyte-long emoji")
        << QByteArray(R"({"like":"👍","huge":")" + longText + R"(","sad":"😢"})")
        << QStringList{"like", "sad"};
    QTest::newRow("a megabyte-long key")
        << QByteArray(R"({")" + longText + R"(":"👍","wow":"😮"})") << QStringList{"wow"};
    QByteArray many = "{";
    QStringList first;
    for (int i = 0; i < 5000; ++i) {
        if (i) many += ',';
        many += "\"r" + QByteArray::number(i) + "\":\"👍\"";
        if (i < int(MyEmote::kMaxReactions)) first << QStringLiteral("r%1").arg(i);
    }
    many += "}";
    QTest::newRow("thousands of reactions") << many << first;
}

void TstChatCaches::oversizedReactionCataloguesAreBounded() {
    QFETCH(QByteArray, data);
    QFETCH(QStringList, kept);
    CoreWorld world;
    world.backend().routeJson("GET", QStringLiteral("/apiv2/internal-chat/get-reacts"),
                              R"({"success":true,"errors":null,"data":)" + data + "}");
    Emotes e(world);
    e.fetch();
    QVERIFY(e.bloc.is<EmoteLoaded>());
    QCOMPARE(keysOf(e.bloc.emote()), kept);
    QVERIFY(foundation::Preferences::instance().getString(QStringLiteral("emote"))->size() <
            64 * 1024);
}

QTEST_GUILESS_MAIN(TstChatCaches)
#include "tst_chat_caches.moc"
