/*
 * Asks how a call went, sends the answer once and reports when the page may go. Both rating
 * buttons start the same coroutine with their own action; it marks the rating as sent, swaps the
 * question for the thanks, hides the buttons and starts the closing timer before it waits for the
 * network. The page does not remove itself: it emits finished(), from the timer after a rating or
 * from the close button without one, and its user has to act on that.
 */
#include "calling/presentation/screens/call_rating/call_rating.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "foundation/async/spawn.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace calling {

CallRating::CallRating(QString notificationId, Send send, QWidget* parent)
    : QWidget(parent), _notificationId(std::move(notificationId)), _send(std::move(send)) {
    setObjectName(QStringLiteral("CallRating"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::callScreen));
    pal.setColor(QPalette::WindowText, QColor::fromRgba(user_interface::colors::white));
    setPalette(pal);
    const auto& t = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    _question = new QLabel(t.howDoYouSeeTheCall, this);
    _question->setAlignment(Qt::AlignCenter);
    _question->setWordWrap(true);
    _question->setFont(user_interface::interFont(20, 600));
    layout->addWidget(_question);
    layout->addSpacing(24);
    auto* row = new QHBoxLayout;
    row->setSpacing(48);
    row->addStretch(1);
    // Both buttons differ only in picture, word and action, so one builder makes them; the action
    // is captured by value because it outlives this call.
    const auto rating = [this](const QString& image, const QString& label,
                               auth::NotificationCallAction action) {
        user_interface::SameColorIconButton::Params p;
        p.image = image;
        p.label = label;
        p.color = QColor::fromRgba(user_interface::colors::white);
        p.labelColor = QColor::fromRgba(user_interface::colors::white);
        p.scaleFactor = 1.5;
        p.labelSize = 15;
        // The tap handler is a plain callback that cannot await, so the coroutine is spawned.
        p.onTap = [this, action] { foundation::spawn(_rate(action)); };
        return new user_interface::SameColorIconButton(std::move(p), this);
    };
    _good =
        rating(QStringLiteral("assets/icons/like.png"), t.good, auth::NotificationCallAction::good);
    _bad = rating(QStringLiteral("assets/icons/dislike.png"), t.notGood,
                  auth::NotificationCallAction::bad);
    _good->setObjectName(QStringLiteral("CallRatingGood"));
    _bad->setObjectName(QStringLiteral("CallRatingBad"));
    row->addWidget(_good);
    row->addWidget(_bad);
    row->addStretch(1);
    layout->addLayout(row);
    // With 1 part of stretch above and 2 below, 300 spare pixels put 100 over the question and 200
    // between the buttons and the close button.
    layout->addStretch(2);
    _close = new QPushButton(this);
    _close->setObjectName(QStringLiteral("CallRatingClose"));
    _close->setIcon(
        QIcon(user_interface::assetPixmap(user_interface::glyphs::close, QSizeF(28, 28),
                                          QColor::fromRgba(user_interface::colors::white), 2.0)));
    _close->setIconSize(QSize(28, 28));
    _close->setFixedSize(48, 48);
    _close->setFlat(true);
    _close->setCursor(Qt::PointingHandCursor);
    layout->addWidget(_close, 0, Qt::AlignHCenter);
    // Once a rating is sent, finished() is left to the timer.
    connect(_close, &QPushButton::clicked, this, [this] {
        if (!_sent) Q_EMIT finished();
    });
}

// Runs without a break up to co_await, so _sent is set before another tap can be handled.
QCoro::Task<> CallRating::_rate(auth::NotificationCallAction action) {
    if (_sent) co_return;  // one rating per call
    _sent = true;
    _question->setText(ModuleLocalization::of(this).thankYouForYourRating);
    for (QWidget* b : std::initializer_list<QWidget*>{_good, _bad, _close}) b->hide();
    // Bound to the page, so nothing is emitted if it is destroyed within the 800 ms.
    QTimer::singleShot(800, this, [this] { Q_EMIT finished(); });
    // The answer is not looked at: the page thanks and closes whatever it is.
    if (_send) {
        // The page may be destroyed while the request runs. The copies live in the coroutine's
        // frame, and no member is touched after co_await.
        Send send = _send;
        const QString id = _notificationId;
        co_await send(action, id);
    }
}

}  // namespace calling

#include "moc_call_rating.cpp"
