#pragma once

#include <QPointer>
#include <QPushButton>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>

#include "dashboard/presentation/blocs/campaign_approval_bloc.h"

class QVBoxLayout;

namespace user_interface {
class ThreeBounce;
}

namespace dashboard {

class CampaignApprovalBloc;

// The frame of the campaign approval pages: the red background picture, the dashboard's
// title bar with its back button, and a scrolling column for the body.
QVBoxLayout* campaignPageFrame(QWidget* page, const QString& title);

// "Vietnamese text" when the interface speaks Vietnamese, else the English one.
QString viEn(const QWidget* context, const char* vietnamese, const char* english);

// The yellow approval question with "Không" / "Có"; "Có" runs `onYes`.
void askApproval(QWidget* context, const QString& question, std::function<void()> onYes);

// The texts of an approval's toast, taken when it is sent (the page may be gone when the
// answer comes).
struct ApprovalToastTexts {
    QString success;
    QString failed;        // a refusal without words, or a call without an answer
    QString noConnection;  // added when the server could not be reached
};
ApprovalToastTexts approvalToastTexts(const QWidget* context);

// The toast of approval or exception request `request` once it settles: "Thành công", the
// server's refusal (the failed text when it gives no words), or for a call without an
// answer the failed text. It shows also when the page that sent the request has closed
// meanwhile; `afterAnswer` then runs when an answer came. Nothing shows for a request
// refused before it was sent, nor after a sign-out.
void toastApprovalAnswer(CampaignApprovalBloc* approvals, quint64 request, ApprovalToastTexts texts,
                         std::function<void()> afterAnswer = {});

// A page's own request through the campaign approval holder: its number while it is on its
// way, whether the holder has sent it yet, and what became of it.
class PendingApproval {
  public:
    enum class Outcome { none, changed, answered, failed, refused };

    PendingApproval(CampaignApprovalKind kind, qint64 idCampaign)
        : _kind(kind), _idCampaign(idCampaign) {}

    // Follows the request of this kind the holder has on its way for the campaign, if any
    // (a page opened again while the one it sent before is out).
    void adopt(const CampaignApprovalBloc& approvals);
    // A new request number, taken from the holder.
    quint64 start(CampaignApprovalBloc& approvals);
    bool out() const { return _request != 0; }
    bool sending() const { return _sending; }
    // What `state` means for this request; a refusal's reason in `reason`.
    Outcome follow(const CampaignApprovalState& state, const CampaignApprovalBloc& approvals,
                   CampaignApprovalRefusal* reason = nullptr);

  private:
    CampaignApprovalKind _kind;
    qint64 _idCampaign;
    quint64 _request = 0;
    bool _sending = false;
};

// The pages' solid buttons: a white icon and label on a colour. While its request is on
// its way it shows the kit's bouncing dots in place of them and takes no tap.
class ApprovalButton : public QPushButton {
    Q_OBJECT

  public:
    // `windowShare` > 0: the button is that share of its window's width wide, following
    // the window as it is resized.
    ApprovalButton(const QString& text, const QString& icon, QRgb colour, double windowShare,
                   QWidget* parent);
    void setSending(bool sending);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool sending() const { return _sending; }
    user_interface::ThreeBounce* spinner() const { return _spinner; }

  protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    int _shareWidth() const;

    QString _text;
    double _share;
    QPointer<QWidget> _window;  // the window whose width it follows
    QIcon _icon;
    bool _sending = false;
    std::pair<int, int> _widths;  // the least and most width while not sending
    user_interface::ThreeBounce* _spinner;
};

}  // namespace dashboard
