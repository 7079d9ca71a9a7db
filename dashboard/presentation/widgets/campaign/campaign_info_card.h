#pragma once

#include <QCoroTask>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <optional>

#include "dashboard/data/models/campaign.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

class QTimer;

namespace dashboard {

class CampaignBloc;
class CampaignRepository;

// The counters of the campaign cards of one opening of the list: each campaign's are
// asked for once, when its card is first drawn, and patched into the list holder.
class CampaignCounters : public QObject {
    Q_OBJECT

  public:
    struct Entry {
        bool loading = false;
        bool failed = false;
        std::optional<Count> fetched;
    };

    CampaignCounters(CampaignRepository* repository, CampaignBloc* bloc, QObject* parent = nullptr);

    // The card of `campaign` is drawn: its counters are asked for the first time only.
    void shown(const Campaign& campaign);
    Entry entry(qint64 id) const { return _entries.value(id); }
    bool anyLoading() const;
    int requested() const { return int(_entries.size()); }

  Q_SIGNALS:
    void changed();

  private:
    QCoro::Task<> _fetch(Campaign campaign);

    CampaignRepository* _repository;
    QPointer<CampaignBloc> _bloc;
    QHash<qint64, Entry> _entries;
};

// One campaign of the older list, painted: its id and name, creator and owner, type and
// template, the two dates, the status pill and the counters (three bouncing dots while
// they load, "N/A" when their fetch failed on a campaign without counts).
class CampaignInfoCard : public user_interface::RecordRowDelegate<Campaign> {
    Q_OBJECT

  public:
    CampaignInfoCard(CampaignCounters* counters, bool vietnamese,
                     user_interface::Scale scale = user_interface::Scale::current(),
                     QObject* parent = nullptr);

    // The pill colour of a status id.
    static QColor statusColour(std::optional<qint64> statusId);
    // A card date, "dd-MM-yyyy" in local time; empty for a date the campaign has not got
    // (0 or less: not processed yet).
    static QString dateText(qint64 seconds);
    // The two counter texts of a card (empty while they load).
    static std::pair<QString, QString> counterTexts(const Campaign& campaign,
                                                    const CampaignCounters::Entry& entry);
    void setVietnamese(bool vietnamese) { _vietnamese = vietnamese; }
    // The person whose line ("Người tạo" or "Người xử lý") lies under `point` in the card
    // drawn in `rect`, or none.
    std::optional<core::User> personAt(const QRect& rect, const QPoint& point,
                                       const Campaign& campaign) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const Campaign& campaign,
                      const QModelIndex& index) const override;

  private:
    QPointer<CampaignCounters> _counters;
    bool _vietnamese;
    QElapsedTimer _clock;
};

}  // namespace dashboard
