/*
 * Turns a campaign's statistics into two sets of ready-made text lines in the constructor, then
 * paints them, the pills and the description from those stored values. The vertical layout comes
 * from _sectionTop and _lineHeight: painting, the reported height and the tap rectangles add the
 * same header sum to them, so a change to one spacing must be made in each place. A press only
 * stores its position; the release takes it back, decides whether it was a tap and calls the
 * stored callback with the line's status.
 */
#include "dashboard/presentation/screens/routes/main1/campaign_statistic_card.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "dashboard/presentation/widgets/dashboard_style.h"
#include "dashboard/utils/home_rules.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

const QString kSendIcon = QStringLiteral("assets/icons/icon_send.png");

using user_interface::sx;
using user_interface::sy;

// The array order is the display order, and badgeColour and the bracket rule in lines() rely on
// the same indices. The index must lie in 0 to 5, as nothing checks it here. The pointer leads
// into the list passed in, so it is valid only as long as that list.
const CampaignStatistic* groups(const CampaignStatisticList& list, int i) {
    const CampaignStatistic* all[] = {&list.success, &list.failed,    &list.scheduled,
                                      &list.spam,    &list.notCalled, &list.inProgress};
    return all[i];
}

// The group number is the index used by groups(): 0 success, 1 failed, 2 scheduled. The section
// matters for scheduled alone; groups 3 to 5 share the light blue of the default case.
QRgb badgeColour(int section, int group) {
    switch (group) {
        case 0:
            return style::badgeSuccess;
        case 1:
            return style::badgeFailed;
        case 2:
            return section == 0 ? style::badgeBlue : style::badgeLightBlue;
        default:
            return style::badgeLightBlue;
    }
}

// The box grows with the text: its advance plus 20 scaled units across, the font height plus 8
// down, with its top left corner at the given point. The optional out rectangle lets the caller
// set a second pill right after the first, whatever the length of the translated title.
void pill(QPainter& p, QPointF at, const QString& text, QRgb fill, QColor ink, double radius,
          QRectF* out = nullptr) {
    const QFont font = user_interface::interFont(sy(13), 700);
    const QFontMetricsF fm(font);
    const QRectF box(at, QSizeF(fm.horizontalAdvance(text) + sx(20), fm.height() + sy(8)));
    QPainterPath path;
    path.addRoundedRect(box, radius, radius);
    p.fillPath(path, QColor::fromRgba(fill));
    p.setFont(font);
    p.setPen(ink);
    p.drawText(box, Qt::AlignCenter, text);
    if (out) *out = box;
}

}  // namespace

CampaignStatisticCard::CampaignStatisticCard(const CampaignNew& campaign, QWidget* parent)
    : QWidget(parent), _campaign(campaign) {
    setObjectName(QStringLiteral("CampaignStatisticCard"));
    // Both sets are computed once, so painting and tapping read the same data. The card keeps its
    // own copy of the campaign, and showing newer figures takes a new card.
    _lines[0] = lines(campaign, 0);
    _lines[1] = lines(campaign, 1);
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

QList<CampaignStatisticCard::Line> CampaignStatisticCard::lines(const CampaignNew& campaign,
                                                                int section) {
    const auto& stats = campaign.generalStatistics;
    const CampaignStatisticList& list = section == 0 ? stats.statistic : stats.personal;
    QList<Line> out;
    // Six lines are produced even when a count is 0. paintEvent and mouseReleaseEvent index rows 0
    // to 5 without looking at the size, so the three loops must keep the same bound.
    for (int g = 0; g < 6; ++g) {
        const CampaignStatistic& s = *groups(list, g);
        // The share is taken of the section's own total: campaign-wide counts against total, the
        // agent's counts against totalPersonal.
        const QString percent = section == 0 ? rules::percentText(s.total, stats.total)
                                             : rules::percentText(s.total, stats.totalPersonal);
        // The agent's success line has no space before its bracket.
        const QString open = section == 1 && g == 0 ? QStringLiteral("(") : QStringLiteral(" (");
        Line line;
        line.badge = QString::number(s.total);
        line.text = QLatin1Char(' ') + s.name + open + percent + QStringLiteral("%)");
        line.colour = badgeColour(section, g);
        line.status = s.id_call_result_status;
        line.opens = section == 1 && s.total > 0;
        out.append(line);
    }
    return out;
}

double CampaignStatisticCard::_lineHeight() const { return sy(30) + sy(6); }

// With a scale of 1 the header takes 20 + 34 + 8 = 62 and a block 62 + 6 * 36 + 10 = 288, so the
// sections start at 0, 288 and 576. Only the first two have six lines; the third is placed after
// two such blocks.
double CampaignStatisticCard::_sectionTop(int section) const {
    const double header = sy(20) + sy(34) + sy(8);
    const double block = header + 6 * _lineHeight() + sy(10);
    return section * block;
}

// The width plays no part, since long texts are cut instead of adding lines. Room for three
// description lines is kept even if the text is shorter. With a scale of 1 this gives 576 + 62 +
// 16 = 654 plus three line spacings.
int CampaignStatisticCard::heightForWidth(int) const {
    const QFontMetricsF fm(user_interface::interFont(sy(13)));
    return int(_sectionTop(2) + sy(20) + sy(34) + sy(8) + 3 * fm.lineSpacing() + sy(16));
}

QSize CampaignStatisticCard::sizeHint() const { return {int(sx(360)), heightForWidth(0)}; }

// Has to match the rows drawn by paintEvent. With a scale of 1, row 0 starts at 288 + 62 = 350 and
// row 2 at 350 + 2 * 36 = 422. The rectangle has the full line height, gap included, and reaches
// the right edge, so a tap beside the text counts too.
QRectF CampaignStatisticCard::personalLineRect(int row) const {
    const double top = _sectionTop(1) + sy(20) + sy(34) + sy(8) + row * _lineHeight();
    return QRectF(sx(15) + sy(10), top, width() - sx(15) - sy(10), _lineHeight());
}

void CampaignStatisticCard::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& t = ModuleLocalization::of(this);
    const QColor blue = QColor::fromRgba(style::timeline);
    const double lineX = sx(15);
    const double left = lineX + sy(10);
    const double height3 = heightForWidth(width());
    for (int section = 0; section < 3; ++section) {
        const double top = _sectionTop(section);
        // The connector runs on to where the next section's connector begins, which makes one
        // unbroken line; the last one ends at the bottom of the card.
        const double bottom = section < 2 ? _sectionTop(section + 1) + sy(20) : height3;
        // The connector of the section and its dot.
        p.setPen(QPen(blue, 1));
        p.drawLine(QPointF(lineX, top + sy(20)), QPointF(lineX, bottom));
        p.setPen(Qt::NoPen);
        p.setBrush(blue);
        p.drawEllipse(QRectF(sx(7) + 1, top + (section == 0 ? sy(20) : sy(10)), sx(14), sy(14)));
        // The header.
        const QPointF head(left + sx(6), top + sy(20));
        QRectF box;
        if (section == 0) {
            pill(p, head, t.totalCustomers, style::timeline, Qt::white, 14, &box);
            // Placed from the measured box of the title pill, so the count follows it at a fixed
            // gap.
            pill(p, box.topRight() + QPointF(sx(6), 0), _campaign.generalStatistics.total,
                 style::timeline, Qt::white, 20);
        } else if (section == 1) {
            pill(p, head, t.myCustomers, style::personalPill, Qt::white, 14, &box);
            pill(p, box.topRight() + QPointF(sx(6), 0),
                 QString::number(_campaign.generalStatistics.totalPersonal), style::personalPill,
                 Qt::white, 20);
        } else {
            pill(p, head, t.programDetails, style::detailPill, QColor::fromRgba(style::detailText),
                 14, &box);
        }
        const double bodyTop = top + sy(20) + sy(34) + sy(8);
        if (section < 2) {
            const QFont badgeFont = user_interface::interFont(sy(13), 700);
            const QFont textFont = user_interface::interFont(sy(13), 700);
            const QFontMetricsF badgeMetrics(badgeFont);
            for (int row = 0; row < 6; ++row) {
                const Line& line = _lines[section].at(row);
                const double y = bodyTop + row * _lineHeight();
                // The limits 20 and 100 are plain pixels, not scaled. A digit 7 wide with 10 of
                // padding makes 17 and is widened to 20, while a very long count stops at 100.
                const double w =
                    std::clamp(badgeMetrics.horizontalAdvance(line.badge) + sx(10), 20.0, 100.0);
                const QRectF badge(left + sx(6), y, w, std::clamp(sy(26), 20.0, 30.0));
                QPainterPath rounded;
                rounded.addRoundedRect(badge, 3, 3);
                p.fillPath(rounded, QColor::fromRgba(line.colour));
                p.setFont(badgeFont);
                p.setPen(Qt::white);
                p.drawText(badge, Qt::AlignCenter, line.badge);
                p.setFont(textFont);
                p.setPen(Qt::black);
                // The 40 scaled units left free on the right hold the send icon: with a scale of 1
                // it needs a gap of 10 and a side of 18.
                QRectF textBox(badge.right(), y, width() - badge.right() - sx(40), badge.height());
                const QString shown =
                    QFontMetricsF(textFont).elidedText(line.text, Qt::ElideRight, textBox.width());
                p.drawText(textBox, Qt::AlignVCenter | Qt::AlignLeft, shown);
                if (line.opens) {
                    // The send icon after the text: the line opens its contacts.
                    const double x =
                        badge.right() + QFontMetricsF(textFont).horizontalAdvance(shown) + sx(10);
                    // The icon's x above is measured from the shortened text, so it follows what
                    // is really visible and not the full line.
                    const double side = sy(18);
                    p.drawPixmap(QPointF(x, badge.center().y() - side / 2),
                                 user_interface::assetPixmap(kSendIcon, QSizeF(side, side),
                                                             QColor(), devicePixelRatioF()));
                }
            }
        } else {
            // The description, three lines at most, the last cut with an ellipsis.
            const QFont font = user_interface::interFont(sy(13));
            p.setFont(font);
            p.setPen(QColor::fromRgba(style::detailText));
            const QFontMetricsF fm(font);
            const double w = width() - left - sx(6) - sx(24);
            QTextLayout layout(_campaign.description, font);
            layout.beginLayout();
            double y = bodyTop;
            int shown = 0;
            while (shown < 3) {
                // Gives an invalid line once the text is used up, which ends the loop early for a
                // short description.
                QTextLine tl = layout.createLine();
                if (!tl.isValid()) break;
                // The width decides where the line breaks, so it must be set before the start and
                // length of the line are read.
                tl.setLineWidth(w);
                QString text = _campaign.description.mid(tl.textStart(), tl.textLength());
                // If text remains after the third line, the whole rest is taken and shortened,
                // which brings the ellipsis. For 200 characters with a third line covering 90 to
                // 134, 135 is below 200, so everything from 90 on is cut to the width.
                if (shown == 2 && tl.textStart() + tl.textLength() < _campaign.description.size())
                    text =
                        fm.elidedText(_campaign.description.mid(tl.textStart()), Qt::ElideRight, w);
                // Drawing at a point places the baseline there, hence the ascent added to the top
                // of the line.
                p.drawText(QPointF(left + sx(6), y + fm.ascent()),
                           fm.elidedText(text.trimmed(), Qt::ElideRight, w));
                y += fm.lineSpacing();
                ++shown;
            }
            layout.endLayout();
        }
    }
}

void CampaignStatisticCard::mousePressEvent(QMouseEvent* event) {
    // Cleared before the button is looked at, so a press with another button also drops an earlier
    // left press.
    _pressAt.reset();
    if (event->button() == Qt::LeftButton) _pressAt = event->position();
    event->ignore();
}

void CampaignStatisticCard::mouseReleaseEvent(QMouseEvent* event) {
    event->ignore();
    // Taking the position out empties the member, so one press can open at most one line,
    // whichever way this method returns.
    const auto pressAt = std::exchange(_pressAt, std::nullopt);
    if (event->button() != Qt::LeftButton || !pressAt) return;
    // The distance is the sum of both axes: where the limit is 10, moving 6 across and 5 down
    // makes 11 and counts as a drag.
    if ((event->position() - *pressAt).manhattanLength() >= QApplication::startDragDistance())
        return;
    for (int row = 0; row < 6; ++row) {
        const QRectF line = personalLineRect(row);
        if (!line.contains(event->position())) continue;
        // A short move can still cross from one row to the next; such a release opens neither.
        if (!line.contains(*pressAt)) return;
        const Line& tapped = _lines[1].at(row);
        if (tapped.opens && _onLine) _onLine(tapped.status);
        return;
    }
}

}  // namespace dashboard
