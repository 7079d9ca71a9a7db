#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

namespace core {

// A camera offered by the camera sheet.
struct CameraDescription {
    QByteArray id;
    QString description;
    bool operator==(const CameraDescription&) const = default;
};

// Process-wide variables, read and assigned directly by the modules. Nothing
// here is persisted.
struct GlobalVars {
    // A staff chat / customer conversation to open when a chat panel starts; -1: none.
    static inline int internalChatId = -1;
    static inline int socialChatId = -1;
    // The staff chat / customer conversation on screen; -1: none.
    static inline int currentInternalChatId = -1;
    static inline int currentSocialChatId = -1;
    // The party being called, recorded by the views that place a call. The phone
    // is none when the recorded name equals the number.
    static inline std::optional<QString> currentTargetName;
    static inline std::optional<QString> currentTargetPhone;
    // The agent accepted / rejected the incoming call outside the in-call screen.
    static inline bool isCallAccepted = false;
    static inline bool isCallRejected = false;
    static inline std::vector<CameraDescription> cameras;
    // The running SIP engines are held by CallEngines.

    // Back to the initial values (tests).
    static void reset();
};

}  // namespace core
