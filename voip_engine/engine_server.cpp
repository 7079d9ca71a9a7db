/*
 * Bridges a line-based JSON channel on a local socket and the SIP agent on its own thread. A
 * request line is read, parsed and handled here: the two configuration methods are answered on the
 * spot, other methods become an AgentCommand whose answer comes back later under the same id.
 * Agent callbacks are queued onto this object's thread, so the socket and the configuration are
 * touched from one thread. The agent must start first, then receive its settings, then the socket
 * connects. Losing the socket, or an over-long line, ends the process.
 */
#include "engine_server.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMetaObject>
#include <algorithm>

#include "engine_log.h"

namespace {

// Longest request line in bytes, its newline included (65536).
constexpr qsizetype maxLine = 64 * 1024;
// The longest quitting waits for the registrar to answer the un-REGISTER
// (the HangupTimeout, within this bound).
constexpr int quitWaitMaxMs = 3000;

// Flattens one argument to the text form the agent takes: 7 gives "7", true gives "true". Null,
// arrays and objects give an empty string, so an argument keeps its place in the list.
QString text(const QJsonValue& v) {
    if (v.isString()) return v.toString();
    if (v.isDouble()) return QString::number(v.toInteger());
    if (v.isBool()) return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

}  // namespace

EngineServer::EngineServer(QObject* parent)
    : QObject(parent),
      _agent(
          // Both run on the SIP thread: they only post to this object's thread.
          [this](EngineReport report) {
              // The report is moved into the queued call because the callback's own copy is gone
              // by the time the call runs.
              QMetaObject::invokeMethod(
                  this, [this, report = std::move(report)] { _report(report); },
                  Qt::QueuedConnection);
          },
          [this](long id, std::string error, std::string result) {
              QMetaObject::invokeMethod(
                  this,
                  [this, id, error = std::move(error), result = std::move(result)] {
                      // The agent's result is a bare JSON fragment, while fromJson takes only a
                      // whole array or object. Wrapping it solves that: true becomes [true], and
                      // element 0 is the value.
                      const QJsonDocument doc =
                          QJsonDocument::fromJson(QByteArray::fromStdString("[" + result + "]"));
                      // An empty result parses as [], whose element 0 is undefined, so the reply
                      // then carries the id alone. Text that does not parse gives null.
                      _reply(id, QString::fromStdString(error),
                             doc.isArray() ? doc.array().at(0) : QJsonValue());
                  },
                  Qt::QueuedConnection);
          }),
      _configs(defaultConfigs()) {
    connect(&_socket, &QLocalSocket::readyRead, this, &EngineServer::_onReadyRead);
    connect(&_socket, &QLocalSocket::disconnected, this, &EngineServer::_quit);
}

// The agent's callbacks capture this object, so the agent is shut down while the members still
// exist. No time is allowed for the registrar here; that wait belongs to _quit.
EngineServer::~EngineServer() { _agent.shutdown(0); }

QJsonObject EngineServer::defaultConfigs() {
    return QJsonObject{
        {QStringLiteral("isSTUNEnabled"), false},
        {QStringLiteral("STUNServer"), QString()},
        {QStringLiteral("SipPort"), 5061},
        {QStringLiteral("SignalingTransport"), 1},
        {QStringLiteral("ICEEnabled"), false},
        {QStringLiteral("KeepAliveInterval"), 30},
        {QStringLiteral("InviteTimeout"), 3000},
        {QStringLiteral("HangupTimeout"), 3000},
        {QStringLiteral("RegisterTimeout"), 3000},
        {QStringLiteral("isUseSRTP"), false},
        {QStringLiteral("audioCodecs"), QStringLiteral("opus,PCMU,PCMA")},
        {QStringLiteral("videoCodecs"), QString()},
        {QStringLiteral("isEnabledAutoSendRtpVideo"), false},
        // Seconds an unanswered call may ring, and a connected one may hear
        // nothing from a far end that should be sending.
        {QStringLiteral("RingTimeout"), 60},
        {QStringLiteral("MediaTimeout"), 30},
        // Key tones: "rfc4733" (in the media when the far end takes them, SIP
        // INFO otherwise) or "info".
        {QStringLiteral("DtmfMode"), QStringLiteral("rfc4733")},
    };
}

// Blocks for up to five seconds while connecting. On false the caller is expected to give up, as
// main does by returning 1.
bool EngineServer::open(const QString& socketPath) {
    if (!_agent.start()) {
        ENGINE_LOG("the SIP thread did not start");
        return false;
    }
    // Posted before the socket connects, so the settings go to the agent ahead of any request.
    _applySettings();
    _socket.connectToServer(socketPath);
    if (!_socket.waitForConnected(5000)) {
        ENGINE_LOG("the app's socket did not answer");
        return false;
    }
    return true;
}

void EngineServer::_onReadyRead() {
    // One readyRead may stand for several lines, or for part of one. Complete lines are taken here
    // and the rest stays buffered until more arrives.
    while (_socket.canReadLine()) {
        // Asking for one byte over the limit tells a line of exactly 65536 bytes, which is
        // accepted, from a longer one, which comes back as 65537.
        const QByteArray line = _socket.readLine(maxLine + 1);
        if (line.size() > maxLine) {
            ENGINE_LOG("a request line is too long");
            _quit();
            return;
        }
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !doc.isObject()) {
            ENGINE_LOG("a request is not a JSON object");
            // Without an object there is no id to answer, so the line is skipped and the channel
            // goes on.
            continue;
        }
        _handle(doc.object());
    }
    // Catches a line still without its newline, which canReadLine never reports; otherwise the
    // buffer could grow without end.
    if (_socket.bytesAvailable() > maxLine) {
        ENGINE_LOG("a request line is too long");
        _quit();
    }
}

void EngineServer::_handle(const QJsonObject& request) {
    const long id = long(request.value(QStringLiteral("id")).toInteger());
    const QString method = request.value(QStringLiteral("method")).toString();
    const QJsonValue args = request.value(QStringLiteral("args"));
    // A missing or non-numeric id reads as 0. Such a request is dropped without a reply, since
    // nothing could match one to it.
    if (id <= 0) return;
    if (method == QLatin1String("getConfigs")) return _reply(id, {}, _configs);
    if (method == QLatin1String("setConfigs")) {
        if (!args.isObject()) return _reply(id, QStringLiteral("setConfigs needs a map"), {});
        const QJsonObject given = args.toObject();
        // Types are checked in a pass of their own, so one wrong value rejects the request with
        // the configuration unchanged.
        for (auto it = given.begin(); it != given.end(); ++it) {
            if (!_configs.contains(it.key())) continue;  // unknown keys are not ours
            if (_configs.value(it.key()).type() != it.value().type())
                return _reply(id, QStringLiteral("wrong type for ") + it.key(), {});
        }
        for (auto it = given.begin(); it != given.end(); ++it)
            if (_configs.contains(it.key())) _configs.insert(it.key(), it.value());
        _applySettings();
        // Answers as soon as the settings are posted, without waiting for the agent to take them
        // up.
        return _reply(id, {}, true);
    }
    AgentCommand command;
    command.id = id;
    command.method = method.toStdString();
    if (args.isArray()) {
        for (const QJsonValue& v : args.toArray()) command.texts.push_back(text(v).toStdString());
    } else if (args.isBool()) {
        // A lone boolean travels in flag, but one inside an array becomes the text "true" or
        // "false".
        command.flag = args.toBool();
    } else if (!args.isUndefined() && !args.isNull()) {
        command.texts.push_back(text(args).toStdString());
    }
    _agent.post(std::move(command));
}

// Posts the whole configuration, not just what changed. Ranges are applied to the posted copy
// only: a KeepAliveInterval of 0 reaches the agent as 1, while getConfigs still returns 0.
void EngineServer::_applySettings() {
    AgentCommand command;
    command.method = "settings";
    command.settings.useSrtp = _configs.value(QStringLiteral("isUseSRTP")).toBool();
    // Intervals in seconds, time-outs in ms; out-of-range values are brought
    // into a range that keeps the engine usable.
    const auto number = [this](const char* key, int fallback, int low, int high) {
        // toInt uses the fallback for a number with a fraction, so 2.5 seconds becomes the
        // default, not 2.
        return std::clamp(_configs.value(QLatin1String(key)).toInt(fallback), low, high);
    };
    command.settings.keepAliveSeconds = number("KeepAliveInterval", 30, 1, 3600);
    command.settings.inviteTimeoutMs = number("InviteTimeout", 3000, 500, 120000);
    command.settings.registerTimeoutMs = number("RegisterTimeout", 3000, 500, 120000);
    command.settings.hangupTimeoutMs = number("HangupTimeout", 3000, 200, 120000);
    command.settings.ringTimeoutSeconds = number("RingTimeout", 60, 1, 3600);
    command.settings.mediaTimeoutSeconds = number("MediaTimeout", 30, 1, 3600);
    command.settings.dtmfMode =
        _configs.value(QStringLiteral("DtmfMode")).toString() == QLatin1String("info") ? "info"
                                                                                       : "rfc4733";
    std::vector<std::string> codecs;
    const QStringList names = _configs.value(QStringLiteral("audioCodecs"))
                                  .toString()
                                  .split(QLatin1Char(','), Qt::SkipEmptyParts);
    for (const QString& name : names) {
        // Names are matched without regard to case or spaces, unknown ones are dropped and the
        // order is kept: "pcma, G729,OPUS" gives PCMA, opus.
        const QString n = name.trimmed();
        if (n.compare(QLatin1String("opus"), Qt::CaseInsensitive) == 0)
            codecs.push_back("opus");
        else if (n.compare(QLatin1String("PCMU"), Qt::CaseInsensitive) == 0)
            codecs.push_back("PCMU");
        else if (n.compare(QLatin1String("PCMA"), Qt::CaseInsensitive) == 0)
            codecs.push_back("PCMA");
    }
    // With no known name left, the list that AgentCommand starts with stays in force.
    if (!codecs.empty()) command.settings.audioCodecs = codecs;
    _agent.post(std::move(command));
}

void EngineServer::_write(const QJsonObject& message) {
    if (_socket.state() != QLocalSocket::ConnectedState) return;
    // Compact JSON escapes line breaks inside strings, so the added newline is the only one and
    // marks the end of the message.
    _socket.write(QJsonDocument(message).toJson(QJsonDocument::Compact) + '\n');
    _socket.flush();
}

void EngineServer::_reply(long id, const QString& error, const QJsonValue& result) {
    QJsonObject message{{QStringLiteral("id"), qint64(id)}};
    if (error.isEmpty())
        message.insert(QStringLiteral("result"), result);
    else
        message.insert(QStringLiteral("error"), error);
    _write(message);
}

void EngineServer::_report(const EngineReport& report) {
    // Reports carry "report" in place of "id", which is how the reader tells them from replies.
    QJsonObject message{{QStringLiteral("report"), QString::fromStdString(report.name)}};
    switch (report.kind) {
        case EngineReport::Kind::none:
            break;
        case EngineReport::Kind::flag:
            message.insert(QStringLiteral("args"), report.flag);
            break;
        case EngineReport::Kind::text:
            message.insert(
                QStringLiteral("args"),
                QString::fromStdString(report.texts.empty() ? std::string() : report.texts[0]));
            break;
        case EngineReport::Kind::list: {
            QJsonArray list;
            for (const std::string& t : report.texts) list.append(QString::fromStdString(t));
            message.insert(QStringLiteral("args"), list);
            break;
        }
    }
    _write(message);
}

void EngineServer::_quit() {
    // Dropping an over-long line's connection later signals disconnected as well, so this can be
    // reached twice.
    if (_quitting) return;
    _quitting = true;
    // Uses the configured time-out but bounds it more tightly than the settings do: 8000 waits
    // 3000 ms, 50 waits 200 ms.
    _agent.shutdown(std::clamp(_configs.value(QStringLiteral("HangupTimeout")).toInt(3000), 200,
                               quitWaitMaxMs));
    QCoreApplication::quit();
}

#include "moc_engine_server.cpp"
