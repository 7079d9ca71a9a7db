// The task sheets as an agent uses them: the filter's date fields and sections, the task
// list as a picker, the sheets following a language switch, the to-do row opening, and
// the calendar's cache when another account signs in.
#include <QApplication>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QListView>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

#include "dashboard/data/repositories/ticket_repository_imp.h"
#include "dashboard/data/repositories/to_do_repository_imp.h"
#include "dashboard/presentation/blocs/task_calendar_cache/task_calendar_cache_bloc.h"
#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/blocs/todo_bloc/todo_bloc.h"
#include "dashboard/presentation/screens/task/my_task_calendar.h"
#include "dashboard/presentation/screens/task/task_creating_form.h"
#include "dashboard/presentation/screens/task/task_information.h"
#include "dashboard/presentation/screens/task/task_updating_form.h"
#include "dashboard/presentation/screens/todo_list/todo_list_screen.h"
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "dashboard/presentation/widgets/list/tasks_calendar/task_calendar_view.h"
#include "dashboard/tests/task_world.h"
#include "foundation/nav/navigator.h"
#include "foundation/store/persisted_state_store.h"
#include "testing/file_scan.h"
#include "testing/shots.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"

using namespace dashboard;
using namespace dashboard::task_testing;
using user_interface::CurrentLanguage;
using user_interface::Language;

namespace {

template <class Dialog>
Dialog* shownDialog() {
    for (QWidget* top : QApplication::topLevelWidgets())
        for (Dialog* d : top->findChildren<Dialog*>())
            if (d->isVisible()) return d;
    return nullptr;
}

void click(QWidget* w) {
    QVERIFY(w);
    QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
}

// A sheet under a navigator (the date dialogs open there), `width` wide.
struct SheetHost {
    QWidget window;
    foundation::Navigator* nav;
    QWidget* page;
    explicit SheetHost(int width = 480) {
        window.resize(width, 900);
        nav = new foundation::Navigator(&window);
        nav->resize(window.size());
        page = new QWidget;
        nav->push(new foundation::PageRoute(page, {u"sheet"_qs}));
        window.show();
        QCoreApplication::processEvents();
    }
    template <class T>
    T* put(T* sheet) {
        sheet->setParent(page);
        sheet->resize(window.size());
        sheet->show();
        QCoreApplication::processEvents();
        return sheet;
    }
};

// Picks `day` in the date field's dialog, or dismisses the dialog when `day` is null.
void pickInField(user_interface::NormalTextField* field, QDate day) {
    click(field->button(u"calendar"_qs));
    user_interface::DatePickerDialog* dialog = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((dialog = shownDialog<user_interface::DatePickerDialog>()), kWait);
    if (day.isValid()) {
        dialog->calendar()->setSelectedDate(day);
        click(dialog->confirmButton());
    } else {
        click(dialog->cancelButton());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!shownDialog<user_interface::DatePickerDialog>(), kWait);
}

QString languageName(Language language) { return language == Language::vi ? u"vi"_qs : u"en"_qs; }

}  // namespace

class TstTaskSheets : public QObject {
    Q_OBJECT

    QTemporaryDir _home;

  private Q_SLOTS:
    void initTestCase() {
        QVERIFY(_home.isValid());
        testing::useHomeBelow(_home.path());
        QLocale::setDefault(QLocale(QLocale::Vietnamese));
        CurrentLanguage::set(Language::vi);
    }
    void cleanup() { CurrentLanguage::set(Language::vi); }

    // Each date field of the filter sets its own key from the confirmed day; a dismissed
    // dialog sets nothing; its clear button drops the key; a picked day bounds the other
    // end of its range by a day.
    void filterDateFieldsSetTheirKeys_data() {
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("how");
        const std::pair<TaskFilter::RangeEnd, const char*> ends[] = {
            {TaskFilter::RangeEnd::completeFrom, "complete_from_date"},
            {TaskFilter::RangeEnd::completeTo, "complete_to_date"},
            {TaskFilter::RangeEnd::exportFrom, "export_from_date"},
            {TaskFilter::RangeEnd::exportTo, "export_to_date"}};
        for (const auto& [end, key] : ends)
            for (const char* how : {"picked", "dismissed", "cleared"})
                QTest::addRow("%s %s", key, how)
                    << int(end) << QString::fromLatin1(key) << QString::fromLatin1(how);
    }
    void filterDateFieldsSetTheirKeys() {
        QFETCH(int, end);
        QFETCH(QString, key);
        QFETCH(QString, how);
        SheetHost host;
        QList<QVariantMap> applied;
        auto* sheet = host.put(
            new TaskFilter({.onApplied = [&](const QVariantMap& m) { applied << m; }}, {}));
        auto* field = sheet->rangeField(TaskFilter::RangeEnd(end));
        QVERIFY(field);
        const QDate day(2026, 12, 10);
        pickInField(field, how == u"dismissed"_qs ? QDate() : day);
        if (how != u"dismissed"_qs) QCOMPARE(field->text(), u"10/12/2026"_qs);
        if (how == u"cleared"_qs) click(field->button(u"clear"_qs));
        if (how == u"picked"_qs) {
            const bool start = end % 2 == 0;
            auto* other = sheet->rangeField(TaskFilter::RangeEnd(start ? end + 1 : end - 1));
            if (start)
                QCOMPARE(other->params().firstDate, day.addDays(1));
            else
                QCOMPARE(other->params().lastDate, day.addDays(-1));
        }
        sheet->apply();
        QCOMPARE(applied.size(), 1);
        if (how == u"picked"_qs)
            QCOMPARE(applied.first(), (QVariantMap{{key, u"2026-12-10"_qs}}));
        else
            QCOMPARE(applied.first(), QVariantMap{});
    }

    // The sections: with both customer rights the band holds the two customer buttons,
    // with one right its icon sits on the section title; the ticket buttons follow their
    // rights; a section's title stays on top while its section scrolls; a chosen store
    // shows before the store list has come. Grabbed in both languages at 800 wide.
    void filterSectionsAndTitles_data() {
        QTest::addColumn<Language>("language");
        QTest::addColumn<bool>("bothCustomerRights");
        QTest::newRow("vi, both customer rights") << Language::vi << true;
        QTest::newRow("en, search only") << Language::en << false;
    }
    void filterSectionsAndTitles() {
        QFETCH(Language, language);
        QFETCH(bool, bothCustomerRights);
        CurrentLanguage::set(language);
        TaskWorld w;
        auth::PermissionsChecker can;
        can.listCustomer = true;
        can.createCustomer = bothCustomerRights;
        can.listTicket = true;
        can.createTicket = bothCustomerRights;
        TaskItemsBloc items(w.repository);
        items.add(GetTaskItemsEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(items.is<TaskItemsLoaded>(), kWait);
        QStringList opened;
        SheetHost host(800);
        auto* sheet = host.put(
            new TaskFilter({.taskItems = &items,
                            .permissions = [&] { return can; },
                            .pickCustomer =
                                [&](QWidget*, std::function<void(const core::Customer&)> done) {
                                    opened << u"customers"_qs;
                                    core::Customer c;
                                    c.id = 7007;
                                    c.name = u"Nguyễn Văn An"_qs;
                                    c.phone = {u"0901234567"_qs};
                                    done(c);
                                }},
                           {{u"id_store"_qs, 4}, {u"ids_status"_qs, QVariantList{1}}}));
        if (bothCustomerRights) {
            QVERIFY(qobject_cast<user_interface::SameColorIconButton*>(sheet->customerPick()));
            QVERIFY(qobject_cast<user_interface::SameColorIconButton*>(sheet->customerCreate()));
        } else {
            QVERIFY(qobject_cast<user_interface::MyIconButton*>(sheet->customerPick()));
            QVERIFY(!sheet->customerCreate());
        }
        QCOMPARE(sheet->ticketCreate()->isVisible(), bothCustomerRights);
        QVERIFY(sheet->ticketPick()->isVisible());
        QVERIFY(sheet->customerPick()->isVisible());
        click(sheet->customerPick());
        QCOMPARE(opened, QStringList{u"customers"_qs});
        QCOMPARE(sheet->values().customer->id, qint64(7007));
        // The store chosen earlier shows though no store list is at hand.
        QTRY_COMPARE_WITH_TIMEOUT(sheet->storeField()->comboBox()->currentText(), u"#4"_qs, kWait);
        const auto& t = ModuleLocalization::forLanguage(language);
        QCOMPARE(sheet->applyButton()->params().label, t.apply);
        QCOMPARE(sheet->resetButton()->params().label, t.reset);
        QVERIFY(sheet->resetButton()->outlined());
        QTest::qWait(50);
        QVERIFY(host.window.grab().save(
            ::testing::shotPath(u"task_filter_%1.png"_qs.arg(languageName(language)))));

        // Scrolled into the task section: its title stands at the top of the view.
        auto* bar = sheet->scrollArea()->verticalScrollBar();
        const auto headers = sheet->sectionHeaders();
        QCOMPARE(headers.size(), 3);
        QCOMPARE(headers[1]->titleView()->text(), t.taskInformation);
        auto* section = sheet->findChild<QWidget*>(u"FilterTaskSection"_qs);
        bar->setValue(section->y() + 200);
        QTRY_COMPARE_WITH_TIMEOUT(headers[1]->y(), 0, kWait);
        QVERIFY(headers[1]->isVisible());
        QVERIFY(host.window.grab().save(
            ::testing::shotPath(u"task_filter_scrolled_%1.png"_qs.arg(languageName(language)))));
    }

    // The work-hour boxes exclude each other; the ticket buttons follow the rights; Apply
    // hands back the map, which a sheet opened on it hands back unchanged; Reset hands
    // back an empty one; each closes the sheet.
    void filterBoxesApplyAgainAndReset() {
        auth::PermissionsChecker can;
        can.listTicket = true;
        QList<QVariantMap> applied;
        int closes = 0;
        TaskFilter::Deps deps{.permissions = [&] { return can; },
                              .pickTicket =
                                  [&](QWidget*, std::function<void(const core::Ticket&)> done) {
                                      core::Ticket t = ticketOf(88002);
                                      t.info.name = u"Đổi trả hàng"_qs;
                                      done(t);
                                  },
                              .onApplied = [&](const QVariantMap& m) { applied << m; },
                              .onClose = [&] { ++closes; }};
        SheetHost host;
        auto* sheet = host.put(new TaskFilter(deps, {}));
        QVERIFY(sheet->ticketPick()->isVisible());
        QVERIFY(!sheet->ticketCreate()->isVisible());
        QVERIFY(!sheet->customerPick() && !sheet->customerCreate());
        click(sheet->ticketPick());
        sheet->overtimeBox()->click();
        sheet->standardBox()->click();
        QVERIFY(!sheet->overtimeBox()->isChecked() && sheet->standardBox()->isChecked());
        pickInField(sheet->rangeField(TaskFilter::RangeEnd::completeTo), QDate(2026, 12, 20));
        click(sheet->applyButton());
        QCOMPARE(applied.size(), 1);
        const QVariantMap first = applied.first();
        QCOMPARE(first.value(u"work_hour"_qs).toInt(), 0);
        QCOMPARE(first.value(u"feedback_related"_qs).toLongLong(), qint64(88002));
        QCOMPARE(first.value(u"complete_to_date"_qs).toString(), u"2026-12-20"_qs);
        delete sheet;
        auto* again = host.put(new TaskFilter(deps, first));
        QVERIFY(again->standardBox()->isChecked());
        QTRY_COMPARE_WITH_TIMEOUT(again->rangeField(TaskFilter::RangeEnd::completeTo)->text(),
                                  u"20/12/2026"_qs, kWait);
        again->standardBox()->click();  // unticking the box of the value drops the key
        QVERIFY(!again->values().workHour);
        again->standardBox()->click();
        click(again->applyButton());
        QCOMPARE(applied.last(), first);
        click(again->resetButton());
        QCOMPARE(applied.last(), QVariantMap{});
        QCOMPARE(closes, 3);
    }

    // Without a store list at hand the sheet asks for it and says the chosen store is on
    // its way until the list names it; a store the loaded list no longer offers shows by its
    // number. The choice stays either way.
    void filterAsksForTheStoreList() {
        TaskWorld w;
        TicketRepositoryImp tickets{core::ApiSource{w.world.http()}};
        TicketItemsBloc ticketItems(tickets);
        SheetHost host;
        auto* sheet =
            host.put(new TaskFilter({.ticketItems = &ticketItems}, {{u"id_store"_qs, 32}}));
        const auto& t = ModuleLocalization::forLanguage(user_interface::Language::vi);
        QCOMPARE(sheet->storeField()->comboBox()->currentText(), t.loadingStore);
        QTRY_COMPARE_WITH_TIMEOUT(sheet->storeField()->comboBox()->currentText(),
                                  u"Chi nhánh Hà Nội"_qs, kWait);
        QCOMPARE(w.world.backend().requestsTo(u"/apiv2/feedback/get-stores"_qs).size(), 1);
        QCOMPARE(sheet->values().store, qint64(32));
        delete sheet;

        auto* gone =
            host.put(new TaskFilter({.ticketItems = &ticketItems}, {{u"id_store"_qs, 99}}));
        QCOMPARE(gone->storeField()->comboBox()->currentText(), u"#99"_qs);
        QCOMPARE(gone->values().store, qint64(99));
    }

    // A field that takes the focus below the visible part of a form is scrolled up into
    // view, with its label.
    void focusedFieldComesIntoView() {
        SheetHost host;
        host.window.resize(480, 420);
        host.nav->resize(host.window.size());
        auto* sheet = host.put(new TaskFilter({}, {}));
        auto* content = sheet->findChild<user_interface::NormalTextField*>(u"FilterContent"_qs);
        QWidget* viewport = sheet->scrollArea()->viewport();
        const auto visible = [&] {
            const QRect r(content->mapTo(viewport, QPoint(0, 0)), content->size());
            return viewport->rect().contains(r);
        };
        QTRY_VERIFY_WITH_TIMEOUT(content->input(), kWait);
        QVERIFY(!visible());
        content->input()->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY_WITH_TIMEOUT(visible(), kWait);
        QVERIFY(sheet->scrollArea()->verticalScrollBar()->value() > 0);
    }

    // Picker mode: a tap anywhere on a card, its status chip included, hands back that
    // card's task and opens nothing.
    void pickerHandsBackTheTappedTask() {
        TaskWorld w;
        QList<qint64> picked;
        const core::Task first = taskOf(7001, "Gọi lại khách", 42);
        auto* list = w.open({.tasks = {first, taskOf(7002, "Kiểm tra kho")},
                             .onPicked = [&](const core::Task& t) { picked << t.id; }});
        QVERIFY(list->pickerMode());
        QTRY_COMPARE_WITH_TIMEOUT(list->model().size(), 2, kWait);
        const QRect row0 = list->view()->visualRect(list->view()->model()->index(0, 0));
        const auto l = list->delegate()->layout(row0, first);
        QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, l.status.center());
        QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, l.bar.center());
        const QRect row1 = list->view()->visualRect(list->view()->model()->index(1, 0));
        QTest::mouseClick(list->view()->viewport(), Qt::LeftButton, {}, row1.center());
        QCOMPARE(picked, (QList<qint64>{7001, 7001, 7002}));
        QVERIFY(w.opened.isEmpty());
    }

    // An open sheet takes the new language at once, keeping what was typed.
    void languageSwitchRelabelsOpenSheets_data() {
        QTest::addColumn<QString>("sheet");
        QTest::newRow("detail") << u"detail"_qs;
        QTest::newRow("processing") << u"processing"_qs;
        QTest::newRow("creation") << u"creation"_qs;
        QTest::newRow("filter") << u"filter"_qs;
    }
    void languageSwitchRelabelsOpenSheets() {
        QFETCH(QString, sheet);
        TaskWorld w;
        const auto& vi = ModuleLocalization::forLanguage(Language::vi);
        const auto& en = ModuleLocalization::forLanguage(Language::en);
        core::Task task = taskOf(95001, "Gọi lại khách");
        task.info.solution = u"Đã gọi"_qs;
        SheetHost host;
        // A shown label (a title, a heading, a field's label) or button reads `text`.
        const auto shows = [&](const QString& text) {
            for (auto* l : host.window.findChildren<QLabel*>())
                if (l->isVisible() && l->text().contains(text)) return true;
            for (auto* b : host.window.findChildren<user_interface::BoxButton*>())
                if (b->isVisible() && b->params().label == text) return true;
            return false;
        };
        QString viText, enText;
        QString typedName;
        if (sheet == u"detail"_qs) {
            host.put(new TaskInformation({}, task));
            viText = vi.solution;
            enText = en.solution;
        } else if (sheet == u"processing"_qs) {
            host.put(new TaskUpdating({.repository = &w.repository}, task));
            typedName = u"TaskSolution"_qs;
            viText = vi.update + u" #95001"_qs;
            enText = en.update + u" #95001"_qs;
        } else if (sheet == u"creation"_qs) {
            host.put(new TaskCreating({.repository = &w.repository}, {}));
            typedName = u"TaskName"_qs;
            viText = vi.taskInformation;
            enText = en.taskInformation;
        } else {
            host.put(new TaskFilter({}, {}));
            typedName = u"FilterContent"_qs;
            viText = vi.customerInformation;
            enText = en.customerInformation;
        }
        const auto typed = [&] {
            return host.window.findChild<user_interface::NormalTextField*>(typedName);
        };
        QTRY_VERIFY_WITH_TIMEOUT(shows(viText), kWait);
        if (!typedName.isEmpty()) {
            QTRY_VERIFY_WITH_TIMEOUT(typed() && typed()->input(), kWait);
            typed()->input()->setFocus();
            QTest::keyClicks(typed()->input(), u"giao gap"_qs);
            QCOMPARE(typed()->text(), u"giao gap"_qs);
        }
        CurrentLanguage::set(Language::en);
        QTRY_VERIFY_WITH_TIMEOUT(shows(enText), kWait);
        QVERIFY(!shows(viText));
        // The filter builds its fields again: the new one holds the same text.
        if (!typedName.isEmpty()) QTRY_COMPARE_WITH_TIMEOUT(typed()->text(), u"giao gap"_qs, kWait);
    }

    // A to-do row opens over 400 ms from nothing to its full height, and stays there.
    void todoRowOpensToFullHeight() {
        TaskWorld w;
        ToDoRepositoryImp repository(core::ApiSource{w.world.http()});
        TodoBloc bloc(repository);
        w.host.resize(480, 900);
        auto* box = new TodoListScreen(bloc, &w.host);
        box->resize(480, 700);
        w.host.show();
        box->show();
        QTRY_VERIFY_WITH_TIMEOUT(box->rowCount() > 2, kWait);
        TodoDetail* row = box->row(1);
        QTest::mouseClick(row->typeChip(), Qt::LeftButton);
        QVERIFY(row->expandedPart());
        QVERIFY(row->growth());
        QCOMPARE(row->growth()->duration(), 400);
        QTest::qWait(150);
        const int midway = row->expandedPart()->height();
        QTRY_VERIFY_WITH_TIMEOUT(!row->growth(), kWait);
        QWidget* more = row->expandedPart();
        QCOMPARE(more->maximumHeight(), QWIDGETSIZE_MAX);
        const int full = more->layout()->totalHeightForWidth(more->width());
        QVERIFY(full > 0);
        QTRY_COMPARE_WITH_TIMEOUT(more->height(), full, kWait);
        QVERIFY2(midway < full, qPrintable(QStringLiteral("%1 of %2").arg(midway).arg(full)));
        // Closing drops the part at once.
        QTest::mouseClick(row->typeChip(), Qt::LeftButton);
        QVERIFY(!row->expandedPart());
        // The number takes only its own width; the chip and the content share the rest 2 : 3.
        const int chip = row->typeChip()->width(), content = row->contentLabel()->width();
        QVERIFY2(std::abs(chip * 3 - content * 2) <= 12,
                 qPrintable(QStringLiteral("%1 : %2").arg(chip).arg(content)));
        const int numberWidth = QFontMetrics(row->typeChip()->font()).horizontalAdvance(u"2. "_qs);
        QVERIFY2(row->typeChip()->x() <= numberWidth + 16,
                 qPrintable(QStringLiteral("chip at %1").arg(row->typeChip()->x())));
    }

    // The calendar across accounts: what one agent's calendar kept shows to that agent
    // at once (also while the next load fails), never to another agent signing in on
    // this computer.
    void calendarCacheAcrossAccounts() {
        foundation::PersistedStateStore::instance().remove(TaskCalendarCacheBloc::kTypeName);
        TaskWorld w;
        QString account = u"2001@crm.hoasen.vn"_qs;
        TaskCalendarCacheBloc cache([&] { return account; });
        const auto openCalendar = [&] {
            auto* screen = new MyTaskCalendar(
                {.repository = &w.repository, .cache = &cache, .app = &w.app}, &w.host);
            w.host.resize(480, 900);
            screen->resize(w.host.size());
            w.host.show();
            screen->show();
            return screen;
        };
        auto* first = openCalendar();
        QTRY_VERIFY_WITH_TIMEOUT(!first->loading() && !first->entries().empty(), kWait);
        const auto kept = first->entries();
        QTRY_COMPARE_WITH_TIMEOUT(cache.data().tasks, kept, kWait);
        delete first;

        // The server fails from now on.
        w.world.backend().routeHandler(
            "POST", u"/apiv2/v2/task/calendar"_qs, [](const testing::RecordedRequest&) {
                return testing::FakeReply::json(R"({"message":"lỗi"})", 500);
            });
        auto* again = openCalendar();
        QCOMPARE(again->entries(), kept);
        QTRY_VERIFY_WITH_TIMEOUT(!again->loading(), kWait);
        QCOMPARE(again->entries(), kept);
        delete again;

        account = u"2002@crm.hoasen.vn"_qs;
        auto* other = openCalendar();
        QVERIFY(other->entries().empty());
        QTRY_VERIFY_WITH_TIMEOUT(!other->loading(), kWait);
        QVERIFY(other->entries().empty());
        QVERIFY(other->calendar()->source().entries().empty());
        delete other;
    }
};

QTEST_MAIN(TstTaskSheets)
#include "tst_task_sheets.moc"
