/*
 * Supplies the wording of the notification lists in English and Vietnamese and registers both
 * builders with the table macro. Each builder returns a full table marked with its language, and
 * none of the rows holds a marker, so views can show them as they are.
 */
#include "user_interface/presentation/localization/notifications_strings.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

// Fields follow the order of PELM_NOTIFICATIONS_STRINGS, which the compiler enforces for
// designated initialisers.
NotificationsStrings english() {
    return {
        .tableLanguage = Language::en,
        .id = u"en"_s,
        .all = u"All"_s,
        .areYouSureYouWantTo = u"Are you sure you want to mark the entire notification as read?"_s,
        .canNotLoadNotifications = u"Can not load Notifications"_s,
        .no = u"No"_s,
        .readAll = u"Read all"_s,
        .reload = u"Reload"_s,
        .yes = u"Yes"_s,
        .username = u"Username"_s,
        .request = u"Ticket"_s,
        .branch = u"Branch"_s,
        .status = u"Status"_s,
        .call = u"Call"_s,
        .add = u"Add"_s,
        .name = u"Name"_s,
        .screenNotAvailable = u"This screen is not available in the desktop app yet."_s,
        .noInternetConnection = u"No internet connection"_s,
        .markReadFailed = u"Could not mark as read"_s,
    };
}

// noInternetConnection is a literal of this table in both languages, whereas CoreStrings reads its
// row of that name from core::CoreTexts; a change to core's wording does not reach this one.
NotificationsStrings vietnamese() {
    return {
        .tableLanguage = Language::vi,
        .id = u"vi"_s,
        .all = u"Tất cả"_s,
        .areYouSureYouWantTo = u"Bạn có chắc muốn đánh dấu đã đọc toàn bộ thông báo?"_s,
        .canNotLoadNotifications = u"Không có dữ liệu thông báo"_s,
        .no = u"Không"_s,
        .readAll = u"Đọc tất cả"_s,
        .reload = u"Tải lại"_s,
        .yes = u"Có"_s,
        .username = u"Tên đăng nhập"_s,
        .request = u"Yêu cầu"_s,
        .branch = u"Nhánh"_s,
        .status = u"Trạng thái"_s,
        .call = u"Cuộc gọi"_s,
        .add = u"Thêm"_s,
        .name = u"Tên"_s,
        .screenNotAvailable = u"Màn hình này chưa có trên ứng dụng máy tính."_s,
        .noInternetConnection = u"Không có kết nối mạng"_s,
        .markReadFailed = u"Lỗi khi đánh dấu đã đọc"_s,
    };
}

// Empty, so no row is listed; the macro below takes it as its last argument.
const QStringList kPendingVietnamese = {};

}  // namespace

// Takes the builders by name, English before Vietnamese, together with the row list that also
// declares the struct's fields.
PELM_STRINGS_TABLE_DEFINE(NotificationsStrings, PELM_NOTIFICATIONS_STRINGS, english, vietnamese,
                          kPendingVietnamese)

}  // namespace user_interface
