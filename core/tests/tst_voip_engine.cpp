// The VoIP engine process on the wire, driven over its own socket (the app's
// channel, nothing above it) against a real switchboard (kamailio on TLS) and
// scripted far ends (SIPp behind it on UDP), all in a private network of this
// test process. The far end's media is this test's own UDP socket: what the
// engine sends there (payload type, codec, tone) is read off the wire, and
// what it sends back is what the engine hears.
#include <signal.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QProcess>
#include <QSslConfiguration>
#include <QSslServer>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>
#include <QtTest>
#include <cmath>

#include "core/services/p2p/sip/voip_engine_process.h"
#include "testing/scripted_sip_peer.h"
#include "testing/sip_world.h"
#include "testing/test_ca.h"
#include "testing/tools.h"
#include "testing/world_files.h"

using namespace core;

namespace {

// Why the private network could not be entered, empty when it could. initMain fills it before any
// test object exists, which is why it is a global, and initTestCase turns it into a skip.
QString g_networkProblem;
// Given to the engine as the tone its microphone plays and looked for again in the received audio.
// It differs from the 600 Hz the far end streams and the 425 Hz of the ring-back, so the three
// cannot be mistaken for one another.
constexpr int engineToneHz = 1000;
// Written into the far ends' session descriptions and bound by MediaPeer. The two must agree, or
// the engine's media goes to a port that nobody reads.
constexpr quint16 mediaPort = 40000;
// Two above the first port, since the port after an RTP port is by convention left to RTCP.
constexpr quint16 movedMediaPort = 40002;

// --- G.711, to read the engine's audio off the wire ----------------------------

qint16 fromMuLaw(quint8 u) {
    // µ-law bytes travel with all bits inverted. 0xFF becomes 0 and decodes to 0; 0x00 becomes
    // 0xFF and decodes to -32124.
    u = ~u;
    // The low four bits are the step within a segment, bits 4 to 6 the segment. The bias 0x84 is
    // added before the shift and taken off after it, as toMuLaw adds it before encoding.
    const int t = ((u & 0x0f) << 3) + 0x84;
    const int v = (t << ((u & 0x70) >> 4)) - 0x84;
    return qint16((u & 0x80) ? -v : v);
}

qint16 fromALaw(quint8 a) {
    // A-law bytes travel with every other bit inverted. 0xD5 becomes 0x80 and decodes to 8, the
    // smallest positive value.
    a ^= 0x55;
    int t = (a & 0x0f) << 4;
    // Segments 0 and 1 have the same step size, and from segment 2 on it doubles each time. 0xAA
    // becomes 0xFF: t is 240, the segment 7, and (240 + 264) << 6 gives 32256.
    const int seg = (a & 0x70) >> 4;
    if (seg == 0)
        t += 8;
    else if (seg == 1)
        t += 0x108;
    else
        t = (t + 0x108) << (seg - 1);
    // The sign bit means the opposite of the one in µ-law: set is positive here.
    return qint16((a & 0x80) ? t : -t);
}

// The counterpart of fromMuLaw, with the loss of G.711. 8000 becomes 8132 with the bias, its top
// bit is bit 12, so exponent 5 and mantissa 15 give the byte 0xA0, which decodes to 7932.
quint8 toMuLaw(qint16 sample) {
    // Held as int so that -32768 can be negated without overflow.
    int s = sample;
    const int sign = s < 0 ? 0x80 : 0;
    if (s < 0) s = -s;
    // The clip keeps the sum with the bias within 15 bits: 32635 + 132 is 32767. A larger sum
    // would have a bit above the mask the search starts from.
    s = std::min(s, 32635) + 0x84;
    int exponent = 7;
    // Finds the highest set bit, from bit 14 for exponent 7 down to bit 7 for exponent 0. The bias
    // sets at least bit 7, so even a sample of 0 ends at exponent 0.
    for (int mask = 0x4000; !(s & mask) && exponent > 0; mask >>= 1) --exponent;
    const int mantissa = (s >> (exponent + 3)) & 0x0f;
    return quint8(~(sign | (exponent << 4) | mantissa));
}

// --- the far end's media: a UDP socket of this test -----------------------------

struct RtpPacket {
    // The initial -1 matches no packet, as types on the wire run from 0 to 127.
    int pt = -1;
    // What follows the fixed 12-byte RTP header.
    QByteArray payload;
    // Arrival time on the clock of the MediaPeer that took the packet. It may be compared only
    // with nowMs() of the same peer, not with Engine::clock.
    qint64 atMs = 0;
};

// The far end's side of the audio. It records the RTP packets that arrive and remembers where the
// last one came from, so that its own tone can be sent back there. Receiving and sending both hang
// on the event loop, so time must pass in QTest::qWait or a similar wait, not in a blocking sleep.
class MediaPeer : public QObject {
  public:
    explicit MediaPeer(quint16 port) {
        _socket.bind(QHostAddress::LocalHost, port);
        connect(&_socket, &QUdpSocket::readyRead, this, [this] {
            // Takes all that is pending, because readyRead need not come again for datagrams left
            // in the queue.
            while (_socket.hasPendingDatagrams()) {
                QHostAddress from;
                quint16 fromPort = 0;
                QByteArray d(int(_socket.pendingDatagramSize()), '\0');
                _socket.readDatagram(d.data(), d.size(), &from, &fromPort);
                // Skips what is too short for an RTP header or does not carry RTP version 2 in its
                // top two bits: 0x80 >> 6 is 2.
                if (d.size() < 12 || (quint8(d[0]) >> 6) != 2) continue;
                _engine = from;
                _enginePort = fromPort;
                // The top bit of the second byte is the marker and is masked off: 0xE5 is type 101
                // with the marker set. Packets keep their order of arrival and are not sorted by
                // sequence number.
                packets.append({quint8(d[1]) & 0x7f, d.mid(12), _clock.elapsed()});
            }
        });
        connect(&_tone, &QTimer::timeout, this, [this] { _sendTone(); });
        _clock.start();
    }
    bool isBound() const { return _socket.state() == QAbstractSocket::BoundState; }
    // Streams a µ-law sine of `hz` back to where the engine's RTP comes from.
    void startTone(int hz) {
        _hz = hz;
        // 20 ms is the time 160 samples take at 8000 Hz, the amount _sendTone puts in one packet.
        _tone.start(20);
    }
    void stopTone() { _tone.stop(); }
    qint64 nowMs() const { return _clock.elapsed(); }
    // Packets of `pt` since `fromMs`.
    QList<RtpPacket> of(int pt, qint64 fromMs = 0) const {
        QList<RtpPacket> out;
        for (const RtpPacket& p : packets)
            if (p.pt == pt && p.atMs >= fromMs) out.append(p);
        return out;
    }
    // The G.711 audio of `pt` since `fromMs`, decoded.
    testing::Audio audio(int pt, bool alaw, qint64 fromMs = 0) const {
        // Payloads are joined without regard to gaps between them. The offsets later given to
        // toneShare and rms therefore count milliseconds of received audio, not time since fromMs.
        testing::Audio a;
        a.rate = 8000;
        for (const RtpPacket& p : of(pt, fromMs))
            for (char b : p.payload)
                a.samples.append(alaw ? fromALaw(quint8(b)) : fromMuLaw(quint8(b)));
        return a;
    }
    // Grows for the life of the peer and is never cleared. Tests pick out a period by time
    // instead.
    QList<RtpPacket> packets;

  private:
    void _sendTone() {
        // Until the engine has sent a first packet there is no address to send to. The timer keeps
        // running, and the tone starts by itself once a packet has come.
        if (_engine.isNull()) return;
        // Twelve bytes of header and one µ-law byte for each of 160 samples.
        QByteArray d(12 + 160, '\0');
        // Version 2 without padding, extension or contributing sources.
        d[0] = char(0x80);
        d[1] = 0;  // PCMU
        ++_seq;
        // The header has room for 16 bits only, so the high part of the counter is dropped and the
        // number wraps as RTP expects.
        d[2] = char(_seq >> 8);
        d[3] = char(_seq);
        // Counts samples, not packets: the first packet sent has _seq 1 and timestamp 160, the
        // second 320. It is written below with the highest byte first.
        const quint32 ts = _seq * 160;
        for (int i = 0; i < 4; ++i) d[4 + i] = char(ts >> (24 - 8 * i));
        // The same source id in each packet, so the receiver sees one continuous stream.
        d[8] = 0x12, d[9] = 0x34, d[10] = 0x56, d[11] = 0x78;
        // The sample index runs on across packets, so the sine has no jump in phase at a packet
        // border, which would spread its energy away from the wanted frequency.
        for (int i = 0; i < 160; ++i)
            d[12 + i] = char(
                toMuLaw(qint16(8000 * std::sin(2 * M_PI * _hz * double(_seq * 160 + i) / 8000.0))));
        _socket.writeDatagram(d, _engine, _enginePort);
    }
    QUdpSocket _socket;
    QTimer _tone;
    QElapsedTimer _clock;
    QHostAddress _engine;
    quint16 _enginePort = 0;
    // Drives the sequence number, the timestamp and the phase of the sine, so the three stay in
    // step.
    quint32 _seq = 0;
    int _hz = 600;
};

// A name server on loopback: answers every A question with 127.0.0.1, or
// (stalled) never answers at all.
class FakeDns : public QObject {
  public:
    // Has to be bound before an engine that is told to use it starts asking.
    FakeDns(quint16 port, bool stalled) : _stalled(stalled) {
        _socket.bind(QHostAddress::LocalHost, port);
        connect(&_socket, &QUdpSocket::readyRead, this, [this] { _read(); });
    }
    // Counted in the stalled case as well. It proves that the engine asked this server and did not
    // get the name from elsewhere.
    int questions = 0;

  private:
    void _read() {
        while (_socket.hasPendingDatagrams()) {
            QHostAddress from;
            quint16 port = 0;
            QByteArray q(int(_socket.pendingDatagramSize()), '\0');
            _socket.readDatagram(q.data(), q.size(), &from, &port);
            ++questions;
            // 17 bytes is the least a question can take: 12 of header, 1 for an empty name, 4 for
            // type and class.
            if (_stalled || q.size() < 17) continue;
            // Steps from label to label by the length byte until the zero that ends the name. For
            // "localhost" the walk goes from 12 to 22, so the question ends at 27.
            int at = 12;
            while (at < q.size() && q[at]) at += 1 + quint8(q[at]);
            const int end = at + 5;  // the name's end, type and class
            if (end > q.size()) continue;
            // Type 1 is an IPv4 address. Other types, such as the one for IPv6, get a reply
            // without records, which tells the asker that there is nothing to wait for.
            const bool typeA = quint8(q[at + 1]) == 0 && quint8(q[at + 2]) == 1;
            // Keeps the id and the question, by which the asker matches the reply, and drops
            // whatever the query carried after them.
            QByteArray a = q.left(end);
            a[2] = char(0x81), a[3] = char(0x80);  // an answer, recursion available
            a[6] = 0, a[7] = char(typeA ? 1 : 0);  // answers
            // Clears the counts of the two remaining sections. The query may have announced an
            // extra record there, which the cut above has removed.
            a[8] = a[9] = a[10] = a[11] = 0;
            if (typeA) a += QByteArray::fromHex("c00c000100010000003c00047f000001");
            _socket.writeDatagram(a, from, port);
        }
    }
    QUdpSocket _socket;
    bool _stalled;
};

// A registrar on TLS that writes its own answers and takes no part in
// outbound: every REGISTER gets a plain 200 granting `grantSeconds`; CRLF
// keep-alive pings are counted and never answered. After the first REGISTER
// it can answer late (`laterAnswerMs`) or not at all (`silentAfterFirst`),
// its connection left open.
class RawRegistrar : public QObject {
  public:
    // Without a clock the arrival times are not recorded and registerAtMs stays empty; the count
    // in registers works either way.
    explicit RawRegistrar(quint16 port, const QElapsedTimer* clock = nullptr) : _clock(clock) {
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        tls.setLocalCertificate(testing::TestCa::instance().serverCertificate());
        tls.setPrivateKey(testing::TestCa::instance().serverKey());
        // No certificate is asked of the client. The client still checks this server's certificate
        // against its own trust.
        tls.setPeerVerifyMode(QSslSocket::VerifyNone);
        _server.setSslConfiguration(tls);
        _server.listen(QHostAddress::LocalHost, port);
        // QSslServer queues a connection once the TLS handshake is done, so the sockets taken here
        // already carry decrypted data.
        connect(&_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* socket = _server.nextPendingConnection()) {
                // Puts the socket's life in the hands of this object rather than of the server
                // member that made it.
                socket->setParent(this);
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { _read(socket); });
            }
        });
    }
    int pings = 0;
    int registers = 0;
    int unregisters = 0;  // REGISTERs with expiry 0
    // The lifetime named in each answer. Tests lower it to bring the client's refresh forward.
    int grantSeconds = 600;
    int laterAnswerMs = 0;
    // Wins over laterAnswerMs: with this set, later REGISTERs are counted but get no answer at any
    // time.
    bool silentAfterFirst = false;
    QList<qint64> registerAtMs;  // on `clock`

  private:
    void _read(QTcpSocket* socket) {
        // TCP keeps no message borders, so bytes are collected until a whole header is there. One
        // read may also bring several messages, hence the loop.
        _buffer += socket->readAll();
        for (;;) {
            // Has to be tested before the search for the header's end. The ping is the same four
            // bytes, and would otherwise be taken for a request with an empty header.
            if (_buffer.startsWith("\r\n\r\n")) {
                ++pings;
                _buffer.remove(0, 4);
                continue;
            }
            const qsizetype end = _buffer.indexOf("\r\n\r\n");
            // The message is incomplete. The bytes stay in the buffer and the next readyRead goes
            // on from there.
            if (end < 0) return;
            const QList<QByteArray> lines = _buffer.left(end).split('\n');
            _buffer.remove(0, end + 4);  // a REGISTER has no body
            // Other methods are dropped unanswered, already removed from the buffer.
            if (!lines.first().startsWith("REGISTER")) continue;
            ++registers;
            if (_clock) registerAtMs.append(_clock->elapsed());
            QByteArray answer = "SIP/2.0 200 OK\r\n";
            // Builds the answer from the request's own lines. Via, From, Call-ID and CSeq go back
            // as they came, because the client finds its transaction by them; the request line is
            // skipped.
            for (QByteArray line : lines.mid(1)) {
                // Splitting at LF leaves a CR at the end of each line, which would double up with
                // the one added below.
                line = line.trimmed();
                const QByteArray name = line.left(line.indexOf(':')).toLower();
                if (name == "via" || name == "from" || name == "call-id" || name == "cseq") {
                    answer += line + "\r\n";
                } else if (name == "to") {
                    // The answering side adds its own tag to To, as SIP asks for in a final
                    // answer.
                    answer += line + ";tag=reg1\r\n";
                } else if (name == "contact") {
                    // Expiry 0 takes the registration back, and the tests check that none is sent.
                    // It is read from the request's line, before the answer puts its own expiry
                    // there.
                    if (line.contains(";expires=0")) ++unregisters;
                    // Cuts after the closing bracket, so the client's contact parameters are not
                    // confirmed. "Contact: <sip:a@h>;reg-id=1" goes back as "Contact:
                    // <sip:a@h>;expires=600".
                    answer += line.left(line.indexOf('>') + 1) +
                              ";expires=" + QByteArray::number(grantSeconds) + "\r\n";
                }
            }
            answer += "Content-Length: 0\r\n\r\n";
            // The first REGISTER is answered at once whatever the settings are, so a test can set
            // the fault beforehand and still get a working registration to start from.
            if (registers == 1 || (!silentAfterFirst && laterAnswerMs == 0))
                socket->write(answer);
            else if (!silentAfterFirst)
                QTimer::singleShot(laterAnswerMs, socket,
                                   [socket, answer] { socket->write(answer); });
        }
    }
    QSslServer _server;
    QByteArray _buffer;
    const QElapsedTimer* _clock;
};

// --- the engine, over its socket ----------------------------------------------------

struct Report {
    // On Engine::clock, which is not the clock of MediaPeer.
    qint64 atMs;
    QString name;
    QJsonValue args;
};

// Runs one request and turns an exception into text. Pointer, method and arguments are taken by
// value, because the coroutine may still need them after it has been suspended. The error goes
// through a raw pointer, which holds only because Engine::call waits for the end.
QCoro::Task<> invokeInto(QPointer<VoipEngineProcess> engine, QString method, QJsonValue args,
                         QString* error) {
    try {
        // An engine already gone is not reported: the error stays empty, as after success.
        if (engine) co_await engine->invoke(method, args);
    } catch (const std::exception& e) {
        *error = QString::fromUtf8(e.what());
    }
}

// One engine process with a log of all it reports. The log is only appended to, so an index stays
// valid: a test notes the size before it acts, waits from there, and cannot be fooled by an older
// report of the same name.
class Engine {
  public:
    Engine() {
        // Connected before open(), so that reports sent right at the start are logged too.
        QObject::connect(&process, &VoipChannel::report, &process,
                         [this](const QString& name, const QJsonValue& args) {
                             reports.append({clock.elapsed(), name, args});
                         });
        clock.start();
        process.open();
    }
    // The handler above writes into the log through this object, so the channel is closed while
    // the members are still there.
    ~Engine() { process.close(); }
    // "" on success, else the engine's error.
    QString call(const QString& method, const QJsonValue& args = {}) {
        QString error;
        // Waits in an event loop, so reports and media packets keep arriving during a call. An
        // empty result means the engine took the request; its outcome, such as a connected call,
        // comes later as a report.
        QCoro::waitFor(invokeInto(&process, method, args, &error));
        return error;
    }
    // The index of the first report `name` at or after `from` (-1 on time-out).
    // `timeoutMs` is what the report takes on a quiet machine; the wait ends at the
    // report, and gives up only after three times that (ASan, other builds beside it).
    int wait(const QString& name, int from, int timeoutMs) {
        QDeadlineTimer deadline(3 * timeoutMs);
        // Looks through the log before it checks the deadline. A timeout of 0 therefore still
        // finds a report that has already come.
        for (;;) {
            for (int i = from; i < reports.size(); ++i)
                if (reports[i].name == name) return i;
            if (deadline.hasExpired()) return -1;
            QTest::qWait(5);
        }
    }
    // The log as short texts such as "on_hold_state:active"; arguments that are not strings are
    // left out. network_status is skipped, so positions here need not match indices in reports,
    // though names(i).first() is report i whenever that one is of another kind.
    QStringList names(int from = 0) const {
        QStringList out;
        for (int i = from; i < reports.size(); ++i)
            if (reports[i].name != QLatin1String("network_status"))
                out.append(reports[i].name + (reports[i].args.isString()
                                                  ? QLatin1Char(':') + reports[i].args.toString()
                                                  : QString()));
        return out;
    }
    VoipEngineProcess process;
    QList<Report> reports;
    QElapsedTimer clock;
};

}  // namespace

// One switchboard serves the whole run, while a row gets its own engine, far end and media socket.
// A typical row binds the media socket, registers the engine, starts the SIPp script, places or
// takes a call, and checks both the reports and the audio. It ends the call and asks whether the
// script ran through, which shows that the far end got the messages it waited for.
class TestVoipEngine : public QObject {
    Q_OBJECT

  public:
    // Qt Test calls this before it creates the application object, so the sockets and processes
    // the tests make later all belong to the network entered here.
    static void initMain() {
        // A failure without a reason still gets a text, because initTestCase takes an empty one to
        // mean that all is well.
        if (!testing::enterPrivateNetwork(&g_networkProblem) && g_networkProblem.isEmpty())
            g_networkProblem = QStringLiteral("no private network");
    }

  private:
    // Started once in initTestCase and shared by all rows, so its log also holds what earlier rows
    // did.
    std::unique_ptr<testing::SipWorld> _world;
    // Made by _registered() and dropped by cleanup(). Rows that need other settings or another
    // registrar use a local Engine and leave this one empty.
    std::unique_ptr<Engine> _engine;
    // Where the engine records what it plays. The directory is kept for the whole run, so
    // recordings of earlier rows stay in it.
    QTemporaryDir _heard;
    QTemporaryDir _scripts;
    int _sippRuns = 0;

    // The engine reads these by position. The expiry is a text, not a number, and an empty
    // authUser falls back to the user name.
    QJsonArray _registerArgs(const QString& user, const QString& authUser = {},
                             const QString& registrar = QStringLiteral("127.0.0.1:5061")) const {
        return QJsonArray{registrar,
                          QString(),
                          user,
                          _world->agentPassword(),
                          authUser.isEmpty() ? user : authUser,
                          user,
                          QStringLiteral("600")};
    }

    // A new engine with short bounds, registered as the agent.
    bool _registered(const QJsonObject& extra = {}) {
        _engine = std::make_unique<Engine>();
        // Short bounds keep the fault rows quick. InviteTimeout and RegisterTimeout are in
        // milliseconds, the other three in seconds.
        QJsonObject configs{{QStringLiteral("InviteTimeout"), 1500},
                            {QStringLiteral("RegisterTimeout"), 1500},
                            {QStringLiteral("RingTimeout"), 2},
                            {QStringLiteral("MediaTimeout"), 2},
                            {QStringLiteral("KeepAliveInterval"), 30}};
        // A key in `extra` replaces the default of the same name: MediaTimeout 10 takes the place
        // of 2.
        for (auto it = extra.begin(); it != extra.end(); ++it) configs.insert(it.key(), it.value());
        // Sent before the registration, so that its bounds hold for the first REGISTER as well.
        if (!_engine->call(QStringLiteral("setConfigs"), configs).isEmpty()) return false;
        if (!_engine->call(QStringLiteral("register"), _registerArgs(_world->agentUser()))
                 .isEmpty())
            return false;
        // The accepted request says nothing yet about the registrar's answer. Only this report
        // does.
        return _engine->wait(QStringLiteral("registered"), 0, 5000) >= 0;
    }

    // Each run gets a directory of its own, run-1, run-2 and so on, so a row with two far ends
    // does not mix their files. The caller still has to start the peer.
    std::unique_ptr<testing::ScriptedSipPeer> _sipp() {
        const QString dir = _scripts.path() + QStringLiteral("/run-%1").arg(++_sippRuns);
        QDir().mkpath(dir);
        return std::make_unique<testing::ScriptedSipPeer>(dir);
    }

    // QDir::Time sorts the newest first, which picks this row's recording among those left by
    // earlier ones. Empty when there is none of that kind.
    QString _heardNewest(const QString& kind) const {
        const QFileInfoList files =
            QDir(_heard.path())
                .entryInfoList({kind + QStringLiteral("-*.raw")}, QDir::Files, QDir::Time);
        return files.isEmpty() ? QString() : files.first().absoluteFilePath();
    }

  private Q_SLOTS:
    void initTestCase() {
        if (!g_networkProblem.isEmpty())
            QSKIP(qPrintable(QStringLiteral("engine world: ") + g_networkProblem));
        PELM_REQUIRE_TOOL(testing::SipWorld::missingTools().isEmpty(),
                          testing::SipWorld::missingTools());
        PELM_REQUIRE_TOOL(!QStandardPaths::findExecutable(QStringLiteral("sipp")).isEmpty(),
                          QStringLiteral("sipp is not installed (scripts/install-deps)"));
        QVERIFY(QFileInfo(VoipEngineProcess::enginePath()).isExecutable());
        // Done before the switchboard and the engines start, as both ends of the TLS connections
        // depend on the test's own authority.
        testing::TestCa::trust();
        // A child process takes over the environment at its start, so both variables must be set
        // before the first Engine is made.
        qputenv("PELM_VOIP_TONE_HZ", QByteArray::number(engineToneHz));
        qputenv("PELM_VOIP_RECORD_DIR", QFile::encodeName(_heard.path()));
        _world = std::make_unique<testing::SipWorld>();
        QVERIFY2(_world->start(), _world->log().right(2000).constData());
    }

    // A row that failed half-way leaves no call behind for the next one.
    void cleanup() {
        // The error is ignored on purpose: most rows have ended their call already, and then there
        // is nothing to end.
        if (_engine) _engine->call(QStringLiteral("endCall"));
        _engine.reset();
        QTest::qWait(300);
    }

    void cleanupTestCase() {
        // The engine goes first, while the switchboard it is registered with is still running.
        _engine.reset();
        _world.reset();
    }

    // Every field the app sends is checked before it reaches a SIP message.
    void accountFields_data() {
        // Each row spoils one field and names the word the error must contain, so a refusal for
        // another reason does not pass.
        QTest::addColumn<QJsonArray>("args");
        QTest::addColumn<QString>("error");
        const QString pw = QStringLiteral("x");
        // The same order of fields as in _registerArgs, with a fixed password.
        auto args = [&](const QString& registrar, const QString& user, const QString& auth,
                        const QString& expires = QStringLiteral("600")) {
            return QJsonArray{registrar, QString(), user, pw, auth, user, expires};
        };
        // Written into a message as it is, the line break would end the header and begin a new one
        // of the sender's choosing.
        QTest::newRow("line break in the user")
            << args(QStringLiteral("127.0.0.1:5061"), QStringLiteral("bob\r\nX-Evil: 1"), {})
            << QStringLiteral("user name");
        // The authentication user stands between quotes in the Authorization header, where another
        // quote would end it early.
        QTest::newRow("quote in the auth user")
            << args(QStringLiteral("127.0.0.1:5061"), QStringLiteral("bob"),
                    QStringLiteral("bo\"b"))
            << QStringLiteral("authentication user");
        QTest::newRow("host with a space")
            << args(QStringLiteral("pbx example.vn:5061"), QStringLiteral("bob"), {})
            << QStringLiteral("host name");
        QTest::newRow("host with a header")
            << args(QStringLiteral("pbx.vn\r\nVia: x:5061"), QStringLiteral("bob"), {})
            << QStringLiteral("host name");
        QTest::newRow("port 0") << args(QStringLiteral("127.0.0.1:0"), QStringLiteral("bob"), {})
                                << QStringLiteral("port");
        // One step beyond what a port can be: 65535 is the largest.
        QTest::newRow("port 70000")
            << args(QStringLiteral("127.0.0.1:70000"), QStringLiteral("bob"), {})
            << QStringLiteral("port");
        QTest::newRow("port with letters")
            << args(QStringLiteral("127.0.0.1:50x1"), QStringLiteral("bob"), {})
            << QStringLiteral("port");
        QTest::newRow("a 400-letter user")
            << args(QStringLiteral("127.0.0.1:5061"), QString(400, QLatin1Char('a')), {})
            << QStringLiteral("user name");
        QTest::newRow("expiry not a number")
            << args(QStringLiteral("127.0.0.1:5061"), QStringLiteral("bob"), {},
                    QStringLiteral("6;x"))
            << QStringLiteral("expiry");
    }
    void accountFields() {
        QFETCH(QJsonArray, args);
        QFETCH(QString, error);
        Engine engine;
        const QString got = engine.call(QStringLiteral("register"), args);
        QVERIFY2(got.contains(error), qPrintable(got));
        // The refused account must not lead to a registration. The engine is new, so its log holds
        // nothing from another row.
        QVERIFY(!engine.names().contains(QStringLiteral("registered")));
    }

    // A number the app sends is checked as well: too long, or with what ends a
    // URI, is refused with a clear error and nothing goes out.
    void numbers_data() {
        // Each row is refused as "not a number" by the engine itself; no far end is started.
        QTest::addColumn<QString>("number");
        QTest::newRow("400 digits") << QString(400, QLatin1Char('9'));
        QTest::newRow("line break") << QStringLiteral("9001\r\nX: y");
        // The @ would end the user part of the address and let the number name another host.
        QTest::newRow("an address") << QStringLiteral("9001@evil.example");
        QTest::newRow("a space") << QStringLiteral("90 01");
    }
    void numbers() {
        QFETCH(QString, number);
        // Registered first, so that the refusal can only be about the number and not about a
        // missing registration.
        QVERIFY(_registered());
        QCOMPARE(_engine->call(QStringLiteral("startAudioCall"), number),
                 QStringLiteral("not a number"));
    }

    // What the far end answers our offer with (direction × codec × address) →
    // the state reported and the codec on the wire: its payload type, and the
    // engine's tone decoded with that codec.
    void answers_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("reported");  // last report after connecting, or the end reason
        QTest::addColumn<int>("wirePt");        // -1: no media expected
        QTest::addColumn<QString>("codec");     // "PCMU", "PCMA", "opus"
        // Ends after the blank, so a row only adds its formats: m + "8" gives "m=audio 40000
        // RTP/AVP 8".
        const QString m = QStringLiteral("m=audio %1 RTP/AVP ").arg(mediaPort);
        QTest::newRow("PCMU") << m + QStringLiteral("0\na=rtpmap:0 PCMU/8000")
                              << QStringLiteral("call_connected") << 0 << QStringLiteral("PCMU");
        // Type 8 is A-law by definition and needs no rtpmap line.
        QTest::newRow("A-law only, bare static type")
            << m + QStringLiteral("8") << QStringLiteral("call_connected") << 8
            << QStringLiteral("PCMA");
        QTest::newRow("lower-case pcma")
            << m + QStringLiteral("8\na=rtpmap:8 pcma/8000") << QStringLiteral("call_connected")
            << 8 << QStringLiteral("PCMA");
        // 111 is a dynamic number that has a meaning only through its rtpmap line, and codec names
        // are compared without regard to case.
        QTest::newRow("upper-case OPUS")
            << m + QStringLiteral("111\na=rtpmap:111 OPUS/48000/2")
            << QStringLiteral("call_connected") << 111 << QStringLiteral("opus");
        // sendonly in the answer means that the far end will not listen, so the call connects and
        // is at once reported as held by the other side.
        QTest::newRow("far end answers sendonly")
            << m + QStringLiteral("0\na=sendonly") << QStringLiteral("on_hold_state:remote_hold")
            << -1 << QStringLiteral("PCMU");
        // Port 0 is how SDP refuses a stream. The call itself was answered, so the engine has to
        // hang up for want of media.
        QTest::newRow("port 0") << QStringLiteral("m=audio 0 RTP/AVP 0")
                                << QStringLiteral("call_disconnected:no_media") << -1 << QString();
        QTest::newRow("no common codec")
            << m + QStringLiteral("18\na=rtpmap:18 G729/8000")
            << QStringLiteral("call_disconnected:no_media") << -1 << QString();
        // The part before the bar sets the connection address of the scripted answer.
        QTest::newRow("IPv6 address only")
            << QStringLiteral("c=::1|") + m + QStringLiteral("0")
            << QStringLiteral("call_disconnected:no_media") << -1 << QString();
        QTest::newRow("no audio line")
            << QString() << QStringLiteral("call_disconnected:no_media") << -1 << QString();
        QTest::newRow("no such port (99999)")
            << QStringLiteral("m=audio 99999 RTP/AVP 0")
            << QStringLiteral("call_disconnected:no_media") << -1 << QString();
    }
    void answers() {
        QFETCH(QString, answer);
        QFETCH(QString, reported);
        QFETCH(int, wirePt);
        QFETCH(QString, codec);
        // Bound before the call is placed, so the engine's first packets are not lost.
        MediaPeer peer(mediaPort);
        QVERIFY(peer.isBound());
        QVERIFY(_registered());
        auto sipp = _sipp();
        QVERIFY(sipp->start(
            testing::calleeScenario({QStringLiteral("100"), QStringLiteral("answer:") + answer})));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        // The far end did accept the call with its 200, so the engine must both report the reason
        // and send a BYE. The script runs to its end only when that BYE arrives.
        if (reported.startsWith(QLatin1String("call_disconnected"))) {
            const int at = _engine->wait(QStringLiteral("call_disconnected"), 0, 4000);
            QVERIFY2(at >= 0, qPrintable(_engine->names().join(' ')));
            QCOMPARE(_engine->names(at).first(), reported);
            // The agent must not see a call connect that never had usable media.
            QVERIFY(!_engine->names().contains(QStringLiteral("call_connected")));
            QVERIFY2(sipp->finished(4000), sipp->errors().constData());  // a BYE came
            return;
        }
        QVERIFY2(_engine->wait(QStringLiteral("call_connected"), 0, 4000) >= 0,
                 qPrintable(_engine->names().join(' ') + QString::fromUtf8(sipp->errors())));
        // Long enough for the window checked below. At 20 ms a packet it brings about 60 packets,
        // so the demand for more than 30 leaves room for a slow start.
        QTest::qWait(1200);
        const QStringList names = _engine->names();
        // Looks at the last report, so a state that was reported and then changed again does not
        // pass.
        QVERIFY2(names.last().startsWith(reported), qPrintable(names.join(' ')));
        if (wirePt >= 0) {
            const QList<RtpPacket> sent = peer.of(wirePt);
            QVERIFY2(sent.size() > 30, qPrintable(QString::number(peer.packets.size())));
            if (codec != QLatin1String("opus")) {
                // Decoded with the codec the row names. Audio coded with the other law would come
                // out distorted and lose its share of the tone.
                const testing::Audio audio = peer.audio(wirePt, codec == QLatin1String("PCMA"));
                QVERIFY2(audio.toneShare(engineToneHz, 200, 1000) > 0.5,
                         qPrintable(QString::number(audio.toneShare(engineToneHz, 200, 1000))));
            } else {
                // Opus is not decoded here. 160 bytes is the payload of 20 ms of G.711, so another
                // size shows that the type number is not just a label on the wrong codec.
                QVERIFY(sent.last().payload.size() != 160);  // not G.711 in disguise
            }
        }
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());
    }

    // What a caller offers → ringing or a refusal, and once picked up the
    // codec on the wire and the hold state reported.
    void incomingOffers_data() {
        QTest::addColumn<QString>("offer");
        // The status the scripted caller expects in the end: 200 for a call picked up, 488 for an
        // offer refused.
        QTest::addColumn<int>("final");
        QTest::addColumn<int>("wirePt");
        QTest::addColumn<QString>("reported");
        const QString m = QStringLiteral("m=audio %1 RTP/AVP ").arg(mediaPort);
        QTest::newRow("A-law only, bare static type")
            << testing::sdpBody(m + QStringLiteral("8")) << 200 << 8 << QString();
        QTest::newRow("lower-case pcmu")
            << testing::sdpBody(m + QStringLiteral("0\na=rtpmap:0 pcmu/8000")) << 200 << 0
            << QString();
        QTest::newRow("offered on hold (sendonly)")
            << testing::sdpBody(m + QStringLiteral("0\na=sendonly")) << 200 << -1
            << QStringLiteral("on_hold_state:remote_hold");
        // 488 tells the caller that the offered media cannot be used. It must come without ringing
        // the agent.
        QTest::newRow("no common codec")
            << testing::sdpBody(m + QStringLiteral("18\na=rtpmap:18 G729/8000")) << 488 << -1
            << QString();
        QTest::newRow("IPv6 address only")
            << testing::sdpBody(m + QStringLiteral("0"), QStringLiteral("::1")) << 488 << -1
            << QString();
        // RTP/SAVP asks for encrypted media, and without a key in the offer there is nothing to
        // encrypt with.
        QTest::newRow("SRTP without a key")
            << testing::sdpBody(QStringLiteral("m=audio %1 RTP/SAVP 0").arg(mediaPort)) << 488 << -1
            << QString();
        QTest::newRow("no such port (99999)")
            << testing::sdpBody(QStringLiteral("m=audio 99999 RTP/AVP 0")) << 488 << -1
            << QString();
        // Written out by hand because neither the session nor the audio section may carry a c=
        // line, so there is no address to send to.
        QTest::newRow("no connection line")
            << QStringLiteral("v=0\no=- 1 1 IN IP4 127.0.0.1\ns=-\nt=0 0\n") + m +
                   QStringLiteral("0\n")
            << 488 << -1 << QString();
        // The transport counts only where the m= line names it. The same letters in an attribute
        // must not turn the call into a refused one.
        QTest::newRow("plain RTP that names RTP/SAVP in an attribute")
            << testing::sdpBody(m + QStringLiteral("0\na=x-note:RTP/SAVP was asked")) << 200 << 0
            << QString();
        // A connection line within the audio section is enough by itself; the session part need
        // not have one.
        QTest::newRow("connection line in the audio section only")
            << QStringLiteral("v=0\no=- 1 1 IN IP4 127.0.0.1\ns=-\nt=0 0\n") + m +
                   QStringLiteral("0\nc=IN IP4 127.0.0.1\n")
            << 200 << 0 << QString();
    }
    void incomingOffers() {
        QFETCH(QString, offer);
        QFETCH(int, final);
        QFETCH(int, wirePt);
        QFETCH(QString, reported);
        MediaPeer peer(mediaPort);
        QVERIFY(_registered());
        auto sipp = _sipp();
        // The caller sends to the switchboard's UDP port, which passes the call on to the
        // registered agent. The registration therefore has to be in place first.
        QVERIFY(sipp->start(testing::callerScenario(_world->agentUser(), offer, final),
                            QStringLiteral("127.0.0.1:%1").arg(_world->udpPort())));
        if (final != 200) {
            QVERIFY2(sipp->finished(4000), sipp->errors().constData());  // refused as expected
            // The refusal must have been given without the agent being told of a call.
            QVERIFY(!_engine->names().join(' ').contains(QLatin1String("incoming_call")));
            return;
        }
        QVERIFY(_engine->wait(QStringLiteral("incoming_call"), 0, 3000) >= 0);
        QVERIFY(_engine->call(QStringLiteral("pickUpCall"), false).isEmpty());
        const int connected = _engine->wait(QStringLiteral("call_connected"), 0, 3000);
        QVERIFY2(connected >= 0,
                 qPrintable(_engine->names().join(' ') + QString::fromUtf8(sipp->errors())));
        QTest::qWait(1000);
        // Searched from the connect report onward, so a hold state counts only if it is reported
        // once the call stands.
        if (!reported.isEmpty()) QVERIFY(_engine->names(connected).contains(reported));
        if (wirePt >= 0) {
            // Type 8 is decoded as A-law, type 0 as µ-law.
            const testing::Audio audio = peer.audio(wirePt, wirePt == 8);
            QVERIFY2(audio.toneShare(engineToneHz, 100, 700) > 0.5,
                     qPrintable(QString::number(audio.toneShare(engineToneHz, 100, 700))));
        }
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());
    }

    // What the far end offers inside the call (one re-INVITE or more) → the
    // hold states reported, in order, and where the engine's tone goes after
    // the last (none while it is held).
    void farEndOffers_data() {
        QTest::addColumn<QStringList>("offers");
        QTest::addColumn<QStringList>("reported");
        // The port at which the tone must arrive after the last offer. 0 means that the call is
        // held and the audio is not checked.
        QTest::addColumn<quint16>("toneAfter");
        const QString m = QStringLiteral("m=audio %1 RTP/AVP 0").arg(mediaPort);
        // The common hold, used alone and as the first half of the row that resumes.
        const QString hold = QStringLiteral("reinvite:") + m + QStringLiteral("\na=sendonly");
        const QStringList none;
        QTest::newRow("sendonly (music on hold)")
            << QStringList{hold} << QStringList{QStringLiteral("remote_hold")} << quint16(0);
        QTest::newRow("inactive") << QStringList{QStringLiteral("reinvite:") + m +
                                                 QStringLiteral("\na=inactive")}
                                  << QStringList{QStringLiteral("remote_hold")} << quint16(0);
        // The older way to hold a call: the direction stays, but the address becomes one nobody
        // can send to.
        QTest::newRow("null address") << QStringList{QStringLiteral("reinvite:c=0.0.0.0|") + m}
                                      << QStringList{QStringLiteral("remote_hold")} << quint16(0);
        QTest::newRow("sendonly in an UPDATE")
            << QStringList{QStringLiteral("update:") + m + QStringLiteral("\na=sendonly")}
            << QStringList{QStringLiteral("remote_hold")} << quint16(0);
        // recvonly means that the far end still listens, so the engine keeps sending and reports
        // nothing.
        QTest::newRow("recvonly is not a hold of us")
            << QStringList{QStringLiteral("reinvite:") + m + QStringLiteral("\na=recvonly")} << none
            << mediaPort;
        QTest::newRow("media moved")
            << QStringList{QStringLiteral("reinvite:m=audio %1 RTP/AVP 0").arg(movedMediaPort)}
            << none << movedMediaPort;
        QTest::newRow("refresh with the same description")
            << QStringList{QStringLiteral("reinvite:") + m} << none << mediaPort;
        // A re-INVITE without a description makes the engine write the offer in its 200, and the
        // far end answers it in the ACK. The new state can be known only after that ACK.
        QTest::newRow("delayed offer, answered sendrecv")
            << QStringList{QStringLiteral("late-reinvite:") + m} << none << mediaPort;
        QTest::newRow("delayed offer, answered sendonly")
            << QStringList{QStringLiteral("late-reinvite:") + m + QStringLiteral("\na=sendonly")}
            << QStringList{QStringLiteral("remote_hold")} << quint16(0);
        // Checks that the answer in the ACK also lifts a hold set by an ordinary offer before it.
        QTest::newRow("held, then resumed by a delayed offer")
            << QStringList{hold, QStringLiteral("late-reinvite:") + m}
            << QStringList{QStringLiteral("remote_hold"), QStringLiteral("active")} << mediaPort;
        // An offer that cannot be taken is refused, and the call goes on under the description
        // agreed before.
        QTest::newRow("an offer to port 99999 changes nothing")
            << QStringList{QStringLiteral("refuse-offer:m=audio 99999 RTP/AVP 0")} << none
            << mediaPort;
    }
    void farEndOffers() {
        QFETCH(QStringList, offers);
        QFETCH(QStringList, reported);
        QFETCH(quint16, toneAfter);
        MediaPeer peer(mediaPort);
        // Both ports are open from the start, so media is caught on whichever side it goes to
        // after the move.
        MediaPeer moved(movedMediaPort);
        // With this mode a key travels as a SIP message, which the far end's script can wait for.
        QVERIFY(_registered(QJsonObject{{QStringLiteral("DtmfMode"), QStringLiteral("info")}}));
        auto sipp = _sipp();
        // The far end waits for a key (INFO) from us, so the offer's moment is known.
        QStringList steps{QStringLiteral("answer:m=audio %1 RTP/AVP 0").arg(mediaPort),
                          QStringLiteral("info")};
        steps << offers;
        QVERIFY(sipp->start(testing::calleeScenario(steps)));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        const int connected = _engine->wait(QStringLiteral("call_connected"), 0, 4000);
        QVERIFY2(connected >= 0, qPrintable(_engine->names().join(' ')));
        QTest::qWait(300);
        // Taken before the key is sent, so the measured delay includes the key's way to the far
        // end as well as the offer's way back.
        const qint64 sentAt = _engine->clock.elapsed();
        QVERIFY(_engine->call(QStringLiteral("sendDtmf"), QStringLiteral("1")).isEmpty());
        // Collects only the hold states since the connect, in order.
        const auto holdStates = [&] {
            QStringList got;
            for (int i = connected; i < _engine->reports.size(); ++i)
                if (_engine->reports[i].name == QLatin1String("on_hold_state"))
                    got << _engine->reports[i].args.toString();
            return got;
        };
        if (!reported.isEmpty()) {
            QTRY_COMPARE_WITH_TIMEOUT(holdStates(), reported, 3000);
            // The comparison above has seen the report already, so a wait of 0 just fetches its
            // index.
            const int at = _engine->wait(QStringLiteral("on_hold_state"), connected, 0);
            qInfo(
                "far-end hold -> on_hold_state at the engine's socket: %lld ms (key sent, "
                "the far end's offer, report; target <= 200 ms)",
                _engine->reports[at].atMs - sentAt);
        }
        // Every offer has been taken (the far end's scenario waits for the BYE).
        QTest::qWait(800);
        // Compared a second time after the pause, to catch a report too many. For rows that expect
        // none, this is the actual check.
        QCOMPARE(holdStates(), reported);
        if (toneAfter) {
            // Time and audio are taken from the same peer, because each has a clock of its own.
            const MediaPeer& to = toneAfter == movedMediaPort ? moved : peer;
            const qint64 from = to.nowMs();
            QTest::qWait(600);
            const testing::Audio audio = to.audio(0, false, from);
            QVERIFY2(audio.toneShare(engineToneHz, 100, 500) > 0.5,
                     qPrintable(QString::number(audio.toneShare(engineToneHz, 100, 500))));
        }
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(5000), sipp->errors().constData());
    }

    // Faults of the switchboard or the far end → what is reported, and when.
    void faults_data() {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<QString>("reported");
        // The limit counts from the moment the fault begins, which the test slot notes separately
        // for each kind.
        QTest::addColumn<int>("withinMs");
        QTest::newRow("hold refused 488")
            << QStringLiteral("refuse-reinvite:488") << QStringLiteral("hold_refused:hold") << 2000;
        QTest::newRow("hold refused 491")
            << QStringLiteral("refuse-reinvite:491") << QStringLiteral("hold_refused:hold") << 2000;
        // The engine gives up after its InviteTimeout of 1500 ms; the rest is leeway.
        QTest::newRow("hold into a silent far end")
            << QStringLiteral("silent-reinvite") << QStringLiteral("hold_refused:hold") << 2500;
        QTest::newRow("busy") << QStringLiteral("final:486")
                              << QStringLiteral("call_disconnected:busy") << 2000;
        QTest::newRow("declined") << QStringLiteral("final:603")
                                  << QStringLiteral("call_disconnected:declined") << 2000;
        QTest::newRow("unavailable") << QStringLiteral("final:480")
                                     << QStringLiteral("call_disconnected:unavailable") << 2000;
        QTest::newRow("not found at the far end")
            << QStringLiteral("final:404") << QStringLiteral("call_disconnected:not_found") << 2000;
        QTest::newRow("silent switchboard")
            << QStringLiteral("silent") << QStringLiteral("call_disconnected:no_response") << 2500;
        // RingTimeout is 2 s here, so 3500 ms leaves 1500 ms for the call to reach the ringing
        // state and the report to come back.
        QTest::newRow("rings, nobody answers")
            << QStringLiteral("ring") << QStringLiteral("call_disconnected:no_answer") << 3500;
        QTest::newRow("far end vanishes")
            << QStringLiteral("vanish") << QStringLiteral("call_disconnected:media_timeout")
            << 4500;
        QTest::newRow("far end vanishes while it holds us")
            << QStringLiteral("vanish-held") << QStringLiteral("call_disconnected:media_timeout")
            << 7000;
        QTest::newRow("caller goes quiet after 180")
            << QStringLiteral("quiet-caller") << QStringLiteral("call_disconnected:no_answer")
            << 3500;
        QTest::newRow("switchboard restarts")
            << QStringLiteral("restart") << QStringLiteral("registered") << 6000;
    }
    void faults() {
        QFETCH(QString, fault);
        QFETCH(QString, reported);
        QFETCH(int, withinMs);
        MediaPeer peer(mediaPort);
        QVERIFY(_registered());
        const QString answer = QStringLiteral("answer:m=audio %1 RTP/AVP 0").arg(mediaPort);
        auto sipp = _sipp();
        // When the fault began, on the engine's clock. Set in each branch right at its trigger,
        // since the delay is measured from it.
        qint64 t0 = 0;
        qint64 holdAskedAt = 0;  // on the far end's clock
        // Taken after the registration, so the restart row waits for a second "registered" and not
        // for the one already in the log.
        const int from = _engine->reports.size();
        if (fault.startsWith(QLatin1String("refuse-reinvite")) ||
            fault == QLatin1String("silent-reinvite")) {
            // A far end whose contact the switchboard never reaches with an INVITE.
            const QStringList steps = fault == QLatin1String("silent-reinvite")
                                          ? QStringList{QStringLiteral("contact:9700"), answer}
                                          : QStringList{answer, fault};
            QVERIFY(sipp->start(testing::calleeScenario(steps)));
            QVERIFY(
                _engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
            QVERIFY(_engine->wait(QStringLiteral("call_connected"), from, 4000) >= 0);
            // Keeps media coming from the far end. Without it the MediaTimeout of 2 s could end
            // the call while the hold is still waiting for its answer.
            peer.startTone(600);
            QTest::qWait(300);
            t0 = _engine->clock.elapsed();
            // The same moment as t0 on the other clock, needed to cut the received audio at the
            // right place.
            holdAskedAt = peer.nowMs();
            QVERIFY(_engine->call(QStringLiteral("hold"), true).isEmpty());
        } else if (fault.startsWith(QLatin1String("final"))) {
            QVERIFY(sipp->start(
                testing::calleeScenario({QStringLiteral("100"), QStringLiteral("180"), fault})));
            t0 = _engine->clock.elapsed();
            QVERIFY(
                _engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        } else if (fault == QLatin1String("silent")) {
            // No script is started for this number, so the engine is left without an answer.
            t0 = _engine->clock.elapsed();
            QVERIFY(
                _engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9701")).isEmpty());
        } else if (fault == QLatin1String("ring")) {
            // The far end would go on ringing for 10 s, so the engine's own RingTimeout has to end
            // the attempt.
            QVERIFY(sipp->start(testing::calleeScenario(
                {QStringLiteral("100"), QStringLiteral("180"), QStringLiteral("wait:10000")})));
            t0 = _engine->clock.elapsed();
            QVERIFY(
                _engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        } else if (fault == QLatin1String("vanish")) {
            QVERIFY(sipp->start(testing::calleeScenario({answer})));
            QVERIFY(
                _engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
            QVERIFY(_engine->wait(QStringLiteral("call_connected"), from, 4000) >= 0);
            peer.startTone(600);
            // The tone first runs for a while, so the call has had real media before it stops. The
            // time counts from the stop.
            QTest::qWait(1500);
            peer.stopTone();  // and nothing more: no BYE, no RTP
            t0 = _engine->clock.elapsed();
        } else if (fault == QLatin1String("vanish-held")) {
            QVERIFY(sipp->start(testing::calleeScenario(
                {answer, QStringLiteral("reinvite:m=audio %1 RTP/AVP 0\na=sendonly").arg(mediaPort),
                 QStringLiteral("vanish")})));
            QVERIFY(
                _engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
            QVERIFY(_engine->wait(QStringLiteral("on_hold_state"), from, 4000) >= 0);
            // Once the script has ended, nobody answers the engine's requests any more. That, and
            // not missing audio alone, is what a held call can notice.
            QVERIFY(sipp->finished(2000));
            t0 = _engine->clock.elapsed();
        } else if (fault == QLatin1String("quiet-caller")) {
            // Taken before the caller starts, so the limit also covers the time until the call is
            // shown.
            t0 = _engine->clock.elapsed();
            QVERIFY(sipp->start(
                testing::callerScenario(
                    _world->agentUser(),
                    testing::sdpBody(QStringLiteral("m=audio %1 RTP/AVP 0").arg(mediaPort)), 480),
                QStringLiteral("127.0.0.1:%1").arg(_world->udpPort())));
            QVERIFY(_engine->wait(QStringLiteral("incoming_call"), from, 3000) >= 0);
        } else if (fault == QLatin1String("restart")) {
            t0 = _engine->clock.elapsed();
            QVERIFY(_world->restartSwitchboard(300));
            // The loss must be reported before the new registration counts.
            const int lost = _engine->wait(QStringLiteral("unregistered"), from, 3000);
            QVERIFY2(lost >= 0, qPrintable(_engine->names(from).join(' ')));
            qInfo("switchboard restart -> unregistered: %lld ms", _engine->reports[lost].atMs - t0);
        }
        // The part before the colon is the report's name. The whole text with its reason is
        // compared afterwards.
        const QString name = reported.section(QLatin1Char(':'), 0, 0);
        // Waits well beyond the limit, so a report that comes late fails with the time it took and
        // not merely as missing.
        const int at = _engine->wait(name, from, withinMs + 2000);
        QVERIFY2(at >= 0, qPrintable(_engine->names(from).join(' ')));
        QCOMPARE(_engine->names(at).first(), reported);
        const qint64 tookMs = _engine->reports[at].atMs - t0;
        qInfo("%s -> %s: %lld ms", qPrintable(fault), qPrintable(reported), tookMs);
        QVERIFY2(tookMs <= withinMs, qPrintable(QString::number(tookMs)));

        if (fault.startsWith(QLatin1String("refuse-reinvite")) ||
            fault == QLatin1String("silent-reinvite")) {
            // Back to where it was: reported active, the microphone open all
            // along (it waits for the answer), and a hold can be asked for again.
            const int state = _engine->wait(QStringLiteral("on_hold_state"), at, 2000);
            QVERIFY2(state >= 0, qPrintable(_engine->names(from).join(' ')));
            QCOMPARE(_engine->reports[state].args.toString(), QStringLiteral("active"));
            // The state must not have been reported as held in between, since the far end never
            // agreed.
            QVERIFY(!_engine->names(from).contains(QStringLiteral("on_hold_state:local_hold")));
            if (fault == QLatin1String("silent-reinvite")) {
                // The audio from the moment the hold was asked for. The window ends at 1000 ms,
                // within the 1500 ms the engine waits for an answer.
                const testing::Audio during = peer.audio(0, false, holdAskedAt);
                QVERIFY2(during.toneShare(engineToneHz, 100, 1000) > 0.5,
                         qPrintable(QString::number(during.toneShare(engineToneHz, 100, 1000))));
            }
            const qint64 after = peer.nowMs();
            QTest::qWait(600);
            const testing::Audio audio = peer.audio(0, false, after);
            QVERIFY2(audio.toneShare(engineToneHz, 100, 500) > 0.5,
                     qPrintable(QString::number(audio.toneShare(engineToneHz, 100, 500))));
            QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
            QVERIFY2(sipp->finished(4000), sipp->errors().constData());
        } else if (fault == QLatin1String("vanish")) {
            QVERIFY2(sipp->finished(3000), sipp->errors().constData());  // the BYE reached it
        } else if (fault == QLatin1String("quiet-caller")) {
            QVERIFY2(sipp->finished(3000), sipp->errors().constData());  // 480 reached it
        } else if (fault == QLatin1String("restart")) {
            // Calls work again on the new registration.
            auto callee = _sipp();
            QVERIFY(callee->start(testing::calleeScenario({answer})));
            QVERIFY(
                _engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
            QVERIFY(_engine->wait(QStringLiteral("call_connected"), at, 4000) >= 0);
            QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
            QVERIFY2(callee->finished(4000), callee->errors().constData());
        }
        // The engine takes the next call.
        QVERIFY(!_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("bob"))
                     .contains(QLatin1String("in progress")));
        // Ends the attempt in case it was accepted; the result does not matter.
        _engine->call(QStringLiteral("endCall"));
    }

    // Our hold taken by the far end: reported, the far end hears silence, and
    // our ACK reaches it; resumed, it hears the tone again.
    void localHold() {
        MediaPeer peer(mediaPort);
        QVERIFY(_registered());
        auto sipp = _sipp();
        // One step for the hold and one for the resume. Each goes on only when the engine's ACK
        // has come, so the check at the end covers both ACKs.
        QVERIFY(sipp->start(testing::calleeScenario(
            {QStringLiteral("answer:m=audio %1 RTP/AVP 0").arg(mediaPort),
             QStringLiteral("take-reinvite"), QStringLiteral("take-reinvite")})));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        const int connected = _engine->wait(QStringLiteral("call_connected"), 0, 4000);
        QVERIFY(connected >= 0);
        QTest::qWait(300);
        QVERIFY(_engine->call(QStringLiteral("hold"), true).isEmpty());
        const int held = _engine->wait(QStringLiteral("on_hold_state"), connected, 2000);
        QVERIFY2(held >= 0,
                 qPrintable(_engine->names().join(' ') + QString::fromUtf8(sipp->errors())));
        QCOMPARE(_engine->reports[held].args.toString(), QStringLiteral("local_hold"));
        // Lets audio that was already under way arrive before silence is measured.
        QTest::qWait(200);
        const qint64 quietFrom = peer.nowMs();
        QTest::qWait(500);
        // The far end's stream may go on during a hold, but it must then carry near silence.
        QVERIFY(peer.audio(0, false, quietFrom).rms(0, 400) < 300);
        QVERIFY(_engine->call(QStringLiteral("hold"), false).isEmpty());
        // Starts one after the report found before, which would otherwise be found again.
        const int resumed = _engine->wait(QStringLiteral("on_hold_state"), held + 1, 2000);
        QVERIFY2(resumed >= 0, qPrintable(_engine->names().join(' ')));
        QCOMPARE(_engine->reports[resumed].args.toString(), QStringLiteral("active"));
        QTest::qWait(200);
        const qint64 toneFrom = peer.nowMs();
        QTest::qWait(500);
        QVERIFY(peer.audio(0, false, toneFrom).toneShare(engineToneHz, 0, 400) > 0.5);
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());
    }

    // A far end that answers a hold (or a resume) after the InviteTimeout:
    // the agent is told it was refused at the bound; asked again meanwhile,
    // the new wish is refused (one offer at a time); the late 200 is still
    // acknowledged (the far end's script goes on only on our ACK), and the
    // call takes the answered offer on both sides: reported so, and heard so.
    // The next change then goes through.
    void lateHoldAnswer_data() {
        // False asks for a hold on a running call; true first sets a hold in the normal way and
        // then asks for its end.
        QTest::addColumn<bool>("resume");
        QTest::newRow("hold answered late") << false;
        QTest::newRow("resume answered late") << true;
    }
    void lateHoldAnswer() {
        QFETCH(bool, resume);
        MediaPeer peer(mediaPort);
        // A held call asks the far end whether it is there once every
        // MediaTimeout; this far end answers nothing while it waits.
        QVERIFY(_registered(QJsonObject{{QStringLiteral("MediaTimeout"), 10}}));
        const QString m = QStringLiteral("m=audio %1 RTP/AVP 0").arg(mediaPort);
        // For a resume the far end first takes an ordinary hold. The slow step answers after 3000
        // ms, twice the InviteTimeout, and the last step takes the change that follows.
        QStringList steps{QStringLiteral("answer:") + m};
        if (resume) steps << QStringLiteral("take-reinvite");
        // The answer to a hold is recvonly, which fits an offer to send only. The answer to a
        // resume names no direction, which means both ways.
        steps << QStringLiteral("slow-reinvite:3000|") + m +
                     (resume ? QString() : QStringLiteral("\na=recvonly"))
              << QStringLiteral("take-reinvite");
        auto sipp = _sipp();
        QVERIFY(sipp->start(testing::calleeScenario(steps)));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        QVERIFY(_engine->wait(QStringLiteral("call_connected"), 0, 4000) >= 0);
        peer.startTone(600);
        QTest::qWait(300);
        if (resume) {
            const int before = _engine->reports.size();
            QVERIFY(_engine->call(QStringLiteral("hold"), true).isEmpty());
            QVERIFY2(_engine->wait(QStringLiteral("on_hold_state"), before, 2000) >= 0,
                     qPrintable(_engine->names().join(' ')));
        }
        // The three texts depend on the direction: what was asked for, the state to fall back to,
        // and the state once the late answer counts.
        const QString wish = resume ? QStringLiteral("resume") : QStringLiteral("hold");
        const QString was = resume ? QStringLiteral("on_hold_state:local_hold")
                                   : QStringLiteral("on_hold_state:active");
        const QString taken = resume ? QStringLiteral("on_hold_state:active")
                                     : QStringLiteral("on_hold_state:local_hold");
        const int from = _engine->reports.size();
        const qint64 t0 = _engine->clock.elapsed();
        // The argument is the wanted hold state, so asking for a resume passes false.
        QVERIFY(_engine->call(QStringLiteral("hold"), !resume).isEmpty());
        const int refused = _engine->wait(QStringLiteral("hold_refused"), from, 1500);
        QVERIFY2(refused >= 0, qPrintable(_engine->names(from).join(' ')));
        qInfo("%s unanswered -> hold_refused: %lld ms", qPrintable(wish),
              _engine->reports[refused].atMs - t0);
        // The first offer is still open at the far end, and SIP allows one at a time. This wish
        // fails at once, without a second message on the wire.
        QCOMPARE(_engine->call(QStringLiteral("hold"), !resume),
                 QStringLiteral("a hold change is in progress"));
        // For a hold the log reads: refused, active, refused, active, local_hold. The first pair
        // comes at the time limit, the second from the wish made meanwhile, and the last entry
        // from the late answer.
        const QStringList told{"hold_refused:" + wish, was, "hold_refused:" + wish, was, taken};
        QTRY_COMPARE_WITH_TIMEOUT(_engine->names(from), told, 6000);
        const qint64 takenAtMs = _engine->reports.last().atMs;
        qInfo("late answer to the %s taken after %lld ms", qPrintable(wish), takenAtMs - t0);
        // The far end answers after 3000 ms. Anything much earlier could not come from that
        // answer; the 200 ms are leeway.
        QVERIFY(takenAtMs - t0 >= 2800);
        // What the far end hears follows what both sides now hold.
        QTest::qWait(300);
        const qint64 heardFrom = peer.nowMs();
        QTest::qWait(500);
        const testing::Audio heard = peer.audio(0, false, heardFrom);
        if (resume)
            QVERIFY2(heard.toneShare(engineToneHz, 0, 400) > 0.5,
                     qPrintable(QString::number(heard.toneShare(engineToneHz, 0, 400))));
        else
            QVERIFY2(heard.rms(0, 400) < 300, qPrintable(QString::number(heard.rms(0, 400))));
        // The next change is answered in time.
        const int next = _engine->reports.size();
        // Asks for the opposite of the state just taken, which leads back to the state before the
        // late change.
        QVERIFY(_engine->call(QStringLiteral("hold"), resume).isEmpty());
        const int changed = _engine->wait(QStringLiteral("on_hold_state"), next, 2000);
        QVERIFY2(changed >= 0, qPrintable(_engine->names(from).join(' ')));
        QCOMPARE(_engine->names(next), QStringList{was});
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());
    }

    // A switchboard that accepts the connection and never speaks: the
    // registration fails within the RegisterTimeout.
    void silentRegistrar() {
        // The connection is accepted by the operating system, but nobody here speaks TLS on it, so
        // the handshake never gets an answer.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost, 5099));
        Engine engine;
        QVERIFY(engine
                    .call(QStringLiteral("setConfigs"),
                          QJsonObject{{QStringLiteral("RegisterTimeout"), 1000}})
                    .isEmpty());
        // Started before the request, so the limit covers the connection, the handshake and the
        // wait.
        const qint64 t0 = engine.clock.elapsed();
        QVERIFY(engine
                    .call(QStringLiteral("register"),
                          _registerArgs(_world->agentUser(), {}, QStringLiteral("127.0.0.1:5099")))
                    .isEmpty());
        const int at = engine.wait(QStringLiteral("registration_failed"), 0, 4000);
        QVERIFY2(at >= 0, qPrintable(engine.names().join(' ')));
        qInfo("silent registrar -> registration_failed: %lld ms", engine.reports[at].atMs - t0);
        // Twice the set bound of 1000 ms, far below what a connection left to the network's own
        // limits would take.
        QVERIFY(engine.reports[at].atMs - t0 < 2000);
    }

    // A registrar that goes quiet after the first REGISTER, its connection
    // open: the refresh is bounded as the first REGISTER is, so the loss is
    // told within the RegisterTimeout of the refresh (the registrar grants
    // 4 s, so the refresh goes after 3.6 s). An answer that comes late after
    // all registers again, on the refresh itself: no un-REGISTER, no new try
    // before it.
    void unansweredRefresh_data() {
        // 0 stands for no answer at all, other values for the delay of the answer in milliseconds.
        QTest::addColumn<int>("lateMs");
        QTest::newRow("registrar silent") << 0;
        QTest::newRow("registrar answers late") << 2500;
    }
    void unansweredRefresh() {
        QFETCH(int, lateMs);
        Engine engine;
        // Built after the engine because it records times on the engine's clock, so the two can be
        // subtracted below.
        RawRegistrar registrar(5096, &engine.clock);
        // With 4 s granted the refresh falls due during the test and not minutes later.
        registrar.grantSeconds = 4;
        registrar.silentAfterFirst = lateMs == 0;
        registrar.laterAnswerMs = lateMs;
        QVERIFY(engine
                    .call(QStringLiteral("setConfigs"),
                          QJsonObject{{QStringLiteral("RegisterTimeout"), 1000}})
                    .isEmpty());
        QVERIFY(engine
                    .call(QStringLiteral("register"),
                          _registerArgs(_world->agentUser(), {}, QStringLiteral("127.0.0.1:5096")))
                    .isEmpty());
        QVERIFY2(engine.wait(QStringLiteral("registered"), 0, 4000) >= 0,
                 qPrintable(engine.names().join(' ')));
        // Covers the wait for the refresh plus the time it may stay unanswered.
        const int lost = engine.wait(QStringLiteral("unregistered"), 0, 4000 + 3600);
        QVERIFY2(lost >= 0, qPrintable(engine.names().join(' ')));
        // The first registration and its refresh, nothing else. The time is then counted from the
        // second.
        QCOMPARE(registrar.registers, 2);
        const qint64 tookMs = engine.reports[lost].atMs - registrar.registerAtMs.at(1);
        qInfo(
            "refresh unanswered -> unregistered: %lld ms after the refresh, %lld ms after "
            "registering",
            tookMs, engine.reports[lost].atMs - registrar.registerAtMs.at(0));
        // Around the bound of 1000 ms on both sides. A report much earlier would mean that the
        // refresh was given up too soon.
        QVERIFY2(tookMs >= 900 && tookMs <= 1500, qPrintable(QString::number(tookMs)));
        if (lateMs) {
            // The answer comes 2500 ms after the refresh, so about 1500 ms after the loss was
            // reported.
            const int back = engine.wait(QStringLiteral("registered"), lost, 3000);
            QVERIFY2(back >= 0, qPrintable(engine.names().join(' ')));
            QCOMPARE(engine.names(), (QStringList{"registered", "unregistered", "registered"}));
        } else {
            QTest::qWait(1000);
            QCOMPARE(engine.names(), (QStringList{"registered", "unregistered"}));
        }
        // Still two, so a regained registration came from the late answer and not from a new
        // attempt.
        QCOMPARE(registrar.registers, 2);
        QCOMPARE(registrar.unregisters, 0);
    }

    // A registrar that does not offer outbound gets no keep-alive pings (it
    // would not answer them, and the registration would drop every half
    // minute): the registration stays as it is. The first ping would come
    // 16-20 s after registering (the shortest interval the SIP stack keeps).
    void plainRegistrarGetsNoPings() {
        RawRegistrar plain(5097);
        Engine engine;
        // Asks for pings as often as possible, so that one would fall into the time the test
        // waits.
        QVERIFY(engine
                    .call(QStringLiteral("setConfigs"),
                          QJsonObject{{QStringLiteral("KeepAliveInterval"), 1}})
                    .isEmpty());
        QVERIFY(engine
                    .call(QStringLiteral("register"),
                          _registerArgs(_world->agentUser(), {}, QStringLiteral("127.0.0.1:5097")))
                    .isEmpty());
        QVERIFY2(engine.wait(QStringLiteral("registered"), 0, 4000) >= 0,
                 qPrintable(engine.names().join(' ')));
        // Just beyond the 20 s by which the first ping would have come.
        QTest::qWait(21000);
        QCOMPARE(plain.pings, 0);
        // No second REGISTER either, so the registration was not dropped and renewed in silence.
        QCOMPARE(plain.registers, 1);
        QCOMPARE(engine.names(), QStringList{QStringLiteral("registered")});
    }

    // A registrar by name: the name server answers and the TLS hello names it
    // (SNI), or the name server stalls and the registration fails within the
    // RegisterTimeout, not the resolver's own minute.
    void namedRegistrar_data() {
        QTest::addColumn<bool>("stalled");
        QTest::newRow("name server answers") << false;
        QTest::newRow("name server stalls") << true;
    }
    void namedRegistrar() {
        QFETCH(bool, stalled);
        // Listening before the engine starts, so its first question is not lost.
        FakeDns dns(5353, stalled);
        // Set only around the constructor, which starts the engine. The process keeps its copy,
        // and engines of later rows do not inherit the setting.
        qputenv("PELM_VOIP_DNS_SERVER", "127.0.0.1:5353");
        Engine engine;
        qunsetenv("PELM_VOIP_DNS_SERVER");
        QVERIFY(engine
                    .call(QStringLiteral("setConfigs"),
                          QJsonObject{{QStringLiteral("RegisterTimeout"), 1500}})
                    .isEmpty());
        const qint64 t0 = engine.clock.elapsed();
        QVERIFY(engine
                    .call(QStringLiteral("register"),
                          _registerArgs(_world->agentUser(), {},
                                        QStringLiteral("localhost:%1").arg(_world->port())))
                    .isEmpty());
        const QString expected =
            stalled ? QStringLiteral("registration_failed") : QStringLiteral("registered");
        const int at = engine.wait(expected, 0, 5000);
        QVERIFY2(at >= 0, qPrintable(engine.names().join(' ')));
        // Without this check the row could pass on an answer that came from somewhere other than
        // the name server.
        QVERIFY(dns.questions > 0);
        qInfo("registrar by name, %s -> %s: %lld ms", stalled ? "stalled DNS" : "DNS",
              qPrintable(expected), engine.reports[at].atMs - t0);
        if (stalled) {
            QVERIFY(engine.reports[at].atMs - t0 < 2500);
        } else {
            // The switchboard logs the host name it got in the TLS hello. An engine that passed on
            // only the resolved address would not show it.
            QVERIFY2(_world->log().contains("REGISTER seen [localhost]"),
                     _world->log().right(600).constData());
            // Registered for outbound: the server may send our calls down this
            // connection (an instance id and a registration id in the Contact).
            QVERIFY(_world->log().contains(";reg-id=1"));
            QVERIFY(_world->log().contains("+sip.instance=\"<urn:uuid:"));
        }
    }

    // Early media from the far end is played before the answer; a bare 180
    // gives a local ring-back tone instead.
    void ringing_data() {
        // What the far end sends before its answer, which kind of recording must then exist, and
        // which tone it must hold.
        QTest::addColumn<QString>("provisional");
        QTest::addColumn<QString>("heardKind");
        QTest::addColumn<int>("hz");
        QTest::newRow("183 with media") << QStringLiteral("183:m=audio %1 RTP/AVP 0").arg(mediaPort)
                                        << QStringLiteral("heard") << 600;
        QTest::newRow("180 without media")
            << QStringLiteral("180") << QStringLiteral("ringback") << 425;
    }
    void ringing() {
        QFETCH(QString, provisional);
        QFETCH(QString, heardKind);
        QFETCH(int, hz);
        MediaPeer peer(mediaPort);
        QVERIFY(_registered());
        auto sipp = _sipp();
        // The far end waits 1800 ms between its provisional answer and the 200, long enough for
        // the 600 ms of sound checked below.
        QVERIFY(sipp->start(testing::calleeScenario(
            {QStringLiteral("100"), provisional, QStringLiteral("wait:1800"),
             QStringLiteral("answer:m=audio %1 RTP/AVP 0").arg(mediaPort)})));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        // The far end streams its early tone as soon as our RTP tells it where.
        QTRY_VERIFY_WITH_TIMEOUT(!peer.packets.isEmpty() || heardKind == QLatin1String("ringback"),
                                 2000);
        peer.startTone(600);
        QVERIFY(_engine->wait(QStringLiteral("call_connected"), 0, 5000) >= 0);
        QTest::qWait(200);
        // What was heard is on disk once the call's audio has stopped.
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());
        // The newest recording of the kind is the one of this call, because earlier rows leave
        // theirs behind.
        const QString file = _heardNewest(heardKind);
        QVERIFY2(!file.isEmpty(), qPrintable(QDir(_heard.path()).entryList().join(' ')));
        // The raw file has no header, so the rate has to be given here.
        const testing::Audio heard = testing::Audio::readRaw(file, 16000);
        QVERIFY2(heard.durationMs() > 600, qPrintable(QString::number(heard.durationMs())));
        QVERIFY2(heard.toneShare(hz, 100, 600) > 0.5,
                 qPrintable(QString::number(heard.toneShare(hz, 100, 600))));
        if (heardKind == QLatin1String("heard")) {
            // Nothing of ours went out before the answer: the microphone waits.
            QVERIFY(peer.audio(0, false).rms(0, 600) < 300);
        }
    }

    // Key tones: RTP telephone events when the far end takes them, SIP INFO when
    // it does not or when the setting asks for INFO. In the media each key is
    // one event closed by three end packets, in the order pressed, whether the
    // keys come back to back (each waits for the one before) or spaced.
    void keyTones_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("gapMs");
        QTest::addColumn<bool>("inMedia");
        const QString m = QStringLiteral("m=audio %1 RTP/AVP ").arg(mediaPort);
        // Payload type 101 carries the events, and fmtp lists the event numbers the far end takes.
        const QString events =
            m + QStringLiteral("0 101\na=rtpmap:101 telephone-event/8000\na=fmtp:101 0-16");
        QTest::newRow("events, back to back")
            << events << QStringLiteral("rfc4733") << QStringLiteral("15#*") << 0 << true;
        QTest::newRow("events, spaced")
            << events << QStringLiteral("rfc4733") << QStringLiteral("15#*") << 400 << true;
        // Two equal keys must stay two events. Only the end packets between them tell them from
        // one long press.
        QTest::newRow("events, one key twice")
            << events << QStringLiteral("rfc4733") << QStringLiteral("55") << 0 << true;
        QTest::newRow("far end takes no events")
            << m + QStringLiteral("0") << QStringLiteral("rfc4733") << QStringLiteral("5#") << 0
            << false;
        QTest::newRow("setting asks for INFO")
            << m + QStringLiteral("0 101\na=rtpmap:101 telephone-event/8000")
            << QStringLiteral("info") << QStringLiteral("5") << 0 << false;
    }
    void keyTones() {
        QFETCH(QString, answer);
        QFETCH(QString, mode);
        QFETCH(QString, keys);
        QFETCH(int, gapMs);
        QFETCH(bool, inMedia);
        MediaPeer peer(mediaPort);
        QVERIFY(_registered(QJsonObject{{QStringLiteral("DtmfMode"), mode}}));
        auto sipp = _sipp();
        // A far end that takes events fails on any INFO: its scenario has none.
        QStringList steps{QStringLiteral("answer:") + answer};
        // One step for each key, so the script fits only if exactly that many messages come.
        if (!inMedia)
            for (int i = 0; i < keys.size(); ++i) steps << QStringLiteral("info");
        QVERIFY(sipp->start(testing::calleeScenario(steps)));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        QVERIFY(_engine->wait(QStringLiteral("call_connected"), 0, 4000) >= 0);
        QTest::qWait(300);
        for (const QChar key : keys) {
            QVERIFY(_engine->call(QStringLiteral("sendDtmf"), QString(key)).isEmpty());
            if (gapMs) QTest::qWait(gapMs);
        }
        // The events as the far end reads them: a run of packets of one key,
        // closed by its end packets.
        const auto read = [&peer] {
            QStringList got;
            // True at the start, so the first packet of the first key opens an entry.
            bool ended = true;
            for (const RtpPacket& p : peer.of(101)) {
                // An event payload has four bytes: the event number, the end mark with the volume,
                // and two for the duration.
                if (p.payload.size() < 4) continue;
                const int event = quint8(p.payload.at(0));
                const bool end = quint8(p.payload.at(1)) & 0x80;
                if (ended && !end) got.append(QStringLiteral("%1:").arg(event));
                if (end && !got.isEmpty()) got.last() += QLatin1Char('E');
                ended = end;
            }
            return got;
        };
        // Digits have their own value as event number, * is 10 and # is 11: "15#*" gives 1, 5, 11
        // and 10. For INFO the list stays empty, which checks that no events go out in the media
        // as well.
        QStringList expected;
        if (inMedia)
            for (const QChar key : keys)
                expected << QStringLiteral("%1:EEE").arg(
                    key == QLatin1Char('#') ? 11
                                            : (key == QLatin1Char('*') ? 10 : key.digitValue()));
        QTRY_COMPARE_WITH_TIMEOUT(read(), expected, 4000);
        // Keys sent as INFO go one after the other: the call ends once the last is in.
        if (!inMedia) QTRY_COMPARE_WITH_TIMEOUT(sipp->received("INFO"), int(keys.size()), 8000);
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());  // an INFO came when asked
        QCOMPARE(read(), expected);  // nothing more after the last end
    }

    // The installed tree's engine (named by the setting here; which engine an
    // installed app starts is core.voip_engine_lookup_installed) places a TLS
    // call.
    void installedTree() {
        const QString tree = qEnvironmentVariable("PELM_INSTALLED_TREE");
        if (tree.isEmpty()) QSKIP("the installed tree is tried by core.voip_engine_installed");
        const QString engine = tree + QStringLiteral("/bin/pelm-voip-engine");
        QVERIFY2(QFileInfo(engine).isExecutable(), qPrintable(engine));
        // The test does not pick the engine by itself: the lookup must lead to the one in the
        // installed tree.
        QCOMPARE(VoipEngineProcess::enginePath(), engine);
        MediaPeer peer(mediaPort);
        QVERIFY(_registered());
        // Asks the system which program is really running. Both paths are resolved, so a symbolic
        // link in the tree does not make them differ.
        QCOMPARE(QFileInfo(QStringLiteral("/proc/%1/exe").arg(_engine->process.processId()))
                     .canonicalFilePath(),
                 QFileInfo(engine).canonicalFilePath());
        auto sipp = _sipp();
        QVERIFY(sipp->start(testing::calleeScenario(
            {QStringLiteral("answer:m=audio %1 RTP/AVP 0").arg(mediaPort)})));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        QVERIFY2(_engine->wait(QStringLiteral("call_connected"), 0, 4000) >= 0,
                 qPrintable(_engine->names().join(' ')));
        // Tries again until enough of the tone has come in, in place of a fixed wait.
        QTRY_VERIFY_WITH_TIMEOUT(peer.audio(0, false).toneShare(engineToneHz, 100, 500) > 0.5,
                                 3000);
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());
    }

    // OPTIONS and UPDATE inside a call are answered (not 501), the Route the
    // engine sends carries one loose-routing mark, and its messages say what
    // it allows.
    void inCallRequests() {
        MediaPeer peer(mediaPort);
        QVERIFY(_registered());
        auto sipp = _sipp();
        // The far end's script sends both requests itself and stops when one is answered otherwise
        // than expected, which the check of finished() below brings to light.
        QVERIFY(sipp->start(
            testing::calleeScenario({QStringLiteral("answer:m=audio %1 RTP/AVP 0").arg(mediaPort),
                                     QStringLiteral("options"), QStringLiteral("update")})));
        QVERIFY(_engine->call(QStringLiteral("startAudioCall"), QStringLiteral("9001")).isEmpty());
        QVERIFY(_engine->wait(QStringLiteral("call_connected"), 0, 4000) >= 0);
        QTest::qWait(800);
        QVERIFY(_engine->call(QStringLiteral("endCall")).isEmpty());
        QVERIFY2(sipp->finished(4000), sipp->errors().constData());
        const QByteArray log = _world->log();
        // The route the switchboard saw must be exactly this one, with a single lr.
        QVERIFY(log.contains("INVITE route [<sip:127.0.0.1:5061;transport=tls;lr>]"));
        // The log covers the whole run of the switchboard, so this also holds for the calls of the
        // tests before.
        QVERIFY(!log.contains(";lr;lr"));
    }
};

QTEST_MAIN(TestVoipEngine)
#include "tst_voip_engine.moc"
