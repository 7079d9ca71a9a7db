#pragma once

#include "user_interface/presentation/localization/chatting_strings.h"

namespace chatting {

// How the chat views read their texts: `ModuleLocalization::of(this).row`.
using ModuleLocalization = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

}  // namespace chatting
