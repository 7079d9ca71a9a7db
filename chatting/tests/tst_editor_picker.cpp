/*
 * Drives the picker sheet, the photo library and the group selector through their public calls and
 * checks what comes back by signal, callback or getter. The picker tests put paths and thumbnails
 * into a sheet, toggle cells counted from 1, then read the selection or the lists handed to
 * onSend. The library test works on a real folder, and the selector test runs real widgets over a
 * SocialChatBloc. Asynchronous results are awaited with waitFor, a signal spy or the QTRY macros,
 * which keep the event loop turning. The editor hook is shared static state, so the test that sets
 * it also clears it.
 */
#include <QCoroTask>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/widgets/dropdown/group_dropdown.h"
#include "chatting/presentation/widgets/image_picker_with_draggable/image_picker_bottomsheet.h"
#include "chatting/presentation/widgets/list/social/social_chat_groups.h"
#include "chatting/presentation/widgets/photo_manager/photo_library.h"
#include "chatting/presentation/widgets/temp_files.h"
#include "chatting/presentation/widgets/thumb_video/video_thumbnailer.h"
#include "list_world.h"
#include "testing/shots.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/utils/fonts.h"

using namespace chatting;
using user_interface::ImageEditorPage;
using user_interface::ImageEdits;

namespace {

// 400 x 300: red top-left, green top-right, blue bottom-left, white bottom-right.
QImage quadrants() {
    // Width and height differ on purpose: after a quarter turn the picture measures 300 x 400, so
    // a caller can tell a turned copy by its size alone.
    QImage img(400, 300, QImage::Format_ARGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            img.setPixel(x, y,
                         y < 150 ? (x < 200 ? qRgb(255, 0, 0) : qRgb(0, 255, 0))
                                 : (x < 200 ? qRgb(0, 0, 255) : qRgb(255, 255, 255)));
    return img;
}

}  // namespace

class TestEditorPicker : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Qt Test runs initTestCase once before the other slots, so the fonts are registered before a
    // widget is built.
    void initTestCase() { user_interface::registerFonts(); }

    // Badges number the cells in grid order; the screen gets them in the order chosen.
    void pickerSelection() {
        QList<QByteArray> thumbs;
        QStringList files;
        // File names count from 0 while cells count from 1, so cell 5 stands for /p/4.jpg and cell
        // 2 for /p/1.jpg.
        for (int i = 0; i < 12; ++i) {
            thumbs << QByteArray();
            files << QStringLiteral("/p/%1.jpg").arg(i);
        }
        // Declared before the sheet because the callback holds it by reference; the sheet is
        // destroyed first.
        QList<QList<ImagePickerBottomsheet::Pair>> sends;
        ImagePickerBottomsheet::Params p;
        p.onSend = [&](const QList<ImagePickerBottomsheet::Pair>& pairs) { sends << pairs; };
        ImagePickerBottomsheet sheet(p);
        sheet.setLists(thumbs, files);
        // Cell 5 is picked before cell 2 so that the two orders differ: the badges read 1 on cell
        // 2 and 2 on cell 5, while selectedFiles still begins with the file of cell 5.
        sheet.toggleCell(5);
        sheet.toggleCell(2);
        QCOMPARE(sheet.selection().order(2), 1);
        QCOMPARE(sheet.selection().order(5), 2);
        QCOMPARE(sheet.selectedFiles(), (QStringList{"/p/4.jpg", "/p/1.jpg"}));
        // With two cells picked Edit is hidden; dropping one brings it back, since editing works
        // on a single picture.
        QVERIFY(!sheet.editShown());
        sheet.toggleCell(2);
        QVERIFY(sheet.editShown());
        sheet.toggleCell(5);
        QCOMPARE(sends.size(), 1);  // deselecting the last one hands over an empty list
        QVERIFY(sends.first().isEmpty());
        QSignalSpy full(&sheet, &ImagePickerBottomsheet::limitReached);
        // The selection is empty again here. Cells 1 to 10 fill it, and the eleventh tap is
        // refused with one limitReached signal, leaving 10 cells.
        for (int c = 1; c <= 11; ++c) sheet.toggleCell(c);
        QCOMPARE(full.count(), 1);
        QCOMPARE(sheet.selection().cells().size(), 10);
        // Dropping cell 3 frees a place, so cell 11, refused a moment ago, now fits: 10 - 1 + 1 =
        // 10.
        sheet.toggleCell(3);
        sheet.toggleCell(11);
        QCOMPARE(sheet.selection().cells().size(), 10);
        QVERIFY(sheet.selection().cells().contains(11));
    }

    // Edit runs the one picked picture through the editor; the edited picture becomes the
    // selection and goes to the screen at once. A cancelled edit changes nothing.
    void pickerEditHandsOverTheEditedPicture() {
        QTemporaryDir dir;
        const QString photo = dir.filePath("photo.png");
        QVERIFY(quadrants().save(photo));
        QList<QList<ImagePickerBottomsheet::Pair>> sends;
        ImagePickerBottomsheet::Params p;
        p.onSend = [&](const QList<ImagePickerBottomsheet::Pair>& pairs) { sends << pairs; };
        ImagePickerBottomsheet sheet(p);
        // The thumbnail is a five-byte dummy, so the size check further down tells whether the
        // editor was given the file's bytes or the thumbnail.
        sheet.setLists({QByteArray("thumb")}, {photo});
        sheet.toggleCell(1);
        QVERIFY(sheet.editShown());
        QByteArray seen;
        // The cancelled run comes first: it has to leave the selection and the empty send list as
        // they were, which could not be checked once a saved edit had replaced them.
        for (bool save : {false, true}) {
            ImageEditorPage::setEditor(
                [&, save](QWidget*, const QByteArray& in) -> std::optional<QByteArray> {
                    seen = in;
                    if (!save) return std::nullopt;
                    QImage img;
                    img.loadFromData(in);
                    return ImageEdits::encodePng(ImageEdits::rotate(img, 1));
                });
            QCoro::waitFor(sheet.editSelected());
            QCOMPARE(seen.size(), QFileInfo(photo).size());  // the picture's own bytes
            if (!save) {
                QVERIFY(sends.isEmpty());
                QCOMPARE(sheet.selectedFiles(), QStringList{photo});
            }
        }
        ImageEditorPage::setEditor({});
        // Two edits ran but one list arrived, so the cancelled one sent nothing.
        QCOMPARE(sends.size(), 1);
        QCOMPARE(sends.first().size(), 1);
        // A pair holds the picture's bytes first and its path second; the checks below require the
        // file on disk to contain exactly those bytes.
        const auto [bytes, file] = sends.first().first();
        QCOMPARE(sheet.selectedFiles(), QStringList{file});
        QVERIFY(ChatTempFiles::owns(file));
        QVERIFY(QFileInfo(file).fileName().startsWith("edited_"));
        QVERIFY(file.endsWith(".png"));
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), bytes);
        QImage back;
        QVERIFY(back.loadFromData(bytes));
        // The 400 x 300 source turned once gives 300 x 400, proof that the bytes are the edited
        // ones.
        QCOMPARE(back.size(), QSize(300, 400));
        // ChatTempFiles owns the edited file, not the temporary folder above, so the test releases
        // it itself.
        ChatTempFiles::release(file);
    }

    // A picked video shows its length once read; what is no video has none.
    void pickerVideoDurations() {
        QTemporaryDir dir;
        const QString clip = dir.filePath("clip.mp4");
        QProcess ffmpeg;
        // The lavfi source draws its own test pattern, so no input file is needed, but an ffmpeg
        // program must be found on the path or the wait below fails.
        ffmpeg.start("ffmpeg",
                     {"-loglevel", "error", "-y", "-f", "lavfi", "-i",
                      "testsrc=size=160x120:rate=10:duration=3", "-pix_fmt", "yuv420p", clip});
        QVERIFY(ffmpeg.waitForFinished(60000));
        QCOMPARE(ffmpeg.exitCode(), 0);
        // The name ends in .mp4 but the content is text, so an answer based on the extension would
        // be caught.
        const QString fake = dir.filePath("notes.mp4");
        QFile f(fake);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("this is a shopping list, not a video");
        f.close();
        const QString photo = dir.filePath("p.png");
        QVERIFY(quadrants().save(photo));

        const auto len = VideoThumbnailer::duration(clip);
        // Durations are in milliseconds; the three-second clip may be off by 100 either way.
        QVERIFY(len && *len >= 2900 && *len <= 3100);
        QVERIFY(!VideoThumbnailer::duration(fake));
        QVERIFY(!VideoThumbnailer::duration(photo));  // a picture has no length
        QVERIFY(!VideoThumbnailer::duration(dir.filePath("gone.mp4")));
        QVERIFY(!VideoThumbnailer::duration("https://example.com/a.mp4"));
        // The clip behind the prefix is a real video, so the refusal is due to the protocol prefix
        // and not to a missing file.
        QVERIFY(!VideoThumbnailer::duration("concat:" + clip));
        // a colon inside a file name is only a name
        const QString colon = dir.filePath("họp:sáng.mp4");
        // The counterpart to the refusals above: an absolute path with a colon further on must
        // still be opened as a file and give the same length as the original.
        QVERIFY(QFile::copy(clip, colon));
        QCOMPARE(VideoThumbnailer::duration(colon), len);

        ImagePickerBottomsheet sheet({});
        sheet.setLists({QByteArray(), QByteArray(), QByteArray()}, {photo, fake, clip});
        // The spy is attached before the cells are toggled so that no signal is missed.
        QSignalSpy read(&sheet, &ImagePickerBottomsheet::durationRead);
        sheet.toggleCell(2);
        sheet.toggleCell(3);
        // Two cells were picked but one signal is expected, carrying cell number 3; the text file
        // in cell 2 yields no duration.
        QTRY_COMPARE(read.count(), 1);
        QCOMPARE(read.first().first().toInt(), 3);
        QCOMPARE(formatPickerDuration(*sheet.duration(3)), QString("00:03"));
        QVERIFY(!sheet.duration(2));
        QVERIFY(!sheet.editShown());  // a video and a file: Send only
        sheet.resize(400, 400);
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        sheet.grab().save(::testing::shotPath("pelm-picker-durations.png"));
    }

    // Lengths are given in milliseconds, and the hour field appears from 3,600,000 on. For the
    // height, a last argument of 0 sends 320 to 300 but 430 to 900, although 430 lies closer to
    // 300, so the rule is not the nearest end. With 250 as the last argument even 310 goes up to
    // 900.
    void pickerDurationsAndHeights() {
        QCOMPARE(formatPickerDuration(59 * 60 * 1000 + 59 * 1000), QString("59:59"));
        QCOMPARE(formatPickerDuration(3600 * 1000), QString("1:00:00"));
        QCOMPARE(formatPickerDuration(3600 * 1000 + 5 * 60 * 1000 + 30 * 1000), QString("1:05:30"));
        QCOMPARE(snapPickerHeight(320, 300, 900, 0), 300.0);
        QCOMPARE(snapPickerHeight(430, 300, 900, 0), 900.0);
        QCOMPARE(snapPickerHeight(310, 300, 900, 250), 900.0);
    }

    // The folder holds 45 good pictures and one broken file, 46 entries in all. The first page
    // must bring pageSize of them and one loadMore the rest.
    void photoLibraryPagesAndWatches() {
        QTemporaryDir dir;
        for (int i = 0; i < 45; ++i) {
            QImage img(64, 48, QImage::Format_RGB32);
            img.fill(QColor::fromHsv(i * 7, 200, 200));
            img.save(dir.filePath(QStringLiteral("p%1.png").arg(i)));
        }
        // A file that cannot be decoded is still listed, with an empty thumbnail, which keeps the
        // files and thumbnails lists the same length and matched by index.
        QFile bad(dir.filePath("broken.jpg"));
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("<html>");
        bad.close();
        PhotoLibrary lib;
        QSignalSpy pages(&lib, &PhotoLibrary::pageLoaded);
        lib.setFolder(dir.path());
        QVERIFY(pages.wait(10000));
        QCOMPARE(lib.files().size(), PhotoLibrary::pageSize);
        QCOMPARE(lib.thumbnails().size(), lib.files().size());
        lib.loadMore();
        QTRY_COMPARE_WITH_TIMEOUT(lib.files().size(), 46, 10000);
        QVERIFY(lib.atEnd());
        // Positions are looked up by path because the test does not rely on the order in which the
        // library lists the folder.
        const qsizetype brokenAt = lib.files().indexOf(dir.filePath("broken.jpg"));
        QVERIFY(brokenAt >= 0);
        QVERIFY(lib.thumbnails()[brokenAt].isEmpty());
        QImage thumb;
        QVERIFY(thumb.loadFromData(lib.thumbnails()[lib.files().indexOf(dir.filePath("p0.png"))]));
        QVERIFY(thumb.height() <= 200);
        // a new picture in the folder reads it again
        QSignalSpy reset(&lib, &PhotoLibrary::reset);
        // The spy already exists when the file is written, so the folder change cannot slip past
        // it.
        QImage(10, 10, QImage::Format_RGB32).save(dir.filePath("new.png"));
        QVERIFY(reset.wait(10000));
    }

    // The group selector of the filter sheet, as the sheet builds it on the list holder's
    // groups: the match ignores case but not accents, nothing matching says so, the clear
    // icon shows every group again, a choice reaches the holder once and stays in the
    // field, and a row whose group has left the holder's list reports nothing.
    void dropdown() {
        ListWorld world;
        SocialChatBloc bloc(world.social);
        bloc.add(GetGroupsSocialChatEvent{});
        QTRY_VERIFY_WITH_TIMEOUT(bloc.is<GroupsSocialChatLoaded>(), 10000);
        QCOMPARE(bloc.data().groups.size(), size_t(5));
        QWidget window;
        window.resize(480, 420);
        // The window owns the sheet as its parent. It is declared after the bloc and so destroyed
        // before it, which means the sheet never outlives the bloc it points to.
        auto* sheet = new SocialChatGroups(&bloc, &window);
        sheet->setGeometry(10, 10, 440, 200);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        SearchableDropdown* d = sheet->groupSelector();
        QCOMPARE(d->field()->text(), QString());  // the All group shows the hint
        QCOMPARE(d->field()->placeholderText(), QStringLiteral("Vui lòng chọn"));
        QVERIFY(!d->clearButton()->isVisible());

        QTest::keyClicks(d->field(), QStringLiteral("BÁN"));
        QCOMPARE(d->filtered().size(), size_t(1));
        QCOMPARE(d->filtered().front().name, QStringLiteral("Bán hàng online"));
        QVERIFY(d->clearButton()->isVisible());
        d->field()->setText(QStringLiteral("ban hang"));  // accents count
        QVERIFY(d->filtered().empty());
        d->open();
        // The single row is the message, with no group behind it, since filtered() is empty.
        QCOMPARE(d->list()->count(), 1);
        QCOMPARE(d->list()->item(0)->text(), QStringLiteral("Không tìm thấy thông tin"));
        d->chooseRow(0);
        // The short wait runs the event loop, giving a wrongly sent choice time to change the
        // state before the check.
        QTest::qWait(50);
        QVERIFY(bloc.is<GroupsSocialChatLoaded>());  // the "not found" row chooses nothing

        // Clearing the text also leaves the list open, now with the five groups.
        d->clearText();
        QVERIFY(d->isOpen());
        QCOMPARE(d->list()->count(), 5);
        StateLog<SocialChatBloc> log(bloc);
        const auto choices = [&log] {
            return int(std::count_if(log.states.begin(), log.states.end(), [](const auto& state) {
                return std::holds_alternative<GroupSocialChatChosen>(state);
            }));
        };
        // Items are painted in the list's viewport, so the click goes there. Row 0 is the All
        // group; row 1 is the group with id 2.
        QTest::mouseClick(d->list()->viewport(), Qt::LeftButton, {},
                          d->list()->visualItemRect(d->list()->item(1)).center());
        QTRY_VERIFY_WITH_TIMEOUT(log.any<GroupSocialChatChosen>(), 10000);
        QCOMPARE(bloc.data().currentGroup.id, qint64(2));
        QVERIFY(!d->isOpen());
        QCOMPARE(d->field()->text(), QStringLiteral("Bán hàng online"));
        // Counting waits until the chats of the group have loaded, so a second choice made on the
        // way would be counted too.
        QTRY_VERIFY_WITH_TIMEOUT(log.any<SocialChatLoaded>(), 10000);
        QCOMPARE(choices(), 1);
        // The holder's groups no longer hold the chosen one; the field keeps the name.
        QCOMPARE(d->field()->text(), QStringLiteral("Bán hàng online"));
        d->open();
        QCOMPARE(d->list()->count(), 1);
        // The row still shown belongs to a group the holder has dropped, so the count stays at 1
        // and the current group stays 2.
        d->chooseRow(0);
        QTest::qWait(50);
        QCOMPARE(choices(), 1);
        QCOMPARE(bloc.data().currentGroup.id, qint64(2));
        // The next change of the text lets the new choices in: All first.
        d->clearText();
        QCOMPARE(d->filtered().size(), size_t(5));
        QCOMPARE(d->filtered().front().id, qint64(-1));
    }
};

// Supplies main with an application object. The moc file is included below because a Q_OBJECT
// class defined in a .cpp file needs its generated code in the same unit.
QTEST_MAIN(TestEditorPicker)
#include "tst_editor_picker.moc"
