/*
 * Plays a speech recogniser without any audio: listen() only stores the locale and handler, so no
 * result arrives until a test calls handler itself, and neither stop() nor cancel() clears it.
 */
#pragma once

#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"

namespace user_interface::testing {

// A speech recogniser whose answers the test scripts (the platform has none).
class ScriptedRecognizer : public SpeechRecognizer {
  public:
    bool available = true;
    bool listening = false;
    int cancels = 0;
    QString locale;
    ResultHandler handler;

    bool initialize() override { return available; }
    void listen(const QString& l, ResultHandler h) override {
        locale = l;
        handler = std::move(h);
        listening = true;
    }
    void stop() override { listening = false; }
    void cancel() override {
        // Counted apart from stop(), which also ends listening, so a test can tell which of the
        // two was called.
        ++cancels;
        listening = false;
    }
    bool isListening() const override { return listening; }
};

}  // namespace user_interface::testing
