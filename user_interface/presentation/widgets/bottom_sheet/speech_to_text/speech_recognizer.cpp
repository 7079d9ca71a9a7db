/*
 * Holds the process's one recogniser in a function-local static built on first use; a null passed
 * in becomes a NoSpeechRecognizer, so the slot can be dereferenced unchecked.
 */
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"

namespace user_interface {
namespace {
std::unique_ptr<SpeechRecognizer>& slot() {
    static std::unique_ptr<SpeechRecognizer> recognizer = std::make_unique<NoSpeechRecognizer>();
    return recognizer;
}
}  // namespace

SpeechRecognizer& SpeechRecognizer::shared() { return *slot(); }

// The previous recogniser is destroyed here, so a reference kept from shared() must not be used
// afterwards.
void SpeechRecognizer::setShared(std::unique_ptr<SpeechRecognizer> recognizer) {
    slot() = recognizer ? std::move(recognizer) : std::make_unique<NoSpeechRecognizer>();
}

}  // namespace user_interface
