/*
 * Frames the customer's header card in an orange panel with a heading and, on the dashboard, a
 * button to the contact's notes. Both constructors create the card first, then call _build(),
 * which moves it into the panel, and last ask for the organizations if a bloc was given. The notes
 * button starts a coroutine that waits for the notes page and passes a non-null result on to the
 * route holding this tab.
 */
#include "user_interface/presentation/widgets/customer_summary/customer_infor_history_tab.h"

#include <QCoroTask>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "core/presentation/blocs/organization_bloc.h"
#include "core/services/screens/dashboard_screen_opener.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"

namespace user_interface {

using summary::summaryStrings;

CustomerInforHistoryTab::CustomerInforHistoryTab(core::CustomerInfo card,
                                                 CustomerTabOptions options,
                                                 core::OrganizationBloc* organizations,
                                                 QWidget* parent)
    : QWidget(parent), _options(std::move(options)) {
    // The card must exist before _build(), which places it in the panel. It gets its own copy of
    // the options.
    _card = new CustomerInfor(std::move(card), _options, this);
    _build(false);
    if (organizations) organizations->add(core::FetchOrganization{});
}

CustomerInforHistoryTab::CustomerInforHistoryTab(std::optional<core::CustomerInfo> card,
                                                 std::optional<core::CustomerDataList> contact,
                                                 qint64 campaignId, CustomerTabOptions options,
                                                 CustomerHeaderActions actions,
                                                 core::OrganizationBloc* organizations,
                                                 QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _contact(contact), _campaignId(campaignId) {
    // Set before the card is created, because the card copies _options at that moment.
    _options.dashboard = true;
    // An absent contact becomes an empty CustomerDataList, not a missing one, so the card still
    // takes its dashboard form with an empty title and a phone row. _contact itself stays empty,
    // which _openNotes() relies on to send no id.
    _card =
        new CustomerInfor(contact.value_or(core::CustomerDataList{}),
                          card.value_or(core::CustomerInfo{}), _options, std::move(actions), this);
    _build(true);
    if (organizations) organizations->add(core::FetchOrganization{});
}

// `dashboard` picks the heading and whether a notes button is considered. _card must already be
// set, since its parent and place in the layout are changed here.
void CustomerInforHistoryTab::_build(bool dashboard) {
    const bool vi = _options.vietnamese;
    auto* panel = summary::orangePanel(QStringLiteral("customerHeader"), _options, this);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(panel);
    auto* v = new QVBoxLayout(panel);
    const int pad = int(_options.sx(10));
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(int(_options.sy(8)));

    auto* line = new QHBoxLayout;
    _heading = new QLabel(panel);
    _heading->setObjectName(QStringLiteral("headerHeading"));
    _heading->setTextFormat(Qt::PlainText);
    _heading->setStyleSheet(QStringLiteral("color: white; font-weight: bold; font-size: %1px;")
                                .arg(int(_options.sy(15))));
    if (dashboard) {
        _heading->setText(summaryStrings(vi).summaryInformation);
        // The heading gives up its own width here, so a long text cannot push the notes button out
        // of the line.
        _heading->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(_heading, 1);
        // The notes page belongs to the dashboard: no button while it offers none.
        if (foundation::Locator::instance().isRegistered<core::DashboardScreenOpener>()) {
            const Scale scale{[f = _options.sx](double x) { return double(f(x)); },
                              [f = _options.sy](double x) { return double(f(x)); }};
            // The opener's registration is tested once, while building: one registered later does
            // not add a button to this tab, and _notes stays null without it.
            _notes = new MyIconButton({.image = QStringLiteral("assets/icons/history_contact1.png"),
                                       .scale = scale,
                                       .color = QColor(Qt::white),
                                       .onTap = [this] { foundation::spawn(_openNotes()); },
                                       .size = _options.sy(24),
                                       .noBackground = true},
                                      panel);
            _notes->setObjectName(QStringLiteral("contactNotesButton"));
            line->addWidget(_notes);
        }
    } else {
        _heading->setText(summaryStrings(vi).summaryCustomer);
        _heading->setAlignment(Qt::AlignCenter);
        line->addWidget(_heading, 1);
    }
    v->addLayout(line);
    _card->setParent(panel);
    v->addWidget(_card);
}

// Runs detached from the button's tap. The contact id and the campaign id are read before the
// wait, while the tab is known to exist.
QCoro::Task<> CustomerInforHistoryTab::_openNotes() {
    // Taken before the wait because the tab may be destroyed while the notes page is open; `self`
    // has to be tested before `this` is used again.
    QPointer<CustomerInforHistoryTab> self(this);
    auto* opener = foundation::Locator::instance().tryGet<core::DashboardScreenOpener>();
    // The opener is looked up anew on each tap, and a tap does nothing if it is no longer
    // registered.
    if (!opener) co_return;
    const std::optional<qint64> id =
        _contact ? _contact->idCampaignPhonestock : std::optional<qint64>();
    const QVariant result = co_await opener->openContactNotes(this, id, _campaignId);
    // A null result leaves the page holding this tab open.
    if (!self || result.isNull()) co_return;
    // The notes page decided: the page holding this tab closes with its result.
    foundation::Navigator::closeRouteOf(this, result);
}

}  // namespace user_interface

#include "moc_customer_infor_history_tab.cpp"
