/*
 * Swaps the texts of an open page when its language changes, by looking up what each widget shows
 * now. Two hash maps, one per target language, are built once from the string tables; retranslate
 * walks the page's child widgets and replaces a text when the map has it as a key. followLanguage
 * ties this to CurrentLanguage and remembers which language the page last showed, so a signal that
 * leaves the page's own language unchanged costs no walk.
 */
#include "user_interface/presentation/localization/follow_language.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTextEdit>
#include <memory>

#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"

namespace user_interface {

namespace {

using Texts = QHash<QString, QString>;

// Pairs the same row of both language versions through its member pointer, so the old text becomes
// the key and the new text the value.
template <class Table>
void addRows(Language from, Language to, Texts& out) {
    const Table& old = Table::forLanguage(from);
    const Table& now = Table::forLanguage(to);
    for (const auto& row : Table::rows()) {
        const QString& was = old.*row.member;
        const QString& becomes = now.*row.member;
        // An empty key would match blank widgets and fill them, so it is skipped. The first row
        // with a given text wins: from Vietnamese, "Giờ" stands for both hour and hours, and the
        // second one met is not inserted.
        if (!was.isEmpty() && was != becomes && !out.contains(was)) out.insert(was, becomes);
    }
}

// Each text of the tables in the other language and the same row in `to`.
const Texts& textsInto(Language to) {
    // Built on the first call and kept for the process, so later switches only do lookups. The
    // order of the tables matters: where two of them share a text, the earlier table's translation
    // stays.
    static const Texts toEnglish = [] {
        Texts t;
        addRows<DashboardStrings>(Language::vi, Language::en, t);
        addRows<UserInterfaceStrings>(Language::vi, Language::en, t);
        addRows<CoreStrings>(Language::vi, Language::en, t);
        return t;
    }();
    static const Texts toVietnamese = [] {
        Texts t;
        addRows<DashboardStrings>(Language::en, Language::vi, t);
        addRows<UserInterfaceStrings>(Language::en, Language::vi, t);
        addRows<CoreStrings>(Language::en, Language::vi, t);
        return t;
    }();
    return to == Language::en ? toEnglish : toVietnamese;
}

void retranslate(QWidget* page, Language to) {
    const Texts& texts = textsInto(to);
    // Calls the setter only on a match, so names, numbers and other texts that are not keys stay
    // as they are.
    const auto mapped = [&texts](const QString& text, auto set) {
        const auto it = texts.constFind(text);
        if (it != texts.constEnd()) set(*it);
    };
    // findChildren goes down through all levels of descendants but does not include the page
    // itself.
    for (QLabel* label : page->findChildren<QLabel*>())
        mapped(label->text(), [label](const QString& t) { label->setText(t); });
    for (QAbstractButton* button : page->findChildren<QAbstractButton*>())
        mapped(button->text(), [button](const QString& t) { button->setText(t); });
    for (QLineEdit* edit : page->findChildren<QLineEdit*>())
        mapped(edit->placeholderText(), [edit](const QString& t) { edit->setPlaceholderText(t); });
    for (QPlainTextEdit* edit : page->findChildren<QPlainTextEdit*>())
        mapped(edit->placeholderText(), [edit](const QString& t) { edit->setPlaceholderText(t); });
    for (QTextEdit* edit : page->findChildren<QTextEdit*>())
        mapped(edit->placeholderText(), [edit](const QString& t) { edit->setPlaceholderText(t); });
    for (QComboBox* box : page->findChildren<QComboBox*>()) {
        // Items are renamed in place rather than cleared and added again, which keeps the current
        // index and the item data.
        for (int i = 0; i < box->count(); ++i)
            mapped(box->itemText(i), [box, i](const QString& t) { box->setItemText(i, t); });
        if (box->isEditable() && box->lineEdit())
            mapped(box->lineEdit()->placeholderText(),
                   [box](const QString& t) { box->lineEdit()->setPlaceholderText(t); });
    }
    for (QTabBar* bar : page->findChildren<QTabBar*>())
        for (int i = 0; i < bar->count(); ++i)
            mapped(bar->tabText(i), [bar, i](const QString& t) { bar->setTabText(i, t); });
    for (BoxButton* button : page->findChildren<BoxButton*>())
        mapped(button->params().label, [button](const QString& t) { button->setLabel(t); });
    // An item view paints its rows on its viewport, so the repaint has to be requested there and
    // not on the view.
    for (QAbstractItemView* view : page->findChildren<QAbstractItemView*>())
        view->viewport()->update();
    page->update();
}

}  // namespace

void followLanguage(QWidget* page) {
    if (!page) return;
    // Shared state, because the listener is a const lambda that still has to update the remembered
    // language between calls.
    auto shown = std::make_shared<Language>(languageOf(page));
    // The page is also the connection's context, so Qt drops the listener when the page is
    // destroyed and the raw pointer is not used after that.
    CurrentLanguage::listen(page, [page, shown](Language) {
        // The signal's argument is ignored in favour of languageOf, which respects pins: a page
        // pinned to English gets English here even when the process switches to Vietnamese, and
        // returns on the next line if it already shows it.
        const Language now = languageOf(page);
        if (now == *shown) return;
        retranslate(page, now);
        *shown = now;
    });
}

}  // namespace user_interface
