#pragma once

#include <QCoroTask>
#include <QString>
#include <memory>

#include "core/data/models/my_emote.h"
#include "core/data/remote/clients/endpoint.h"

namespace core {

class MyEmoteClient : public rest::Endpoint {
  public:
    using Endpoint::Endpoint;

    // The catalogue object itself, no envelope.
    QCoro::Task<MyEmote> fetchEmote() const;
};

}  // namespace core
