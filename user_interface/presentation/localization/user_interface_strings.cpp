/*
 * Writes out the interface kit's texts in English and Vietnamese and turns them into the shared
 * tables behind `ModuleLocalization`. `english()` and `vietnamese()` each build a whole table, and
 * the macro at the end wraps them in static accessors. A view's lookup ends in `en()` or `vi()`,
 * where `vi()` is the written Vietnamese table with its empty rows filled from `en()`. The tables
 * are built on first use and stay constant after that, so callers can hold references to them.
 */
#include "user_interface/presentation/localization/user_interface_strings.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

UserInterfaceStrings english() {
    // Designated initializers have to follow the declaration order: `tableLanguage` first, then
    // the rows as PELM_USER_INTERFACE_STRINGS lists them. C++ does not allow a row out of that
    // order.
    return {
        .tableLanguage = Language::en,
        .id = u"en_US"_s,
        .accept = u"Accept"_s,
        .callForwarding = u"Call forwarding"_s,
        .cancel = u"Cancel"_s,
        .cannotConnectToSwitchboard = u"Cannot connect to switchboard"_s,
        .chose = u"Chose"_s,
        .connecting = u"Connecting..."_s,
        .doNotDisturb = u"Do not disturb"_s,
        .done = u"Done"_s,
        .failure = u"Failure"_s,
        .files = u"Files"_s,
        .hour = u"Hour"_s,
        .hours = u"Hours"_s,
        .imageSaveError = u"Image save error"_s,
        .imageSavedSuccessfully = u"Image saved successfully"_s,
        .images = u"Images"_s,
        .inputSearchKeywords = u"Input search keywords..."_s,
        .justNow = u"Just now"_s,
        .minute = u"Minute"_s,
        .minutes = u"Minutes"_s,
        .noCameraFound = u"No camera found"_s,
        .noSelector = u"No selector"_s,
        .noSelectorFound = u"No selector found"_s,
        .notConnected = u"Not connected"_s,
        .permissionHasNotBeenGranted = u"Permission has not been granted"_s,
        .reconnecting = u"Reconnecting"_s,
        .recording = u"Recording..."_s,
        .registrationFailed = u"Registration failed"_s,
        .reject = u"Reject"_s,
        .second = u"Second"_s,
        .seconds = u"Seconds"_s,
        .setting = u"Setting"_s,
        .success = u"Success"_s,
        .switchboardActivePattern = u"Switchboard is active with the %1 protocol"_s,
        .tapToSpeak = u"Tap to speak"_s,
        .cameraErrorExplanation =
            u"This error occurs when the application cannot find or is not allowed to access the camera"_s,
        .today = u"Today"_s,
        .tomorrow = u"Tomorrow"_s,
        .yesterday = u"Yesterday"_s,
        .fileDialogLookIn = u"Look in:"_s,
        .fileDialogFileName = u"File name:"_s,
        .fileDialogFileType = u"Files of type:"_s,
        .fileDialogOpen = u"Open"_s,
        .choose = u"Choose"_s,
    };
}

// `tableLanguage` must be `vi` here because `isVietnamese()` reads it; `fillEmptyRows` leaves it
// alone, since `rows()` holds only the text rows. `hour` and `hours` both hold "Giờ": a row left
// empty would show the English "Hours" instead, so equal texts still have to be written out.
UserInterfaceStrings vietnamese() {
    return {
        .tableLanguage = Language::vi,
        .id = u"vi-VN"_s,
        .accept = u"Đồng ý"_s,
        .callForwarding = u"Cuộc gọi chuyển tiếp"_s,
        .cancel = u"Hủy"_s,
        .cannotConnectToSwitchboard = u"Không thể kết nối tổng đài"_s,
        .chose = u"Đã chọn"_s,
        .connecting = u"Đang kết nối..."_s,
        .doNotDisturb = u"Không làm phiền"_s,
        .done = u"Xong"_s,
        .failure = u"Thất bại"_s,
        .files = u"Tệp"_s,
        .hour = u"Giờ"_s,
        .hours = u"Giờ"_s,
        .imageSaveError = u"Lỗi lưu ảnh"_s,
        .imageSavedSuccessfully = u"Lưu ảnh thành công"_s,
        .images = u"Hình ảnh"_s,
        .inputSearchKeywords = u"Nhập từ khoá tìm kiếm..."_s,
        .justNow = u"Vừa xong"_s,
        .minute = u"Phút"_s,
        .minutes = u"Phút"_s,
        .noCameraFound = u"Không tìm thấy camera"_s,
        .noSelector = u"Không có sự lựa chọn nào"_s,
        .noSelectorFound = u"Không có sự lựa chọn nào được tìm thấy"_s,
        .notConnected = u"Không được kết nối"_s,
        .permissionHasNotBeenGranted = u"Chưa được cấp quyền"_s,
        .reconnecting = u"Đang kết nối lại"_s,
        .recording = u"Đang ghi lại..."_s,
        .registrationFailed = u"Đăng ký thất bại"_s,
        .reject = u"Từ chối"_s,
        .second = u"Giây"_s,
        .seconds = u"Giây"_s,
        .setting = u"Cài đặt"_s,
        .success = u"Thành công"_s,
        .switchboardActivePattern = u"%1"_s,
        .tapToSpeak = u"Nhấn để nói"_s,
        .cameraErrorExplanation =
            u"Lỗi này xảy ra khi ứng dụng không tìm thấy hoặc không được cho phép truy cập vào camera"_s,
        .today = u"Hôm nay"_s,
        .tomorrow = u"Ngày mai"_s,
        .yesterday = u"Hôm qua"_s,
        .fileDialogLookIn = u"Thư mục:"_s,
        .fileDialogFileName = u"Tên tệp:"_s,
        .fileDialogFileType = u"Loại tệp:"_s,
        .fileDialogOpen = u"Mở"_s,
        .choose = u"Chọn"_s,
    };
}

// `pendingVietnamese()` returns this list as it stands. It is kept by hand: `fillEmptyRows` goes
// by empty rows and does not read it.
const QStringList kPendingVietnamese = {};

}  // namespace

// Has to stand inside `user_interface` and below the two builders, which it calls by name. The row
// list must be the one the struct was declared with, because `vi()` fills only the rows it finds
// in `rows()`. It fills a copy, so `vietnameseAsWritten()` keeps its gaps.
PELM_STRINGS_TABLE_DEFINE(UserInterfaceStrings, PELM_USER_INTERFACE_STRINGS, english, vietnamese,
                          kPendingVietnamese)

}  // namespace user_interface
