#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "dashboard/data/models/campaign_new.h"
#include "dashboard/presentation/blocs/campaign_new_bloc.h"
#include "dashboard/presentation/blocs/get_confirm_user_bloc.h"
#include "user_interface/presentation/widgets/buttons/pressable.h"

class QLabel;
class QVariantAnimation;

namespace dashboard {

class CampaignStatisticCard;

// `child` on a background with corners of 8 that blinks red (600 ms each way) while
// `isBlinking`, transparent otherwise. The blink runs only while it can be seen: shown,
// in a window that is not minimised or hidden, and on screen in its pager (a page built
// beside the one in view is off screen); elsewhere it holds its colour and wakes nothing.
class BlinkingContainer : public QWidget {
    Q_OBJECT

  public:
    explicit BlinkingContainer(QWidget* child, QWidget* parent = nullptr);
    void setBlinking(bool blinking);
    bool isBlinking() const { return _blinking; }
    // Whether the container lies in its pager's view (true unless told otherwise).
    void setOnScreen(bool onScreen);
    bool isRunning() const;
    QColor currentColour() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    // Starts or stops the blink to match what is asked and what can be seen.
    void _follow();

    bool _blinking = false;
    bool _onScreen = true;
    bool _shown = false;
    QVariantAnimation* _controller;
};

// One page of the campaign carousel: the title box (opens the campaign's contacts when
// there is a connection), the dates with the near-end warning, the lock badge, the
// approval and exception-request buttons, and the statistics card.
class CampaignPage : public QWidget {
    Q_OBJECT

  public:
    CampaignPage(const CampaignNew& campaign, GetConfirmUserBloc* requests,
                 QWidget* parent = nullptr);

    const CampaignNew& campaign() const { return _campaign; }
    user_interface::Pressable* titleBox() const { return _title; }
    BlinkingContainer* endDate() const { return _end; }
    user_interface::Pressable* approvalButton() const { return _approval; }
    user_interface::Pressable* exceptionButton() const { return _exception; }
    QLabel* lockBadge() const { return _lock; }
    CampaignStatisticCard* statistics() const { return _statistics; }

    // Re-reads the near-end warning and the request button (a rebuild of the page).
    void refresh();
    // Whether the page lies in its pager's view.
    void setOnScreen(bool onScreen);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QCoro::Task<> _openContacts();
    void _refreshExceptionButton();

    CampaignNew _campaign;
    QPointer<GetConfirmUserBloc> _requests;
    user_interface::Pressable* _title = nullptr;
    BlinkingContainer* _end = nullptr;
    QLabel* _endLabel = nullptr;
    QLabel* _endValue = nullptr;
    QLabel* _lock = nullptr;
    user_interface::Pressable* _approval = nullptr;
    user_interface::Pressable* _exception = nullptr;
    CampaignStatisticCard* _statistics = nullptr;
};

}  // namespace dashboard
