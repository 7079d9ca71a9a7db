#pragma once

#include "dashboard/data/models/spa/spa_shapes.h"

namespace dashboard::show_booking_model {

PELM_SPA_ID_NAME(BookingStatus)
PELM_SPA_STAFF(UserInfo)

// The paging record of a spa booking page (camel-case keys; page 1 when missing).
struct Meta {
    qint64 total = 0;
    qint64 page = 1;
    qint64 totalPage = 0;
    qint64 pageSize = 0;
    qint64 from = 0;
    qint64 to = 0;
    std::optional<QString> next;
    std::optional<QString> prev;
    bool operator==(const Meta&) const = default;
    // clang-format off
    PELM_JSON_MODEL(Meta,
        PELM_JSON_FIELD("total", total),
        PELM_JSON_FIELD("page", page),
        PELM_JSON_FIELD("totalPage", totalPage),
        PELM_JSON_FIELD("pageSize", pageSize),
        PELM_JSON_FIELD("from", from),
        PELM_JSON_FIELD("to", to),
        PELM_JSON_FIELD("next", next),
        PELM_JSON_FIELD("prev", prev))
    // clang-format on
};

// A store of a listed spa booking: its id is required.
struct StoreInfo {
    qint64 idStore = 0;
    QString storeCode;
    QString name;
    qint64 bookingDuration = 0;
    qint64 openTimeHour = 0;
    qint64 closeTimeHour = 0;
    bool isActive = false;
    QString createdAt;
    QString updatedAt;
    bool operator==(const StoreInfo&) const = default;
    // clang-format off
    PELM_JSON_MODEL(StoreInfo,
        PELM_JSON_FIELD("id_store", idStore, foundation::json::required),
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

}  // namespace dashboard::show_booking_model

namespace dashboard {

PELM_SPA_ID_NAME(HallInfo)
PELM_SPA_ID_NAME(TableInfo)

// One spa booking of a listed page.
struct BookingData {
    qint64 idBookingLog = 0;
    QString bookingCode;
    qint64 createdAt = 0;
    std::optional<show_booking_model::UserInfo> createdBy;
    qint64 idCustomer = 0;
    QString customerName;
    QString customerPhone;
    QString customerPhoneFormat;
    std::optional<show_booking_model::BookingStatus> bookingStatus;
    boost::json::value brand;
    std::optional<show_booking_model::StoreInfo> store;
    QString bookingDate;
    QString bookingHour;
    QString bookingEndHour;
    std::optional<HallInfo> hall;
    std::vector<TableInfo> table;
    std::optional<show_booking_model::UserInfo> userProcess;
    boost::json::value promotions;
    QString note;
    bool operator==(const BookingData&) const = default;
    PELM_JSON_MODEL(BookingData, PELM_SPA_BOOKING_FIELDS)
};

// A page of spa bookings; the empty page (no meta, no data) is the list's first value.
struct ShowBookingModel {
    std::optional<show_booking_model::Meta> meta;
    std::optional<std::vector<BookingData>> data;
    bool operator==(const ShowBookingModel&) const = default;
    // clang-format off
    PELM_JSON_MODEL(ShowBookingModel,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace dashboard
