#pragma once
// Checks on a screen as a person sees it: a picture with nothing on it, a text
// cut off by its box, a text of the other language. Gallery pictures and
// screen tests run them before they keep a picture.
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QSet>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

#include "user_interface/presentation/localization/app_strings.h"
#include "user_interface/presentation/localization/auth_strings.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/menu_strings.h"
#include "user_interface/presentation/localization/notifications_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"

namespace screen_checks {

// "" when the picture shows something besides its background colour.
inline QString blankPicture(const QImage& image) {
    if (image.isNull() || image.width() < 2 || image.height() < 2)
        return QStringLiteral("no picture");
    const QRgb background = image.pixel(0, 0);
    int samples = 0;
    int differing = 0;
    for (int y = 0; y < image.height(); y += 3) {
        for (int x = 0; x < image.width(); x += 3) {
            ++samples;
            if (image.pixel(x, y) != background) ++differing;
        }
    }
    return differing * 500 < samples ? QStringLiteral("the picture is blank") : QString();
}

// The visible plain-text labels of `root` whose text does not fit their box.
inline QStringList clippedTexts(const QWidget* root) {
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (text.isEmpty() || !label->isVisibleTo(root) || label->textFormat() == Qt::RichText ||
            (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text)))
            continue;
        const QRect box = label->contentsRect();
        const QFontMetrics metrics(label->font());
        bool clipped = false;
        if (label->wordWrap()) {
            clipped =
                box.width() <= 0 || label->heightForWidth(label->width()) > label->height() + 1;
        } else {
            const QSize needed = metrics.size(0, text);
            clipped = needed.width() > box.width() + 1 || needed.height() > box.height() + 1;
        }
        if (clipped) out << text;
    }
    return out;
}

template <class Table>
void collectTexts(user_interface::Language language, QSet<QString>& own, QSet<QString>& other) {
    const auto otherLanguage = language == user_interface::Language::vi
                                   ? user_interface::Language::en
                                   : user_interface::Language::vi;
    const Table& mine = Table::forLanguage(language);
    const Table& theirs = Table::forLanguage(otherLanguage);
    for (const auto& row : Table::rows()) {
        own.insert(mine.*row.member);
        other.insert(theirs.*row.member);
    }
}

// The texts `root` shows (labels, buttons, hints) that belong to the string
// tables of the other language only.
inline QStringList otherLanguageTexts(const QWidget* root, user_interface::Language language) {
    using namespace user_interface;
    QSet<QString> own;
    QSet<QString> other;
    collectTexts<AppStrings>(language, own, other);
    collectTexts<AuthStrings>(language, own, other);
    collectTexts<CallingStrings>(language, own, other);
    collectTexts<ChattingStrings>(language, own, other);
    collectTexts<CoreStrings>(language, own, other);
    collectTexts<DashboardStrings>(language, own, other);
    collectTexts<MenuStrings>(language, own, other);
    collectTexts<NotificationsStrings>(language, own, other);
    collectTexts<UserInterfaceStrings>(language, own, other);
    const auto foreign = [&](const QString& text) {
        return !text.isEmpty() && other.contains(text) && !own.contains(text);
    };
    QStringList out;
    for (const QLabel* label : root->findChildren<QLabel*>())
        if (label->isVisibleTo(root) && label->objectName() != QLatin1String("FileName") &&
            foreign(label->text()))
            out << label->text();
    for (const QAbstractButton* button : root->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(root) && foreign(button->text())) out << button->text();
    for (const QLineEdit* edit : root->findChildren<QLineEdit*>())
        if (edit->isVisibleTo(root) && foreign(edit->placeholderText()))
            out << edit->placeholderText();
    return out;
}

// Every text that `root` and its visible children paint (labels, buttons, tab
// strips, the rows painted by item delegates, rich text), one entry per text run
// as the painter receives it.
inline QStringList paintedTexts(QWidget* root) {
    class Recorder : public QPaintEngine {
      public:
        QStringList texts;
        Recorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&,
                       Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
        Type type() const override { return QPaintEngine::User; }
    };
    class Device : public QPaintDevice {
      public:
        Device(Recorder* engine, QSize size) : _engine(engine), _size(size) {}
        QPaintEngine* paintEngine() const override { return _engine; }

      protected:
        int metric(PaintDeviceMetric metric) const override {
            switch (metric) {
                case PdmWidth:
                    return _size.width();
                case PdmHeight:
                    return _size.height();
                case PdmDpiX:
                case PdmDpiY:
                case PdmPhysicalDpiX:
                case PdmPhysicalDpiY:
                    return 96;
                case PdmDepth:
                    return 32;
                case PdmDevicePixelRatioScaled:
                    return int(QPaintDevice::devicePixelRatioFScale());
                case PdmWidthMM:
                    return _size.width() * 254 / 960;
                case PdmHeightMM:
                    return _size.height() * 254 / 960;
                default:
                    return 1;
            }
        }

      private:
        Recorder* _engine;
        QSize _size;
    };
    Recorder recorder;
    Device device(&recorder, root->size());
    root->render(&device);
    return recorder.texts;
}

// Whether a text holds a letter only Vietnamese writes (a tone mark, a hook, "đ").
inline bool hasVietnameseLetter(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x00C0 && u <= 0x024F) || (u >= 0x0300 && u <= 0x036F) ||
            (u >= 0x1EA0 && u <= 0x1EF9))
            return true;
    }
    return false;
}

template <class Table>
void collectVietnameseOnly(QStringList& out) {
    const Table& vi = Table::vietnameseAsWritten();
    const Table& en = Table::en();
    for (const auto& row : Table::rows()) {
        const QString text = vi.*row.member;
        if (hasVietnameseLetter(text) && text.trimmed() != (en.*row.member).trimmed()) out << text;
    }
}

// The Vietnamese texts of every string table that differ from their English.
inline const QStringList& vietnameseTableTexts() {
    static const QStringList all = [] {
        using namespace user_interface;
        QStringList out;
        collectVietnameseOnly<AppStrings>(out);
        collectVietnameseOnly<AuthStrings>(out);
        collectVietnameseOnly<CallingStrings>(out);
        collectVietnameseOnly<ChattingStrings>(out);
        collectVietnameseOnly<CoreStrings>(out);
        collectVietnameseOnly<DashboardStrings>(out);
        collectVietnameseOnly<MenuStrings>(out);
        collectVietnameseOnly<NotificationsStrings>(out);
        collectVietnameseOnly<UserInterfaceStrings>(out);
        out.removeDuplicates();
        return out;
    }();
    return all;
}

// The painted texts of `root` that come out of a Vietnamese string table (the
// whole run, or a line of a longer table text), leaving out `kept` (texts that
// stay Vietnamese in both languages, or data that happens to read like one).
inline QStringList paintedVietnameseTableTexts(QWidget* root, const QSet<QString>& kept = {}) {
    QStringList out;
    for (const QString& painted : paintedTexts(root)) {
        const QString run = painted.trimmed();
        if (run.size() < 2 || !hasVietnameseLetter(run) || kept.contains(run)) continue;
        for (const QString& row : vietnameseTableTexts()) {
            // A row that ends in a space or a colon is the start of a longer text.
            const QString text = row.trimmed();
            const bool prefix = row.endsWith(QLatin1Char(' ')) || row.endsWith(QLatin1Char(':'));
            if (text == run || (run.size() >= 4 && text.contains(run)) ||
                (prefix && text.size() >= 4 && run.startsWith(text))) {
                out << run;
                break;
            }
        }
    }
    out.removeDuplicates();
    return out;
}

// Everything above at once: "" when `root` in `language` passes.
inline QString screenFaults(QWidget* root, user_interface::Language language) {
    QStringList faults;
    if (const QString blank = blankPicture(root->grab().toImage()); !blank.isEmpty())
        faults << blank;
    if (const QStringList cut = clippedTexts(root); !cut.isEmpty())
        faults << QStringLiteral("cut off: ") + cut.join(QStringLiteral(" | "));
    if (const QStringList foreign = otherLanguageTexts(root, language); !foreign.isEmpty())
        faults << QStringLiteral("other language: ") + foreign.join(QStringLiteral(" | "));
    return faults.join(QLatin1Char('\n'));
}

}  // namespace screen_checks
