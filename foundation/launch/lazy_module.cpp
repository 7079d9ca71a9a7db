#include "foundation/launch/lazy_module.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

#include "foundation/log/categories.h"

namespace foundation {

LazyModule::LazyModule(QString fileName) : _fileName(std::move(fileName)) {}

// The library stays mapped until the process ends: objects it made may outlive
// this holder (and unloading a Qt plugin under live objects is a crash).
LazyModule::~LazyModule() = default;

QStringList LazyModule::searchFolders() {
    QStringList folders;
    const QString fromEnvironment = qEnvironmentVariable("PELM_MODULE_PATH");
    for (const QString& folder : fromEnvironment.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders << folder;
    if (QCoreApplication::instance()) {
        const QString executableFolder = QCoreApplication::applicationDirPath();
        folders << QDir(executableFolder).filePath(QStringLiteral("../lib/pelm"));
        folders << executableFolder;
    }
#ifdef PELM_BUILD_MODULE_DIR
    folders << QStringLiteral(PELM_BUILD_MODULE_DIR);
#endif
    return folders;
}

bool LazyModule::isLoaded() const { return _loader && _loader->isLoaded(); }

QObject* LazyModule::_root() {
    if (_tried) return _instance;
    _tried = true;
    // A bare file name only: the module is ours, never a path taken from outside.
    if (_fileName.isEmpty() || _fileName.contains(QLatin1Char('/')) ||
        _fileName.contains(QLatin1Char('\\'))) {
        _error = QStringLiteral("not a module file name");
        qCWarning(lcFoundation) << "Module" << _fileName << "not loaded:" << _error;
        return nullptr;
    }
    for (const QString& folder : searchFolders()) {
        const QFileInfo candidate(QDir(folder).filePath(_fileName));
        if (candidate.isFile()) {
            _path = candidate.canonicalFilePath();
            break;
        }
    }
    if (_path.isEmpty()) {
        _error = QStringLiteral("%1 is not installed").arg(_fileName);
        qCWarning(lcFoundation) << "Module not loaded:" << _error;
        return nullptr;
    }
    _loader = std::make_unique<QPluginLoader>(_path);
    _instance = _loader->instance();
    if (!_instance) {
        _error = _loader->errorString();
        qCWarning(lcFoundation) << "Module" << _fileName << "not loaded:" << _error;
    }
    return _instance;
}

}  // namespace foundation
