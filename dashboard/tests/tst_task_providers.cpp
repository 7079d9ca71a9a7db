// The task holders as a screen finds them above it, and the sign-out reset that
// empties those that were built and removes the stored calendar cache.
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"
#include "dashboard/task_providers.h"
#include "foundation/di/scope.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/file_scan.h"

using namespace dashboard;

// The stored state goes below a temporary directory held as a member, so it lasts through the
// slots that use it.
class TstTaskProviders : public QObject {
    Q_OBJECT

    QTemporaryDir _home;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        // The home is redirected before the store is reset, so what the test writes lands in the
        // temporary directory.
        testing::useHomeBelow(_home.path());
        foundation::PersistedStateStore::resetForTests();
    }

    // Runs the reset twice through a child's scope: first with no holder built, then with all
    // three built.
    void holdersAndSignOutReset() {
        QWidget root;
        auto& scope = foundation::Scope::attach(&root);
        scope.provide(taskRepositoryProviders()).provide(taskBlocProviders());
        QWidget child(&root);
        auto& below = foundation::Scope::of(&child);

        // An earlier run's calendar, never opened in this one, goes at sign-out too.
        foundation::PersistedStateStore::instance().write(
            TaskCalendarCacheBloc::kTypeName,
            boost::json::object{{"tasks", boost::json::array{}},
                                {"startDate", "2025-05-01T00:00:00.000"}});
        resetTaskHolders(below);
        // Asks isBuilt, since fetching a holder would build it and defeat the check.
        QVERIFY(!scope.isBuilt<TodoBloc>());
        QVERIFY(!scope.isBuilt<TaskItemsBloc>());
        QVERIFY(!scope.isBuilt<TaskCalendarCacheBloc>());
        QVERIFY(
            !foundation::PersistedStateStore::instance().read(TaskCalendarCacheBloc::kTypeName));

        // This reference is read again after the second reset, so that reset must empty the holder
        // in place, not replace it.
        auto& cache = below.get<TaskCalendarCacheBloc>();
        // One default entry makes the list non-empty, so the empty array read at the end shows
        // that the reset cleared it.
        cache.add(SaveTaskCalendarStateEvent{
            {TaskCalendar{}}, QDateTime::currentDateTime(), QDateTime::currentDateTime()});
        QTRY_VERIFY(cache.is<TaskCalendarCacheLoaded>());
        QVERIFY(cache.data().account.isEmpty());  // nobody signed in here
        QVERIFY(below.findOrBuild<TodoBloc>() && below.findOrBuild<TaskItemsBloc>());

        resetTaskHolders(below);
        QTRY_VERIFY(cache.is<TaskCalendarCacheInitial>());
        // Writes the state out now, so the read below need not wait for a later save.
        cache.flushState();
        const auto stored =
            foundation::PersistedStateStore::instance().read(TaskCalendarCacheBloc::kTypeName);
        // Unlike after the first reset, a record exists here: the built holder has stored its
        // emptied state, with zero tasks.
        QVERIFY(stored && stored->at("tasks").as_array().empty());
    }
};

QTEST_MAIN(TstTaskProviders)
#include "tst_task_providers.moc"
