/*
 * Paints the sign-in screen and places its parts around the LoginView card. All geometry is
 * computed in _layout(), which runs on a resize, when LoginView reports its size, and after a
 * layout request of the view or the card caught by eventFilter. The ribbon stays hidden until
 * LoginView has reported a size for the first time. The language switch sends the agent's choice
 * to LanguageBloc and follows the bloc's state, so a change made elsewhere shows here too.
 */
#include "auth/presentation/screens/login/login_page.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "core/presentation/blocs/language_bloc.h"
#include "foundation/di/scope.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/layout_views.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/metrics.h"

namespace auth {

namespace m = user_interface::metrics;
namespace colors = user_interface::colors;

namespace {

core::LanguageBloc& languageBloc(const QWidget* widget) {
    return foundation::Scope::of(widget).get<core::LanguageBloc>();
}

QIcon roundFlag(const QString& path) {
    const QPixmap source(path);
    QPixmap round(m::flagSize, m::flagSize);
    // A new pixmap starts with undefined pixels, so it is cleared first; otherwise the corners
    // outside the circle could show leftovers.
    round.fill(Qt::transparent);
    QPainter painter(&round);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath circle;
    circle.addEllipse(QRectF(round.rect()));
    painter.setClipPath(circle);
    painter.drawPixmap(round.rect(), source.scaled(round.size(), Qt::KeepAspectRatioByExpanding,
                                                   Qt::SmoothTransformation));
    return QIcon(round);
}

}  // namespace

LoginPage::LoginPage(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("LoginPage"));  // white, painted with the background picture
    _background =
        QPixmap(QStringLiteral(":/") + user_interface::Assets::images.loginBackground.path);

    // The size callback uses the card, the ribbon and the pill, which are created further down.
    // That works because LoginView posts the callback through the event loop even when it rebuilds
    // in its own constructor, so it runs after this constructor has finished.
    _view = new LoginView(
        [this](QSize size) {
            _cardHeight = size.height();
            _layout();
            update();
        },
        this);
    user_interface::ShadowContainer::Radii radii;
    radii.topRight = m::signInCardCorner;
    _card = new user_interface::ShadowContainer(_view, std::nullopt,
                                                QMargins(m::gapXl, 0, m::gapXl, m::gapXl), radii,
                                                QPoint(0, -m::signInCardShadowUp), this);
    _card->setObjectName(QStringLiteral("LoginCard"));
    // The card grows with what it shows (the fields' messages, the saved
    // accounts) instead of squeezing the fields.
    _view->installEventFilter(this);
    _card->installEventFilter(this);

    _buildLanguageSwitch();

    _ribbon = new Ribbon(this);
    _ribbon->setObjectName(QStringLiteral("LoginRibbon"));
    _ribbon->hide();
    _logo = user_interface::Assets::images.logo.image(Qt::KeepAspectRatio, _ribbon);
    _logo->setObjectName(QStringLiteral("LoginLogo"));
    // The logo is inset on both sides, hence twice the inset; _layout() moves it by the same inset
    // to centre it in the square at the ribbon's end.
    _logo->setFixedSize(m::logoSize - 2 * m::logoTileInset, m::logoSize - 2 * m::logoTileInset);
}

void LoginPage::_buildLanguageSwitch() {
    // Two flags on a translucent pill; the list that drops down is a plain
    // white list of the same flags.
    _languagePill = new QWidget(this);
    _languagePill->setObjectName(QStringLiteral("LanguagePill"));
    _languagePill->setStyleSheet(
        QStringLiteral("#LanguagePill{background:%1;border-radius:%2px;}")
            .arg(user_interface::withOpacity(colors::deepRed, 0.5).name(QColor::HexArgb))
            .arg(m::flagPillRadius));
    auto* pillLayout = new QHBoxLayout(_languagePill);
    pillLayout->setContentsMargins(m::gapS, m::gapXs, m::gapS, m::gapXs);
    _language = new QComboBox(_languagePill);
    _language->setObjectName(QStringLiteral("languageSwitch"));
    // The flag alone: no arrow, no frame, no room kept for text.
    _language->setIconSize(QSize(m::flagSize - m::gapS, m::flagSize - m::gapS));
    _language->setFrame(false);
    _language->setFixedSize(m::flagSize, m::flagPillHeight);
    _language->setStyleSheet(
        QStringLiteral("QComboBox{background:transparent;border:none;padding:0px 0px 0px %1px;}"
                       "QComboBox::drop-down{width:0px;border:none;}"
                       "QComboBox::down-arrow{image:none;width:0px;}"
                       "QComboBox QAbstractItemView{background:%2;border:none;border-radius:%3px;"
                       "padding:%1px;outline:0;selection-background-color:%4;}")
            .arg(m::gapXs)
            .arg(QColor::fromRgba(colors::white).name())
            .arg(m::gapM)
            .arg(QColor::fromRgba(colors::brandTint).name()));
    // The order of these two items is relied on below: index 0 is Vietnamese and index 1 is
    // English. The language itself travels as item data, so a new entry also needs the two index
    // choices below to be extended.
    _language->addItem(roundFlag(QStringLiteral(":/assets/images/vi_flag.png")), QString(),
                       int(core::LanguageType::vi));
    _language->addItem(roundFlag(QStringLiteral(":/assets/images/en_flag.png")), QString(),
                       int(core::LanguageType::en));
    _language->view()->setMinimumWidth(m::flagSize + m::gapL);
    pillLayout->addWidget(_language);
    auto& language = languageBloc(this);
    _language->setCurrentIndex(language.languageType() == core::LanguageType::en ? 1 : 0);
    // `activated` fires only for a choice made by the user, not for setCurrentIndex. The listener
    // below can therefore set the index without sending the language back to the bloc in a loop.
    connect(_language, &QComboBox::activated, this, [this](int index) {
        const auto type = core::LanguageType(_language->itemData(index).toInt());
        languageBloc(this).add(core::SetLanguageEvent{type});
    });
    language.listen(this, [this](const core::LanguageState&) {
        _language->setCurrentIndex(languageBloc(this).languageType() == core::LanguageType::en ? 1
                                                                                               : 0);
    });
}

bool LoginPage::eventFilter(QObject* watched, QEvent* event) {
    // The filter sees the request before the watched widget has handled it. Queuing _layout() lets
    // that widget update its own layout first, so the height read afterwards is the new one. The
    // event is not swallowed, as the widget still needs it.
    if ((watched == _view || watched == _card) && event->type() == QEvent::LayoutRequest)
        QMetaObject::invokeMethod(this, &LoginPage::_layout, Qt::QueuedConnection);
    return QWidget::eventFilter(watched, event);
}

void LoginPage::resizeEvent(QResizeEvent*) { _layout(); }

void LoginPage::_layout() {
    // The card keeps its design width, centred, however wide the window is.
    const int cardWidth = std::min(width(), m::signInCardWidth);
    const int cardLeft = (width() - cardWidth) / 2;
    // heightForWidth is -1 when the card's height does not depend on its width; the size hint is
    // used then.
    const int cardHeight = _card->heightForWidth(cardWidth) > 0 ? _card->heightForWidth(cardWidth)
                                                                : _card->sizeHint().height();
    // The card stands on the bottom edge and never starts above the page. In a page 700 high, a
    // card of 500 starts at 200; a card of 900 starts at 0 and gets only the 700 there are.
    const int cardTop = std::max(0, height() - cardHeight);
    _card->setGeometry(cardLeft, cardTop, cardWidth, height() - cardTop);
    const QSize pill = _languagePill->sizeHint();
    _languagePill->setGeometry(width() - m::ribbonInset - pill.width(), m::ribbonInset,
                               pill.width(), pill.height());
    _languagePill->raise();
    // The stored height serves here only as a sign that the view has reported its size; the
    // position comes from the card's height computed above.
    if (_cardHeight > 0) {
        // From the top edge to 40 units below the card's top edge.
        const int ribbonBottom = std::max(m::logoSize, cardTop + m::ribbonOverlap);
        _ribbon->setGeometry(cardLeft + m::ribbonInset, 0, m::ribbonWidth,
                             ribbonBottom + m::ribbonShadowRoom);
        // The ribbon starts at the page's top edge, so `ribbonBottom` is also a height inside the
        // ribbon, the logo's parent. The `max` above keeps the ribbon at least as long as the
        // logo's square, so the logo does not slide off its top.
        _logo->move(m::logoTileInset, ribbonBottom - m::logoSize + m::logoTileInset);
        _ribbon->show();
        _ribbon->raise();
        // Raising the ribbon puts it over the pill where both meet in a narrow window, so the pill
        // is raised once more to stay clickable.
        _languagePill->raise();
    }
}

void LoginPage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor::fromRgba(colors::white));
    if (_background.isNull()) return;
    // Scaled once per width: the page repaints beneath the card as the agent types.
    if (_scaledBackground.width() != width())
        _scaledBackground = _background.scaledToWidth(width(), Qt::SmoothTransformation);
    p.drawPixmap(0, 0, _scaledBackground);
}

void LoginPage::Ribbon::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The widget is taller than the visible ribbon by the room for the shadow, because a widget
    // cannot paint outside its own rectangle. _layout() adds the same amount to the height.
    const int bottom = height() - m::ribbonShadowRoom;
    // Only the two lower corners are round: the top runs off the page.
    const QRectF ribbon(0, -m::ribbonRadius, width(), bottom + m::ribbonRadius);
    QPainterPath path;
    path.addRoundedRect(ribbon, m::ribbonRadius, m::ribbonRadius);
    p.setPen(Qt::NoPen);
    constexpr int layers = 6;  // a soft shadow of black at 25 %, 8 units down
    QColor shade = QColor::fromRgba(colors::black);
    // Each of the six layers has an alpha of about 0.042. Where all overlap they add up to roughly
    // 0.23, and fewer overlap further down, which gives the soft edge.
    shade.setAlphaF(0.25 / layers);
    // The copies are shifted by one sixth of the shadow's depth up to its full depth, and the
    // ribbon is painted over them afterwards.
    for (int i = 1; i <= layers; ++i) {
        p.setBrush(shade);
        p.drawPath(path.translated(0, double(m::ribbonShadow) * i / layers));
    }
    p.setBrush(QColor::fromRgba(colors::solidRed));
    p.drawPath(path);
    // The wordmark is dark: it sits on a white tile at the ribbon's lower end.
    const QRectF tile(m::logoTileInset / 2.0, bottom - m::logoSize + m::logoTileInset / 2.0,
                      width() - m::logoTileInset, m::logoSize - m::logoTileInset);
    p.setBrush(QColor::fromRgba(colors::white));
    p.drawRoundedRect(tile, m::logoTileRadius, m::logoTileRadius);
}

}  // namespace auth

#include "moc_login_page.cpp"
