/*
 * Draws one campaign: a title box over the top edge of a painted card, the dates, lock badge and
 * buttons beside it, and the statistics below. The constructor builds the widgets once from the
 * campaign; later, refresh() only recolours the end date and shows or hides the exception button,
 * which also follows the requests bloc. The pager tells the page whether it is in view, and the
 * page passes this to the end date, whose blink pauses while unseen. Taps lead to routes, the
 * title's only after a coroutine has checked the connection.
 */
#include "dashboard/presentation/screens/routes/main1/campaign_page.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/services/connectivity.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "dashboard/presentation/openers/dashboard_routes.h"
#include "dashboard/presentation/screens/routes/main1/campaign_statistic_card.h"
#include "dashboard/presentation/widgets/dashboard_style.h"
#include "dashboard/utils/home_rules.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/style/palette.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {

using user_interface::sx;
using user_interface::sy;

QLabel* text(const QString& value, double size, int weight, QRgb colour, QWidget* parent) {
    auto* label = new QLabel(value, parent);
    label->setFont(user_interface::interFont(size, weight));
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(colour));
    label->setPalette(p);
    return label;
}

// A pressable face painted in one colour with rounded corners, holding a layout.
class Face : public user_interface::Pressable {
  public:
    // With a shadow, the bottom 4 pixels are kept out of the layout, because paintEvent() ends the
    // face 4 higher to leave the shadow room.
    Face(QRgb fill, double radius, QWidget* parent, bool shadow = false)
        : Pressable(parent), _fill(fill), _radius(radius), _shadow(shadow) {
        if (_shadow) setContentsMargins(0, 0, 0, 4);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QRectF face = QRectF(rect()).adjusted(0, 0, 0, _shadow ? -4 : 0);
        // A soft shadow painted with the face (an effect would render it apart each frame).
        if (_shadow)
            user_interface::paintCachedShadow(
                p, face, _radius, QColor::fromRgba(user_interface::colors::campaignBoxShadow), 4, 0,
                QPointF(0, 2));
        QPainterPath path;
        path.addRoundedRect(face, _radius, _radius);
        // Set after the shadow is drawn, so only the fill takes this opacity. The labels inside
        // are widgets that paint themselves and are not affected.
        p.setOpacity(faceOpacity());
        p.fillPath(path, QColor::fromRgba(_fill));
    }

  private:
    QRgb _fill;
    double _radius;
    bool _shadow;
};

// Fits the image into a square and keeps its proportions: 48 by 24 at size 22 becomes 22 by 11.
QPixmap icon(const QString& path, int size) {
    return QPixmap(QStringLiteral(":/") + path)
        .scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
}

}  // namespace

// ---------------------------------------------------------------- blinking

BlinkingContainer::BlinkingContainer(QWidget* child, QWidget* parent)
    : QWidget(parent), _controller(new QVariantAnimation(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->addWidget(child);
    _controller->setDuration(600);
    _controller->setStartValue(0.0);
    _controller->setEndValue(1.0);
    connect(_controller, &QVariantAnimation::valueChanged, this, [this] { update(); });
    // Forward, then back, without end.
    connect(_controller, &QVariantAnimation::finished, this, [this] {
        // Each run lasts 600 ms and ends at 0 or 1; turning round and starting again makes a full
        // blink of 1200 ms. Once blinking is off, the chain ends here.
        if (!_blinking) return;
        _controller->setDirection(_controller->direction() == QAbstractAnimation::Forward
                                      ? QAbstractAnimation::Backward
                                      : QAbstractAnimation::Forward);
        _controller->start();
    });
}

void BlinkingContainer::setBlinking(bool blinking) {
    _blinking = blinking;
    _follow();
    // Needed when the blink is turned off: the animation then sends no more values, and the last
    // red would stay on screen.
    update();
}

void BlinkingContainer::setOnScreen(bool onScreen) {
    if (_onScreen == onScreen) return;
    _onScreen = onScreen;
    _follow();
}

void BlinkingContainer::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Kept as a flag of its own because isVisible() stays true for a minimised window.
    _shown = true;
    _follow();
}

void BlinkingContainer::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Also spontaneous hides: the window minimised or put away in the tray.
    _shown = false;
    _follow();
}

// Pausing is for a blink that is wanted but unseen, so that it resumes with the colour it had;
// stopping is for one no longer wanted. The last branch covers a blink that was paused off screen
// and then turned off: once stopped, it begins a new run next time instead of resuming halfway.
void BlinkingContainer::_follow() {
    const bool run = _blinking && _onScreen && _shown;
    if (run && _controller->state() == QAbstractAnimation::Paused)
        _controller->resume();
    else if (run && !isRunning())
        _controller->start();
    else if (!run && isRunning())
        _blinking ? _controller->pause() : _controller->stop();
    else if (!_blinking && _controller->state() == QAbstractAnimation::Paused)
        _controller->stop();
}

// A paused animation counts as not running, which is why _follow() tests for Paused before it
// starts one.
bool BlinkingContainer::isRunning() const {
    return _controller->state() == QAbstractAnimation::Running;
}

QColor BlinkingContainer::currentColour() const {
    if (!_blinking) return Qt::transparent;
    // At t = 0 the colour is solid; at 0.5 a channel of 200 becomes 100 and the alpha 127; at 1
    // nothing is left. While the animation is paused t stands still, and so does the colour.
    const double t = _controller->currentValue().toDouble();
    QColor red = QColor::fromRgba(style::lockOn);
    // Channel by channel from red to fully transparent black.
    return QColor(int(red.red() * (1 - t)), int(red.green() * (1 - t)), int(red.blue() * (1 - t)),
                  int(255 * (1 - t)));
}

void BlinkingContainer::paintEvent(QPaintEvent*) {
    if (!_blinking) return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, currentColour());
}

// ---------------------------------------------------------------- page

CampaignPage::CampaignPage(const CampaignNew& campaign, GetConfirmUserBloc* requests,
                           QWidget* parent)
    : QWidget(parent), _campaign(campaign), _requests(requests) {
    setObjectName(QStringLiteral("CampaignPage"));
    // The texts are read once, here, so another language needs a new page, which the carousel has
    // built.
    const auto& t = ModuleLocalization::of(this);
    auto* column = new QVBoxLayout(this);
    // The title box lies over the card's top edge; the dates stand on the card. The card
    // is painted at the text size of the moment, so the margins follow it too.
    const auto placeOnCard = [column] {
        // The card's edge is at sy(45), so the content begins 16 above it and 8 inside the card's
        // sides. Where sy(45) is 45, the top margin is 29.
        column->setContentsMargins(int(sy(10)) + 8, int(sy(45)) - 16, int(sy(10)) + 8, 12);
    };
    placeOnCard();
    connect(&user_interface::FontSizeValue::instance(), &user_interface::FontSizeValue::changed,
            this, placeOnCard);
    column->setSpacing(int(sy(8)));

    auto* header = new QHBoxLayout;
    header->setSpacing(int(sx(8)));
    column->addLayout(header);

    // The title box.
    _title = new Face(style::titleBox, 10, this, true);
    _title->setObjectName(QStringLiteral("CampaignTitleBox"));
    _title->setCursor(Qt::PointingHandCursor);
    _title->setMaximumHeight(140);
    auto* box = new QVBoxLayout(_title);
    box->setContentsMargins(12, 8, 12, 8);
    box->setSpacing(2);
    auto* name = text(campaign.name, sy(17), 700, user_interface::colors::white, _title);
    name->setWordWrap(true);
    // Room for two lines of the name; the rest of a longer one is cut off.
    name->setMaximumHeight(int(QFontMetrics(name->font()).lineSpacing() * 2 + 2));
    box->addWidget(name);
    const auto line = [&](const QString& label, const QString& value) {
        auto* l = text(label + QLatin1Char(' ') + value, sy(13), 500, user_interface::colors::white,
                       _title);
        // Shortened once, to sx(170), so the line does not follow later changes of the box's
        // width.
        l->setText(QFontMetrics(l->font()).elidedText(l->text(), Qt::ElideRight, int(sx(170))));
        box->addWidget(l);
    };
    line(t.codeLabel, campaign.code);
    line(t.typeLabel, campaign.type);
    line(t.idLabel, QString::number(campaign.id));
    _title->setOnTap([this] { foundation::spawn(_openContacts()); });
    header->addWidget(_title, 1, Qt::AlignTop);

    // The dates, the lock badge and the buttons.
    auto* right = new QVBoxLayout;
    right->setSpacing(int(sy(6)));
    right->setContentsMargins(0, 20, 0, 0);  // the dates on the card, under its edge
    header->addLayout(right, 1);
    auto* datesRow = new QHBoxLayout;
    right->addLayout(datesRow);
    auto* dates = new QVBoxLayout;
    dates->setSpacing(2);
    datesRow->addLayout(dates, 1);
    auto* startRow = new QHBoxLayout;
    // The same 6 at the sides as BlinkingContainer puts around its child, so the start and end
    // dates line up.
    startRow->setContentsMargins(6, 0, 6, 0);
    startRow->addWidget(text(t.startDate, sy(13), 600, style::dateLabel, this));
    startRow->addStretch(1);
    startRow->addWidget(text(campaign.time.beginDate, sy(13), 700, style::dateValue, this));
    dates->addLayout(startRow);
    auto* endInner = new QWidget(this);
    auto* endRow = new QHBoxLayout(endInner);
    endRow->setContentsMargins(0, 0, 0, 0);
    _endLabel = text(t.endDate, sy(13), 600, style::dateLabel, endInner);
    _endValue = text(campaign.time.endDate, sy(13), 700, style::dateValue, endInner);
    endRow->addWidget(_endLabel);
    endRow->addStretch(1);
    endRow->addWidget(_endValue);
    _end = new BlinkingContainer(endInner, this);
    _end->setObjectName(QStringLiteral("CampaignEndDate"));
    dates->addWidget(_end);
    _lock = new QLabel(this);
    _lock->setObjectName(QStringLiteral("CampaignLock"));
    _lock->setFixedSize(int(sy(36)), int(sy(36)));
    _lock->setAlignment(Qt::AlignCenter);
    const bool locked = campaign.lockInfo.isLocked;
    _lock->setPixmap(icon(locked
                              ? QStringLiteral("assets/icons/solar_broken_line_icons/block.png")
                              : QStringLiteral("assets/icons/solar_broken_line_icons/unblock.png"),
                          int(sy(22))));
    _lock->setStyleSheet(
        QStringLiteral("QLabel{background:%1;border-radius:8px;}")
            .arg(QColor::fromRgba(locked ? style::lockOn : style::lockOff).name()));
    datesRow->addWidget(_lock, 0, Qt::AlignTop);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(int(sx(8)));
    right->addLayout(buttons);
    // When none of the approval flags is set no button is made, and approvalButton() stays null.
    if (campaign.displayApprovalButton.any()) {
        _approval = new Face(style::approve, 8, this);
        _approval->setObjectName(QStringLiteral("CampaignApprove"));
        _approval->setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(_approval);
        row->setContentsMargins(10, 6, 10, 6);
        auto* mark = new QLabel(_approval);
        // Our green check line icon drawn white on the green face.
        mark->setPixmap(
            user_interface::assetPixmap(QStringLiteral("assets/icons/icon_apply_campaign.png"),
                                        QSizeF(sy(18), sy(18)), Qt::white, devicePixelRatioF()));
        row->addWidget(mark);
        row->addWidget(
            text(t.approveProgram, sy(13), 600, user_interface::colors::white, _approval));
        // Copied for the tap handler, which runs long after the constructor, when the campaign it
        // was given by reference may be gone.
        const auto flags = campaign.displayApprovalButton;
        const QString campaignName = campaign.name;
        const qint64 id = campaign.id;
        _approval->setOnTap([this, flags, campaignName, id] {
            routes::confirmReopenCampaign(this, campaignName, id, flags.manager_button,
                                          flags.store_manager_button, flags.supervisor_button);
        });
        buttons->addWidget(_approval);
    }
    buttons->addStretch(1);
    _exception = new Face(style::exceptionButton, 6, this);
    _exception->setObjectName(QStringLiteral("CampaignExceptions"));
    _exception->setCursor(Qt::PointingHandCursor);
    _exception->setFixedSize(35, 35);
    auto* exceptionLayout = new QVBoxLayout(_exception);
    exceptionLayout->setContentsMargins(6, 6, 6, 6);
    auto* exceptionIcon = new QLabel(_exception);
    exceptionIcon->setPixmap(icon(QStringLiteral("assets/icons/transfer_requests.png"), 22));
    exceptionLayout->addWidget(exceptionIcon);
    const qint64 id = campaign.id;
    _exception->setOnTap([this, id] { routes::transferRequests(this, id); });
    buttons->addWidget(_exception);
    right->addStretch(1);

    _statistics = new CampaignStatisticCard(campaign, this);
    const bool isLocked = campaign.lockInfo.isLocked;
    // A tapped line opens the contacts with its own status; the title box passes none.
    _statistics->setOnLine([this, id, isLocked](qint64 status) {
        routes::campaignContacts(this, id, isLocked, status);
    });
    column->addSpacing(int(sy(8)));
    column->addWidget(_statistics);
    // The pager gives all its pages one height, so spare room gathers here, below the statistics.
    column->addStretch(1);

    // The page the pager builds for measuring has no bloc, and its exception button stays hidden.
    if (_requests)
        _requests->listen(this, [this](const GetConfirmUserState&) { _refreshExceptionButton(); });
    // Comes last because it uses the end date's labels and the exception button made above.
    refresh();
}

void CampaignPage::refresh() {
    const bool near = rules::is7DaysBeforeEnd(_campaign.time.endDate);
    _end->setBlinking(near);
    // White text goes with the red blink. Both colours are set on each call, so a page that is no
    // longer near its end gets the usual ones back.
    const QRgb label = near ? user_interface::colors::white : style::dateLabel;
    const QRgb value = near ? user_interface::colors::white : style::dateValue;
    for (auto [l, c] : {std::pair{_endLabel, label}, std::pair{_endValue, value}}) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, QColor::fromRgba(c));
        l->setPalette(p);
    }
    _refreshExceptionButton();
}

void CampaignPage::setOnScreen(bool onScreen) { _end->setOnScreen(onScreen); }

void CampaignPage::_refreshExceptionButton() {
    // All three must hold: the campaign shows the list, the bloc still exists, and it has a
    // request for this id. _requests turns null when the bloc is destroyed, so the button is then
    // hidden at the next refresh.
    _exception->setVisible(_campaign.showExceptionList && _requests &&
                           _requests->hasRequestFor(_campaign.id));
}

QCoro::Task<> CampaignPage::_openContacts() {
    // The pager may delete this page while the check is pending, for instance when it slides out
    // of reach, so no member is touched after the wait until self has been tested.
    const QPointer<CampaignPage> self(this);
    const auto connectivity = core::Connectivity::registeredOrSystem();
    const bool online = co_await connectivity->isOnline();
    if (!self) co_return;
    if (!online) {
        user_interface::MyToast::show(ModuleLocalization::of(this).noNetworkConnection,
                                      user_interface::MyToastType::fail);
        co_return;
    }
    routes::campaignContacts(this, _campaign.id, _campaign.lockInfo.isLocked);
}

void CampaignPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The strip of sy(45) above the card is left unpainted so that the title box can stand out of
    // it. With a width of 400 and sy(10) = 10 the card runs from 10 to 390. EmptyCampaignCard uses
    // the same figures, so a change here belongs there too.
    const QRectF card(sy(10), sy(45), width() - 2 * sy(10), height() - sy(45));
    QPainterPath path;
    path.addRoundedRect(card, 20, 20);
    p.fillPath(path, QColor::fromRgba(style::campaignCard));
}

}  // namespace dashboard
