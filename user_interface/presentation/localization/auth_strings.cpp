/*
 * Supplies the sign-in, provisioning and saved-account texts in two languages and passes them to
 * the macro that defines the table. Each builder creates a whole AuthStrings by value, and views
 * then read its rows as plain fields. One row, accountChangedPattern, is not ready to show:
 * AuthStrings::accountChanged puts the user name in first. The builders sit in an unnamed
 * namespace, which lets other string tables use the same function names without clashing at link
 * time.
 */
#include "user_interface/presentation/localization/auth_strings.h"

using namespace Qt::StringLiterals;

namespace user_interface {

namespace {

// Rows are set by name but must follow the order of PELM_AUTH_STRINGS, because C++ rejects
// designators that are out of declaration order. Leaving a row out is allowed by the language and
// gives it its default value, so a forgotten text shows up only on screen.
AuthStrings english() {
    // tableLanguage and id both state the language and have to agree. In accountChangedPattern the
    // %1 is where the name goes: accountChanged("an") gives "a change to your an account".
    // Removing the marker would drop the name from the sentence.
    return {
        .tableLanguage = Language::en,
        .id = u"en"_s,
        .activateAccountSuccessfully = u"Activate account successfully"_s,
        .cancel = u"Cancel"_s,
        .confirm = u"Confirm"_s,
        .enterProvisionCode = u"Enter provision code"_s,
        .invalidQrDataOrNotFound = u"Invalid QR data or not found, please try again"_s,
        .loadingProvisionCodeInformation = u"Loading Provision Code information"_s,
        .loadingUserInformation = u"Loading user information"_s,
        .loadingUserInformationFromProvisionCode =
            u"Loading user information from Provision Code"_s,
        .login = u"Login"_s,
        .loginFailed = u"Login failed. Please check your login information again."_s,
        .loginInProgress = u"Login in progress"_s,
        .sessionExpired = u"Login session has expired. Please log in again."_s,
        .otherAccount = u"Other account"_s,
        .password = u"Password"_s,
        .provisionCode = u"Provision code"_s,
        .provisionCodeInvalid =
            u"Provision Code is invalid or already used. Please check your code again."_s,
        .saveTheAccount = u"Save the account?"_s,
        .savedAccount = u"Saved account"_s,
        .saveAccountHint =
            u"Saving your account information will help you login faster next time."_s,
        .accountChangedPattern =
            u"The system has recorded a change to your %1 account. Do you want to update this information for future logins?"_s,
        .updateTheAccount = u"Update the account?"_s,
        .username = u"Username"_s,
        .youCanNowLoginWithThis = u"You can now login with this account"_s,
        .signInNoConnection =
            u"Cannot reach the server. Please check the address and your network connection."_s,
        .signInUntrustedCertificate =
            u"The server's certificate is not trusted, so signing in to it is not safe. Please check the address or ask your administrator."_s,
        .signInNoAnswer = u"The server did not answer. Please try again later."_s,
        .escToCancel = u"Press Esc to cancel"_s,
        .passwordsNotKept =
            u"Passwords cannot be kept on this computer (no credential store is available). You will need to type your password at every sign-in."_s,
        .keyringNotOpened =
            u"The password keyring was not unlocked, so saved passwords cannot be used and new ones are kept only until you quit. Unlock the keyring when asked at the next start."_s,
    };
}

// Takes the same rows in the same order as english(). The %1 must appear here too, but its place
// in the sentence is free: English has "your %1 account", while this text has "tài khoản %1 của
// bạn", with the name after the noun.
AuthStrings vietnamese() {
    // The u prefix makes UTF-16 literals, so the accented letters reach QString without a
    // conversion from 8-bit text at run time. Some rows keep the words "Provision Code" while
    // enterProvisionCode and provisionCode use "mã cung cấp", so a change of that term has to look
    // for both forms.
    return {
        .tableLanguage = Language::vi,
        .id = u"vi"_s,
        .activateAccountSuccessfully = u"Kích hoạt tài khoản thành công"_s,
        .cancel = u"Huỷ bỏ"_s,
        .confirm = u"Xác nhận"_s,
        .enterProvisionCode = u"Nhập mã cung cấp"_s,
        .invalidQrDataOrNotFound = u"Không thể tìm thấy thông tin QR hợp lệ, vui lòng thử lại"_s,
        .loadingProvisionCodeInformation = u"Đang lấy thông tin Provision Code"_s,
        .loadingUserInformation = u"Đang tải thông tin hồ sơ"_s,
        .loadingUserInformationFromProvisionCode =
            u"Đang tải thông tin tài khoản từ Provision Code"_s,
        .login = u"Đăng nhập"_s,
        .loginFailed = u"Đăng nhập thất bại. Vui lòng kiểm tra lại thông tin đăng nhập."_s,
        .loginInProgress = u"Đang tiến hành đăng nhập"_s,
        .sessionExpired = u"Phiên đăng nhập đã hết hạn. Vui lòng đăng nhập lại."_s,
        .otherAccount = u"Tài khoản khác"_s,
        .password = u"Mật khẩu"_s,
        .provisionCode = u"Mã cung cấp"_s,
        .provisionCodeInvalid =
            u"Provision Code không hợp lệ hoặc đã được sử dụng. Vui lòng kiểm tra lại."_s,
        .saveTheAccount = u"Lưu tài khoản?"_s,
        .savedAccount = u"Tài khoản đã lưu"_s,
        .saveAccountHint =
            u"Việc lưu lại thông tin tài khoản sẽ giúp bạn đăng nhập nhanh hơn ở những lần sau."_s,
        .accountChangedPattern =
            u"Hệ thống đã ghi nhận sự thay đổi về tài khoản %1 của bạn. Bạn có muốn cập nhật lại thông tin này cho những lần đăng nhập sau không?"_s,
        .updateTheAccount = u"Cập nhật tài khoản?"_s,
        .username = u"Tên đăng nhập"_s,
        .youCanNowLoginWithThis = u"Bây giờ bạn đã có thể đăng nhập vào tài khoản bằng tài khoản"_s,
        .signInNoConnection =
            u"Không thể kết nối tới máy chủ. Vui lòng kiểm tra lại địa chỉ và kết nối mạng."_s,
        .signInUntrustedCertificate =
            u"Chứng chỉ của máy chủ không được tin cậy nên không thể đăng nhập an toàn. Vui lòng kiểm tra lại địa chỉ hoặc liên hệ quản trị viên."_s,
        .signInNoAnswer = u"Máy chủ không phản hồi. Vui lòng thử lại sau."_s,
        .escToCancel = u"Nhấn Esc để huỷ"_s,
        .passwordsNotKept =
            u"Máy tính này không có nơi lưu mật khẩu an toàn nên không thể lưu mật khẩu. Bạn sẽ cần nhập mật khẩu ở mỗi lần đăng nhập."_s,
        .keyringNotOpened =
            u"Kho mật khẩu chưa được mở khoá nên không dùng được mật khẩu đã lưu, mật khẩu mới chỉ được giữ đến khi thoát ứng dụng. Hãy mở khoá kho mật khẩu khi được hỏi ở lần mở sau."_s,
    };
}

// Holds no row names at present, and is passed to the table definition together with the two
// builders.
const QStringList kPendingVietnamese = {};

}  // namespace

// Placed outside the unnamed namespace but inside user_interface, where AuthStrings is declared.
// The builders and the list have internal linkage, so this line can name them only from this
// source file, after their definitions.
PELM_STRINGS_TABLE_DEFINE(AuthStrings, PELM_AUTH_STRINGS, english, vietnamese, kPendingVietnamese)

}  // namespace user_interface
