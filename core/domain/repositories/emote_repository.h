#pragma once

#include <QCoroTask>

#include "core/data/models/my_emote.h"

namespace core {

// The reaction catalogue of the staff chat. Failures reach the caller as the HTTP
// client or the decoding raised them.
class EmoteRepository {
  public:
    virtual ~EmoteRepository() = default;

    virtual QCoro::Task<MyEmote> fetchEmote() = 0;
};

}  // namespace core
