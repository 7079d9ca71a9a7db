#include "model_test_support.h"

#include <QFile>

QByteArray modelFixture(const QString &name)
{
    const QString dir = qEnvironmentVariable("PELM_TEST_SOURCE_DIR");
    QFile file(dir + QStringLiteral("/core/tests/fixtures/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

boost::json::value modelFixtureJson(const QString &name)
{
    return foundation::json::parse(modelFixture(name));
}

boost::json::value modelFixtureAt(const QString &name, std::initializer_list<std::string_view> path)
{
    boost::json::value v = modelFixtureJson(name);
    for (std::string_view key : path)
        v = boost::json::value(v.at(key));
    return v;
}
