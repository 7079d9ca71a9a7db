#pragma once

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

namespace pelm {

// Deep links of the scheme "sip": the path is the number to call. A link never
// dials unasked: only a dialable number (digits, "+", "*", "#") is taken, and
// the agent confirms the call first, the way every call button asks, also
// while a call is running.
class CallDeepLinks {
  public:
    // The number of a "sip:" link, or none when the scheme is not exactly
    // "sip" or the path is not a dialable number.
    static std::optional<QString> dialableNumber(const QString& link);

    // Asks the agent whether to call `number` (in a call: whether to make
    // another one). True to go on.
    using Confirm = std::function<QCoro::Task<bool>(QWidget* context, QString number, bool inCall)>;
    // Places the call through the engine of the agent's SIP account. False when
    // no engine runs.
    using Dial = std::function<bool(QWidget* context, const QString& number)>;
    // Whether a call is live.
    using InCall = std::function<bool(QWidget* context)>;
    // Whether an engine could place the call now (none before the preload has
    // started one): without one a link is not even asked about.
    using CanDial = std::function<bool(QWidget* context)>;

    CallDeepLinks(Confirm confirm, Dial dial, InCall inCall, CanDial canDial = {});

    // Handles one link with `context` (the application view). Never throws.
    QCoro::Task<> handle(QWidget* context, QString link);

    // The default pieces of the application view.
    static Confirm confirmationSheet();
    static Dial engineDial();
    static InCall currentCall();
    static CanDial engineRuns();

  private:
    Confirm _confirm;
    Dial _dial;
    InCall _inCall;
    CanDial _canDial;
};

}  // namespace pelm
