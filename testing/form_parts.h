#pragma once

#include <QByteArray>
#include <QStringList>

namespace testing {

// The parts of a multipart form-data body in order: "name=value" for text fields and
// "name@filename[content type]" for files.
QStringList formParts(const QByteArray& body);

}  // namespace testing
