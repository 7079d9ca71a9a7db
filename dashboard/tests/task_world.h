/*
 * `TaskWorld::open` shows a Tasks list whose actions all end in `note`, which writes to `opened`
 * in the order of the taps. Rights and the agent's id reach the list through callbacks, so a test
 * can change `can` or `me` after opening. `ticketOf` and `taskOf` build small records for the
 * tests.
 */
#pragma once

// The task screens' test world: the fake backend behind a real task repository, the app
// bus, the agent's rights and a host window; a list opened in it notes what its taps open.
#include <QStringList>
#include <QWidget>

#include "core/presentation/blocs/app_bloc.h"
#include "dashboard/data/repositories/task_repository_imp.h"
#include "dashboard/presentation/widgets/list/tasks.h"
#include "testing/api_world.h"
#include "user_interface/presentation/localization/language.h"

namespace dashboard::task_testing {

inline constexpr int kWait = 10000;
inline const QString kIndex = QStringLiteral("/apiv2/v2/task/index");

// Sets these four rights only; other fields keep the defaults of PermissionsChecker.
inline auth::PermissionsChecker everything() {
    auth::PermissionsChecker c;
    c.viewTask = c.updateTask = c.createTask = c.listTask = true;
    return c;
}

struct TaskWorld {
    // Declared ahead of the repository, which is built from its HTTP client. `host` comes last and
    // so is destroyed first, taking its list with it while the repository and bus still exist.
    testing::ApiWorld world;
    TaskRepositoryImp repository{core::ApiSource{world.http()}};
    core::AppBloc app;
    auth::PermissionsChecker can = everything();
    qint64 me = -1;
    QStringList opened;  // "detail 95001", "update 95001", "user 7", "create 0"
    QWidget host;

    Tasks* open(Tasks::Params params = {},
                user_interface::Language language = user_interface::Language::vi) {
        user_interface::pinLanguage(&host, language);
        // A creation without a ticket is noted as "create 0".
        TaskListActions actions{
            .openDetail = [this](QWidget*, const core::Task& t) { note("detail", t.id); },
            .showUpdating = [this](QWidget*, const core::Task& t) { note("update", t.id); },
            .showCreating =
                [this](QWidget*, std::optional<core::Ticket> t) { note("create", t ? t->id : 0); },
            .openUser = [this](QWidget*, const core::User& u) { note("user", u.id); }};
        // The host owns the list as its parent.
        auto* list = new Tasks({.repository = &repository,
                                .app = &app,
                                .permissions = [this] { return can; },
                                .myId = [this] { return me; },
                                .actions = actions},
                               std::move(params), &host);
        host.resize(480, 900);
        // No layout manages the list, so it is sized to the host by hand.
        list->resize(host.size());
        host.show();
        list->show();
        return list;
    }
    void note(const char* what, qint64 id) {
        opened << QString::fromLatin1(what) + QLatin1Char(' ') + QString::number(id);
    }
    // Counts requests, not distinct pages: a page asked for twice counts as two.
    int pagesAsked() { return int(world.backend().requestsTo(kIndex).size()); }
};

inline core::Ticket ticketOf(qint64 id) {
    core::Ticket t;
    t.id = id;
    return t;
}

// The solver's name stays the same whatever `solver` is, so tell solvers apart by id. `name` is
// read as UTF-8.
inline core::Task taskOf(qint64 id, const char* name, qint64 solver = 3) {
    core::Task t;
    t.id = id;
    t.info.name = QString::fromUtf8(name);
    t.info.status.id = 1;
    t.info.status.name = QStringLiteral("Mới");
    t.users.solver.id = solver;
    t.users.solver.fullName = QStringLiteral("Nguyễn Thị Hoa");
    return t;
}

}  // namespace dashboard::task_testing
