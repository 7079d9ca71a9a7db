#pragma once

#include <QString>

#include "foundation/nav/navigator.h"

namespace core {
class NavigatorKey;
}

namespace pelm {

// The tab names of the home window, in rail order (the index is the position
// AppEvent.changeIndex and the rail use).
struct HomeTabs {
    static const QStringList&
    names();  // "ChatSocial", "ChatInternal", "Calling", "Home", "Notifications", "Menu"
    static QString railLabel(int index);
    // The module navigator key of a tab (in its module root view).
    static core::NavigatorKey* moduleKey(int index);
    static constexpr int homeIndex = 3;
    static constexpr int count = 6;
};

// The module root view of a tab whose module is not in this build yet: an
// honest empty page over its own module navigator, so the tab's pages and
// back rules still work when the module arrives.
class EmptyModuleRoot : public QWidget {
    Q_OBJECT

  public:
    EmptyModuleRoot(const QString& tabName, core::NavigatorKey* moduleKey,
                    QWidget* parent = nullptr);
    ~EmptyModuleRoot() override;

    foundation::Navigator* moduleNavigator() const { return _navigator; }

  private:
    foundation::Navigator* _navigator = nullptr;
    core::NavigatorKey* _key = nullptr;
    class Observer;
    Observer* _observer = nullptr;
};

// The tab's own navigator: its only page is the module root view of the tab.
class TabNavigatorDesktop : public foundation::Navigator {
    Q_OBJECT

  public:
    TabNavigatorDesktop(const QString& tabName, QWidget* parent = nullptr);

    const QString& tabName() const { return _tabName; }
    // The module navigator inside the root view, or null.
    foundation::Navigator* moduleNavigator() const;

  private:
    QString _tabName;
};

}  // namespace pelm
