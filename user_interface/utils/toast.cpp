/*
 * Shows short messages one at a time as cards near the bottom of a host widget. One process-wide
 * presenter holds the host, the queue and the present card: create binds the host, show queues a
 * message, and showNext builds a card when none is up. Timers then fade the card in, hold it, fade
 * it out and finish it, which brings up the next. The hold and fade-out steps carry the card's
 * ticket and do nothing once it is out of date, so closing a toast early cannot cut the following
 * one short.
 */
#include "user_interface/utils/toast.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QTimer>
#include <deque>

#include "foundation/nav/navigator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {

namespace {

// A widget cannot paint outside its own rectangle, so the card widget is this much larger than its
// white box on each side; place() and paintEvent() allow for it.
constexpr int kShadowRoom = 20;  // around the card, for its soft shadow

struct Pending {
    QString message;
    MyToastType type;
    MyToastDurationType duration;
    MyToast::IconFactory icon;
};

// The queue and the one toast on screen.
class Presenter : public QObject {
  public:
    // Created on first use and never deleted, so no static destructor touches widgets after the
    // application object is gone.
    static Presenter& instance() {
        static Presenter* presenter = new Presenter;
        return *presenter;
    }

    MyToast::Timings timings;
    // Both pointers turn null by themselves when their widget is destroyed, and showNext relies on
    // that.
    QPointer<QWidget> host;
    QPointer<ToastCard> current;
    std::deque<Pending> queue;
    quint64 ticket = 0;  // the generation of the toast on screen

    // A card already up stays on its old host; the new one counts from the next toast. With a null
    // host the queue waits.
    void bind(QWidget* widget) {
        host = widget;
        showNext();
    }

    void enqueue(Pending p) {
        queue.push_back(std::move(p));
        showNext();
    }

    void showNext() {
        // Callers need no checks of their own: nothing happens while a card is up, no host is
        // bound or the queue is empty.
        if (current || !host || queue.empty()) return;
        Pending next = std::move(queue.front());
        queue.pop_front();
        auto* card = new ToastCard(next.message, next.type, next.duration, next.icon, host);
        if (auto* nav = qobject_cast<foundation::Navigator*>(host.data()))
            nav->addOverlayEntry(card);
        current = card;
        // The callbacks below keep this copy, so each can tell whether its own card is still the
        // present one.
        const quint64 mine = ++ticket;
        // Placed before it is shown, so it first appears at its final position.
        card->place();
        card->show();
        card->raise();
        QObject::connect(card, &ToastCard::closeRequested, this, [this, mine] { finish(mine); });
        // Acts only when the card is destroyed from outside, since finish() and reset() raise the
        // ticket first. The zero timer lets the host's destruction end before showNext looks at
        // the host again.
        QObject::connect(card, &QObject::destroyed, this, [this, mine] {
            // The host went away with the card: the next toast waits for a new binding.
            if (mine == ticket) QTimer::singleShot(0, this, [this] { showNext(); });
        });
        fade(card, 0.0, 1.0, QEasingCurve::InQuad);
        // The fade-in does not eat into the reading time: with a fade of 200 and a duration of
        // 2000, the fade-out starts at 2200 and the toast ends at 2400.
        const int stay = timings.fadeMs + MyToast::durationMs(next.duration);
        // With the card as context, the timer is dropped when the card is destroyed.
        QTimer::singleShot(stay, card, [this, mine] { fadeOut(mine); });
    }

    void fade(ToastCard* card, double from, double to, QEasingCurve curve) {
        // The fade-out reuses the effect made for the fade-in; the card owns it, and setting
        // another would delete the first.
        auto* effect = qobject_cast<QGraphicsOpacityEffect*>(card->graphicsEffect());
        if (!effect) {
            effect = new QGraphicsOpacityEffect(card);
            card->setGraphicsEffect(effect);
        }
        auto* animation = new QPropertyAnimation(effect, "opacity", card);
        animation->setDuration(timings.fadeMs);
        animation->setStartValue(from);
        animation->setEndValue(to);
        animation->setEasingCurve(curve);
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    }

    void fadeOut(quint64 mine) {
        if (mine != ticket || !current) return;
        fade(current, 1.0, 0.0, QEasingCurve::OutQuad);
        // Lasts as long as the fade, so the card goes once it is invisible. If the close button
        // ends the toast sooner, the ticket no longer matches and this does nothing.
        QTimer::singleShot(timings.fadeMs, current.data(), [this, mine] { finish(mine); });
    }

    // Removes the toast of `mine` at once and shows the next one.
    void finish(quint64 mine) {
        if (mine != ticket) return;
        // Raised first, so the timers still pending for this card and its destroyed handler are
        // out of date from here on.
        ++ticket;
        // Deletion is put off because this call can come from the card's own close button, whose
        // handler is still running.
        if (current) current->deleteLater();
        // The card lives on until the event loop deletes it, so without this showNext would still
        // see a toast on screen and return.
        current = nullptr;
        showNext();
    }

    // Deletes the card at once, unlike finish(), so it must not be called from the card's own
    // event handlers. The timings are kept.
    void reset() {
        queue.clear();
        ++ticket;
        if (current) delete current.data();
        current = nullptr;
        host = nullptr;
    }
};

class CloseButton : public QWidget {
  public:
    CloseButton(double size, QWidget* parent) : QWidget(parent), _size(size) {
        setFixedSize(int(size), int(size));
        setCursor(Qt::PointingHandCursor);
    }
    std::function<void()> onTap;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setOpacity(_pressed ? 0.4 : 1.0);
        p.drawPixmap(
            0, 0, assetPixmap(glyphs::close, QSizeF(_size, _size), Qt::black, devicePixelRatioF()));
    }
    void mousePressEvent(QMouseEvent*) override { _pressed = true, update(); }
    void mouseReleaseEvent(QMouseEvent*) override {
        _pressed = false;
        update();
        // Comes last, after the button's own state is back to normal, because it starts the
        // removal of the card.
        if (onTap) onTap();
    }

  private:
    double _size;
    bool _pressed = false;
};

// A filled circle with a white check mark (success) or cross (failure).
class StatusIcon : public QWidget {
  public:
    StatusIcon(bool success, double size, QWidget* parent) : QWidget(parent), _success(success) {
        setFixedSize(int(size), int(size));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Half a pixel in on each side, so the smoothed edge of the circle is not cut off by the
        // widget.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(_success ? colors::green : colors::failRed));
        p.drawEllipse(r);
        // The marks are laid out on a grid of 24 units: a 28-pixel icon leaves a circle 27 wide, a
        // unit of 1.125 and a pen of 2.7.
        const double u = r.width() / 24.0;
        p.setPen(QPen(Qt::white, 2.4 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.translate(r.topLeft());
        if (_success) {
            const QPointF mark[] = {{7 * u, 12.5 * u}, {10.2 * u, 15.7 * u}, {17 * u, 9 * u}};
            p.drawPolyline(mark, 3);
        } else {
            p.drawLine(QPointF(8 * u, 8 * u), QPointF(16 * u, 16 * u));
            p.drawLine(QPointF(16 * u, 8 * u), QPointF(8 * u, 16 * u));
        }
    }

  private:
    bool _success;
};

}  // namespace

MyToast MyToast::create(QWidget* context) {
    QWidget* host = foundation::Navigator::of(context);
    if (!host && context) host = context->window();
    // Binding also calls showNext, so a message left waiting for a host may appear here, before
    // show() is called.
    Presenter::instance().bind(host);
    return MyToast();
}

void MyToast::show(const QString& message, MyToastType type, MyToastDurationType durationType,
                   IconFactory icon) {
    Presenter::instance().enqueue({message, type, durationType, std::move(icon)});
}

// Durations are read when a step begins, so a change reaches the coming fade-out of a card on
// screen but not its hold timer, which is already running.
void MyToast::setTimings(Timings timings) { Presenter::instance().timings = timings; }
MyToast::Timings MyToast::timings() { return Presenter::instance().timings; }

int MyToast::durationMs(MyToastDurationType type) {
    const auto& t = Presenter::instance().timings;
    return type == MyToastDurationType::Long ? t.longMs : t.shortMs;
}

ToastCard* MyToast::current() { return Presenter::instance().current; }
int MyToast::pendingCount() { return int(Presenter::instance().queue.size()); }
QWidget* MyToast::host() { return Presenter::instance().host; }
void MyToast::reset() { Presenter::instance().reset(); }

// `host` must not be null, which showNext checks. Lengths are measured once here, so a later
// resize of the window moves the card without rescaling it.
ToastCard::ToastCard(const QString& message, MyToastType type, MyToastDurationType durationType,
                     const MyToast::IconFactory& icon, QWidget* host)
    : QWidget(host), _message(message), _type(type), _durationType(durationType) {
    const StaticRelativeBuilder scale(host);
    _radius = scale.sy(8);
    const bool isLong = durationType == MyToastDurationType::Long;
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(kShadowRoom + int(scale.sx(16)), kShadowRoom + int(scale.sy(12)),
                            kShadowRoom + int(scale.sx(isLong ? 16 : 24)),
                            kShadowRoom + int(scale.sy(12)));
    row->setSpacing(0);
    if (icon) _icon = icon(this);
    // Covers both an empty factory and one that returns null.
    if (!_icon) {
        _icon = new StatusIcon(type == MyToastType::success, scale.sy(28), this);
    }
    row->addWidget(_icon, 0, Qt::AlignVCenter);
    row->addSpacing(int(scale.sx(16)));
    auto* label = new QLabel(message, this);
    label->setObjectName(QStringLiteral("toastMessage"));
    // Keeps a message that contains markup from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    // Wrapping makes the layout's height depend on its width, which place() asks for.
    label->setWordWrap(true);
    label->setFont(interFont(scale.sy(16), 500));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    row->addWidget(label, 1, Qt::AlignVCenter);
    if (isLong) {
        row->addSpacing(int(scale.sx(8)));
        auto* divider = new QWidget(this);
        divider->setFixedSize(1, int(scale.sy(24)));
        // A plain QWidget paints its Window colour only with this set; without it the divider
        // would not show.
        divider->setAutoFillBackground(true);
        QPalette dp = divider->palette();
        dp.setColor(QPalette::Window, QColor::fromRgba(colors::black51));
        divider->setPalette(dp);
        row->addWidget(divider, 0, Qt::AlignVCenter);
        row->addSpacing(int(scale.sx(8)));
        auto* close = new CloseButton(scale.sy(20), this);
        close->onTap = [this] { Q_EMIT closeRequested(); };
        _close = close;
        row->addWidget(close, 0, Qt::AlignVCenter);
    }
    // A toast never takes the pointer, but for the close button of a long one.
    if (!isLong) setAttribute(Qt::WA_TransparentForMouseEvents);
    // Lets the card follow the host's resizes; Qt drops the filter when the card is destroyed.
    host->installEventFilter(this);
}

void ToastCard::place() {
    QWidget* host = parentWidget();
    if (!host) return;
    // The band: 24 from the left and right edges, 50 above the bottom.
    const int bandWidth = std::max(0, host->width() - 48) + 2 * kShadowRoom;
    QSize hint = sizeHint();
    const int width = std::min(hint.width(), bandWidth);
    // A card narrower than its hint wraps into more lines, so the height is worked out for the
    // final width.
    const int height =
        layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(width) : hint.height();
    // In a host 400 wide the band is 352 + 40 = 392, so a hint of 500 gives x = 4 and a white box
    // starting at 24. Adding the shadow room to y puts the box, not the widget, 50 above the
    // bottom.
    setGeometry((host->width() - width) / 2, host->height() - 50 - height + kShadowRoom, width,
                height);
}

bool ToastCard::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) place();
    // Only watches: the host still handles the event itself.
    return false;
}

void ToastCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF card =
        QRectF(rect()).adjusted(kShadowRoom, kShadowRoom, -kShadowRoom, -kShadowRoom);
    // Painted before the white box, which covers the shadow's middle.
    paintShadow(p, card, _radius, QColor::fromRgba(colors::black64), 20, 0,
                QPointF(0, 4));  // black at 25 %
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRoundedRect(card, _radius, _radius);
}

}  // namespace user_interface

#include "moc_toast.cpp"
