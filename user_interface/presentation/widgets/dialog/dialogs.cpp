#include "user_interface/presentation/widgets/dialog/dialogs.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace user_interface {

namespace {

QScrollArea* scrollingColumn(const QList<QWidget*>& content, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* column = new QWidget;
    column->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    for (QWidget* w : content) layout->addWidget(w);
    area->setWidget(column);
    column->setAutoFillBackground(false);  // setWidget turns it on
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    return area;
}

// A ring that turns (the platform's circular progress indicator), stroke 4. It
// turns only while it can be seen (a hidden or minimised window costs no frame).
class Ring : public QWidget {
  public:
    explicit Ring(QWidget* parent) : QWidget(parent), _spin(new QVariantAnimation(this)) {
        setObjectName(QStringLiteral("loadingRing"));
        setFixedSize(36, 36);
        _spin->setStartValue(0.0);
        _spin->setEndValue(360.0);
        _spin->setDuration(1200);
        _spin->setLoopCount(-1);
        connect(_spin, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { _angle = v.toDouble(), update(); });
    }

  protected:
    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        _spin->start();
    }
    void hideEvent(QHideEvent* event) override {
        QWidget::hideEvent(event);
        _spin->stop();
    }
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor::fromRgba(colors::brand), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(rect()).adjusted(2, 2, -2, -2), int(-_angle * 16), 270 * 16);
    }

  private:
    QVariantAnimation* _spin;
    double _angle = 0;
};

class HalfButton : public Pressable {
  public:
    HalfButton(const QString& text, QColor color, QWidget* parent)
        : Pressable(parent), _text(text), _color(color) {
        setFeedback(PressFeedback::ink);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFixedHeight(int(QFontMetricsF(interFont(17, 600)).height()) + 40);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        const QFont font = interFont(17, 600);
        p.setFont(font);
        p.setPen(_color);
        p.drawText(rect().adjusted(8, 0, -8, 0), Qt::AlignCenter,
                   QFontMetricsF(font).elidedText(_text, Qt::ElideRight, width() - 16));
        QPainterPath shape;
        shape.addRect(rect());
        paintInk(p, shape);
    }

  private:
    QString _text;
    QColor _color;
};

}  // namespace

DialogBody::DialogBody(const QString& title, QList<QWidget*> content, QWidget* parent)
    : DialogFrame(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(16, 12, 16, 16);
    layout->setSpacing(0);
    layout->addSpacing(16 - 8);  // the title sits 8 higher than its slot
    _title = kitLabel(title, 18, 600, this);
    layout->addWidget(_title);
    layout->addSpacing(8 + 8);
    layout->addWidget(scrollingColumn(content, this), 1);
}

namespace {
// The column of the error and loading dialogs: 24 at the sides, 32 at top and bottom.
QVBoxLayout* plainColumn(DialogFrame* dialog) {
    dialog->setMinimumWidth(280);
    auto* layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(24, 32, 24, 32);
    layout->setSpacing(0);
    return layout;
}
}  // namespace

ErrorDialog::ErrorDialog(const QString& message, QWidget* parent) : DialogFrame(parent) {
    auto* layout = plainColumn(this);
    auto* cross = Assets::svgs.close.svg(48, 48, QColor::fromRgba(colors::solidRed), this);
    layout->addWidget(cross, 0, Qt::AlignHCenter);
    layout->addSpacing(16);
    layout->addWidget(kitLabel(message, 16, 500, this));
    layout->addSpacing(8);
}

LoadingDialog::LoadingDialog(const QString& message, QWidget* parent) : DialogFrame(parent) {
    auto* layout = plainColumn(this);
    layout->addWidget(new Ring(this), 0, Qt::AlignHCenter);
    if (!message.isEmpty()) {
        layout->addSpacing(16);
        _message = kitLabel(message, 16, 500, this);
        layout->addWidget(_message);
    }
}

SuccessDialog::SuccessDialog(QList<QWidget*> content, const QString& cancelLabel,
                             const QString& confirmLabel, std::function<void()> onConfirm,
                             QWidget* parent)
    : DialogFrame(parent) {
    _transparent = true;
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 32, 0, 0);  // the circle rises half over the card
    _card = new QWidget(this);
    outer->addWidget(_card);
    auto* layout = new QVBoxLayout(_card);
    layout->setContentsMargins(0, 16 + 32, 0, 0);
    layout->setSpacing(0);
    auto* body = new QWidget(_card);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(24, 24, 24, 16);
    for (QWidget* w : content) bodyLayout->addWidget(w);
    layout->addWidget(body);
    auto* divider = new QWidget(_card);
    divider->setFixedHeight(1);
    divider->setAutoFillBackground(true);
    QPalette dp = divider->palette();
    dp.setColor(QPalette::Window, QColor::fromRgba(colors::black31));
    divider->setPalette(dp);
    layout->addWidget(divider);
    auto* row = new QHBoxLayout;
    row->setSpacing(0);
    auto* cancel = new HalfButton(cancelLabel, QColor::fromRgba(colors::cancel), _card);
    auto* confirm = new HalfButton(confirmLabel, QColor::fromRgba(colors::confirm), _card);
    row->addWidget(cancel, 1);
    row->addWidget(confirm, 1);
    layout->addLayout(row);
    _cancel = cancel;
    _confirm = confirm;
    cancel->setOnTap([this] { close(); });
    confirm->setOnTap([this, onConfirm] {
        close();
        if (onConfirm) onConfirm();
    });
}

void SuccessDialog::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    const QRectF card = _card->geometry();
    p.drawRoundedRect(card, 16, 16);
    const double d = 64;
    p.drawPixmap(QPointF(card.center().x() - d / 2, card.top() - d / 2),
                 Assets::svgs.checkCircle.pixmap(QSizeF(d, d)));
}

}  // namespace user_interface

#include "moc_dialogs.cpp"
