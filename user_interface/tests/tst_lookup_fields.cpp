// The kit's searchable drop-down and the shimmering placeholders, driven as an agent would.
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

#include "testing/shots.h"
#include "user_interface/presentation/widgets/shimmer/shimmer.h"
#include "user_interface/presentation/widgets/text_fields/searchable_dropdown.h"

using user_interface::SearchableDropdown;

namespace {

std::vector<SearchableDropdown::Item> stores() {
    return {{0, QStringLiteral("Tất cả cửa hàng")},
            {7101, QStringLiteral("Cửa hàng Hoàn Kiếm")},
            {7102, QStringLiteral("Cửa hàng Cầu Giấy")},
            {7103, QString()}};
}

struct Window {
    Window() {
        window.resize(420, 420);
        auto* column = new QVBoxLayout(&window);
        column->addWidget(new QLineEdit(&window));  // somewhere else to put the focus
        column->addStretch(1);
    }
    // The dropdown, or none when the window never became active.
    SearchableDropdown* add(SearchableDropdown::Params p) {
        p.notFound = QStringLiteral("Không tìm thấy thông tin");
        p.unnamed = QStringLiteral("Không có dữ liệu");
        auto* d = new SearchableDropdown(std::move(p), &window);
        static_cast<QVBoxLayout*>(window.layout())->insertWidget(1, d);
        window.show();
        window.activateWindow();
        return QTest::qWaitForWindowActive(&window) ? d : nullptr;
    }
    QWidget window;
};

QStringList rows(const SearchableDropdown* d) {
    QStringList out;
    for (int i = 0; i < d->list()->count(); ++i) out << d->list()->item(i)->text();
    return out;
}

// Types `text` key by key, as a keyboard with these letters would.
void typeInto(SearchableDropdown* d, const QString& text) {
    d->field()->setFocus();
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(d->field(), &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(d->field(), &release);
    }
}

}  // namespace

class TstLookupFields : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Typing narrows the list, ignoring case but not accents; nothing matching shows the
    // "not found" row, which chooses nothing; an item without a name has its own row.
    void filtering_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("nothing typed") << QString()
                                       << QStringList{"Tất cả cửa hàng", "Cửa hàng Hoàn Kiếm",
                                                      "Cửa hàng Cầu Giấy", "Không có dữ liệu"};
        QTest::newRow("upper case") << "HOÀN" << QStringList{"Cửa hàng Hoàn Kiếm"};
        QTest::newRow("accents count") << "hoan" << QStringList{"Không tìm thấy thông tin"};
        QTest::newRow("three match")
            << "cửa hàng"
            << QStringList{"Tất cả cửa hàng", "Cửa hàng Hoàn Kiếm", "Cửa hàng Cầu Giấy"};
    }
    void filtering() {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        Window w;
        QList<qint64> chosen;
        auto* d = w.add({.items = stores(),
                         .onSelected = [&](const SearchableDropdown::Item& i) { chosen << i.id; }});
        QVERIFY(d);
        typeInto(d, typed);
        d->open();
        QVERIFY(d->isOpen());
        QCOMPARE(rows(d), shown);
        if (shown == QStringList{"Không tìm thấy thông tin"}) {
            d->chooseRow(0);
            QVERIFY(chosen.isEmpty());
            QVERIFY(d->isOpen());
        }
    }

    // Choosing shows the name, closes the list and reports the item; the list floats
    // under the field as wide as it; a row whose item left the owner's newer list (which
    // only takes effect at the next change of the text) reports nothing.
    void choosing() {
        Window w;
        QList<qint64> chosen;
        auto* d = w.add({.hint = QStringLiteral("Danh sách cửa hàng"),
                         .onSelected = [&](const SearchableDropdown::Item& i) { chosen << i.id; },
                         .listGap = 5});
        QVERIFY(d);
        d->setItems(stores());  // the first list takes effect at once
        d->field()->setFocus();
        QTRY_VERIFY(d->isOpen());
        QCOMPARE(d->list()->geometry().top(), d->mapTo(&w.window, QPoint(0, d->height() + 5)).y());
        QCOMPARE(d->list()->width(), d->width());
        QTest::qWait(50);
        w.window.grab().save(::testing::shotPath(QStringLiteral("searchable-dropdown.png")));
        QTest::mouseClick(d->list()->viewport(), Qt::LeftButton, {},
                          d->list()->visualItemRect(d->list()->item(2)).center());
        QCOMPARE(chosen, QList<qint64>{7102});
        QCOMPARE(d->field()->text(), QStringLiteral("Cửa hàng Cầu Giấy"));
        QVERIFY(!d->isOpen());
        d->setItems({{7101, QStringLiteral("Cửa hàng Hoàn Kiếm")}});
        d->open();
        QCOMPARE(d->list()->count(), 4);  // the list shown is still the first one
        d->chooseRow(2);
        QCOMPARE(chosen, QList<qint64>{7102});
        // The focus going elsewhere closes the list.
        auto* other = qobject_cast<QLineEdit*>(w.window.layout()->itemAt(0)->widget());
        other->setFocus();
        d->field()->setFocus();
        QTRY_VERIFY(d->isOpen());
        other->setFocus();
        QTRY_VERIFY(!d->isOpen());
    }

    // The two ways the modules use it: the store picker (typing opens the list, the
    // clear icon always there and heard before the text empties, the arrow at once) and
    // the chat's group picker (every change of the text filters, the clear icon only with
    // text and opening the list, the arrow 300 ms after the press, a fixed height).
    void clearAndArrow_data() {
        QTest::addColumn<bool>("groupPicker");
        QTest::newRow("store picker") << false;
        QTest::newRow("group picker") << true;
    }
    void clearAndArrow() {
        QFETCH(bool, groupPicker);
        Window w;
        int cleared = 0;
        QString textWhenCleared;
        SearchableDropdown* d = nullptr;
        SearchableDropdown::Params p{.items = stores(), .onClear = [&] {
                                         ++cleared;
                                         textWhenCleared = d->field()->text();
                                     }};
        if (groupPicker) {
            p.filterOnEveryChange = true;
            p.clearOnlyWithText = true;
            p.clearOpensList = true;
            p.arrowDelayMs = 300;
            p.listHeight = 150;
        }
        d = w.add(std::move(p));
        QVERIFY(d);
        QCOMPARE(d->clearButton()->isVisible(), !groupPicker);
        d->setText(QStringLiteral("Hoàn"));
        QVERIFY(d->clearButton()->isVisible());
        // A text set by the owner filters only the group picker.
        QCOMPARE(d->filtered().size(), groupPicker ? size_t(1) : stores().size());
        if (!groupPicker) {
            d->setText(QString());
            typeInto(d, QStringLiteral("Giấy"));
            QVERIFY(d->isOpen());  // typing opens the list
            QCOMPARE(rows(d), QStringList{"Cửa hàng Cầu Giấy"});
            d->close();
        }
        d->clearText();
        QCOMPARE(cleared, 1);
        QVERIFY(!textWhenCleared.isEmpty());
        QVERIFY(d->field()->text().isEmpty());
        QCOMPARE(d->filtered().size(), stores().size());
        QCOMPARE(d->isOpen(), groupPicker);
        if (groupPicker) QCOMPARE(d->list()->height(), 150);
        QCOMPARE(d->clearButton()->isVisible(), !groupPicker);
        d->close();
        d->arrowButton()->click();
        if (groupPicker) {
            QVERIFY(!d->isOpen());
            QTRY_VERIFY(d->isOpen());
        } else {
            QVERIFY(d->isOpen());
        }
        QCOMPARE(d->arrowButton()->arrowType(), Qt::UpArrow);
        // Hiding the field takes its list away.
        d->hide();
        QVERIFY(!d->isOpen());
        QCOMPARE(d->arrowButton()->arrowType(), Qt::DownArrow);
    }

    // A placeholder sweeps only while it is shown.
    void shimmerRunsWhileShown() {
        user_interface::ShimmerCardShape shape;
        shape.sections = {{shape.bar(0.5)}, {shape.bar(0.8), shape.bar(0.85)}};
        QWidget window;
        window.resize(400, 300);
        auto* card = new user_interface::ShimmerCard(shape, QMarginsF(12, 12, 12, 12),
                                                     user_interface::Scale::current(), &window);
        QVERIFY(!card->isAnimating());
        window.show();
        QVERIFY(card->isAnimating());
        const double at = card->phase();
        QTRY_VERIFY(card->phase() != at);
        card->hide();
        QVERIFY(!card->isAnimating());
        card->show();
        QVERIFY(card->isAnimating());
        window.hide();
        QVERIFY(!card->isAnimating());
    }
};

QTEST_MAIN(TstLookupFields)
#include "tst_lookup_fields.moc"
