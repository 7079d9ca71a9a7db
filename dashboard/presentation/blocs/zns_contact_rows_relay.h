#pragma once

#include <QObject>

#include "core/presentation/blocs/zns_contact_rows.h"

namespace dashboard {

// The dashboard's side of the ZNS senders' row hiding: the campaign contact list listens
// to `znsActionHidden` and hides that contact's ZNS action.
class ZnsContactRowsRelay : public QObject, public core::ZnsContactRows {
    Q_OBJECT

  public:
    using QObject::QObject;
    void hideZnsAction(qint64 idCampaignPhonestock) override {
        Q_EMIT znsActionHidden(idCampaignPhonestock);
    }

  Q_SIGNALS:
    void znsActionHidden(qint64 idCampaignPhonestock);
};

}  // namespace dashboard
