/*
 * Lays out a fixed set of reactions as tabs and turns taps on rows into requests. The constructor
 * works out the distinct codes and builds each page up front, so later changes to the reactions
 * are not picked up. A row carries its own text and an optional tap handler, which rowTexts and
 * tapRow reach by object name. A tap on an emoji's tab starts the coroutine _react, where _sending
 * holds back further taps until the answer is in. The sheet may be gone by then, so the coroutine
 * works on copies after its wait.
 */
#include "chatting/presentation/screens/routes/chat_detail/list_member_react/list_member_react.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "chatting/domain/repositories/internal_chat_repository.h"
#include "foundation/async/spawn.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {

// The same texts in both languages.
const QString& kAll = user_interface::ChattingStrings::vi().reactionsAll;
const QString& kTapToRemove = user_interface::ChattingStrings::vi().tapToRemove;

// A row that reports taps.
class ReactRow : public QWidget {
  public:
    // Stays empty on the rows of the everyone tab, which is why taps there do nothing.
    std::function<void()> onTap;
    // What the row shows, kept in one string so that rowTexts need not read the labels.
    QString text;

  protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (onTap && e->button() == Qt::LeftButton) onTap();
        QWidget::mouseReleaseEvent(e);
    }
};

}  // namespace

// The replacements run one after another on the same string, so the order matters when one code
// contains another: with ":)" ahead of ":))", the text ":))" turns into the first emoji followed
// by ")".
QString ListMemberReact::replaceEmoteCodes(const core::MyEmote& emote, const QString& text) {
    if (text.isEmpty()) return {};
    QString out = text;
    // An empty code is skipped because QString::replace with an empty search text would insert the
    // emoji around every character.
    for (const auto& [code, emoji] : emote.data)
        if (!code.isEmpty()) out.replace(code, emoji);
    return out;
}

std::vector<QString> ListMemberReact::uniqueEmojis(const std::vector<core::DetailReact>& reacts) {
    // A linear search keeps the first-seen order, which a set would lose: reactions [a, b] and [b,
    // c] give a, b, c.
    std::vector<QString> codes;
    for (const auto& entry : reacts)
        for (const QString& code : entry.reacts)
            if (std::find(codes.begin(), codes.end(), code) == codes.end()) codes.push_back(code);
    return codes;
}

// _p is declared before _uniqueEmojis and so is initialised first; the codes must be read from _p,
// as params has been moved from by then.
ListMemberReact::ListMemberReact(Params params, QWidget* parent)
    : QWidget(parent), _p(std::move(params)), _uniqueEmojis(uniqueEmojis(_p.detailReacts)) {
    setObjectName(QStringLiteral("ListMemberReact"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 8, 0, 0);
    _tabs = new QTabWidget(this);
    _tabs->setDocumentMode(true);
    _tabs->tabBar()->setExpanding(false);
    _tabs->tabBar()->setDrawBase(false);
    _tabs->setStyleSheet(QStringLiteral("QTabBar::tab { color: rgba(0,0,0,153); padding: 6px 14px; "
                                        "border: none; font-size: 15px; }"
                                        "QTabBar::tab:selected { color: black; font-weight: 600; }"
                                        "QTabWidget::pane { border-top: 1px solid %1; }")
                             .arg(user_interface::cssColor(user_interface::colors::divider)));
    // The everyone tab has to be added first: it is tab 0, and the code at position i of
    // _uniqueEmojis gets tab i + 1.
    _tabs->addTab(_buildAllTab(), kAll);
    for (const QString& code : _uniqueEmojis)
        _tabs->addTab(_buildEmojiTab(code), replaceEmoteCodes(_p.emote, code));
    column->addWidget(_tabs);
    setMinimumHeight(240);
}

// Builds a ReactRow but returns it as a QWidget, since that type is known only inside this .cpp.
// The tap handler is left to the caller.
QWidget* ListMemberReact::_row(QWidget* parent, const core::DetailReact& entry,
                               const QString& emojis, bool note) {
    auto* row = new ReactRow;
    row->setParent(parent);
    row->setObjectName(QStringLiteral("reactRow"));
    row->setCursor(Qt::PointingHandCursor);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(16, 8, 16, 8);
    auto* names = new QVBoxLayout;
    auto* name = new QLabel(row);
    name->setTextFormat(Qt::PlainText);
    name->setText(entry.reactSenderName);
    name->setStyleSheet(QStringLiteral("font-size: 16px; color: black;"));
    names->addWidget(name);
    if (note) {
        auto* hint = new QLabel(row);
        hint->setTextFormat(Qt::PlainText);
        hint->setText(kTapToRemove);
        hint->setStyleSheet(QStringLiteral("font-size: 13px; color: %1;")
                                .arg(user_interface::cssColor(user_interface::colors::midGrey)));
        names->addWidget(hint);
    }
    h->addLayout(names, 1);
    auto* right = new QLabel(row);
    right->setTextFormat(Qt::PlainText);
    right->setText(emojis);
    right->setStyleSheet(QStringLiteral("font-size: 18px;"));
    h->addWidget(right);
    // Both separators are written even without a note, so a row of the everyone tab ends in "|".
    row->text = entry.reactSenderName + u'|' + emojis + u'|' + (note ? kTapToRemove : QString());
    return row;
}

QWidget* ListMemberReact::_buildAllTab() {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* v = new QVBoxLayout(list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const auto& entry : _p.detailReacts) {
        QStringList emojis;
        // Each code is translated by itself and then joined with a space, so a member's emojis
        // stay apart.
        for (const QString& code : entry.reacts) emojis << replaceEmoteCodes(_p.emote, code);
        v->addWidget(_row(list, entry, emojis.join(u' '), false));
    }
    v->addStretch();
    list->setObjectName(QStringLiteral("whiteList"));
    // The id selector keeps the white background on the container and off the rows inside it.
    list->setStyleSheet(QStringLiteral("#whiteList { background: white; }"));
    scroll->setWidget(list);
    return scroll;
}

QWidget* ListMemberReact::_buildEmojiTab(const QString& code) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* list = new QWidget(scroll);
    auto* v = new QVBoxLayout(list);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    for (const auto& entry : _p.detailReacts) {
        // The code comes from these same entries, so at least one row passes this test and no
        // emoji tab is empty.
        if (std::find(entry.reacts.begin(), entry.reacts.end(), code) == entry.reacts.end())
            continue;
        // The id defaults to -1 for an unknown user; without the first test, an entry whose userId
        // is also -1 would be marked as the user's own.
        const bool own = _p.signedInUserId >= 0 && entry.userId == _p.signedInUserId;
        auto* row =
            static_cast<ReactRow*>(_row(list, entry, replaceEmoteCodes(_p.emote, code), own));
        // Each row gets the handler, not just the user's own. The row is a descendant of this
        // widget, so the captured pointer is valid whenever the row can be tapped; the code is
        // copied.
        row->onTap = [this, code] { foundation::spawn(_react(code)); };
        v->addWidget(row);
    }
    v->addStretch();
    list->setObjectName(QStringLiteral("whiteList"));
    list->setStyleSheet(QStringLiteral("#whiteList { background: white; }"));
    scroll->setWidget(list);
    return scroll;
}

QStringList ListMemberReact::rowTexts(int tab) const {
    QStringList out;
    auto* page = _tabs->widget(tab);
    if (!page) return out;
    // The search is recursive, as the rows sit several levels below the page. The cast relies on
    // the name "reactRow" being given to ReactRow objects alone.
    for (auto* child : page->findChildren<QWidget*>(QStringLiteral("reactRow")))
        out << static_cast<ReactRow*>(child)->text;
    return out;
}

// The row index counts in the same order as rowTexts; an index out of range for either the tab or
// the row is ignored.
void ListMemberReact::tapRow(int tab, int row) {
    auto* page = _tabs->widget(tab);
    if (!page) return;
    const auto rows = page->findChildren<QWidget*>(QStringLiteral("reactRow"));
    if (row < 0 || row >= rows.size()) return;
    auto* r = static_cast<ReactRow*>(rows.at(row));
    if (r->onTap) r->onTap();
}

// The code is taken by value so that it lives in the coroutine's frame across the wait.
QCoro::Task<> ListMemberReact::_react(QString code) {
    // One request at a time: a second tap while the first is out sends nothing.
    if (_sending || !_p.repository || _p.message.id < 0) co_return;
    _sending = true;
    // The sheet can be destroyed while the request is out, so the language, callback and message
    // are copied now and the members are touched later only through this pointer.
    QPointer<ListMemberReact> self(this);
    const bool vi = ModuleLocalization::of(this).isVietnamese();
    const auto onSelected = _p.onEmojiSelected;
    const core::ChatDetail message = _p.message;
    bool accepted = false;
    try {
        const auto answer = co_await _p.repository->sendEmote(message.id, code);
        accepted = answer.success;
    } catch (const std::exception&) {
        accepted = false;
    }
    // Released on success and failure alike, so a failed reaction can be tried again.
    if (self) self->_sending = false;
    if (!accepted) {
        const auto& s =
            vi ? user_interface::ChattingStrings::vi() : user_interface::ChattingStrings::en();
        user_interface::MyToast::show(s.failed, user_interface::MyToastType::fail);
        co_return;
    }
    // The callback runs from the local copy and is called even if the sheet went away during the
    // wait.
    if (self) foundation::Navigator::closeRouteOf(self);
    if (onSelected) onSelected(message, code);
}

}  // namespace chatting

#include "moc_list_member_react.cpp"
