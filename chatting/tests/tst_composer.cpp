/*
 * Drives the chat composer MyChatTextField as a user would and checks what it sends, attaches and
 * keeps. Tests feed a shown widget with keys, clipboard data or direct calls, then read the
 * outcome from signal spies and from its text, files and input type. The preview and dictation
 * hooks are plain lambdas, so a test can record a preview request and later play the user's answer
 * through the stored callbacks. The clipboard belongs to the whole process and is emptied before
 * each test. Outcomes that may come late are awaited with the QTRY macros, while several checks
 * that nothing happened wait a fixed time first.
 */
#include <qcoro/qcorotask.h>

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "chatting/presentation/widgets/chat_text_field/my_chat_text_field.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/utils/fonts.h"

using namespace chatting;

namespace {

// One call of the urlPreview hook. The two callbacks come from the composer and lead back into it,
// so a test may use them only while that composer is alive.
struct Previewed {
    QString url;
    std::function<void(const QString&)> onSend;
    std::function<void()> onDismiss;
};

// The default size is not square on purpose of the checks: a quarter turn of 40x30 must read back
// as 30x40, which a square picture could not show.
QImage picture(int w = 40, int h = 30) {
    QImage img(w, h, QImage::Format_RGB32);
    // QImage leaves the pixels of a new picture uninitialised; filling gives it defined contents.
    img.fill(Qt::red);
    return img;
}

}  // namespace

class TestComposer : public QObject {
    Q_OBJECT

    std::unique_ptr<MyChatTextField> _make(std::vector<Previewed>* previews = nullptr) {
        MyChatTextField::Params p;
        // Both scale functions hand back their argument, so sizes stay unscaled.
        p.scale = {[](double v) { return v; }, [](double v) { return v; }};
        // The hook copies the pointer, not the vector, so a test that passes one declares it
        // before the composer and it outlives the widget. With null the request is dropped and no
        // preview is recorded.
        p.urlPreview = [previews](QWidget*, QString url, std::function<void(const QString&)> onSend,
                                  std::function<void()> onDismiss) {
            if (previews) previews->push_back({url, onSend, onDismiss});
        };
        // The body does nothing, but having a hook set at all matters: the microphone is shown
        // only then.
        p.dictation = [](QWidget*, QString, std::function<void(const QString&)>) {};
        auto c = std::make_unique<MyChatTextField>(p);
        c->resize(600, 120);
        c->show();
        return c;
    }

    // Types one character at a time, as the keyboard would.
    static void typeText(MyChatTextField& c, const QString& t) {
        // The events carry key code 0 and just the text, so accented letters need no matching key.
        // sendEvent delivers at once, so the text is in the field when this returns. The loop goes
        // by UTF-16 unit, so a character outside the basic plane would arrive as two events.
        for (QChar ch : t) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(c.textField(), &press);
        }
    }

  private Q_SLOTS:
    void initTestCase() { user_interface::registerFonts(); }
    // Runs before each test function and each data row, so a picture or address left on the
    // clipboard by one cannot reach the next.
    void init() { QGuiApplication::clipboard()->clear(); }

    void enterSendsTrimmedText() {
        auto c = _make();
        QSignalSpy sent(c.get(), &MyChatTextField::sendText);
        typeText(*c, "  xin chào  ");
        QCOMPARE(c->inputType(), MyChatTextField::InputType::text);
        QTest::keyClick(c->textField(), Qt::Key_Return);
        QTRY_COMPARE(sent.count(), 1);
        QCOMPARE(sent.first().first().toString(), QString("xin chào"));
        QCOMPARE(c->text(), QString());
        QCOMPARE(c->inputType(), MyChatTextField::InputType::voice);
        // blanks only: nothing is sent and the text stays
        typeText(*c, "   ");
        QTest::keyClick(c->textField(), Qt::Key_Return);
        // An absence cannot be polled for: the loop runs for 20 ms so that a late signal would
        // still be counted below.
        QTest::qWait(20);
        QCOMPARE(sent.count(), 1);
        QCOMPARE(c->text(), QString("   "));
    }

    void shiftEnterReplacesSelection() {
        auto c = _make();
        c->setText("abcdef");
        QTextCursor cur = c->textField()->textCursor();
        cur.setPosition(2);
        // Keeping the anchor at 2 while moving to 4 selects "cd". The line break replaces it,
        // giving "ab\nef" with the cursor at 3, just after the break.
        cur.setPosition(4, QTextCursor::KeepAnchor);
        c->textField()->setTextCursor(cur);
        QTest::keyClick(c->textField(), Qt::Key_Return, Qt::ShiftModifier);
        QCOMPARE(c->text(), QString("ab\nef"));
        QCOMPARE(c->textField()->textCursor().position(), 3);
    }

    // Ctrl+V with a picture on the clipboard attaches it and keeps every typed character.
    void pasteImageKeepsText() {
        auto c = _make();
        typeText(*c, "ảnh này");
        QGuiApplication::clipboard()->setImage(picture());
        // The composer has to notice the clipboard change before the key is pressed.
        QTRY_VERIFY(c->pasteButtonShown());
        QTest::keyClick(c->textField(), Qt::Key_V, Qt::ControlModifier);
        QTRY_COMPARE(c->files().size(), 1);
        QCOMPARE(c->text(), QString("ảnh này"));
        // Copied out because the path is needed again after the composer is destroyed.
        const QString file = c->files().first();
        QVERIFY(QFileInfo(file).fileName().startsWith("pasted_clipboard_image_"));
        QVERIFY(ChatTempFiles::owns(file));
        // Decoding the file again shows that a real picture of the same size was written, not just
        // a file with the right name.
        QImage back(file);
        QCOMPARE(back.size(), QSize(40, 30));
        QVERIFY(c->sendIconShown());
        // the strip shows only after the image button, never because of a paste
        QVERIFY(!c->showPreview());
        // the private folder is the user's alone
        const auto perms = QFileInfo(ChatTempFiles::folder()).permissions();
        QVERIFY(
            !(perms & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther)));
        // files the composer wrote are removed with it
        c.reset();
        QVERIFY(!QFileInfo::exists(file));
    }

    void pasteButtonAppendsClipboardText() {
        auto c = _make();
        typeText(*c, "a");
        QGuiApplication::clipboard()->setText("bcd");
        QTRY_VERIFY(c->clipboardText().has_value());
        c->pasteButton();
        QCOMPARE(c->text(), QString("abcd"));
        // a clipboard with neither text nor picture hides the button
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTRY_VERIFY(!c->pasteButtonShown());
    }

    // A pasted image address is cut out (only it) and previewed; dismissing gives it back.
    void pastedAddresses_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<bool>("previewed");
        // The extension must be found in spite of its upper case and the query after it.
        QTest::newRow("jpg with query, upper case")
            << "https://cdn.pelm.vn/anh/MAU.JPG?w=200" << true;
        QTest::newRow("webp") << "http://127.0.0.1/a.webp" << true;
        QTest::newRow("gif stays text") << "https://cdn.pelm.vn/a.gif" << false;
        QTest::newRow("plain word stays") << "hello_world-2.0" << false;
        QTest::newRow("not an address") << "xem ảnh.png nhé" << false;
        QTest::newRow("file scheme stays") << "file:///etc/a.png" << false;
    }
    // Text typed beforehand shows that just the address is cut. For a previewed row the field goes
    // from "trước " plus the address to "trước " alone, and dismissing restores the whole.
    void pastedAddresses() {
        QFETCH(QString, pasted);
        QFETCH(bool, previewed);
        std::vector<Previewed> previews;
        auto c = _make(&previews);
        typeText(*c, "trước ");
        auto* mime = new QMimeData;
        mime->setText(pasted);
        QGuiApplication::clipboard()->setMimeData(mime);
        c->textField()->paste();
        // Gives an unwanted preview time to appear before the rows that expect none are counted.
        QTest::qWait(20);
        QCOMPARE(previews.size(), size_t(previewed ? 1 : 0));
        if (!previewed) {
            QCOMPARE(c->text(), "trước " + pasted);
            return;
        }
        // Compared with the form QUrl gives the address, not with the raw pasted string.
        QCOMPARE(previews.front().url, QUrl(pasted).toString());
        QCOMPARE(c->text(), QString("trước "));
        previews.front().onDismiss();
        QCOMPARE(c->text(), "trước " + pasted);
    }

    void addressSentFromPreviewIsAttached() {
        std::vector<Previewed> previews;
        auto c = _make(&previews);
        // Inserted straight into the field without the clipboard; the address is still detected.
        c->textField()->insertPlainText("https://cdn.pelm.vn/a.png");
        QTRY_COMPARE(previews.size(), size_t(1));
        // The content is one letter and no picture, so attaching from the preview must not depend
        // on decoding the file.
        const QString file = ChatTempFiles::write("pasted_url_image_", ".png", QByteArray("x"));
        previews.front().onSend(file);
        QCOMPARE(c->files(), QStringList{file});
        QCOMPARE(c->text(), QString());
    }

    // The microphone stands only where dictation can run; the send button always comes
    // with text.
    void microphoneOnlyWithARecogniser_data() {
        QTest::addColumn<bool>("dictation");
        QTest::newRow("no recogniser") << false;
        QTest::newRow("a dictation of the screen") << true;
    }
    void microphoneOnlyWithARecogniser() {
        QFETCH(bool, dictation);
        // Built by hand because _make sets a dictation hook in its parameters, and the first row
        // needs none.
        MyChatTextField::Params p;
        p.scale = {[](double v) { return v; }, [](double v) { return v; }};
        if (dictation) p.dictation = [](QWidget*, QString, std::function<void(const QString&)>) {};
        MyChatTextField c(p);
        c.resize(600, 120);
        c.show();
        QCOMPARE(c.microphoneShown(), dictation);
        typeText(c, "chào");
        QVERIFY(!c.microphoneShown());
        QVERIFY(c.sendIconShown());
        c.clearText();
        QCOMPARE(c.microphoneShown(), dictation);
    }

    void dictationAppends() {
        auto c = _make();
        typeText(*c, "chào ");
        // Both sides bring a space, "chào " and " bạn nhé", yet the joined text must hold a single
        // one.
        c->applyDictation(" bạn nhé");
        QCOMPARE(c->text(), QString("chào bạn nhé"));
        QVERIFY(c->showClear());
        c->clearText();
        QCOMPARE(c->text(), QString());
        QCOMPARE(c->inputType(), MyChatTextField::InputType::voice);
    }

    void pastedFilesByKind() {
        QTemporaryDir dir;
        const QString png = dir.filePath("a.png"), pdf = dir.filePath("b.pdf"),
                      mp4 = dir.filePath("c.mp4");
        picture().save(png);
        // Both files hold the same four bytes, so nothing but the name can tell the document from
        // the video.
        for (const QString& f : {pdf, mp4}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("data");
        }
        auto c = _make();
        QSignalSpy files(c.get(), &MyChatTextField::sendFile),
            videos(c.get(), &MyChatTextField::sendVideo);
        auto* mime = new QMimeData;
        mime->setUrls(
            {QUrl::fromLocalFile(png), QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(mp4)});
        QGuiApplication::clipboard()->setMimeData(mime);
        // The checks below do not wait: by the time paste returns, the picture must be attached
        // and the other two files signalled.
        c->textField()->paste();
        QCOMPARE(c->files(), QStringList{png});
        QCOMPARE(files.count(), 1);
        QCOMPARE(files.first().first().toString(), pdf);
        QCOMPARE(videos.count(), 1);
    }

    void imagesGoToTheImageSender() {
        auto c = _make();
        QStringList gotFiles;
        QString gotText;
        // The coroutine takes its arguments by value, so they live in its own frame. It has no
        // suspension point and fills both variables in one run.
        c->setImageSender([&](QStringList files, QString text) -> QCoro::Task<> {
            gotFiles = files;
            gotText = text;
            co_return;
        });
        QTemporaryDir dir;
        const QString png = dir.filePath("a.png");
        picture().save(png);
        c->attachFile(png);
        typeText(*c, " kèm ảnh ");
        c->send();
        QTRY_COMPARE(gotFiles, QStringList{png});
        QCOMPARE(gotText, QString("kèm ảnh"));
        // The attachments may be cleared a little after the sender has run, so this is awaited.
        QTRY_VERIFY(c->files().isEmpty());
        QCOMPARE(c->text(), QString());
    }

    void imagesWithoutSenderStay() {
        auto c = _make();
        QTemporaryDir dir;
        const QString png = dir.filePath("a.png");
        picture().save(png);
        c->attachFile(png);
        c->send();
        QTest::qWait(20);
        QCOMPARE(c->files(), QStringList{png});
        // a file deleted before sending is dropped; the send goes on as text
        QSignalSpy sent(c.get(), &MyChatTextField::sendText);
        QFile::remove(png);
        typeText(*c, "chỉ chữ");
        c->send();
        QTRY_COMPARE(sent.count(), 1);
    }

    void removingTheLastAttachmentReturnsToVoice() {
        auto c = _make();
        QTemporaryDir dir;
        const QString png = dir.filePath("a.png");
        picture().save(png);
        c->attachFile(png);
        QCOMPARE(c->inputType(), MyChatTextField::InputType::text);
        c->removeAttachment(0);
        QCOMPARE(c->inputType(), MyChatTextField::InputType::voice);
    }

    void editingAnAttachment() {
        auto c = _make();
        QTemporaryDir dir;
        const QString png = dir.filePath("a.png");
        picture().save(png);
        c->attachFile(png);
        // a cancelled edit leaves the attachment as it was
        user_interface::ImageEditorPage::setEditor(
            [](QWidget*, const QByteArray&) { return std::optional<QByteArray>(); });
        QCoro::waitFor(c->editAttachment(0));
        QCOMPARE(c->files(), QStringList{png});
        user_interface::ImageEditorPage::setEditor([](QWidget*, const QByteArray& in) {
            QImage img;
            img.loadFromData(in);
            // One quarter turn swaps the sides, 40x30 to 30x40, which the size check at the end
            // relies on.
            return std::optional<QByteArray>(
                user_interface::ImageEdits::encodePng(user_interface::ImageEdits::rotate(img, 1)));
        });
        QCoro::waitFor(c->editAttachment(0));
        // Takes the test editor out again; it would otherwise stay in place for later tests.
        user_interface::ImageEditorPage::setEditor({});
        QCOMPARE(c->files().size(), 1);
        QVERIFY(QFileInfo(c->files().first()).fileName().startsWith("edited_image_"));
        QCOMPARE(QImage(c->files().first()).size(), QSize(30, 40));
    }

    void hugePastedPictureIsRefused() {
        auto c = _make();
        // a picture above the pixel bound is never encoded
        QImage huge(10000, 7000, QImage::Format_Mono);
        // A failed allocation would give a null picture, and the empty file list below would then
        // prove nothing about the bound.
        QVERIFY(!huge.isNull());
        QGuiApplication::clipboard()->setImage(huge);
        c->pasteClipboardImage();
        QTest::qWait(50);
        QVERIFY(c->files().isEmpty());
    }
};

// Provides main() with the application object that widgets and the clipboard need. The moc output
// is included below because the Q_OBJECT class is declared in a source file, not in a header.
QTEST_MAIN(TestComposer)
#include "tst_composer.moc"
