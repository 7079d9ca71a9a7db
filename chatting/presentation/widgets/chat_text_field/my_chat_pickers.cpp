/*
 * Brings pictures, videos, documents and dictated words into the composer, using the callbacks in
 * _p where they are set and the built-in dialogs or sheet otherwise. Pictures join _files and wait
 * for the send, while a video or document is announced by a signal at once and does not become an
 * attachment. Both dictation routes end in applyDictation, which puts the words into the text.
 */
#include <QFileInfo>
#include <QPointer>
#include <QToolButton>

#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/open_file_dialog.h"

// What the composer's buttons bring in: pictures, a video or a file from a picker, and
// the text of a dictation.

namespace chatting {

using namespace Qt::StringLiterals;

void MyChatTextField::pickImages() {
    _showPreview = true;
    const QStringList picked =
        _p.pickImages ? _p.pickImages(this)
                      : user_interface::OpenFileDialog::chooseMany(
                            this, user_interface::OpenFileDialog::Kind::picture,
                            user_interface::OpenFileDialog::filter(
                                user_interface::OpenFileDialog::Kind::picture, imageExtensions()));
    // Appended directly instead of through attachFile, so that picking five pictures rebuilds the
    // strip once and emits one signal.
    for (const QString& f : picked) _files.append(f);
    if (!picked.isEmpty()) {
        _setMode(InputType::text);
        _startAnim();
        _rebuildStrip();
        Q_EMIT attachmentsChanged();
    }
    // Needed after a cancelled dialog too: _showPreview is now set, so pictures attached earlier
    // may have to appear.
    _rebuild();
}

void MyChatTextField::pickVideo() {
    const QStringList picked =
        _p.pickVideo ? _p.pickVideo(this)
                     : QStringList{user_interface::OpenFileDialog::chooseOne(
                           this, user_interface::OpenFileDialog::Kind::video,
                           user_interface::OpenFileDialog::filter(
                               user_interface::OpenFileDialog::Kind::video, {u"mp4"_s}))};
    // The built-in dialog's single answer is wrapped in a list, so the list can hold one empty
    // string; both forms of "nothing chosen" end here.
    if (picked.isEmpty() || picked.first().isEmpty() || !QFileInfo(picked.first()).isFile()) return;
    // Listeners get the path of the copy, not of the user's file. It is not added to _ownedFiles,
    // so the composer does not release it.
    const QString copy = ChatTempFiles::copy(picked.first(), u"video_"_s);
    if (!copy.isEmpty()) Q_EMIT sendVideo(copy);
}

void MyChatTextField::pickFile() {
    const QStringList picked =
        _p.pickFile ? _p.pickFile(this)
                    : QStringList{user_interface::OpenFileDialog::chooseOne(
                          this, user_interface::OpenFileDialog::Kind::document,
                          user_interface::OpenFileDialog::filter(
                              user_interface::OpenFileDialog::Kind::document, fileExtensions()))};
    if (picked.isEmpty() || picked.first().isEmpty()) return;
    Q_EMIT sendFile(picked.first());
}

// The screen's own dictation is checked first, and the recogniser is then not started. _rebuild
// asks this each time it runs in voice mode, so initialize() may be called many times.
bool MyChatTextField::dictationAvailable() const {
    return bool(_p.dictation) || user_interface::SpeechRecognizer::shared().initialize();
}

bool MyChatTextField::microphoneShown() const {
    // isVisibleTo looks at the button relative to the composer, so the answer holds even while the
    // composer itself is not on screen.
    return _right->isVisibleTo(this) && !sendIconShown();
}

void MyChatTextField::startDictation() {
    // Dictation may end after the composer is gone; the guarded pointer then drops the result.
    auto onDone = [self = QPointer<MyChatTextField>(this)](const QString& result) {
        if (self) self->applyDictation(result);
    };
    if (_p.dictation) {
        _p.dictation(this, text(), onDone);
        return;
    }
    const user_interface::Scale scale = _p.scale;
    const QString start = text();
    user_interface::MyBottomSheet::showSpeechToText(
        this,
        [scale, start, onDone](QWidget* parent) {
            return new user_interface::MySpeechToText(scale, start, onDone, parent);
        },
        scale);
}

void MyChatTextField::applyDictation(const QString& result) {
    setText(text().trimmed() + result);
    // Must follow setText: its textChanged handler resets _showClear, so setting the flag earlier
    // would lose the clear button.
    _showClear = true;
    _setMode(InputType::text);
    _rebuild();
}

}  // namespace chatting
