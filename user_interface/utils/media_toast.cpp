#include "user_interface/utils/media_toast.h"

#include <QLoggingCategory>

#include "user_interface/utils/toast.h"

namespace user_interface {

namespace {
Q_LOGGING_CATEGORY(lcToast, "pelm.user_interface.toast", QtInfoMsg)
MediaToast::Sink& sink() {
    static MediaToast::Sink s;
    return s;
}
}  // namespace

void MediaToast::show(const QString& text, bool failure) {
    if (sink()) {
        sink()(text, failure);
        return;
    }
    qCDebug(lcToast) << (failure ? "fail:" : "success:") << text;
    MyToast::show(text, failure ? MyToastType::fail : MyToastType::success,
                  MyToastDurationType::Short);
}

void MediaToast::setSink(Sink s) { sink() = std::move(s); }

}  // namespace user_interface
