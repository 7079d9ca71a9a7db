// What the compiler in use makes of temporaries that live across a co_await.
//
// g++ 12 destroys some of them twice: a class-type value made by a conditional inside the
// co_await operand, a capturing lambda in the full expression of a co_await, and an aggregate
// brace-initialised in the operand. scripts/check-style rejects these shapes in the code base;
// this test keeps them, counts constructions and destructions of a type that owns no memory
// (so the second destruction harms nothing and the sanitizers stay quiet), and asserts what
// this compiler does. Each value named in a local first is destroyed as often as it is made.

#include <QCoro/QCoroTask>
#include <QCoro/QCoroTimer>
#include <QtTest>
#include <functional>
#include <optional>

using namespace std::chrono_literals;

namespace {

// Counts in statics only: a destructor run on storage already given back touches nothing.
struct Counted {
    static inline int made = 0;
    static inline int destroyed = 0;
    Counted() { ++made; }
    explicit Counted(int) { ++made; }
    Counted(const Counted&) { ++made; }
    Counted(Counted&&) noexcept { ++made; }
    Counted& operator=(const Counted&) = default;
    Counted& operator=(Counted&&) = default;
    ~Counted() { ++destroyed; }
};

struct Pair {
    Counted counted;
    int n = 0;
};

QCoro::Task<> take(Counted) { co_await QCoro::sleepFor(1ms); }
QCoro::Task<> takeOptional(std::optional<Counted>) { co_await QCoro::sleepFor(1ms); }
QCoro::Task<> takePair(Pair) { co_await QCoro::sleepFor(1ms); }
QCoro::Task<> call(std::function<void()> f) {
    co_await QCoro::sleepFor(1ms);
    f();
}
QCoro::Task<int> one() {
    co_await QCoro::sleepFor(1ms);
    co_return 1;
}

// The shapes, each as a caller writes it.
QCoro::Task<> conditional(bool first) {
    // check-style: shows the compiler fault
    co_await take(first ? Counted(1) : Counted(2));
}
QCoro::Task<> conditionalOptional(bool none) {
    // check-style: shows the compiler fault
    co_await takeOptional(none ? std::nullopt : std::optional<Counted>(Counted(1)));
}
QCoro::Task<> lambdaInOperand() {
    const Counted c;
    // check-style: shows the compiler fault
    co_await call([c] {});
}
QCoro::Task<> lambdaBeside() {
    const Counted c;
    // check-style: shows the compiler fault
    const int n = [c] { return 1; }() + co_await one();
    Q_UNUSED(n);
}
QCoro::Task<> braceAggregate() {
    // check-style: shows the compiler fault
    co_await takePair(Pair{Counted(1), 2});
}
QCoro::Task<> namedConditional(bool first) {
    const Counted value = first ? Counted(1) : Counted(2);
    co_await take(value);
}
QCoro::Task<> namedOptional(bool none) {
    std::optional<Counted> value;
    if (!none) value = Counted(1);
    co_await takeOptional(value);
}
QCoro::Task<> namedLambda() {
    const Counted c;
    const std::function<void()> f = [c] {};
    co_await call(f);
}
QCoro::Task<> namedAggregate() {
    const Pair value{Counted(1), 2};
    co_await takePair(value);
}

enum class Shape {
    conditional,
    conditionalOptional,
    lambdaInOperand,
    lambdaBeside,
    braceAggregate,
    namedConditional,
    namedOptional,
    namedLambda,
    namedAggregate
};

QCoro::Task<> run(Shape shape) {
    switch (shape) {
        case Shape::conditional:
            return conditional(true);
        case Shape::conditionalOptional:
            return conditionalOptional(false);
        case Shape::lambdaInOperand:
            return lambdaInOperand();
        case Shape::lambdaBeside:
            return lambdaBeside();
        case Shape::braceAggregate:
            return braceAggregate();
        case Shape::namedConditional:
            return namedConditional(true);
        case Shape::namedOptional:
            return namedOptional(false);
        case Shape::namedLambda:
            return namedLambda();
        case Shape::namedAggregate:
            return namedAggregate();
    }
    return namedLambda();
}

}  // namespace

class TstCoroutineTemporaries : public QObject {
    Q_OBJECT

  private Q_SLOTS:
    // Destructions less constructions once the coroutine is done: 1 where this compiler
    // destroys the temporary twice, 0 where it gets it right.
    void destructions_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<int>("extra");
        QTest::newRow("conditional in the operand") << int(Shape::conditional) << 1;
        QTest::newRow("conditional making an optional in the operand")
            << int(Shape::conditionalOptional) << 1;
        QTest::newRow("capturing lambda in the operand") << int(Shape::lambdaInOperand) << 1;
        QTest::newRow("capturing lambda beside the co_await") << int(Shape::lambdaBeside) << 1;
        QTest::newRow("brace-initialised aggregate in the operand")
            << int(Shape::braceAggregate) << 1;
        QTest::newRow("conditional named first") << int(Shape::namedConditional) << 0;
        QTest::newRow("optional named first") << int(Shape::namedOptional) << 0;
        QTest::newRow("lambda named first") << int(Shape::namedLambda) << 0;
        QTest::newRow("aggregate named first") << int(Shape::namedAggregate) << 0;
    }
    void destructions() {
        QFETCH(int, shape);
        QFETCH(int, extra);
        Counted::made = 0;
        Counted::destroyed = 0;
        QCoro::waitFor(run(Shape(shape)));
        QVERIFY(Counted::made > 0);
        const int got = Counted::destroyed - Counted::made;
        if (extra > 0)
            QVERIFY2(got == extra,
                     qPrintable(QStringLiteral(
                                    "%1 destructions past the %2 constructions, %3 expected: the "
                                    "compiler no longer destroys this temporary twice. Once every "
                                    "such row gives 0, the compiler is fixed, and the co_await "
                                    "check of scripts/check-style can go.")
                                    .arg(got)
                                    .arg(Counted::made)
                                    .arg(extra)));
        else
            QVERIFY2(got == 0, qPrintable(QStringLiteral("%1 destructions past the %2 "
                                                         "constructions with the value named "
                                                         "first: naming it no longer helps")
                                              .arg(got)
                                              .arg(Counted::made)));
    }
};

QTEST_GUILESS_MAIN(TstCoroutineTemporaries)
#include "tst_coroutine_temporaries.moc"
