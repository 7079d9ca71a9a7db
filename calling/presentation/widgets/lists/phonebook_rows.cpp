/*
 * Flattens the grouped contacts into title and contact rows and paints them. phonebookRows numbers
 * the rows as it builds them, and the model uses that number as the key. Whether a row is a title
 * or a contact is decided throughout by contact() being null. The state set by setPicking and
 * setChat is read while painting, where it decides which buttons appear and how much width the
 * name gets.
 */
#include "calling/presentation/widgets/lists/phonebook_rows.h"

#include <QPainter>
#include <algorithm>

#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"

namespace calling {

namespace colors = user_interface::colors;

// The title given here is the stored group name; the wording for ungrouped contacts comes from
// titleOf at paint time.
PhonebookModel* makePhonebookModel(QObject* parent) {
    return new PhonebookModel([](const PhonebookRow& row) { return row.place; },
                              [](const PhonebookRow& row, int role) -> QVariant {
                                  if (role != Qt::DisplayRole) return {};
                                  if (const Contact* c = row.contact()) return c->name;
                                  return row.title;
                              },
                              parent);
}

QList<PhonebookRow> phonebookRows(const ContactMap& groups, const QString& ownAlias) {
    QList<PhonebookRow> rows;
    // One title per group plus its contacts: groups of 3 and 2 contacts need 7 rows.
    qsizetype count = groups.size();
    for (const auto& group : groups) count += group.second.size();
    rows.reserve(count);
    for (const auto& [title, contacts] : groups) {
        // The size is read before the row is added, so `place` equals the row's index, starting at
        // 0. A group without contacts still gets its title row.
        rows.append({qint64(rows.size()), title, contacts, -1, false});
        for (qsizetype c = 0; c < contacts.size(); ++c) {
            // Without the test for an empty alias, an agent with no alias would be matched to
            // every contact that has none. The test is made per row, so a contact listed in two
            // groups is marked in both.
            const bool own = !ownAlias.isEmpty() && contacts.at(c).sipAlias == ownAlias;
            rows.append({qint64(rows.size()), {}, contacts, c, own});
        }
    }
    return rows;
}

PhonebookDelegate::PhonebookDelegate(user_interface::Scale scale, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent) {}

QColor PhonebookDelegate::presenceColor(const ContactStatus& status) {
    switch (status.presence()) {
        case ContactStatus::Presence::Available:
            return QColor::fromRgba(colors::green);
        case ContactStatus::Presence::Busy:
            return QColor::fromRgba(colors::failRed);
        default:
            return QColor::fromRgba(colors::presenceUnknown);
    }
}

// Title rows are a fixed 30 high; contact rows use the common row height.
int PhonebookDelegate::_recordHeight(const PhonebookRow& row) const {
    return row.contact() ? _rowHeight() : 30;
}

// In a row 300 wide starting at 0, right() is 299 and the button covers x 251 to 282. The position
// depends on the row's rectangle alone, so painting and hit testing agree when given the same one.
QRect PhonebookDelegate::callButtonRect(const QRect& row) const {
    return {row.right() - 48, row.center().y() - 16, 32, 32};
}

// Moved 40 left of a button 32 wide, which leaves a gap of 8: x 211 to 242 in the same row.
QRect PhonebookDelegate::chatButtonRect(const QRect& row) const {
    return callButtonRect(row).translated(-40, 0);
}

// An idUser of -1 means no user account. Until setChat is called _chatAllowed is false, so no
// contact offers a chat.
bool PhonebookDelegate::offersChat(const Contact& contact) const {
    return contact.idUser != -1 && _chatAllowed && contact.idUser != _ownUserId;
}

QString PhonebookDelegate::titleOf(const PhonebookRow& row, user_interface::Language language) {
    const Contact* c = row.contact();
    if (!c) {
        // The group of contacts without one is named in the language shown now,
        // whatever language it was grouped in.
        const bool ungrouped =
            !row.group.isEmpty() && std::all_of(row.group.begin(), row.group.end(),
                                                [](const Contact& m) { return m.groups.empty(); });
        // all_of is true for an empty list, so the isEmpty test is what lets a group without
        // contacts keep its own title.
        return ungrouped ? ModuleLocalization::forLanguage(language).other : row.title;
    }
    if (!row.own) return c->name;
    return ModuleLocalization::forLanguage(language).you + QStringLiteral(" - ") + c->name;
}

void PhonebookDelegate::_paintRow(QPainter* p, const QStyleOptionViewItem& option,
                                  const PhonebookRow& row, const QModelIndex&) const {
    const QRect r = option.rect;
    // The title branch returns early and needs its own restore to match this save.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const Contact* c = row.contact();
    if (!c) {
        p->fillRect(r, QColor::fromRgba(colors::listHeaderBand));
        p->setPen(QColor::fromRgba(colors::muted));
        p->setFont(user_interface::interFont(13, 600));
        // The language is looked up at each paint, so after a change of language the rows need
        // only be repainted.
        p->drawText(r.adjusted(16, 0, -16, 0), Qt::AlignVCenter | Qt::AlignLeft,
                    titleOf(row, user_interface::languageOf(option.widget)));
        p->restore();
        return;
    }
    p->fillRect(r, QColor::fromRgba((option.state & QStyle::State_MouseOver) ? colors::grey50
                                                                             : colors::white));
    // Initial in a circle with the presence dot.
    const QRect avatar(r.left() + 16, r.center().y() - 18, 36, 36);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor::fromRgba(colors::brandTint));
    p->drawEllipse(avatar);
    p->setPen(QColor::fromRgba(colors::brand));
    p->setFont(user_interface::interFont(15, 600));
    // An empty name leaves the circle blank, as left(1) of an empty string is empty.
    p->drawText(avatar, Qt::AlignCenter, c->name.left(1).toUpper());
    // The white outline sets the dot off from the avatar, whose lower right corner it overlaps.
    p->setPen(QPen(QColor::fromRgba(colors::white), 2));
    p->setBrush(presenceColor(c->status));
    p->drawEllipse(QRect(avatar.right() - 10, avatar.bottom() - 10, 12, 12));

    const QRect button = callButtonRect(r);
    // Settled before the texts are laid out, because a chat button shortens them.
    const bool chat = !_picking && offersChat(*c);
    const int left = avatar.right() + 14;
    // The agent's own contact in the accent's italic.
    QFont bold = user_interface::interFont(15, 600);
    bold.setItalic(row.own);
    const QFont small = user_interface::interFont(12);
    const QString name = titleOf(row, user_interface::languageOf(option.widget));
    // The texts end 8 before the leftmost button. In a row 300 wide they start at 65, which leaves
    // 138 with a chat button and 178 without. The call button's place is kept free even when that
    // button is not drawn.
    const int width = (chat ? chatButtonRect(r).left() : button.left()) - left - 8;
    p->setFont(bold);
    p->setPen(QColor::fromRgba(row.own ? colors::brand : colors::ink));
    p->drawText(QRect(left, r.top() + 8, width, r.height() / 2 - 8),
                Qt::AlignLeft | Qt::AlignBottom,
                QFontMetrics(bold).elidedText(name, Qt::ElideRight, width));
    // Empty numbers are left out, so no separator stands at either end or alone.
    QStringList parts;
    if (!c->sipAlias.isEmpty()) parts << c->sipAlias;
    if (!c->mobileNumber.isEmpty()) parts << c->mobileNumber;
    p->setFont(small);
    p->setPen(QColor::fromRgba(colors::muted));
    p->drawText(QRect(left, r.center().y() + 2, width, r.height() / 2 - 8),
                Qt::AlignLeft | Qt::AlignTop,
                QFontMetrics(small).elidedText(parts.join(user_interface::symbols::partSeparator()),
                                               Qt::ElideRight, width));
    // A transfer goes to the alias, so picking asks for one; browsing asks for a SIP account
    // instead. Either icon is 24 square, which just fills the button of 32 less 4 on each side.
    if (_picking ? !c->sipAlias.isEmpty() : offersCall(*c))
        p->drawPixmap(button.adjusted(4, 4, -4, -4),
                      QPixmap(_picking ? QStringLiteral(":/assets/icons/refer.png")
                                       : QStringLiteral(":/assets/icons/call.png"))
                          .scaled(24, 24, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    if (chat)
        p->drawPixmap(
            chatButtonRect(r).adjusted(4, 4, -4, -4),
            user_interface::assetPixmap(
                QStringLiteral("assets/icons/solar_broken_line_icons/chat.png"), QSizeF(24, 24),
                QColor::fromRgba(colors::brand), p->device()->devicePixelRatioF()));
    // The line starts at the texts, not under the avatar, and lies on the row's own last pixel
    // line, so the next row does not paint over it.
    p->setPen(QColor::fromRgba(colors::grey200));
    p->drawLine(left, r.bottom(), r.right(), r.bottom());
    p->restore();
}

}  // namespace calling

#include "moc_phonebook_rows.cpp"
