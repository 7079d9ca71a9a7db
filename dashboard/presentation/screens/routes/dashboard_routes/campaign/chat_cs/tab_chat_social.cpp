/*
 * Shows the home's chat panel: a rounded box with two swipeable panes, conversations first and ZNS
 * second. The conversation pane listens to the session and swaps between the list and a message
 * when the social right changes; both panes get their real content from ChatViews and fall back to
 * an error view when it gives none. Language changes replace texts in place, without rebuilding
 * the panes.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/campaign/chat_cs/tab_chat_social.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "auth/presentation/blocs/authentication/authentication_bloc.h"
#include "core/services/screens/chat_views.h"
#include "dashboard/presentation/widgets/tabs/swipe_tab_view.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/utils/color.h"

namespace dashboard {

namespace {
const QColor kOrange = QColor::fromRgba(user_interface::colors::brand);

}  // namespace

// ------------------------------------------------------------------ the chat page

ChatCs::ChatCs(user_interface::Scale scale, QWidget* parent)
    : QWidget(parent), _scale(std::move(scale)) {
    setObjectName(QStringLiteral("ChatCs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Every session state leads to _render(), which itself decides whether anything has to change.
    // With no session holder the right counts as missing.
    if (auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>())
        session->listen(this, [this](const auth::AuthenticationState&) { _render(); });
    // While the list is showing, _denied is null, the cast gives null and nothing happens.
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) {
        if (auto* denied = qobject_cast<user_interface::ErrorView*>(_denied))
            denied->messageLabel()->setText(_deniedText());
    });
    // The first build does not depend on a session state arriving.
    _render();
}

// Two cases share the message view: the agent has the right but there is no ChatViews, or the
// right is missing. The answer rests on _shownSocial, so _render() sets that before asking for the
// text.
QString ChatCs::_deniedText() const {
    const auto& t = ModuleLocalization::of(this);
    return _shownSocial.value_or(false) ? t.screenNotAvailable : t.noFunctionPermission;
}

ChatCs::~ChatCs() {
    // Leaving the home: the shared conversation list drops its search results.
    if (auto* scope = foundation::Scope::maybeOf(this))
        if (auto* views = scope->findOrBuild<core::ChatViews>()) views->clearSocialSearch(this);
}

// Rebuilds only when the right differs from what is shown. _shownSocial starts empty, which equals
// neither true nor false, so the first call always builds; after that, false followed by false
// returns early and an open list survives unrelated session changes.
void ChatCs::_render() {
    auto* session = foundation::Scope::of(this).findOrBuild<auth::AuthenticationBloc>();
    const bool social = session && auth::checkerOf(session->state()).social;
    if (_shownSocial == social) return;
    _shownSocial = social;
    // At most one of the two exists. Deleting a widget takes it out of the layout and clears its
    // QPointer, so the other one may be null here and the accessors never return a dead widget.
    delete _list;
    delete _denied;
    if (social) {
        auto* views = foundation::Scope::of(this).findOrBuild<core::ChatViews>();
        if (views) {
            _list = views->socialChatList(this);
            layout()->addWidget(_list);
            return;
        }
    }
    _denied = new user_interface::ErrorView({.message = _deniedText(), .scale = _scale}, this);
    _denied->setObjectName(QStringLiteral("ChatCsDenied"));
    // White, to be readable on the brand colour painted behind it.
    _denied->setStyleSheet(QStringLiteral("QLabel{color:white;}"));
    layout()->addWidget(_denied);
}

void ChatCs::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kOrange);
}

// ------------------------------------------------------------------ the panel

TabChatSocial::TabChatSocial(user_interface::Scale scale, QWidget* parent)
    : QWidget(parent), _scale(std::move(scale)) {
    setObjectName(QStringLiteral("TabChatSocial"));
    // The height is fixed from the scale, so the panes' content cannot stretch the panel.
    setFixedHeight(qRound(_scale.sy(800)));
    // The home scrolls up and down only: an open conversation wider than the home is
    // squeezed into its width (the chat page shows one pane at a time then), never
    // pushing the home sideways.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    _tabs = new SwipeTabView(_titles(), _scale, this);
    _tabs->setDivider(Qt::white, 0.5);
    _chat = new ChatCs(_scale, _tabs);
    _tabs->setPane(0, _chat);
    QWidget* zns = nullptr;
    if (auto* views = foundation::Scope::of(this).findOrBuild<core::ChatViews>())
        zns = views->znsCustomers(_tabs);
    // The fallback keeps pane 1 filled, so the tab titles and panes still match.
    if (!zns)
        zns = new user_interface::ErrorView(
            {.message = ModuleLocalization::of(this).screenNotAvailable, .scale = _scale}, _tabs);
    zns->setObjectName(QStringLiteral("TabChatSocialZns"));
    _tabs->setPane(1, zns);
    column->addWidget(_tabs);
    user_interface::CurrentLanguage::listen(
        this, [this](user_interface::Language) { _tabs->setTitles(_titles()); });
}

// The order matches the pane indexes: 0 for the conversations, 1 for ZNS.
QStringList TabChatSocial::_titles() const {
    return {ModuleLocalization::of(this).chatPanelTab, QStringLiteral("ZNS")};
}

// Only the rounded shape is filled; the corners outside it show what lies behind the panel.
void TabChatSocial::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath box;
    const double r = _scale.sy(20);
    box.addRoundedRect(QRectF(rect()), r, r);
    p.fillPath(box, kOrange);
}

}  // namespace dashboard

#include "moc_tab_chat_social.cpp"
