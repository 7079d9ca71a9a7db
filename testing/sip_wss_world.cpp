/*
 * Runs a WebSocket and TLS telephone switchboard for tests as two child processes, rtpengine for
 * media and kamailio for signalling, and adds baresip peers that register over TLS. start() writes
 * the certificate, key and generated configuration into a temporary folder, launches both programs
 * and fills the account list, so addPeer() belongs after it. Both programs log into that folder,
 * and the log readers and the REGISTER count work from those files. The free functions at the end
 * make a beeping test tone, feed it to Chromium as a microphone and measure the memory of a
 * process tree.
 */
#include "testing/sip_wss_world.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QStandardPaths>
#include <QTcpSocket>
#include <QThread>
#include <cmath>

#include "testing/test_ca.h"
#include "testing/world_files.h"

namespace testing {

SipWssWorld::SipWssWorld(const TestCa* foreignCa) : _foreign(foreignCa) {
    // PELM_KEEP_SIP_WORLD=1 keeps the world's folder (configurations, logs, recordings).
    _dir.setAutoRemove(qEnvironmentVariableIntValue("PELM_KEEP_SIP_WORLD") == 0);
}

// The body runs before the members are destroyed, so both programs have been told to stop before
// the temporary folder is removed.
SipWssWorld::~SipWssWorld() { stop(); }

QString SipWssWorld::missingTools() {
    if (QString why = SipWorld::missingTools(); !why.isEmpty()) return why;
    if (QStandardPaths::findExecutable(QStringLiteral("rtpengine")).isEmpty())
        return QStringLiteral("rtpengine is not installed (scripts/install-deps)");
    // The path is the same as mpath in the generated configuration; the two must change together.
    for (const char* module : {"websocket.so", "xhttp.so", "rtpengine.so"})
        if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/kamailio/modules/") +
                           QLatin1String(module)))
            return QStringLiteral("kamailio module %1 is missing (scripts/install-deps)")
                .arg(QLatin1String(module));
    return {};
}

bool SipWssWorld::start(int timeoutMs) {
    // The reference is to the foreign CA's object or the shared instance, so a foreign CA must
    // outlive this world. Its own control port and media range (31000 to 31400 instead of 30000 to
    // 30400) keep such a world apart from an ordinary one.
    const TestCa& shown = _foreign ? *_foreign : TestCa::instance();
    const QString dir = _dir.path();
    const quint16 ngPort = _foreign ? 2224 : 2223;
    const int rtpFrom = _foreign ? 31000 : 30000;
    if (!writeFile(dir + QStringLiteral("/server.pem"), shown.serverCertificate().toPem()) ||
        !writeFile(dir + QStringLiteral("/server.key"), shown.serverKey().toPem()))
        return false;

    // Media first: kamailio asks it for every offer.
    _rtpengine = std::make_unique<QProcess>();
    // The output settings must precede start(). Merging the channels matters because rtpengine is
    // told to log to stderr, and mediaLog() reads this one file.
    _rtpengine->setProcessChannelMode(QProcess::MergedChannels);
    _rtpengine->setStandardOutputFile(dir + QStringLiteral("/rtpengine.log"));
    // --foreground keeps rtpengine as the direct child that stop() ends, and --table=-1 keeps
    // forwarding in user space, without the kernel module.
    _rtpengine->start(
        QStringLiteral("rtpengine"),
        {QStringLiteral("--config-file=none"), QStringLiteral("--interface=127.0.0.1"),
         QStringLiteral("--listen-ng=127.0.0.1:%1").arg(ngPort), QStringLiteral("--table=-1"),
         QStringLiteral("--port-min=%1").arg(rtpFrom),
         QStringLiteral("--port-max=%1").arg(rtpFrom + 400), QStringLiteral("--foreground"),
         QStringLiteral("--log-stderr"), QStringLiteral("--log-level=5"),
         // Passive toward the page, as its answers say: else it opens DTLS as the
         // client once ICE is up, before its answer reaches the page (the page's
         // second offer already carries candidates), and that call fails.
         QStringLiteral("--dtls-passive"), QStringLiteral("--num-threads=2")});
    // This shows only that the program was launched, not that its control port answers yet.
    if (!_rtpengine->waitForStarted(2000)) return false;

    // The list serves twice: it becomes the password lines of the kamailio script, and addPeer()
    // looks up missing passwords in it.
    _accounts.push_back({agentUser(), agentPassword()});
    _accounts.push_back({QStringLiteral("bob"), QStringLiteral("Bob-Peer!2291")});
    _accounts.push_back({QStringLiteral("carol"), QStringLiteral("Carol-Peer!7730")});
    // An extension the dial pad can reach (the demo backend's world).
    _accounts.push_back({QStringLiteral("101"), QStringLiteral("Ext-101!4470")});
    // Each account becomes one script line, such as if ($au == "bob") $var(pw) = "Bob-Peer!2291";
    // and the text goes in unescaped, so a name or password must not contain a double quote. An
    // unknown user leaves $var(pw) empty and is challenged again. The lines are the last .arg() of
    // the configuration, so a percent sign in a password is not taken for a placeholder.
    QString passwords;
    for (const SipPeer::Options& a : _accounts)
        passwords +=
            QStringLiteral("    if ($au == \"%1\") $var(pw) = \"%2\";\n").arg(a.user, a.password);
    // Every client is taken as behind NAT so its own connection carries what is
    // sent to it. Media: an SDP from the WebSocket side goes on as plain RTP, any
    // other goes to the WebSocket side as WebRTC media.
    const QString cfg = QStringLiteral(R"cfg(#!KAMAILIO
debug=2
log_stderror=yes
children=2
tcp_children=2
enable_tls=yes
listen=tls:127.0.0.1:%1
listen=tls:127.0.0.1:%2
tcp_accept_no_cl=yes
auto_aliases=no
mpath="/usr/lib/x86_64-linux-gnu/kamailio/modules/"
loadmodule "tls.so"
loadmodule "tm.so"
loadmodule "sl.so"
loadmodule "rr.so"
loadmodule "pv.so"
loadmodule "maxfwd.so"
loadmodule "textops.so"
loadmodule "siputils.so"
loadmodule "usrloc.so"
loadmodule "registrar.so"
loadmodule "auth.so"
loadmodule "nathelper.so"
loadmodule "xlog.so"
loadmodule "xhttp.so"
loadmodule "websocket.so"
loadmodule "sdpops.so"
loadmodule "rtpengine.so"
modparam("tls", "certificate", "%3/server.pem")
modparam("tls", "private_key", "%3/server.key")
modparam("tls", "verify_certificate", 0)
modparam("tls", "require_certificate", 0)
modparam("tls", "tls_method", "TLSv1.2+")
modparam("registrar", "max_expires", 3600)
modparam("nathelper", "received_avp", "$avp(RECEIVED)")
modparam("registrar", "received_avp", "$avp(RECEIVED)")
modparam("rtpengine", "rtpengine_sock", "udp:127.0.0.1:%4")
modparam("websocket", "keepalive_mechanism", 0)
request_route {
  if (!mf_process_maxfwd_header("10")) { sl_send_reply("483", "Too Many Hops"); exit; }
  force_rport();
  if (is_method("REGISTER")) {
    xlog("L_INFO", "REGISTER seen from $proto\n");
    $var(pw) = "";
%5    if ($var(pw) == "" || !pv_www_authenticate("$td", "$var(pw)", "0")) { www_challenge("$td", "0"); exit; }
    fix_nated_register();
    if (!save("location")) sl_reply_error();
    exit;
  }
  if (has_totag()) {
    if (loose_route()) { handle_ruri_alias(); route(MEDIA); route(RELAY); exit; }
    if (is_method("ACK")) { if (t_check_trans()) { route(MEDIA); route(RELAY); } exit; }
    sl_send_reply("404", "Not here"); exit;
  }
  if (is_method("CANCEL")) { if (t_check_trans()) { rtpengine_delete(); route(RELAY); } exit; }
  t_check_trans();
  remove_hf("Route");
  if (is_method("INVITE")) { record_route(); add_contact_alias(); }
  if (!lookup("location")) { sl_send_reply("404", "Not Found"); exit; }
  route(MEDIA);
  if (is_method("INVITE")) xlog("L_INFO", "INVITE to the agent at $TV(Sn)\n");
  route(RELAY);
}
route[MEDIA] {
  if (is_method("BYE")) { rtpengine_delete(); return; }
  # Only a call with the WebSocket client at one end goes through rtpengine;
  # peers call each other directly (a transfer).
  if ($proto != "ws" && $proto != "wss" && !($ru =~ "transport=ws")) return;
  if (is_method("INVITE|ACK|UPDATE")) t_on_reply("REPLY");
  if (!has_body("application/sdp")) return;
  if ($proto == "ws" || $proto == "wss")
    rtpengine_manage("ICE=remove DTLS=off RTP/AVP rtcp-mux-accept rtcp-mux-demux SDES-off replace-origin replace-session-connection");
  else
    rtpengine_manage("ICE=force UDP/TLS/RTP/SAVPF rtcp-mux-offer rtcp-mux-require generate-mid SDES-off replace-origin replace-session-connection");
}
route[RELAY] { if (!t_relay()) sl_reply_error(); exit; }
onreply_route[REPLY] {
  if (status =~ "[12][0-9][0-9]") add_contact_alias();
  if (has_body("application/sdp")) {
    if ($proto == "ws" || $proto == "wss")
      rtpengine_manage("ICE=remove DTLS=off RTP/AVP rtcp-mux-demux SDES-off replace-origin replace-session-connection");
    else
      rtpengine_manage("ICE=force DTLS=passive UDP/TLS/RTP/SAVPF rtcp-mux-require SDES-off replace-origin replace-session-connection");
  }
}
event_route[xhttp:request] {
  set_reply_close();
  set_reply_no_connect();
  if ($Rp != %2) { xhttp_reply("403", "Forbidden", "", ""); exit; }
  if ($hdr(Upgrade) =~ "websocket" && $hdr(Connection) =~ "Upgrade" && $rm =~ "GET") {
    if (ws_handle_handshake()) exit;
  }
  xhttp_reply("404", "Not Found", "", "");
}
)cfg")
                            .arg(tlsPort())
                            .arg(wssPort())
                            .arg(dir)
                            .arg(ngPort)
                            .arg(passwords);
    // In the script, $proto names the side a message came from. The request route thus converts an
    // offer for the other side, and the reply route makes the same test on the answer to convert
    // it back. debug=2 is needed for the L_INFO lines, among them the "REGISTER seen" that
    // registersSeen() counts.
    if (!writeFile(dir + QStringLiteral("/kamailio.cfg"), cfg.toUtf8())) return false;
    _kamailio = std::make_unique<QProcess>();
    _kamailio->setProcessChannelMode(QProcess::MergedChannels);
    _kamailio->setStandardOutputFile(dir + QStringLiteral("/kamailio.log"));
    // -DD keeps the main process as our child instead of a daemon, and -E sends its log to stderr,
    // which the merged channels carry into kamailio.log.
    _kamailio->start(
        QStringLiteral("kamailio"),
        {QStringLiteral("-f"), dir + QStringLiteral("/kamailio.cfg"), QStringLiteral("-DD"),
         QStringLiteral("-E"), QStringLiteral("-P"), dir + QStringLiteral("/kamailio.pid")});
    if (!_kamailio->waitForStarted(2000)) return false;
    // Each port gets the whole timeoutMs, so the default for two slow ports adds up. After a false
    // return, whatever was started keeps running until stop() or the destructor.
    return waitForPort(tlsPort(), timeoutMs) && waitForPort(wssPort(), timeoutMs);
}

// Peers go first, while the switchboard they are registered with still runs, and rtpengine goes
// last because kamailio calls on it. Every pointer handed out by addPeer() is invalid afterwards.
// After an earlier stop(), or without a start(), stopProcess() is given null.
void SipWssWorld::stop() {
    for (auto& peer : _peers) peer->stop();
    _peers.clear();
    stopProcess(_kamailio.get(), 2000);
    _kamailio.reset();
    stopProcess(_rtpengine.get(), 2000);
    _rtpengine.reset();
}

SipPeer* SipWssWorld::addPeer(SipPeer::Options options, int timeoutMs) {
    // Only an empty password is filled in, so a test can pass a wrong one on purpose. A user not
    // in the list keeps the empty password.
    for (const SipPeer::Options& a : _accounts)
        if (a.user == options.user && options.password.isEmpty()) options.password = a.password;
    // The ports follow from the number of peers held: the third peer (n = 2) gets 5094 and 4456. A
    // peer that failed to start is not stored, so the next one takes over its ports.
    const int n = int(_peers.size());
    auto peer =
        std::make_unique<SipPeer>(options, _dir.path() + QStringLiteral("/peer-") + options.user,
                                  quint16(5090 + 2 * n), quint16(4454 + n), tlsPort());
    if (!peer->start(timeoutMs)) {
        // The log is read before the local peer is stopped and destroyed on return.
        qWarning("baresip did not register: %s", peer->logTail().constData());
        peer->stop();
        return nullptr;
    }
    _peers.push_back(std::move(peer));
    // The world keeps ownership. The list holds pointers, so adding more peers does not move this
    // one.
    return _peers.back().get();
}

QByteArray SipWssWorld::log() const {
    return readFileBytes(_dir.path() + QStringLiteral("/kamailio.log"));
}
QByteArray SipWssWorld::mediaLog() const {
    return readFileBytes(_dir.path() + QStringLiteral("/rtpengine.log"));
}
// Counts requests, not successful registrations: the script logs before it checks the password, so
// a REGISTER without credentials and its authenticated repeat count as two. A new start()
// truncates the log and the count begins again.
int SipWssWorld::registersSeen() const { return int(log().count("REGISTER seen")); }

// Replaces an existing file; the folder must already exist. A short write also gives false.
bool writeToneWav(const QString& path, int hz, int seconds) {
    const QByteArray wav = toneWav(hz, seconds);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(wav) == wav.size();
}

QByteArray toneWav(int hz, int seconds) {
    const int rate = 48000;
    QByteArray pcm;
    pcm.resize(qsizetype(rate) * seconds * 2);
    auto* samples = reinterpret_cast<qint16*>(pcm.data());
    // Each half second (24000 samples) holds 14400 samples of tone and then silence: 300 ms on,
    // 200 ms off. The sine runs on the overall index i, so its phase continues across the gaps.
    for (int i = 0; i < rate * seconds; ++i)
        samples[i] = (i % (rate / 2)) < rate * 3 / 10
                         ? qint16(12000 * std::sin(2 * M_PI * hz * i / rate))
                         : qint16(0);
    QByteArray wav("RIFF");
    // These copy the bytes in host order, as the samples above are stored; WAV wants
    // little-endian, so this relies on a little-endian machine.
    auto u32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&v), 2); };
    // The 36 is what follows the RIFF size field besides the samples: 4 for "WAVE", 24 for the
    // format chunk and 8 for the data header. One second gives 96000 bytes of samples, so the
    // field holds 96036.
    wav += u32(36 + quint32(pcm.size())) + "WAVEfmt " + u32(16) + u16(1) + u16(1) + u32(rate) +
           u32(rate * 2) + u16(2) + u16(16) + "data" + u32(quint32(pcm.size())) + pcm;
    return wav;
}

// Call this before Qt WebEngine starts, as Chromium reads its flags then; it replaces any flags
// set earlier. Loopback must be allowed where it is the only interface, and with mDNS hiding off
// the page's ICE candidates carry plain addresses. Flags are separated by spaces, so the path
// should have none.
void useFakeMicrophone(const QString& wav) {
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            QByteArray("--use-fake-device-for-media-stream --allow-loopback-in-peer-connection "
                       "--disable-gpu --disable-features=WebRtcHideLocalIpsWithMdns "
                       "--use-file-for-fake-audio-capture=") +
                wav.toLocal8Bit());
}

namespace {

// Pss divides shared pages among the processes using them, so adding up a tree does not count them
// repeatedly. A process that has ended or cannot be read counts as 0.
qint64 pssKb(qint64 pid) {
    QFile f(QStringLiteral("/proc/%1/smaps_rollup").arg(pid));
    if (!f.open(QIODevice::ReadOnly)) return 0;
    // The colon keeps out longer names such as "Pss_Anon:". From "Pss:   1234 kB" this takes 1234.
    for (const QByteArray& line : f.readAll().split('\n'))
        if (line.startsWith("Pss:")) return line.mid(4).trimmed().split(' ').first().toLongLong();
    return 0;
}

}  // namespace

qint64 processTreePssKb(qint64 root) {
    qint64 total = pssKb(root);
    QList<qint64> parents{root};
    // The list is taken once, so processes started later are not counted.
    const QStringList all = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
    bool grew = true;
    QSet<qint64> seen{root};
    // Names sort as text, so a child can come before its parent: with root 998, child 999 and
    // grandchild 1000, the first pass meets 1000 too early and the second adds it. The loop ends
    // after a pass that adds nothing.
    while (grew) {
        grew = false;
        for (const QString& name : all) {
            bool ok = false;
            const qint64 pid = name.toLongLong(&ok);
            if (!ok || seen.contains(pid)) continue;
            QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
            // The process may have ended since the listing.
            if (!stat.open(QIODevice::ReadOnly)) continue;
            const QByteArray text = stat.readAll();
            // The command name in parentheses may itself hold spaces or parentheses, so the split
            // starts after the last one. "42 (a b) S 17 ..." gives "S" and then "17", the parent's
            // id.
            const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
            if (fields.size() > 1 && parents.contains(fields[1].toLongLong())) {
                seen.insert(pid);
                parents.append(pid);
                total += pssKb(pid);
                grew = true;
            }
        }
    }
    return total;
}

}  // namespace testing
