/*
 * Adds the customer and notes entries to a conversation screen and opens what they lead to.
 * attach() creates the widgets and connects them with the screen as context, so the handlers that
 * hold its raw pointer end with it; a second call on the same screen would add the entries twice.
 * The two customer pages are coroutines that push a page, wait for its result and hand it to
 * linkMade(), while the notes page is pushed without waiting. The phone dialog takes another path
 * and gives its number to SocialChatBloc as an event.
 */
#include "chatting/presentation/screens/routes/chat_detail/social/customer_links.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>

#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "chatting/presentation/screens/routes/chat_detail/chat_note/chat_note.h"
#include "chatting/presentation/screens/routes/chat_detail/link_to_customer/link_to_customer.h"
#include "chatting/presentation/screens/routes/chat_detail/social/social_chat_detail.h"
#include "chatting/presentation/screens/routes/chat_detail/zns_customer/zns_customer_screen.h"
#include "chatting/presentation/widgets/sub_page/confirm_dialog.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/page_transition.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

QToolButton* iconButton(const QString& icon, const QString& tip, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setIcon(QIcon(icon));
    b->setIconSize(QSize(22, 22));
    b->setAutoRaise(true);
    b->setToolTip(tip);
    // The button shows only an icon, so assistive tools need the name from here.
    b->setAccessibleName(tip);
    return b;
}

foundation::Route* pageRoute(QWidget* page, const QString& name) {
    return new user_interface::PageTransition(page, user_interface::PageTransitionType::slideToLeft,
                                              {name, foundation::RouteKind::page});
}

// A page that closed with true made a link: the agent hears of it, the screen shows it.
void linkMade(QPointer<SocialChatDetail> screen, const QVariant& result) {
    // An invalid result or false means that no link was made, and then there is neither a toast
    // nor a new read.
    if (!result.isValid() || !result.toBool()) return;
    user_interface::MyToast::show(Strings::of(screen).phoneNumberAssignedSuccessfully,
                                  user_interface::MyToastType::success);
    if (screen) screen->refreshChat();
}
}  // namespace

void CustomerLinks::attach(SocialChatDetail* screen, QHBoxLayout* header, QHBoxLayout* bar,
                           QMenu* more) {
    const auto& s = Strings::of(screen);
    auto* link = iconButton(QStringLiteral(":/assets/icons/solar_broken_line_icons/connect.png"),
                            s.selectCustomer, screen);
    link->setObjectName(QStringLiteral("linkToCustomerButton"));
    auto* zns = iconButton(QStringLiteral(":/assets/icons/zns_cus.png"),
                           s.customerSentZnsConnection, screen);
    zns->setObjectName(QStringLiteral("znsCustomersButton"));
    header->addWidget(link);
    header->addWidget(zns);
    QObject::connect(link, &QToolButton::clicked, screen,
                     [screen] { foundation::spawn(openLinkToCustomer(screen)); });
    QObject::connect(zns, &QToolButton::clicked, screen,
                     [screen] { foundation::spawn(openZnsCustomers(screen)); });

    auto* notes = iconButton(QStringLiteral(":/assets/icons/solar_broken_line_icons/edit.png"),
                             s.notes, screen);
    notes->setObjectName(QStringLiteral("notesButton"));
    // The action bar finds this button in its row and measures this text in _fitLabels(), so the
    // notes entry shrinks to its icon together with the others.
    notes->setText(s.notes);
    notes->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    notes->setAutoRaise(false);
    bar->addWidget(notes);
    QObject::connect(notes, &QToolButton::clicked, screen, [screen] { openNotes(screen); });

    auto* create =
        new QAction(QIcon(QStringLiteral(":/assets/icons/solar_broken_line_icons/add_people.png")),
                    s.createAndLinkWithCustomers, more);
    create->setObjectName(QStringLiteral("createCustomerAction"));
    // Puts the entry on top of the menu. For an empty menu value(0) is null, and insertAction()
    // then appends.
    more->insertAction(more->actions().value(0), create);
    QObject::connect(create, &QAction::triggered, screen, [screen] { popupCreate(screen); });

    // The labels follow the interface language like the rest of the screen.
    user_interface::CurrentLanguage::listen(screen, [screen, link, zns, notes, create] {
        // The table is asked for again at each change instead of being captured, so the texts are
        // those of the language now in use.
        const auto& s = Strings::of(screen);
        for (auto [button, tip] :
             {std::pair{link, s.selectCustomer}, std::pair{zns, s.customerSentZnsConnection},
              std::pair{notes, s.notes}}) {
            button->setToolTip(tip);
            button->setAccessibleName(tip);
        }
        notes->setText(s.notes);
        create->setText(s.createAndLinkWithCustomers);
    });
}

QCoro::Task<> CustomerLinks::openLinkToCustomer(SocialChatDetail* screen) {
    // The page may stay open for long and the screen may go meanwhile. After the wait only this
    // guarded pointer is used, not `screen`.
    QPointer<SocialChatDetail> self(screen);
    QPointer<foundation::Navigator> nav = foundation::Navigator::of(screen);
    if (!nav) co_return;
    // The conversation's id is read before the wait, while `screen` is still known to exist.
    auto* page = new LinkToCustomer(screen->chat().id, nav);
    const QVariant result =
        co_await nav->pushForResult(pageRoute(page, QStringLiteral("link_to_customer")));
    linkMade(self, result);
}

// Works like openLinkToCustomer(), with the same guards around the wait; this page also gets the
// conversation's name.
QCoro::Task<> CustomerLinks::openZnsCustomers(SocialChatDetail* screen) {
    QPointer<SocialChatDetail> self(screen);
    QPointer<foundation::Navigator> nav = foundation::Navigator::of(screen);
    if (!nav) co_return;
    auto* page = new ZnsCustomerScreen(screen->chat().id, screen->chat().name, true, nav);
    const QVariant result =
        co_await nav->pushForResult(pageRoute(page, QStringLiteral("zns_customer")));
    linkMade(self, result);
}

void CustomerLinks::openNotes(SocialChatDetail* screen) {
    auto* nav = foundation::Navigator::of(screen);
    if (!nav) return;
    // Nothing here depends on how the notes page ends, so there is no wait and no guarded pointer.
    nav->push(pageRoute(new ChatNote(screen->chat().id, nav), QStringLiteral("chat_note")));
}

void CustomerLinks::popupCreate(SocialChatDetail* screen) {
    const auto& s = Strings::of(screen);
    auto* field = new QLineEdit;
    field->setPlaceholderText(s.phoneNumber);
    field->setInputMethodHints(Qt::ImhDialableCharactersOnly);
    field->setObjectName(QStringLiteral("createCustomerPhone"));
    auto* dialog = new ConfirmDialog(s.inputPhoneNumber, {field}, s.cancelShort, s.confirm);
    dialog->setObjectName(QStringLiteral("createCustomerDialog"));
    QPointer<SocialChatBloc> chats = foundation::Scope::of(screen).findOrBuild<SocialChatBloc>();
    // Taken when the dialog opens: if the screen moves to another conversation before the agent
    // confirms, the number still goes to the one it was asked for.
    const qint64 id = screen->chat().id;
    // The list holder creates the customer and tells a refusal or a failure itself.
    QObject::connect(dialog, &ConfirmDialog::confirmed, screen, [chats, id, field] {
        if (chats) chats->add(CreateAssignCustomerEvent{id, field->text()});
    });
    // A dialog that did not open is deleted here, and the return keeps the code below from
    // touching `field`, which was handed to it.
    if (!dialog->open(screen)) {
        delete dialog;
        return;
    }
    field->setFocus();
}

}  // namespace chatting
