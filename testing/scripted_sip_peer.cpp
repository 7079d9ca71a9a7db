/*
 * Plays the far end of a phone call by writing SIPp scenarios and running sipp on them. The
 * scenario functions turn short step texts, or an expected status, into XML, with the words in
 * square brackets left for SIPp to fill in at run time. start() writes the scenario into the
 * peer's directory and launches the process there; finished() then waits for its exit code, which
 * tells whether the call went as scripted. received() and errors() read the logs SIPp leaves in
 * that directory, so they have something to tell only after a start.
 */
#include "testing/scripted_sip_peer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "testing/world_files.h"

namespace testing {

// The address goes into both the origin and the connection line, and a colon in it marks it as
// IPv6. media brings its own m= and a= lines; when empty, the body describes a session without
// streams.
QString sdpBody(const QString& media, const QString& connection) {
    const QString family =
        connection.contains(QLatin1Char(':')) ? QStringLiteral("IP6") : QStringLiteral("IP4");
    QString body =
        QStringLiteral("v=0\no=- 1 1 IN %1 %2\ns=-\nc=IN %1 %2\nt=0 0\n").arg(family, connection);
    if (!media.isEmpty()) body += media + QLatin1Char('\n');
    return body;
}

namespace {

// withTag adds the far end's tag to the To header. Answers to requests inside the call pass false,
// because the To they copy already carries a tag. The tag text must stay the same as in the From
// of request() and ackOfReinvite(), or the engine would not recognise the dialog.
QString reply(const QString& status, const QString& body = {}, bool withTag = true,
              const QString& contact = QStringLiteral("9001")) {
    QString r = QStringLiteral("SIP/2.0 %1\n[last_Via:]\n[last_From:]\n").arg(status);
    r += withTag ? QStringLiteral("[last_To:];tag=[pid]far[call_number]\n")
                 : QStringLiteral("[last_To:]\n");
    // Copying Record-Route back lets the engine route its later requests in the call.
    r += QStringLiteral("[last_Call-ID:]\n[last_CSeq:]\n[last_Record-Route:]\n");
    r += QStringLiteral("Contact: <sip:%1@127.0.0.1:5070;transport=udp>\n").arg(contact);
    if (!body.isEmpty()) r += QStringLiteral("Content-Type: application/sdp\n");
    r += QStringLiteral("Content-Length: [len]\n\n") + body;
    // CDATA is needed because the angle brackets of the SIP headers would otherwise be read as
    // XML.
    return QStringLiteral("<send><![CDATA[\n%1\n]]></send>\n").arg(r);
}

// The far end's own request inside the call (it is the callee).
QString request(const QString& method, int cseq, const QString& body = {}) {
    // The far end was called, so its own tag is in From, and To is the caller's From, which
    // calleeScenario saved in the variable remote. The target and the route come from the INVITE
    // received with rrs set.
    QString r = QStringLiteral(
                    "%1 [next_url] SIP/2.0\nVia: SIP/2.0/[transport] "
                    "[local_ip]:[local_port];branch=[branch]\nFrom: "
                    "<sip:9001@127.0.0.1>;tag=[pid]far[call_number]\nTo:[$remote]\nCall-ID: "
                    "[call_id]\nCSeq: %2 %1\n[routes]\nContact: <sip:9001@127.0.0.1:5070>\n"
                    "Max-Forwards: 70\n")
                    .arg(method)
                    .arg(cseq);
    if (!body.isEmpty()) r += QStringLiteral("Content-Type: application/sdp\n");
    r += QStringLiteral("Content-Length: [len]\n\n") + body;
    // SIPp repeats the request from 500 ms on until an answer comes, as UDP may lose it.
    return QStringLiteral("<send retrans=\"500\"><![CDATA[\n%1\n]]></send>\n").arg(r);
}

// The far end's ACK of the engine's 200 to its re-INVITE, with the answer
// when the re-INVITE carried no offer.
QString ackOfReinvite(int cseq, const QString& body = {}) {
    // The CSeq number must be that of the re-INVITE being acknowledged. The branch is a new one,
    // since the ACK of a 200 is a transaction of its own.
    QString r = QStringLiteral(
                    "ACK [next_url] SIP/2.0\nVia: SIP/2.0/[transport] "
                    "[local_ip]:[local_port];branch=[branch]\nFrom: "
                    "<sip:9001@127.0.0.1>;tag=[pid]far[call_number]\nTo:[$remote]\nCall-ID: "
                    "[call_id]\nCSeq: %1 ACK\n[routes]\nMax-Forwards: 70\n")
                    .arg(cseq);
    if (!body.isEmpty()) r += QStringLiteral("Content-Type: application/sdp\n");
    r += QStringLiteral("Content-Length: [len]\n\n") + body;
    // No retransmission here: an ACK gets no answer that could stop it.
    return QStringLiteral("<send><![CDATA[\n%1\n]]></send>\n").arg(r);
}

}  // namespace

// A callee: answers the engine's INVITE as `steps` say, then each in-call step.
QString calleeScenario(const QStringList& steps) {
    // The far end's own requests need the caller's From (SIPp refuses a
    // variable it never uses).
    bool asks = false;
    // A step kind that sends through request() or ackOfReinvite() has to be recognised here,
    // otherwise the variable their To header uses is never set.
    for (const QString& step : steps)
        asks = asks || step.startsWith(QLatin1String("reinvite")) ||
               step.startsWith(QLatin1String("late-reinvite")) ||
               step.startsWith(QLatin1String("refuse-offer")) || step == QLatin1String("options") ||
               step.startsWith(QLatin1String("update"));
    QString x = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<scenario name=\"far end\">\n");
    x += asks ? QStringLiteral(
                    "<recv request=\"INVITE\" rrs=\"true\"><action><ereg regexp=\".*\" "
                    "search_in=\"hdr\" header=\"From:\" assign_to=\"remote\"/></action>"
                    "</recv>\n")
              : QStringLiteral("<recv request=\"INVITE\" rrs=\"true\"/>\n");
    // Raised before each request of the far end, so the first one carries 101 and the numbers keep
    // rising as SIP requires within a dialog.
    int cseq = 100;
    QString contact = QStringLiteral("9001");
    // Steps are written in the order given, and SIPp plays them in that order. A kind that is not
    // known adds nothing.
    for (const QString& step : steps) {
        const QString kind = step.section(QLatin1Char(':'), 0, 0);
        // Everything after the first colon, further colons included, so media such as "a=rtpmap:0
        // PCMU/8000" arrives whole. "final:486" gives the kind final and the argument 486.
        const QString arg = step.section(QLatin1Char(':'), 1);
        // Sends nothing itself: it changes the user part of the Contact in the 180, 183 and 200
        // that follow, so it must stand before them. For answer, an argument starting with c=
        // holds an address, a bar and then the media; otherwise it is the media alone.
        if (kind == QLatin1String("contact"))
            contact = arg;
        else if (kind == QLatin1String("100"))
            x += reply(QStringLiteral("100 Trying"), {}, false);
        else if (kind == QLatin1String("180"))
            x += reply(QStringLiteral("180 Ringing"), {}, true, contact);
        else if (kind == QLatin1String("183"))
            x += reply(QStringLiteral("183 Session Progress"), sdpBody(arg), true, contact);
        else if (kind == QLatin1String("final"))
            x += reply(arg + QStringLiteral(" Refused")) +
                 QStringLiteral("<recv request=\"ACK\"/>\n");
        else if (kind == QLatin1String("answer"))
            x += reply(QStringLiteral("200 OK"),
                       arg.startsWith(QLatin1String("c="))
                           ? sdpBody(arg.section(QLatin1Char('|'), 1),
                                     arg.section(QLatin1Char('|'), 0, 0).mid(2))
                           : sdpBody(arg),
                       true, contact) +
                 QStringLiteral("<recv request=\"ACK\" crlf=\"true\"/>\n");
        else if (kind == QLatin1String("wait"))
            x += QStringLiteral("<pause milliseconds=\"%1\"/>\n").arg(arg);
        else if (kind == QLatin1String("reinvite")) {
            // Used only with the c= form, where the part before the bar is the connection address.
            // Without it the whole argument is the media and the address is loopback.
            const QString media = arg.section(QLatin1Char('|'), 1);
            const QString conn = arg.startsWith(QLatin1String("c="))
                                     ? arg.section(QLatin1Char('|'), 0, 0).mid(2)
                                     : QStringLiteral("127.0.0.1");
            // The number is raised here and must stay unchanged until the ACK below has used it.
            x += request(QStringLiteral("INVITE"), ++cseq,
                         sdpBody(arg.startsWith(QLatin1String("c=")) ? media : arg, conn));
            // The 100 may or may not come, but the 200 must: on another answer SIPp fails the
            // call, and finished() gives false.
            x += QStringLiteral(
                "<recv response=\"100\" optional=\"true\"/>\n<recv response=\"200\"/>\n");
            x += ackOfReinvite(cseq);
        } else if (kind == QLatin1String("refuse-offer")) {
            // An offer the engine must refuse (488); the call goes on as it was.
            x += request(QStringLiteral("INVITE"), ++cseq, sdpBody(arg));
            // Here a 200 would be the failure: the step passes only if the engine refuses.
            x += QStringLiteral(
                "<recv response=\"100\" optional=\"true\"/>\n<recv response=\"488\"/>\n");
            // The ACK of a refusal belongs to the INVITE's own transaction, so it reuses the Via
            // of the answer, with its branch, instead of making a new one as ackOfReinvite() does.
            x += QStringLiteral(
                     "<send><![CDATA[\nACK [next_url] SIP/2.0\n[last_Via:]\nFrom: "
                     "<sip:9001@127.0.0.1>;tag=[pid]far[call_number]\nTo:[$remote]\nCall-ID: "
                     "[call_id]\nCSeq: %1 ACK\n[routes]\nMax-Forwards: 70\nContent-Length: 0\n\n"
                     "]]></send>\n")
                     .arg(cseq);
        } else if (kind == QLatin1String("late-reinvite")) {
            // No offer: the engine's offer comes in its 200, our answer in the ACK.
            x += request(QStringLiteral("INVITE"), ++cseq);
            x += QStringLiteral(
                "<recv response=\"100\" optional=\"true\"/>\n<recv response=\"200\"/>\n");
            // The 200 held the offer, so the ACK is the last message that can carry the answer.
            x += ackOfReinvite(cseq, sdpBody(arg));
        } else if (kind == QLatin1String("refuse-reinvite")) {
            // The far end refuses the engine's re-INVITE with the given status, then waits for the
            // ACK, which SIP sends for a refusal too.
            x += QStringLiteral("<recv request=\"INVITE\"/>\n") +
                 reply(arg + QStringLiteral(" Refused"), {}, false) +
                 QStringLiteral("<recv request=\"ACK\"/>\n");
        } else if (kind == QLatin1String("slow-reinvite")) {
            // The engine's re-INVITE answered after `<ms>`, with `<media>` (a
            // 100 first, so the switchboard does not send it again meanwhile).
            x += QStringLiteral("<recv request=\"INVITE\"/>\n") +
                 reply(QStringLiteral("100 Trying"), {}, false) +
                 QStringLiteral("<pause milliseconds=\"%1\"/>\n")
                     .arg(arg.section(QLatin1Char('|'), 0, 0)) +
                 reply(QStringLiteral("200 OK"), sdpBody(arg.section(QLatin1Char('|'), 1)), false) +
                 QStringLiteral("<recv request=\"ACK\"/>\n");
        } else if (kind == QLatin1String("take-reinvite")) {
            // Accepts with a fixed answer that only receives audio, whatever was offered.
            x += QStringLiteral("<recv request=\"INVITE\"/>\n") +
                 reply(QStringLiteral("200 OK"),
                       sdpBody(QStringLiteral("m=audio 40000 RTP/AVP 0\na=recvonly")), false) +
                 QStringLiteral("<recv request=\"ACK\"/>\n");
        } else if (kind == QLatin1String("info")) {
            x += QStringLiteral("<recv request=\"INFO\"/>\n") +
                 reply(QStringLiteral("200 OK"), {}, false);
        } else if (kind == QLatin1String("vanish")) {
            // Returns before the closing BYE exchange is added, so the scenario ends here and the
            // engine's later requests meet silence.
            return x + QStringLiteral("</scenario>\n");  // gone: nothing more is answered
        } else if (kind == QLatin1String("options") || kind == QLatin1String("update")) {
            // The kind in capitals is the method name. An argument is sent as SDP, none means no
            // body, and no ACK follows because only INVITE has one.
            x += request(kind.toUpper(), ++cseq, arg.isEmpty() ? QString() : sdpBody(arg)) +
                 QStringLiteral("<recv response=\"200\"/>\n");
        }
    }
    // Without a vanish step the scenario ends with the engine hanging up and the far end
    // confirming it.
    x += QStringLiteral("<recv request=\"BYE\"/>\n") + reply(QStringLiteral("200 OK"), {}, false);
    x += QStringLiteral("</scenario>\n");
    return x;
}

// A customer's call to an agent, with three courses: 200 is answered and later ended by the other
// side, 488 is refused without ringing, and another status is refused after ringing.
QString callerScenario(const QString& agent, const QString& offer, int expected) {
    // Both values go in with one arg call, so a percent sign in the offer is not mistaken for a
    // placeholder.
    const QString invite =
        QStringLiteral(
            "INVITE sip:%1@127.0.0.1:5060 SIP/2.0\nVia: SIP/2.0/[transport] "
            "[local_ip]:[local_port];branch=[branch]\nFrom: \"Lan\" "
            "<sip:9555@127.0.0.1>;tag=[pid]caller[call_number]\nTo: <sip:%1@127.0.0.1>\nCall-ID: "
            "[call_id]\nCSeq: 1 INVITE\nContact: <sip:9555@[local_ip]:[local_port]>\nMax-Forwards: "
            "70\nContent-Type: application/sdp\nContent-Length: [len]\n\n%2")
            .arg(agent, offer);
    QString x = QStringLiteral(
                    "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\n<scenario name=\"caller\">\n"
                    "<send retrans=\"500\"><![CDATA[\n%1\n]]></send>\n"
                    "<recv response=\"100\" optional=\"true\"/>\n")
                    .arg(invite);
    // The 180 is required, not optional: a call that is answered or refused without having rung
    // fails the scenario.
    if (expected != 488) x += QStringLiteral("<recv response=\"180\"/>\n");
    if (expected == 200) {
        // Answered: the ACK and the agent's BYE follow the dialog's route.
        x += QStringLiteral(
            "<recv response=\"200\" rrs=\"true\"/>\n"
            "<send><![CDATA[\nACK [next_url] SIP/2.0\nVia: SIP/2.0/[transport] "
            "[local_ip]:[local_port];branch=[branch]\n[last_From:]\n[last_To:]\n[last_Call-ID:]\n"
            "CSeq: 1 ACK\n[routes]\nMax-Forwards: 70\nContent-Length: 0\n\n]]></send>\n"
            "<recv request=\"BYE\"/>\n");
        // The To of the BYE is copied as it is, since it already holds this caller's tag.
        x += reply(QStringLiteral("200 OK"), {}, false);
    } else {
        // Like the ACK of a refused re-INVITE, this one reuses the last Via, and it goes to the
        // address the INVITE was sent to because no dialog came about.
        x += QStringLiteral(
                 "<recv response=\"%1\"/>\n"
                 "<send><![CDATA[\nACK sip:%2@127.0.0.1:5060 SIP/2.0\n[last_Via:]\n[last_From:]\n"
                 "[last_To:]\n[last_Call-ID:]\nCSeq: 1 ACK\nMax-Forwards: 70\nContent-Length: 0\n\n"
                 "]]></send>\n")
                 .arg(expected)
                 .arg(agent);
    }
    return x + QStringLiteral("</scenario>\n");
}

ScriptedSipPeer::~ScriptedSipPeer() { stopProcess(&_process, 300); }

// Returns true when sipp is running or has already ended with code 0, and false when the scenario
// cannot be written, the program cannot be started or it failed at once. sipp is found through the
// search path.
bool ScriptedSipPeer::start(const QString& scenario, const QString& target) {
    if (!writeFile(_dir + QStringLiteral("/scenario.xml"), scenario.toUtf8())) return false;
    // One call (-m 1) and sipp exits by itself, which finished() relies on. The timeout with
    // -timeout_error makes a call that hangs end in failure. The two trace options write the logs
    // that received() and errors() read.
    QStringList args{QStringLiteral("-sf"),        _dir + QStringLiteral("/scenario.xml"),
                     QStringLiteral("-i"),         QStringLiteral("127.0.0.1"),
                     QStringLiteral("-m"),         QStringLiteral("1"),
                     QStringLiteral("-nostdin"),   QStringLiteral("-trace_err"),
                     QStringLiteral("-trace_msg"), QStringLiteral("-timeout"),
                     QStringLiteral("30s"),        QStringLiteral("-timeout_error")};
    // Without a target it waits for a call on 5070, the port named in the Contact headers above.
    // With one it places the call from 5072, so a caller and a callee can run side by side.
    if (target.isEmpty())
        args << QStringLiteral("-p") << QStringLiteral("5070");
    else
        args << target << QStringLiteral("-p") << QStringLiteral("5072");
    // Together with the output file below, this keeps what sipp writes in the directory the log
    // readers search.
    _process.setWorkingDirectory(_dir);
    _process.setProcessChannelMode(QProcess::MergedChannels);
    _process.setStandardOutputFile(_dir + QStringLiteral("/sipp.out"));
    _process.start(QStringLiteral("sipp"), args);
    if (!_process.waitForStarted(2000)) return false;
    QTest::qWait(250);  // its socket is bound
    // A short scenario may already have run to its end.
    if (_process.state() == QProcess::Running ||
        (_process.exitStatus() == QProcess::NormalExit && _process.exitCode() == 0))
        return true;
    qWarning("sipp did not start: %s", errors().constData());
    return false;
}
// Call it after start() returned true, as a process that was never started is not running either.
// When the time runs out it gives false and leaves sipp running, so it can be called again.
// Waiting with qWait keeps the event loop turning, so Qt objects of the test go on handling the
// call meanwhile.
bool ScriptedSipPeer::finished(int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (_process.state() != QProcess::NotRunning && !deadline.hasExpired()) QTest::qWait(20);
    return _process.state() == QProcess::NotRunning && _process.exitCode() == 0;
}
// Counts request lines in the message log. The leading newline and the " sip:" after the method
// keep out CSeq headers, which name the method too.
int ScriptedSipPeer::received(const QByteArray& method) const {
    int count = 0;
    for (const QFileInfo& f : QDir(_dir).entryInfoList({QStringLiteral("*messages.log")}))
        count += int(readFileBytes(f.absoluteFilePath()).count("\n" + method + " sip:"));
    return count;
}
// Takes just the end of each file, where the cause of a failure usually stands, so the text stays
// short enough for a test message. Missing logs add nothing from the first loop.
QByteArray ScriptedSipPeer::errors() const {
    QByteArray out;
    for (const QFileInfo& f : QDir(_dir).entryInfoList({QStringLiteral("*errors.log")}))
        out += readFileBytes(f.absoluteFilePath()).right(1500);
    return out + readFileBytes(_dir + QStringLiteral("/sipp.out")).right(500);
}

}  // namespace testing
