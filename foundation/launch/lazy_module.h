#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QPluginLoader;

namespace foundation {

// A part of the app built as a library of its own and mapped into the process
// only the first time it is needed, so the heavy libraries it links (a web
// engine, multimedia) cost nothing at start and nothing in a run that never
// uses them.
//
// The library is a Qt plugin (pelm_lazy_module() in CMake): its root object
// implements an interface declared with Q_DECLARE_INTERFACE in a header of its
// own, pure virtual, so the app and the library share nothing but that header.
// It is looked for by file name (e.g. "libpelm_web_calls.so") in the folders of
// `PELM_MODULE_PATH`, then <executable>/../lib/pelm, then beside the
// executable, then the build's module folder.
//
//     static foundation::LazyModule web(QStringLiteral("libpelm_web_calls.so"));
//     if (auto* calls = web.get<WebCalls>()) calls->start(account);
//     else showError(web.errorString());
class LazyModule {
  public:
    explicit LazyModule(QString fileName);
    ~LazyModule();
    LazyModule(const LazyModule&) = delete;
    LazyModule& operator=(const LazyModule&) = delete;

    // Loads the library on the first call (user-interface thread); null when it
    // is missing, does not load, or is not a module of this interface (see
    // errorString()). A failed load is not tried again in this run.
    template <class Interface>
    Interface* get() {
        return qobject_cast<Interface*>(_root());
    }

    // Whether this module's library is mapped (asking never loads it).
    bool isLoaded() const;
    // Why get() gave null; empty while nothing failed.
    QString errorString() const { return _error; }
    // The file found for the module, empty when none was found (yet).
    QString path() const { return _path; }

    // Where modules are looked for, in order.
    static QStringList searchFolders();

  private:
    QObject* _root();

    QString _fileName;
    QString _path;
    QString _error;
    bool _tried = false;
    std::unique_ptr<QPluginLoader> _loader;
    QObject* _instance = nullptr;
};

}  // namespace foundation
