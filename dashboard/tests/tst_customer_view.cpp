// The campaign contact view driven against the fake backend: the lookup by phone, else by
// the phone-stock entry, the empty summary for a contact with neither, the cart that needs
// a number.
#include <QtTest>

#include "customer_host.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/customer_view.h"
#include "page_picture.h"

using dashboard::CustomerView;
using dashboard_tests::Host;

namespace {
constexpr int kWait = 10000;
}

class TstCustomerView : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    void cleanup() { user_interface::MyToast::reset(); }

    // Looked up by phone when there is one; with neither phone nor id nothing is asked and
    // the empty summary shows; without a phone the cart is off.
    void campaignContactView() {
        Host host;
        core::CustomerDataList contact;
        contact.idCampaignPhonestock = 71000;
        contact.contactName = QStringLiteral("Nguyễn Văn An");
        contact.contactInfo.emplace();
        contact.contactInfo->phone = QStringLiteral("0981230007");
        auto* view = host.push(new CustomerView(contact, 12, 71000, host.nav),
                               QStringLiteral("CustomerView"));
        QTRY_VERIFY_WITH_TIMEOUT(!view->showsSpinner(), kWait);
        QVERIFY(dashboard_tests::paintsAPicture(view));  // the contact picture behind it
        const auto asked = host.world.backend().requestsTo("/apiv2/v2/ob-campaign/get-phonestock");
        QCOMPARE(asked.front().query.toString(), QStringLiteral("phone=0981230007"));
        host.shot(QStringLiteral("customer_view_vi.png"));

        host.world.backend().clearRequests();
        auto* blank = host.push(new CustomerView(std::nullopt, 12, std::nullopt, host.nav),
                                QStringLiteral("CustomerView"));
        QTRY_VERIFY_WITH_TIMEOUT(!blank->showsSpinner(), kWait);
        QTest::qWait(100);
        QVERIFY(host.world.backend().requestsTo("/apiv2/v2/ob-campaign/get-phonestock").isEmpty());
        QVERIFY(!blank->cartButton()->isEnabled());
    }
};

QTEST_MAIN(TstCustomerView)
#include "tst_customer_view.moc"
