/*
 * Turns a tab name into a navigator holding that tab's module, with the names, labels and
 * navigator keys of the tabs kept by index. TabNavigatorDesktop looks up the index of its name and
 * pushes the matching root view as its first page. The Calling tab goes through EmptyModuleRoot,
 * which puts a second navigator inside the page and attaches it to the module's key.
 * moduleNavigator goes the other way: it looks at the first page, finds out which kind of root it
 * is and returns the inner navigator.
 */
#include "pelm/presentation/screens/home/desktop/tab_navigator_desktop.h"

#include <QLabel>
#include <QVBoxLayout>

#include "calling/presentation/screens/calling/calling.h"
#include "chatting/presentation/screens/desktop/chat_desktop.h"
#include "core/constants/navigation_keys.h"
#include "core/nav_observer/custom_navigator_observer.h"
#include "core/presentation/blocs/size_height_bloc.h"
#include "dashboard/presentation/screens/dashboard/dashboard.h"
#include "foundation/di/scope.h"
#include "menu/presentation/screens/menu_main.h"
#include "notifications/presentation/screens/notifications.h"
#include "user_interface/presentation/localization/app_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace pelm {

// The order is a contract: railLabel, moduleKey, emptyTitle and the index comparisons in both
// constructors depend on these positions, and HomeTabs::count has to equal the length.
const QStringList& HomeTabs::names() {
    static const QStringList list{QStringLiteral("ChatSocial"),    QStringLiteral("ChatInternal"),
                                  QStringLiteral("Calling"),       QStringLiteral("Home"),
                                  QStringLiteral("Notifications"), QStringLiteral("Menu")};
    return list;
}

QString HomeTabs::railLabel(int index) {
    // The same Vietnamese labels in both interface languages.
    const auto& s = user_interface::AppStrings::vi();
    const QStringList labels{s.railExternal, s.railInternal,      s.railPhonebook,
                             s.railHome,     s.railNotifications, s.railMenu};
    // value() gives an empty string for an index outside the list, where at() would assert.
    return labels.value(index);
}

// Returns a pointer to a key shared by the whole program, which the caller must not delete, or
// null for an index outside 0 to 5.
core::NavigatorKey* HomeTabs::moduleKey(int index) {
    switch (index) {
        case 0:
            return &core::NavigationKeysDesktop::navChattingSocialState();
        case 1:
            return &core::NavigationKeysDesktop::navChattingInternalState();
        case 2:
            return &core::NavigationKeys::navCallingState();
        case 3:
            return &core::NavigationKeys::navHomeState();
        case 4:
            return &core::NavigationKeys::navNotificationsState();
        case 5:
            return &core::NavigationKeys::navMenuState();
        default:
            return nullptr;
    }
}

// Adds nothing to its base but the inherited constructors. Being a nested class defined here, it
// lets the header hold a pointer without including the observer's header.
class EmptyModuleRoot::Observer : public core::CustomNavigatorObserver {
  public:
    using core::CustomNavigatorObserver::CustomNavigatorObserver;
};

namespace {

// The title of a tab's stand-in page, in the interface language (the rail's
// own labels stay Vietnamese).
QString emptyTitle(int index, user_interface::Language language) {
    // Same order as HomeTabs::names().
    static const QStringList english{
        QStringLiteral("External chats"), QStringLiteral("Internal chats"),
        QStringLiteral("Contacts"),       QStringLiteral("Home"),
        QStringLiteral("Notifications"),  QStringLiteral("Menu")};
    return language == user_interface::Language::vi ? HomeTabs::railLabel(index)
                                                    : english.value(index);
}

// Builds the page without a parent; the caller puts it in a route. An index of -1 is harmless,
// since both title lookups then return an empty string.
QWidget* emptyPage(int index) {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("EmptyModulePage"));
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, Qt::white);
    page->setPalette(p);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->addStretch(1);
    auto* title = new QLabel(page);
    title->setObjectName(QStringLiteral("EmptyModuleTitle"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(user_interface::interFont(20, 600));
    layout->addWidget(title);
    auto* note = new QLabel(page);
    note->setObjectName(QStringLiteral("EmptyModuleNote"));
    note->setAlignment(Qt::AlignCenter);
    note->setWordWrap(true);
    note->setFont(user_interface::interFont(14));
    QPalette np = note->palette();
    np.setColor(QPalette::WindowText, QColor::fromRgba(user_interface::colors::muted));
    note->setPalette(np);
    // Captures the two labels by pointer, which holds because both are children of the same page
    // and go with it.
    const auto setNote = [note, title, index](user_interface::Language language) {
        title->setText(emptyTitle(index, language));
        note->setText(user_interface::AppStrings::forLanguage(language).sectionNotInThisVersion);
    };
    // The same lambda fills the labels now and serves as the language listener afterwards, so the
    // first text and later ones cannot differ in form.
    setNote(user_interface::languageOf(page));
    user_interface::CurrentLanguage::listen(note, setNote);
    layout->addWidget(note);
    layout->addStretch(2);
    return page;
}

}  // namespace

EmptyModuleRoot::EmptyModuleRoot(const QString& tabName, core::NavigatorKey* moduleKey,
                                 QWidget* parent)
    : QWidget(parent), _key(moduleKey) {
    setObjectName(tabName + QStringLiteral("Root"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    _navigator = new foundation::Navigator(this);
    _navigator->setDebugLabel(moduleKey ? moduleKey->debugLabel() : tabName);
    layout->addWidget(_navigator);
    // Attached before the first page is made, so the key already leads to this navigator while
    // calling::Calling is being constructed.
    if (_key) _key->attach(_navigator);
    const int index = int(HomeTabs::names().indexOf(tabName));
    // The calling module's own root; the other tabs keep their stand-in page.
    QWidget* first =
        index == 2 ? static_cast<QWidget*>(new calling::Calling(_navigator)) : emptyPage(index);
    _navigator->push(
        new foundation::PageRoute(first, foundation::RouteSettings{QStringLiteral("/")}));
    // The scope is optional: without one the observer is still created, with a null
    // SizeHeightBloc.
    auto* scope = foundation::Scope::maybeOf(parent);
    _observer =
        new Observer(_navigator, scope ? scope->findOrBuild<core::SizeHeightBloc>() : nullptr);
}

// The observer is deleted by hand while the navigator it was given still exists; the navigator is
// a child widget and goes only after this body. The key is detached only if it still points here:
// when a newer root has already attached its own navigator to the shared key, detaching would cut
// that one off.
EmptyModuleRoot::~EmptyModuleRoot() {
    delete _observer;
    if (_key && _key->navigator() == _navigator) _key->detach();
}

TabNavigatorDesktop::TabNavigatorDesktop(const QString& tabName, QWidget* parent)
    : foundation::Navigator(parent), _tabName(tabName) {
    setObjectName(tabName);
    setDebugLabel(tabName);
    const int index = int(HomeTabs::names().indexOf(tabName));
    // An unknown name still gets a blank first page, so the navigator is not left without a route.
    // moduleNavigator returns null for such a tab.
    if (index < 0) {
        push(
            new foundation::PageRoute(new QWidget, foundation::RouteSettings{QStringLiteral("/")}));
        return;
    }
    // The chat tabs run in their own frames; the other modules' root views take
    // the place of the empty one as they are built.
    if (index == 0 || index == 1) {
        // ChatFrame is a navigator itself, so it needs no EmptyModuleRoot around it, and
        // moduleNavigator returns the frame directly.
        push(new foundation::PageRoute(
            new chatting::ChatFrame(index == 0 ? chatting::ChatFrame::Kind::social
                                               : chatting::ChatFrame::Kind::internal,
                                    this),
            foundation::RouteSettings{QStringLiteral("/")}));
        return;
    }
    QWidget* root = nullptr;
    if (index == 3)
        root = new dashboard::Dashboard(this);
    else if (index == 4)
        root = new notifications::Notifications(this);
    else if (index == 5)
        root = new menu::Menu(this);
    else
        root = new EmptyModuleRoot(tabName, HomeTabs::moduleKey(index), this);
    push(new foundation::PageRoute(root, foundation::RouteSettings{QStringLiteral("/")}));
}

// Asks the first route, not the top one, because pages pushed over the root must not hide the
// module. The casts are tried in turn, and a page of none of these types gives null.
foundation::Navigator* TabNavigatorDesktop::moduleNavigator() const {
    const QList<foundation::Route*> all = routes();
    if (all.isEmpty()) return nullptr;
    auto* page = qobject_cast<foundation::PageRoute*>(all.first());
    if (auto* frame = page ? qobject_cast<chatting::ChatFrame*>(page->page()) : nullptr)
        return frame;
    if (auto* root = page ? qobject_cast<EmptyModuleRoot*>(page->page()) : nullptr)
        return root->moduleNavigator();
    if (auto* root = page ? qobject_cast<dashboard::Dashboard*>(page->page()) : nullptr)
        return root->navigator();
    if (auto* root = page ? qobject_cast<notifications::Notifications*>(page->page()) : nullptr)
        return root->navigator();
    if (auto* root = page ? qobject_cast<menu::Menu*>(page->page()) : nullptr)
        return root->navigator();
    return nullptr;
}

}  // namespace pelm

#include "moc_tab_navigator_desktop.cpp"
