#pragma once

#include <QString>
#include <QStringList>

namespace testing {

// The files below `root` (recursively, hidden ones too) whose bytes hold `text`
// in UTF-8, UTF-16 or base64 form: the check that a secret never reached a file.
QStringList filesContaining(const QString& root, const QString& text);

}  // namespace testing
