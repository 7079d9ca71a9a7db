/*
 * Runs libre's loop on a thread of its own and hands the app's requests over to it. post() pushes
 * a heap-allocated command through the message queue, onQueue takes it over on the loop's thread,
 * and run picks the handler by method name. start() blocks until libre and the queue are set up or
 * have failed. shutdown() queues one last command that ends the call, unregisters and stops the
 * loop, then joins the thread.
 */
#include "sip_agent.h"

#include <future>
#include <memory>

#include "sip_agent_state.h"

namespace {

enum CommandId { commandRun = 1, commandShutdown = 2 };

}  // namespace

void SipAgent::State::run(const AgentCommand& c) {
    if (c.method == "settings") {
        settings = c.settings;
        if (c.id) reply(c.id, "", "null");
    } else if (c.method == "register") {
        doRegister(c);
    } else if (c.method == "unregister") {
        doUnregister(c.id);
    } else if (c.method == "startAudioCall") {
        doStartAudioCall(c);
    } else if (c.method == "endCall") {
        const bool had = bool(call);
        endCall(had);
        reply(c.id, "", "null");
    } else if (c.method == "pickUpCall") {
        doPickUp(c.id);
    } else if (c.method == "mute") {
        // With no call the flag is dropped, not kept for a later one, yet the request still
        // succeeds.
        if (call) userMuted = c.flag;
        applyMicrophone();
        reply(c.id, "", "null");
    } else if (c.method == "hold") {
        doHold(c.id, c.flag);
    } else if (c.method == "sendDtmf") {
        doDtmf(c);
    } else if (c.method == "transfer") {
        doTransfer(c);
    } else if (c.method == "setAudioOutput") {
        doAudioOutput(c);
    } else if (c.method == "getCallStats") {
        doStats(c.id);
    } else {
        reply(c.id, "unknown method", "null");
    }
}

void SipAgent::State::onQueue(int id, void* data, void* arg) {
    auto* self = static_cast<State*>(arg);
    std::unique_ptr<AgentCommand> command(static_cast<AgentCommand*>(data));
    if (id == commandShutdown) {
        self->stopping = true;
        self->endCall(false);
        self->doUnregister(0);
        tmr_cancel(&self->netTimer);
        // Wait for the un-REGISTER to be answered, but not for long.
        if (self->sip) sip_close(self->sip, false);
        // The shutdown command carries its wait in `id`: 1500 keeps the loop going 1.5 s more, a
        // negative number counts as 0. re_cancel then makes re_main return, and the thread goes on
        // to its clean-up.
        tmr_start(
            &self->stopTimer, uint64_t(std::max(0, command->flag ? 0 : int(command->id))),
            [](void*) { re_cancel(); }, nullptr);
        return;
    }
    self->run(*command);
}

SipAgent::SipAgent(ReportFn report, ReplyFn reply) : _state(std::make_unique<State>()) {
    _state->report = std::move(report);
    _state->reply = std::move(reply);
}

// After an explicit shutdown the thread is no longer joinable and this does nothing.
SipAgent::~SipAgent() { shutdown(0); }

bool SipAgent::start() {
    std::promise<bool> ready;
    auto started = ready.get_future();
    State* state = _state.get();
    _thread = std::thread([state, &ready] {
        if (libre_init()) {
            ready.set_value(false);
            return;
        }
        tmr_init(&state->netTimer);
        tmr_init(&state->stopTimer);
        if (mqueue_alloc(&state->queue, State::onQueue, state)) {
            libre_close();
            ready.set_value(false);
            return;
        }
        tmr_start(&state->netTimer, 1000, State::onNetworkTimer, state);
        ready.set_value(true);
        // Blocks until re_cancel. What follows must stay on this thread and in this order: libre's
        // objects go before libre_close.
        re_main(nullptr);
        tmr_cancel(&state->netTimer);
        tmr_cancel(&state->stopTimer);
        state->closeStack();
        state->queue = static_cast<struct mqueue*>(mem_deref(state->queue));
        libre_close();
    });
    const bool ok = started.get();
    if (!ok && _thread.joinable()) _thread.join();
    return ok;
}

void SipAgent::post(AgentCommand command) {
    if (!_state->queue) return;
    auto* data = new AgentCommand(std::move(command));
    // A failed push leaves the command ours to free; after a successful one onQueue owns it.
    if (mqueue_push(_state->queue, commandRun, data)) delete data;
}

void SipAgent::shutdown(int waitMs) {
    if (!_thread.joinable()) return;
    auto* data = new AgentCommand;
    data->id = waitMs;
    if (!_state->queue || mqueue_push(_state->queue, commandShutdown, data)) delete data;
    _thread.join();
}
