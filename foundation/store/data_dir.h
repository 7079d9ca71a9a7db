#pragma once

#include <QString>

namespace foundation {

// The folder that holds every file the application keeps between runs (boxes,
// preferences, persisted states). PELM_DATA_DIR overrides the platform's
// application data folder (tests and portable installs use it). The folder is
// created on first use, readable by its owner only (0700).
QString dataDir();

}  // namespace foundation
