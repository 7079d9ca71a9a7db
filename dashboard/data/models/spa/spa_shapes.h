/*
 * Macros that generate small JSON records and the key list shared by the booking records. A shape
 * macro expands to a complete struct in whatever namespace it is used, so `BookingStatus` in two
 * namespaces gives two unrelated types that cannot be assigned to each other. The field list is
 * different: it declares nothing and goes inside the JSON macro of a record that already has all
 * the members it names. Those members may differ in type, as `table` does between the single and
 * the listed booking. A key added to the list therefore needs a member in both records.
 */
#pragma once

#include "foundation/json/model.h"

// The two record shapes the spa booking groups repeat under names of their own: an id
// with a name, and a staff member. Each use is a type of its own.

#define PELM_SPA_ID_NAME(Name)                                                          \
    struct Name {                                                                       \
        qint64 id = 0;                                                                  \
        QString name;                                                                   \
        bool operator==(const Name&) const = default;                                   \
        PELM_JSON_MODEL(Name, PELM_JSON_FIELD("id", id), PELM_JSON_FIELD("name", name)) \
    };

// The expansion ends with its own semicolon, so uses are written without one. Only the token
// `Name` is replaced; the lower-case `name` of the other shape and the quoted keys are left alone.
// A field changed here changes the `UserInfo` of both booking groups at once, but not the gift
// campaigns' `Creator`, which repeats the same nine fields by hand. Keep the backslash as the last
// character of each continued line, and put no line comment inside: it would swallow the rest of
// the macro.
#define PELM_SPA_STAFF(Name)                                                                     \
    struct Name {                                                                                \
        qint64 id = 0;                                                                           \
        QString username;                                                                        \
        QString fullName;                                                                        \
        QString email;                                                                           \
        QString role;                                                                            \
        QString extension;                                                                       \
        QString extensionAlias;                                                                  \
        std::vector<QString> phones;                                                             \
        std::optional<QString> avatar;                                                           \
        bool operator==(const Name&) const = default;                                            \
        PELM_JSON_MODEL(Name, PELM_JSON_FIELD("id", id), PELM_JSON_FIELD("username", username),  \
                        PELM_JSON_FIELD("full_name", fullName), PELM_JSON_FIELD("email", email), \
                        PELM_JSON_FIELD("role", role), PELM_JSON_FIELD("extension", extension),  \
                        PELM_JSON_FIELD("extension_alias", extensionAlias),                      \
                        PELM_JSON_FIELD("phones", phones), PELM_JSON_FIELD("avatar", avatar))    \
    };

// The nineteen keys of a spa booking record, over the group's own nested types.
#define PELM_SPA_BOOKING_FIELDS                                                                    \
    PELM_JSON_FIELD("id_booking_log", idBookingLog), PELM_JSON_FIELD("booking_code", bookingCode), \
        PELM_JSON_FIELD("created_at", createdAt), PELM_JSON_FIELD("created_by", createdBy),        \
        PELM_JSON_FIELD("id_customer", idCustomer),                                                \
        PELM_JSON_FIELD("customer_name", customerName),                                            \
        PELM_JSON_FIELD("customer_phone", customerPhone),                                          \
        PELM_JSON_FIELD("customer_phone_format", customerPhoneFormat),                             \
        PELM_JSON_FIELD("booking_status", bookingStatus), PELM_JSON_FIELD("brand", brand),         \
        PELM_JSON_FIELD("store", store), PELM_JSON_FIELD("booking_date", bookingDate),             \
        PELM_JSON_FIELD("booking_hour", bookingHour),                                              \
        PELM_JSON_FIELD("booking_end_hour", bookingEndHour), PELM_JSON_FIELD("hall", hall),        \
        PELM_JSON_FIELD("table", table), PELM_JSON_FIELD("user_process", userProcess),             \
        PELM_JSON_FIELD("promotions", promotions), PELM_JSON_FIELD("note", note)
