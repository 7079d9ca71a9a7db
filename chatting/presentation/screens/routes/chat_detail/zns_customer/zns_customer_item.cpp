/*
 * Shows one contact as a row with a fold-out details panel, and lets the agent link the contact to
 * a conversation, send it a ZNS message or call its number. The constructor builds the widgets
 * once and _bind fills them from the current Params, so setParams can reuse a row for another
 * contact. A tap either asks for confirmation and then runs postData, or toggles the panel; one
 * pointer shared by the rows keeps track of the open one. postData and sendZns are coroutines that
 * show a processing dialog while they wait, and the row may be rebound or destroyed before they
 * resume.
 */
#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_item.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QToolButton>
#include <QVBoxLayout>

#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/widgets/sub_page/confirm_dialog.h"
#include "chatting/presentation/widgets/sub_page/sub_page.h"
#include "core/data/remote/app_failure.h"
#include "core/domain/repositories/customer_repository.h"
#include "core/presentation/blocs/zns_contact_rows.h"
#include "core/presentation/blocs/zns_customer_bloc.h"
#include "core/services/calls/call_placer.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "user_interface/foundation/extensions/context_extensions.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/dialog/dialogs.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

// One pointer for the whole process, so opening a row in one list also folds the open row of
// another. As a QPointer it turns null when the row's QObject is destroyed.
QPointer<ZnsCustomerItem>& expanded() {
    static QPointer<ZnsCustomerItem> item;
    return item;
}

// The tap area: a press anywhere on it is one tap.
class TapArea : public QWidget {
  public:
    std::function<void()> onTap;
    using QWidget::QWidget;

  protected:
    // Acts on release, and only when the pointer is still inside: pressing, dragging off and
    // letting go does nothing. onTap is tested because calling an empty std::function throws.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap)
            onTap();
    }
};

// QLabel guesses the format by default, so a contact name containing tags would be rendered as
// markup; plain text shows it as typed.
QLabel* plain(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Accepts a single string or an array, from which it joins the string elements: ["a", 5, "b"]
// gives "a, b". Other shapes, null included, give an empty text, and postData then shows its
// failure toast without a detail.
QString errorsText(const boost::json::value& errors) {
    if (errors.is_string())
        return QString::fromUtf8(errors.get_string().data(), qsizetype(errors.get_string().size()));
    QStringList parts;
    if (errors.is_array())
        for (const auto& e : errors.get_array())
            if (e.is_string())
                parts << QString::fromUtf8(e.get_string().data(), qsizetype(e.get_string().size()));
    return parts.join(QStringLiteral(", "));
}
}  // namespace

ZnsCustomerItem* ZnsCustomerItem::expandedItem() { return expanded().data(); }

// Builds the layout with empty labels; the texts, icon and fading that depend on the contact are
// set by _bind at the end, once the widgets it writes to exist.
ZnsCustomerItem::ZnsCustomerItem(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    const auto& s = Strings::of(this);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* line = new QHBoxLayout;
    line->setContentsMargins(8, 4, 8, 4);
    auto* tap = new TapArea(this);
    tap->setCursor(Qt::PointingHandCursor);
    // The explicit this-> is needed: the local variable tap hides the method of the same name
    // here.
    tap->onTap = [this] { this->tap(); };
    _tap = tap;
    auto* tapRow = new QHBoxLayout(_tap);
    tapRow->setContentsMargins(0, 0, 0, 0);
    _name = plain(QString(), _tap);
    QFont bold = _name->font();
    bold.setBold(true);
    _name->setFont(bold);
    // With the Ignored policy a long name does not widen the row; the label takes what the layout
    // gives it, down to the minimum width below.
    _name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _name->setMinimumWidth(60);
    _tail = plain(QString(), _tap);
    tapRow->addWidget(_name, 1);
    tapRow->addWidget(_tail, 1);
    line->addWidget(_tap, 1);

    _zns = new QToolButton(this);
    _zns->setAutoRaise(true);
    _zns->setIconSize(QSize(28, 28));
    // The button is not disabled when it is yellow or faded, so the click itself must test
    // znsActive. The ids are read from _p at click time, which gives a reused row its present
    // contact.
    connect(_zns, &QToolButton::clicked, this, [this] {
        if (!znsActive()) return;
        foundation::spawn(sendZns(_p.data.idCampaignPhonestock, _p.customerId));
    });
    line->addWidget(_zns);
    _call = new QToolButton(this);
    _call->setAutoRaise(true);
    _call->setIcon(QIcon(QStringLiteral(":/assets/icons/solar_broken_line_icons/call.png")));
    _call->setIconSize(QSize(22, 22));
    _call->setToolTip(s.call);
    _call->setAccessibleName(s.call);
    connect(_call, &QToolButton::clicked, this, [this] { _callPhone(_p.encryptedPhone); });
    line->addWidget(_call);
    column->addLayout(line);
    auto* divider = new QFrame(this);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(
        QStringLiteral("color:%1").arg(user_interface::cssColor(user_interface::colors::divider)));
    column->addWidget(divider);

    _panel = new QWidget(this);
    _panel->setObjectName(QStringLiteral("znsDetails"));
    _panel->setStyleSheet(QStringLiteral("#znsDetails{background:%1}")
                              .arg(user_interface::cssColor(user_interface::colors::grey100)));
    auto* grid = new QVBoxLayout(_panel);
    grid->setContentsMargins(12, 6, 12, 6);
    // Adds one line to the panel and returns its value label for _bind to fill. Green here colours
    // only the caption; the colour of the notice's value is decided in _bind.
    auto addLine = [&](const QString& label, bool green = false) {
        auto* row = new QHBoxLayout;
        auto* l = plain(label, _panel);
        if (green)
            l->setStyleSheet(
                QStringLiteral("color:%1")
                    .arg(user_interface::cssColor(user_interface::colors::quotaLeftText)));
        auto* value = plain(QString(), _panel);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setWordWrap(true);
        row->addWidget(l);
        row->addWidget(value, 1);
        grid->addLayout(row);
        return value;
    };
    _campaign = addLine(s.campaign + QStringLiteral(": "));
    _sender = addLine(s.sender + QStringLiteral(":"));
    _sent = addLine(s.theNumberOfMessages + QStringLiteral(":"));
    _notice = addLine(s.notifications + QStringLiteral(":"), true);
    column->addWidget(_panel);
    // Folded, the panel is hidden as well: the list's layout then measures none of its
    // wrapped lines (a search gives many rows new contacts at once).
    _panel->setMaximumHeight(0);
    _panel->hide();
    // Animating the maximum height lets the layout open and close the panel gradually, moving what
    // lies below it.
    _animation = new QPropertyAnimation(_panel, "maximumHeight", this);
    _animation->setDuration(300);
    _animation->setEasingCurve(QEasingCurve::InOutQuad);
    // The panel must stay visible while it shrinks, so it is hidden only at the end. The flag is
    // tested because the same signal also ends an opening.
    connect(_animation, &QPropertyAnimation::finished, this, [this] {
        if (!_isExpanded) _panel->hide();
    });
    _bind();
}

void ZnsCustomerItem::setParams(Params params) {
    // Another contact: folded, as a new row would be.
    fold();
    _p = std::move(params);
    _bind();
}

// Folds at once, without animation. The running animation is stopped first, or its next step would
// write a height over the 0 set here. The shared pointer is cleared only when it names this row,
// so folding one row does not forget another that is open.
void ZnsCustomerItem::fold() {
    _animation->stop();
    _panel->setMaximumHeight(0);
    _panel->hide();
    _isExpanded = false;
    if (expanded() == this) expanded() = nullptr;
}

// Runs for a new row and again on each reuse, so missing values must be written as blanks too, or
// the previous contact's text would stay.
void ZnsCustomerItem::_bind() {
    const auto& s = Strings::of(this);
    const auto& d = _p.data;
    const auto& check = d.checkZnsConnect;
    _name->setText(_p.contactName);
    // Only the end of the number shows, and only when there is one to speak of.
    _tail->setText(_p.encryptedPhone.size() >= 4 ? _p.encryptedPhone.right(4) : QString());

    // Yellow, no action: the monthly messages are used up (or never counted), there is no
    // customer to send to, or the contact is on Zalo already.
    const bool countsEqual =
        (check ? check->currentSent : std::nullopt) == (check ? check->maxSent : std::nullopt);
    // Must be set before znsActive is called below, which reads it. Without a check both counts
    // are absent, hence equal, and the row is not sendable; 3 of 3 is not either, while 1 of 3
    // passes this test.
    _sendable = !countsEqual && d.customerId().has_value() && !d.hasZaloSocialId();
    // The icon is set when it changes (a reused row often keeps it).
    if (_zns->objectName().isEmpty() ||
        _sendable != (_zns->objectName() == QLatin1String("znsBlue"))) {
        _zns->setIcon(QIcon(_sendable ? QStringLiteral(":/assets/icons/zns_blue.png")
                                      : QStringLiteral(":/assets/icons/zns_yellow.png")));
        // The object name doubles as the record of which icon is loaded; it is empty only before
        // the first bind, which forces the icon to be set then.
        _zns->setObjectName(_sendable ? QStringLiteral("znsBlue") : QStringLiteral("znsYellow"));
    }
    // Blue but faded means the contact could be sent to, yet the check does not say to show the
    // action; a click then does nothing.
    const bool faded = _sendable && !znsActive();
    // The presence of an effect is itself the record of the faded state, so no extra flag is kept.
    // The button owns its effect, and setting nullptr deletes it.
    if (faded != bool(_zns->graphicsEffect())) {
        if (faded) {
            auto* fade = new QGraphicsOpacityEffect(_zns);
            fade->setOpacity(0.5);
            _zns->setGraphicsEffect(fade);
        } else {
            _zns->setGraphicsEffect(nullptr);
        }
    }

    _campaign->setText(d.campaignName.value_or(QString()));
    _sender->setText(check && check->sender ? check->sender->fullName.value_or(QString())
                                            : QString());
    // A missing count shows as a dash: 2 sent with no maximum reads "2/ -" before the message
    // word.
    const auto count = [](std::optional<qint64> n) {
        return n ? QString::number(*n) : QStringLiteral("-");
    };
    _sent->setText(count(check ? check->currentSent : std::nullopt) + QStringLiteral("/ ") +
                   count(check ? check->maxSent : std::nullopt) + QStringLiteral(" ") +
                   s.chatMessage);
    // Three outcomes: a non-empty error list shows its first text without quotation marks, a list
    // that is present but empty means sending may go on and turns the notice green, and no check
    // or no list leaves the notice blank.
    QString notice;
    bool canSend = false;
    if (check && check->error && !check->error->empty()) {
        notice = *check->firstError();
        notice.remove(QLatin1Char('"'));
    } else if (check && check->error) {
        notice = s.canContinueToSendZnsMessages;
        canSend = true;
    }
    _notice->setText(notice);
    if (canSend != _noticeGreen) {
        _noticeGreen = canSend;
        _notice->setStyleSheet(
            canSend ? QStringLiteral("color:%1")
                          .arg(user_interface::cssColor(user_interface::colors::quotaLeftText))
                    : QString());
    }
}

// The shared pointer is cleared here already, and the processing dialog is closed because a
// request still under way can no longer do it through this row.
ZnsCustomerItem::~ZnsCustomerItem() {
    if (expanded() == this) expanded() = nullptr;
    _closeProcessing();
}

// Needs a sendable contact, a check, and its show value being true; an absent value counts as
// false.
bool ZnsCustomerItem::znsActive() const {
    const auto& check = _p.data.checkZnsConnect;
    return _sendable && check && check->show.value_or(false);
}

void ZnsCustomerItem::tap() {
    if (_p.selectMode)
        _showConfirmationDialog();
    else
        toggleDropdown();
}

// Folds the open row before toggling this one, so at most one stays open. _setExpanded does not
// touch the shared pointer, so it is updated here.
void ZnsCustomerItem::toggleDropdown() {
    if (ZnsCustomerItem* other = expanded(); other && other != this && other->_isExpanded)
        other->_setExpanded(false);
    _setExpanded(!_isExpanded);
    expanded() = _isExpanded ? this : nullptr;
}

// Sets the flag before the animation, whose finished handler reads it. The panel is shown before
// it grows, since a hidden widget gets no room in the layout.
void ZnsCustomerItem::_setExpanded(bool expand) {
    _isExpanded = expand;
    const int full = _panel->sizeHint().height();
    _animation->stop();
    if (expand) _panel->show();
    // Without animations no finished signal will come to hide the panel, so height and visibility
    // are set directly.
    if (!foundation::animationsEnabled()) {
        _panel->setMaximumHeight(expand ? full : 0);
        _panel->setVisible(expand);
        return;
    }
    // Starts from the present height, so a tap in mid-motion reverses smoothly: a 120 pixel panel
    // that has reached 50 folds from 50 to 0. A maximum above the full height is cut to it, or the
    // first part of the motion would change nothing.
    _animation->setStartValue(_panel->maximumHeight() > full ? full : _panel->maximumHeight());
    _animation->setEndValue(expand ? full : 0);
    _animation->start();
}

void ZnsCustomerItem::_showConfirmationDialog() {
    const auto& s = Strings::of(this);
    // The names are the contact's and the conversation's own texts: escaped, never markup.
    const QString green =
        QStringLiteral("<b style=\"color:%1\">")
            .arg(user_interface::cssColor(user_interface::colors::customerGreen)) +
        QStringLiteral("%1</b>");
    // The colour was filled in before the second literal was joined, so green still holds one %1
    // for a name. arg returns a new string, which lets the same template serve both names.
    auto* sentence =
        new QLabel(s.doYouWantToAssociateCustomer + QStringLiteral(" ") +
                   green.arg(_p.contactName.toHtmlEscaped()) + QStringLiteral(" ") +
                   s.withWord.toHtmlEscaped() + green.arg(_p.displayName.toHtmlEscaped()) +
                   QStringLiteral(" ") + s.thisPerson.toHtmlEscaped());
    sentence->setTextFormat(Qt::RichText);
    sentence->setWordWrap(true);
    sentence->setAlignment(Qt::AlignCenter);
    auto* dialog = new ConfirmDialog(s.confirm, {sentence}, s.no, s.yes);
    dialog->setObjectName(QStringLiteral("znsLinkConfirm"));
    // The row is the context object, so a confirmation that arrives after the row is destroyed
    // starts nothing.
    connect(dialog, &ConfirmDialog::confirmed, this, [this] { foundation::spawn(postData()); });
    if (!dialog->open(this)) delete dialog;
}

void ZnsCustomerItem::_showProcessing() {
    _isDialogShowing = true;
    _processing = user_interface::ContextExtensions::showAppDialog(
        this, new user_interface::LoadingDialog(Strings::of(this).processing), false);
}

// Clearing the flag first makes a second call harmless, as when the destructor runs after a
// request has already closed its dialog. A route that is gone or has no navigator is left alone.
void ZnsCustomerItem::_closeProcessing() {
    if (!_isDialogShowing) return;
    _isDialogShowing = false;
    if (_processing && _processing->navigator()) _processing->navigator()->removeRoute(_processing);
}

// Links the contact to the conversation. Ids and texts are copied before the wait, because
// setParams may rebind the row, or it may be destroyed, while the request runs.
QCoro::Task<> ZnsCustomerItem::postData() {
    QPointer<ZnsCustomerItem> self(this);
    const auto& s = Strings::of(this);
    auto* repo = foundation::Scope::of(this).findOrBuild<SocialChatRepository>();
    if (!repo) co_return;
    const qint64 conversationId = _p.conversationId, customerId = _p.customerId;
    const QString success = s.success, failed = s.failed;
    _showProcessing();
    // A separate pointer to the dialog's route, since the member cannot be read once the row is
    // gone.
    QPointer<foundation::ModalRoute> processing = _processing;
    bool ok = false;
    QString failure;
    try {
        ConversationResponse answer = co_await repo->postConnectZns(conversationId, customerId);
        ok = answer.success;
        if (!ok) failure = errorsText(answer.errors);
    } catch (...) {
        failure = core::failureText(std::current_exception());
    }
    // From here members may be touched only if the row still exists. If it does not, the dialog is
    // removed through the local pointer and the result is not announced.
    if (!self) {
        if (processing && processing->navigator()) processing->navigator()->removeRoute(processing);
        co_return;
    }
    _closeProcessing();
    if (ok) {
        user_interface::MyToast::show(success, user_interface::MyToastType::success,
                                      user_interface::MyToastDurationType::Long);
        // Emitted last, with no member used afterwards, so a receiver may replace the list that
        // holds this row.
        Q_EMIT linked();
        co_return;
    }
    user_interface::MyToast::show(
        failure.isEmpty() ? failed : failed + QStringLiteral(": ") + failure,
        user_interface::MyToastType::fail, user_interface::MyToastDurationType::Long);
}

// Unlike postData, this reports its result even when the row is gone: the toasts and the list
// updates use only locals and the function's own arguments.
QCoro::Task<> ZnsCustomerItem::sendZns(std::optional<qint64> idCampaignPhonestock,
                                       qint64 idCustomer) {
    QPointer<ZnsCustomerItem> self(this);
    const auto& s = Strings::of(this);
    auto& scope = foundation::Scope::of(this);
    auto* repo = scope.findOrBuild<core::SendZnsRepository>();
    if (!repo) co_return;
    QPointer<core::ZnsCustomerBloc> zns = scope.findOrBuild<core::ZnsCustomerBloc>();
    // The campaign contact list's rows, when the dashboard holds one (it lives with zns).
    auto* rows = scope.findOrBuild<core::ZnsContactRows>();
    const QString success = s.success, limit = s.znsLimitReached, failed = s.failed;
    _showProcessing();
    QPointer<foundation::ModalRoute> processing = _processing;
    // Three states: empty when the request threw, true when the message went, false when the
    // answer says it did not, which is reported as the limit being reached.
    std::optional<bool> sent;
    QString failure;
    try {
        core::SendZnsModel answer = co_await repo->sendZns(idCustomer);
        // Only an answer that says it did not go did not go.
        sent = answer.sent();
    } catch (...) {
        failure = core::failureText(std::current_exception());
    }
    if (self)
        _closeProcessing();
    else if (processing && processing->navigator())
        processing->navigator()->removeRoute(processing);
    if (!sent) {
        // A request that failed is not a limit reached: the contact stays as it was.
        user_interface::MyToast::show(failed + QStringLiteral(": ") + failure,
                                      user_interface::MyToastType::fail);
        co_return;
    }
    user_interface::MyToast::show(
        *sent ? success : limit,
        *sent ? user_interface::MyToastType::success : user_interface::MyToastType::fail);
    // The action is hidden after a refusal as well as after a success. zns is tested for the sake
    // of rows, a plain pointer that cannot tell whether its object still lives. The contacts are
    // fetched again only after a success.
    if (rows && zns && idCampaignPhonestock) rows->hideZnsAction(*idCampaignPhonestock);
    if (*sent && zns) zns->add(core::FetchZnsCustomer{0, false});
}

// Copies the number into the target before anything asynchronous starts, so a later rebind of the
// row cannot change which number is called.
void ZnsCustomerItem::_callPhone(const QString& number) {
    auto* placer = foundation::Locator::instance().tryGet<core::CallPlacer>();
    if (!placer) return;
    core::CallTarget target;
    target.number = number;
    foundation::spawn(_place(placer, target));
}

// The target is taken by value, so it lives in the coroutine's frame; a reference would dangle
// once _callPhone returns.
QCoro::Task<> ZnsCustomerItem::_place(core::CallPlacer* placer, core::CallTarget target) {
    co_await placer->placeCall(this, std::move(target));
}

}  // namespace chatting

#include "moc_zns_customer_item.cpp"
