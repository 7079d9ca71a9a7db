// The files and images picker, with its system dialogs replaced by scripted answers.
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

#include "nav_host.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/bottom_sheet/camera/camera.h"
#include "user_interface/presentation/widgets/pickers/files_and_images_picker.h"
#include "user_interface/presentation/widgets/text_fields/press_button.h"

using namespace user_interface;

namespace {

// Strips the folder, so a handed list can be compared by name and order although the temporary
// directory has a different path on each run.
QStringList names(const QList<QFileInfo>& files) {
    QStringList out;
    for (const auto& f : files) out << f.fileName();
    return out;
}

// Owns the temporary files, the host page and the recordings that one test needs. The dialog and
// callback lambdas capture this, so the Fixture has to outlive each use of the picker.
struct Fixture {
    QTemporaryDir dir;
    testing::NavHost host;
    // One entry per opened dialog, taken from the front and shared by the picture and the file
    // dialog. An empty queue answers with an empty list, which stands for cancelling.
    QList<QStringList> dialogAnswers;
    // Works for one dialog only: the flag is reset before the throw, and no entry of dialogAnswers
    // is used up.
    bool throwNext = false;
    QList<bool> loadingSeen;
    // One entry per callback call, each holding the whole list, so size() counts the calls and
    // last() is the latest state.
    QList<QList<QFileInfo>> imagesHanded, filesHanded;
    FilesAndImagesPicker* picker = nullptr;

    QString image(const QString& name, QColor color) {
        QImage img(64, 48, QImage::Format_RGB32);
        img.fill(color);
        const QString path = dir.filePath(name);
        img.save(path);
        return path;
    }
    // Returns the full path, since QFile::fileName() gives back the path it was constructed with.
    // The byte is on disk on return because the QFile destructor closes the file.
    QString file(const QString& name) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write("x");
        return f.fileName();
    }

    Fixture() {
        FilesAndImagesPicker::Params p;
        // With an identity scale the design sizes equal pixels, so tile sizes can be compared with
        // plain numbers.
        p.scale = Scale{[](double v) { return v; }, [](double v) { return v; }};
        p.onImagesChanged = [this](const QList<QFileInfo>& l) { imagesHanded << l; };
        p.onFilesChanged = [this](const QList<QFileInfo>& l) { filesHanded << l; };
        auto answer = [this](bool images) {
            // images is captured by value because the outer call has long returned when the picker
            // opens the dialog. picker is read through this at that moment, after the constructor
            // has set it.
            return [this, images](QWidget*) {
                // Sampled while the dialog is open and before a possible throw, so a failing
                // dialog is recorded too.
                loadingSeen << (images ? picker->imagesLoading() : picker->filesLoading());
                if (throwNext) {
                    throwNext = false;
                    throw std::runtime_error("dialog failed");
                }
                return dialogAnswers.isEmpty() ? QStringList{} : dialogAnswers.takeFirst();
            };
        };
        p.pickImagesDialog = answer(true);
        p.pickFilesDialog = answer(false);
        picker = new FilesAndImagesPicker(p, host.page);
        // The tile sizes expected in the tests depend on this width of 400.
        picker->setGeometry(0, 0, 400, 800);
        picker->show();
    }
};

}  // namespace

class TstPicker : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    // Qt Test calls init before each test function, so the English set in titlesFollowTheLanguage
    // does not reach another test.
    void init() { CurrentLanguage::set(Language::vi); }

    void extensionList() {
        QCOMPARE(
            FilesAndImagesPicker::allowedFileExtensions(),
            (QStringList{"pdf", "doc", "docx", "dot", "dotx", "rar", "zip", "xls", "xlsx", "csv",
                         "txt", "mp4", "mov", "wmv", "avi", "mkv", "flv", "mpg", "mpeg"}));
        QVERIFY(FilesAndImagesPicker::fileDialogFilter().contains("*.pdf *.doc *.docx"));
        // The closing bracket belongs to the check: Qt reads the patterns of a dialog filter from
        // between the brackets.
        QVERIFY(FilesAndImagesPicker::fileDialogFilter().endsWith("*.mpeg)"));
    }

    void extensionFilter_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("pdf") << "/tmp/report.pdf" << true;
        QTest::newRow("upper case") << "/tmp/REPORT.DOCX" << true;
        QTest::newRow("video") << "/tmp/clip.mkv" << true;
        QTest::newRow("last of the list") << "a.mpeg" << true;
        QTest::newRow("program") << "/tmp/run.exe" << false;
        QTest::newRow("script") << "/tmp/run.sh" << false;
        // Only the last suffix counts, here exe.
        QTest::newRow("double extension") << "/tmp/report.pdf.exe" << false;
        QTest::newRow("no extension") << "/tmp/pdf" << false;
        QTest::newRow("picture is no file here") << "/tmp/a.png" << false;
    }
    void extensionFilter() {
        QFETCH(QString, path);
        QFETCH(bool, allowed);
        QCOMPARE(FilesAndImagesPicker::isAllowedFile(path), allowed);
    }

    void picturesNewestFirst() {
        Fixture f;
        const QString a = f.image("a.png", Qt::red), b = f.image("b.jpg", Qt::green),
                      c = f.image("c.png", Qt::blue);
        // The second batch goes in front while the order inside a batch is kept: {a, b} and then
        // {c} give c, a, b.
        f.dialogAnswers = {{a, b}, {c}};
        QTest::mouseClick(f.picker->imageButton(), Qt::LeftButton);
        QTest::mouseClick(f.picker->imageButton(), Qt::LeftButton);
        QCOMPARE(f.loadingSeen, (QList<bool>{true, true}));
        QVERIFY(!f.picker->imagesLoading());
        QCOMPARE(f.imagesHanded.size(), 2);
        QCOMPARE(names(f.imagesHanded.last()), (QStringList{"c.png", "a.png", "b.jpg"}));
        QVERIFY(f.picker->showsImagesTitle());
        QCOMPARE(f.picker->imageTileSize(), QSize(240, 240));
    }

    void pictureSizes() {
        Fixture f;
        QStringList four;
        for (int i = 0; i < 4; ++i) four << f.image(QStringLiteral("p%1.png").arg(i), Qt::gray);
        f.dialogAnswers = {{four.first()}};
        f.picker->_pickImages();
        QCOMPARE(f.picker->imageTileSize(), QSize(400, 300));  // one: full width, 300 high
        // mid(1) leaves three pictures, which join the one already picked to make four.
        f.dialogAnswers = {four.mid(1)};
        f.picker->_pickImages();
        QCOMPARE(f.picker->imageTileSize(), QSize(200, 200));  // four or more
    }

    void removingTheLastPicture() {
        Fixture f;
        const QString a = f.image("a.png", Qt::red);
        f.dialogAnswers = {{a}};
        f.picker->_pickImages();
        auto* remove = f.picker->findChild<PressButton*>("removeImage");
        QVERIFY(remove);
        QTest::mouseClick(remove, Qt::LeftButton);
        QVERIFY(f.imagesHanded.last().isEmpty());
        QVERIFY(!f.picker->showsImagesTitle());
    }

    void filesThroughTheDialog() {
        Fixture f;
        const QString doc = f.file("plan.docx"), exe = f.file("tool.exe"), csv = f.file("list.csv");
        f.dialogAnswers = {{doc}, {exe, csv}};
        QTest::mouseClick(f.picker->fileButton(), Qt::LeftButton);
        QTest::mouseClick(f.picker->fileButton(), Qt::LeftButton);
        QCOMPARE(f.loadingSeen, (QList<bool>{true, true}));
        // A name outside the list, typed into the dialog, is not taken.
        QCOMPARE(names(f.filesHanded.last()), (QStringList{"list.csv", "plan.docx"}));
        QVERIFY(f.picker->showsFilesTitle());
        QCOMPARE(f.picker->findChild<QLabel*>("fileName")->text(), "list.csv");

        // Cancelling still hands the unchanged list.
        f.picker->_pickFiles();
        // Two clicks and one cancelled dialog make three calls.
        QCOMPARE(f.filesHanded.size(), 3);
        QCOMPARE(names(f.filesHanded.last()), (QStringList{"list.csv", "plan.docx"}));

        // A failing dialog changes nothing, clears the flag and still hands the list.
        f.throwNext = true;
        // The exception has to be caught inside _pickFiles, or it would leave the test function.
        f.picker->_pickFiles();
        QVERIFY(!f.picker->filesLoading());
        QCOMPARE(names(f.filesHanded.last()), (QStringList{"list.csv", "plan.docx"}));

        // Removal goes by the full path that file() returned, not by the bare name.
        f.picker->_removeFile(doc);
        QCOMPARE(names(f.filesHanded.last()), (QStringList{"list.csv"}));
    }

    void failingPictureDialog() {
        Fixture f;
        f.throwNext = true;
        f.picker->_pickImages();
        QVERIFY(!f.picker->imagesLoading());
        // Unlike the file dialog, a failing picture dialog does not call its callback at all.
        QVERIFY(f.imagesHanded.isEmpty());
        QVERIFY(f.picker->images().isEmpty());
    }

    void cameraButtonOpensTheCameraSheet() {
        Fixture f;
        QTest::mouseClick(f.picker->cameraButton(), Qt::LeftButton);
        QCOMPARE(f.host.sheets().size(), 1);
        QVERIFY(f.host.inTop<Camera>());
        QVERIFY(f.imagesHanded.isEmpty());
    }

    void titlesFollowTheLanguage() {
        // Set before the Fixture, so that the picker is already built in English.
        CurrentLanguage::set(Language::en);
        Fixture f;
        f.dialogAnswers = {{f.image("a.png", Qt::red)}, {f.file("a.pdf")}};
        f.picker->_pickImages();
        f.picker->_pickFiles();
        QStringList titles;
        for (auto* l : f.picker->findChildren<QLabel*>("titleText")) titles << l->text().trimmed();
        QCOMPARE(titles, (QStringList{"Images", "Files"}));
    }
};

QTEST_MAIN(TstPicker)
#include "tst_picker.moc"
