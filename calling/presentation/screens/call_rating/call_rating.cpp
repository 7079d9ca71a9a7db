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
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace calling {

CallRating::CallRating(QString notificationId, Send send, QWidget* parent)
    : QWidget(parent), _notificationId(std::move(notificationId)), _send(std::move(send)) {
    setObjectName(QStringLiteral("CallRating"));
    setAutoFillBackground(true);
    const auto& t = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    layout->addStretch(1);
    _question = new QLabel(t.howDoYouSeeTheCall, this);
    _question->setAlignment(Qt::AlignCenter);
    _question->setFont(user_interface::interFont(20, 600));
    layout->addWidget(_question);
    auto* row = new QHBoxLayout;
    _good = new QPushButton(t.good, this);
    _bad = new QPushButton(t.notGood, this);
    for (QPushButton* b : {_good, _bad}) {
        b->setMinimumSize(140, 44);
        b->setFont(user_interface::interFont(15, 500));
        row->addWidget(b);
    }
    layout->addLayout(row);
    layout->addStretch(2);
    _close = new QPushButton(this);
    _close->setObjectName(QStringLiteral("CallRatingClose"));
    _close->setIcon(QIcon(user_interface::assetPixmap(user_interface::glyphs::close, QSizeF(28, 28),
                                                      QColor(Qt::white), 2.0)));
    _close->setIconSize(QSize(28, 28));
    _close->setFixedSize(48, 48);
    _close->setFlat(true);
    _close->setCursor(Qt::PointingHandCursor);
    layout->addWidget(_close, 0, Qt::AlignHCenter);
    connect(_close, &QPushButton::clicked, this, [this] {
        if (!_sent) Q_EMIT finished();
    });
    connect(_good, &QPushButton::clicked, this,
            [this] { foundation::spawn(_rate(auth::NotificationCallAction::good)); });
    connect(_bad, &QPushButton::clicked, this,
            [this] { foundation::spawn(_rate(auth::NotificationCallAction::bad)); });
}

QCoro::Task<> CallRating::_rate(auth::NotificationCallAction action) {
    if (_sent) co_return;  // one rating per call
    _sent = true;
    _question->setText(ModuleLocalization::of(this).thankYouForYourRating);
    for (QPushButton* b : {_good, _bad, _close}) b->hide();
    QTimer::singleShot(800, this, [this] { Q_EMIT finished(); });
    // The answer is not looked at: the page thanks and closes whatever it is.
    if (_send) {
        Send send = _send;
        const QString id = _notificationId;
        co_await send(action, id);
    }
}

}  // namespace calling

#include "moc_call_rating.cpp"
