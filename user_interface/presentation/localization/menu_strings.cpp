/*
 * Supplies the wording of the menu and profile screens in English and Vietnamese, one builder
 * function per language, and registers both with the table macro. The field names come from the
 * row list in the header, so a new row needs an entry there and one in each builder, at the same
 * position. Two rows are patterns rather than finished texts: imagesLoadedPattern and
 * savedToPattern carry numbered markers that the methods of MenuStrings fill. Views should show
 * those through the methods, or the bare markers appear on screen.
 */
#include "user_interface/presentation/localization/menu_strings.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

// Returns a complete table by value, marked with its own language in tableLanguage. The markers in
// the pattern rows are part of the contract with the header: imagesLoaded puts the loaded count in
// %1 and the failed count in %2, so imagesLoaded("3", "1") gives "Successfully loaded 3 images and
// failed 1 images."
MenuStrings english() {
    // The entries must stay in the order of PELM_MENU_STRINGS, since C++ rejects designated
    // initialisers that are out of declaration order. Leaving one out is not an error in the
    // language; the field then just keeps its default, so compare against the row list after
    // adding a row.
    return {
        .tableLanguage = Language::en,
        .id = u"en"_s,
        .callSettings = u"Call settings"_s,
        .cancel = u"Cancel"_s,
        .changeUserInformation = u"Change user information"_s,
        .chooseImage = u"Choose image"_s,
        .close = u"Close"_s,
        .confirmPassword = u"Confirm password"_s,
        .convertBase64ToImage = u"Convert base64 to image"_s,
        .downloading = u"Downloading..."_s,
        .error = u"Error"_s,
        .fontSize = u"Font Size"_s,
        .fullName = u"Full name"_s,
        .goToTheApplication = u"Go to the application"_s,
        .language = u"Language"_s,
        .logout = u"Logout"_s,
        .newPassword = u"New password"_s,
        .oldPassword = u"Old password"_s,
        .passwordUpdatedSuccessfully = u"Password updated successfully"_s,
        .passwordsDoNotMatch = u"Passwords do not match"_s,
        .pleaseConfirmThePassword = u"Please confirm the password"_s,
        .pleaseEnterANewPassword = u"Please enter a new password"_s,
        .pleaseEnterTheOldPassword = u"Please enter the old password"_s,
        .pleaseInput = u"Please input"_s,
        .uploadCsvHint =
            u"Please upload a csv file with each row value as the base64 string of each image"_s,
        .scanning = u"Scanning..."_s,
        .server = u"Server"_s,
        .successfulLanguageChange = u"Successful language change"_s,
        .imagesLoadedPattern = u"Successfully loaded %1 images and failed %2 images."_s,
        .unachievable = u"Unachievable!"_s,
        .update = u"Update"_s,
        .updateInformation = u"Update information"_s,
        .youWontBeAbleToMake =
            u"You won't be able to make calls or send messages when you sign out of your device."_s,
        .username = u"Username"_s,
        .request = u"Ticket"_s,
        .branch = u"Branch"_s,
        .status = u"Status"_s,
        .call = u"Call"_s,
        .add = u"Add"_s,
        .name = u"Name"_s,
        .vietnameseLanguage = u"Việt Nam"_s,
        .englishLanguage = u"English"_s,
        .increaseFontSize = u"Tăng cỡ chữ"_s,
        .largestFontSize = u"Đã đạt kích thước lớn nhất"_s,
        .sendDebugLog = u"Send Debug Log"_s,
        .logSent = u"Log sent!"_s,
        .logSentMessage = u"Log has been sent to backend"_s,
        .logNotSent = u"The log could not be sent to the backend."_s,
        .signedOutServerNotConfirmed =
            u"Signed out on this device; the server did not confirm the sign-out."_s,
        .fileTooLarge = u"The file is too large (64 MB at most)."_s,
        .fileUnreadable = u"The file cannot be read as a UTF-8 CSV file."_s,
        .notAnImage = u"Not an image"_s,
        .email = u"Email"_s,
        .savedToPattern = u"Saved in %1"_s,
    };
}

// Mirrors english() row for row. A translation may place the markers of a pattern wherever its
// grammar wants them, because they are matched by number and not by position, but it has to keep
// the same set: with "3" and "1", imagesLoadedPattern reads "Đã tải thành công 3 ảnh và thất bại 1
// ảnh."
MenuStrings vietnamese() {
    // The size in fileTooLarge is plain text in both builders, not a value taken from the code
    // that checks files, so a different limit means editing both. vietnameseLanguage and
    // englishLanguage read the same in both tables, so each choice keeps its label whichever
    // language is active.
    return {
        .tableLanguage = Language::vi,
        .id = u"vi"_s,
        .callSettings = u"Cài đặt cuộc gọi"_s,
        .cancel = u"Hủy"_s,
        .changeUserInformation = u"Thay đổi thông tin"_s,
        .chooseImage = u"Chọn ảnh"_s,
        .close = u"Đóng"_s,
        .confirmPassword = u"Xác nhận mật khẩu"_s,
        .convertBase64ToImage = u"Đổi base64 thành hình ảnh"_s,
        .downloading = u"Đang tiến hành tải xuống..."_s,
        .error = u"Lỗi"_s,
        .fontSize = u"Đổi cỡ chữ"_s,
        .fullName = u"Họ và tên"_s,
        .goToTheApplication = u"Đi đến ứng dụng"_s,
        .language = u"Ngôn ngữ"_s,
        .logout = u"Đăng xuất"_s,
        .newPassword = u"Nhập mật khẩu mới"_s,
        .oldPassword = u"Nhập mật khẩu cũ"_s,
        .passwordUpdatedSuccessfully = u"Cập nhật mật khẩu thành công"_s,
        .passwordsDoNotMatch = u"Mật khẩu không khớp"_s,
        .pleaseConfirmThePassword = u"Vui lòng xác nhận mật khẩu"_s,
        .pleaseEnterANewPassword = u"Vui lòng nhập mật khẩu mới"_s,
        .pleaseEnterTheOldPassword = u"Vui lòng nhập mật khẩu cũ"_s,
        .pleaseInput = u"Vui lòng nhập"_s,
        .uploadCsvHint =
            u"Vui lòng tải lên file csv với giá trị từng hàng là chuỗi base64 của mỗi hình ảnh"_s,
        .scanning = u"Đang tiến hành quét..."_s,
        .server = u"Máy chủ"_s,
        .successfulLanguageChange = u"Thay đổi ngôn ngữ thành công"_s,
        .imagesLoadedPattern = u"Đã tải thành công %1 ảnh và thất bại %2 ảnh."_s,
        .unachievable = u"Không thể thực hiện!"_s,
        .update = u"Cập nhật"_s,
        .updateInformation = u"Cập nhật thông tin"_s,
        .youWontBeAbleToMake =
            u"Bạn sẽ không thể thực hiện cuộc gọi hoặc gửi tin nhắn khi đăng xuất khỏi thiết bị."_s,
        .username = u"Tên đăng nhập"_s,
        .request = u"Yêu cầu"_s,
        .branch = u"Nhánh"_s,
        .status = u"Trạng thái"_s,
        .call = u"Cuộc gọi"_s,
        .add = u"Thêm"_s,
        .name = u"Tên"_s,
        .vietnameseLanguage = u"Việt Nam"_s,
        .englishLanguage = u"English"_s,
        .increaseFontSize = u"Tăng cỡ chữ"_s,
        .largestFontSize = u"Đã đạt kích thước lớn nhất"_s,
        .sendDebugLog = u"Gửi nhật ký lỗi"_s,
        .logSent = u"Đã gửi nhật ký!"_s,
        .logSentMessage = u"Nhật ký đã được gửi lên máy chủ"_s,
        .logNotSent = u"Không gửi được log lên máy chủ."_s,
        .signedOutServerNotConfirmed =
            u"Đã đăng xuất trên máy này; máy chủ chưa xác nhận việc đăng xuất."_s,
        .fileTooLarge = u"Tệp quá lớn (tối đa 64 MB)."_s,
        .fileUnreadable = u"Không đọc được tệp CSV (UTF-8)."_s,
        .notAnImage = u"Không phải hình ảnh"_s,
        .email = u"Email"_s,
        .savedToPattern = u"Đã lưu vào %1"_s,
    };
}

// Empty, so it lists no row. It has to be defined ahead of the macro below, which takes it by
// name.
const QStringList kPendingVietnamese = {};

}  // namespace

// The row list given here is the one that declares the struct's fields in the header, so the table
// and the struct cannot drift apart. The builders are passed by name, English first; both have the
// same type, so swapping them would not be caught by their signatures.
PELM_STRINGS_TABLE_DEFINE(MenuStrings, PELM_MENU_STRINGS, english, vietnamese, kPendingVietnamese)

}  // namespace user_interface
