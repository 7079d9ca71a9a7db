/*
 * Builds the composer's buttons and text box, and ties typing, focus, clipboard and sending to one
 * set of state fields. Handlers change those fields and then call _rebuild, which derives from
 * them what is shown; _inputType decides whether the right button sends or dictates. A pasted
 * picture address takes a longer path: the text change is noticed, the address is cut out on a
 * later turn of the event loop, and the preview's callbacks either attach a file or put the text
 * back.
 */
#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QCoroFuture>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QTextBlock>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

#include "chatting/presentation/widgets/bottom_sheet/pasted_url_image.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "core/utils/string_extension.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/my_speech_to_text.h"
#include "user_interface/presentation/widgets/bottom_sheet/speech_to_text/speech_recognizer.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/open_file_dialog.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/toast.h"

namespace chatting {

using namespace Qt::StringLiterals;

namespace {

// Null data gives an empty list, and addresses that are not local files are left out, so a copied
// web link does not count as a file.
QStringList localFiles(const QMimeData* m) {
    QStringList out;
    if (!m || !m->hasUrls()) return out;
    for (const QUrl& u : m->urls())
        if (u.isLocalFile()) out << u.toLocalFile();
    return out;
}

}  // namespace

ComposerTextEdit::ComposerTextEdit(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setFrameShape(QFrame::NoFrame);
    setPlaceholderText(u"Aa"_s);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

// Grows with the number of lines within 28 to 130 pixels. At a line spacing of 19, one line asks
// for 29, three for 67, and ten would need 200 but get 130, after which the scroll bar takes over.
// _rebuild calls updateGeometry so that the layout reads this again.
QSize ComposerTextEdit::sizeHint() const {
    const double lines = std::max(1, document()->lineCount());
    const QFontMetricsF fm(font());
    return QSize(200, int(std::clamp(lines * fm.lineSpacing() + 10, 28.0, 130.0)));
}

void ComposerTextEdit::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Return) {
        if (e->modifiers() & Qt::ShiftModifier) {
            textCursor().insertText(u"\n"_s);
        } else {
            Q_EMIT sendRequested();
        }
        // Return never reaches the base class, which would insert a line break of its own beside
        // the send.
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void ComposerTextEdit::mousePressEvent(QMouseEvent* e) {
    Q_EMIT tapped();
    QPlainTextEdit::mousePressEvent(e);
}

// Drops and canPaste() ask this first. The base class accepts only text, so pictures and files
// have to be let in here.
bool ComposerTextEdit::canInsertFromMimeData(const QMimeData* source) const {
    return source->hasImage() || !localFiles(source).isEmpty() ||
           QPlainTextEdit::canInsertFromMimeData(source);
}

// The order matters, as one clipboard can hold several forms. Copied files often carry their paths
// as text too; with text tried first, the path would land in the message.
void ComposerTextEdit::insertFromMimeData(const QMimeData* source) {
    if (source->hasImage()) {
        QByteArray encoded;
        // The PNG bytes travel along with the decoded image, so that the composer can store them
        // without encoding again.
        if (source->hasFormat(u"image/png"_s)) encoded = source->data(u"image/png"_s);
        Q_EMIT imagePasted(qvariant_cast<QImage>(source->imageData()), encoded);
        return;
    }
    const QStringList files = localFiles(source);
    if (!files.isEmpty()) {
        Q_EMIT filesPasted(files);
        return;
    }
    if (source->hasText()) insertPlainText(source->text());
}

const QStringList& MyChatTextField::fileExtensions() {
    static const QStringList list = {u"apk"_s, u"ipa"_s,  u"aab"_s, u"pdf"_s, u"doc"_s, u"docx"_s,
                                     u"dot"_s, u"dotx"_s, u"rar"_s, u"zip"_s, u"xls"_s, u"xlsx"_s,
                                     u"csv"_s, u"txt"_s,  u"mp4"_s, u"mov"_s, u"wmv"_s, u"avi"_s,
                                     u"mkv"_s, u"flv"_s,  u"mpg"_s, u"mpeg"_s};
    return list;
}

const QStringList& MyChatTextField::imageExtensions() {
    static const QStringList list = {u"jpg"_s, u"jpeg"_s, u"png"_s, u"gif"_s,
                                     u"bmp"_s, u"webp"_s, u"heic"_s};
    return list;
}

// Builds all widgets first and connects the signals last, because the handlers run _rebuild, which
// uses every button, the strip and the field.
MyChatTextField::MyChatTextField(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)) {
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(int(_sx(8)), int(_sy(6)), int(_sx(8)), int(_sy(6)));
    col->setSpacing(int(_sy(6)));
    _strip = new QWidget(this);
    _stripRow = new QHBoxLayout(_strip);
    _stripRow->setContentsMargins(0, 0, 0, 0);
    _stripRow->setSpacing(int(_sx(6)));
    _stripRow->addStretch();
    _strip->hide();
    col->addWidget(_strip);

    auto* row = new QHBoxLayout;
    row->setSpacing(int(_sx(6)));
    auto icon = [this](const QString& asset, const QString& name) {
        auto* b = new QToolButton(this);
        b->setObjectName(name);
        b->setAutoRaise(true);
        b->setCursor(Qt::PointingHandCursor);
        b->setIcon(QIcon(user_interface::assetPixmap(asset, {_sy(28), _sy(28)})));
        b->setIconSize(QSize(int(_sy(28)), int(_sy(28))));
        return b;
    };
    _attach = icon(u"assets/icons/attach.png"_s, u"attach"_s);
    _video = icon(u"assets/icons/video.png"_s, u"video"_s);
    _image = icon(u"assets/icons/image.png"_s, u"image"_s);
    _expand = icon(u"assets/icons/right.png"_s, u"expand"_s);
    connect(_attach, &QToolButton::clicked, this, &MyChatTextField::pickFile);
    connect(_video, &QToolButton::clicked, this, &MyChatTextField::pickVideo);
    connect(_image, &QToolButton::clicked, this, &MyChatTextField::pickImages);
    connect(_expand, &QToolButton::clicked, this, [this] {
        _showMediaField = true;
        _rebuild();
    });
    for (auto* b : {_attach, _video, _image, _expand}) row->addWidget(b, 0, Qt::AlignBottom);

    auto* box = new QWidget(this);
    box->setObjectName(u"inputBox"_s);
    box->setAttribute(Qt::WA_StyledBackground);
    box->setStyleSheet(u"#inputBox{background:%1;border-radius:18px;}"_s.arg(
        user_interface::cssColor(user_interface::colors::composerGround)));
    auto* boxRow = new QHBoxLayout(box);
    boxRow->setContentsMargins(int(_sx(10)), int(_sy(4)), int(_sx(6)), int(_sy(4)));
    _field = new ComposerTextEdit(box);
    _field->setFont(user_interface::interFont(_sy(16)));
    _field->setStyleSheet(u"QPlainTextEdit{background:transparent;}"_s);
    boxRow->addWidget(_field, 1);
    _paste = icon(u"assets/icons/clipboard.png"_s, u"paste"_s);
    _paste->setParent(box);
    connect(_paste, &QToolButton::clicked, this, &MyChatTextField::pasteButton);
    boxRow->addWidget(_paste, 0, Qt::AlignBottom);
    row->addWidget(box, 1);

    _right = icon(u"assets/icons/microphone.png"_s, u"right"_s);
    // A fixed width keeps the text box from shifting while the animation moves the icon from 24 to
    // 28.
    _right->setFixedWidth(int(_sy(28) + _sx(16)));
    connect(_right, &QToolButton::clicked, this, [this] {
        if (_inputType == InputType::text)
            send();
        else
            startDictation();
    });
    _clear = icon(u"assets/icons/trash.png"_s, u"clear"_s);
    connect(_clear, &QToolButton::clicked, this, &MyChatTextField::clearText);
    row->addWidget(_clear, 0, Qt::AlignBottom);
    row->addWidget(_right, 0, Qt::AlignBottom);
    col->addLayout(row);

    _anim = new QVariantAnimation(this);
    _anim->setDuration(160);
    _anim->setStartValue(24.0);
    _anim->setEndValue(28.0);
    _anim->setEasingCurve(QEasingCurve::OutBounce);
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        const int s = int(_sy(v.toDouble()));
        _right->setIconSize({s, s});
        _clear->setIconSize({s, s});
    });

    connect(_field, &ComposerTextEdit::sendRequested, this, &MyChatTextField::send);
    connect(_field, &ComposerTextEdit::tapped, this, &MyChatTextField::tapped);
    connect(_field, &ComposerTextEdit::imagePasted, this,
            [this](const QImage& img, const QByteArray& enc) { _attachImage(img, enc); });
    connect(_field, &ComposerTextEdit::filesPasted, this, &MyChatTextField::_handFiles);
    connect(_field->document(), &QTextDocument::contentsChange, this,
            &MyChatTextField::_onContentsChange);
    // Keeps the mode in step with the text: the first visible character turns voice into text, and
    // deleting the last one turns it back unless a picture is attached. Blanks alone count as
    // empty. Any edit also takes the clear button away.
    connect(_field, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = text();
        Q_EMIT textEdited(t);
        if (_showClear) _showClear = false;
        const bool empty = t.trimmed().isEmpty();
        if (!empty && _inputType == InputType::voice)
            _setMode(InputType::text);
        else if (empty && _files.isEmpty() && _inputType == InputType::text)
            _setMode(InputType::voice);
        _rebuild();
    });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget* old, QWidget* now) {
        if (old == _field || now == _field)
            QTimer::singleShot(0, this, &MyChatTextField::_focusRule);
    });
    if (QClipboard* cb = _clipboard()) {
        connect(cb, &QClipboard::dataChanged, this, &MyChatTextField::onClipboardChanged);
        // Reads what the clipboard already holds, as dataChanged reports only later changes.
        onClipboardChanged();
    }
    _rebuild();
}

MyChatTextField::~MyChatTextField() {
    // the children go after this: none of their last signals may reach a half-gone composer
    disconnect(qApp, nullptr, this, nullptr);
    _field->disconnect(this);
    _field->document()->disconnect(this);
    if (QClipboard* cb = _clipboard()) cb->disconnect(this);
    // Covers sent pictures as well: _send and clearText empty _files but leave _ownedFiles, so
    // those files last as long as the composer does.
    for (const QString& f : std::as_const(_ownedFiles)) ChatTempFiles::release(f);
}

QClipboard* MyChatTextField::_clipboard() const {
    return _p.clipboard ? _p.clipboard : QGuiApplication::clipboard();
}

QString MyChatTextField::text() const { return _field->toPlainText(); }

void MyChatTextField::setText(const QString& text) {
    _field->setPlainText(text);
    // setPlainText leaves the cursor at the start; typing should go on after the text.
    _field->moveCursor(QTextCursor::End);
}

bool MyChatTextField::pasteButtonShown() const {
    return _clipboardText.has_value() || _clipboardHasImage;
}

bool MyChatTextField::sendIconShown() const {
    return !_files.isEmpty() || _inputType == InputType::text;
}

void MyChatTextField::_toast(const QString& text) {
    user_interface::MyToast::show(text, user_interface::MyToastType::fail);
}

// Does nothing when the mode stays the same, so the bounce marks a real change. Code that wants no
// bounce writes _inputType directly.
void MyChatTextField::_setMode(InputType mode) {
    if (_inputType == mode) return;
    _inputType = mode;
    _startAnim();
}

void MyChatTextField::_startAnim() {
    // Starting a running animation has no effect, so it is stopped first to play from the
    // beginning.
    _anim->stop();
    _anim->start();
}

// Derives what is visible from the state fields and changes none of them, so it can be called
// after any change, and more than once.
void MyChatTextField::_rebuild() {
    const bool media = _showMediaField;
    _attach->setVisible(media && _p.canSendFiles);
    _video->setVisible(media && _p.canSendFiles);
    _image->setVisible(media);
    _expand->setVisible(!media);
    _paste->setVisible(pasteButtonShown());
    _paste->setIcon(QIcon(user_interface::assetPixmap(
        _clipboardText ? u"assets/icons/clipboard.png"_s : u"assets/icons/photo_clipboard.png"_s,
        {_sy(28), _sy(28)})));
    // Without dictation an empty composer has no right button at all; typing "hi" or attaching a
    // picture brings it in as the send button.
    _right->setVisible((_inputType == InputType::voice && dictationAvailable()) ||
                       !text().isEmpty() || !_files.isEmpty());
    _right->setIcon(QIcon(user_interface::assetPixmap(
        sendIconShown() ? u"assets/icons/send.png"_s : u"assets/icons/microphone.png"_s,
        {_sy(28), _sy(28)})));
    _clear->setVisible(_showClear);
    _strip->setVisible(!_files.isEmpty() && _showPreview);
    _field->updateGeometry();
}

// Focus folds the media buttons away to give the text room. Losing it brings them back only when
// the field is empty; with text in it they stay as they were, and the expand button can still open
// them.
void MyChatTextField::_focusRule() {
    const bool focused = _field->hasFocus();
    const QString trimmed = text().trimmed();
    if (focused)
        _showMediaField = false;
    else if (text().isEmpty())
        _showMediaField = true;
    if (focused && !trimmed.isEmpty() && _inputType != InputType::text)
        _setMode(InputType::text);
    else if (trimmed.isEmpty() && _files.isEmpty() && _inputType == InputType::text)
        _setMode(InputType::voice);
    _rebuild();
}

// Sorts the clipboard into picture, text or nothing. Pictures and local files win over text, so
// _clipboardText is set only when _clipboardHasImage is not, and pasteButton can test the text
// alone. A local file of any kind sets the picture flag.
void MyChatTextField::onClipboardChanged() {
    QClipboard* cb = _clipboard();
    const QMimeData* m = cb ? cb->mimeData() : nullptr;
    _clipboardText.reset();
    _clipboardHasImage = false;
    if (m) {
        if (m->hasImage() || !localFiles(m).isEmpty())
            _clipboardHasImage = true;
        else if (m->hasText() && !m->text().isEmpty())
            _clipboardText = m->text();
    }
    _rebuild();
}

void MyChatTextField::pasteButton() {
    if (_clipboardText) {
        // A cursor of its own appends at the end, wherever the user's cursor stands. The insertion
        // still raises contentsChange, so a picture address pasted this way is noticed too.
        QTextCursor c(_field->document());
        c.movePosition(QTextCursor::End);
        c.insertText(*_clipboardText);
        return;
    }
    pasteClipboardImage();
}

void MyChatTextField::pasteClipboardImage() {
    QClipboard* cb = _clipboard();
    // The clipboard is read afresh, since only a flag was kept; it may have been emptied since.
    const QMimeData* m = cb ? cb->mimeData() : nullptr;
    if (!m) return;
    if (m->hasImage()) {
        QByteArray encoded;
        if (m->hasFormat(u"image/png"_s)) encoded = m->data(u"image/png"_s);
        _attachImage(qvariant_cast<QImage>(m->imageData()), encoded);
        return;
    }
    _handFiles(localFiles(m));
}

void MyChatTextField::_onContentsChange(int position, int removed, int added) {
    // Only a growth of more than 4 characters is taken for a paste, so single keystrokes are not
    // examined. Replacing 10 selected characters with 14 grows the text by 4 and is ignored.
    if (_suppressGrowth || added - removed <= 4) return;
    const QString all = text();
    // The counts come from the document, which can include a final block end that toPlainText()
    // leaves out; a range beyond the text is ignored.
    if (position < 0 || position + added > all.size()) return;
    _checkImageAddress(position, all.mid(position, added));
}

void MyChatTextField::_checkImageAddress(int position, const QString& added) {
    const QString trimmed = added.trimmed();
    if (trimmed.isEmpty() || core::StringExtension::isNotContainSpecialChar(trimmed)) return;
    // The query is cut off before the suffix is read: "cat.PNG?w=200" gives "cat.PNG" and then
    // "png".
    const QString address = added.section(QLatin1Char('?'), 0, 0).trimmed();
    const QString ext = address.section(QLatin1Char('.'), -1).toLower();
    const QUrl url(added.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    static const QStringList kinds = {u"png"_s, u"jpg"_s, u"jpeg"_s, u"heic"_s, u"webp"_s};
    // A preview needs a valid http or https address with a host and one of the five suffixes; an
    // address ending in "gif" stays in the text.
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http"_s && scheme != u"https"_s) ||
        !kinds.contains(ext))
        return;
    const int length = int(added.size());
    QPointer<MyChatTextField> self = this;
    // This runs inside the document's own change signal, so the cut waits until the edit is over.
    QTimer::singleShot(0, this, [this, self, position, length, added, url] {
        if (!self) return;
        // cut exactly what was pasted, nothing typed before or after it
        QTextCursor c(_field->document());
        // The text may have changed in the meantime. Unless the same characters still stand at the
        // same place, nothing is cut and no preview opens.
        if (_field->toPlainText().mid(position, length) != added) return;
        c.setPosition(position);
        c.setPosition(position + length, QTextCursor::KeepAnchor);
        _suppressGrowth = true;
        c.removeSelectedText();
        _suppressGrowth = false;
        if (text().isEmpty() && _files.isEmpty()) _setMode(InputType::voice);
        auto onSend = [self](const QString& file) {
            if (!self) return;
            // The composer takes over the preview's file, and releases it when the picture is
            // removed or replaced, or in the destructor.
            self->_ownedFiles << file;
            // Sent from the preview: the picture shows above the text, with its close mark.
            self->_showPreview = true;
            self->attachFile(file);
        };
        // a dismissed preview gives the address back to the text
        auto onDismiss = [self, position, added] {
            if (!self) return;
            QTextCursor back(self->_field->document());
            // The text may have become shorter while the preview was open: an address cut at 10
            // goes back at 4 if only 4 characters are left.
            back.setPosition(std::min<int>(position, int(self->text().size())));
            // Without the flag, the returning address would look like a new paste and open the
            // preview again.
            self->_suppressGrowth = true;
            back.insertText(added);
            self->_suppressGrowth = false;
        };
        if (_p.urlPreview)
            _p.urlPreview(this, url.toString(), onSend, onDismiss);
        else
            PastedUrlImage::show(this, url.toString(), _p.scale, onSend, onDismiss);
    });
}

void MyChatTextField::send() { foundation::spawn(_send()); }

// Sends either the pictures with the text as their caption, or the text alone. State is cleared
// only after the image sender has finished, so if it throws, pictures and text stay for another
// try.
QCoro::Task<> MyChatTextField::_send() {
    _showPreview = false;
    // The image sender may take a while, and the user can press send again meanwhile; the second
    // call only refreshes the view.
    if (_isSending) {
        _rebuild();
        co_return;
    }
    _isSending = true;
    QPointer<MyChatTextField> self = this;
    const auto& s = ModuleLocalization::of(this);
    try {
        // Drops pictures deleted from disk since they were attached. Going backwards keeps the
        // remaining indexes right: removing 2 does not move 1 or 0.
        for (int i = int(_files.size()) - 1; i >= 0; --i)
            if (!QFileInfo::exists(_files[i])) _files.removeAt(i);
        const QString trimmed = text().trimmed();
        if (!_files.isEmpty()) {
            if (!_imageSender) {
                _toast(s.configurationError + u": "_s + s.cannotSendTheImage);
            } else {
                // The sender gets a copy, as _files can change while it runs.
                const QStringList files = _files;
                co_await _imageSender(files, trimmed);
                // The composer may be gone after the wait; no member may be used then.
                if (!self) co_return;
                _files.clear();
                _clipboardHasImage = false;
                // Written directly, after _files is emptied: the textChanged handler that clear()
                // sets off then finds the mode already right and starts no animation.
                _inputType = InputType::voice;
                _field->clear();
                _rebuildStrip();
                Q_EMIT attachmentsChanged();
            }
        } else if (!trimmed.isEmpty()) {
            Q_EMIT sendText(trimmed);
            // A listener of sendText may close the screen, and the composer with it.
            if (self) clearText();
        }
    } catch (const std::exception& e) {
        if (self) {
            QString why = QString::fromUtf8(e.what());
            // Keeps only the part after the last colon: "Upload: network: timed out" shows as
            // "timed out".
            why = why.section(QLatin1Char(':'), -1).trimmed();
            _toast(s.error + u": "_s + why);
        }
    }
    // Success and failure both end here, so a failed send does not block the next one.
    if (self) {
        _isSending = false;
        _rebuild();
    }
}

void MyChatTextField::clearText() {
    _startAnim();
    _showClear = false;
    _inputType = InputType::voice;
    _files.clear();
    _clipboardHasImage = false;
    // Without focus no focus change will follow to run _focusRule, so the media buttons are
    // brought back here.
    if (!_showMediaField && !_field->hasFocus()) _showMediaField = true;
    _field->clear();
    // Runs last, as it ends in _rebuild and so shows all the fields reset above.
    _rebuildStrip();
}

}  // namespace chatting

#include "moc_my_chat_text_field.cpp"
