#include "calling/presentation/widgets/cards/call_log_card.h"

#include <QDateTime>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calling/presentation/widgets/lists/call_log_rows.h"
#include "calling/utils/hide_phone.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/media/media_backend.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/fonts.h"

namespace calling {

std::optional<QUrl> CallLogCard::playableRecording(const QString& record) {
    const QUrl url(record.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return std::nullopt;
    return url;
}

CallLogCard::CallLogCard(MyCall call, auth::HidePhoneNumberOptions hide, QWidget* parent)
    : QWidget(parent), _call(std::move(call)) {
    setObjectName(QStringLiteral("CallLogCard"));
    const auto language = user_interface::languageOf(parent);
    const auto& t = ModuleLocalization::of(parent);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);

    const QString number = hidePhone(_call.otherNumber(), hide);
    _title = new QLabel(_call.otherName().isEmpty() ? number : _call.otherName(), this);
    _title->setFont(user_interface::interFont(18, 600));
    _title->setTextFormat(Qt::PlainText);
    layout->addWidget(_title);

    const QDateTime when = QDateTime::fromSecsSinceEpoch(_call.callDate);
    QStringList lines;
    lines << t.dateLabel + when.toString(QStringLiteral("dd/MM/yyyy HH:mm"));
    lines << CallLogDelegate::outcomeLabel(_call, language);
    if (!number.isEmpty() && number != _title->text()) lines << number;
    if (_call.time.duration > 0)
        lines << t.talkTimeLabel + QStringLiteral("%1:%2")
                                       .arg(_call.time.duration / 60, 2, 10, QLatin1Char('0'))
                                       .arg(_call.time.duration % 60, 2, 10, QLatin1Char('0'));
    if (!_call.did.number.isEmpty())
        lines << t.switchboard + QStringLiteral(": ") + _call.did.number +
                     (_call.did.context.isEmpty() ? QString() : u" - "_qs + _call.did.context);
    const QString own = _call.isIncoming() ? _call.receiverInfo.des : _call.callerInfo.src;
    if (!own.isEmpty()) lines << t.internalNumber + QStringLiteral(": ") + own;
    _details = new QLabel(lines.join(u'\n'), this);
    _details->setTextFormat(Qt::PlainText);  // server text is never markup
    _details->setFont(user_interface::interFont(14));
    layout->addWidget(_details);

    _play = new QPushButton(_playLabel(), this);
    _play->setObjectName(QStringLiteral("RecordingPlay"));
    _recordingNote = new QLabel(this);
    _recordingNote->setTextFormat(Qt::PlainText);
    layout->addWidget(_play);
    layout->addWidget(_recordingNote);
    _play->hide();
    _recordingNote->hide();
    if (!_call.record.isEmpty()) {
        if (const auto url = playableRecording(_call.record)) {
            _play->show();
            connect(_play, &QPushButton::clicked, this,
                    [this, recording = *url] { _togglePlayback(recording); });
        } else {
            _recordingNote->setText(t.invalidRecordingAddress);
            _recordingNote->show();
        }
    }

    _callBack = new QPushButton(t.call, this);
    _callBack->setObjectName(QStringLiteral("CallBack"));
    _callBack->setIcon(QIcon(QStringLiteral(":/assets/icons/call.png")));
    _callBack->setMinimumHeight(40);
    layout->addWidget(_callBack);
    connect(_callBack, &QPushButton::clicked, this, [this] { Q_EMIT callBackRequested(_call); });
}

QString CallLogCard::_playLabel() const {
    return user_interface::symbols::playTriangle() + u' ' +
           ModuleLocalization::of(this).playRecording;
}

// The player (and the multimedia libraries behind it) comes with the first press.
void CallLogCard::_togglePlayback(const QUrl& url) {
    const auto cannotPlay = [this] {
        _recordingNote->setText(ModuleLocalization::of(this).recordingCannotBePlayed);
        _recordingNote->show();
        _play->setText(_playLabel());
    };
    if (!_player) {
        user_interface::MediaBackend* media = user_interface::mediaBackend();
        if (!media) {
            cannotPlay();
            return;
        }
        _player = media->createAudioPlayback(this);
        _player->setListener({{}, [cannotPlay](const QString&) { cannotPlay(); }});
        _player->setSource(url);
    }
    if (_player->state() == user_interface::AudioPlayback::State::playing) {
        _player->pause();
        _play->setText(_playLabel());
    } else {
        _player->play();
        _play->setText(user_interface::symbols::pauseBars() + u' ' +
                       ModuleLocalization::of(this).pausePlayback);
    }
}

}  // namespace calling

#include "moc_call_log_card.cpp"
