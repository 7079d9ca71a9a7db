#pragma once

#include "core/data/models/user.h"
#include "foundation/json/model.h"

namespace dashboard {

// One restaurant or event reservation as the list returns it. Dates and hours are the
// server's own texts.
struct Booking {
    qint64 id = -1;
    QString code;
    qint64 createdAt = 0;
    core::User createdBy;
    QString customerName;
    QString customerPhone;
    QString bookingStatus;
    QString storeName;
    QString bookingDate;
    QString bookingHour;
    QString tableName;
    QString mergeTable;
    QString brand;
    QString promotions;
    QString note;
    qint64 guestsNumber = 0;

    bool operator==(const Booking&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Booking,
        PELM_JSON_FIELD("id_booking_log", id),
        PELM_JSON_FIELD("booking_code", code),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("created_by", createdBy),
        PELM_JSON_FIELD("customer_name", customerName),
        PELM_JSON_FIELD("customer_phone", customerPhone),
        PELM_JSON_FIELD("booking_status", bookingStatus),
        PELM_JSON_FIELD("store_name", storeName),
        PELM_JSON_FIELD("booking_date", bookingDate),
        PELM_JSON_FIELD("booking_hour", bookingHour),
        PELM_JSON_FIELD("table_name", tableName),
        PELM_JSON_FIELD("merge_table", mergeTable),
        PELM_JSON_FIELD("brand", brand),
        PELM_JSON_FIELD("promotions", promotions),
        PELM_JSON_FIELD("note", note),
        PELM_JSON_FIELD("guests_number", guestsNumber))
    // clang-format on
};

// A place that takes reservations; its id is a text.
struct Restaurant {
    QString id;
    QString name;
    double bookingDuration = 0;
    double openTimeHour = 0;
    double closeTimeHour = 0;
    bool isActive = false;
    qint64 createdAt = 0;
    qint64 updatedAt = 0;

    bool operator==(const Restaurant&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Restaurant,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("booking_duration", bookingDuration),
        PELM_JSON_FIELD("open_time_hour", openTimeHour),
        PELM_JSON_FIELD("close_time_hour", closeTimeHour),
        PELM_JSON_FIELD("is_active", isActive),
        PELM_JSON_FIELD("created_at", createdAt),
        PELM_JSON_FIELD("updated_at", updatedAt))
    // clang-format on
};

// A hall of a restaurant.
struct Hall {
    qint64 id = -1;
    QString name;
    Restaurant restaurant;

    bool operator==(const Hall&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Hall,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("restaurant", restaurant))
    // clang-format on
};

// A table of a hall.
struct Table {
    qint64 id = -1;
    QString name;
    Hall hall;

    bool operator==(const Table&) const = default;

    // clang-format off
    PELM_JSON_MODEL(Table,
        PELM_JSON_FIELD("id", id),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("hall", hall))
    // clang-format on
};

}  // namespace dashboard
