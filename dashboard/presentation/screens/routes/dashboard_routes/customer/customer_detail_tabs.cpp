/*
 * Builds the bodies of the Information, Notes and History tabs from the data passed in.
 * CustomerInformation draws its title, contact card and field grid once, in its constructor, and
 * has no method to take another customer later, so fresh data needs a new widget. A missing
 * customer and an empty field are kept apart: the first gives loading bars, the second a "no
 * information" text. Taps come back to the widget, which passes a number to callCustomer and a
 * conversation id to the CoreController. Notes and history become lines for a CustomerTextList,
 * with missing data handed on as an empty optional.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer/customer_detail_tabs.h"

#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

#include "core/base/core_controller.h"
#include "dashboard/presentation/widgets/customer/customer_text_list.h"
#include "dashboard/presentation/widgets/customer/hidephonenumber.h"
#include "dashboard/utils/customer_call.h"
#include "foundation/async/spawn.h"
#include "foundation/di/locator.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/style/dashboard_palette.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::DashboardStrings>;
namespace colors = user_interface::colors;

// The channels a customer may have a conversation on, in the order they show.
struct Channel {
    // Points at one field of ContactSocial, so a single loop can read each channel's conversation
    // id from a customer.
    qint64 core::crm::ContactSocial::*id;
    const char* icon;
    QRgb color;
};
// _renderTitle walks this table from top to bottom, so a further channel needs just one more row
// here.
const Channel kChannels[] = {
    {&core::crm::ContactSocial::zalo, "assets/icons/zalo.png", colors::zaloBlue},
    {&core::crm::ContactSocial::facebook, "assets/icons/facebook.png", colors::facebookBlue},
    {&core::crm::ContactSocial::telegram, "assets/icons/telegram.png", colors::telegramBlue},
    {&core::crm::ContactSocial::viber, "assets/icons/viber.png", colors::viberPurple},
    {&core::crm::ContactSocial::whatsapp, "assets/icons/whatsapp.png", colors::whatsappGreen},
};

using customer_rows::text;

// Buttons spread evenly across the row, as many to a line as fit; the rest wrap onto
// further lines, spread the same way.
class SpreadRow : public QWidget {
  public:
    SpreadRow(int gap, QWidget* parent) : QWidget(parent), _gap(gap) {
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }
    // Takes the widget over as a child. Geometry is set in resizeEvent alone, so items belong in
    // the row before it is first shown.
    void add(QWidget* w) {
        w->setParent(this);
        _items << w;
        updateGeometry();
    }
    bool hasHeightForWidth() const override { return true; }
    // A dry run of _place: the same line breaking as on a resize, but no item is moved. The parent
    // layout may ask this for widths the row never gets.
    int heightForWidth(int width) const override { return _place(width, false); }
    QSize sizeHint() const override {
        int width = 0;
        // Counts one gap per item and one more for the far edge. Three buttons 60 wide with a gap
        // of 12 give 3 * 72 + 12 = 228, at which width each of the four spaces comes out as
        // exactly 12.
        for (QWidget* w : _items) width += w->sizeHint().width() + _gap;
        return QSize(width + _gap, _place(width + _gap, false));
    }
    QSize minimumSizeHint() const override {
        // The row can shrink to its widest item; narrower ones may still share a line at that
        // width.
        int widest = 0;
        for (QWidget* w : _items) widest = std::max(widest, w->sizeHint().width());
        return QSize(widest, _place(widest, false));
    }

  protected:
    void resizeEvent(QResizeEvent*) override { _place(width(), true); }

  private:
    // Fills lines greedily and returns the total height; with `apply` it also positions the items.
    // Measuring and placing share this code, so the height promised to the layout matches the
    // lines really drawn.
    int _place(int width, bool apply) const {
        int y = 0;
        for (qsizetype first = 0; first < _items.size();) {
            qsizetype end = first;
            int used = 0, tallest = 0;
            while (end < _items.size()) {
                const QSize hint = _items[end]->sizeHint();
                const int next = used + hint.width() + (end > first ? _gap : 0);
                // The first item of a line is taken even when it is wider than the row. Without
                // that test `end` would stay at `first` and the outer loop would not finish.
                if (end > first && next > width) break;
                used = next;
                tallest = std::max(tallest, hint.height());
                ++end;
            }
            if (apply) {
                int widths = 0;
                for (qsizetype i = first; i < end; ++i) widths += _items[i]->sizeHint().width();
                // Line breaking counts the gaps, but the leftover width is then shared out
                // equally, outer edges included. At width 200 with gap 12, items of 60 need 132
                // for two and 204 for three, so two stay: (200 - 120) / 3 is about 26.7, and they
                // start at 26 and 113. An item wider than the row gets a space of 0 instead of a
                // negative one.
                const double space = std::max(0, width - widths) / double(end - first + 1);
                double x = space;
                for (qsizetype i = first; i < end; ++i) {
                    const QSize hint = _items[i]->sizeHint();
                    // x keeps its fraction and is cut to a whole pixel only here, so rounding does
                    // not add up along the line.
                    _items[i]->setGeometry(int(x), y, hint.width(), hint.height());
                    x += hint.width() + space;
                }
            }
            y += tallest + (end < _items.size() ? _gap : 0);
            first = end;
        }
        return y;
    }

    int _gap;
    QList<QWidget*> _items;
};

using customer_rows::loadingBar;

QFont labelFont() { return user_interface::interFont(user_interface::sy(16), 600); }
using customer_rows::valueFont;

// A tap on `w` runs `onTap`.
class TapFilter : public QObject {
  public:
    // The watched widget is the parent, so the filter is deleted with it and callers need not keep
    // the pointer.
    TapFilter(QWidget* w, std::function<void()> onTap) : QObject(w), _onTap(std::move(onTap)) {
        w->installEventFilter(this);
        w->setCursor(Qt::PointingHandCursor);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton)
            _onTap();
        // The release is not swallowed; the widget still handles it after the tap has run.
        return false;
    }

  private:
    std::function<void()> _onTap;
};
}  // namespace

// The moved-in name and customer are stored before the body runs, which the render methods rely
// on. The name counts only while there is no customer.
CustomerInformation::CustomerInformation(QString customerName,
                                         std::optional<core::Customer> customer, QWidget* parent)
    : QScrollArea(parent), _name(std::move(customerName)), _customer(std::move(customer)) {
    setObjectName(QStringLiteral("CustomerInformation"));
    // The body follows the viewport's width; with the horizontal bar off, there would be no bar to
    // reach anything wider.
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* body = new QWidget(this);
    auto* column = new QVBoxLayout(body);
    const int gap = int(user_interface::sy(12));
    column->setSpacing(gap);
    column->addWidget(_renderTitle(body));
    column->addWidget(_renderContact(body));
    column->addWidget(_renderInfo(body));
    column->addSpacing(int(user_interface::sy(4)) + 75);
    column->addStretch(1);
    // Comes after the layout is filled, as QScrollArea expects, and hands the body over to the
    // scroll area.
    setWidget(body);
}

QWidget* CustomerInformation::_renderTitle(QWidget* parent) {
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    auto* name = text(_customer ? _customer->name : _name, box,
                      user_interface::interFont(user_interface::sy(20), 700));
    name->setObjectName(QStringLiteral("CustomerName"));
    name->setAlignment(Qt::AlignCenter);
    column->addWidget(name);
    if (_customer && _customer->contactSocial.isNotEmpty()) {
        auto* row = new SpreadRow(int(user_interface::sy(12)), box);
        row->setObjectName(QStringLiteral("ChannelRow"));
        for (const Channel& c : kChannels) {
            const qint64 id = _customer->contactSocial.*(c.id);
            // An id of -1 means no conversation on that channel. With zalo 5, viber 8 and the rest
            // -1, two buttons appear, zalo first.
            if (id == -1) continue;
            auto* button = new user_interface::SameColorIconButton(
                {.image = QString::fromLatin1(c.icon),
                 .color = QColor::fromRgba(c.color),
                 .onTap = [this, id] { _goToSocialDetail(id); }},
                box);
            _channels << button;
            row->add(button);
        }
        column->addWidget(row);
    }
    return box;
}

QWidget* CustomerInformation::_renderContact(QWidget* parent) {
    const auto& s = Strings::of(parent);
    auto* card = new QFrame(parent);
    // A child widget does not paint its palette's Window colour by itself; without this the card's
    // shade would not show.
    card->setAutoFillBackground(true);
    QPalette p = card->palette();
    p.setColor(QPalette::Window, QColor::fromRgba(colors::shadow));
    card->setPalette(p);
    auto* column = new QVBoxLayout(card);
    // Adds a label and one of three things below it: a loading bar without a customer, a pale "no
    // information" for an empty value, else the value. The customer is tested first, since callers
    // pass an empty string when there is none.
    const auto value = [&](const QString& label, const QString& v, double fraction) {
        column->addWidget(text(label, card, labelFont()));
        if (!_customer)
            column->addWidget(loadingBar(fraction, card));
        else if (v.isEmpty())
            column->addWidget(text(s.noInformation, card,
                                   user_interface::interFont(user_interface::sy(16), 400, true),
                                   user_interface::withOpacity(colors::black, 0.4)));
        else
            column->addWidget(text(v, card, valueFont()));
    };
    if (!_customer) {
        column->addWidget(text(s.phoneNumber, card, labelFont()));
        column->addWidget(loadingBar(0.4, card));
    } else {
        const auto& phones = _customer->phone;
        // Numbers are labelled 1, 2 and so on only from two upwards; a single one has the plain
        // label. A customer without numbers gets no phone line at all, unlike e-mail and address,
        // which then say "no information".
        for (std::size_t i = 0; i < phones.size(); ++i) {
            const QString label = phones.size() >= 2
                                      ? s.phoneNumber + QLatin1Char(' ') + QString::number(i + 1)
                                      : s.phoneNumber;
            column->addWidget(text(label, card, labelFont()));
            auto* number = new Hidephonenumber({.phone = phones[i],
                                                .fontSize = user_interface::sy(16),
                                                .underline = true,
                                                .elide = true},
                                               card);
            // The tap handler keeps its own copy of the stored number, so what is dialled does not
            // depend on how the view displays it.
            const QString stored = phones[i];
            new TapFilter(number, [this, stored] { _call(stored); });
            _phones << number;
            column->addWidget(number);
        }
    }
    value(s.email, _customer ? _customer->email : QString(), 0.65);
    value(s.address, _customer ? _customer->displayAddress : QString(), 1.0);
    return card;
}

QWidget* CustomerInformation::_renderInfo(QWidget* parent) {
    const auto& s = Strings::of(parent);
    auto* card = new QWidget(parent);
    auto* grid = new QGridLayout(card);
    const std::optional<core::Customer>& c = _customer;
    const struct {
        QString label;
        QString value;
        double fraction;
    } rows[] = {
        {s.gender, c ? c->gender : QString(), 0.2},
        {s.curator, c ? c->owner : QString(), 0.45},
        {s.company, c ? c->companyName : QString(), 0.8},
        {s.storeName, c ? c->storeName : QString(), 0.65},
        {s.advertisingSource, c ? c->source : QString(), 0.6},
        {s.contactChannel, c ? c->contactChannel : QString(), 0.5},
    };
    int r = 0;
    for (const auto& row : rows) {
        grid->addWidget(text(row.label, card, labelFont()), r, 0);
        if (!c)
            grid->addWidget(loadingBar(row.fraction, card), r, 1);
        else if (row.value.isEmpty())
            grid->addWidget(text(s.noInformation, card,
                                 user_interface::interFont(user_interface::sy(16), 400, true),
                                 user_interface::withOpacity(colors::black, 0.4)),
                            r, 1);
        else
            grid->addWidget(text(row.value, card, valueFont()), r, 1);
        ++r;
    }
    grid->setColumnStretch(1, 1);
    return card;
}

void CustomerInformation::_call(const QString& number) {
    callCustomer(this, number, _customer ? _customer->name : _name,
                 CallTargetRecord::numberUnlessName);
}

void CustomerInformation::_goToSocialDetail(qint64 conversationId) {
    // Without a registered controller the tap does nothing. Otherwise the chat task is left to
    // spawn, and the tap handler returns without waiting for its result.
    if (auto* controller = foundation::Locator::instance().tryGet<core::CoreController>())
        foundation::spawn(controller->onSocialChat(this, conversationId));
}

// Missing notes stay an empty optional, while a present but empty list becomes an empty list, so
// the text list can tell the two apart.
CustomerTextList* makeCustomerNotes(const std::optional<std::vector<core::NoteSummary>>& notes,
                                    QWidget* parent) {
    std::optional<QStringList> lines;
    if (notes) {
        lines.emplace();
        // Exactly one note without content is no note at all.
        const bool onlyEmpty = notes->size() == 1 && notes->front().content.isEmpty();
        // A lone blank note gives an empty list, but with two or more notes blank ones are kept:
        // "" and "a" give two lines.
        if (!onlyEmpty)
            for (const auto& n : *notes) lines->append(n.content);
    }
    return new CustomerTextList(lines, Strings::of(parent).noNote, parent);
}

CustomerTextList* makeCustomerHistory(const std::optional<std::vector<QString>>& lines,
                                      QWidget* parent) {
    std::optional<QStringList> shown;
    // Lines are passed on unchanged; a single blank one is not dropped here, as it is for notes.
    if (lines) shown = QStringList(lines->begin(), lines->end());
    return new CustomerTextList(shown, Strings::of(parent).noHistoryLines, parent);
}

}  // namespace dashboard

#include "moc_customer_detail_tabs.cpp"
