#pragma once

#include <QtGlobal>

namespace core {

// The campaign contact list's rows as the ZNS senders outside the dashboard reach them:
// once a ZNS message went to a contact (or the server refused it), the contact's row
// no longer offers the action. The dashboard provides it above its home screen; a
// sender finding none has no list to change.
class ZnsContactRows {
  public:
    virtual ~ZnsContactRows() = default;
    virtual void hideZnsAction(qint64 idCampaignPhonestock) = 0;
};

}  // namespace core
