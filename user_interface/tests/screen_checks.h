#pragma once
// Checks on a screen as a person sees it: a picture with nothing on it, a text
// cut off by its box, a text of the other language. Gallery pictures and
// screen tests run them before they keep a picture.
#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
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
