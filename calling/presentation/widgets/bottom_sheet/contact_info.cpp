/*
 * Builds the sheet of one contact once, in the constructor: a header with avatar, name, group and
 * alias, then one row per SIP account. The sheet places no calls and opens no chats itself; its
 * buttons emit signals that carry the contact, the number or the user id, and the receiver acts on
 * them. The widget keeps its own copy of the contact, which the button handlers read at the time
 * of the click.
 */
#include "calling/presentation/widgets/bottom_sheet/contact_info.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "calling/presentation/screens/calling/phonebook_tab.h"

namespace calling {

namespace {

// Names and groups are data, so the label is set to plain text; otherwise Qt could detect markup
// in them and render it.
QLabel* text(const QString& t, const QString& style, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setText(t);
    label->setStyleSheet(style);
    return label;
}

// The style is bound to the object name so that it reaches the box alone and not the labels and
// buttons inside. The attribute makes a bare QWidget paint its style sheet background.
QWidget* box(QWidget* parent) {
    auto* w = new QWidget(parent);
    w->setObjectName(QStringLiteral("contactBox"));
    w->setAttribute(Qt::WA_StyledBackground);
    w->setStyleSheet(QStringLiteral("#contactBox { background: %1; border-radius: 10px; }")
                         .arg(user_interface::cssColor(user_interface::colors::shadow)));
    return w;
}

}  // namespace

// For example, "0912345678" becomes "***345678", and the short "1001" becomes "***1001", fully
// readable.
QString ContactInfo::maskedAccount(const QString& username) {
    return QStringLiteral("***") + username.right(6);
}

// Makes a round button, the radius of 18 being half of the 36 side. The number is copied into the
// handler, since the argument is a reference that may not outlive the call. The sheet is the first
// parent; callers move the button into a box.
QPushButton* ContactInfo::_callButton(const QString& number, const QColor& ring,
                                      const QString& name) {
    auto* button = new QPushButton(user_interface::symbols::telephone(), this);
    button->setObjectName(name);
    button->setCursor(Qt::PointingHandCursor);
    button->setFixedSize(36, 36);
    button->setStyleSheet(QStringLiteral("QPushButton { border: 2px solid %1; border-radius: 18px;"
                                         " background: white; color: %1; font-size: 16px; }")
                              .arg(ring.name()));
    connect(button, &QPushButton::clicked, this,
            [this, number] { Q_EMIT callRequested(_contact, number); });
    return button;
}

ContactInfo::ContactInfo(Contact contact, qint64 selfId, bool internalChat, QWidget* parent)
    : QWidget(parent), _contact(std::move(contact)) {
    setObjectName(QStringLiteral("ContactInfo"));
    // Chat needs a contact with a user id (-1 stands for none), the right to internal chat, and a
    // contact other than the signed-in user. With `idUser` 7 and `selfId` 7 no chat button
    // appears.
    _offersChat = _contact.idUser != -1 && internalChat && _contact.idUser != selfId;
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 8, 16, 16);
    v->setSpacing(10);

    auto* handle = new QWidget(this);
    handle->setFixedSize(40, 4);
    handle->setStyleSheet(QStringLiteral("background: %1; border-radius: 2px;")
                              .arg(user_interface::cssColor(user_interface::colors::darkGrey)));
    v->addWidget(handle, 0, Qt::AlignHCenter);

    const QColor presence = PhonebookDelegate::presenceColor(_contact.status);
    auto* header = box(this);
    auto* h = new QHBoxLayout(header);
    auto* avatar =
        text(_contact.name.left(1).toUpper(),
             QStringLiteral("background: %2; border: 2px solid %1;"
                            " border-radius: 22px; font-weight: bold; font-size: 18px;")
                 .arg(presence.name(), user_interface::cssColor(user_interface::colors::divider)),
             header);
    avatar->setObjectName(QStringLiteral("contactAvatar"));
    avatar->setFixedSize(44, 44);
    avatar->setAlignment(Qt::AlignCenter);
    h->addWidget(avatar);
    auto* names = new QVBoxLayout;
    auto* name = text(_contact.name, QStringLiteral("font-weight: bold; font-size: 15px;"), header);
    name->setObjectName(QStringLiteral("contactName"));
    names->addWidget(name);
    // Only the first group is shown, and no label is made when it has no name, so the header keeps
    // no empty line.
    if (!_contact.groups.empty() && !_contact.groups.front().name.isEmpty()) {
        auto* group = text(_contact.groups.front().name, QStringLiteral("color: grey;"), header);
        group->setObjectName(QStringLiteral("contactGroup"));
        names->addWidget(group);
    }
    h->addLayout(names, 1);
    auto* alias = new QPushButton(_contact.sipAlias, header);
    alias->setObjectName(QStringLiteral("contactAlias"));
    alias->setFlat(true);
    alias->setCursor(Qt::PointingHandCursor);
    alias->setStyleSheet(
        QStringLiteral(
            "QPushButton { color: %1; font-weight: bold; font-size: 20px; border: none; }")
            .arg(user_interface::cssColor(user_interface::colors::failRed)));
    // The alias text and the round button next to it do the same thing: both ask for a call to the
    // alias.
    connect(alias, &QPushButton::clicked, this,
            [this] { Q_EMIT callRequested(_contact, _contact.sipAlias); });
    h->addWidget(alias);
    h->addWidget(_callButton(_contact.sipAlias,
                             QColor::fromRgba(user_interface::colors::contactCallRing),
                             "contactCall"));
    v->addWidget(header);

    int i = 0;
    // Without SIP accounts the sheet ends at the header. The index goes into the row's property
    // and the button names, starting at 0, so the first row holds "accountCall_0".
    for (const ContactSipAccount& account : _contact.sipAccounts) {
        auto* row = box(this);
        row->setObjectName(QStringLiteral("contactBox"));
        row->setProperty("account", i);
        auto* r = new QHBoxLayout(row);
        // The prefix alone picks the icon: "+84912345678" gets the mobile one, while "0912345678"
        // and "1001" get the office one.
        const bool mobile = account.username.startsWith(QStringLiteral("+84"));
        auto* icon = text(mobile ? user_interface::symbols::mobilePhone()
                                 : user_interface::symbols::officePhone(),
                          QString(), row);
        icon->setObjectName(mobile ? QStringLiteral("mobileIcon") : QStringLiteral("officeIcon"));
        icon->setFixedSize(24, 24);
        r->addWidget(icon);
        auto* masked =
            text(maskedAccount(account.username),
                 QStringLiteral("color: %1; font-weight: bold;")
                     .arg(user_interface::cssColor(user_interface::colors::accountNumber)),
                 row);
        masked->setObjectName(QStringLiteral("accountNumber"));
        r->addWidget(masked, 1);
        if (_offersChat) {
            auto* chat = new QPushButton(user_interface::symbols::envelope(), row);
            chat->setObjectName(QStringLiteral("accountChat_%1").arg(i));
            chat->setFixedSize(36, 36);
            // Chat is per person and not per account, so the button in every row emits the same
            // user id.
            connect(chat, &QPushButton::clicked, this,
                    [this] { Q_EMIT chatRequested(_contact.idUser); });
            r->addWidget(chat);
        }
        // The row shows the masked account, but its button carries the full username, which is
        // what has to be dialled. The ring shows the presence of this account, not that of the
        // contact.
        auto* call = _callButton(account.username, PhonebookDelegate::presenceColor(account.status),
                                 QStringLiteral("accountCall_%1").arg(i));
        // Moves the button from the sheet to its row, so that it is positioned and destroyed with
        // the row.
        call->setParent(row);
        r->addWidget(call);
        v->addWidget(row);
        ++i;
    }
}

}  // namespace calling

#include "moc_contact_info.cpp"
#include "user_interface/style/style.h"
