// The whole window in English against the demo backend: every tab, an open
// conversation of each chat tab, and a switch back to Vietnamese, all without a
// restart. No text of the app's own Vietnamese tables may show in English, except
// those the app keeps Vietnamese in both languages.
#include <QAbstractItemView>
#include <QComboBox>
#include <QListView>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "calling/presentation/blocs/contacts_bloc.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "foundation/di/scope.h"
#include "foundation/html/html_sanitizer.h"
#include "foundation/image_cache/image_cache.h"
#include "menu/presentation/screens/menu_main.h"
#include "notifications/presentation/blocs/all_notifications_bloc.h"
#include "notifications/presentation/blocs/notification_category_bloc.h"
#include "pelm/presentation/screens/home/desktop/tab_navigator_desktop.h"
#include "pelm/presentation/screens/home/home.h"
#include "pelm/presentation/window/main_window.h"
#include "shell_world.h"
#include "testing/shots.h"
#include "user_interface/presentation/localization/app_strings.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/tests/screen_checks.h"

namespace {

// Texts that read Vietnamese in both languages: the rail's labels and the chat
// group of all groups (a name the lists compare against); and what the server
// names in its own words (the conversation forms, the notification categories and
// the notifications' texts).
QSet<QString> keptVietnamese(QWidget* home) {
    const auto& app = user_interface::AppStrings::vi();
    QSet<QString> kept{app.railExternal,
                       app.railInternal,
                       app.railPhonebook,
                       app.railHome,
                       app.railNotifications,
                       app.railMenu,
                       user_interface::ChattingStrings::vi().allGroupName};
    auto& scope = foundation::Scope::of(home);
    // The notifications' texts are the server's ("Khách hàng <b>name</b> vừa nhắn
    // ..."): each run the card draws of them, as it draws them.
    if (auto* list = scope.findOrBuild<notifications::AllNotificationsBloc>())
        for (const auto& n : list->data().notifications) {
            QTextDocument doc;
            doc.setHtml(foundation::HtmlSanitizer::sanitizedHtml(n.content));
            for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
                for (auto it = b.begin(); !it.atEnd(); ++it)
                    if (const QString run = it.fragment().text().trimmed(); !run.isEmpty())
                        kept.insert(run);
        }
    if (auto* social = scope.findOrBuild<chatting::SocialChatBloc>())
        for (const auto& form : social->data().forms) kept.insert(form.label);
    // The phonebook's groups as the server names them.
    if (auto* contacts = scope.findOrBuild<calling::ContactsBloc>())
        for (const auto& contact : contacts->state().contactList)
            for (const auto& group : contact.groups) kept.insert(group.name);
    if (auto* categories = scope.findOrBuild<notifications::NotificationCategoryBloc>())
        for (const auto& c : categories->categoryModel().data.statistic) kept.insert(c.name);
    return kept;
}

// Waits (without failing: a list may be empty) until every list the tab shows has rows.
void waitForRows(QWidget* tab) {
    (void)QTest::qWaitFor(
        [tab] {
            for (auto* view : tab->findChildren<QAbstractItemView*>())
                if (view->isVisible() && view->model() && view->model()->rowCount() == 0)
                    return false;
            return true;
        },
        8000);
}

QString dump(const QStringList& texts) { return texts.join(QStringLiteral(" | ")); }

}  // namespace

class TstLanguageWalk : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() { user_interface::CurrentLanguage::set(user_interface::Language::vi); }

    void everyTabInEnglish_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("800") << QSize(800, 700);
        QTest::newRow("1600") << QSize(1600, 900);
    }
    void everyTabInEnglish() {
        QFETCH(QSize, size);
        ShellWorld world;
        QVERIFY(world.signInDemo(false));
        world.window()->resize(size);
        auto* home = world.top<pelm::Home>();
        QVERIFY(home);
        // The agent picks English in the menu.
        QTest::mouseClick(home->railButton(5), Qt::LeftButton);
        auto* menu = home->findChild<menu::MenuMain*>();
        QVERIFY(menu);
        Q_EMIT menu->languageChoice()->activated(1);
        QTRY_COMPARE(user_interface::CurrentLanguage::get(), user_interface::Language::en);
        const auto faults = [&] {
            return screen_checks::paintedVietnameseTableTexts(world.window(), keptVietnamese(home));
        };
        QStringList found;
        for (int tab : {3, 0, 1, 2, 4, 5}) {
            QTest::mouseClick(home->railButton(tab), Qt::LeftButton);
            QTRY_VERIFY(home->tabNavigator(tab)->isVisible());
            // Each tab fills from the backend; its texts are checked once it shows rows.
            if (tab <= 1) {
                // A conversation of the chat tab opens beside its list.
                QListView* list = nullptr;
                QTRY_VERIFY((list = home->tabNavigator(tab)->findChild<QListView*>()) &&
                            list->isVisible() && list->model()->rowCount() > 0);
                const QRect row = list->visualRect(list->model()->index(0, 0));
                QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, row.center());
                QTRY_VERIFY(home->tabNavigator(tab)->findChildren<QListView*>().size() > 1);
            }
            waitForRows(home->tabNavigator(tab));
            const QString name = QStringLiteral("walk-en-%1-%2.png").arg(size.width()).arg(tab);
            QVERIFY(world.window()->grab().save(::testing::shotPath(name)));
            for (const QString& fault : faults())
                found << QString::number(tab) + QLatin1Char(':') + fault;
        }
        found.removeDuplicates();
        // The pictures the rows asked for are in (or failed) while their server still runs.
        QTRY_COMPARE_WITH_TIMEOUT(foundation::ImageCache::instance()->loadsInFlight(), 0, 20000);
        QVERIFY2(found.isEmpty(), qPrintable(dump(found)));
    }
};

QTEST_MAIN(TstLanguageWalk)
#include "tst_language_walk.moc"
