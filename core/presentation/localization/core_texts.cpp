/*
 * Supplies the module's user-visible texts as two constant tables, one English and one Vietnamese,
 * with the same set of fields. Callers pick a table by calling its function and read the fields
 * from the returned reference.
 */
#include "core/presentation/localization/core_texts.h"

using namespace Qt::StringLiterals;

namespace core {

const CoreTexts& CoreTexts::en() {
    // Built on the first call, which C++ makes thread-safe, and shared by later calls, so the
    // returned reference stays valid until the program's static objects are destroyed. Designated
    // initializers must follow the order of the fields in CoreTexts.
    static const CoreTexts texts{
        .lineBusy = u"The line is busy, please call again later"_s,
        .callDeclined = u"The call was declined"_s,
        .numberUnreachable = u"The number cannot be reached right now"_s,
        .numberNotFound = u"The number does not exist"_s,
        .nobodyAnswered = u"Nobody answered"_s,
        .switchboardSilent = u"The switchboard did not answer"_s,
        .noSharedAudio = u"The call had no audio both sides support and was ended"_s,
        .audioLost = u"The call's audio was lost and the call ended"_s,
        .callFailed = u"The call could not be made"_s,
        .holdRefused = u"The call could not be put on hold: the other side refused"_s,
        .resumeRefused = u"The call could not be resumed: the other side refused"_s,
        .missedWhileBusyPattern = u"Missed call: %1 (you were on another call)"_s,
        .unknownCaller = u"Unknown"_s,
        .internetConnected = u"Internet connected."_s,
        .noInternetConnection = u"No internet connection!"_s,
        .hourWord = u"hour"_s,
        .hoursWord = u"hours"_s,
        .minuteWord = u"minute"_s,
        .minutesWord = u"minutes"_s,
        .pleaseEnter = u"Please enter a value"_s,
        .invalidUrl = u"The URL is not valid"_s,
    };
    return texts;
}

const CoreTexts& CoreTexts::vi() {
    // A text added to one table needs its counterpart here, because a field left out of the
    // initializer is not an error by itself and takes its default value. missedWhileBusyPattern
    // has to keep its %1, the place for the inserted value, wherever the word order puts it.
    // Vietnamese nouns have no plural form, so the hour and minute pairs repeat one word; both
    // fields are still filled, so that code choosing between singular and plural gets a text
    // either way.
    static const CoreTexts texts{
        .lineBusy = u"Máy bận, vui lòng gọi lại sau"_s,
        .callDeclined = u"Người nghe đã từ chối cuộc gọi"_s,
        .numberUnreachable = u"Thuê bao tạm thời không liên lạc được"_s,
        .numberNotFound = u"Số máy không tồn tại"_s,
        .nobodyAnswered = u"Không có người nghe máy"_s,
        .switchboardSilent = u"Tổng đài không phản hồi"_s,
        .noSharedAudio = u"Cuộc gọi không có âm thanh chung, đã kết thúc"_s,
        .audioLost = u"Mất tín hiệu âm thanh, cuộc gọi đã kết thúc"_s,
        .callFailed = u"Không thực hiện được cuộc gọi"_s,
        .holdRefused = u"Không giữ máy được: đầu bên kia từ chối"_s,
        .resumeRefused = u"Không tiếp tục cuộc gọi được: đầu bên kia từ chối"_s,
        .missedWhileBusyPattern = u"Cuộc gọi bị nhỡ: %1 (bạn đang trong cuộc gọi khác)"_s,
        .unknownCaller = u"Không xác định"_s,
        .internetConnected = u"Đã kết nối mạng."_s,
        .noInternetConnection = u"Không có kết nối mạng!"_s,
        .hourWord = u"giờ"_s,
        .hoursWord = u"giờ"_s,
        .minuteWord = u"phút"_s,
        .minutesWord = u"phút"_s,
        .pleaseEnter = u"Vui lòng nhập"_s,
        .invalidUrl = u"Url không hợp lệ"_s,
    };
    return texts;
}

}  // namespace core
