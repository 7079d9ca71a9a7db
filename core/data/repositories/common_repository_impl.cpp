/*
 * Fetches the address lists: each call builds a CommonClient, awaits its answer and unwraps the
 * list with dataOf. The whole body sits in a try block, so a client that cannot be built, a failed
 * request and a missing list all leave through ExceptionMapper::rethrowMapped. That call never
 * returns, so no path runs off the end of a coroutine without a result.
 */
#include "core/data/repositories/common_repository_impl.h"

#include "core/data/remote/app_exception.h"
#include "core/data/remote/clients/common_client.h"
#include "core/data/remote/exception_mapper.h"

namespace core {

namespace {

template <class T>
std::vector<T> dataOf(BaseListResponse<T> answer) {
    // Only an absent list is a failure; an empty one is returned as it is.
    if (!answer.data) throw UnknownException();
    return std::move(*answer.data);
}

}  // namespace

CommonRepositoryImpl::CommonRepositoryImpl(ApiSource api) : _api(std::move(api)) {}

QCoro::Task<std::vector<Country>> CommonRepositoryImpl::getCountries() {
    try {
        // The client is a local of the coroutine, so it lives in its frame until the awaited
        // answer has arrived.
        const auto client = _api.client<CommonClient>();
        co_return dataOf(co_await client.getCountries());
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<std::vector<Province>> CommonRepositoryImpl::getProvinces() {
    try {
        const auto client = _api.client<CommonClient>();
        co_return dataOf(co_await client.getProvinces());
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<std::vector<District>> CommonRepositoryImpl::getDistricts(qint64 provinceId) {
    try {
        const auto client = _api.client<CommonClient>();
        co_return dataOf(co_await client.getDistricts(provinceId));
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<std::vector<Ward>> CommonRepositoryImpl::getWards(qint64 districtId) {
    try {
        const auto client = _api.client<CommonClient>();
        co_return dataOf(co_await client.getWards(districtId));
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

}  // namespace core
