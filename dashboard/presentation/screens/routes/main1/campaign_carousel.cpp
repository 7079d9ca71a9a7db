/*
 * Shows the home's campaigns as a row of full-width pages, with a spinner or an empty card in
 * their place when there is nothing to page through. The carousel listens to the feed and the
 * language, and a change in either leads to _rebuild(), which picks the visible part and hands the
 * pager its list. The pager keeps _pageNow, the page it is on or heading for, apart from _offset,
 * where the row is drawn. Drags, wheel and arrows end in animateTo(), whose slide moves _offset,
 * and _layoutPages() turns that into geometry.
 */
#include "dashboard/presentation/screens/routes/main1/campaign_carousel.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWheelEvent>

#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "dashboard/presentation/screens/routes/main1/campaign_page.h"
#include "dashboard/presentation/widgets/dashboard_style.h"
#include "dashboard/presentation/widgets/progress_ring.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

using user_interface::sy;

QToolButton* arrow(const QString& image, const QString& name, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    // Read as the PNG it is: a file handed to QIcon has its format guessed, which loads
    // every image plugin of the system on the home's first frame.
    user_interface::registerAssets();
    button->setIcon(QIcon(QPixmap::fromImage(user_interface::bundledImage(image))));
    button->setIconSize(QSize(40, 40));
    button->setFixedSize(40, 40);
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QToolButton{border:none;background:transparent;}"));
    return button;
}

// The card of an empty feed: the page's frame with an empty title box and the list mark.
class EmptyCampaignCard : public QWidget {
  public:
    explicit EmptyCampaignCard(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("CampaignEmptyCard"));
        setFixedHeight(int(sy(400)));
        auto* layout = new QVBoxLayout(this);
        _text = new QLabel(this);
        _text->setObjectName(QStringLiteral("CampaignEmptyText"));
        _text->setAlignment(Qt::AlignCenter);
        _text->setWordWrap(true);
        _text->setFont(user_interface::interFont(sy(15), 500));
        layout->addWidget(_text);
        // The argument is ignored: the text is read anew from the localization each time, so the
        // first call below can pass an empty value.
        const auto setText = [this](user_interface::Language) {
            _text->setText(ModuleLocalization::of(this).thereAreNoNewCampaignsAt);
        };
        setText({});
        user_interface::CurrentLanguage::listen(this, setText);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The card leaves sy(45) free above it. The title box starts 40 above the card's edge and
        // is 80 high, so half of it stands out.
        const QRectF card(sy(10), sy(45), width() - 2 * sy(10), height() - sy(45));
        QPainterPath path;
        path.addRoundedRect(card, 20, 20);
        p.fillPath(path, QColor::fromRgba(style::campaignCard));
        QPainterPath title;
        title.addRoundedRect(QRectF(sy(10) + 8, sy(45) - 40, width() / 2.0 - sy(20), 80), 10, 10);
        p.fillPath(title, QColor::fromRgba(style::titleBox));
        // The list mark: three white lines on red.
        const QRectF mark(width() / 2.0 + 8, sy(45) - 30, 23, 22);
        p.fillRect(mark, QColor::fromRgba(style::listIconRed));
        p.setPen(QPen(Qt::white, 2));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(mark.left() + 5, mark.top() + 6 + 5 * i),
                       QPointF(mark.right() - 5, mark.top() + 6 + 5 * i));
    }

  private:
    QLabel* _text;
};

}  // namespace

// ---------------------------------------------------------------- pager

CampaignPager::CampaignPager(GetConfirmUserBloc* requests, QWidget* parent)
    : QWidget(parent), _requests(requests), _slide(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("CampaignPager"));
    _slide->setDuration(300);
    _slide->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _offset = v.toDouble();
        _layoutPages();
    });
    _previous = arrow(QStringLiteral("assets/icons/icon_previous_campaign.png"),
                      QStringLiteral("CampaignPrevious"), this);
    _next = arrow(QStringLiteral("assets/icons/icon_next_campaign.png"),
                  QStringLiteral("CampaignNext"), this);
    connect(_previous, &QToolButton::clicked, this, [this] { previous(); });
    connect(_next, &QToolButton::clicked, this, [this] { next(); });
}

// Pages hold copies of their campaigns, so the old ones are deleted and _layoutPages() builds new
// ones. The position is kept as far as the new list allows: on page 4 with two campaigns left it
// becomes clamp(4, 0, 1) = 1, and no pageChanged is sent for that.
void CampaignPager::setCampaigns(std::vector<CampaignNew> campaigns) {
    qDeleteAll(_pages);
    _pages.clear();
    _campaigns = std::move(campaigns);
    _pageNow = std::clamp(_pageNow, 0, std::max(0, count() - 1));
    _offset = _pageNow;
    setFixedHeight(pageHeight());
    // Needed besides setFixedHeight(): an unchanged height brings no resize event, and the new
    // pages would not be built.
    _layoutPages();
}

// Builds a whole page of the first campaign just to measure it, so it is costly to call often.
// That page gets no requests bloc and so listens to none. The result is at least sy(500), or
// sy(700) without campaigns.
int CampaignPager::pageHeight() const {
    if (_campaigns.empty()) return int(sy(700));
    CampaignPage probe(_campaigns.front(), nullptr);
    probe.resize(std::max(width(), 400), 100);
    return std::max(int(sy(500)), probe.sizeHint().height());
}

CampaignPage* CampaignPager::_page(int index) {
    if (index < 0 || index >= count()) return nullptr;
    if (auto* page = _pages.value(index)) return page;
    auto* page = new CampaignPage(_campaigns.at(std::size_t(index)), _requests, this);
    _pages.insert(index, page);
    page->show();
    return page;
}

void CampaignPager::_layoutPages() {
    // The pages in view and their neighbours are built; the others go.
    const int first = int(std::floor(_offset)) - 1;
    // At rest on page 2 this keeps pages 1 to 3; halfway to the next, at 2.5, pages 1 to 4.
    const int last = int(std::ceil(_offset)) + 1;
    for (auto it = _pages.begin(); it != _pages.end();) {
        if (it.key() < first || it.key() > last) {
            delete it.value();
            it = _pages.erase(it);
        } else {
            ++it;
        }
    }
    // The drag is in pixels and not yet part of _offset. With a width of 400, on page 2 and
    // dragged 100 to the left, shift is 800 + 100 = 900, so page 2 lies at -100 and page 3 at 300.
    const double shift = _offset * width() - _drag;
    for (int i = std::max(0, first); i <= std::min(count() - 1, last); ++i) {
        CampaignPage* page = _page(i);
        page->setGeometry(int(i * width() - shift), 0, width(), height());
        // At rest a neighbour lies just outside the pager's rectangle, so its end date does not
        // blink.
        page->setOnScreen(page->geometry().intersects(rect()));
    }
    // The arrows follow _pageNow, not _offset, so they change when a slide starts. Without
    // campaigns both are hidden, as 0 < -1 is false.
    _previous->setVisible(_pageNow > 0);
    _next->setVisible(_pageNow < count() - 1);
    const int y = int(height() - sy(300) - 40);
    _previous->move(-16 + 16, std::max(0, y));
    _next->move(width() - 40, std::max(0, y));
    // Pages built later are stacked above the arrows and would cover them.
    _previous->raise();
    _next->raise();
}

void CampaignPager::_setPage(int page) {
    if (page == _pageNow) return;
    _pageNow = page;
    Q_EMIT pageChanged(page);
}

void CampaignPager::animateTo(int page) {
    page = std::clamp(page, 0, std::max(0, count() - 1));
    _slide->stop();
    // Starting from _offset lets a new slide take over from a released drag or a slide under way
    // without a jump.
    _slide->setStartValue(_offset);
    _slide->setEndValue(double(page));
    _setPage(page);
    _slide->start();
    _layoutPages();
}

// At either end these animate to the page already current, which brings a page dragged past the
// end back to rest.
void CampaignPager::next() { animateTo(_pageNow < count() - 1 ? _pageNow + 1 : _pageNow); }
void CampaignPager::previous() { animateTo(_pageNow >= 1 ? _pageNow - 1 : 0); }

void CampaignPager::resizeEvent(QResizeEvent*) {
    _offset = _pageNow;
    _layoutPages();
}

void CampaignPager::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) _pressAt = event->position();
}

void CampaignPager::mouseMoveEvent(QMouseEvent* event) {
    if (!_pressAt) return;
    _drag = event->position().x() - _pressAt->x();
    // Bouncing at the ends: a drag past them moves a third as far.
    if ((_pageNow == 0 && _drag > 0) || (_pageNow == count() - 1 && _drag < 0)) _drag /= 3;
    _layoutPages();
}

void CampaignPager::mouseReleaseEvent(QMouseEvent*) {
    if (!_pressAt) return;
    _pressAt.reset();
    const double moved = _drag;
    // The drag is folded into _offset before it is cleared, so the row does not jump: 400 wide, at
    // 2 with a drag of -100, it becomes 2.25 and the slide runs on from there.
    _offset -= _drag / std::max(1, width());
    _drag = 0;
    if (moved < -width() / 5.0)
        next();
    else if (moved > width() / 5.0)
        previous();
    else
        animateTo(_pageNow);
}

void CampaignPager::wheelEvent(QWheelEvent* event) {
    const int dx = event->angleDelta().x();
    // A purely vertical scroll is ignored here so that it can reach the parent.
    if (dx == 0) {
        event->ignore();
        return;
    }
    // Touchpads send small steps, so they are added up to 120, one notch of a common wheel. Three
    // steps of -50 turn one page, and the extra 30 are dropped.
    _wheel += dx;
    if (_wheel <= -120) {
        _wheel = 0;
        next();
    } else if (_wheel >= 120) {
        _wheel = 0;
        previous();
    }
    event->accept();
}

// ---------------------------------------------------------------- carousel

CampaignCarousel::CampaignCarousel(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CampaignCarousel"));
    auto& scope = foundation::Scope::of(this);
    _feed = scope.findOrBuild<CampaignNewBloc>();
    auto* requests = scope.findOrBuild<GetConfirmUserBloc>();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 60, 0, 12);
    _spinner = new QWidget(this);
    auto* spinnerLayout = new QVBoxLayout(_spinner);
    spinnerLayout->setContentsMargins(0, 40, 0, 0);
    spinnerLayout->addWidget(new ProgressRing(Qt::white, 2, _spinner), 0, Qt::AlignHCenter);
    layout->addWidget(_spinner);
    _empty = new EmptyCampaignCard(this);
    layout->addWidget(_empty);
    _pager = new CampaignPager(requests, this);
    layout->addWidget(_pager);
    if (_feed) _feed->listen(this, [this](const CampaignNewState&) { _rebuild(); });
    // The pages' texts are in the language shown: a change builds them again.
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) { _rebuild(); });
    _rebuild();
}

void CampaignCarousel::setCampaignSwitch(bool on) {
    if (on == _switch) return;
    _switch = on;
    _rebuild();
}

void CampaignCarousel::_rebuild() {
    // A missing feed counts as loading. Any state but these two counts as loaded, so one without
    // campaigns shows the empty card while the switch is on.
    const bool loading =
        !_feed || _feed->is<CampaignNewInitial>() || _feed->is<CampaignNewLoading>();
    _spinner->setVisible(loading);
    const auto campaigns = _feed ? _feed->data().campaigns : std::vector<CampaignNew>{};
    _empty->setVisible(!loading && _switch && campaigns.empty());
    const bool pages = !loading && _switch && !campaigns.empty();
    _pager->setVisible(pages);
    // While hidden, the pager keeps its former list; it is given a new one only when there are
    // pages to show.
    if (pages) _pager->setCampaigns(campaigns);
}

}  // namespace dashboard
