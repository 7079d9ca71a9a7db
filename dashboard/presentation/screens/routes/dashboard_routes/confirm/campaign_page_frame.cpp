/*
 * Gives the campaign approval pages their common parts: the framed scrolling page, the yes/no
 * question, the button with a busy state, and the tracking of one request. Requests are told apart
 * by number, with 0 meaning none, because one approval holder reports the states of all of them.
 * PendingApproval matches those states to the request a page follows, while toastApprovalAnswer
 * watches separately and tells the agent the result even when the page has gone.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/campaign_page_frame.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/campaign_approval_bloc.h"
#include "dashboard/presentation/widgets/appbar/appbar_custom1.h"
#include "dashboard/presentation/widgets/campaign/campaign_dialog.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/style/palette.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
// Stretches the picture over the whole widget, whatever its proportions, and falls back to a flat
// deep red if it cannot be loaded.
class RedBackground : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        // Loaded at the first paint and then shared by all instances, so later paints do not read
        // the resource again.
        static const QPixmap picture(QStringLiteral(":/assets/images/background_red2.png"));
        QPainter p(this);
        if (picture.isNull())
            p.fillRect(rect(), QColor::fromRgba(user_interface::colors::deepRed));
        else
            p.drawPixmap(rect(), picture);
    }
};
}  // namespace

// Both literals are taken as UTF-8, which the Vietnamese accents need. Any language other than
// Vietnamese gets the English text.
QString viEn(const QWidget* context, const char* vietnamese, const char* english) {
    return QString::fromUtf8(ModuleLocalization::of(context).isVietnamese() ? vietnamese : english);
}

// Only the yes button carries an action: onYes is moved into it, while the no button gets an empty
// function.
void askApproval(QWidget* context, const QString& question, std::function<void()> onYes) {
    auto* text = new QLabel(question);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    CampaignDialog::open(
        context, new CampaignDialog({.frame = QColor::fromRgba(user_interface::colors::amber),
                                     .icon = QStringLiteral("assets/icons/icon_noti.png"),
                                     .closeIcon = QStringLiteral("assets/icons/icon_cancel.png"),
                                     .content = {text},
                                     .buttons = {{ModuleLocalization::of(context).no,
                                                  QColor::fromRgba(user_interface::colors::grey500),
                                                  {}},
                                                 {ModuleLocalization::of(context).yes,
                                                  QColor::fromRgba(user_interface::colors::amber),
                                                  std::move(onYes)}}}));
}

// The texts are looked up while the page exists; the watcher below keeps its own copies, as it may
// have to show them after the page is gone.
ApprovalToastTexts approvalToastTexts(const QWidget* context) {
    const auto& s = ModuleLocalization::of(context);
    return {
        // "Thành công" in every language.
        .success = user_interface::DashboardStrings::vi().success,
        .failed = s.unachievable,
        .noConnection = user_interface::LocalizationFacade<user_interface::CoreStrings>::of(context)
                            .noInternetConnection,
    };
}

// Follows one request to its end, then removes its own watcher. A null holder or request 0 does
// nothing. afterAnswer runs once the server has answered, whether it accepted or not, but not
// after a refusal or a failure. It may run after the asking page has closed, so it must not rely
// on a bare pointer to that page.
void toastApprovalAnswer(CampaignApprovalBloc* approvals, quint64 request, ApprovalToastTexts texts,
                         std::function<void()> afterAnswer) {
    using user_interface::MyToast;
    if (!approvals || !request) return;
    // Lives with the holder, not with the page: an answer after the page closed still tells.
    auto* watch = new QObject(approvals);
    // Captured by copy, since the callback runs long after this function has returned.
    approvals->listen(watch, [=](const CampaignApprovalState& state) {
        if (std::holds_alternative<CampaignApprovalInitial>(state)) {
            watch->deleteLater();  // emptied at sign-out: no answer will come
        } else if (const auto* refused = std::get_if<CampaignApprovalRefused>(&state)) {
            // A refusal shows no toast here; the watcher just ends.
            if (refused->request == request) watch->deleteLater();
        } else if (const auto* failed = std::get_if<CampaignApprovalFailed>(&state)) {
            // Another request's state leaves the watcher waiting: following 7, a failure of 8 is
            // ignored.
            if (failed->request != request) return;
            // Deferred deletion, because this code is running inside a callback tied to the
            // watcher.
            watch->deleteLater();
            // The failure's own words go to the log, not to the agent.
            MyToast::show(
                failed->noConnection ? texts.failed + u' ' + texts.noConnection : texts.failed,
                user_interface::MyToastType::fail, user_interface::MyToastDurationType::Long);
        } else if (const auto* answered = std::get_if<CampaignApprovalAnswered>(&state)) {
            if (answered->request != request) return;
            watch->deleteLater();
            if (answered->answer.success) {
                MyToast::show(texts.success, user_interface::MyToastType::success);
            } else {
                // The answer's own message comes first; the general failure text stands in when it
                // is empty.
                const QString text = answered->answer.messageText();
                MyToast::show(text.isEmpty() ? texts.failed : text,
                              user_interface::MyToastType::fail,
                              user_interface::MyToastDurationType::Long);
            }
            if (afterAnswer) afterAnswer();
        }
    });
}

// Picks up a request of this kind already on its way for this campaign, for instance one sent
// before the page was opened again. With none pending the number is 0 and _sending becomes false.
void PendingApproval::adopt(const CampaignApprovalBloc& approvals) {
    _request = approvals.pendingRequest(_kind, _idCampaign);
    _sending = _request != 0;
}

// Any request followed before is forgotten. _sending stays false until follow() meets the sending
// state that bears this number.
quint64 PendingApproval::start(CampaignApprovalBloc& approvals) {
    _request = approvals.nextRequest();
    _sending = false;
    return _request;
}

// Tells the page what a new state means for its request. Following 7: sending 7 gives changed,
// failed 8 gives none, answered 7 gives answered and resets the number to 0, so a repeated
// answered 7 gives none.
PendingApproval::Outcome PendingApproval::follow(const CampaignApprovalState& state,
                                                 const CampaignApprovalBloc& approvals,
                                                 CampaignApprovalRefusal* reason) {
    if (!_request) return Outcome::none;
    // Accepts the null that std::get_if returns for another kind of state, so each test below
    // needs a single call.
    const auto mine = [this](const auto* s) { return s && s->request == _request; };
    const auto settle = [this](Outcome outcome) {
        _request = 0;
        _sending = false;
        return outcome;
    };
    // This state carries no request number, so it ends whatever is being followed.
    if (std::holds_alternative<CampaignApprovalInitial>(state))
        return settle(Outcome::changed);  // emptied at sign-out: no answer will come
    if (mine(std::get_if<CampaignApprovalSending>(&state))) {
        _sending = true;
        return Outcome::changed;
    }
    if (const auto* refused = std::get_if<CampaignApprovalRefused>(&state); mine(refused)) {
        if (reason) *reason = refused->reason;
        // Must come before adopt(): settling zeroes the number, and in the reverse order it would
        // wipe out the one just adopted. The outcome is refused either way, though _sending may be
        // true again afterwards.
        settle(Outcome::refused);
        // One of its kind was on its way already: follow that one.
        if (refused->reason == CampaignApprovalRefusal::alreadySending) adopt(approvals);
        return Outcome::refused;
    }
    if (mine(std::get_if<CampaignApprovalFailed>(&state))) return settle(Outcome::failed);
    if (mine(std::get_if<CampaignApprovalAnswered>(&state))) return settle(Outcome::answered);
    return Outcome::none;
}

// A share above 0 sizes the button as that part of its window's width; otherwise the usual size
// hints apply. In the style sheet the sending rule has to stay after the disabled one: a sending
// button matches both with equal weight, and the later rule wins.
ApprovalButton::ApprovalButton(const QString& text, const QString& icon, QRgb colour,
                               double windowShare, QWidget* parent)
    : QPushButton(parent),
      _text(text),
      _share(windowShare),
      // Our line icon drawn white on the button's colour.
      _icon(user_interface::assetPixmap(icon, QSizeF(20, 20), Qt::white, devicePixelRatioF())),
      _spinner(new user_interface::ThreeBounce(Qt::white, 20, this)) {
    setCursor(Qt::PointingHandCursor);
    setIcon(_icon);
    setIconSize(QSize(20, 20));
    setText(_text);
    setFixedHeight(38);
    // Dimmed while the other button's request is out; the sending one keeps its colour.
    setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                       "border-radius:10px;font-weight:600;padding:0 12px;}"
                       "QPushButton:disabled{background:%2;}"
                       "QPushButton[sending=\"true\"]{background:%1;}")
            .arg(user_interface::cssColor(colour),
                 user_interface::cssColor(user_interface::withAlpha(colour, 140).rgba())));
    _spinner->hide();
}

void ApprovalButton::setSending(bool sending) {
    // Also protects _widths: a second call with true would store the frozen width as if it were
    // the original limits.
    if (sending == _sending) return;
    _sending = sending;
    if (sending) {  // the dots take the label's place, not its width
        _widths = {minimumWidth(), maximumWidth()};
        // Fixing the width overwrites both the minimum and the maximum, hence the saved pair. A
        // button 180 wide stays at 180 while its label is empty.
        setFixedWidth(width());
    } else {
        setMinimumWidth(_widths.first);
        setMaximumWidth(_widths.second);
    }
    setText(sending ? QString() : _text);
    setIcon(sending ? QIcon() : _icon);
    // With the label gone, assistive tools would have nothing to read; an empty name later returns
    // them to the button's text.
    setAccessibleName(sending ? ModuleLocalization::of(this).processing : QString());
    // Ending the sending always enables the button, so a caller wanting it disabled for another
    // reason has to set that afterwards.
    setEnabled(!sending);
    setProperty("sending", sending);
    // Qt does not reapply style sheet rules when a dynamic property changes; unpolishing and
    // polishing makes the sending rule take effect.
    style()->unpolish(this);
    style()->polish(this);
    _spinner->setVisible(sending);
    // The frozen width means no resize event need come, so the dots are centred by hand.
    resizeEvent(nullptr);
}

// Gives 0 for "no share". A button not yet placed in a window is its own window and also gives 0,
// since its width would otherwise depend on itself. A share of 0.4 in a window 1001 wide gives
// 400, the fraction being cut.
int ApprovalButton::_shareWidth() const {
    const QWidget* w = window();
    return _share > 0 && w && w != this ? int(w->width() * _share) : 0;
}

QSize ApprovalButton::sizeHint() const {
    QSize hint = QPushButton::sizeHint();
    if (const int w = _shareWidth()) hint.setWidth(w);
    return hint;
}

// The same width as the preferred one, so a layout does not squeeze the button below its share.
QSize ApprovalButton::minimumSizeHint() const {
    QSize hint = QPushButton::minimumSizeHint();
    if (const int w = _shareWidth()) hint.setWidth(w);
    return hint;
}

// The final window is known only once the button is shown. Showing it again in the same window
// changes nothing; after a move to another window the filter moves along.
void ApprovalButton::showEvent(QShowEvent* event) {
    QPushButton::showEvent(event);
    if (_share <= 0 || window() == _window) return;
    if (_window) _window->removeEventFilter(this);
    _window = window();
    _window->installEventFilter(this);
    // The hints computed before the window was known are stale, so the layout is told to ask
    // again.
    updateGeometry();
}

// The share follows the window's width, which the layout cannot know by itself. The event is only
// observed here.
bool ApprovalButton::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _window && event->type() == QEvent::Resize) updateGeometry();
    return QPushButton::eventFilter(watched, event);
}

// Accepts null from setSending(), in which case the base class is skipped. Dots 60 wide in a
// button of 200 start at x = 70.
void ApprovalButton::resizeEvent(QResizeEvent* event) {
    if (event) QPushButton::resizeEvent(event);
    const QSize hint = _spinner->sizeHint();
    _spinner->setGeometry(
        QRect(QPoint((width() - hint.width()) / 2, (height() - hint.height()) / 2), hint));
}

// Expects a page without a layout and returns the column inside the scroll area, to which the
// caller adds its rows. The title bar stays outside that area, so it does not scroll away.
QVBoxLayout* campaignPageFrame(QWidget* page, const QString& title) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new RedBackground(page);
    outer->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppbarCustom1(title, user_interface::Scale::current(), background));
    auto* scroll = new QScrollArea(background);
    scroll->setObjectName(QStringLiteral("CampaignPageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The scroll area, its viewport and the content each have to let the background through; one
    // opaque layer would hide the picture.
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("CampaignPageContent"));
    // Limited by object name, so the transparency does not spread to the widgets placed inside.
    content->setStyleSheet(QStringLiteral("#CampaignPageContent{background:transparent;}"));
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    scroll->setWidget(content);
    // The stretch gives all spare height to the scroll area and none to the title bar.
    column->addWidget(scroll, 1);
    return body;
}

}  // namespace dashboard

#include "moc_campaign_page_frame.cpp"
