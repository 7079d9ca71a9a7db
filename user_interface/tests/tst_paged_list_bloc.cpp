// The kernel's paged-list holder: what each answer to each event makes of the
// state and which page is asked, stale answers dropped, rows kept on failures.
// The answers are scripted: these tests decide their order.
#include <QCoro/QCoroSignal>
#include <QtTest>
#include <deque>
#include <memory>

#include "foundation/bloc/bloc.h"
#include "user_interface/presentation/blocs/paged_list_bloc.h"

using user_interface::PageRoad;

namespace {

// Data keeps vectors of these and compares them with its defaulted ==, so the record needs an ==
// of its own.
struct Rec {
    qint64 id = 0;
    bool operator==(const Rec&) const = default;
};

// The list and its search stand side by side, each with its rows, page number and end mark, so a
// search can come and go without touching the listed rows. A page of 0 with no rows is the
// untouched value that a reset must bring back.
struct Data {
    std::vector<Rec> rows;
    std::vector<Rec> found;
    qint64 page = 0;
    qint64 searchPage = 0;
    bool end = false;
    bool searchEnd = false;
    bool operator==(const Data&) const = default;
};

// Each state is its own type over the same fields, so the alternative held by the variant tells
// the state while the rows travel along in it. The closing semicolon is left to the place of use.
#define STATE(Name)                                   \
    struct Name : Data {                              \
        bool operator==(const Name&) const = default; \
    }
STATE(Initial);
STATE(Loading);
STATE(Loaded);
STATE(Refreshing);
STATE(SearchLoading);
STATE(SearchLoaded);
#undef STATE
// The error sits beside the whole data, so a failed load can still show the rows it had.
struct Failed : Data {
    core::AppFailure error;
    bool operator==(const Failed&) const = default;
};
// Kept apart from Failed, so a failed search can be told from a failed list load by the type
// alone.
struct SearchFailed : Data {
    core::AppFailure error;
    bool operator==(const SearchFailed&) const = default;
};
using State = std::variant<Initial, Loading, Loaded, Refreshing, Failed, SearchLoading,
                           SearchLoaded, SearchFailed>;

struct Next {
    bool operator==(const Next&) const = default;
};
struct Refresh {
    bool operator==(const Refresh&) const = default;
};
struct Search {
    QString keyword;
    // True starts the keyword at its first page; false asks the page after the last one found.
    // With an empty keyword the search is cleared instead.
    bool isNew = true;
    bool operator==(const Search&) const = default;
};
struct Reset {
    bool operator==(const Reset&) const = default;
};
using Event = std::variant<Next, Refresh, Search, Reset>;

// Tells the paged-list base which fields and state types to work with. The member pointers are
// taken from Data, so the same pointer reads a field in any state derived from it. First is a
// template parameter because the number of the first page must be known at compile time, and the
// tests need both 0 and 1.
template <int First>
struct Traits {
    using Record = Rec;
    using Data = ::Data;
    // The id decides whether a row is listed already: rows 1, 2 followed by an answer of 2, 3 give
    // 1, 2, 3.
    static qint64 keyOf(const Rec& r) { return r.id; }
    static constexpr int kFirstPage = First;
    static constexpr auto rows = &Data::rows;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::end;
    static constexpr auto searchRows = &Data::found;
    static constexpr auto searchPage = &Data::searchPage;
    static constexpr auto searchAtEnd = &Data::searchEnd;
    using Initial = ::Initial;
    using Loading = ::Loading;
    using Loaded = ::Loaded;
    using Refreshing = ::Refreshing;
    using Error = Failed;
    using SearchLoading = ::SearchLoading;
    using SearchLoaded = ::SearchLoaded;
    using SearchError = SearchFailed;
};

using Page = core::MetaListResponse<Rec>;

// One request on its way; the test answers it.
class Request : public QObject {
    Q_OBJECT
  public:
    int page = 0;
    QString keyword;
    // Stays empty when the request fails, so it may be read only after `fails` has been checked.
    std::optional<Page> answer;
    bool fails = false;
    // Lets failWhatWaits pass over requests that have had their answer and fail just the open
    // ones.
    bool given = false;  // answered or failed

    // `ids` as the page, `totalPage` in its paging record (none when negative).
    void reply(QList<qint64> ids, int totalPage) {
        Page p;
        // A total page of 0 still makes a paging record; only a negative number leaves it out, and
        // the tests tell these two cases apart.
        if (totalPage >= 0) {
            core::Meta meta;
            meta.totalPage = totalPage;
            p.meta = meta;
        }
        // Set even when there are no ids: a page with an empty vector is a different answer from
        // one with no data at all, which replyNoData gives.
        p.data = std::vector<Rec>{};
        for (qint64 id : ids) p.data->push_back(Rec{id});
        // The answer is stored before the signal goes out, since the coroutine woken by the signal
        // reads it from here.
        answer = p;
        given = true;
        Q_EMIT answered();
    }
    // Neither rows nor a paging record: the list is expected to take this as its end, not as a
    // failure.
    void replyNoData() {
        answer = Page{};
        given = true;
        Q_EMIT answered();
    }
    // Only marks the request; the exception itself is thrown in _fetchPage once the waiting
    // coroutine goes on.
    void fail() {
        fails = true;
        given = true;
        Q_EMIT answered();
    }
  Q_SIGNALS:
    // Carries no value. It is just the wake-up for _fetchPage, which then reads the outcome from
    // the request's fields.
    void answered();
};

// The requests a holder still waits for when it goes fail now, and their
// answers are delivered at once: no handler of it stays suspended for ever.
void failWhatWaits(std::deque<std::unique_ptr<Request>>& asked) {
    // Counted by index, with the size read again on each pass: a handler that goes on in here may
    // ask for another page, and a push_back invalidates the iterators of a deque but not an index.
    // Such a new request is then failed in its turn.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        Request* request = asked[i].get();
        if (!request->given) request->fail();
        // Outside the if on purpose: a request that was answered earlier may still have its
        // wake-up queued, and that has to be delivered too before the holder is gone.
        QCoreApplication::sendPostedEvents(request, QEvent::MetaCall);
    }
}

// The base gets this class as a template argument and calls back into its _fetchPage. Because the
// base depends on First, inherited members must be reached through `this->`, or the compiler does
// not look for them there.
template <int First>
class ListBloc : public user_interface::PagedListBloc<ListBloc<First>, Traits<First>,
                                                      foundation::Bloc<Event, State>> {
    using Paged = user_interface::PagedListBloc<ListBloc<First>, Traits<First>,
                                                foundation::Bloc<Event, State>>;
    // _fetchPage is private, so the base needs this to call it.
    friend Paged;

  public:
    ListBloc() : Paged(Initial{}) {
        this->on(&ListBloc::_onNext);
        this->on(&ListBloc::_onRefresh);
        this->on(&ListBloc::_onSearch);
        this->on(&ListBloc::_onReset);
    }
    // Must happen in this destructor's body: the coroutines still use `asked` and the requests in
    // it, which are destroyed as soon as the body ends, before the base is.
    ~ListBloc() override { failWhatWaits(asked); }
    // Holds requests in the order they were asked, answered ones included, so a test can name them
    // by index and answer them late. The unique_ptr keeps each request at one address while the
    // deque grows, which the raw pointer in _fetchPage relies on.
    std::deque<std::unique_ptr<Request>> asked;

    // A loaded state to start from.
    void start(QList<qint64> ids, qint64 page, bool end) {
        // Puts the state in place without asking for a page, so `asked` stays empty and the first
        // request of the test is at index 0.
        Loaded s;
        for (qint64 id : ids) s.rows.push_back(Rec{id});
        s.page = page;
        s.end = end;
        this->emit(std::move(s));
    }

  private:
    QCoro::Task<> _onNext(Next) { co_await this->_nextPage(); }
    QCoro::Task<> _onRefresh(Refresh) { co_await this->_refreshList(); }
    QCoro::Task<> _onSearch(Search e) { co_await this->_searchOrClear(e.keyword, e.isNew); }
    // Has nothing to wait for, so it is a plain function and not a coroutine like the other
    // handlers.
    void _onReset(Reset) { this->_resetList(); }

    // The keyword is taken by value: the coroutine keeps its own copy while it is suspended, where
    // a reference could outlive the caller's string. The road is unnamed because list and search
    // pages are scripted the same way.
    QCoro::Task<Page> _fetchPage(int page, QString keyword, PageRoad) {
        asked.push_back(std::make_unique<Request>());
        // Remembered now, because by the time this coroutine goes on `asked.back()` may be a later
        // request.
        Request* request = asked.back().get();
        // Page and keyword are filled in before the wait, so a test that sees the request in
        // `asked` can check them at once.
        request->page = page;
        request->keyword = keyword;
        co_await qCoro(request, &Request::answered);
        // Checked before the answer is read, as a failed request has none. The exception leaves
        // through the task to the base that awaits it, and the tests expect a failed state with
        // its rows kept.
        if (request->fails) throw std::runtime_error("the server failed");
        co_return *request->answer;
    }
};

using List = ListBloc<1>;

// A list of one request whose records have no key, answered with a note worked
// out beside the rows (as a holder does on a worker), and a local search.
struct WholeData : Data {
    QString note;
    bool operator==(const WholeData&) const = default;
};
// One struct with a kind field in place of a variant of types, the other shape of state that the
// base must be able to handle.
struct WholeState : WholeData {
    enum class Kind { Initial, Loading, Loaded, Failed, Searching, Searched } kind = Kind::Initial;
    QString error;
    bool operator==(const WholeState&) const = default;
};
// The same roles as in Traits, but each state is named by a value of Kind. There is no keyOf, so
// repeated records are kept: an answer of 4, 4, 5 stays three rows. A failed load and a failed
// search share one kind here.
struct WholeTraits {
    template <auto K>
    using Is = user_interface::StateKind<K>;
    using K = WholeState::Kind;
    using Record = Rec;
    using Data = WholeState;
    static constexpr int kFirstPage = 1;
    // An answer without a paging record is the whole list and ends it, where the holder with
    // Traits takes such rows as a failure.
    static constexpr auto kEnd = user_interface::PageEnd::withoutNext;
    static constexpr auto rows = &Data::rows;
    static constexpr auto page = &Data::page;
    static constexpr auto atEnd = &Data::end;
    static constexpr auto searchRows = &Data::found;
    static constexpr auto searchPage = &Data::searchPage;
    static constexpr auto searchAtEnd = &Data::searchEnd;
    using Initial = Is<K::Initial>;
    using Loading = Is<K::Loading>;
    using Loaded = Is<K::Loaded>;
    using Error = Is<K::Failed>;
    using SearchLoading = Is<K::Searching>;
    using SearchLoaded = Is<K::Searched>;
    using SearchError = Is<K::Failed>;
};
// Carries the note from _fetchPage to _onPage together with the rows it was worked out from, so
// both land in the state from the same answer.
struct WholePage : Page {
    QString note;
};

// Handles just Refresh and Search: with a single page there is no next one to ask.
class WholeBloc : public user_interface::PagedListBloc<WholeBloc, WholeTraits,
                                                       foundation::Bloc<Event, WholeState>> {
    using Paged =
        user_interface::PagedListBloc<WholeBloc, WholeTraits, foundation::Bloc<Event, WholeState>>;
    friend Paged;

  public:
    WholeBloc() : Paged(WholeState{}) {
        on(&WholeBloc::_onLoad);
        on(&WholeBloc::_onSearch);
    }
    ~WholeBloc() override { failWhatWaits(asked); }
    std::deque<std::unique_ptr<Request>> asked;
    bool is(WholeState::Kind k) const { return state().kind == k; }

  private:
    // Asks page 1 each time, whatever is listed or on its way. Two loads in a row therefore make
    // two requests, and the newer one decides.
    QCoro::Task<> _onLoad(Refresh) { co_await _pageAt(1); }
    QCoro::Task<> _onSearch(Search e) {
        if (!e.keyword.isEmpty()) {
            co_await _searchList(e.keyword, true);
            co_return;
        }
        // Gives up the search on its way first, so its late answer cannot bring found rows back
        // into the state made below.
        _dropSearch();
        auto s = _with<WholeTraits::Loaded>();
        // Only the found rows are emptied; the listed rows stay as they were.
        s.found.clear();
        emit(std::move(s));
    }
    QCoro::Task<WholePage> _fetchPage(int page, QString keyword, PageRoad road) {
        asked.push_back(std::make_unique<Request>());
        Request* request = asked.back().get();
        request->page = page;
        request->keyword = keyword;
        co_await qCoro(request, &Request::answered);
        if (request->fails) throw std::runtime_error("the server failed");
        WholePage answer;
        // Copies just the Page part of the answer into the larger object; the note is not in the
        // request and is worked out next.
        static_cast<Page&>(answer) = *request->answer;
        // Three listed rows give "listed 3", two found ones "found 2", and an answer without data
        // counts as 0.
        answer.note = QStringLiteral("%1 %2")
                          .arg(road == PageRoad::search ? "found" : "listed")
                          .arg(answer.data ? answer.data->size() : 0);
        co_return answer;
    }
    // Takes over what the base does not know of. A load that fails has no answer to copy from, so
    // the note of the last good one stays, as the "newer fails" case checks.
    static void _onPage(WholeState& next, const WholePage& answer, PageRoad) {
        next.note = answer.note;
    }
    static void _dropTransient(WholeState& s) { s.error.clear(); }
};

// Keeps order and duplicates, so comparing the result checks both.
QList<qint64> ids(const std::vector<Rec>& rows) {
    QList<qint64> out;
    for (const Rec& r : rows) out << r.id;
    return out;
}

QString kind(const State& s) {
    // The order must follow the alternatives of State, since the variant's index picks the name:
    // Loaded is the third alternative, index 2. A state added or moved there has to be added or
    // moved here.
    static const char* names[] = {"Initial", "Loading",       "Loaded",       "Refreshing",
                                  "Failed",  "SearchLoading", "SearchLoaded", "SearchFailed"};
    return QString::fromLatin1(names[s.index()]);
}

}  // namespace

// Events are handled through the event loop, so a test adds one, waits with QTRY until the request
// shows up in `asked`, answers it, and waits again for the state. Where nothing should happen
// there is no condition to wait for, and a short fixed wait gives a wrong reaction time to show.
class TstPagedListBloc : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // From rows 1, 2 on page 1, the next page is asked; its answer makes the state.
    void nextPageAnswers_data() {
        QTest::addColumn<QString>("answer");  // "ids:totalPage", "nodata", "nometa", "fail"
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QList<qint64>>("rows");
        // The page after the answer: 2 when rows were added, still 1 when the answer was empty,
        // unusable or a failure.
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("atEnd");
        const QList<qint64> kept{1, 2};
        // The number after the colon is the total page: page 2 of 5 leaves more to ask, while in
        // the next case page 2 of 2 is the end.
        QTest::newRow("a full page") << "3,4:5"
                                     << "Loaded" << QList<qint64>{1, 2, 3, 4} << 2 << false;
        QTest::newRow("the last page") << "3,4:2"
                                       << "Loaded" << QList<qint64>{1, 2, 3, 4} << 2 << true;
        QTest::newRow("rows listed already come once")
            << "2,3:5"
            << "Loaded" << QList<qint64>{1, 2, 3} << 2 << false;
        QTest::newRow("an empty page ends the list") << ":5"
                                                     << "Loaded" << kept << 1 << true;
        QTest::newRow("no data ends the list") << "nodata"
                                               << "Loaded" << kept << 1 << true;
        QTest::newRow("a total page of 0 never ends a page of rows")
            << "3:0"
            << "Loaded" << QList<qint64>{1, 2, 3} << 2 << false;
        QTest::newRow("rows without paging record fail, rows kept")
            << "nometa"
            << "Failed" << kept << 1 << false;
        QTest::newRow("a failure keeps the rows") << "fail"
                                                  << "Failed" << kept << 1 << false;
    }
    void nextPageAnswers() {
        QFETCH(QString, answer);
        QFETCH(QString, kind);
        QFETCH(QList<qint64>, rows);
        QFETCH(int, page);
        QFETCH(bool, atEnd);
        List list;
        list.start({1, 2}, 1, false);
        list.add(Next{});
        QTRY_COMPARE(list.asked.size(), std::size_t(1));
        QCOMPARE(list.asked[0]->page, 2);
        QVERIFY(list.is<Loading>());
        // The state counts the asked page already while it is on its way. The failing and empty
        // cases below then check that the number goes back to 1.
        QCOMPARE(list.listData().page, 2);
        Request& r = *list.asked[0];
        if (answer == u"fail") {
            r.fail();
        } else if (answer == u"nodata") {
            r.replyNoData();
        } else if (answer == u"nometa") {
            r.reply({3}, -1);
        } else {
            const auto parts = answer.split(u':');
            QList<qint64> got;
            // Skipping empty parts turns ":5" into no ids at all; otherwise the empty text would
            // become a row with id 0.
            for (const auto& id : parts[0].split(u',', Qt::SkipEmptyParts)) got << id.toLongLong();
            r.reply(got, parts[1].toInt());
        }
        // The `::` is needed because the fetched column named kind hides the function here.
        QTRY_COMPARE(::kind(list.state()), kind);
        QCOMPARE(ids(list.listData().rows), rows);
        QCOMPARE(list.listData().page, page);
        QCOMPARE(list.listData().end, atEnd);
        // After an end no page is asked; after a failure the same page is asked again.
        list.add(Next{});
        QTest::qWait(20);
        QCOMPARE(list.asked.size(), std::size_t(atEnd ? 1 : 2));
        // After a good page 2 this is page 3; after a failure, which left the page at 1, it is
        // page 2 once more.
        if (!atEnd) QCOMPARE(list.asked[1]->page, page + 1);
    }

    void oneLoadAtATimeAndTheFirstPageOfTheList_data() {
        QTest::addColumn<int>("first");
        QTest::newRow("counted from 1") << 1;
        QTest::newRow("counted from 0") << 0;
    }
    void oneLoadAtATimeAndTheFirstPageOfTheList() {
        QFETCH(int, first);
        // Generic because ListBloc<0> and ListBloc<1> are unrelated types. The page number is a
        // template argument, so the branch below turns the fetched value into one of the two.
        const auto check = [](auto& list, int firstPage) {
            list.add(Next{});
            // Added while the first load is still open, so it must not make a second request.
            list.add(Next{});
            QTRY_COMPARE(list.asked.size(), std::size_t(1));
            QTest::qWait(20);
            QCOMPARE(list.asked.size(), std::size_t(1));
            QCOMPARE(list.asked[0]->page, firstPage);
        };
        if (first == 0) {
            ListBloc<0> list;
            check(list, 0);
        } else {
            List list;
            check(list, 1);
        }
    }

    // A refresh replaces the rows; a page asked before it answers for rows that are gone.
    void aRefreshDropsThePageOnItsWay() {
        List list;
        list.start({1, 2}, 1, false);
        list.add(Next{});
        QTRY_COMPARE(list.asked.size(), std::size_t(1));
        // Sent while page 2 is still unanswered: a refresh does not wait for a load on its way.
        list.add(Refresh{});
        QTRY_COMPARE(list.asked.size(), std::size_t(2));
        QCOMPARE(list.asked[1]->page, 1);
        list.asked[1]->reply({7, 1}, 3);
        QTRY_VERIFY(list.is<Loaded>());
        QCOMPARE(ids(list.listData().rows), (QList<qint64>{7, 1}));
        list.asked[0]->reply({3, 4}, 3);  // late
        QTest::qWait(20);
        QCOMPARE(ids(list.listData().rows), (QList<qint64>{7, 1}));
        QCOMPARE(list.listData().page, 1);
        // Also shows that the dropped page does not count as still loading, which would block this
        // event.
        list.add(Next{});  // the next page is asked again
        QTRY_COMPARE(list.asked.size(), std::size_t(3));
        QCOMPARE(list.asked[2]->page, 2);
    }

    void aFailedOrEmptyRefreshKeepsTheRows_data() {
        QTest::addColumn<bool>("fails");
        QTest::newRow("failed") << true;
        QTest::newRow("empty") << false;
    }
    void aFailedOrEmptyRefreshKeepsTheRows() {
        QFETCH(bool, fails);
        List list;
        // Page 2 and a set end differ from what a first page would give, so the checks below
        // notice if the refresh changed either of them.
        list.start({1, 2, 3}, 2, true);
        list.add(Refresh{});
        QTRY_COMPARE(list.asked.size(), std::size_t(1));
        QVERIFY(list.is<Refreshing>());
        QCOMPARE(ids(list.listData().rows), (QList<qint64>{1, 2, 3}));
        if (fails)
            list.asked[0]->fail();
        else
            list.asked[0]->reply({}, 1);
        QTRY_VERIFY(fails ? list.is<Failed>() : list.is<Loaded>());
        QCOMPARE(ids(list.listData().rows), (QList<qint64>{1, 2, 3}));
        QCOMPARE(list.listData().page, 2);
        QVERIFY(list.listData().end);
    }

    void aResetDropsEveryAnswerOnItsWay() {
        List list;
        list.start({1}, 1, false);
        list.add(Next{});
        list.add(Search{QStringLiteral("an"), true});
        // A page and a search can be on their way together: index 0 is the list's request, index 1
        // the search's.
        QTRY_COMPARE(list.asked.size(), std::size_t(2));
        list.add(Reset{});
        QTRY_VERIFY(list.is<Initial>());
        list.asked[0]->reply({2}, 5);
        list.asked[1]->reply({9}, 1);
        QTest::qWait(20);
        QVERIFY(list.is<Initial>());
        QVERIFY(list.listData() == Data{});
        list.add(Next{});  // the list starts again at its first page
        QTRY_COMPARE(list.asked.size(), std::size_t(3));
        QCOMPARE(list.asked[2]->page, 1);
    }

    void searchPagesAndClearing() {
        List list;
        list.start({1, 2}, 1, false);
        list.add(Search{QStringLiteral("an"), true});
        QTRY_COMPARE(list.asked.size(), std::size_t(1));
        QCOMPARE(list.asked[0]->keyword, QStringLiteral("an"));
        QCOMPARE(list.asked[0]->page, 1);
        list.asked[0]->reply({5, 6}, 3);
        QTRY_VERIFY(list.is<SearchLoaded>());
        QCOMPARE(ids(list.listData().found), (QList<qint64>{5, 6}));
        // Its next page, which comes back empty: the search has no more.
        list.add(Search{QStringLiteral("an"), false});
        QTRY_COMPARE(list.asked.size(), std::size_t(2));
        QCOMPARE(list.asked[1]->page, 2);
        // The total page still says 3, yet the empty page ends the search, and its page number
        // goes back from 2 to 1.
        list.asked[1]->reply({}, 3);
        QTRY_VERIFY(list.listData().searchEnd);
        QCOMPARE(list.listData().searchPage, 1);
        list.add(Search{QStringLiteral("an"), false});
        QTest::qWait(20);
        QCOMPARE(list.asked.size(), std::size_t(2));
        // A new search whose answer comes after the search was cleared is dropped.
        list.add(Search{QStringLiteral("binh"), true});
        QTRY_COMPARE(list.asked.size(), std::size_t(3));
        // Collects the states of the clearing alone, as listening starts after the third search
        // was asked. `context` is declared after `seen`, so it is destroyed first.
        std::vector<QString> seen;
        QObject context;
        list.listen(&context, [&](const State& s) { seen.push_back(kind(s)); });
        list.add(Search{QString(), true});
        QTRY_VERIFY(list.is<Loaded>());
        // Clearing passes through SearchLoaded before it settles on Loaded, and both steps are
        // expected in this order.
        QCOMPARE(seen,
                 (std::vector<QString>{QStringLiteral("SearchLoaded"), QStringLiteral("Loaded")}));
        list.asked[2]->reply({8}, 1);
        QTest::qWait(20);
        QVERIFY(list.listData().found.empty());
        QCOMPARE(list.listData().searchPage, 0);
        QCOMPARE(ids(list.listData().rows), (QList<qint64>{1, 2}));
    }

    // A list of one request: every load supersedes the one on its way (the
    // newest wins, whichever answers first), records are taken as answered,
    // duplicates and all, and what the request worked out beside them lands too.
    void aWholeListLoadsNewestFirst_data() {
        QTest::addColumn<bool>("olderFirst");
        QTest::addColumn<QString>("newer");  // "ids", or "fail"
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QList<qint64>>("rows");
        QTest::addColumn<QString>("note");
        QTest::newRow("newer answers first")
            << false << "4,4,5" << false << QList<qint64>{4, 4, 5} << "listed 3";
        QTest::newRow("older answers first")
            << true << "5,4" << false << QList<qint64>{5, 4} << "listed 2";
        QTest::newRow("an empty answer empties the list")
            << true << "" << false << QList<qint64>{} << "listed 0";
        QTest::newRow("the newer fails: rows kept")
            << true << "fail" << true << QList<qint64>{1, 2} << "listed 2";
    }
    void aWholeListLoadsNewestFirst() {
        QFETCH(bool, olderFirst);
        QFETCH(QString, newer);
        QFETCH(bool, failed);
        QFETCH(QList<qint64>, rows);
        QFETCH(QString, note);
        WholeBloc list;
        list.add(Refresh{});
        QTRY_COMPARE(list.asked.size(), std::size_t(1));
        // No paging record, which for this holder means that the list is complete.
        list.asked[0]->reply({1, 2}, -1);
        QTRY_VERIFY(list.is(WholeState::Kind::Loaded));
        QVERIFY(list.listData().end);
        list.add(Refresh{});
        list.add(Refresh{});
        // Both refreshes ask at once, unlike two Next events: index 1 is the older request, index
        // 2 the newer.
        QTRY_COMPARE(list.asked.size(), std::size_t(3));
        QVERIFY(list.is(WholeState::Kind::Loading));
        // The rows of the first load stay visible while the new ones are on their way.
        QCOMPARE(ids(list.listData().rows), (QList<qint64>{1, 2}));
        const auto answerNewer = [&] {
            if (newer == u"fail") {
                list.asked[2]->fail();
                return;
            }
            QList<qint64> got;
            for (const auto& id : newer.split(u',', Qt::SkipEmptyParts)) got << id.toLongLong();
            list.asked[2]->reply(got, -1);
        };
        // Row 9 belongs to the older request and must not be in the result, whether it answers
        // before or after the newer one.
        if (olderFirst) list.asked[1]->reply({9}, -1);
        answerNewer();
        if (!olderFirst) list.asked[1]->reply({9}, -1);
        QTest::qWait(20);
        QVERIFY(list.is(failed ? WholeState::Kind::Failed : WholeState::Kind::Loaded));
        QCOMPARE(ids(list.listData().rows), rows);
        QCOMPARE(list.listData().note, note);
        QVERIFY(list.listData().end);
    }

    // A search answered by the holder; a search ended in the holder's own state
    // drops the one on its way.
    void aWholeListSearchesAndDropsItsSearch() {
        WholeBloc list;
        list.add(Refresh{});
        QTRY_COMPARE(list.asked.size(), std::size_t(1));
        list.asked[0]->reply({1, 2, 3}, -1);
        QTRY_VERIFY(list.is(WholeState::Kind::Loaded));
        list.add(Search{QStringLiteral("an"), true});
        QTRY_COMPARE(list.asked.size(), std::size_t(2));
        QVERIFY(list.is(WholeState::Kind::Searching));
        list.asked[1]->reply({3, 1}, -1);
        QTRY_VERIFY(list.is(WholeState::Kind::Searched));
        QCOMPARE(ids(list.listData().found), (QList<qint64>{3, 1}));
        QCOMPARE(list.listData().note, QStringLiteral("found 2"));
        list.add(Search{QStringLiteral("b"), true});
        // Waits until the search is really asked; cleared any earlier, there might be no late
        // answer to drop.
        QTRY_COMPARE(list.asked.size(), std::size_t(3));
        list.add(Search{QString(), true});
        QTRY_VERIFY(list.is(WholeState::Kind::Loaded));
        list.asked[2]->reply({2}, -1);  // late
        QTest::qWait(20);
        QVERIFY(list.is(WholeState::Kind::Loaded));
        QVERIFY(list.listData().found.empty());
        QCOMPARE(ids(list.listData().rows), (QList<qint64>{1, 2, 3}));
    }
};

// Provides main with an application object, which the queued events and waits above need. The moc
// file is included after it because the Q_OBJECT classes are declared in this source and not in a
// header.
QTEST_MAIN(TstPagedListBloc)
#include "tst_paged_list_bloc.moc"
