#pragma once

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <vector>

#include "foundation/nav/modal_route.h"
#include "notifications/data/models/notification_statistic.h"

class QLabel;
class QListView;
class QTabBar;

namespace foundation {
class Navigator;
class ModalRoute;
}  // namespace foundation
namespace core {
class CustomNavigatorObserver;
}
namespace user_interface {
class ListStateView;
}

namespace notifications {

class NotificationRows;
class NotificationCard;
class NotificationCardActions;

// The entry view of the notifications tab: the tab's own navigator, whose first
// page is the notifications screen.
class Notifications : public QWidget {
    Q_OBJECT

  public:
    explicit Notifications(QWidget* parent = nullptr);
    ~Notifications() override;

    foundation::Navigator* navigator() const { return _navigator; }

  private:
    foundation::Navigator* _navigator = nullptr;
    core::CustomNavigatorObserver* _observer = nullptr;
};

// The notifications screen: a strip of category tabs with their unread counts,
// the list of the selected category with its "Read all" bar, further pages near
// the end of the list, a refresh (F5 or the refresh button) and read all.
// Categories are the server's entries with notifications; tab 0 is All ("").
class NotificationsMain : public QWidget {
    Q_OBJECT

  public:
    explicit NotificationsMain(QWidget* parent = nullptr);

    // The category keys of the tabs, All ("") first.
    QStringList tabKeys() const;
    QString currentType() const { return _currentType; }
    QTabBar* tabBar() const { return _tabs; }
    QListView* listView() const { return _list; }
    QWidget* readAllBar() const { return _readAll; }
    QWidget* errorPage() const;
    NotificationRows* model() const { return _model; }
    NotificationCardActions* actions() const { return _actions; }
    qint64 pageOf(const QString& key) const { return _pages.value(key, 0); }

    // The shown categories of `data`: the entries with notifications, in order.
    static std::vector<NotificationStatistic> shownCategories(const NotificationData& data);
    // "Tất cả (2)", "Chat", ... : the label of a tab.
    static QString tabLabel(const QString& name, qint64 unread);

    // The user's actions, as the screen's controls call them.
    void selectTab(int index);
    void refresh();
    void reload();
    void openReadAll();
    // "Có"/"Yes" of the read-all question.
    QCoro::Task<> confirmReadAll();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _build();
    void _retranslate();
    void _onCategories();
    void _onList();
    void _rebuildTabs();
    void _maybeLoadMore();
    void _showList();
    void _showLoading();
    // The failure view, also for a category with nothing to show.
    void _showFailure();
    QCoro::Task<> _loadNotificationsForType(QString key);
    QCoro::Task<> _loadInitialNotifications();
    QCoro::Task<> _refresh(QString key);
    void _closeReadAll();

    NotificationData _data;
    bool _categoriesLoaded = false;
    QString _currentType;
    QHash<QString, qint64> _pages;
    QHash<QString, bool> _isLoading;

    QWidget* _topBar = nullptr;
    QTabBar* _tabs = nullptr;
    user_interface::ListStateView* _body = nullptr;
    QWidget* _listBar = nullptr;  // refresh and read all, above the rows
    QWidget* _readAll = nullptr;
    QLabel* _readAllLabel = nullptr;
    QListView* _list = nullptr;
    NotificationRows* _model = nullptr;
    NotificationCard* _card = nullptr;
    NotificationCardActions* _actions = nullptr;
    QPointer<foundation::ModalRoute> _readAllRoute;
    bool _readAllRunning = false;
    bool _placingRows = false;  // the list is being refilled: its scroll moves are not the user's
    bool _startAtTop = false;   // a first page the agent asked for shows from its top
};

}  // namespace notifications
