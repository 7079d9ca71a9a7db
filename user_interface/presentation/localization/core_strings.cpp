#include "user_interface/presentation/localization/core_strings.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

CoreStrings english() {
    return {
        .tableLanguage = Language::en,
        .id = u"en"_s,
        .hour = u"Hour"_s,
        .hours = u"Hours"_s,
        .internetConnected = u"Internet connected."_s,
        .minute = u"Minute"_s,
        .minutes = u"Minutes"_s,
        .noInternetConnection = u"No internet connection!"_s,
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
    return {
        .tableLanguage = Language::vi,
        .id = u"vi"_s,
        .hour = u"Giờ"_s,
        .hours = u"Giờ"_s,
        .internetConnected = u"Đã kết nối mạng."_s,
        .minute = u"Phút"_s,
        .minutes = u"Phút"_s,
        .noInternetConnection = u"Không có kết nối mạng!"_s,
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
