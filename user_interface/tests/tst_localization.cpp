/*
 * Tests the localization tables and what depends on the current language. Each table is wrapped in
 * a deferred check that lists its faults, and chosen texts are compared word for word in both
 * languages. Further tests cover how a locale name picks a table, how a language change reaches
 * listeners, and how a language pinned on a widget overrides the app's for its subtree. The last
 * two run the file picker's start folder, labels and open dialog. The current language is
 * process-wide state, so it is set back to Vietnamese before each test.
 */
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <functional>
#include <stdexcept>

#include "user_interface/presentation/localization/app_strings.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/localization/menu_strings.h"
#include "user_interface/presentation/localization/notifications_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/utils/open_file_dialog.h"

using namespace user_interface;
using namespace Qt::StringLiterals;

namespace {

// The %1, %2 ... markers of a pattern row, sorted.
QStringList markers(const QString& text) {
    // Sorting lets a translation place its values in another order: "%2 of %1" and "%1 of %2" both
    // give %1, %2. Repeats are kept, so a marker used twice in one language and once in the other
    // still counts as a difference.
    QStringList found;
    auto it = QRegularExpression(u"%\\d"_s).globalMatch(text);
    while (it.hasNext()) found << it.next().captured();
    found.sort();
    return found;
}

// One table's name paired with its check. The std::function hides the table's type, so checks for
// unrelated string classes fit in one vector.
struct TableCheck {
    QString table;
    std::function<QStringList()> problems;
};

// Walks every row of a table generically and lists what is wrong with it.
template <class Table>
TableCheck check(const QString& name, const QString& enId, const QString& viId) {
    // Captures by value because the parameters are references and the closure outlives this call
    // inside the static list. The tables are not read until problems() is called.
    return {name, [=] {
                QStringList problems;
                const auto& en = Table::en();
                const auto& written = Table::vietnameseAsWritten();
                const auto& vi = Table::vi();
                const auto pending = Table::pendingVietnamese();
                // The ids differ between tables, "en" in most but "en_US" in one, so the caller
                // passes the expected pair.
                if (en.id != enId || vi.id != viId)
                    problems << u"id is %1 / %2"_s.arg(en.id, vi.id);
                if (en.isVietnamese() || !vi.isVietnamese()) problems << u"language flags"_s;
                QStringList keys;
                // A row pairs a key with a pointer to member, so the same row reads its text from
                // the English, the as-written and the on-screen table alike.
                for (const auto& row : Table::rows()) {
                    const auto key = QString::fromLatin1(row.key);
                    keys << key;
                    if ((en.*row.member).isEmpty()) problems << key + u": no English"_s;
                    // A pending row may lack its Vietnamese, but then it must be empty. Once a
                    // translation is written, the row fails until its key leaves the pending list,
                    // which keeps that list from going stale.
                    const bool waiting = pending.contains(key);
                    if (!waiting && (written.*row.member).isEmpty())
                        problems << key + u": no Vietnamese"_s;
                    if (waiting && !(written.*row.member).isEmpty())
                        problems << key + u": has its Vietnamese, drop it from the pending list"_s;
                    // Applies to pending rows too: even where the written Vietnamese is empty, the
                    // table used on screen must hold some text.
                    if ((vi.*row.member).isEmpty())
                        problems << key + u": empty on screen in Vietnamese"_s;
                    // Pending rows are exempt because an empty text has no markers: English "%1"
                    // would give one marker against none.
                    if (markers(en.*row.member) != markers(written.*row.member) && !waiting)
                        problems << key + u": the two languages fill different values"_s;
                }
                // Catches a pending key that was misspelled or whose row was renamed or removed,
                // which the loop above would never meet.
                for (const auto& key : pending) {
                    if (!keys.contains(key)) problems << key + u": pending but no such row"_s;
                }
                return problems;
            }};
}

}  // namespace

class TstLocalization : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test calls this before each test function and again for each of its data rows, so a test
    // that ends in English does not affect the next one.
    void init() { CurrentLanguage::set(Language::vi); }

    void tablesComplete_data() {
        QTest::addColumn<int>("index");
        // Only the index goes through the data table, since int needs no metatype registration.
        // tables() returns the same static list each time, so the index still names the same entry
        // in the test.
        for (int i = 0; i < int(tables().size()); ++i)
            QTest::newRow(qPrintable(tables()[i].table)) << i;
    }
    void tablesComplete() {
        QFETCH(int, index);
        const auto problems = tables()[index].problems();
        // Joins the problems so that one failing run names all the faulty rows of a table, not
        // just the first.
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u"; "_s)));
    }

    void exactRows_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("vietnamese");
        QTest::addColumn<QString>("expectedEnglish");
        QTest::addColumn<QString>("expectedVietnamese");
        // Takes the two actual texts first, then the two expected ones. They are evaluated while
        // the data is built, before init() runs, so rows must come from en() and vi() explicitly
        // and not from the current language.
        auto row = [](const char* name, const QString& en, const QString& vi, const QString& wantEn,
                      const QString& wantVi) {
            QTest::newRow(name) << en << vi << wantEn << wantVi;
        };
        const auto& dEn = DashboardStrings::en();
        const auto& dVi = DashboardStrings::vi();
        const auto& cEn = CallingStrings::en();
        const auto& cVi = CallingStrings::vi();
        const auto& chEn = ChattingStrings::en();
        const auto& chVi = ChattingStrings::vi();
        // The Vietnamese of these two rows was swapped as first written; the summary
        // panel's tabs read "theo sales" for sales and "theo qty" for quantity.
        row("calling top by sales", cEn.topSkusBySales, cVi.topSkusBySales, u"Top SKUs by sales"_s,
            u"Top SKU theo sales"_s);
        row("calling top by quantity", cEn.topSkusByQuantity, cVi.topSkusByQuantity,
            u"Top SKUs by quantity"_s, u"Top SKU theo qty"_s);
        row("dashboard top by sales", dEn.topSkusBySales, dVi.topSkusBySales,
            u"Top SKUs by sales"_s, u"Top SKU theo sales"_s);
        row("dashboard top by quantity", dEn.topSkusByQuantity, dVi.topSkusByQuantity,
            u"Top SKUs by quantity"_s, u"Top SKU theo qty"_s);
        row("tasks not completed", dEn.tasksNotCompleted(u"3"_s), dVi.tasksNotCompleted(u"3"_s),
            u"3 task(s) not completed"_s, u"Chưa hoàn thành 3 công việc"_s);
        // The first value is itself a row of the same table. In Vietnamese the pattern already
        // brings "Đã", so checkedOut supplies only "ra ngoài".
        row("check-out line", dEn.checkInLine(dEn.checkedOut, u"09:05"_s, u"05/05/2024"_s),
            dVi.checkInLine(dVi.checkedOut, u"09:05"_s, u"05/05/2024"_s),
            u"Checked out at 09:05 on 05/05/2024"_s, u"Đã ra ngoài lúc 09:05 05/05/2024"_s);
        row("no ticket in preset", dEn.noTicketFoundIn(u"Mới"_s), dVi.noTicketFoundIn(u"Mới"_s),
            u"No ticket was found in \"Mới\""_s, u"Không tìm thấy yêu cầu nào trong mục \"Mới\""_s);
        // Values that look like markers must come out untouched. Filling "%1 at %2 on %3" by
        // chained arg() calls would give "%2 at %2 on %3", then "%3 at %3 on %3", and finally "x
        // at x on x".
        row("value with markers", dEn.checkInLine(u"%2"_s, u"%3"_s, u"x"_s),
            dVi.checkInLine(u"%2"_s, u"%3"_s, u"x"_s), u"%2 at %3 on x"_s, u"Đã %2 lúc %3 x"_s);
        row("who updated", chEn.whoUpdated(u"An"_s), chVi.whoUpdated(u"An"_s), u"An updated"_s,
            u"An đã cập nhật"_s);
        row("chat cancel", chEn.cancel, chVi.cancel, u"Cancel"_s, u"Hủy bỏ"_s);
        row("chat cancel short", chEn.cancelShort, chVi.cancelShort, u"Cancel"_s, u"Hủy"_s);
        // This "Huỷ" carries its tone mark on the y, while the chat and kit rows have "Hủy" with
        // it on the u. The comparison is by code unit, so the spellings are not interchangeable.
        row("auth cancel", AuthStrings::en().cancel, AuthStrings::vi().cancel, u"Cancel"_s,
            u"Huỷ bỏ"_s);
        row("kit cancel", UserInterfaceStrings::en().cancel, UserInterfaceStrings::vi().cancel,
            u"Cancel"_s, u"Hủy"_s);
        // The Vietnamese text is the bare protocol name, with no sentence around it.
        row("switchboard active", UserInterfaceStrings::en().switchboardActive(u"WSS"_s),
            UserInterfaceStrings::vi().switchboardActive(u"WSS"_s),
            u"Switchboard is active with the WSS protocol"_s, u"WSS"_s);
        // Joined with a bar to check two rows at once. English uses one text for both, but
        // Vietnamese has a long and a short form, so the rows cannot be merged.
        row("calling missed call", cEn.missedCall + u'|' + cEn.missedCallShort,
            cVi.missedCall + u'|' + cVi.missedCallShort, u"Missed call|Missed call"_s,
            u"Cuộc gọi bị nhỡ|Gọi nhỡ"_s);
        // The colon and trailing space belong to the Vietnamese text only.
        row("latest order, calling copy", cEn.latestOrderDetails, cVi.latestOrderDetails,
            u"Latest order details"_s, u"Chi tiết đơn hàng gần nhất: "_s);
        row("dashboard request", dEn.request, dVi.request, u"Request"_s, u"Yêu cầu"_s);
        // Same Vietnamese as the dashboard's row, but "Ticket" instead of "Request" in English, so
        // the tables cannot share one row.
        row("shell request", AppStrings::en().request, AppStrings::vi().request, u"Ticket"_s,
            u"Yêu cầu"_s);
        row("menu images loaded", MenuStrings::en().imagesLoaded(u"4"_s, u"1"_s),
            MenuStrings::vi().imagesLoaded(u"4"_s, u"1"_s),
            u"Successfully loaded 4 images and failed 1 images."_s,
            u"Đã tải thành công 4 ảnh và thất bại 1 ảnh."_s);
        row("auth expired session", AuthStrings::en().sessionExpired,
            AuthStrings::vi().sessionExpired, u"Login session has expired. Please log in again."_s,
            u"Phiên đăng nhập đã hết hạn. Vui lòng đăng nhập lại."_s);
        // The last rows that waited for their Vietnamese have it.
        row("discount", cEn.discountLabel, cVi.discountLabel, u"Discount: "_s, u"Giảm giá: "_s);
    }
    void exactRows() {
        QFETCH(QString, english);
        QFETCH(QString, vietnamese);
        QFETCH(QString, expectedEnglish);
        QFETCH(QString, expectedVietnamese);
        QCOMPARE(english, expectedEnglish);
        QCOMPARE(vietnamese, expectedVietnamese);
    }

    void localeNames_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<bool>("vietnamese");
        QTest::newRow("vi") << u"vi"_s << true;
        QTest::newRow("vi_VN") << u"vi_VN"_s << true;
        // Both separators are accepted, and the "EN-us" row below shows that letter case does not
        // matter.
        QTest::newRow("vi-VN") << u"vi-VN"_s << true;
        QTest::newRow("en") << u"en"_s << false;
        QTest::newRow("en_GB") << u"en_GB"_s << false;
        QTest::newRow("EN-us") << u"EN-us"_s << false;
    }
    void localeNames() {
        QFETCH(QString, locale);
        QFETCH(bool, vietnamese);
        QVERIFY(isSupportedLocale(locale));
        QCOMPARE(languageForLocale(locale), vietnamese ? Language::vi : Language::en);
        // Compares addresses: lookup() must hand out the shared table itself, not an equal copy.
        QCOMPARE(&chatting::ModuleLocalization::lookup(locale),
                 vietnamese ? &ChattingStrings::vi() : &ChattingStrings::en());
        QCOMPARE(pelm::AppLocalization::lookup(locale).isVietnamese(), vietnamese);
    }

    void unsupportedLocaleFails() {
        QVERIFY(!isSupportedLocale(u"fr"_s));
        // Begins with "vi" but is another code, so matching on the first two letters would be
        // wrong.
        QVERIFY(!isSupportedLocale(u"vie"_s));
        // Runs a lookup and returns the text of its std::invalid_argument, or an empty string if
        // nothing was thrown. An empty string fails the startsWith() checks below, so a lookup
        // that succeeds fails the test as well.
        auto failure = [](auto lookup) {
            try {
                lookup();
            } catch (const std::invalid_argument& error) {
                return QString::fromUtf8(error.what());
            }
            return QString();
        };
        const auto module = failure([] { dashboard::ModuleLocalization::lookup(u"fr"_s); });
        QVERIFY2(module.startsWith(
                     u"ModuleLocalizationImp.delegate failed to load unsupported locale \"fr\""_s),
                 qPrintable(module));
        // The message must quote the locale as it was passed, region included, not cut down to
        // "fr".
        const auto shell = failure([] { pelm::AppLocalization::lookup(u"fr_FR"_s); });
        QVERIFY2(shell.startsWith(
                     u"AppLocalizationImp.delegate failed to load unsupported locale \"fr_FR\""_s),
                 qPrintable(shell));
    }

    void followsCurrentLanguage() {
        QWidget screen;
        QCOMPARE(CurrentLanguage::get(), Language::vi);
        QCOMPARE(&chatting::ModuleLocalization::of(&screen), &ChattingStrings::vi());
        QCOMPARE(&pelm::AppLocalization::of(), &AppStrings::vi());

        QSignalSpy changed(&CurrentLanguage::instance(), &CurrentLanguage::languageChanged);
        int rerendered = 0;
        QString shown;
        // The listener reads its text through of(), so the check on "Logout" also proves that the
        // new language is already in force when listeners are called.
        CurrentLanguage::listen(&screen, [&](Language) {
            ++rerendered;
            shown = menu::ModuleLocalization::of(&screen).logout;
        });
        CurrentLanguage::set(Language::en);
        CurrentLanguage::set(Language::en);  // no change, no signal
        QCOMPARE(changed.count(), 1);
        QCOMPARE(rerendered, 1);
        QCOMPARE(shown, u"Logout"_s);
        QCOMPARE(&core::ModuleLocalization::of(&screen), &CoreStrings::en());
        // Every table follows, the same object on every call.
        QCOMPARE(&dashboard::ModuleLocalization::of(), &dashboard::ModuleLocalization::of(&screen));
        QCOMPARE(notifications::ModuleLocalization::of(&screen).readAll, u"Read all"_s);

        // The same listener must run again on the way back; it was registered only once.
        CurrentLanguage::set(Language::vi);
        QCOMPARE(shown, u"Đăng xuất"_s);
    }

    void pinnedSubtreeKeepsItsLanguage() {
        QWidget window;
        auto* preview = new QWidget(&window);
        auto* label = new QWidget(preview);
        // The pin sits on the middle widget. The label below it takes English through its parent,
        // while the window above stays with the app's Vietnamese.
        pinLanguage(preview, Language::en);
        QCOMPARE(&auth::ModuleLocalization::of(label), &AuthStrings::en());
        QCOMPARE(&auth::ModuleLocalization::of(&window), &AuthStrings::vi());
        // App and window are now set to opposite languages, so each result below can come from
        // only one source.
        CurrentLanguage::set(Language::en);
        pinLanguage(&window, Language::vi);
        QCOMPARE(user_interface::ModuleLocalization::of(label).id, u"en_US"_s);  // nearest pin wins
        QCOMPARE(user_interface::ModuleLocalization::of(&window).id, u"vi-VN"_s);
        // With its own pin gone, the preview falls back to the window's Vietnamese pin and not to
        // the app's English.
        unpinLanguage(preview);
        QCOMPARE(user_interface::ModuleLocalization::of(label).id, u"vi-VN"_s);
    }

  private:
    // Built on first use and kept for the whole run, so references into it stay valid. It is not a
    // slot, so Qt Test does not run it as a test.
    static const std::vector<TableCheck>& tables() {
        static const std::vector<TableCheck> all = {
            check<AppStrings>(u"pelm"_s, u"en"_s, u"vi"_s),
            check<CoreStrings>(u"core"_s, u"en"_s, u"vi"_s),
            check<AuthStrings>(u"auth"_s, u"en"_s, u"vi"_s),
            check<UserInterfaceStrings>(u"user_interface"_s, u"en_US"_s, u"vi-VN"_s),
            check<CallingStrings>(u"calling"_s, u"en"_s, u"vi"_s),
            check<ChattingStrings>(u"chatting"_s, u"en"_s, u"vi"_s),
            check<DashboardStrings>(u"dashboard"_s, u"en"_s, u"vi"_s),
            check<MenuStrings>(u"menu"_s, u"en"_s, u"vi"_s),
            check<NotificationsStrings>(u"notifications"_s, u"en"_s, u"vi"_s),
        };
        return all;
    }

  private Q_SLOTS:
    // The file picker opens in the user's folder for the kind of file (never the folder
    // the app was started from) and speaks the app's language.
    void filePickerFolderAndLanguage_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("location");
        using K = user_interface::OpenFileDialog::Kind;
        QTest::newRow("picture") << int(K::picture) << int(QStandardPaths::PicturesLocation);
        QTest::newRow("video") << int(K::video) << int(QStandardPaths::MoviesLocation);
        QTest::newRow("document") << int(K::document) << int(QStandardPaths::DocumentsLocation);
    }
    void filePickerFolderAndLanguage() {
        QFETCH(int, kind);
        QFETCH(int, location);
        QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        // On Unix, Qt derives both the home folder and the standard folders from HOME. Pointing it
        // at an empty temporary directory gives a known start without touching the user's own
        // folders.
        qputenv("HOME", home.path().toUtf8());
        const auto k = user_interface::OpenFileDialog::Kind(kind);
        // none of the folders yet: the home folder
        QCOMPARE(user_interface::OpenFileDialog::startFolder(k), QDir::homePath());
        const QString own =
            QStandardPaths::writableLocation(QStandardPaths::StandardLocation(location));
        // writableLocation() only names the folder. Once it exists, startFolder() must switch from
        // the home folder to it.
        QVERIFY(QDir().mkpath(own));
        QCOMPARE(user_interface::OpenFileDialog::startFolder(k), own);
        QVERIFY(user_interface::OpenFileDialog::startFolder(k) != QDir::currentPath());
        // The environment is shared by the whole process, and the label checks below do not need
        // the temporary home.
        qputenv("HOME", oldHome);
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        // The same call gives "Mở" here and "Open" after the switch, so the labels must be worked
        // out from the language at the time of the call.
        QCOMPARE(user_interface::OpenFileDialog::labels().at(3), QStringLiteral("Mở"));
        user_interface::CurrentLanguage::set(user_interface::Language::en);
        QCOMPARE(user_interface::OpenFileDialog::labels().at(3), QStringLiteral("Open"));
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
    }

    // The open dialog itself: its title and the names of its file types are the app's.
    void filePickerDialogTexts_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("vietnamese");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("types");
        using K = user_interface::OpenFileDialog::Kind;
        QTest::newRow("picture vi") << int(K::picture) << true << QString::fromUtf8("Mở")
                                    << QString::fromUtf8("Hình ảnh (*.png *.jpg)");
        QTest::newRow("picture en") << int(K::picture) << false << "Open"
                                    << "Images (*.png *.jpg)";
        QTest::newRow("video vi") << int(K::video) << true << QString::fromUtf8("Mở")
                                  << "Video (*.png *.jpg)";
        QTest::newRow("document vi") << int(K::document) << true << QString::fromUtf8("Mở")
                                     << QString::fromUtf8("Tệp (*.png *.jpg)");
        QTest::newRow("document en") << int(K::document) << false << "Open"
                                     << "Files (*.png *.jpg)";
    }
    void filePickerDialogTexts() {
        QFETCH(int, kind);
        QFETCH(bool, vietnamese);
        QFETCH(QString, title);
        QFETCH(QString, types);
        using user_interface::OpenFileDialog;
        user_interface::CurrentLanguage::set(vietnamese ? user_interface::Language::vi
                                                        : user_interface::Language::en);
        QString shownTitle;
        QStringList shownTypes;
        // chooseOne() blocks in the dialog's own event loop, so the inspection is queued first and
        // runs inside that loop. Capturing by reference works because these locals outlive the
        // call.
        QTimer::singleShot(0, [&] {
            QTRY_VERIFY(qobject_cast<QFileDialog*>(QApplication::activeModalWidget()));
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            shownTitle = dialog->windowTitle();
            // "fileTypeCombo" is the object name inside Qt's own widget dialog. If no such box is
            // found, shownTypes stays empty and the last comparison fails.
            if (auto* box = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo")))
                for (int i = 0; i < box->count(); ++i) shownTypes << box->itemText(i);
            // Ends the nested loop so chooseOne() can return; a cancelled dialog must yield an
            // empty string.
            dialog->reject();
        });
        const auto k = OpenFileDialog::Kind(kind);
        QCOMPARE(OpenFileDialog::chooseOne(nullptr, k, OpenFileDialog::filter(k, {"png", "jpg"})),
                 QString());
        user_interface::CurrentLanguage::set(user_interface::Language::vi);
        QCOMPARE(shownTitle, title);
        // Comparing whole lists also requires that exactly one file type is offered, with no extra
        // "all files" entry.
        QCOMPARE(shownTypes, QStringList{types});
    }
};

QTEST_MAIN(TstLocalization)
#include "tst_localization.moc"
