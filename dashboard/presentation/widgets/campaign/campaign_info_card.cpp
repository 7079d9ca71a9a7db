/*
 * Paints campaign cards and loads their counters on demand. Painting a card calls
 * CampaignCounters::shown(), which records an entry and starts a coroutine; when that ends, the
 * entry is updated, the list holder gets the count and changed() is emitted. The card reads the
 * entry on each paint and turns it into dots, numbers or "N/A". Both _paintRecord() and personAt()
 * work out the lines from the same measures, so a change to one has to be made in the other.
 */
#include "dashboard/presentation/widgets/campaign/campaign_info_card.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

#include "dashboard/domain/repositories/campaign_repositories.h"
#include "dashboard/presentation/blocs/campaign_bloc.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {
const QColor kOrange = QColor::fromRgba(user_interface::colors::brand);
const QColor kCounter = QColor::fromRgba(user_interface::colors::counterOrange);
const QColor kDivider = QColor::fromRgba(user_interface::colors::black20);

}  // namespace

QString CampaignInfoCard::dateText(qint64 seconds) {
    if (seconds <= 0) return {};
    // The day is that of the local zone: 20:00 UTC falls on the next day at UTC+7.
    return QDateTime::fromSecsSinceEpoch(seconds).toLocalTime().toString(
        QStringLiteral("dd-MM-yyyy"));
}

// ------------------------------------------------------------------ counters

CampaignCounters::CampaignCounters(CampaignRepository* repository, CampaignBloc* bloc,
                                   QObject* parent)
    : QObject(parent), _repository(repository), _bloc(bloc) {}

void CampaignCounters::shown(const Campaign& campaign) {
    // An id already in the hash is not asked for again, even when its fetch failed. Without a
    // repository nothing is recorded, and the card falls back to the campaign's own counts.
    if (!_repository || _entries.contains(campaign.id)) return;
    // The entry goes in before the fetch starts, so that a repaint during the wait finds it and
    // does not start a second one.
    _entries.insert(campaign.id, Entry{true, false, std::nullopt});
    foundation::spawn(_fetch(campaign));
}

bool CampaignCounters::anyLoading() const {
    for (const Entry& e : _entries)
        if (e.loading) return true;
    return false;
}

// Takes the campaign by value, because the coroutine outlives the paint call whose reference
// started it.
QCoro::Task<> CampaignCounters::_fetch(Campaign campaign) {
    // This object can be destroyed during the wait, so no member may be touched after it until the
    // pointer has been checked.
    QPointer<CampaignCounters> self(this);
    std::optional<Count> count;
    try {
        // A throwing call leaves count empty, and that empty value is what marks the entry as
        // failed below.
        count = co_await _repository->getLogCount(campaign.id);
    } catch (...) {
    }
    if (!self) co_return;
    // Looked up only after the wait: other cards may have been added meanwhile, and an insertion
    // can move the entries of a QHash.
    Entry& entry = _entries[campaign.id];
    entry.loading = false;
    entry.failed = !count;
    entry.fetched = count;
    // The entry is complete by now, so whoever reacts to the bloc or to changed() reads the final
    // state. A failed fetch leaves the list holder as it was but still emits.
    if (count && _bloc) _bloc->updateACampaign(campaign, *count);
    Q_EMIT changed();
}

// ------------------------------------------------------------------ the card

CampaignInfoCard::CampaignInfoCard(CampaignCounters* counters, bool vietnamese,
                                   user_interface::Scale scale, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent), _counters(counters), _vietnamese(vietnamese) {
    // Gives the bouncing dots their phase; it is only read while painting.
    _clock.start();
}

// The card is 244 - 16 = 228 high. Its lines and dividers use 10 + 20 + 11 + 40 + 11 + 40 + 11 +
// 40 + 11 + 26 = 220, which leaves 8 at the bottom; a new line needs this number raised.
int CampaignInfoCard::_rowHeight() const { return _y(244); }

QColor CampaignInfoCard::statusColour(std::optional<qint64> id) {
    namespace colors = user_interface::colors;
    // A campaign without a status id becomes -1 and so ends in the default grey, like an id not
    // listed here.
    switch (id.value_or(-1)) {
        case 2:
            return QColor::fromRgba(colors::statusAmber);
        case 3:
            return QColor::fromRgba(colors::statusRed);
        case 4:
            return QColor::fromRgba(colors::green);
        case 8:
            return QColor::fromRgba(colors::validGreen);
        default:
            return QColor::fromRgba(colors::statusGrey);
    }
}

std::pair<QString, QString> CampaignInfoCard::counterTexts(const Campaign& campaign,
                                                           const CampaignCounters::Entry& entry) {
    // An empty pair is the sign for "still loading" that _paintRecord() tests.
    if (entry.loading && !entry.failed) return {};
    // After a failed fetch, counts the campaign already carries still show: 3 of 10 gives "3" and
    // "10", while 0 of 0 gives "N" and "A", joined by the slash when drawn.
    if (entry.failed && campaign.count.success == 0 && campaign.count.total == 0)
        return {QStringLiteral("N"), QStringLiteral("A")};
    const Count& c = entry.fetched ? *entry.fetched : campaign.count;
    return {QString::number(c.success), QString::number(c.total)};
}

std::optional<core::User> CampaignInfoCard::personAt(const QRect& rect, const QPoint& point,
                                                     const Campaign& campaign) const {
    // The lines as _paintRecord lays them: the name, a divider, then the two persons.
    const QRect card = rect.adjusted(_x(16), _y(8), -_x(16), -_y(8));
    const int line = _y(20);
    // Unscaled, the creator's line starts 10 + 20 + 11 = 41 below the card's top and the
    // processor's 20 further down, at 61. The whole line counts as a hit, label included.
    const int creator = card.top() + _y(10) + line + _y(11);
    if (!card.contains(point)) return std::nullopt;
    if (point.y() >= creator && point.y() < creator + line) return campaign.createdBy;
    if (point.y() >= creator + line && point.y() < creator + 2 * line) return campaign.processedBy;
    return std::nullopt;
}

void CampaignInfoCard::_paintRecord(QPainter* p, const QRect& rect, const Campaign& c,
                                    const QModelIndex&) const {
    // Asking from here means that only campaigns whose cards are drawn cause a request.
    if (_counters) const_cast<CampaignCounters*>(_counters.data())->shown(c);
    // Copied after shown(), so the first paint already sees the new entry rather than an empty
    // one.
    const CampaignCounters::Entry entry =
        _counters ? _counters->entry(c.id) : CampaignCounters::Entry{};
    const auto& t = ModuleLocalization::forLanguage(_vietnamese ? user_interface::Language::vi
                                                                : user_interface::Language::en);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect card = rect.adjusted(_x(16), _y(8), -_x(16), -_y(8));
    user_interface::paintRoundedBox(*p, card.translated(0, 2), _y(32) / 2.0,
                                    QColor::fromRgba(user_interface::colors::cardShadow), true);
    user_interface::paintRoundedBox(*p, card, _y(32) / 2.0, QColor(Qt::white));

    QFont regular = p->font();
    // QFont accepts only pixel sizes above 0, hence the floor of 1 at very small scales.
    regular.setPixelSize(qMax(1, _y(13)));
    QFont semi = regular;
    semi.setWeight(QFont::DemiBold);
    const int left = card.left() + _x(16), right = card.right() - _x(16);
    const int width = right - left;
    const int line = _y(20);
    int y = card.top() + _y(10);
    // Draws a hairline over the full card width and moves y on by 5 + 6 = 11 in all; the lambdas
    // below advance the same y, so their order of calls is the order on the card.
    const auto divider = [&] {
        y += _y(5);
        p->fillRect(QRect(card.left(), y, card.width(), qMax(1, _y(1))), kDivider);
        y += _y(6);
    };
    const QFontMetrics semiMetrics(semi);

    // 1. "[id]" and the name.
    const QString id = QLatin1Char('[') + QString::number(c.id) + QLatin1Char(']');
    _paintLine(p, QRect(left, y, width, line), id, semi, kOrange);
    // Measured in the font it is drawn with, so the name starts right where the id ends.
    const int idWidth = semiMetrics.horizontalAdvance(id);
    _paintLine(p, QRect(left + idWidth, y, width - idWidth, line), QStringLiteral(" - ") + c.name,
               semi, Qt::black);
    y += line;
    divider();

    // 2. Creator and owner.
    const auto labelled = [&](const QString& label, const QString& value, QColor valueColour) {
        const QString head = label + QStringLiteral(": ");
        const int w = semiMetrics.horizontalAdvance(head);
        _paintLine(p, QRect(left, y, width, line), head, semi, Qt::black);
        _paintLine(p, QRect(left + w, y, width - w, line), value, regular, valueColour);
        y += line;
    };
    labelled(t.creator, c.createdBy.fullName, Qt::black);
    labelled(t.owner, c.processedBy.fullName, Qt::black);
    divider();

    // 3. Type and template.
    labelled(t.type, c.type.name, Qt::black);
    labelled(c.template_.type, c.template_.name, Qt::black);
    divider();

    // 4. Dates.
    const auto dated = [&](const QString& label, qint64 seconds) {
        _paintLine(p, QRect(left, y, width, line), QStringLiteral("\u25F7 ") + label + u':',
                   regular, QColor::fromRgba(user_interface::colors::cardLabel));
        // Label and date share one rectangle, one at each end. A campaign not yet processed shows
        // the label with nothing beside it.
        _paintLine(p, QRect(left, y, width, line), dateText(seconds), regular, Qt::black,
                   Qt::AlignRight | Qt::AlignVCenter);
        y += line;
    };
    dated(t.creatingDate, c.createdAt);
    dated(t.processingDate, c.processedAt);
    divider();

    // 5. Status and counters.
    const int pillHeight = _y(26);
    const QString status = c.status.name;
    // The pill grows with its text and leaves 12 at either side.
    const int pillWidth = semiMetrics.horizontalAdvance(status) + _x(24);
    QPainterPath pill;
    pill.addRoundedRect(QRectF(left, y, pillWidth, pillHeight), pillHeight / 2.0, pillHeight / 2.0);
    p->fillPath(pill, statusColour(c.statusId()));
    _paintLine(p, QRect(left, y, pillWidth, pillHeight), status, semi, Qt::white, Qt::AlignCenter);

    const auto [success, total] = counterTexts(c, entry);
    const QRect counters(right - _x(120), y, _x(120), pillHeight);
    if (success.isEmpty()) {
        // Three bouncing dots in place of each number while they load.
        const double t = double(_clock.elapsed() % user_interface::ThreeBounce::cycleMs) /
                         user_interface::ThreeBounce::cycleMs;
        const double dot = _y(16) / 3.0;
        // The last dot is centred at 0.5 + 2 * 1.3 = 3.1 dot widths and ends at 3.6 when full
        // size, so 4 widths hold the group.
        const int group = int(dot * 4);
        const auto dots = [&](int x) {
            p->setPen(Qt::NoPen);
            p->setBrush(kCounter);
            for (int i = 0; i < 3; ++i) {
                const double r = user_interface::ThreeBounce::dotScale(i, t) * dot / 2;
                p->drawEllipse(QPointF(x + dot / 2 + i * dot * 1.3, counters.center().y()), r, r);
            }
        };
        const int slash = semiMetrics.horizontalAdvance(QLatin1Char('/'));
        // Laid out from the right end: the total's dots, the slash, then the success dots, so that
        // they stand where the numbers will appear.
        dots(counters.right() - group);
        _paintLine(p, QRect(counters.right() - group - slash, y, slash, pillHeight),
                   QStringLiteral("/"), semi, kCounter, Qt::AlignCenter);
        dots(counters.right() - 2 * group - slash);
    } else {
        _paintLine(p, counters, success + QStringLiteral("/") + total, semi, kCounter,
                   Qt::AlignRight | Qt::AlignVCenter);
    }
    p->restore();
}

}  // namespace dashboard

#include "moc_campaign_info_card.cpp"
