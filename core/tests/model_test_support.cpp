/*
 * Finds the fixture files of the model tests and hands them out as bytes, as parsed JSON or as one
 * nested member.
 */
#include "model_test_support.h"

#include <QFile>
#include <QFileInfo>

QByteArray modelFixture(const QString& name) {
    QString dir = qEnvironmentVariable("PELM_TEST_SOURCE_DIR");
    dir = dir.isEmpty() ? QFileInfo(QStringLiteral(__FILE__)).absolutePath()
                        : dir + QStringLiteral("/core/tests");
    QFile file(dir + QStringLiteral("/fixtures/") + name);
    // qFatal ends the whole test program, so no caller has to handle a missing file.
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture %s", qPrintable(file.fileName()));
    return file.readAll();
}

boost::json::value modelFixtureJson(const QString& name) {
    return foundation::json::parse(modelFixture(name));
}

boost::json::value modelFixtureAt(const QString& name,
                                  std::initializer_list<std::string_view> path) {
    boost::json::value v = modelFixtureJson(name);
    // The member lives inside v, so it is copied out before v is overwritten.
    for (std::string_view key : path) v = boost::json::value(v.at(key));
    return v;
}
