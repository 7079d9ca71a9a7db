/*
 * Checks two ways of handing out shared objects: one locator for the whole process, looked up by
 * type, and scopes attached to widgets, searched from a widget up through its parents. Small stub
 * types stand in for real services; some write to a journal as they are built, closed and
 * destroyed, so a test can compare the exact order of events. The locator is shared between the
 * tests and has to be emptied after each one, while scopes go away with the widgets a test
 * creates.
 */
#include <QWidget>
#include <QtTest>

#include "foundation/di/locator.h"
#include "foundation/di/scope.h"

namespace {

struct Service {
    virtual ~Service() = default;
    virtual int answer() const { return 1; }
};
struct OtherService : Service {
    int answer() const override { return 2; }
};
struct Client {
    // Keeps a plain reference, so the service has to outlive the client.
    explicit Client(Service& s) : service(s) {}
    Service& service;
};

// Counts what was built, closed and destroyed, in order.
struct Journal {
    QStringList lines;
};

struct Repository {
    // The body reads the member name, because n has already been moved from.
    Repository(Journal& j, QString n) : journal(j), name(std::move(n)) {
        journal.lines << "build " + name;
    }
    ~Repository() { journal.lines << "destroy " + name; }
    Journal& journal;
    QString name;
};

struct Holder {
    Holder(Journal& j, Repository& r) : journal(j), repository(r) {
        journal.lines << "build holder";
    }
    ~Holder() { journal.lines << "destroy holder"; }
    // No test calls this directly; scopeEntriesDieWithTheirWidget expects its line in the journal
    // before the holder's destructor runs.
    void close() { journal.lines << "close holder"; }
    Journal& journal;
    Repository& repository;
};

}  // namespace

class TstDi : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs this after each test function. Without it the Service left registered by
    // locatorErrors would stay in the shared instance.
    void cleanup() { foundation::Locator::instance().reset(); }
    void locatorSingletonsAndLazySingletons();
    void locatorErrors();
    void scopeLookupWalksUpAndBuildsOnFirstUse();
    void scopeEntriesDieWithTheirWidget();
};

void TstDi::locatorSingletonsAndLazySingletons() {
    auto& locator = foundation::Locator::instance();
    auto service = std::make_shared<OtherService>();
    // Registered under the base type, which is the type the lookups below ask for.
    locator.registerSingleton<Service>(service);
    int built = 0;
    locator.registerLazySingleton<Client>([&] {
        ++built;
        return std::make_shared<Client>(foundation::Locator::instance().get<Service>());
    });
    QCOMPARE(built, 0);  // lazy: nothing until the first lookup
    QCOMPARE(&locator.get<Service>(), service.get());
    Client& first = locator.get<Client>();
    Client& second = locator.get<Client>();
    QCOMPARE(built, 1);
    QCOMPARE(&first, &second);
    // 2 comes from the override, so the client was given the registered OtherService.
    QCOMPARE(first.service.answer(), 2);

    // The test holds only references to the client, so first and second must not be used after
    // this.
    locator.reset();
    QVERIFY(!locator.isRegistered<Service>());
    QCOMPARE(locator.tryGet<Client>(), nullptr);
}

void TstDi::locatorErrors() {
    auto& locator = foundation::Locator::instance();
    QVERIFY_THROWS_EXCEPTION(foundation::LocatorError, locator.get<Service>());
    locator.registerSingleton<Service>(std::make_shared<Service>());
    // A second registration of the same type throws instead of replacing the first.
    QVERIFY_THROWS_EXCEPTION(foundation::LocatorError,
                             locator.registerSingleton<Service>(std::make_shared<Service>()));
    // A factory that needs itself fails instead of recursing for ever.
    locator.registerLazySingleton<Client>([] {
        foundation::Locator::instance().get<Client>();
        return std::shared_ptr<Client>();
    });
    QVERIFY_THROWS_EXCEPTION(foundation::LocatorError, locator.get<Client>());
}

void TstDi::scopeLookupWalksUpAndBuildsOnFirstUse() {
    // Declared before root so that it is destroyed last: entries dying with the widgets still
    // write to it.
    Journal journal;
    QWidget root;
    auto* home = new QWidget(&root);
    auto* page = new QWidget(home);
    auto* leaf = new QWidget(page);

    foundation::Scope::attach(&root).provide(foundation::Provider::of<Repository>(
        [&](QWidget*) { return std::make_unique<Repository>(journal, "root"); }));
    foundation::Scope::attach(home).provide(foundation::Provider::of<Holder>([&](QWidget* context) {
        // the factory finds what its own scope or the scopes above provide
        return std::make_unique<Holder>(journal, foundation::Scope::of(context).get<Repository>());
    }));

    QVERIFY(journal.lines.isEmpty());
    // Attaching again yields the scope home already has. Neither leaf nor page has one yet, so the
    // search from leaf ends at home too.
    QCOMPARE(&foundation::Scope::attach(home), &foundation::Scope::of(leaf));
    // A plain lookup builds nothing.
    QCOMPARE(foundation::Scope::of(leaf).findBuilt<Holder>(), nullptr);
    QVERIFY(journal.lines.isEmpty());
    // The search finds Holder at home; its factory then asks for Repository, found at root. Hence
    // "build root" comes before "build holder".
    Holder& holder = foundation::Scope::of(leaf).get<Holder>();
    QCOMPARE(&foundation::Scope::of(page).get<Holder>(), &holder);
    QCOMPARE(holder.repository.name, QStringLiteral("root"));
    QCOMPARE(journal.lines, (QStringList{"build root", "build holder"}));
    QCOMPARE(foundation::Scope::of(leaf).findBuilt<Holder>(), &holder);
    QCOMPARE(foundation::Scope::of(leaf).findOrBuild<Holder>(), &holder);

    // The root does not see what is provided below it.
    QCOMPARE(foundation::Scope::of(&root).findOrBuild<Holder>(), nullptr);
    QCOMPARE(foundation::Scope::of(&root).findBuilt<Holder>(), nullptr);
    QVERIFY_THROWS_EXCEPTION(foundation::LocatorError, foundation::Scope::of(&root).get<Holder>());
    QWidget orphan;
    QVERIFY_THROWS_EXCEPTION(foundation::LocatorError, foundation::Scope::of(&orphan));

    // A nearer provider of the same type wins for the widgets below it.
    foundation::Scope::attach(page).provide(foundation::Provider::of<Repository>(
        [&](QWidget*) { return std::make_unique<Repository>(journal, "page"); }));
    // The search from leaf now stops at page, while home lies above page and still gets the root's
    // repository.
    QCOMPARE(foundation::Scope::of(leaf).get<Repository>().name, QStringLiteral("page"));
    QCOMPARE(foundation::Scope::of(home).get<Repository>().name, QStringLiteral("root"));
}

void TstDi::scopeEntriesDieWithTheirWidget() {
    Journal journal;
    QWidget root;
    auto* home = new QWidget(&root);
    foundation::Scope::attach(home)
        .provide(foundation::Provider::of<Repository>(
            [&](QWidget*) { return std::make_unique<Repository>(journal, "home"); }))
        .provide(foundation::Provider::of<Holder>([&](QWidget* context) {
            return std::make_unique<Holder>(journal,
                                            foundation::Scope::of(context).get<Repository>());
        }))
        .provide(foundation::Provider::of<Service>(
            [&](QWidget*) { return std::make_unique<Service>(); }));
    // Called only for its effect: it builds the holder and, through the factory, the repository.
    foundation::Scope::of(home).get<Holder>();
    delete home;
    // built repository then holder; the holder is closed, then both die, latest first;
    // the never-used Service was never built
    QCOMPARE(journal.lines, (QStringList{"build home", "build holder", "close holder",
                                         "destroy holder", "destroy home"}));
}

// Widgets need a QApplication, so the guiless variant of this macro would not do.
QTEST_MAIN(TstDi)
#include "tst_di.moc"
