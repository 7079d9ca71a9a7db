#pragma once

#include <QString>
#include <QStringList>

namespace testing {

// The files below `root` (recursively, hidden ones too) whose bytes hold `text`
// in UTF-8, UTF-16 or base64 form: the check that a secret never reached a file.
QStringList filesContaining(const QString& root, const QString& text);

// Points HOME, XDG_CONFIG_HOME, XDG_DATA_HOME and PELM_DATA_DIR of this process
// below `root`, so that whatever the test or a library writes lands there and
// can be scanned with filesContaining.
void useHomeBelow(const QString& root);

}  // namespace testing
