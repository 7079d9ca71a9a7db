#pragma once

#include <QCoro/QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <memory>
#include <optional>

#include "auth/data/models/hide_phone_number_options.h"
#include "calling/presentation/screens/call_processing/transfer_contact_picker.h"
#include "core/data/customer_summary/customer_detail_model.h"
#include "core/data/models/sip_call.h"
#include "core/services/calls/call_engine.h"

class QLabel;
class QPushButton;

namespace foundation {
class StopWatch;
}
namespace core {
class CurrentCallBloc;
class SIPHelper;
}  // namespace core

namespace calling {

class DialPad;
class AudioRoutes;

// What the in-call screen asks of the call's engine. An action an engine does
// not offer is left empty and its button is hidden.
struct CallControls {
    std::function<void()> hangUp;
    std::function<void()> answer;
    std::function<void(bool muted)> setMuted;
    std::function<void(bool held)> setHeld;
    std::function<void(const QString& tone)> sendDtmf;
    // Blind transfer to a number or extension; true once the far end took it.
    std::function<QCoro::Task<bool>(QString target)> transfer;
    // The device the call's audio plays on: an id of QMediaDevices' outputs and
    // its name (the web engine knows a device by its name only).
    std::function<void(const QByteArray& deviceId, const QString& name)> setAudioOutput;
    // The controls' labels in Vietnamese whatever the language (the TLS engine's screen).
    bool vietnameseLabels = false;

    // The engine over TLS through its helper (answer, mute, hold, key tones,
    // transfer, audio output, hang up).
    static CallControls forSipHelper(core::SIPHelper* helper);
    // A call of the WebSocket user agent: every action through the call object.
    static CallControls forWebRtc(core::WebRtcCall* call);
};

// The in-call screen of either engine: the other party (name, masked number),
// the status line with the running call time, and the call's actions (answer,
// mute, hold, keypad with key tones, audio output, hang up). It follows the
// current-call holder; the frame closes it when the call ends.
class CallProcessing : public QWidget {
    Q_OBJECT
  public:
    // `number` and `name` as the engine reported them; `incoming` while it rings.
    CallProcessing(CallControls controls, QString number, QString name, bool incoming,
                   QWidget* parent = nullptr);
    ~CallProcessing() override;

    void setCurrentCall(core::CurrentCallBloc* current);
    // The state of the call as its engine reports it.
    void setState(core::CallSipState state);
    // The same for a call of the WebSocket user agent.
    static std::optional<core::CallSipState> sipStateOf(core::WebRtcCallState state);
    // The other party's number once the engine knows it (a call's first report can
    // come without it).
    void setRemoteNumber(const QString& number);
    const QString& remoteNumber() const { return _numberText; }
    // The caller's customer record, looked up by number: its name above the party,
    // its last purchase date and rank under the status line (each only when known).
    void setCustomer(const QString& name, const QString& rank,
                     const QString& lastPurchaseDate = {});
    QLabel* customerLabel() const { return _customer; }
    // The facts: "Ngày mua gần nhất" / "Hạng thành viên" and their values.
    QLabel* factLabel(int line) const { return _factLabels[line]; }
    QLabel* factValue(int line) const { return _factValues[line]; }
    QWidget* factsBox() const { return _facts; }
    // The whole record, also what the customer summary page opens with.
    void setCustomerData(const core::CustomerData& data);
    const std::optional<core::CustomerData>& customerData() const { return _customerData; }
    // The caller box: a tap on it (not on the facts) opens the customer summary.
    QWidget* callerBox() const { return _box; }
    void openSummary();
    // The label under a round control.
    QLabel* captionOf(QPushButton* button) const;

    // Leaves the screen; the call goes on (the home's call bubble reopens it).
    QPushButton* backButton() const { return _back; }
    QLabel* nameLabel() const { return _name; }
    QLabel* numberLabel() const { return _number; }
    QLabel* statusLabel() const { return _status; }
    QPushButton* muteButton() const { return _mute; }
    QPushButton* holdButton() const { return _hold; }
    QPushButton* keypadButton() const { return _keypadButton; }
    QPushButton* transferButton() const { return _transfer; }
    DialPad* transferPad() const { return _transferPad; }
    // The phonebook page of the transfer, while it is open.
    TransferContactPicker* transferPicker() const { return _picker; }
    QPushButton* outputButton() const { return _output; }
    QPushButton* answerButton() const { return _answer; }
    QPushButton* hangUpButton() const { return _hangUp; }
    DialPad* keypad() const { return _keypad; }
    AudioRoutes* audioRoutes() const { return _routes; }

    // Tells the agent the audio output could not be switched (the call goes on).
    void reportAudioOutputFailed();

    // How long a transfer waits for the far end's word before it counts as failed.
    static constexpr std::chrono::milliseconds kTransferWait{15000};

    // "mm:ss" with all the minutes ("75:03").
    static QString timeText(qint64 ms);
    // The status line of an outgoing call before it connects: "Đang gọi", the
    // dialled number the phonebook named (masked), "...".
    static QString callingText(const QString& calling, const auth::HidePhoneNumberOptions& options);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* _captioned(QPushButton* button);
    QString _outputLabel() const;
    void _renderFacts();
    void _retranslate();
    void _showStatus();
    void _chooseOutput();
    bool _connected() const;
    void _enableInCallActions();
    QCoro::Task<> _transferTo(QString target);
    void _pickTransferTarget();

    CallControls _controls;
    QString _numberText;
    QString _nameText;
    bool _incoming = false;      // ringing: not yet answered
    bool _incomingCall = false;  // the call came in (its end reads "rejected")
    bool _muted = false;
    bool _held = false;
    bool _ending = false;
    std::optional<core::CallSipState> _state;
    std::shared_ptr<foundation::StopWatch> _timer;
    QMetaObject::Connection _tick;
    QPushButton* _back = nullptr;
    QLabel* _name = nullptr;
    QLabel* _number = nullptr;
    QLabel* _status = nullptr;
    QWidget* _box = nullptr;
    QLabel* _customer = nullptr;
    QWidget* _facts = nullptr;
    QLabel* _factLabels[2] = {nullptr, nullptr};
    QLabel* _factValues[2] = {nullptr, nullptr};
    QString _lastPurchaseDate;
    QString _rank;
    QHash<QPushButton*, QLabel*> _captions;
    std::optional<core::CustomerData> _customerData;
    QPushButton* _mute = nullptr;
    QPushButton* _hold = nullptr;
    QPushButton* _keypadButton = nullptr;
    QPushButton* _output = nullptr;
    QPushButton* _transfer = nullptr;
    DialPad* _transferPad = nullptr;
    bool _transferring = false;
    QPointer<TransferContactPicker> _picker;
    QPushButton* _answer = nullptr;
    QPushButton* _hangUp = nullptr;
    DialPad* _keypad = nullptr;
    AudioRoutes* _routes = nullptr;
};

}  // namespace calling
