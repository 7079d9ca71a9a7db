/*
 * Renders the customer part of a creation form from four pieces of state: the chosen customer, the
 * expanded flag, the error flag and the user's permissions. A change sets the fields first and
 * then rebuilds the widgets that depend on them, so each render method reads its whole input from
 * the members and replaces what it built before. Sheet callbacks and a failed create attempt
 * rebuild the header action and the content, an arrow tap only the content. A new authentication
 * state touches just the action row and the header action.
 */
#include "dashboard/presentation/widgets/creating_form/customer_form_part.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "dashboard/presentation/openers/customer_sheets.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "foundation/di/scope.h"
#include "foundation/nav/modal_route.h"
#include "foundation/nav/navigator.h"
#include "foundation/nav/route.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
using Field = user_interface::NormalTextField;

QColor accent() { return QColor::fromRgba(user_interface::colors::brand); }
QColor errorRed() { return QColor::fromRgba(user_interface::colors::failRed); }

// One of the two buttons of the action row: a white icon and label on the accent.
class AccentButton : public user_interface::Pressable {
  public:
    AccentButton(const QString& image, const QString& label, std::function<void()> onTap,
                 QWidget* parent)
        : Pressable(parent), _image(image), _label(label) {
        setOnTap(std::move(onTap));
        setFeedback(user_interface::PressFeedback::fade);
        setCursor(Qt::PointingHandCursor);
        setAccessibleName(label);
    }
    QSize sizeHint() const override {
        return QSize(int(user_interface::sx(120)), int(user_interface::sy(44)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setOpacity(faceOpacity());
        const double r = user_interface::sy(12);
        QPainterPath face;
        face.addRoundedRect(QRectF(rect()), r, r);
        p.fillPath(face, accent());
        const double icon = user_interface::sy(22);
        const QFont font = user_interface::interFont(user_interface::sy(15), 600);
        const int textWidth = QFontMetrics(font).horizontalAdvance(_label);
        const double gap = user_interface::sx(8);
        // Icon, gap and label are centred as one group, capped 4 pixels short of each edge. With
        // width 120, icon 22, gap 8 and a label of 50, the group is 80 wide and starts at x = 20.
        // A label of 100 caps it at 112, so it starts at 4, the text at 34, and the label is
        // elided to the remaining 82.
        const double total = std::min<double>(width() - 8, icon + gap + textWidth);
        double x = (width() - total) / 2;
        const QPixmap pix = user_interface::assetPixmap(
            _image, QSizeF(icon, icon), QColor(user_interface::colors::white), devicePixelRatioF());
        p.drawPixmap(QPointF(x, (height() - icon) / 2), pix);
        x += icon + gap;
        p.setFont(font);
        p.setPen(QColor(user_interface::colors::white));
        const QRectF text(x, 0, std::max(0.0, width() - x - 4), height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(font).elidedText(_label, Qt::ElideRight, int(text.width())));
    }

  private:
    QString _image, _label;
};

// The full-width strip under the section's content with its arrow.
class ArrowStrip : public user_interface::Pressable {
  public:
    ArrowStrip(bool up, std::function<void()> onTap, QWidget* parent) : Pressable(parent), _up(up) {
        setOnTap(std::move(onTap));
        setFeedback(user_interface::PressFeedback::none);
        setCursor(Qt::PointingHandCursor);
        setFixedHeight(int(user_interface::sy(32)));
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // This constructor ignores the alpha of the ARGB value, so the opacity is set separately.
        QColor c(user_interface::colors::black);
        c.setAlphaF(0.6);
        p.setPen(QPen(c, user_interface::sy(2.5), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        const double w = user_interface::sx(10), h = user_interface::sy(5);
        const QPointF m = QRectF(rect()).center();
        // The y axis grows downwards: for "up" the two ends sit below the centre and the tip above
        // it. With h = 5 the ends are at +2.5 and the tip at -2.5; the other direction flips both
        // signs.
        const double dy = _up ? h / 2 : -h / 2;
        const QPointF pts[3] = {QPointF(m.x() - w, m.y() + dy), QPointF(m.x(), m.y() - dy),
                                QPointF(m.x() + w, m.y() + dy)};
        p.drawPolyline(pts, 3);
    }

  private:
    bool _up;
};

// A wrapping label that reads its text as markup; text from outside must be escaped, or the format
// set back to plain as the prompt does.
QLabel* wrapped(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    l->setTextFormat(Qt::RichText);
    return l;
}
}  // namespace

CustomerFormPart::CustomerFormPart(QWidget* form, QScrollArea* scroll, PinnedSectionHeaders* pins)
    : QObject(form), _form(form), _scroll(scroll) {
    const auto& s = ModuleLocalization::of(form);
    _actionRow = new QWidget(form);
    _actionRow->setObjectName(QStringLiteral("CustomerActionRow"));
    auto* row = new QHBoxLayout(_actionRow);
    row->setContentsMargins(0, int(user_interface::sy(12)), 0, int(user_interface::sy(4)));
    row->setSpacing(int(user_interface::sx(12)));

    _section = new QWidget(form);
    _section->setObjectName(QStringLiteral("CustomerSection"));
    auto* column = new QVBoxLayout(_section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _header = new FormSectionHeader(s.customerInformation, _section);
    _header->setObjectName(QStringLiteral("CustomerSectionHeader"));
    column->addWidget(pins ? pins->add(_section, _header) : _header);
    _contentSlot = new QVBoxLayout;
    _contentSlot->setContentsMargins(0, int(user_interface::sy(8)), 0, 0);
    column->addLayout(_contentSlot);

    // The callbacks use the action row and the header, so both are built before listening starts.
    // Without a scope or a bloc, the calls below still render the first state.
    if (auto* scope = foundation::Scope::maybeOf(form))
        if (auto* auth = scope->findOrBuild<auth::AuthenticationBloc>())
            auth->listen(this, [this](const auth::AuthenticationState&) {
                _renderAppBar();
                _renderHeaderAction();
            });
    _renderAppBar();
    _renderHeaderAction();
    _renderContent();
}

CustomerFormPart::~CustomerFormPart() = default;

bool CustomerFormPart::isComplete() const { return _customer && !_customer->phone.empty(); }

void CustomerFormPart::_renderAppBar() {
    const auto can = permissionsOf(_form);
    const bool both = can.createCustomer && can.listCustomer;
    // The buttons depend only on whether both permissions are held, so they are kept while that
    // answer and their count agree. Going from "create only" to "list only" leaves the row empty:
    // the flags are updated and nothing is rebuilt. The count also catches a row that does not
    // hold the two buttons yet.
    if (both == (_canCreate && _canList) && _actionRow->layout()->count() == (both ? 2 : 0)) {
        _canCreate = can.createCustomer;
        _canList = can.listCustomer;
        return;
    }
    _canCreate = can.createCustomer;
    _canList = can.listCustomer;
    auto* row = static_cast<QHBoxLayout*>(_actionRow->layout());
    // A layout does not own the widgets it arranges, so the button and its layout item are deleted
    // separately.
    while (QLayoutItem* item = row->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    _actionRow->setVisible(both);
    if (!both) return;
    const auto& s = ModuleLocalization::of(_form);
    auto* create = new AccentButton(
        QStringLiteral("assets/icons/solar_broken_line_icons/add_customer.png"), s.customerCreating,
        [this] { showCustomerCreating(); }, _actionRow);
    create->setObjectName(QStringLiteral("CustomerCreatingButton"));
    auto* search = new AccentButton(
        QStringLiteral("assets/icons/solar_broken_line_icons/search_customer.png"),
        s.customerSearching, [this] { showCustomerList(); }, _actionRow);
    search->setObjectName(QStringLiteral("CustomerSearchingButton"));
    row->addWidget(create, 1);
    row->addWidget(search, 1);
}

void CustomerFormPart::_renderHeaderAction() {
    const auto can = permissionsOf(_form);
    QWidget* action = nullptr;
    // The header icon stands in for the action row when exactly one of the two permissions is
    // held. With both, the row has the buttons; with neither, `action` stays null and the header's
    // right edge is emptied.
    if (can.createCustomer != can.listCustomer) {
        user_interface::MyIconButton::Params p;
        p.icon = can.createCustomer ? user_interface::glyphs::plus : user_interface::glyphs::search;
        // Red only while no customer is chosen: the error flag stays on after a failed attempt, so
        // choosing a customer is what brings the accent back.
        p.color = _showErrors && !_customer ? errorRed() : accent();
        p.noBackground = true;
        p.size = user_interface::sy(26);
        if (can.createCustomer)
            p.onTap = [this] { showCustomerCreating(); };
        else
            p.onTap = [this] { showCustomerList(); };
        action = new user_interface::MyIconButton(p, _header);
        action->setObjectName(can.createCustomer ? QStringLiteral("CustomerAddIcon")
                                                 : QStringLiteral("CustomerSearchIcon"));
    }
    _header->setTrailing(action);
}

QWidget* CustomerFormPart::headerAction() const { return _header->trailing(); }

// Expanded wins over the other two, so the fields are shown, empty, even when no customer is
// chosen.
CustomerFormPart::View CustomerFormPart::view() const {
    if (_isExpanded) return View::expanded;
    return _customer ? View::summary : View::prompt;
}

QWidget* CustomerFormPart::_arrow(bool up, QWidget* parent) {
    // The up arrow stands under the open fields and closes them; the down arrow opens them. The
    // tap rebuilds the content that holds this very strip.
    auto* strip = new ArrowStrip(
        up, [this, up] { setExpanded(!up); }, parent);
    strip->setObjectName(up ? QStringLiteral("CollapseCustomer")
                            : QStringLiteral("ExpandCustomer"));
    return strip;
}

QWidget* CustomerFormPart::_buildFields(QWidget* parent) {
    const auto& s = ModuleLocalization::of(_form);
    auto* box = new QWidget(parent);
    auto* c = new QVBoxLayout(box);
    c->setContentsMargins(0, 0, 0, 0);
    const core::Customer none;
    // Binds to the chosen customer or to an empty one without copying, so the fields below need no
    // separate case for "none chosen".
    const core::Customer& who = _customer ? *_customer : none;
    const auto add = [&](const char* name, const QString& label, const QString& hint,
                         const QString& value, std::optional<bool> error) {
        Field::Params p;
        p.type = user_interface::NormalTextFieldType::text;
        p.label = label;
        p.hint = hint;
        p.enabled = false;
        p.value = value;
        // `nullopt` goes to the fields the form does not require; the required ones pass true or
        // false.
        p.requiredError = error;
        auto* f = new Field(p, box);
        f->setObjectName(QString::fromLatin1(name));
        c->addWidget(f);
    };
    const bool missing = !_customer;
    add("customerCode", s.customerCode, s.inputCustomerCode, who.customerCode, std::nullopt);
    add("customerName", s.customerName, s.inputCustomerName, who.name,
        _showErrors && (missing || who.name.isEmpty()));
    // An empty customer has no phones, so this also covers the case of none chosen. A chosen
    // customer without a phone gets the mark here, though the header icon keeps its accent.
    add("mainPhone", s.mainPhoneNumber, s.inputMainPhoneNumber,
        who.phone.empty() ? QString() : who.phone[0], _showErrors && who.phone.empty());
    add("secondaryPhone", s.secondaryPhoneNumber, s.inputSecondaryPhoneNumber,
        who.phone.size() < 2 ? QString() : who.phone[1], std::nullopt);
    add("email", s.email, s.inputEmail, who.email, std::nullopt);
    return box;
}

// Finds a field by the object name given in `_buildFields`, such as "mainPhone". The fields exist
// only while the section is expanded; otherwise the result is null.
Field* CustomerFormPart::field(const QString& name) const {
    return _content ? _content->findChild<Field*>(name) : nullptr;
}

void CustomerFormPart::_renderContent() {
    const auto& s = ModuleLocalization::of(_form);
    auto* content = new QWidget(_section);
    content->setObjectName(QStringLiteral("CustomerContent"));
    auto* c = new QVBoxLayout(content);
    c->setContentsMargins(0, 0, 0, 0);
    c->setSpacing(int(user_interface::sy(4)));
    // Both labels belong to the old content, which is about to go, so the pointers are cleared
    // before the one for the current view is set.
    _prompt = nullptr;
    _summary = nullptr;
    switch (view()) {
        case View::expanded:
            c->addWidget(_buildFields(content));
            c->addWidget(_arrow(true, content));
            break;
        case View::prompt: {
            _prompt = wrapped(content);
            _prompt->setObjectName(QStringLiteral("CustomerPrompt"));
            _prompt->setTextFormat(Qt::PlainText);
            _prompt->setAlignment(Qt::AlignCenter);
            _prompt->setText(s.noCustomerInformationYet);
            _prompt->setFont(
                user_interface::interFont(user_interface::sy(16), _showErrors ? 500 : 400));
            QPalette pal = _prompt->palette();
            QColor ink(user_interface::colors::black);
            ink.setAlphaF(0.6);
            pal.setColor(QPalette::WindowText, _showErrors ? errorRed() : ink);
            _prompt->setPalette(pal);
            c->addWidget(_prompt);
            c->addWidget(_arrow(false, content));
            break;
        }
        case View::summary: {
            _summary = wrapped(content);
            _summary->setObjectName(QStringLiteral("CustomerSummary"));
            _summary->setFont(user_interface::interFont(user_interface::sy(16)));
            const int big = int(user_interface::sy(18));
            // The names and the phone are escaped because the label reads markup. The customer's
            // own text is filled in last, so a "%1" inside it is not taken for a place marker by a
            // later `arg`.
            QString html =
                QStringLiteral("%1: <span style=\"font-size:%2px; font-weight:700\">%3</span>")
                    .arg(s.name.toHtmlEscaped())
                    .arg(big)
                    .arg(_customer->name.toHtmlEscaped());
            if (!_customer->phone.empty())
                html += QStringLiteral("<br>%1: <span style=\"font-size:%2px\">%3</span>")
                            .arg(s.phoneNumber.toHtmlEscaped())
                            .arg(big)
                            .arg(_customer->phone.front().toHtmlEscaped());
            _summary->setText(html);
            c->addWidget(_summary);
            c->addWidget(_arrow(false, content));
            break;
        }
    }
    // The old content may hold the arrow whose tap is still being handled, so it is deleted later
    // rather than at once. Hiding it and taking it out of the layout keeps it from showing beside
    // the new content until then.
    if (_content) {
        _contentSlot->removeWidget(_content);
        _content->deleteLater();
        _content->hide();
    }
    _content = content;
    _contentSlot->addWidget(content);
    // The first render happens in the constructor, before the section is on screen, and so appears
    // without a fade.
    if (foundation::animationsEnabled() && _section->isVisible()) {
        auto* effect = new QGraphicsOpacityEffect(content);
        content->setGraphicsEffect(effect);
        auto* fade = new QPropertyAnimation(effect, "opacity", content);
        fade->setDuration(200);
        fade->setStartValue(0.0);
        fade->setEndValue(1.0);
        QPointer<QWidget> guard(content);
        connect(fade, &QPropertyAnimation::finished, content, [guard] {
            // Removing the effect also deletes it, and the content paints directly again instead
            // of through an effect.
            if (guard) guard->setGraphicsEffect(nullptr);
        });
        fade->start(QAbstractAnimation::DeleteWhenStopped);
    }
}

// Listeners of `customerChanged` run while the list is still on top. The pop comes last and takes
// whatever route is on top at that moment, so a listener that opened one would have it closed in
// place of the list.
void CustomerFormPart::onCustomerChosen(const core::Customer& customer) {
    _customer = customer;
    _renderHeaderAction();
    _renderContent();
    Q_EMIT customerChanged();
    // The list picks and stays open: the sheet on top is closed here.
    if (auto* nav = _form ? foundation::Navigator::of(_form) : nullptr) nav->pop();
}

// Unlike a pick from the list, this closes no sheet; a pop added here would take whatever route is
// on top.
void CustomerFormPart::onCustomerCreated(const core::Customer& customer) {
    _customer = customer;
    _renderHeaderAction();
    _renderContent();
    Q_EMIT customerChanged();
}

void CustomerFormPart::setExpanded(bool expanded) {
    // Rendering again would replace the content and replay its fade for nothing.
    if (_isExpanded == expanded) return;
    _isExpanded = expanded;
    _renderContent();
}

void CustomerFormPart::showCustomerList() {
    // The sheet keeps this callback, and the part goes with its form, so the guard turns a late
    // answer into a no-op. The qualified name below is needed because the method hides the free
    // function of the same name.
    QPointer<CustomerFormPart> self(this);
    dashboard::showCustomerList(_form, [self](const core::Customer& c) {
        if (self) self->onCustomerChosen(c);
    });
}

void CustomerFormPart::showCustomerCreating() {
    QPointer<CustomerFormPart> self(this);
    dashboard::showCustomerCreating(_form, [self](const core::Customer& c) {
        if (self) self->onCustomerCreated(c);
    });
}

void CustomerFormPart::scrollToTop() { animateFormScroll(_scroll, 0); }

bool CustomerFormPart::startCreating(const std::vector<RequiredItem>& further) {
    const bool customerOk = isComplete();
    // Points into `further`, so it is valid for this call only. For present, missing, missing it
    // ends at the second item, and the third is not looked at.
    const RequiredItem* gap = nullptr;
    for (const RequiredItem& item : further)
        if (!item.present) {
            gap = &item;
            break;
        }
    if (customerOk && !gap) return true;
    user_interface::MyToast::show(ModuleLocalization::of(_form).pleaseCompletelyFillInTheRequired,
                                  user_interface::MyToastType::fail);
    // Set directly instead of through `setExpanded`, which would render before the error flag is
    // on and do nothing when already expanded. The calls below render once with both flags in
    // place.
    if (!customerOk) _isExpanded = true;
    _showErrors = true;
    _renderHeaderAction();
    _renderContent();
    // Runs before the scroll, so the form has redrawn its own items by the time the target's
    // position is read.
    if (_onShowErrors) _onShowErrors();
    // The customer section stands at the top of the form, so a customer gap goes there even when
    // further items are missing too.
    if (!customerOk)
        scrollToTop();
    else
        scrollFormTo(_scroll, gap->target);
    return false;
}

}  // namespace dashboard

#include "moc_customer_form_part.cpp"
