// libFuzzer target of the JSON codec and the model readers (built by scripts/fuzz,
// not part of the normal build). Whatever the bytes, decoding ends in a record or in
// foundation::json::DecodeError; a record that decodes writes back and reads back equal.

#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/data/call_log/call_log_model.h"
#include "core/data/campaign_log/campaign_log_model.h"
#include "core/data/internal_chat/internal_chat_model.h"
#include "core/data/models/base_list_response.h"
#include "core/data/models/base_map_response.h"
#include "core/data/models/base_response.h"
#include "core/data/models/chat_detail.h"
#include "core/data/models/chat_info.h"
#include "core/data/models/conversation_detail.h"
#include "core/data/models/daily_tasks.h"
#include "core/data/models/language.h"
#include "core/data/models/meta_list_response.h"
#include "core/data/models/my_emote.h"
#include "core/data/models/setting.h"
#include "core/data/models/sip_account.h"
#include "core/data/models/ticket.h"
#include "core/data/models/user_info.h"
#include "core/data/personal_dashboard/personal_dashboard.h"
#include "core/data/social_chat/social_chat_model.h"
#include "foundation/json/lenient.h"
#include "foundation/json/php_serialized.h"

namespace fj = foundation::json;
using namespace core;

namespace {

// Decodes the bytes as T and checks that the record survives being written and read again. Input
// refused with DecodeError ends the run quietly; an exception of another type escapes and
// libFuzzer reports it as a crash.
template <class T>
void roundTrip(std::string_view bytes) {
    T x;
    try {
        x = fj::decode<T>(bytes);
    } catch (const fj::DecodeError&) {
        return;
    }
    (void)fj::toText(x);
    (void)fj::hashOf(x);
    // Stands outside the try: once a record has decoded, a DecodeError on its own encoded form is
    // a failure and must not pass for refused input.
    const T back = fj::decode<T>(fj::encode(x));
    // The hashes are compared as well as the records, because equal records with different hashes
    // would be lost in hash containers. abort() is what makes libFuzzer record the input.
    if (!(back == x) || fj::hashOf(back) != fj::hashOf(x)) std::abort();
}

// Exercises T::fromStringJson, which takes an object that is already parsed. Nothing is written
// back and compared here, unlike in roundTrip().
template <class T>
void pushReader(std::string_view bytes) {
    try {
        const boost::json::value v = fj::parse(bytes);
        // if_object() gives null for JSON of another kind, such as an array or a number, and such
        // input is passed over.
        if (const auto* o = v.if_object()) (void)fj::toText(T::fromStringJson(*o));
    } catch (const fj::DecodeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // An empty input has no selector byte, and size - 1 would wrap round to a huge length.
    if (size == 0) return 0;
    const std::uint8_t selector = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    // The first byte picks the reader and the rest is its input: 45 % 20 is 5, so the bytes go to
    // Ticket. The modulus has to match the number of cases, as there is no default, and
    // renumbering the cases changes what saved corpus inputs test.
    switch (selector % 20) {
        case 0:
            roundTrip<MetaListResponse<ChatDetail>>(bytes);
            break;
        case 1:
            roundTrip<MetaListResponse<ConversationDetail>>(bytes);
            break;
        case 2:
            roundTrip<ChatDetail>(bytes);
            break;
        case 3:
            roundTrip<ConversationDetail>(bytes);
            break;
        case 4:
            roundTrip<BaseListResponse<ChatInfo>>(bytes);
            break;
        case 5:
            roundTrip<Ticket>(bytes);
            break;
        case 6:
            roundTrip<BaseResponse<Setting>>(bytes);
            break;
        case 7:
            roundTrip<SipAccount>(bytes);
            break;
        case 8:
            roundTrip<DailyTasks>(bytes);
            break;
        case 9:
            roundTrip<PersonalDashboard>(bytes);
            break;
        case 10:
            roundTrip<UserInfo>(bytes);
            break;
        case 11:
            roundTrip<MyEmote>(bytes);
            break;
        case 12:
            roundTrip<BaseMapResponse>(bytes);
            break;
        case 13:
            roundTrip<SocialChatModel>(bytes);
            break;
        case 14:
            roundTrip<InternalChatModel>(bytes);
            break;
        case 15:
            roundTrip<CallLogModel>(bytes);
            break;
        case 16:
            roundTrip<CampaignLogModel>(bytes);
            break;
        case 17:
            pushReader<ChatDetail>(bytes);
            break;
        case 18:
            pushReader<ConversationDetail>(bytes);
            break;
        case 19:
            // The same bytes go to three readers in turn. The try covers the PHP string alone, so
            // refusal there does not keep the other two from running.
            try {
                (void)fj::parsePhpSerializedString(bytes);
            } catch (const fj::DecodeError&) {
            }
            (void)fj::parseInteger(bytes);
            roundTrip<Language>(bytes);
            break;
    }
    return 0;
}
