#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// Scripted far ends for the SIP world: SIPp scenarios written at test time,
// run on the switchboard's scripted-peer port (numbers starting with 9 reach
// it), and a caller that rings the agent through the switchboard's UDP port.
namespace testing {

// A session description on 127.0.0.1 (or `connection`, IPv4 or IPv6) with the
// given media lines ("m=audio 40000 RTP/AVP 0\na=sendonly"); none when empty.
QString sdpBody(const QString& media, const QString& connection = QStringLiteral("127.0.0.1"));

// A callee: answers the engine's INVITE as `steps` say, then each in-call step,
// and ends on the engine's BYE.
//   "100" "180" "183:<media>" "final:<code>" "answer:<media>" "answer:c=<addr>|<media>"
//   "wait:<ms>" "reinvite:<media>" "reinvite:c=<addr>|<media>" "refuse-reinvite:<code>"
//   "late-reinvite:<answer media>" (a re-INVITE without an offer, answered in the ACK)
//   "refuse-offer:<media>" (a re-INVITE the engine must refuse with 488)
//   "take-reinvite" "slow-reinvite:<ms>|<media>" (the engine's re-INVITE answered late)
//   "info" "options" "update" "update:<media>" "vanish" (ends there, answering
//   nothing more)
//   "contact:<user>" first: the far end's contact ("97…": the switchboard drops every
//   INVITE sent to it, so the engine's re-INVITEs go unanswered)
QString calleeScenario(const QStringList& steps);

// A caller that rings `agent` with `offer` (a session description) and
// expects the engine's final answer `expected`: 200 (then the agent ends the
// call), or a refusal it acknowledges (488 at once; others after ringing, with
// no CANCEL from the caller).
QString callerScenario(const QString& agent, const QString& offer, int expected);

class ScriptedSipPeer {
  public:
    // `dir`: its scenario, logs and errors.
    explicit ScriptedSipPeer(QString dir) : _dir(std::move(dir)) {}
    ~ScriptedSipPeer();
    ScriptedSipPeer(const ScriptedSipPeer&) = delete;
    ScriptedSipPeer& operator=(const ScriptedSipPeer&) = delete;
    // A callee on the scripted peer's port (5070), or (with `target`) a caller.
    bool start(const QString& scenario, const QString& target = {});
    // True when the scenario ran to its end.
    bool finished(int timeoutMs);
    // How many requests of `method` ("INFO" …) it has received so far.
    int received(const QByteArray& method) const;
    // Its error log and the end of its output (for a failure message).
    QByteArray errors() const;

  private:
    QString _dir;
    QProcess _process;
};

}  // namespace testing
