/*
 * Checks the profile and password code at three levels: how server answers decode from JSON, which
 * message checkPasswordChange gives each field, and what ChangePasswordRepositoryImp puts on the
 * wire. The decoding and rule tests are plain function calls. The request test runs the repository
 * against testing::ApiWorld, waits for each task, then reads the recorded body back from the
 * backend, so a call has to finish before its body is looked up.
 */
#include <QtTest>

#include "foundation/json/codec.h"
#include "menu/data/repositories/change_password_repository_imp.h"
#include "menu/utils/password_rules.h"
#include "testing/api_world.h"
#include "testing/await.h"
#include "testing/form_parts.h"
#include "user_interface/presentation/localization/menu_strings.h"

using namespace menu;

class TestProfile : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // The two defaults of success, the absent records, truncated ids.
    void answers() {
        // An answer that says nothing about success counts as one here, the opposite of the two
        // types below.
        QVERIFY(foundation::json::decode<ChangeInformation>("{}").success);
        // A password change the server did not confirm did not happen.
        QVERIFY(!foundation::json::decode<ChangePassword>("{}").success);
        // Data alone does not turn the missing flag into a success.
        QVERIFY(!foundation::json::decode<ChangePassword>(R"({"data":{"id_user":1}})").success);
        const auto check = foundation::json::decode<ValidationInformation>("{}");
        QVERIFY(!check.success);
        QVERIFY(!check.error);
        // An explicit null reads like a missing member: an empty list and an empty optional, not a
        // decoding error.
        const auto nulls =
            foundation::json::decode<ChangeInformation>(R"({"errors":null,"data":null})");
        QVERIFY(nulls.errors.empty() && !nulls.data);
        // The id is cut, not rounded (12.9 gives 12, not 13), and the locale, missing from the
        // JSON, falls back to its default.
        const auto data = foundation::json::decode<ChangeInformation>(
            R"({"data":{"id_user":12.9,"access_token":"t"}})");
        QCOMPARE(data.data->idUser, qint64(12));
        QCOMPARE(data.data->locale, QStringLiteral("vi-VN"));
        // The quotes are part of the search: a bare t could match a letter of some other word in
        // the text.
        QVERIFY(!foundation::json::toText(*data.data)
                     .contains(QStringLiteral("\"t\"")));  // no token in text
        // A value of the wrong type is an error, neither skipped nor converted: a number among the
        // errors, a string for a flag.
        QVERIFY_THROWS_EXCEPTION(std::exception,
                                 foundation::json::decode<ChangePassword>(R"({"errors":[1]})"));
        QVERIFY_THROWS_EXCEPTION(std::exception, foundation::json::decode<ValidationInformation>(
                                                     R"({"success":"yes"})"));
    }

    // Qt Test calls this before rules() and runs rules() once per row; the column names and types
    // here must match its QFETCH lines.
    void rules_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirm");
        QTest::addColumn<QString>("old");
        QTest::addColumn<QStringList>("messages");  // email, password, confirm, old
        const auto& vi = user_interface::MenuStrings::vi();
        QTest::newRow("all good, spaces and Vietnamese letters kept")
            << "lan@hoasen.vn"
            << " Mật khẩu mới "
            << " Mật khẩu mới "
            << "cũ 1" << QStringList{"", "", "", ""};
        QTest::newRow("all empty")
            << ""
            << ""
            << ""
            << ""
            << QStringList{vi.pleaseInput, vi.pleaseEnterANewPassword, vi.pleaseConfirmThePassword,
                           vi.pleaseEnterTheOldPassword};
        // Only the e-mail is trimmed before the emptiness test, so three spaces count as no
        // address.
        QTest::newRow("blank e-mail") << "   "
                                      << "a"
                                      << "a"
                                      << "b" << QStringList{vi.pleaseInput, "", "", ""};
        QTest::newRow("confirmation differs")
            << "e@x"
            << "Mật khẩu"
            << "Mat khau"
            << "b" << QStringList{"", "", vi.passwordsDoNotMatch, ""};
        QTest::newRow("trailing space differs")
            << "e@x"
            << "abc "
            << "abc"
            << "b" << QStringList{"", "", vi.passwordsDoNotMatch, ""};
    }
    void rules() {
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(QString, confirm);
        QFETCH(QString, old);
        QFETCH(QStringList, messages);
        const auto m = checkPasswordChange({QStringLiteral("Lan"), email, password, confirm, old},
                                           user_interface::MenuStrings::vi());
        // The inner parentheses keep the commas of the braced list from splitting the macro's
        // arguments.
        QCOMPARE((QStringList{m.email, m.password, m.confirmPassword, m.oldPassword}), messages);
        // The four messages joined are empty just when each one is, so the row also gives the
        // expected passes().
        QCOMPARE(m.passes(), messages.join(QString()).isEmpty());
    }

    // What goes on the wire: a profile update carries its five text fields in their
    // order, empty when not given, and the picture only when one was chosen; the
    // password change sends the passwords as typed.
    void requests() {
        testing::ApiWorld world;
        ChangePasswordRepositoryImp repository(core::ApiSource{world.http()});
        const auto locale = testing::await(
            repository.changeInformation(std::nullopt, QStringLiteral("en-US"), std::nullopt));
        QVERIFY(locale.ok());
        QVERIFY(locale.value->success);
        const QByteArray form =
            world.backend().requestsTo(QStringLiteral("/apiv2/user/update")).last().body;
        QCOMPARE(testing::formParts(form),
                 (QStringList{QStringLiteral("full_name="), QStringLiteral("password="),
                              QStringLiteral("confirm_password="), QStringLiteral("email="),
                              QStringLiteral("locale=en-US")}));
        QVERIFY(!form.contains("name=\"avatar\""));

        QTemporaryFile picture;
        QVERIFY(picture.open());
        picture.write("\x89PNG\r\n\x1a\n");
        // Without the flush the bytes could still sit in the file object's buffer when the picture
        // is read by its path.
        picture.flush();
        const auto named = testing::await(repository.changeInformation(
            QStringLiteral("Nguyễn Thị Lan Anh"), std::nullopt,
            AvatarPart{picture.fileName(), QStringLiteral("cropped_avatar_1.png")}));
        QVERIFY(named.ok());
        // Both updates go to the same path, so last() picks the newer one.
        const QByteArray second =
            world.backend().requestsTo(QStringLiteral("/apiv2/user/update")).last().body;
        QVERIFY(second.contains(QStringLiteral("Nguyễn Thị Lan Anh").toUtf8()));
        QVERIFY(second.contains("filename=\"cropped_avatar_1.png\""));
        QCOMPARE(testing::formParts(second),
                 (QStringList{QStringLiteral("full_name=Nguyễn Thị Lan Anh"),
                              QStringLiteral("password="), QStringLiteral("confirm_password="),
                              QStringLiteral("email="), QStringLiteral("locale="),
                              QStringLiteral("avatar@cropped_avatar_1.png[image/png]")}));

        const auto changed = testing::await(repository.changePassword(
            QStringLiteral(" mới 123456"), QStringLiteral("lan@hoasen.vn"), QStringLiteral("Lan"),
            QStringLiteral("pelm-demo"), QStringLiteral(" mới 123456")));
        QVERIFY(changed.ok());
        QVERIFY(changed.value->success);
        // Unlike the profile update, this body is JSON; the leading space of the new password must
        // survive in it.
        const auto body = foundation::json::parse(
            world.backend().requestsTo(QStringLiteral("/apiv2/user/change-password")).last().body);
        QCOMPARE(QString::fromStdString(std::string(body.at("password").as_string())),
                 QStringLiteral(" mới 123456"));
        QCOMPARE(QString::fromStdString(std::string(body.at("old_password").as_string())),
                 QStringLiteral("pelm-demo"));

        // A refused validation is still an answer: the task is ok while success is false and error
        // names the fields at fault.
        const auto checked = testing::await(repository.validationInformation(
            QStringLiteral("x"), QStringLiteral("no-at"), QStringLiteral("abc")));
        QVERIFY(checked.ok());
        QVERIFY(!checked.value->success);
        QVERIFY(checked.value->error->email && checked.value->error->password &&
                checked.value->error->confirmPassword);
    }
};

// The tests use no window or widget, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestProfile)
#include "tst_profile.moc"
