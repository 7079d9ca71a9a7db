/*
 * Feeds markup to the sanitizer and compares the whole output text, then checks which addresses
 * the launcher hands on. Unknown tags are removed but leave their text, while script, style, form,
 * iframe and svg go with everything inside. Links and images are kept or dropped by the scheme of
 * their address, judged after entities are decoded. Further slots bound the time spent on deep
 * nesting, check the list of kept image addresses and load the output into a QTextDocument to see
 * what it ends up holding.
 */
#include <QElapsedTimer>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include "foundation/html/html_sanitizer.h"
#include "foundation/launch/url_launcher.h"

using foundation::HtmlSanitizer;
using foundation::UrlLauncher;

class TstHtmlSanitizer : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void sanitize_data() {
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");

        QTest::newRow("plain text") << "Xin chào"
                                    << "Xin chào";
        // Entities are decoded on reading and escaped again on writing. Escaping without the
        // decoding would turn each ampersand here into one more entity.
        QTest::newRow("text is escaped") << "a &lt;b&gt; &amp; c"
                                         << "a &lt;b&gt; &amp; c";
        // The output has a fixed form of its own: an empty tag such as br gets a closing slash, so
        // input and expected text differ even where nothing is removed.
        QTest::newRow("basic markup kept") << "<p>Hi <b>there</b><br>you</p>"
                                           << "<p>Hi <b>there</b><br />you</p>";
        QTest::newRow("script dropped with content") << "<p>a</p><script>alert(1)</script><p>b</p>"
                                                     << "<p>a</p><p>b</p>";
        QTest::newRow("script in head dropped") << "<head><script>x()</script></head>ok"
                                                << "ok";
        QTest::newRow("style dropped") << "<style>p{color:red}</style><p>t</p>"
                                       << "<p>t</p>";
        QTest::newRow("style attribute dropped") << "<p style=\"color:red\">t</p>"
                                                 << "<p>t</p>";
        QTest::newRow("event attribute dropped") << "<b onclick=\"evil()\" onmouseover=x>t</b>"
                                                 << "<b>t</b>";
        QTest::newRow("event attribute on image dropped")
            << "<img src=\"https://h/a.png\" onerror=\"evil()\">"
            << "<img src=\"https://h/a.png\" />";
        // Nothing inside a form survives, not even the button's label.
        QTest::newRow("form dropped")
            << "a<form action=\"https://h\"><input name=p><button>Go</button></form>b"
            << "ab";
        QTest::newRow("iframe dropped") << "<iframe src=\"https://h\">x</iframe>y"
                                        << "y";
        // The https link would be kept elsewhere; inside svg it goes with its parent.
        QTest::newRow("svg dropped") << "<svg><script>x</script><a href=\"https://h\">l</a></svg>z"
                                     << "z";
        QTest::newRow("https link kept") << "<a href=\"https://example.com/a?b=1&amp;c=2\">l</a>"
                                         << "<a href=\"https://example.com/a?b=1&amp;c=2\">l</a>";
        QTest::newRow("http link kept") << "<a href=\"http://example.com\">l</a>"
                                        << "<a href=\"http://example.com\">l</a>";
        QTest::newRow("mailto link kept") << "<a href=\"mailto:a@b.vn\">m</a>"
                                          << "<a href=\"mailto:a@b.vn\">m</a>";
        // A refused address removes the link around the text, not the text.
        QTest::newRow("javascript link stripped") << "<a href=\"javascript:alert(1)\">x</a>"
                                                  << "x";
        // The entities stand for j and a colon, so the value reads as a blank followed by
        // javascript:alert(1). The scheme has to be judged on the decoded value without its
        // blanks, as the raw text shows no such scheme.
        QTest::newRow("javascript link with entities and blanks stripped")
            << "<a href=\" &#x6A;avascript&#58;alert(1)\">x</a>"
            << "x";
        // Browsers drop a tab inside an address, so these two halves would be joined and run as
        // javascript.
        QTest::newRow("javascript link with tab stripped")
            << "<a href=\"java\tscript:alert(1)\">x</a>"
            << "x";
        QTest::newRow("JAVASCRIPT upper case stripped") << "<a href=\"JAVASCRIPT:alert(1)\">x</a>"
                                                        << "x";
        QTest::newRow("file link stripped") << "<a href=\"file:///etc/passwd\">x</a>"
                                            << "x";
        QTest::newRow("data link stripped") << "<a href=\"data:text/html,<b>x</b>\">x</a>"
                                            << "x";
        // A relative address carries no scheme, and the accepted ones are known by theirs.
        QTest::newRow("relative link stripped") << "<a href=\"/local/path\">x</a>"
                                                << "x";
        QTest::newRow("custom scheme stripped") << "<a href=\"sip:123\">x</a>"
                                                << "x";
        // An anchor that only names a place has no address to keep, so it is unwrapped like a
        // refused link.
        QTest::newRow("link without href") << "<a name=\"n\">x</a>"
                                           << "x";
        QTest::newRow("file image stripped") << "a<img src=\"file:///home/u/secret.png\">b"
                                             << "ab";
        QTest::newRow("bare path image stripped") << "<img src=\"/etc/passwd\">"
                                                  << "";
        QTest::newRow("data image stripped") << "<img src=\"data:image/png;base64,AAAA\">"
                                             << "";
        QTest::newRow("qrc image stripped") << "<img src=\"qrc:/assets/x.png\">"
                                            << "";
        // With alt text, the refused image is replaced by that text; the rows above have none and
        // leave nothing.
        QTest::newRow("stripped image leaves its alt text")
            << "<img src=\"file:///x.png\" alt=\"ảnh\">"
            << "ảnh";
        QTest::newRow("https image kept with size")
            << "<img src=\"https://h/a.png\" width=\"40\" height=\"20%\" alt=\"a\">"
            << "<img src=\"https://h/a.png\" width=\"40\" height=\"20%\" alt=\"a\" />";
        // A value that is not a number or a percentage costs only the attribute; the image stays.
        QTest::newRow("bad width dropped") << "<img src=\"https://h/a.png\" width=\"1;x\">"
                                           << "<img src=\"https://h/a.png\" />";
        QTest::newRow("unknown tag unwrapped") << "<custom-tag>t</custom-tag><marquee>m</marquee>"
                                               << "tm";
        // The title holds a double quote. The output puts values in double quotes, so that
        // character must be escaped, or the rest, onmouseover=x, would become an attribute of its
        // own.
        QTest::newRow("quotes in attributes escaped")
            << "<a href='https://h/x' title='a\"b onmouseover=x'>l</a>"
            << "<a href=\"https://h/x\" title=\"a&quot;b onmouseover=x\">l</a>";
        // In an address a quote is not escaped as in a title: the link is refused and its text
        // stays.
        QTest::newRow("quote inside address drops the link")
            << "<a href='https://h/\"onmouseover=\"x'>l</a>"
            << "l";
        // The second li closes the first, and the end of the input closes whatever is still open.
        QTest::newRow("unclosed markup closed") << "<ul><li>one<li>two"
                                                << "<ul><li>one</li><li>two</li></ul>";
        // The parser adds the tbody that HTML implies, and the colspan value comes out quoted.
        QTest::newRow("table kept")
            << "<table><tr><td colspan=2 onclick=x>c</td></tr></table>"
            << "<table><tbody><tr><td colspan=\"2\">c</td></tr></tbody></table>";
        QTest::newRow("comment dropped") << "a<!-- <script>x</script> -->b"
                                         << "ab";
        // The face attribute is dropped. The color is kept only if its value passes a check, and
        // the font tag itself remains in both cases.
        QTest::newRow("font colour checked")
            << "<font color=\"red\" face=\"x\">t</font><font color=\"r;e\">u</font>"
            << "<font color=\"red\">t</font><font>u</font>";
    }

    void sanitize() {
        QFETCH(QString, input);
        QFETCH(QString, expected);
        QCOMPARE(HtmlSanitizer::sanitizedHtml(input), expected);
    }

    // Deeply nested markup costs the parser time with the square of its depth:
    // past the limits it is shown as plain text, at once.
    void absurdMarkupStaysCheap() {
        QElapsedTimer t;
        t.start();
        // One million characters of opening tags, none of them closed. In the plain-text form the
        // script at the end is shown as escaped text, content included, where parsed markup would
        // lose it.
        const QString deep = QString("<div>").repeated(200000) + "x<script>y</script>";
        const QString out = HtmlSanitizer::sanitizedHtml(deep);
        QVERIFY(t.elapsed() < 2000);
        QVERIFY(!out.contains("<div>") && !out.contains("<script>"));
        QVERIFY(out.endsWith("x&lt;script&gt;y&lt;/script&gt;"));
        // Real-sized markup is still parsed.
        QCOMPARE(HtmlSanitizer::sanitizedHtml(QString("<b>a</b>").repeated(1000)).count("<b>"),
                 1000);
    }

    void keptImagesAreListed() {
        const auto r = HtmlSanitizer::sanitize(
            "<img src=\"https://a/1.png\"><img src=\"file:///2.png\"><p><img "
            "src=\"http://b/3.jpg\"></p>");
        // In document order, the nested image included; the refused file address is not listed.
        QCOMPARE(r.imageUrls, (QStringList{"https://a/1.png", "http://b/3.jpg"}));
    }

    // The sanitised text, fed to QTextDocument, holds no local image and no
    // link other than the allowed ones.
    void documentSeesOnlySafeResources() {
        QTextDocument doc;
        doc.setHtml(HtmlSanitizer::sanitizedHtml(
            "<p><a href=\"javascript:x\">a</a> <a href=\"https://ok.vn\">b</a>"
            "<img src=\"file:///etc/hosts\"><img src=\"https://ok.vn/i.png\"></p>"));
        QStringList anchors, images;
        // QTextDocument keeps links and images as formats of text fragments, so walking the
        // fragments of each block finds both. The lists are compared whole, so one entry too many
        // fails as well.
        for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat f = it.fragment().charFormat();
                if (f.isAnchor()) anchors << f.anchorHref();
                if (f.isImageFormat()) images << f.toImageFormat().name();
            }
        QCOMPARE(anchors, QStringList{"https://ok.vn"});
        QCOMPARE(images, QStringList{"https://ok.vn/i.png"});
    }

    void launcherOpensOnlyAllowedAddresses_data() {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://example.com/x" << true;
        QTest::newRow("http") << "http://example.com" << true;
        QTest::newRow("mailto") << "mailto:a@b.vn" << true;
        QTest::newRow("javascript") << "javascript:alert(1)" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        // This row and the next two, without the javascript of the rows above, show that an
        // allowed scheme alone is not enough: the host is missing, the host has a blank in it, or
        // the mail address is empty.
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("not a uri") << "http://exa mple.com" << false;
        QTest::newRow("empty mailto") << "mailto:" << false;
        QTest::newRow("smb") << "smb://host/share" << false;
    }

    void launcherOpensOnlyAllowedAddresses() {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        QList<QUrl> seen;
        // The opener takes the place of the real launch and notes each address it is given. The
        // lambda refers to the local list, so it must not stay installed after this slot; the
        // empty opener at the end replaces it.
        UrlLauncher::setOpener([&](const QUrl& u) {
            seen << u;
            return true;
        });
        QCOMPARE(UrlLauncher::open(address), opened);
        // A false result is not enough: a refused address must not reach the opener at all.
        QCOMPARE(seen.size(), opened ? 1 : 0);
        UrlLauncher::setOpener({});
    }
};

QTEST_GUILESS_MAIN(TstHtmlSanitizer)
#include "tst_html_sanitizer.moc"
