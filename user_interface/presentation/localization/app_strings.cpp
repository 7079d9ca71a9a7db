/*
 * Fills the shell's text table twice, in English and in Vietnamese, and hands both builders to the
 * macro that defines the table. Each builder returns a complete AppStrings by value and depends on
 * nothing else, so the two are linked only by using the same row names.
 */
#include "user_interface/presentation/localization/app_strings.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

// The designators must keep the order of PELM_APP_STRINGS, with tableLanguage first, or the code
// does not compile. A row left out is still valid C++ and takes its default value, so a new row
// has to be added to both builders by hand.
AppStrings english() {
    return {
        .tableLanguage = Language::en,
        .id = u"en"_s,
        .calling = u"Calling"_s,
        .endCall = u"End call"_s,
        .ended = u"Ended"_s,
        .incomingCallRinging = u"Incoming call..."_s,
        .rejected = u"Rejected"_s,
        .username = u"Username"_s,
        .request = u"Ticket"_s,
        .branch = u"Branch"_s,
        .status = u"Status"_s,
        .call = u"Call"_s,
        .add = u"Add"_s,
        .name = u"Name"_s,
        // The tray menu reads Vietnamese in both languages.
        .trayShow = u"Hiển thị cửa sổ"_s,
        .trayHide = u"Ẩn cửa sổ"_s,
        .trayExit = u"Thoát"_s,
        .keptInTray = u"PELM keeps running in the tray. Use Quit in the tray menu to close it."_s,
        .railExternal = u"External"_s,
        .railInternal = u"Internal"_s,
        .railPhonebook = u"Phonebook"_s,
        .railHome = u"Home"_s,
        .railNotifications = u"Notifications"_s,
        .railMenu = u"Menu"_s,
        .sectionNotInThisVersion = u"This section is not in this version yet."_s,
    };
}

// The tray rows repeat the texts of english(), so a change to one of them belongs in both places.
AppStrings vietnamese() {
    return {
        .tableLanguage = Language::vi,
        .id = u"vi"_s,
        .calling = u"Đang gọi"_s,
        .endCall = u"Kết thúc cuộc gọi"_s,
        .ended = u"Đã kết thúc"_s,
        .incomingCallRinging = u"Đang gọi đến..."_s,
        .rejected = u"Đã từ chối"_s,
        .username = u"Tên đăng nhập"_s,
        .request = u"Yêu cầu"_s,
        .branch = u"Nhánh"_s,
        .status = u"Trạng thái"_s,
        .call = u"Cuộc gọi"_s,
        .add = u"Thêm"_s,
        .name = u"Tên"_s,
        .trayShow = u"Hiển thị cửa sổ"_s,
        .trayHide = u"Ẩn cửa sổ"_s,
        .trayExit = u"Thoát"_s,
        .keptInTray =
            u"PELM vẫn chạy ở khay hệ thống. Chọn Thoát trong menu của khay để đóng hẳn."_s,
        .railExternal = u"Bên ngoài"_s,
        .railInternal = u"Nội bộ"_s,
        .railPhonebook = u"Danh bạ"_s,
        .railHome = u"Trang chủ"_s,
        .railNotifications = u"Thông báo"_s,
        .railMenu = u"Menu"_s,
        .sectionNotInThisVersion = u"Mục này chưa có trong phiên bản này."_s,
    };
}

// Stays empty even though the tray rows and railMenu read the same in both tables.
const QStringList kPendingVietnamese = {};

}  // namespace

// Has to stay in this source file and below the builders, because they and the list are local to
// it.
PELM_STRINGS_TABLE_DEFINE(AppStrings, PELM_APP_STRINGS, english, vietnamese, kPendingVietnamese)

}  // namespace user_interface
