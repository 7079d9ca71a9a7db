#pragma once

#include <QCoroTask>
#include <QPlainTextEdit>
#include <QPointer>
#include <QStringList>
#include <QVariantAnimation>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/utils/relative_builder.h"

class QClipboard;
class QMimeData;
class QHBoxLayout;
class QToolButton;

namespace chatting {

// The text field of the composer: Enter sends, Shift+Enter breaks the line, and pasted or
// dropped pictures and files are handed to the composer instead of being inserted.
class ComposerTextEdit : public QPlainTextEdit {
    Q_OBJECT
  public:
    explicit ComposerTextEdit(QWidget* parent = nullptr);
    QSize sizeHint() const override;

  Q_SIGNALS:
    void sendRequested();
    void imagePasted(const QImage& image, const QByteArray& encoded);
    void filesPasted(const QStringList& localFiles);
    void tapped();

  protected:
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
};

// The message composer of both conversation screens. It sends nothing itself: the screen
// listens to its signals (text, attached pictures, a picked video or file) and gives it an
// image sender when it can send pictures.
//
//   auto* composer = new MyChatTextField({.scale = scale}, this);
//   connect(composer, &MyChatTextField::sendText, this, &Screen::_sendMessage);
//   composer->setImageSender([this](QStringList files, QString text) { return _sendImages(files,
//   text); });
//
// Pasting (the paste button, Ctrl+V, dropping, the platform's content insertion) follows
// the system clipboard through QClipboard: pictures become attachments, local files are
// attached (pictures) or handed over (videos, documents), and a pasted image address is
// cut from the text and previewed. Typed or dictated text is never dropped by a paste.
class MyChatTextField : public QWidget {
    Q_OBJECT
  public:
    enum class InputType { voice, text };
    // Extensions offered by the attach button, in order.
    static const QStringList& fileExtensions();
    static const QStringList& imageExtensions();
    // A pasted picture is refused above this many pixels (a "picture" of 200 MB).
    static constexpr qint64 maxPastedPixels = 60LL * 1000 * 1000;

    using ImageSender = std::function<QCoro::Task<>(QStringList files, QString text)>;
    using Chooser = std::function<QStringList(QWidget* parent)>;
    using Dictation = std::function<void(QWidget* parent, QString startText,
                                         std::function<void(const QString&)> onDone)>;
    using UrlPreview = std::function<void(QWidget* parent, QString url,
                                          std::function<void(const QString& file)> onSend,
                                          std::function<void()> onDismiss)>;

    struct Params {
        user_interface::Scale scale = user_interface::Scale::current();
        bool vietnamese = true;
        bool canSendFiles = true;  // the video and attach buttons
        Chooser pickImages;        // system dialogs when not given
        Chooser pickVideo;
        Chooser pickFile;
        Dictation dictation;              // the kit's sheet when not given
        UrlPreview urlPreview;            // the pasted-image preview sheet when not given
        QClipboard* clipboard = nullptr;  // the application's when not given
    };

    explicit MyChatTextField(Params params, QWidget* parent = nullptr);
    ~MyChatTextField() override;

    void setImageSender(ImageSender sender) { _imageSender = std::move(sender); }

    ComposerTextEdit* textField() const { return _field; }
    QString text() const;
    void setText(const QString& text);
    InputType inputType() const { return _inputType; }
    const QStringList& files() const { return _files; }
    bool showPreview() const { return _showPreview; }
    bool showMediaField() const { return _showMediaField; }
    bool showClear() const { return _showClear; }
    bool isSending() const { return _isSending; }
    bool pasteButtonShown() const;
    bool sendIconShown() const;
    // Dictation needs a recogniser (or the screen's own dictation): without one the
    // microphone button does not stand at all.
    bool dictationAvailable() const;
    bool microphoneShown() const;
    std::optional<QString> clipboardText() const { return _clipboardText; }
    bool clipboardHasImage() const { return _clipboardHasImage; }

    // The buttons and routes as a user reaches them.
    void send();
    void pasteButton();
    void pasteClipboardImage();
    void pickImages();
    void pickVideo();
    void pickFile();
    void startDictation();
    void applyDictation(const QString& result);
    void clearText();
    void removeAttachment(int index);
    QCoro::Task<> editAttachment(int index);
    void attachFile(const QString& path);
    // The clipboard changed (QClipboard::dataChanged).
    void onClipboardChanged();

  Q_SIGNALS:
    void sendText(const QString& text);
    void sendVideo(const QString& file);
    void sendFile(const QString& file);
    void textEdited(const QString& text);
    void tapped();
    void attachmentsChanged();

  private:
    QCoro::Task<> _send();
    void _onContentsChange(int position, int removed, int added);
    void _checkImageAddress(int position, const QString& added);
    void _attachImage(const QImage& image, const QByteArray& encoded);
    void _attachBytes(const QByteArray& png);
    void _handFiles(const QStringList& files);
    void _focusRule();
    void _setMode(InputType mode);
    void _startAnim();
    void _rebuild();
    void _rebuildStrip();
    void _toast(const QString& text);
    double _sx(double v) const { return _p.scale.sx ? _p.scale.sx(v) : v; }
    double _sy(double v) const { return _p.scale.sy ? _p.scale.sy(v) : v; }
    QClipboard* _clipboard() const;

    Params _p;
    ImageSender _imageSender;
    InputType _inputType = InputType::voice;
    bool _showMediaField = true;
    bool _showPreview = false;
    bool _showClear = false;
    bool _isSending = false;
    bool _suppressGrowth = false;
    QStringList _files;
    QStringList _ownedFiles;  // temporary files this composer wrote
    std::optional<QString> _clipboardText;
    bool _clipboardHasImage = false;

    ComposerTextEdit* _field = nullptr;
    QWidget* _strip = nullptr;
    QHBoxLayout* _stripRow = nullptr;
    QToolButton* _attach = nullptr;
    QToolButton* _video = nullptr;
    QToolButton* _image = nullptr;
    QToolButton* _expand = nullptr;
    QToolButton* _paste = nullptr;
    QToolButton* _right = nullptr;
    QToolButton* _clear = nullptr;
    QVariantAnimation* _anim = nullptr;
};

}  // namespace chatting
