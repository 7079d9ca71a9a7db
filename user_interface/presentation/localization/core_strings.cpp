/*
 * Builds the English and the Vietnamese version of the CoreStrings rows and hands both builder
 * functions to the macro that defines the table. Most rows are literals, while the two network
 * rows are read from core::CoreTexts, so a wording change there reaches this table too.
 * followLanguage pairs the two versions row by row to swap texts already on screen.
 */
#include "user_interface/presentation/localization/core_strings.h"

#include "core/presentation/localization/core_texts.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

// The network rows are core's own texts (its call engines show them too).
CoreStrings english() {
    // Designated initialisers must follow the order in which the struct declares its fields, with
    // tableLanguage ahead of id: a row out of order does not compile, but a row left out does.
    return {
        .tableLanguage = Language::en,
        .id = u"en"_s,
        .hour = u"Hour"_s,
        .hours = u"Hours"_s,
        .internetConnected = core::CoreTexts::en().internetConnected,
        .minute = u"Minute"_s,
        .minutes = u"Minutes"_s,
        .noInternetConnection = core::CoreTexts::en().noInternetConnection,
        .username = u"Username"_s,
        .request = u"Ticket"_s,
        .branch = u"Branch"_s,
        .status = u"Status"_s,
        .call = u"Call"_s,
        .add = u"Add"_s,
        .name = u"Name"_s,
    };
}

CoreStrings vietnamese() {
    // hour and hours share one text here, as do minute and minutes, so a lookup by Vietnamese text
    // cannot tell which of the two rows it came from.
    return {
        .tableLanguage = Language::vi,
        .id = u"vi"_s,
        .hour = u"Giờ"_s,
        .hours = u"Giờ"_s,
        .internetConnected = core::CoreTexts::vi().internetConnected,
        .minute = u"Phút"_s,
        .minutes = u"Phút"_s,
        .noInternetConnection = core::CoreTexts::vi().noInternetConnection,
        .username = u"Tên đăng nhập"_s,
        .request = u"Yêu cầu"_s,
        .branch = u"Nhánh"_s,
        .status = u"Trạng thái"_s,
        .call = u"Cuộc gọi"_s,
        .add = u"Thêm"_s,
        .name = u"Tên"_s,
    };
}

const QStringList kPendingVietnamese = {};

}  // namespace

PELM_STRINGS_TABLE_DEFINE(CoreStrings, PELM_CORE_STRINGS, english, vietnamese, kPendingVietnamese)

}  // namespace user_interface
