#pragma once

#include <QWidget>

namespace core {
class CustomNavigatorObserver;
}
namespace foundation {
class Navigator;
}

namespace dashboard {

// The root of the dashboard tab: the tab's own navigator (the dashboard navigation
// key), whose first page is the home; the tab-bar area hides while a page lies over it.
class Dashboard : public QWidget {
    Q_OBJECT

  public:
    explicit Dashboard(QWidget* parent = nullptr);
    ~Dashboard() override;

    foundation::Navigator* navigator() const { return _navigator; }

  private:
    foundation::Navigator* _navigator = nullptr;
    core::CustomNavigatorObserver* _observer = nullptr;
};

}  // namespace dashboard
