#pragma once

#include <QHash>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "dashboard/data/models/campaign_new.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"

class QToolButton;
class QVariantAnimation;

namespace dashboard {

class CampaignPage;

// The row of full-width campaign pages, moved by dragging (or a horizontal scroll) and
// by the arrows; only the page on screen and its neighbours are built.
class CampaignPager : public QWidget {
    Q_OBJECT

  public:
    CampaignPager(GetConfirmUserBloc* requests, QWidget* parent = nullptr);

    void setCampaigns(std::vector<CampaignNew> campaigns);
    int count() const { return int(_campaigns.size()); }
    int pageNow() const { return _pageNow; }
    // Animates to `page` (300 ms, ease in-out); pageNow is `page` at once.
    void animateTo(int page);
    void next();
    void previous();
    CampaignPage* pageAt(int index) const { return _pages.value(index); }
    QToolButton* previousArrow() const { return _previous; }
    QToolButton* nextArrow() const { return _next; }
    // The pages' own height (all pages share the one of the first).
    int pageHeight() const;

  Q_SIGNALS:
    void pageChanged(int page);

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

  private:
    CampaignPage* _page(int index);
    void _layoutPages();
    void _setPage(int page);

    QPointer<GetConfirmUserBloc> _requests;
    std::vector<CampaignNew> _campaigns;
    QHash<int, CampaignPage*> _pages;
    int _pageNow = 0;
    double _offset = 0;  // in pages, pageNow's position while at rest
    double _drag = 0;
    std::optional<QPointF> _pressAt;
    double _wheel = 0;
    QVariantAnimation* _slide;
    QToolButton* _previous;
    QToolButton* _next;
};

// The carousel section of the home: a spinner while the feed loads, then the pager or
// (with an empty feed) the card saying there is no campaign; both only while the
// configuration's campaign switch is "1".
class CampaignCarousel : public QWidget {
    Q_OBJECT

  public:
    explicit CampaignCarousel(QWidget* parent = nullptr);

    void setCampaignSwitch(bool on);
    CampaignPager* pager() const { return _pager; }
    QWidget* spinner() const { return _spinner; }
    QWidget* emptyCard() const { return _empty; }

  private:
    void _rebuild();

    QPointer<CampaignNewBloc> _feed;
    bool _switch = false;
    CampaignPager* _pager = nullptr;
    QWidget* _spinner = nullptr;
    QWidget* _empty = nullptr;
};

}  // namespace dashboard
