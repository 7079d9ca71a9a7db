/*
 * A Qt plugin whose metadata carries the Greeter interface id, so a plugin loader can recognise it
 * and cast to Greeter.
 */
#include <QObject>

#include "foundation/tests/modules/greeter.h"

class GreeterModule : public QObject, public Greeter {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID PelmGreeter_iid)
    Q_INTERFACES(Greeter)

  public:
    QString greet(const QString& name) const override {
        return QStringLiteral("Xin chào, %1").arg(name);
    }
};

#include "greeter_module.moc"
