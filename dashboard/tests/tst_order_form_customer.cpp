// The customer part of the creation forms in a small form of its own, driven as an
// agent would: the actions each permission pair offers, the picked and the created
// customer, and the create attempt's toast, highlights and scroll.
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <QtTest>

#include "customer_host.h"
#include "dashboard/presentation/widgets/creating_form/customer_form_part.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "foundation/nav/modal_route.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

using namespace dashboard;
using dashboard_tests::Host;

namespace {
constexpr int kWait = 10000;

// A form of one customer part and a tall item below it.
struct Form {
    explicit Form(Host& host) {
        page = host.push(new QWidget, QStringLiteral("form"));
        auto* column = new QVBoxLayout(page);
        column->setContentsMargins(0, 0, 0, 0);
        scroll = new QScrollArea(page);
        scroll->setWidgetResizable(true);
        column->addWidget(scroll);
        auto* body = new QWidget(scroll);
        auto* items = new QVBoxLayout(body);
        pins = new PinnedSectionHeaders(scroll);
        part = new CustomerFormPart(page, scroll, pins);
        items->addWidget(part->actionRow());
        items->addWidget(part->section());
        below = new QWidget(body);
        below->setFixedHeight(2000);
        items->addWidget(below);
        scroll->setWidget(body);
    }
    QWidget* page = nullptr;
    QScrollArea* scroll = nullptr;
    PinnedSectionHeaders* pins = nullptr;
    CustomerFormPart* part = nullptr;
    QWidget* below = nullptr;
};

core::Customer customer(QString name, std::vector<QString> phones) {
    core::Customer c;
    c.id = 41;
    c.name = std::move(name);
    c.phone = std::move(phones);
    c.email = QStringLiteral("thu.tran@gmail.com");
    c.customerCode = QStringLiteral("KH0041");
    return c;
}

bool highlighted(CustomerFormPart* part, const char* name) {
    auto* f = part->field(QString::fromLatin1(name));
    return f && f->params().requiredError.value_or(false);
}
}  // namespace

class TstOrderFormCustomer : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { user_interface::MyToast::reset(); }

    void actions_data() {
        QTest::addColumn<QByteArray>("customer");
        QTest::addColumn<bool>("row");
        QTest::addColumn<QString>("headerAction");
        QTest::newRow("both") << QByteArray(R"(["index","create"])") << true << QString();
        QTest::newRow("create only")
            << QByteArray(R"(["create"])") << false << QStringLiteral("CustomerAddIcon");
        QTest::newRow("list only")
            << QByteArray(R"(["index"])") << false << QStringLiteral("CustomerSearchIcon");
        QTest::newRow("neither") << QByteArray(R"([])") << false << QString();
    }
    // The permissions choose the row's two buttons or one header icon, or nothing.
    void actions() {
        QFETCH(QByteArray, customer);
        QFETCH(bool, row);
        QFETCH(QString, headerAction);
        Host host(QByteArray(R"({"order":["create"],"customer":)") + customer + "}");
        Form form(host);
        QTRY_COMPARE_WITH_TIMEOUT(form.part->actionRow()->isVisible(), row, kWait);
        QCOMPARE(form.part->actionRow()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(),
                 row ? 2 : 0);
        QWidget* action = form.part->headerAction();
        QCOMPARE(action ? action->objectName() : QString(), headerAction);
    }

    // A failed attempt without a customer: toast, expanded fields marked, red icon, back
    // to the top; a customer without a phone keeps its phone marked; a full one clears the
    // marks, and collapsing shows its summary. A further gap is scrolled to.
    void createAttempt() {
        Host host(QByteArray(R"({"customer":["index"]})"));
        Form form(host);
        auto* part = form.part;
        QCOMPARE(part->view(), CustomerFormPart::View::prompt);
        form.scroll->verticalScrollBar()->setValue(600);
        CustomerFormPart::RequiredItem lines{false, form.below};
        QVERIFY(!part->startCreating({lines}));
        QCOMPARE(user_interface::MyToast::current()->message(),
                 QStringLiteral("Vui lòng điền đầy đủ vào các mục bắt buộc!"));
        QCOMPARE(part->view(), CustomerFormPart::View::expanded);
        QVERIFY(highlighted(part, "customerName"));
        QVERIFY(highlighted(part, "mainPhone"));
        QVERIFY(!highlighted(part, "email"));
        QTRY_COMPARE_WITH_TIMEOUT(form.scroll->verticalScrollBar()->value(), 0, kWait);
        auto* icon = qobject_cast<user_interface::MyIconButton*>(part->headerAction());
        QVERIFY(icon);
        QCOMPARE(icon->params().color->rgba(), user_interface::colors::failRed);

        // Picked from the sheet: the sheet on top closes, the section stays expanded.
        auto* sheet = new foundation::ModalRoute(new QWidget, {}, {QStringLiteral("sheet")});
        host.nav->push(sheet);
        part->onCustomerChosen(customer(QStringLiteral("Trần Thị Thu"), {}));
        QTRY_VERIFY_WITH_TIMEOUT(!host.nav->routeNames().contains(QStringLiteral("sheet")), kWait);
        QCOMPARE(part->view(), CustomerFormPart::View::expanded);
        QVERIFY(!highlighted(part, "customerName"));
        QVERIFY(highlighted(part, "mainPhone"));
        QVERIFY(!part->isComplete());

        part->onCustomerCreated(
            customer(QStringLiteral("Trần Thị Thu"),
                     {QStringLiteral("0912345678"), QStringLiteral("0987654321"),
                      QStringLiteral("0900000003")}));
        QVERIFY(!highlighted(part, "mainPhone"));
        QCOMPARE(part->field(QStringLiteral("mainPhone"))->params().value,
                 QStringLiteral("0912345678"));
        QCOMPARE(part->field(QStringLiteral("secondaryPhone"))->params().value,
                 QStringLiteral("0987654321"));
        icon = qobject_cast<user_interface::MyIconButton*>(part->headerAction());
        QCOMPARE(icon->params().color->rgba(), user_interface::colors::brand);
        part->setExpanded(false);
        QCOMPARE(part->view(), CustomerFormPart::View::summary);
        QVERIFY(part->summaryView()->text().contains(QStringLiteral("0912345678")));
        QVERIFY(!part->summaryView()->text().contains(QStringLiteral("0987654321")));

        // The customer is complete: the next attempt goes to the first further gap.
        user_interface::MyToast::reset();
        QVERIFY(!part->startCreating({lines}));
        QTRY_VERIFY_WITH_TIMEOUT(form.scroll->verticalScrollBar()->value() > 0, kWait);
        QVERIFY(part->startCreating({{true, form.below}}));
        host.shot(QStringLiteral("order_form_customer.png"));
    }

    // Collapsed with the marks on and no customer: the prompt reads in red.
    void promptInRed() {
        Host host(QByteArray(R"({"customer":["index","create"]})"), user_interface::Language::en);
        Form form(host);
        QVERIFY(!form.part->startCreating({}));
        form.part->setExpanded(false);
        QCOMPARE(form.part->view(), CustomerFormPart::View::prompt);
        QCOMPARE(
            form.part->promptView()->text(),
            QStringLiteral("No customer information yet. Please select or create a new customer."));
        QCOMPARE(form.part->promptView()->palette().color(QPalette::WindowText).rgba(),
                 user_interface::colors::failRed);
    }
};

QTEST_MAIN(TstOrderFormCustomer)
#include "tst_order_form_customer.moc"
