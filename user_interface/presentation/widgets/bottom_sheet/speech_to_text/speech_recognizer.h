#pragma once

#include <QString>
#include <functional>
#include <memory>

namespace user_interface {

// The platform's speech-to-text facility, one per process. The desktop build has no
// recogniser: the default one reports itself unavailable, so dictation buttons stay
// hidden and a dictation sheet closes right after it opens.
class SpeechRecognizer {
  public:
    struct Result {
        QString words;
        bool isFinal = false;
    };
    using ResultHandler = std::function<void(const Result&)>;

    virtual ~SpeechRecognizer() = default;

    // Whether recognition can be used here.
    virtual bool initialize() = 0;
    // Starts listening in a locale ("vi-VN", "en_US"), with partial results.
    virtual void listen(const QString& localeId, ResultHandler onResult) = 0;
    virtual void stop() = 0;
    virtual void cancel() = 0;
    virtual bool isListening() const = 0;

    static SpeechRecognizer& shared();
    // Replaces the process's recogniser (a platform back-end, or a scripted one in tests).
    static void setShared(std::unique_ptr<SpeechRecognizer> recognizer);
};

// No recogniser on this platform.
class NoSpeechRecognizer : public SpeechRecognizer {
  public:
    bool initialize() override { return false; }
    void listen(const QString&, ResultHandler) override {}
    void stop() override {}
    void cancel() override {}
    bool isListening() const override { return false; }
};

}  // namespace user_interface
