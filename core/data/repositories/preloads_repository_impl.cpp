/*
 * Makes the requests for the SIP account, push registration, call settings, dashboard figures and
 * MQTT configuration, each on a client built for the call. The methods differ in how they treat
 * missing data: getSipAccount and getCallSetting hand on an empty optional, getPresets hands on
 * the whole envelope, and those that unwrap with dataOf fail with UnknownException. Each request
 * method runs inside a try block, so its failures come out as AppException.
 */
#include "core/data/repositories/preloads_repository_impl.h"

#include "core/data/remote/app_exception.h"
#include "core/data/remote/exception_mapper.h"

namespace core {

namespace {

// An absent text becomes JSON null while an empty one stays "", so the key is present in the body
// either way.
boost::json::value textOrNull(const std::optional<QString>& text) {
    if (!text) return nullptr;
    return boost::json::string(text->toStdString());
}

template <class T>
T dataOf(std::optional<T> data) {
    // Thrown inside the caller's try block, so the mapper sees it and passes on a clone.
    if (!data) throw UnknownException();
    return std::move(*data);
}

}  // namespace

PreloadsRepositoryImpl::PreloadsRepositoryImpl(ApiSource api, PushRegistration push)
    : _api(std::move(api)), _push(std::move(push)) {}

// Only builds the body and sends nothing. registerToken calls it with a non-empty token, but a
// direct caller may pass none, which puts null under both "token" and "voip".
boost::json::object PreloadsRepositoryImpl::registrationBody(
    const std::optional<QString>& token) const {
    boost::json::object body;
    body["token"] = textOrNull(token);
    body["voip"] = textOrNull(token);
    body["app_bundle_id"] = _push.appBundleId.toStdString();
    body["device_os"] = "ANDROID";
    body["is_sandbox"] = true;
    body["device_name"] = _push.device.deviceName.toStdString();
    // An explicit null keeps the key in the body; the build number below is sent the same way.
    body["app_version"] = nullptr;
    body["os_version"] = _push.device.osVersion.toStdString();
    body["app_build_number"] = nullptr;
    body["device_id"] = _push.device.deviceId.toStdString();
    return body;
}

QCoro::Task<std::optional<SipAccount>> PreloadsRepositoryImpl::getSipAccount() {
    try {
        const auto client = _api.client<PreloadsClient>();
        // The client's optional may itself be empty, so the user name is read only after testing
        // for an account. Both cases give the caller the same empty result.
        auto account = co_await client.getSipAccount();
        // An object without the account's user name ({"success": true}, the answer
        // for an agent who has none) is no account: the preload goes on without one.
        if (account && account->username.isEmpty()) co_return std::nullopt;
        co_return account;
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<void> PreloadsRepositoryImpl::registerToken() {
    try {
        // The source is asked at each registration, so a token stored later is picked up by the
        // next call. An unset source counts as no token.
        const auto token = _push.pushToken ? _push.pushToken() : std::nullopt;
        // Having no token is not a failure. Leaving before the client is built means that this
        // case succeeds even when no domain is stored.
        if (!token || token->isEmpty()) co_return;
        const auto client = _api.client<PreloadsClient>();
        co_await client.registerToken(registrationBody(token));
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<BaseListResponse<Preset>> PreloadsRepositoryImpl::getPresets() {
    try {
        const auto client = _api.client<PreloadsClient>();
        // The envelope is not unwrapped, so the caller has to test for a missing list itself.
        co_return co_await client.getPresets();
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<std::optional<Setting>> PreloadsRepositoryImpl::getCallSetting() {
    try {
        const auto client = _api.client<PreloadsClient>();
        // An answer without settings gives an empty optional here, whereas updateForwardCallStatus
        // treats the same gap as a failure.
        co_return (co_await client.getCallSetting()).data;
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<DnD> PreloadsRepositoryImpl::updateDnDStatus(bool enable) {
    try {
        const auto client = _api.client<PreloadsClient>();
        const int status = enable ? 1 : 0;
        co_return dataOf((co_await client.updateDnDStatus(status)).data);
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<Setting> PreloadsRepositoryImpl::updateForwardCallStatus(bool failOverGsm,
                                                                     QString failOverNumber,
                                                                     QString forwardAll,
                                                                     QString forwardNoAnswer) {
    try {
        boost::json::object body;
        // The switch goes out as the number 1 or 0, not as a JSON boolean. All four keys are sent
        // on every call, empty texts included, so a caller changing one value must supply the
        // other three too.
        body["fail_over_gsm"] = failOverGsm ? 1 : 0;
        body["fail_over_number"] = failOverNumber.toStdString();
        body["forward_all"] = forwardAll.toStdString();
        body["forward_no_answer"] = forwardNoAnswer.toStdString();
        const auto client = _api.client<PreloadsClient>();
        co_return dataOf((co_await client.updateForwardCallStatus(std::move(body))).data);
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<DashboardSummary> PreloadsRepositoryImpl::getDashboardSummary() {
    try {
        const auto client = _api.client<PreloadsClient>();
        co_return dataOf((co_await client.getDashboardSummary()).data);
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<DailyTasks> PreloadsRepositoryImpl::getDailyTasks(QDate date) {
    try {
        const auto client = _api.client<PreloadsClient>();
        co_return dataOf((co_await client.getDailyTasks(date)).data);
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

QCoro::Task<MqttModel> PreloadsRepositoryImpl::getConfigMqtt() {
    try {
        const auto client = _api.client<PreloadsClient>();
        // The client yields the model itself, so there is no envelope to unwrap with dataOf.
        co_return co_await client.getConfigMqtt();
    } catch (...) {
        ExceptionMapper::rethrowMapped(std::current_exception());
    }
}

}  // namespace core
