/*
 * Passes as soon as the QtTest harness builds and starts.
 */
#include <QtTest>

class TstSanity : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void runs() { QVERIFY(true); }
};

QTEST_GUILESS_MAIN(TstSanity)
#include "tst_sanity.moc"
