/*
 * Builds the customer's header card once, from its constructors, and answers its buttons. Each
 * constructor stores its data first and then calls _build(), which lays out the title line and the
 * rows; whether a campaign contact is held decides the title, the phone row and the channel
 * buttons. A tap on the phone button reads the stored contact again and starts a call that nobody
 * awaits. That call holds the card only through a guarded pointer, so the card may be destroyed
 * while the call is still being placed.
 */
#include "user_interface//presentation/widgets/customer_summary/customer_infor.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

#include "core/services/calls/call_placer.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"

namespace user_interface {

using summary::summaryStrings;

namespace {

// Places the call through the one call placer and reports a placed call only.
QCoro::Task<> placeCall(QPointer<QWidget> context, core::CallTarget target,
                        std::function<void()> onPlaced) {
    // The coroutine is spawned and not awaited, so an exception from the placer or from onPlaced
    // ends here. A call that failed that way looks to the card like one that was not placed.
    try {
        auto* placer = foundation::Locator::instance().tryGet<core::CallPlacer>();
        if (!placer || !context) co_return;
        const core::CallOutcome outcome = co_await placer->placeCall(context, std::move(target));
        // The card can be destroyed during the wait above, so `context` is tested a second time;
        // once it is gone, onPlaced does not run even for a placed call.
        if (outcome == core::CallOutcome::placed && context && onPlaced) onPlaced();
    } catch (...) {
    }
}

// A QLabel guesses the format of its text by default. Fixing it to plain text shows a name or
// address containing something like "<b>" literally instead of rendering it as markup.
QLabel* plain(const QString& text, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

}  // namespace

CustomerInfor::CustomerInfor(core::CustomerInfo card, CustomerTabOptions options, QWidget* parent)
    : QWidget(parent), _card(std::move(card)), _options(std::move(options)) {
    _build();
}

CustomerInfor::CustomerInfor(core::CustomerDataList contact, core::CustomerInfo card,
                             CustomerTabOptions options, CustomerHeaderActions actions,
                             QWidget* parent)
    : QWidget(parent),
      _contact(std::move(contact)),
      _card(std::move(card)),
      _options(std::move(options)),
      _actions(std::move(actions)) {
    _options.dashboard = true;
    _build();
}

// Reads the texts back from the live labels rather than from the card data, so it returns what is
// on display. A value widget that is not a QLabel gives an empty string.
QList<std::pair<QString, QString>> CustomerInfor::rows() const {
    QList<std::pair<QString, QString>> out;
    for (const auto& [label, value] : _rows) {
        QString text;
        if (auto* l = qobject_cast<QLabel*>(value)) text = l->text();
        out.append({label->text(), text});
    }
    return out;
}

// Needs _contact, _card, _options and _actions already set, and may run only once per card: a
// widget accepts one layout, and _rows would get every row twice.
void CustomerInfor::_build() {
    setObjectName(QStringLiteral("CustomerInfor"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The id
    // selector below keeps the white fill and the rounding off the child widgets.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CustomerInfor { background: white; border-radius: %1px; }")
                      .arg(int(_options.sx(8))));
    const bool vi = _options.vietnamese;
    const bool dash = _contact.has_value();
    const auto& s = _options;
    const Scale scale{[f = s.sx](double v) { return double(f(v)); },
                      [f = s.sy](double v) { return double(f(v)); }};
    auto* v = new QVBoxLayout(this);
    const int pad = int(s.sx(10));
    v->setContentsMargins(pad, pad, pad, pad);
    v->setSpacing(int(s.sy(6)));

    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(int(s.sx(6)));
    _title = plain(dash ? _contact->contactName.value_or(QString()) : _card.name, this);
    _title->setObjectName(QStringLiteral("customerName"));
    _title->setStyleSheet(QStringLiteral("font-weight: bold; font-size: %1px;").arg(int(s.sy(16))));
    // Ignored takes the name's own width out of the layout, so a long name is cut at the space
    // left instead of widening the card; the tooltip is made from the same text.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _title->setToolTip(summary::plainToolTip(_title->text()));
    titleLine->addWidget(_title, 1);
    if (dash && _actions.onOpenChat) {
        const auto& info = _contact->contactInfo;
        const auto zalo = info ? info->zalo : std::nullopt;
        const auto facebook = info ? info->facebook : std::nullopt;
        // Only the presence of an id is checked here. An id that is not a number still gets a
        // button, and _openChat() drops the tap.
        if (zalo && zalo->socialId) {
            _zalo = new MyIconButton({.image = QStringLiteral("assets/icons/zalo.png"),
                                      .scale = scale,
                                      .onTap = [this, zalo] { _openChat(zalo); },
                                      .size = s.sy(24),
                                      .noBackground = true},
                                     this);
            _zalo->setObjectName(QStringLiteral("zaloButton"));
            titleLine->addWidget(_zalo);
        }
        if (facebook && facebook->socialId) {
            _facebook = new MyIconButton({.image = QStringLiteral("assets/icons/facebook.png"),
                                          .scale = scale,
                                          .onTap = [this, facebook] { _openChat(facebook); },
                                          .size = s.sy(24),
                                          .noBackground = true},
                                         this);
            _facebook->setObjectName(QStringLiteral("facebookButton"));
            titleLine->addWidget(_facebook);
        }
    }
    v->addLayout(titleLine);
    v->addWidget(summary::divider(this));

    // Adds one line to the layout and to _rows together, so rows() keeps the order on screen. It
    // captures locals by reference and must not outlive _build().
    const auto addRow = [&](const QString& label, QWidget* value) {
        auto* line = new QHBoxLayout;
        auto* name = plain(label, this);
        name->setStyleSheet(QStringLiteral("font-weight: bold;"));
        name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        line->addWidget(name, 0, Qt::AlignTop);
        line->addWidget(value, 1);
        v->addLayout(line);
        v->addWidget(summary::divider(this));
        _rows.append({name, value});
    };
    const auto valueLabel = [&](const QString& text) {
        auto* value = plain(text, this);
        value->setObjectName(QStringLiteral("rowValue"));
        value->setWordWrap(true);
        value->setAlignment(Qt::AlignRight | Qt::AlignTop);
        // With word wrap on, ignoring the text's own width lets a long address wrap within the
        // width left beside its label.
        value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        return value;
    };

    if (dash) {
        const auto phone = _contact->contactInfo ? _contact->contactInfo->phone : std::nullopt;
        auto* side = new QWidget(this);
        auto* h = new QHBoxLayout(side);
        h->setContentsMargins(0, 0, 0, 0);
        h->addStretch(1);
        QLabel* shown = plain(QString(), side);
        shown->setObjectName(QStringLiteral("rowValue"));
        // Without a phone, `shown` stays empty and outside the layout, and no call button is made;
        // the row itself is still added, so rows() lists it with an empty value.
        if (phone) {
            shown->setText(_actions.maskPhone ? _actions.maskPhone(*phone)
                                              : QStringLiteral("****"));
            shown->setStyleSheet(QStringLiteral("font-size: %1px;").arg(int(s.sy(14))));
            h->addWidget(shown);
            _phone = new MyIconButton({.icon = glyphs::call,
                                       .scale = scale,
                                       .color = QColor(Qt::white),
                                       .backgroundColor = QColor::fromRgba(colors::green),
                                       .onTap = [this] { _call(); },
                                       .size = s.sy(16)},
                                      side);
            _phone->setObjectName(QStringLiteral("phoneButton"));
            h->addWidget(_phone);
        }
        addRow(summaryStrings(vi).summaryPhoneNumber, side);
        // rows() reads the label of the phone row's value side.
        _rows.back().second = shown;
    }
    addRow(summaryStrings(vi).summaryAddress, valueLabel(_card.address));
    addRow(summaryStrings(vi).summaryCardCode, valueLabel(_card.cardCode));
    addRow(dash ? summaryStrings(vi).summaryEmail : QStringLiteral("Email"),
           valueLabel(_card.email));
    addRow(summaryStrings(vi).summaryFirstOrderDate, valueLabel(_card.firstPurchaseDate));
    addRow(summaryStrings(vi).summaryRecentPurchaseDate, valueLabel(_card.lastPurchaseDate));
    addRow(summaryStrings(vi).summaryMembership, valueLabel(_card.rank));
}

void CustomerInfor::_call() {
    const auto phone =
        _contact && _contact->contactInfo ? _contact->contactInfo->phone : std::optional<QString>();
    // A tap without a phone number does nothing.
    if (!phone) return;
    core::CallTarget target;
    target.number = *phone;
    target.name = _contact->contactName;
    // The target carries the full number, not the masked text on the label. Target and callback
    // are passed by value, so the coroutine does not reach back into the card for them.
    foundation::spawn(placeCall(QPointer<QWidget>(this), std::move(target), _actions.onCallPlaced));
}

void CustomerInfor::_openChat(const std::optional<core::ContactSocial>& channel) {
    if (!channel || !channel->socialId || !_actions.onOpenChat) return;
    bool ok = false;
    // The id arrives as text: " 123 " opens conversation 123, while "12ab" or a number too large
    // for 64 bits fails and opens nothing. A missing channel type is passed on as 0.
    const qint64 id = channel->socialId->trimmed().toLongLong(&ok);
    if (!ok) return;  // not a conversation anyone can look up
    _actions.onOpenChat(id, channel->socialType.value_or(0));
}

}  // namespace user_interface

#include "moc_customer_infor.cpp"
