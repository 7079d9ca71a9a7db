/*
 * Creates the one shared instance on first use.
 */
#include "core/services/push/push_messages.h"

namespace core {

PushMessages& PushMessages::instance() {
    static PushMessages messages;
    return messages;
}

}  // namespace core

#include "moc_push_messages.cpp"
