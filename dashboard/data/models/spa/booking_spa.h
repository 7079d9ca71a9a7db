/*
 * Models a single spa booking and the envelope it arrives in. The id-with-name and staff types are
 * stamped out by the shared shape macros inside this file's own namespace, so they stay distinct
 * from the like-named types of the booking list. The booking then combines them with its store,
 * and takes its JSON keys from the shared booking field list.
 */
#pragma once

#include "dashboard/data/models/spa/spa_shapes.h"

namespace dashboard::booking_spa {

PELM_SPA_ID_NAME(Hall)
PELM_SPA_ID_NAME(Table)
PELM_SPA_ID_NAME(BookingStatus)
PELM_SPA_STAFF(UserInfo)

struct Store {
    qint64 idStore = 0;
    QString storeCode;
    QString name;
    // Plain numbers, so a missing duration or hour reads as 0; the store list's record keeps these
    // three optional instead.
    qint64 bookingDuration = 0;
    qint64 openTimeHour = 0;
    qint64 closeTimeHour = 0;
    bool isActive = false;
    std::optional<QString> createdAt;
    std::optional<QString> updatedAt;
    bool operator==(const Store&) const = default;
    // clang-format off
    PELM_JSON_MODEL(Store,
        PELM_JSON_FIELD("id_store", idStore),
        PELM_JSON_FIELD("store_code", storeCode),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("booking_duration", bookingDuration),
        PELM_JSON_FIELD("open_time_hour", openTimeHour),
        PELM_JSON_FIELD("close_time_hour", closeTimeHour),
        PELM_JSON_FIELD("is_active", isActive),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at", updatedAt))
    // clang-format on
};

}  // namespace dashboard::booking_spa

namespace dashboard {

// One spa booking.
struct BookingSpaData {
    qint64 idBookingLog = 0;
    QString bookingCode;
    qint64 createdAt = 0;
    std::optional<booking_spa::UserInfo> createdBy;
    qint64 idCustomer = 0;
    QString customerName;
    QString customerPhone;
    QString customerPhoneFormat;
    std::optional<booking_spa::BookingStatus> bookingStatus;
    // Kept as raw JSON, null by default, so its kind must be checked before use; `promotions` is
    // held the same way.
    boost::json::value brand;
    std::optional<booking_spa::Store> store;
    QString bookingDate;
    QString bookingHour;
    QString bookingEndHour;
    std::optional<booking_spa::Hall> hall;
    // Absent and empty are different states here, whereas the listed booking holds a plain vector.
    // Check for a value before looping.
    std::optional<std::vector<booking_spa::Table>> table;
    std::optional<booking_spa::UserInfo> userProcess;
    boost::json::value promotions;
    QString note;
    bool operator==(const BookingSpaData&) const = default;
    // The shared list names the members directly, so each of them must exist here under exactly
    // that name.
    PELM_JSON_MODEL(BookingSpaData, PELM_SPA_BOOKING_FIELDS)
};

// The envelope of one spa booking.
struct BookingSpa {
    // Starts false, so an answer without this key counts as failed, the opposite of the store
    // list's envelope.
    bool success = false;
    // Each error is a map from key to raw JSON, not a text as in the other spa envelopes.
    std::vector<foundation::json::OrderedMap<boost::json::value>> errors;
    std::optional<BookingSpaData> data;
    bool operator==(const BookingSpa&) const = default;
    // clang-format off
    PELM_JSON_MODEL(BookingSpa,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
