#pragma once

#include "core/data/customer_summary/customer_data_list.h"
#include "core/data/models/meta.h"
#include "foundation/json/model.h"

namespace core {

// The campaign contacts to whom a ZNS connection message was sent, as the server lists
// them (core::CustomerDataList). Every key of a contact may be absent.
namespace zns {

// The contact records are the campaign contacts' own.
using core::ContactCustomer;
using core::CustomerDataList;

struct CustomerNewModal {
    std::optional<Meta> meta;
    boost::json::value displayButton;
    std::optional<std::vector<CustomerDataList>> data;

    bool operator==(const CustomerNewModal&) const = default;

    // clang-format off
    PELM_JSON_MODEL(CustomerNewModal,
        PELM_JSON_FIELD("meta", meta),
        PELM_JSON_FIELD("display_button", displayButton),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

// The answer of sending a ZNS connection message. `success` stays absent when the
// answer has none: such an answer is not a sent message.
struct ZnsTemplate {
    std::optional<qint64> idTemplate;
    QString name;
    QString code;
    boost::json::value sendType;
    QString content;

    bool operator==(const ZnsTemplate&) const = default;

    // clang-format off
    PELM_JSON_MODEL(ZnsTemplate,
        PELM_JSON_FIELD("id_template", idTemplate),
        PELM_JSON_FIELD("name", name),
        PELM_JSON_FIELD("code", code),
        PELM_JSON_FIELD("send_type", sendType),
        PELM_JSON_FIELD("content", content))
    // clang-format on
};

struct SendZnsModel {
    std::optional<bool> success;
    boost::json::value errors;
    std::vector<ZnsTemplate> data;

    bool operator==(const SendZnsModel&) const = default;

    bool sent() const { return success.value_or(false); }

    // clang-format off
    PELM_JSON_MODEL(SendZnsModel,
        PELM_JSON_FIELD("success", success),
        PELM_JSON_FIELD("errors", errors),
        PELM_JSON_FIELD("data", data))
    // clang-format on
};

}  // namespace zns

using zns::CustomerNewModal;
using zns::SendZnsModel;

}  // namespace core
