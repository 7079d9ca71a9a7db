/*
 * Turns the loosely typed parts of transfer, store and campaign records into plain values: a
 * message text, a line of names and a numeric status id.
 */
#include <boost/json/serialize.hpp>

#include "dashboard/data/models/campaign.h"
#include "dashboard/data/models/campain_store.h"
#include "dashboard/data/models/user_store.h"

namespace dashboard {

QString TranfersAgent::messageText() const {
    if (message.is_null()) return {};
    if (const auto* s = message.if_string())
        return QString::fromUtf8(s->data(), qsizetype(s->size()));
    return QString::fromStdString(boost::json::serialize(message));
}

QString StoreData::userLine() const {
    QString line;
    for (const StoreUser& user : storeUsers) {
        const QStringList words = user.fullName.split(QLatin1Char(' '));
        // split keeps empty parts, so last() has an element even for an empty name, which then
        // adds just the space.
        line += words.last() + QLatin1Char(' ');
    }
    return line;
}

std::optional<qint64> Campaign::statusId() const {
    if (status.id.is_int64()) return status.id.as_int64();
    if (status.id.is_uint64()) return qint64(status.id.as_uint64());
    if (status.id.is_double()) return qint64(status.id.as_double());
    // The whole text must be a number: "12" gives 12, while "12a" falls through to none.
    if (const auto* s = status.id.if_string()) {
        bool ok = false;
        const qint64 v = QString::fromUtf8(s->data(), qsizetype(s->size())).toLongLong(&ok);
        if (ok) return v;
    }
    return std::nullopt;
}

}  // namespace dashboard
