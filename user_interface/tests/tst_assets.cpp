/*
 * Checks the bundled pictures and fonts by looking them up and, for most of them, drawing them.
 * The picture tests go from paths to files, then to drawn pixels, and the font tests from font
 * files to the faces a text layout really picks. The last test paints one background through
 * CoverPicture before and after its prepared picture exists and compares the frames pixel by
 * pixel. Slots whose name has a twin ending in _data run once per row of that twin. Fonts are
 * registered once before all of them, and the tests otherwise share no state.
 */
#include <QFile>
#include <QFontDatabase>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>
#include <QtTest>
#include <functional>

#include "user_interface/gen/assets.h"
#include "user_interface/utils/cover_picture.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

using namespace user_interface;

// Every picture path the screens name, exactly as they name it (case and spelling kept).
static const char* const kNamedPaths[] = {
    "assets/chat_icons/chat_copy.png",
    "assets/chat_icons/chat_delete.png",
    "assets/chat_icons/chat_download.png",
    "assets/chat_icons/chat_edit.png",
    "assets/chat_icons/chat_forward.png",
    "assets/chat_icons/chat_info.png",
    "assets/chat_icons/chat_pined.png",
    "assets/chat_icons/chat_replie.png",
    "assets/chat_icons/chat_replie_splash.png",
    "assets/icons/Check.png",
    "assets/icons/Wrong.png",
    "assets/icons/attach.png",
    "assets/icons/call.png",
    "assets/icons/call_cancel.png",
    "assets/icons/call_in.png",
    "assets/icons/call_out.png",
    "assets/icons/call_rejected.png",
    "assets/icons/call_setting.png",
    "assets/icons/clipboard.png",
    "assets/icons/dislike.png",
    "assets/icons/dot_menu.png",
    "assets/icons/double_check.png",
    "assets/icons/edit_user_information.png",
    "assets/icons/facebook.png",
    "assets/icons/filter.png",
    "assets/icons/history_contact1.png",
    "assets/icons/hold.png",
    "assets/icons/hold_black.png",
    "assets/icons/home.png",
    "assets/icons/icon_add.png",
    "assets/icons/icon_apply_campaign.png",
    "assets/icons/icon_cancel.png",
    "assets/icons/icon_cancel_apply_campaign.png",
    "assets/icons/icon_cancel_green.png",
    "assets/icons/icon_cancel_red.png",
    "assets/icons/icon_check.png",
    "assets/icons/icon_close_this_case.png",
    "assets/icons/icon_drop_up.png",
    "assets/icons/icon_dropdown.png",
    "assets/icons/icon_filter.png",
    "assets/icons/icon_filter_check.png",
    "assets/icons/icon_mention.png",
    "assets/icons/icon_next_campaign.png",
    "assets/icons/icon_noti.png",
    "assets/icons/icon_number_key.png",
    "assets/icons/icon_previous_campaign.png",
    "assets/icons/icon_search_contact.png",
    "assets/icons/icon_send.png",
    "assets/icons/icon_transfer.png",
    "assets/icons/icon_transfer_phone.png",
    "assets/icons/image.png",
    "assets/icons/image_converter.png",
    "assets/icons/keybroad.png",
    "assets/icons/keypad.png",
    "assets/icons/like.png",
    "assets/icons/like_border.png",
    "assets/icons/logo_pelm_3d.png",
    "assets/icons/microphone.png",
    "assets/icons/missed_call.png",
    "assets/icons/ot.png",
    "assets/icons/phone-office-solid.svg",
    "assets/icons/photo_clipboard.png",
    "assets/icons/refer.png",
    "assets/icons/right.png",
    "assets/icons/send.png",
    "assets/icons/solar_broken_line_icons/add_booking.png",
    "assets/icons/solar_broken_line_icons/add_campaign.png",
    "assets/icons/solar_broken_line_icons/add_customer.png",
    "assets/icons/solar_broken_line_icons/add_new.png",
    "assets/icons/solar_broken_line_icons/add_order.png",
    "assets/icons/solar_broken_line_icons/add_people.png",
    "assets/icons/solar_broken_line_icons/add_task.png",
    "assets/icons/solar_broken_line_icons/add_ticket.png",
    "assets/icons/solar_broken_line_icons/block.png",
    "assets/icons/solar_broken_line_icons/calendar.png",
    "assets/icons/solar_broken_line_icons/call.png",
    "assets/icons/solar_broken_line_icons/chat.png",
    "assets/icons/solar_broken_line_icons/connect.png",
    "assets/icons/solar_broken_line_icons/edit.png",
    "assets/icons/solar_broken_line_icons/forward_left.png",
    "assets/icons/solar_broken_line_icons/forward_right.png",
    "assets/icons/solar_broken_line_icons/icon_block_chat.png",
    "assets/icons/solar_broken_line_icons/icon_more.png",
    "assets/icons/solar_broken_line_icons/icon_remove_phone.png",
    "assets/icons/solar_broken_line_icons/information.png",
    "assets/icons/solar_broken_line_icons/remove_people.png",
    "assets/icons/solar_broken_line_icons/search_customer.png",
    "assets/icons/solar_broken_line_icons/ticket.png",
    "assets/icons/solar_broken_line_icons/unblock.png",
    "assets/icons/solar_broken_line_icons/upload.png",
    "assets/icons/telegram.png",
    "assets/icons/transfer_requests.png",
    "assets/icons/trash.png",
    "assets/icons/viber.png",
    "assets/icons/video.png",
    "assets/icons/whatsapp.png",
    "assets/icons/zalo.png",
    "assets/icons/zns_blue.png",
    "assets/icons/zns_cus.png",
    "assets/icons/zns_yellow.png",
    "assets/icons_message/apk.png",
    "assets/icons_message/excel.png",
    "assets/icons_message/ipa.png",
    "assets/icons_message/mp4.png",
    "assets/icons_message/pdf.png",
    "assets/icons_message/powerpoint.png",
    "assets/icons_message/video_placeholder.png",
    "assets/icons_message/word.png",
    "assets/icons_message/zip.png",
    "assets/images/background_chat.png",
    "assets/images/background_cs.png",
    "assets/images/background_red2.png",
    "assets/images/en_flag.png",
    "assets/images/home-bc.png",
    "assets/images/login_background.png",
    "assets/images/logo.png",
    "assets/images/splash2.png",
    "assets/images/splash4.png",
    "assets/images/splash5.png",
    "assets/images/splash6.png",
    "assets/images/vi_flag.png",
    "assets/svgs/avatar_common.svg",
    "assets/svgs/check_circle.svg",
    "assets/svgs/close.svg",
    "assets/svgs/qr.svg",
    "assets/svgs/qr_scan.svg",
    "assets/svgs/sms.svg",
    "assets/svgs/upload_image.svg",
    "assets/trays_icon/tray_macos.png",
};

class TstAssets : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // QtTest calls this slot once before the first test, also when a single test is picked by
    // name, so no test has to register fonts for itself.
    void initTestCase() { registerFonts(); }

    // Gathers the failing paths and checks once at the end, so one run names every missing picture
    // and not just the first.
    void everyNamedPictureIsBundled() {
        QStringList missing;
        // A path fails in two ways: its resource does not exist, or it exists but yields an empty
        // size, which means a width or height of zero or less. The second catches a file that is
        // present but gives no usable picture.
        for (const char* path : kNamedPaths)
            if (!QFile::exists(resourcePath(QString::fromLatin1(path))) ||
                assetSize(QString::fromLatin1(path)).isEmpty())
                missing << QString::fromLatin1(path);
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));
    }

    // Existence is not enough here: each picture must leave at least one visible pixel when
    // rendered at icon size.
    void kitTableAndGlyphsDraw() {
        QStringList paths;
        // Pictures and SVGs come from the Assets tables themselves, so a new entry there is tested
        // without a change here. The glyphs below are listed by hand, and a new one is tested only
        // once it is added to that list.
        for (const auto& image : Assets::images.values()) paths << image.path;
        for (const auto& svg : Assets::svgs.values()) paths << svg.path;
        paths << glyphs::back << glyphs::plus << glyphs::call << glyphs::callEnd << glyphs::cart
              << glyphs::swipe << glyphs::close << glyphs::checkCircle << glyphs::cancelCircle
              << glyphs::search << glyphs::refresh << glyphs::mic << glyphs::settings
              << glyphs::error;
        for (const QString& path : paths) {
            const QImage image = assetPixmap(path, QSizeF(24, 24), Qt::red).toImage();
            // The scan stops at the first pixel that is not fully transparent. An image without
            // pixels never enters the loops, so drawn stays false and the path fails as well.
            bool drawn = false;
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(drawn, qPrintable(path));
        }
        // The size is checked first because a failed QCOMPARE leaves the slot, which keeps at(3)
        // from reading past a shorter list. The order is pinned at both ends only; the two middle
        // items may change without failing this test.
        QCOMPARE(splashItems().size(), 4);
        QCOMPARE(splashItems().at(0).path, QStringLiteral("assets/images/splash2.png"));
        QCOMPARE(splashItems().at(3).path, QStringLiteral("assets/images/splash6.png"));
    }

    // A glyph of a mark on a disc is drawn in one tint: the mark must be cut out of the
    // disc, or the tinted glyph reads as a plain dot.
    void circleGlyphsKeepTheirMarkWhenTinted_data() {
        // onMark is a point inside the tick or the cross, in the units of a 24 x 24 glyph, and the
        // test scales it to each size. If a glyph is redrawn, its point must be moved to stay on
        // the mark.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QPointF>("onMark");
        QTest::newRow("check") << glyphs::checkCircle << QPointF(10.2, 15.2);
        QTest::newRow("cancel") << glyphs::cancelCircle << QPointF(12, 12);
    }
    void circleGlyphsKeepTheirMarkWhenTinted() {
        QFETCH(QString, path);
        QFETCH(QPointF, onMark);
        // Small sizes are the hard case, as antialiasing blurs a thin mark into the disc around
        // it.
        for (const int size : {18, 24, 48}) {
            const QImage image = assetPixmap(path, QSizeF(size, size), Qt::red)
                                     .toImage()
                                     .convertToFormat(QImage::Format_ARGB32);
            // Scales points from the 24-unit glyph to pixels, rounded to the nearest. For the tick
            // at size 18, k is 0.75, so (10.2, 15.2) becomes (7.65, 11.4) and then pixel (8, 11),
            // while the disc point (12, 4) becomes (9, 3). At size 48, k is 2 and they become (20,
            // 30) and (24, 8).
            const double k = size / 24.0;
            const QPoint mark = (onMark * k).toPoint();
            const QPoint disc = (QPointF(12, 4) * k).toPoint();
            // The disc point lies near the top, away from the mark, and must be almost opaque.
            // Without this check a glyph that drew nothing would pass the next one, which only
            // asks for a low alpha.
            QVERIFY2(qAlpha(image.pixel(disc)) > 200, qPrintable(path));
            // Less than half opaque counts as cut out, which leaves room for soft edges. The
            // message carries the size because a mark may hold at 48 pixels and close up at 18.
            QVERIFY2(qAlpha(image.pixel(mark)) < 128,
                     qPrintable(QStringLiteral("%1 at %2 px").arg(path).arg(size)));
        }
    }

    // Looks for all five faces, then loads one of them, since a file can exist and still not be a
    // font that Qt can read.
    void interIsBundled() {
        for (const char* face : {"Regular", "Italic", "Medium", "SemiBold", "Bold"}) {
            const QString file =
                QStringLiteral(":/assets/fonts/Inter-%1.otf").arg(QLatin1String(face));
            QVERIFY2(QFile::exists(file), qPrintable(file));
        }
        // addApplicationFont() returns -1 when it cannot load the file, so the id must be checked
        // before it is used to ask for families. The family name matters because fonts are
        // requested by name, not by file.
        const int id =
            QFontDatabase::addApplicationFont(QStringLiteral(":/assets/fonts/Inter-Regular.otf"));
        QVERIFY(id >= 0);
        QVERIFY(QFontDatabase::applicationFontFamilies(id).contains(QStringLiteral("Inter")));
        // QFont keeps pixel sizes as whole numbers, so a design size of 13.2 has to arrive as 13.
        QCOMPARE(interFont(13.2, 600).pixelSize(), 13);
    }

    // Emoji in a message draw from the colour emoji face, never as boxes or as another
    // face's outline picture.
    void emojiDrawInColour_data() {
        // The rows differ in how the text is encoded: single code points outside the 16-bit range,
        // a 16-bit character followed by the selector U+FE0F that asks for emoji presentation, and
        // two regional indicators (V and N) that together make one flag.
        QTest::addColumn<QString>("text");
        QTest::newRow("grinning face") << QString::fromUcs4(U"\U0001F600");
        QTest::newRow("thumbs up") << QString::fromUcs4(U"\U0001F44D");
        QTest::newRow("red heart") << QString::fromUcs4(U"\u2764\uFE0F");
        QTest::newRow("flag") << QString::fromUcs4(U"\U0001F1FB\U0001F1F3");
    }
    void emojiDrawInColour() {
        QFETCH(QString, text);
        // Checked first, so that a machine without the face fails with a message saying so, not
        // with a list of wrong faces at the end.
        QVERIFY2(QFontDatabase::families().contains(QString::fromLatin1(kEmojiFamily)),
                 "the colour emoji face is installed (scripts/install-deps)");
        // Collected over the three fonts and checked once after the loop, because an expected
        // failure covers a single check.
        bool everyFontColoured = true;
        QStringList faces;
        for (const QFont& font : {interFont(14), interFont(14, 600), yaldeviFont(14)}) {
            // The leading "A" starts the line with an ordinary letter, as in a real message, so
            // the layout has to change face within the line to reach the emoji.
            QTextLayout layout(QStringLiteral("A") + text, font);
            layout.beginLayout();
            layout.createLine();
            layout.endLayout();
            QStringList used;
            // A glyph run holds glyphs of one face only, so the family names of the runs are the
            // faces the layout really used, fallbacks included.
            for (const QGlyphRun& run : layout.glyphRuns()) {
                used << run.rawFont().familyName();
                // Glyph index 0 is the font's missing-glyph box. This applies to the heart row
                // too, which may take another face but must still be drawn.
                for (quint32 glyph : run.glyphIndexes()) QVERIFY(glyph != 0);  // no box
            }
            // One font that never reaches the emoji face is enough to turn this false for good;
            // faces keeps the names from all three fonts for the message.
            everyFontColoured =
                everyFontColoured && used.contains(QString::fromLatin1(kEmojiFamily));
            faces << used;
        }
        // Qt 6.4 picks a face by code point alone: a character that is text by default
        // (the heart) takes a text face, whatever presentation selector follows it.
        QEXPECT_FAIL("red heart", "text-default emoji take a text face in Qt 6.4", Continue);
        // This has to be the first check after the expectation, which applies to the next one
        // only. For the heart row a failure here is expected; should that row start to pass,
        // QtTest reports an unexpected pass, which counts as a failure and shows that the
        // expectation can go.
        QVERIFY2(everyFontColoured, qPrintable(faces.join(',')));
    }

    // A page's background covers it on its first frame as it does once its picture of
    // that size is made (the same pixels, to a rounding), and as the bundle's bitmap
    // scaled smoothly by the kit, whatever the fraction of a pixel it starts at.
    void coverPictureLooksTheSameBeforeAndAfterItIsMade_data() {
        // The page is in logical pixels and dpr multiplies it: the last row paints 700 x 800 units
        // into an image of 1400 x 1600 pixels.
        QTest::addColumn<QSize>("page");
        QTest::addColumn<qreal>("dpr");
        QTest::newRow("800 x 900") << QSize(800, 900) << 1.0;
        QTest::newRow("half a pixel off") << QSize(1001, 757) << 1.0;
        QTest::newRow("wide") << QSize(1600, 600) << 1.0;
        QTest::newRow("dpr 2") << QSize(700, 800) << 2.0;
    }
    void coverPictureLooksTheSameBeforeAndAfterItIsMade() {
        QFETCH(QSize, page);
        QFETCH(qreal, dpr);
        const QString path = QStringLiteral("assets/images/home-bc.png");
        CoverPicture picture(path);
        QCOMPARE(picture.naturalSize(), assetSize(path));
        // The smallest size with the picture's proportions that covers the page and 10 more units
        // of height. A picture of 1000 x 500, say, on a page of 800 x 900 must cover 800 x 910;
        // the height decides, giving 1820 x 910.
        const QSizeF cover = picture.naturalSize().scaled(QSizeF(page.width(), page.height() + 10),
                                                          Qt::KeepAspectRatioByExpanding);
        // Centred across and aligned to the top, so the overhang is split between left and right:
        // 1820 on 800 starts at x = -510. An odd difference puts the start on half a pixel.
        const QRectF target(QPointF((page.width() - cover.width()) / 2, 0), cover);
        // Every frame is painted on the same black ground and at the same size, so any difference
        // between two of them comes from the drawing alone.
        const auto frame = [&](const std::function<void(QPainter&)>& draw) {
            QImage image(page * dpr, QImage::Format_ARGB32_Premultiplied);
            // Set before the painter opens, so that it draws in logical units, the units of
            // target.
            image.setDevicePixelRatio(dpr);
            image.fill(Qt::black);
            QPainter p(&image);
            draw(p);
            return image;
        };
        // The spy must exist before the first paint to see the signal. The check between paint and
        // wait proves that the first frame was drawn without the prepared picture; without it,
        // both frames could come from the same path and the comparison would show nothing.
        QSignalSpy made(&picture, &CoverPicture::prepared);
        const QImage first = frame([&](QPainter& p) { picture.paint(p, target, dpr); });
        QVERIFY(!picture.isPrepared(target, dpr));
        QVERIFY(made.wait());
        QVERIFY(picture.isPrepared(target, dpr));
        const QImage later = frame([&](QPainter& p) { picture.paint(p, target, dpr); });
        // The largest difference of a colour channel between two frames.
        const auto worst = [](const QImage& one, const QImage& other) {
            // Takes the single worst channel and not an average, so a thin wrong edge cannot hide
            // in a large page. Pixels (10, 20, 30) and (11, 18, 30) give 2. Both images must have
            // the same size, since the loops run over the first one's.
            int out = 0;
            for (int y = 0; y < one.height(); ++y)
                for (int x = 0; x < one.width(); ++x) {
                    const QRgb a = one.pixel(x, y), b = other.pixel(x, y);
                    out =
                        std::max({out, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                  std::abs(qBlue(a) - qBlue(b))});
                }
            return out;
        };
        // One step per channel is the rounding allowed between the two ways of drawing; more would
        // be seen as a jump when the prepared picture takes over.
        QVERIFY2(worst(later, first) <= 1, qPrintable(QString::number(worst(later, first))));
        // Against the kit's smoothly scaled picture of the cover's size.
        const QImage kit = frame([&](QPainter& p) {
            p.drawPixmap(target.topLeft(), assetPixmap(path, cover, QColor(), dpr));
        });
        // (The kit's picture stands on a whole pixel: half a pixel off, an edge differs.)
        QVERIFY2(worst(first, kit) <= 12, qPrintable(QString::number(worst(first, kit))));
        // Sizes passed one after another (a window dragged wider): each drawn on the fly
        // until the picture of the last one is made.
        QRectF last = target;
        // Only the right and bottom edges move, from 8 x 4 units larger up to 40 x 20, so each
        // step asks for a size not painted before. The frames themselves are dropped; they are
        // painted for their effect on picture.
        for (int step = 1; step <= 5; ++step) {
            last = target.adjusted(0, 0, 8 * step, 4 * step);
            frame([&](QPainter& p) { picture.paint(p, last, dpr); });
            QVERIFY(!picture.isPrepared(last, dpr));
        }
        // Polls while events are processed instead of waiting for one signal, as what counts is
        // the state reached for the last size and not how many signals led there.
        QTRY_VERIFY(picture.isPrepared(last, dpr));
        // The picture made for the first target is no longer ready by now, so returning to that
        // size means preparing it again.
        QVERIFY(!picture.isPrepared(target, dpr));
    }
};

// Pixmaps and fonts need a GUI application object, which this macro creates before it runs the
// slots. The include after it brings in the moc output, needed because the Q_OBJECT class is
// declared in a .cpp file.
QTEST_MAIN(TstAssets)
#include "tst_assets.moc"
