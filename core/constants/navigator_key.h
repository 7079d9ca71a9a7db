#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

namespace core {

// A global key of one navigator: whoever builds the navigator attaches it, and
// any module reaches that navigator through the key. Before its navigator is
// built, after it is destroyed, or when no navigator carries the key, navigator()
// is null and the reader skips its step.
class NavigatorKey {
  public:
    explicit NavigatorKey(QString debugLabel) : _debugLabel(std::move(debugLabel)) {}

    const QString& debugLabel() const { return _debugLabel; }

    void attach(QWidget* navigator) { _navigator = navigator; }
    void detach() { _navigator = nullptr; }

    QWidget* navigator() const { return _navigator.data(); }
    // The navigator as its own type (the interface kit's navigator), or null.
    template <class Navigator>
    Navigator* navigatorAs() const {
        return qobject_cast<Navigator*>(_navigator.data());
    }

    NavigatorKey(const NavigatorKey&) = delete;
    NavigatorKey& operator=(const NavigatorKey&) = delete;

  private:
    QString _debugLabel;
    QPointer<QWidget> _navigator;
};

}  // namespace core
