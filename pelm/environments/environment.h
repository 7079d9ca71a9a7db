#pragma once

#include <QString>

#include "pelm/modules/app_modules.h"

namespace pelm {

// An environment of the application: its name and its module list.
class Environment {
  public:
    explicit Environment(QString name) : _name(std::move(name)) {}

    const QString& name() const { return _name; }
    AppModules& modules() { return _modules; }

    Environment(const Environment&) = delete;
    Environment& operator=(const Environment&) = delete;

  private:
    QString _name;
    AppModules _modules;
};

// The two environments, each made on first use with an empty module list.
struct AppEnv {
    static Environment& dev();  // "development"
    static Environment& uat();  // "uat"
};

// The selected environment of the run.
class FlavorConfig {
  public:
    static void select(Environment& environment);
    // Throws std::runtime_error "Environment not set" when none is selected.
    static Environment& env();
    // Forgets the selection (tests).
    static void reset();
};

}  // namespace pelm
