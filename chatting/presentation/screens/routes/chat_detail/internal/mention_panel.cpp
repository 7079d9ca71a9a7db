/*
 * Draws the two mention helpers of a staff chat: the list of members offered while a mention is
 * typed, and the "@" button that steps through messages naming the user. Both take their matches
 * from the mentions functions and keep only the result and what is shown. For the list, composer
 * text goes through follow to offer, which rebuilds the rows, and a click comes out as a user
 * name. For the button, follow turns the last-read id into a bound, setMentions stores the hits
 * and next emits them one at a time.
 */
#include "chatting/presentation/screens/routes/chat_detail/internal/mention_panel.h"

#include <QHBoxLayout>
#include <QLabel>

#include "chatting/presentation/screens/routes/chat_detail/internal/mentions.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/presentation/widgets/images/my_network_avatar.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/paint.h"
#include "user_interface/utils/relative_builder.h"

namespace chatting {

namespace {
constexpr int kRowHeight = 50;
constexpr int kMaxHeight = 240;
}  // namespace

MentionPanel::MentionPanel(QWidget* parent) : QListWidget(parent) {
    setObjectName(QStringLiteral("mentionSuggestions"));
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setStyleSheet(
        QStringLiteral("QListWidget#mentionSuggestions { background: white; border: 1px solid %1;"
                       " border-radius: 8px; } QListWidget#mentionSuggestions::item {"
                       " border-top: 1px solid %2; padding-left: 8px; }")
            .arg(user_interface::cssColor(user_interface::colors::chatPaneBorder),
                 user_interface::cssColor(user_interface::colors::chatPaneRule)));
    hide();
    // The user name travels in the item's UserRole, so the click handler need not know whether the
    // row is a member or the whole group.
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { Q_EMIT chosen(item->data(Qt::UserRole).toString()); });
}

// Replaces the rows on every call. The suggestions are stored even when a chat of two keeps the
// panel hidden, so follow still sees that there is something to clear later.
void MentionPanel::offer(std::vector<core::ChatUserSuggested> suggestions, size_t memberCount) {
    _suggestions = std::move(suggestions);
    clear();
    // a chat of two has no one else to name
    const bool shown = !_suggestions.empty() && memberCount != 2;
    if (shown) {
        const QIcon mention(
            user_interface::assetPixmap(QStringLiteral("assets/icons/icon_mention.png"), {30, 30}));
        for (const auto& u : _suggestions) {
            // Built with the list as parent, the item is already in it, which setItemWidget needs
            // below.
            auto* item = new QListWidgetItem(this);
            item->setData(Qt::UserRole, u.username);
            // Only the height matters here; it must stay equal to the one preferredHeight counts
            // with.
            item->setSizeHint(QSize(0, kRowHeight));
            if (mentions::isAll(u)) {
                item->setIcon(mention);
                // The same text in both languages.
                item->setText(user_interface::ChattingStrings::vi().notifyEveryone +
                              QStringLiteral("   @All"));
            } else {
                // The member's avatar (its initial until the picture is in), the name, then
                // "@" and the user name. The row lets clicks through to the list.
                item->setData(Qt::AccessibleTextRole, u.name + QStringLiteral("   @") + u.username);
                setItemWidget(item, _memberRow(u));
            }
        }
    }
    if (shown) setCurrentRow(0);  // Enter picks the first
    setVisible(shown);
}

// Builds the widget laid over a member's item. It has no parent here because setItemWidget hands
// it to the list.
QWidget* MentionPanel::_memberRow(const core::ChatUserSuggested& member) {
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("mentionMember"));
    row->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(8, 0, 8, 0);
    layout->setSpacing(8);
    user_interface::MyNetworkAvatar::Params a;
    a.sy = [](double v) { return user_interface::sy(v); };
    a.url = member.avatar;
    a.name = member.name;
    a.size = user_interface::sy(30);
    auto* avatar = new user_interface::MyNetworkAvatar(a, row);
    avatar->setObjectName(QStringLiteral("mentionAvatar"));
    layout->addWidget(avatar);
    auto* name = new QLabel(row);
    name->setTextFormat(Qt::PlainText);
    name->setText(member.name);
    layout->addWidget(name);
    auto* login = new QLabel(row);
    login->setTextFormat(Qt::PlainText);
    login->setText(QStringLiteral("@") + member.username);
    login->setStyleSheet(QStringLiteral("color: %1;")
                             .arg(user_interface::cssColor(user_interface::colors::grey600)));
    // Ignoring the label's own width lets a long user name be cut instead of widening the row; the
    // stretch gives it whatever the avatar and name leave.
    login->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(login, 1);
    return row;
}

bool MentionPanel::follow(const QString& text, const std::vector<core::ChatUserSuggested>& members,
                          qint64 signedInUserId) {
    // While a mention is being typed there is always at least the All entry to offer, even if no
    // member matches. Once the mention ends, the first call empties the list and returns true;
    // further calls find it empty and return false.
    if (const auto q = mentions::query(text))
        offer(mentions::suggestions(members, *q, signedInUserId), members.size());
    else if (!_suggestions.empty())
        offer({}, members.size());
    else
        return false;
    return true;
}

int MentionPanel::preferredHeight() const {
    // The 4 extra pixels come on top of the rows: 3 rows give 3 * 50 + 4 = 154, while 5 rows give
    // 254 and are held to 240, where the list scrolls.
    return std::min(kMaxHeight, int(_suggestions.size()) * kRowHeight + 4);
}

MentionJump::MentionJump(QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("mentionJump"));
    setText(QStringLiteral("@"));
    setFixedSize(36, 36);
    setStyleSheet(QStringLiteral(
                      "QToolButton#mentionJump { background: %1; color: white; border-radius: 18px;"
                      " font-weight: bold; font-size: 16px; }")
                      .arg(user_interface::cssColor(user_interface::colors::failRed)));
    hide();
    connect(this, &QToolButton::clicked, this, &MentionJump::next);
}

void MentionJump::setMentions(std::vector<int> indexes) {
    _indexes = std::move(indexes);
    // The position is an index into the list, kept while it is in range: at 2, a new list of 4
    // goes on at 2, but a list of 2 starts again at 0. An empty list resets it to -1, which hides
    // the button.
    if (_indexes.empty())
        _current = -1;
    else if (_current < 0 || _current >= int(_indexes.size()))
        _current = 0;
    setVisible(_current >= 0 && _current < int(_indexes.size()));
}

void MentionJump::follow(const std::deque<core::ChatDetail>& newestFirst, const QString& username,
                         std::optional<qint64> lastReadId) {
    std::optional<int> lastRead;
    if (lastReadId) {
        // Stays -1 when the id is not among the loaded messages; mentions::indexes clamps that to
        // 0. No id at all leaves the bound unset, which scans everything.
        lastRead = -1;
        for (size_t i = 0; i < newestFirst.size(); ++i)
            if (newestFirst[i].id == *lastReadId) {
                lastRead = int(i);
                break;
            }
    }
    setMentions(mentions::indexes(newestFirst, username, lastRead));
}

void MentionJump::next() {
    if (_current < 0 || _current >= int(_indexes.size())) return;
    // The target is copied and the walk advanced before the signal, so a slot that calls
    // setMentions or reads current finds the state already settled.
    const int target = _indexes[size_t(_current)];
    ++_current;
    setVisible(_current < int(_indexes.size()));
    Q_EMIT jumpTo(target);
}

}  // namespace chatting
