#include "pelm/presentation/deep_links/call_deep_links.h"

#include <QRegularExpression>
#include <QUrl>

#include "foundation/log/categories.h"

namespace pelm {

std::optional<QString> CallDeepLinks::dialableNumber(const QString& link) {
    // The scheme exactly "sip", then the number itself: no authority, user,
    // host, parameters or query. "#" is a key of the dial pad here, not the
    // start of a fragment.
    const QString prefix = QStringLiteral("sip:");
    const QString trimmed = link.trimmed();
    if (!trimmed.startsWith(prefix)) return std::nullopt;
    const QString number = QUrl::fromPercentEncoding(trimmed.mid(prefix.size()).toUtf8());
    static const QRegularExpression dialable(QStringLiteral("^[0-9+*#]{1,32}$"));
    if (!dialable.match(number).hasMatch()) return std::nullopt;
    return number;
}

CallDeepLinks::CallDeepLinks(Confirm confirm, Dial dial, InCall inCall, CanDial canDial)
    : _confirm(std::move(confirm)),
      _dial(std::move(dial)),
      _inCall(std::move(inCall)),
      _canDial(std::move(canDial)) {}

QCoro::Task<> CallDeepLinks::handle(QWidget* context, QString link) {
    QPointer<QWidget> alive(context);
    try {
        const auto number = dialableNumber(link);
        if (!number) {
            // Neither the link nor the number goes into a log line.
            qCDebug(foundation::lcShell) << "Ignored a link of scheme" << QUrl(link).scheme();
            co_return;
        }
        qCDebug(foundation::lcShell).noquote()
            << QStringLiteral("Phone number: ") + QString(number->size(), QLatin1Char('*'));
        // Before the preload has started an engine (the link that launched the
        // app, under the splash) there is nothing to ask about.
        if (_canDial && !_canDial(context)) {
            qCDebug(foundation::lcShell) << "No SIP engine runs: the link places no call";
            co_return;
        }
        const bool inCall = _inCall && _inCall(context);
        const bool confirmed = co_await _confirm(context, *number, inCall);
        if (!alive || !confirmed) co_return;
        if (!_dial || !_dial(context, *number))
            qCDebug(foundation::lcShell) << "No SIP engine runs: the link places no call";
    } catch (const std::exception& e) {
        qCDebug(foundation::lcShell).noquote()
            << QStringLiteral("Error: ") + QString::fromUtf8(e.what());
    }
}

}  // namespace pelm
