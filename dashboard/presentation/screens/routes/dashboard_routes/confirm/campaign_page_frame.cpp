#include "dashboard/presentation/screens/routes/dashboard_routes/confirm/campaign_page_frame.h"

#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "dashboard/presentation/widgets/appbar/appbar_custom1.h"
#include "dashboard/presentation/widgets/campaign/campaign_dialog.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/style/palette.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace {
class RedBackground : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    void paintEvent(QPaintEvent*) override {
        static const QPixmap picture(QStringLiteral(":/assets/images/background_red2.png"));
        QPainter p(this);
        if (picture.isNull())
            p.fillRect(rect(), QColor::fromRgba(user_interface::colors::deepRed));
        else
            p.drawPixmap(rect(), picture);
    }
};
}  // namespace

QString viEn(const QWidget* context, const char* vietnamese, const char* english) {
    return QString::fromUtf8(ModuleLocalization::of(context).isVietnamese() ? vietnamese : english);
}

void askApproval(QWidget* context, const QString& question, std::function<void()> onYes) {
    auto* text = new QLabel(question);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    CampaignDialog::open(
        context, new CampaignDialog({.frame = QColor::fromRgba(user_interface::colors::amber),
                                     .icon = QStringLiteral("assets/icons/icon_noti.png"),
                                     .closeIcon = QStringLiteral("assets/icons/icon_cancel.png"),
                                     .content = {text},
                                     .buttons = {{ModuleLocalization::of(context).no,
                                                  QColor::fromRgba(user_interface::colors::grey500),
                                                  {}},
                                                 {ModuleLocalization::of(context).yes,
                                                  QColor::fromRgba(user_interface::colors::amber),
                                                  std::move(onYes)}}}));
}

bool toastApprovalAnswer(const std::optional<TranfersAgent>& answer, const QString& failure,
                         const QString& failedText, const QString& successText) {
    using user_interface::MyToast;
    if (!answer) {
        MyToast::show(failure.isEmpty() ? failedText : failedText + u' ' + failure,
                      user_interface::MyToastType::fail, user_interface::MyToastDurationType::Long);
        return false;
    }
    if (answer->success) {
        MyToast::show(successText, user_interface::MyToastType::success);
    } else {
        const QString text = answer->messageText();
        MyToast::show(text.isEmpty() ? failedText : text, user_interface::MyToastType::fail,
                      user_interface::MyToastDurationType::Long);
    }
    return true;
}

QVBoxLayout* campaignPageFrame(QWidget* page, const QString& title) {
    auto* outer = new QVBoxLayout(page);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* background = new RedBackground(page);
    outer->addWidget(background);
    auto* column = new QVBoxLayout(background);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new AppbarCustom1(title, user_interface::Scale::current(), background));
    auto* scroll = new QScrollArea(background);
    scroll->setObjectName(QStringLiteral("CampaignPageScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    scroll->viewport()->setAutoFillBackground(false);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("CampaignPageContent"));
    content->setStyleSheet(QStringLiteral("#CampaignPageContent{background:transparent;}"));
    auto* body = new QVBoxLayout(content);
    body->setContentsMargins(16, 16, 16, 16);
    body->setSpacing(12);
    scroll->setWidget(content);
    column->addWidget(scroll, 1);
    return body;
}

}  // namespace dashboard
