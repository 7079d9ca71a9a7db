#pragma once

#include <string>
#include <utility>

#include "core/data/models/base_response.h"
#include "core/data/remote/clients/rest_call.h"

namespace dashboard {

// The record of a creation or processing answer: its `data`, unless the server said
// "success": false, which throws `Refused` with the server's first error (or
// `fallback` when it gave none), whatever `data` holds.
template <class Refused, class T>
T acceptedData(core::BaseResponse<T> answer, const char* fallback) {
    if (answer.success && !*answer.success) {
        std::string text = fallback;
        if (const auto* errors = answer.errors.if_array(); errors && !errors->empty())
            if (const auto* first = errors->front().if_string()) text = std::string(*first);
        throw Refused(text);
    }
    return core::rest::dataOf(std::move(answer.data));
}

}  // namespace dashboard
