#pragma once

#include <QList>
#include <QRectF>
#include <QWidget>
#include <functional>
#include <optional>

#include "dashboard/data/models/campaign_new.h"

namespace dashboard {

// The lower part of a campaign page: a vertical timeline of three sections, the
// campaign's customers by call result, the agent's own (each line with a count above 0
// opens the contact list filtered by its result), and the description (three lines at
// most). Painted in one pass; the agent's lines are hit by position.
class CampaignStatisticCard : public QWidget {
    Q_OBJECT

  public:
    struct Line {
        QString badge;  // the group's count
        QString text;   // " " + name + " (" + percent + "%)"
        QRgb colour;
        qint64 status = 0;
        bool opens = false;  // the agent's section, a count above 0
    };

    explicit CampaignStatisticCard(const CampaignNew& campaign, QWidget* parent = nullptr);

    // The lines of section 0 (campaign-wide) or 1 (the agent's own), in display order.
    static QList<Line> lines(const CampaignNew& campaign, int section);
    // Called with the call-result status of a tapped line of the agent's section.
    void setOnLine(std::function<void(qint64 status)> onLine) { _onLine = std::move(onLine); }
    // Where the agent's line at `row` lies (for a tap).
    QRectF personalLineRect(int row) const;

    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    // Presses and releases go on to the pager (a swipe may start on the card); a line
    // opens on a tap only: pressed and released on it without a drag.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    double _lineHeight() const;
    double _sectionTop(int section) const;

    CampaignNew _campaign;
    QList<Line> _lines[2];
    std::function<void(qint64)> _onLine;
    std::optional<QPointF> _pressAt;
};

}  // namespace dashboard
