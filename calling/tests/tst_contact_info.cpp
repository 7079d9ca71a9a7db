/*
 * Checks the contact sheet built from one fixture contact: which numbers its buttons request, how
 * account numbers are masked, and when chat is offered. Each sheet is built afresh and its widgets
 * are found by object name, so those names are part of what the tests rely on. No call is placed;
 * the requested numbers are collected from the sheet's signal.
 */
#include <QLabel>
#include <QPushButton>
#include <QtTest>

#include "calling/presentation/widgets/bottom_sheet/contact_info.h"

using namespace calling;

namespace {

Contact colleague(qint64 idUser) {
    Contact c;
    c.idUser = idUser;
    c.name = QStringLiteral("Đặng Thu Hà");
    c.sipAlias = QStringLiteral("1021");
    c.status.id = 1;
    ContactGroup g;
    g.name = QStringLiteral("CSKH Miền Nam");
    c.groups = {g};
    ContactSipAccount office;
    office.username = QStringLiteral("0283456789");
    office.status.id = 8;
    ContactSipAccount mobile;
    mobile.username = QStringLiteral("+84901234567");
    c.sipAccounts = {office, mobile};
    return c;
}

}  // namespace

class TstContactInfo : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void accountsInOrderWithIconsMaskAndFullNumber() {
        ContactInfo sheet(colleague(7), 3, true);
        QStringList dialled;
        connect(&sheet, &ContactInfo::callRequested, this,
                [&](const Contact&, const QString& n) { dialled << n; });
        const auto masked = sheet.findChildren<QLabel*>(QStringLiteral("accountNumber"));
        QCOMPARE(masked.size(), 2);
        // The last six characters stay readable: 0283456789 loses 0283 and +84901234567 loses
        // +84901, and three asterisks replace the rest whatever its length.
        QCOMPARE(masked[0]->text(), QStringLiteral("***456789"));
        QCOMPARE(masked[1]->text(), QStringLiteral("***234567"));
        QCOMPARE(sheet.findChildren<QLabel*>(QStringLiteral("officeIcon")).size(), 1);
        QCOMPARE(sheet.findChildren<QLabel*>(QStringLiteral("mobileIcon")).size(), 1);
        QCOMPARE(sheet.findChild<QLabel*>(QStringLiteral("contactGroup"))->text(),
                 QStringLiteral("CSKH Miền Nam"));
        // The suffix is the account's position in sipAccounts. The signal must carry the full
        // number, not the masked text; the last two clicks both give the alias 1021.
        sheet.findChild<QPushButton*>(QStringLiteral("accountCall_0"))->click();
        sheet.findChild<QPushButton*>(QStringLiteral("accountCall_1"))->click();
        sheet.findChild<QPushButton*>(QStringLiteral("contactAlias"))->click();
        sheet.findChild<QPushButton*>(QStringLiteral("contactCall"))->click();
        QCOMPARE(dialled, (QStringList{"0283456789", "+84901234567", "1021", "1021"}));
        if (const QByteArray dir = qgetenv("PELM_SHOTS_DIR"); !dir.isEmpty()) {
            sheet.resize(420, sheet.sizeHint().height());
            sheet.grab().save(QString::fromUtf8(dir) + "/contact_info.png");
        }
    }

    void chatOnlyForAnotherStaffMember_data() {
        QTest::addColumn<qint64>("idUser");
        QTest::addColumn<bool>("internal");
        QTest::addColumn<bool>("chat");
        QTest::newRow("colleague") << qint64(7) << true << true;
        // The sheet's second argument is 3 in each row, so id 3 stands for the agent's own
        // contact.
        QTest::newRow("myself") << qint64(3) << true << false;
        QTest::newRow("not a user") << qint64(-1) << true << false;
        QTest::newRow("no chat right") << qint64(7) << false << false;
    }
    void chatOnlyForAnotherStaffMember() {
        QFETCH(qint64, idUser);
        QFETCH(bool, internal);
        QFETCH(bool, chat);
        ContactInfo sheet(colleague(idUser), 3, internal);
        QCOMPARE(sheet.offersChat(), chat);
        QCOMPARE(sheet.findChild<QPushButton*>(QStringLiteral("accountChat_0")) != nullptr, chat);
        // Calling does not hang on the chat condition: this button is present in all four rows.
        QVERIFY(sheet.findChild<QPushButton*>(QStringLiteral("accountCall_1")));
    }

    void shortAccountIsMaskedWhole() {
        // 101 is shorter than the six characters kept, so nothing is cut and the asterisks are
        // only put in front.
        QCOMPARE(ContactInfo::maskedAccount(QStringLiteral("101")), QStringLiteral("***101"));
        QCOMPARE(ContactInfo::maskedAccount(QString()), QStringLiteral("***"));
    }
};

QTEST_MAIN(TstContactInfo)
#include "tst_contact_info.moc"
