/*
 * Builds a small telephone network on loopback: a kamailio switchboard, baresip peers registered
 * with it, and measurements on the sound they record. SipWorld::start() writes the certificate and
 * configuration, fills the account list and launches the switchboard, and addPeer() builds on all
 * of that. Each SipPeer runs one baresip, steers it over a TCP control socket and gathers its
 * events and answers in lists that the wait functions poll. Waiting also pumps the Qt event loop,
 * so other objects on the same thread keep working meanwhile. Audio loads recordings and looks for
 * a sine tone in them by its frequency.
 */
#include "testing/sip_world.h"

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QStandardPaths>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstring>

#include "testing/test_ca.h"
#include "testing/world_files.h"

namespace testing {

namespace {

// processEvents() returns as soon as nothing is pending, so `ms` is an upper limit; the 5 ms sleep
// keeps the polling loops from spinning.
void pump(int ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
    QThread::msleep(5);
}

}  // namespace

bool enterPrivateNetwork(QString* why) {
    if (geteuid() != 0) {
        if (why) *why = QStringLiteral("needs root for a private network namespace");
        return false;
    }
    // Moves just the calling thread into a new namespace; threads and processes it creates later
    // inherit it. Call it before other threads or sockets exist, as those stay in the old one.
    if (unshare(CLONE_NEWNET) != 0) {
        if (why)
            *why = QStringLiteral("unshare(CLONE_NEWNET) failed: ") +
                   QString::fromLocal8Bit(strerror(errno));
        return false;
    }
    if (!setLoopbackUp(true)) {
        if (why) *why = QStringLiteral("the loopback interface did not come up");
        return false;
    }
    return true;
}

// Changes the loopback interface of the namespace the calling thread is in. The socket sends
// nothing; it is just a handle for the ioctl calls. Needs the right to administer the network.
bool setLoopbackUp(bool up) {
    const int fd = socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    // Zeroed, so the name copied with one byte to spare is always terminated.
    struct ifreq request {};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    // The current flags are read first and written back with IFF_UP alone changed, which keeps the
    // others.
    bool ok = ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (ok) {
        if (up)
            request.ifr_flags |= IFF_UP;
        else
            request.ifr_flags &= ~IFF_UP;
        ok = ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    ::close(fd);
    return ok;
}

// --- audio ---------------------------------------------------------------------

double Audio::toneShare(double hz, int fromMs, int toMs) const {
    // Times become sample indexes clamped to the recording: at 8000 Hz, 100 ms is sample 800. The
    // product is taken in 64 bits because 60000 ms at 48000 Hz is 2880000000, more than an int
    // holds. Clamping `to` from below by `from` makes a reversed window empty.
    const qsizetype from = qBound<qsizetype>(0, qint64(fromMs) * rate / 1000, samples.size());
    const qsizetype to = qBound<qsizetype>(from, qint64(toMs) * rate / 1000, samples.size());
    if (to - from < 64 || !rate) return 0;
    // Goertzel: the power at `hz` against the energy, summed over blocks of 50 ms.
    // A jitter buffer that stretches or drops a few milliseconds under load shifts
    // the tone's phase; taken over the whole window at once, two halves out of
    // phase would cancel and a clean tone would read as half of it.
    const qsizetype block = std::max<qsizetype>(64, rate / 20);
    // Blocks of 50 ms are 400 samples at 8000 Hz and 2400 at 48000 Hz.
    const double coeff = 2 * std::cos(2 * M_PI * hz / rate);
    double power = 0, energy = 0;
    for (qsizetype start = from; start < to; start += block) {
        const qsizetype end = std::min(to, start + block);
        if (end - start < 64 && start != from) break;  // a short tail adds noise only
        double s1 = 0, s2 = 0, e = 0;
        for (qsizetype i = start; i < end; ++i) {
            const double x = samples[i];
            const double s = x + coeff * s1 - s2;
            s2 = s1;
            s1 = s;
            e += x * x;
        }
        // The scaling makes a pure tone read 1. With amplitude 1000 over 400 samples the squared
        // magnitude is (1000 * 200)^2 = 4e10, doubled 8e10; the energy side is 400 * (400 *
        // 500000) = 8e10 too. Two equally loud tones read about 0.5 each. Silent blocks add to
        // neither sum, so a pause within the window does not lower the share.
        power += 2 * (s1 * s1 + s2 * s2 - coeff * s1 * s2);
        energy += double(end - start) * e;
    }
    // Pure silence has no energy to divide by and counts as no tone. The cap is needed because a
    // block without whole cycles can come out slightly above 1.
    if (energy <= 0) return 0;
    return std::min(1.0, power / energy);
}

// In raw 16-bit sample units: a sine of amplitude 10000 gives about 7071. An empty window gives 0.
double Audio::rms(int fromMs, int toMs) const {
    const qsizetype from = qBound<qsizetype>(0, qint64(fromMs) * rate / 1000, samples.size());
    const qsizetype to = qBound<qsizetype>(from, qint64(toMs) * rate / 1000, samples.size());
    if (to <= from) return 0;
    double sum = 0;
    for (qsizetype i = from; i < to; ++i) sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(to - from));
}

// Slides a 10 ms window in steps of 1 ms. Loudness is tested first, which spares the tone analysis
// in silence. After silence, a window filled to a third by the tone has a share of about 0.33, so
// a loud tone can be reported up to about 7 ms before it starts. The window needs 64 samples for
// toneShare(), hence a rate of at least 6400. Returns -1 when nothing matches.
int Audio::onsetMs(double hz, int fromMs) const {
    for (int at = std::max(0, fromMs); at + 10 <= durationMs(); ++at)
        if (rms(at, at + 10) > 1000 && toneShare(hz, at, at + 10) > 0.3) return at;
    return -1;
}

// Walks the RIFF chunks and takes the first channel as 16-bit samples. The format chunk must come
// before the data, or the defaults are used. A file that cannot be opened or is not RIFF gives an
// Audio without samples.
Audio Audio::readWav(const QString& path) {
    Audio audio;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return audio;
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || !bytes.startsWith("RIFF")) return audio;
    int channels = 1;
    // The first chunk follows "RIFF", a 4-byte size and a 4-byte form type.
    qsizetype at = 12;
    while (at + 8 <= bytes.size()) {
        const QByteArray id = bytes.mid(at, 4);
        quint32 size = 0;
        // Copied bytewise because a chunk may start at any address; WAV numbers are little-endian,
        // as on the hosts this runs on.
        std::memcpy(&size, bytes.constData() + at + 4, 4);
        const qsizetype body = at + 8;
        if (id == "fmt " && body + 16 <= bytes.size()) {
            quint16 ch = 0;
            quint32 rate = 0;
            std::memcpy(&ch, bytes.constData() + body + 2, 2);
            std::memcpy(&rate, bytes.constData() + body + 4, 4);
            channels = std::max<int>(1, ch);
            audio.rate = int(rate);
        } else if (id == "data") {
            // A recording cut short keeps its header's size at 0: take what is there.
            const qsizetype end =
                size && body + qsizetype(size) <= bytes.size() ? body + size : bytes.size();
            const qint16* data = reinterpret_cast<const qint16*>(bytes.constData() + body);
            // A frame holds one sample per channel: 3200 bytes of stereo are 800 frames, and the
            // loop below reads data[0], data[2] and so on.
            const qsizetype frames = (end - body) / 2 / channels;
            audio.samples.resize(frames);
            for (qsizetype i = 0; i < frames; ++i) audio.samples[i] = data[i * channels];
            break;
        }
        // Chunks are padded to an even length, so a body of 19 bytes takes up 20.
        at = body + size + (size & 1);
        if (size == 0 && id != "data") break;
    }
    return audio;
}

// The file has no header, so the caller must know the rate. Samples are read in the host's byte
// order and an odd last byte is ignored.
Audio Audio::readRaw(const QString& path, int rate) {
    Audio audio;
    audio.rate = rate;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return audio;
    const QByteArray bytes = file.readAll();
    audio.samples.resize(bytes.size() / 2);
    if (!audio.samples.isEmpty())
        std::memcpy(audio.samples.data(), bytes.constData(), size_t(audio.samples.size()) * 2);
    return audio;
}

// --- peers ---------------------------------------------------------------------

SipPeer::SipPeer(Options options, QString dir, quint16 sipPort, quint16 ctrlPort,
                 quint16 registrarPort)
    : _options(std::move(options)),
      _dir(std::move(dir)),
      _sipPort(sipPort),
      _ctrlPort(ctrlPort),
      _registrarPort(registrarPort) {
    // The signal is also emitted inside waitForReadyRead(), so the wait loops fill the lists even
    // without a running event loop.
    QObject::connect(&_ctrl, &QTcpSocket::readyRead, [this] { _read(); });
}

SipPeer::~SipPeer() { stop(); }

QString SipPeer::uri() const { return QStringLiteral("sip:%1@127.0.0.1").arg(_options.user); }

// Returns true once baresip is registered. The files must be written before the launch, since
// baresip reads them at its start. The time limit covers the control connection and the
// registration together and starts after the process is up.
bool SipPeer::start(int timeoutMs) {
    QDir().mkpath(_dir + QStringLiteral("/heard"));
    // The peer speaks a sine tone of toneHz instead of a microphone, and the sndfile module
    // records its calls under heard/, where lastHeard() looks.
    const QString config = QStringLiteral(
                               "poll_method epoll\n"
                               "sip_listen 127.0.0.1:%1\n"
                               "net_interface 127.0.0.1\n"
                               "audio_player aubridge,nil\n"
                               "audio_alert aubridge,nil\n"
                               "audio_source ausine,%2\n"
                               "module_path /usr/lib/baresip/modules\n"
                               "module opus.so\nmodule g711.so\nmodule ausine.so\n"
                               "module aubridge.so\nmodule sndfile.so\nmodule srtp.so\n"
                               "module_app account.so\nmodule_app menu.so\nmodule_app ctrl_tcp.so\n"
                               "ctrl_tcp_listen 127.0.0.1:%3\n"
                               "snd_path %4/heard\n")
                               .arg(_sipPort)
                               .arg(_options.toneHz)
                               .arg(_ctrlPort)
                               .arg(_dir);
    // arg() with two strings fills %1 and %2 in one pass, then the port goes to the lowest marker
    // left. A user name or password must therefore not contain a percent sign followed by a digit.
    QString account = QStringLiteral(
                          "<sip:%1@127.0.0.1;transport=tls>;auth_user=%1;auth_pass=%2;"
                          "outbound=\"sip:127.0.0.1:%3;transport=tls\";regint=600")
                          .arg(_options.user, _options.password)
                          .arg(_registrarPort);
    account += _options.autoAnswer ? QStringLiteral(";answermode=auto")
                                   : QStringLiteral(";answermode=manual");
    if (_options.srtp) account += QStringLiteral(";mediaenc=srtp-mand");
    if (!writeFile(_dir + QStringLiteral("/config"), config.toUtf8()) ||
        !writeFile(_dir + QStringLiteral("/accounts"), account.toUtf8() + '\n'))
        return false;
    _process = std::make_unique<QProcess>();
    _process->setProcessChannelMode(QProcess::MergedChannels);
    _process->setStandardOutputFile(_dir + QStringLiteral("/baresip.log"));
    _process->start(QStringLiteral("baresip"), {QStringLiteral("-f"), _dir});
    if (!_process->waitForStarted(2000)) return false;
    QDeadlineTimer deadline(timeoutMs);
    // The control port opens some time after the process starts. A refused attempt is aborted so
    // the socket can connect anew.
    while (!deadline.hasExpired() && _ctrl.state() != QAbstractSocket::ConnectedState) {
        _ctrl.connectToHost(QStringLiteral("127.0.0.1"), _ctrlPort);
        if (_ctrl.waitForConnected(100)) break;
        _ctrl.abort();
        QThread::msleep(20);
    }
    // The registration can be answered before the control socket is up: then
    // only the registration info tells (its status may be coloured).
    while (!deadline.hasExpired()) {
        if (waitEvent(QStringLiteral("REGISTER_OK"), 100)) return true;
        // Cleared so that an answer to an earlier command cannot be taken for this one.
        _responses.clear();
        command(QStringLiteral("reginfo"));
        QDeadlineTimer answer(300);
        while (_responses.isEmpty() && !answer.hasExpired()) {
            _ctrl.waitForReadyRead(10);
            pump(5);
        }
        for (const QString& r : std::as_const(_responses))
            if (r.contains(QLatin1String("OK"))) return true;
    }
    return false;
}

// The gathered events stay readable afterwards, while command() returns false because the control
// socket is closed.
void SipPeer::stop() {
    _ctrl.abort();
    // baresip can take long to quit with a transaction pending: a short grace only.
    stopProcess(_process.get(), 500);
    _process.reset();
}

// Sends one netstring: reginfo as the first command has a 34-byte body and goes out as "34:", the
// JSON and a comma. True means that the bytes were handed on, not that baresip has acted; its
// answer arrives later through _read().
bool SipPeer::command(const QString& name, const QString& params) {
    if (_ctrl.state() != QAbstractSocket::ConnectedState) return false;
    QJsonObject json{{QStringLiteral("command"), name},
                     {QStringLiteral("token"), QStringLiteral("t%1").arg(++_token)}};
    if (!params.isEmpty()) json.insert(QStringLiteral("params"), params);
    const QByteArray body = QJsonDocument(json).toJson(QJsonDocument::Compact);
    _ctrl.write(QByteArray::number(body.size()) + ':' + body + ',');
    // flush() also returns false when there was nothing left to write, so an empty queue counts as
    // sent.
    return _ctrl.flush() || _ctrl.bytesToWrite() == 0;
}

// TCP may split or join messages, so incomplete input stays in _buffer for the next call and the
// loop takes as many whole messages as there are.
void SipPeer::_read() {
    _buffer += _ctrl.readAll();
    // Netstrings: LEN ":" JSON ",".
    for (;;) {
        const qsizetype colon = _buffer.indexOf(':');
        if (colon <= 0) return;
        bool ok = false;
        const qsizetype len = _buffer.left(colon).toLongLong(&ok);
        // After a bad length the start of the next message cannot be found, so everything buffered
        // is dropped.
        if (!ok || len < 0 || len > 1 << 20) {
            _buffer.clear();
            return;
        }
        // Digits, colon, body and comma must all be there: "5:hello," has its colon at index 1 and
        // needs 1 + 1 + 5 + 1 = 8 bytes.
        if (_buffer.size() < colon + 1 + len + 1) return;
        const QJsonDocument doc = QJsonDocument::fromJson(_buffer.mid(colon + 1, len));
        _buffer.remove(0, colon + 1 + len + 1);
        if (!doc.isObject()) continue;
        if (doc.object().value(QStringLiteral("event")).toBool())
            _events.append(doc.object());
        else if (doc.object().value(QStringLiteral("response")).toBool())
            _responses.append(doc.object().value(QStringLiteral("data")).toString());
    }
}

// Events are never removed here, so one from an earlier call still counts. To tell a second
// occurrence from the first, count the entries of eventParams() or eventTypes().
bool SipPeer::sawEvent(const QString& type) const {
    for (const QJsonObject& e : _events)
        if (e.value(QStringLiteral("type")).toString() == type) return true;
    return false;
}

QByteArray SipPeer::logTail(int bytes) const {
    QFile log(_dir + QStringLiteral("/baresip.log"));
    return log.open(QIODevice::ReadOnly) ? log.readAll().right(bytes) : QByteArray();
}

// One entry per event of the type, in order of arrival, empty where the event had no param.
QStringList SipPeer::eventParams(const QString& type) const {
    QStringList params;
    for (const QJsonObject& e : _events)
        if (e.value(QStringLiteral("type")).toString() == type)
            params.append(e.value(QStringLiteral("param")).toString());
    return params;
}

QStringList SipPeer::eventTypes() const {
    QStringList types;
    for (const QJsonObject& e : _events) types.append(e.value(QStringLiteral("type")).toString());
    return types;
}

// Checks the list before the clock: an event already seen returns at once, and a timeout of 0 is a
// single look.
bool SipPeer::waitEvent(const QString& type, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!sawEvent(type)) {
        if (deadline.hasExpired()) return false;
        if (_ctrl.state() == QAbstractSocket::ConnectedState) _ctrl.waitForReadyRead(10);
        pump(10);
    }
    return true;
}

// Sorted by time with the newest first. The "-dec" recordings hold the sound the peer decoded,
// that is, what the other side sent. With none there the result is empty.
Audio SipPeer::lastHeard() const {
    const QFileInfoList files =
        QDir(_dir + QStringLiteral("/heard"))
            .entryInfoList({QStringLiteral("*-dec.wav")}, QDir::Files, QDir::Time);
    return files.isEmpty() ? Audio{} : Audio::readWav(files.first().absoluteFilePath());
}

// --- the switchboard --------------------------------------------------------------

SipWorld::SipWorld(const TestCa* foreignCa) : _foreign(foreignCa) {
    // PELM_KEEP_SIP_WORLD=1 keeps the world's folder (configurations, logs, recordings).
    _dir.setAutoRemove(qEnvironmentVariableIntValue("PELM_KEEP_SIP_WORLD") == 0);
}

SipWorld::~SipWorld() { stop(); }

// Gives a sentence naming the first tool found missing, or an empty string. The module folder is
// the one for 64-bit x86 that the configuration in start() also uses.
QString SipWorld::missingTools() {
    for (const char* tool : {"kamailio", "baresip"})
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
            return QStringLiteral("%1 is not installed (scripts/install-deps)")
                .arg(QLatin1String(tool));
    if (!QFile::exists(QStringLiteral("/usr/lib/x86_64-linux-gnu/kamailio/modules/tls.so")))
        return QStringLiteral("kamailio-tls-modules is not installed (scripts/install-deps)");
    return {};
}

bool SipWorld::start(int timeoutMs) {
    // A foreign authority makes the switchboard show a certificate that TestCa::instance() did not
    // issue. The pointer is kept without ownership, so that object must live until here.
    const TestCa& shown = _foreign ? *_foreign : TestCa::instance();
    const QString dir = _dir.path();
    if (!writeFile(dir + QStringLiteral("/server.pem"), shown.serverCertificate().toPem()) ||
        !writeFile(dir + QStringLiteral("/server.key"), shown.serverKey().toPem()))
        return false;
    _accounts.push_back({agentUser(), agentPassword()});
    _accounts.push_back({QStringLiteral("bob"), QStringLiteral("Bob-Peer!2291")});
    _accounts.push_back({QStringLiteral("carol"), QStringLiteral("Carol-Peer!7730")});
    _accounts.push_back({QStringLiteral("2001"), QStringLiteral("Ext-2001!5512")});
    // Becomes one configuration line per account. A user without a line keeps an empty $var(pw)
    // and is challenged again instead of registered.
    QString passwords;
    for (const SipPeer::Options& a : _accounts)
        passwords +=
            QStringLiteral("    if ($au == \"%1\") $var(pw) = \"%2\";\n").arg(a.user, a.password);
    // An INVITE for 9701 ends at the "^97" line without a reply, re-INVITEs too, since that test
    // comes before the one for in-call requests. 9123 goes over UDP to the scripted peer, and 2001
    // is looked up among the registered contacts. record_route() and the contact aliases keep
    // later requests of a call on this path and on the connections already open. The arg() calls
    // fill the lowest marker left, so their order follows the numbers, not the text.
    const QString cfg = QStringLiteral(R"cfg(#!KAMAILIO
debug=2
log_stderror=yes
children=2
tcp_children=2
enable_tls=yes
listen=tls:127.0.0.1:%1
listen=udp:127.0.0.1:%4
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
modparam("tls", "certificate", "%2/server.pem")
modparam("tls", "private_key", "%2/server.key")
modparam("tls", "verify_certificate", 0)
modparam("tls", "require_certificate", 0)
modparam("tls", "tls_method", "TLSv1.2+")
modparam("registrar", "max_expires", 3600)
modparam("tm", "fr_timer", 3000)
modparam("nathelper", "received_avp", "$avp(RECEIVED)")
modparam("registrar", "received_avp", "$avp(RECEIVED)")
request_route {
  if (!mf_process_maxfwd_header("10")) { sl_send_reply("483", "Too Many Hops"); exit; }
  force_rport();
  if (is_method("INVITE") && !has_totag()) xlog("L_INFO", "INVITE route [$hdr(Route)]\n");
  if (is_method("INVITE") && $rU =~ "^97") exit;
  if (is_method("REGISTER")) {
    xlog("L_INFO", "REGISTER seen [$tls_peer_server_name] [$ct]\n");
    $var(pw) = "";
%3    if ($var(pw) == "" || !pv_www_authenticate("$td", "$var(pw)", "0")) { www_challenge("$td", "0"); exit; }
    fix_nated_register();
    if (!save("location")) sl_reply_error();
    exit;
  }
  if (has_totag()) {
    if (loose_route()) { handle_ruri_alias(); route(RELAY); exit; }
    if (is_method("ACK")) { if (t_check_trans()) { route(RELAY); } exit; }
    sl_send_reply("404", "Not here"); exit;
  }
  if (is_method("CANCEL")) { if (t_check_trans()) route(RELAY); exit; }
  t_check_trans();
  remove_hf("Route");
  if (is_method("INVITE")) { record_route(); add_contact_alias(); t_on_reply("REPLY"); }
  if ($rU =~ "^9[0-9]*$") { $du = "sip:127.0.0.1:%5"; route(RELAY); }
  if (!lookup("location")) { sl_send_reply("404", "Not Found"); exit; }
  if (is_method("INVITE")) xlog("L_INFO", "INVITE to the agent at $TV(Sn)\n");
  route(RELAY);
}
route[RELAY] { if (!t_relay()) sl_reply_error(); exit; }
onreply_route[REPLY] { if (status =~ "[12][0-9][0-9]") add_contact_alias(); }
)cfg")
                            .arg(port())
                            .arg(dir, passwords)
                            .arg(udpPort())
                            .arg(scriptedPeerPort());
    if (!writeFile(dir + QStringLiteral("/kamailio.cfg"), cfg.toUtf8())) return false;
    _process = std::make_unique<QProcess>();
    _process->setProcessChannelMode(QProcess::MergedChannels);
    _process->setStandardOutputFile(dir + QStringLiteral("/kamailio.log"));
    // -DD keeps kamailio in the foreground as our child, and -E sends its log to standard error,
    // which the merged channels write to kamailio.log.
    _process->start(
        QStringLiteral("kamailio"),
        {QStringLiteral("-f"), dir + QStringLiteral("/kamailio.cfg"), QStringLiteral("-DD"),
         QStringLiteral("-E"), QStringLiteral("-P"), dir + QStringLiteral("/kamailio.pid")});
    if (!_process->waitForStarted(2000)) return false;
    // A started process may not be listening yet; only an open TLS port counts as up.
    return waitForPort(port(), timeoutMs);
}

// Needs an earlier start(), whose process object and configuration file it uses again.
// Registrations are held in kamailio's memory and are lost, so clients must register anew. The log
// file starts again from empty. The calling thread sleeps through downMs and handles no events
// meanwhile.
bool SipWorld::restartSwitchboard(int downMs) {
    stopProcess(_process.get(), 2000);
    QThread::msleep(ulong(std::max(0, downMs)));
    _process->start(QStringLiteral("kamailio"),
                    {QStringLiteral("-f"), _dir.path() + QStringLiteral("/kamailio.cfg"),
                     QStringLiteral("-DD"), QStringLiteral("-E"), QStringLiteral("-P"),
                     _dir.path() + QStringLiteral("/kamailio.pid")});
    return _process->waitForStarted(2000) && waitForPort(port(), 3000);
}

// Peers stop while the switchboard is still up. Pointers handed out by addPeer() are invalid from
// here on.
void SipWorld::stop() {
    for (auto& peer : _peers) peer->stop();
    _peers.clear();
    stopProcess(_process.get(), 2000);
    _process.reset();
}

// Starts a peer and returns it once registered, or null. The world keeps ownership. Without a
// password in `options`, the one of the account with that user name is filled in. The folder is
// named after the user, so peers running together need different users.
SipPeer* SipWorld::addPeer(SipPeer::Options options, int timeoutMs) {
    for (const SipPeer::Options& a : _accounts)
        if (a.user == options.user && options.password.isEmpty()) options.password = a.password;
    // Peer 0 gets SIP port 5080 and control port 4444, peer 1 gets 5082 and 4445. The step of two
    // leaves room for baresip's TLS port, one above the SIP port. A peer that failed is not in the
    // list, so the next one takes over its numbers.
    const int n = int(_peers.size());
    auto peer =
        std::make_unique<SipPeer>(options, _dir.path() + QStringLiteral("/peer-") + options.user,
                                  quint16(5080 + 2 * n), quint16(4444 + n), port());
    if (!peer->start(timeoutMs)) {
        peer->stop();
        QFile log(_dir.path() + QStringLiteral("/peer-") + options.user +
                  QStringLiteral("/baresip.log"));
        if (log.open(QIODevice::ReadOnly))
            qWarning("baresip did not register: %s", log.readAll().right(1500).constData());
        return nullptr;
    }
    _peers.push_back(std::move(peer));
    return _peers.back().get();
}

QByteArray SipWorld::log() const {
    QFile file(_dir.path() + QStringLiteral("/kamailio.log"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Counts the lines that the REGISTER branch logs, so its text must stay the same and debug must
// let L_INFO through. The line is written before the password check: a registration that is
// challenged and then repeated with credentials counts as two.
int SipWorld::registersSeen() const { return int(log().count("REGISTER seen")); }

}  // namespace testing
