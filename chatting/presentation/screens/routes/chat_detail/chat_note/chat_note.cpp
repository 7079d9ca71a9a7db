/*
 * Builds a page that lists a conversation's notes under a field for adding one, with the bloc's
 * conversation list as the source of what is shown. Each state is searched for the conversation
 * and its notes go to _showNotes, which rebuilds the rows through _renderNotes when they differ.
 * Saving runs as a coroutine that sends the text to the repository and, on success, asks the bloc
 * to re-read the conversation. A new note thus reaches the page through the listener and is not
 * inserted directly.
 */
#include "chatting/presentation/screens/routes/chat_detail/chat_note/chat_note.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "chatting/domain/repositories/social_chat_repository.h"
#include "chatting/presentation/blocs/social_chat/social_chat_bloc.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "user_interface/presentation/localization/chatting_strings.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/toast.h"

namespace chatting {

namespace {
using Strings = user_interface::LocalizationFacade<user_interface::ChattingStrings>;

// One line of `text` cut with an ellipsis (line breaks shown as spaces).
class ElidedLabel : public QLabel {
  public:
    ElidedLabel(QString text, QWidget* parent) : QLabel(parent), _full(std::move(text)) {
        setTextFormat(Qt::PlainText);
        setMinimumWidth(40);
        // Ignored keeps the text's own width out of the layout, so a long note neither widens the
        // page nor stops it from shrinking.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        _full.replace(QLatin1Char('\n'), QLatin1Char(' '));
    }
    const QString& fullText() const { return _full; }

  protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        // Cut from the full text each time, not from what the label shows now, so widening brings
        // back words a narrower width hid.
        setText(fontMetrics().elidedText(_full, Qt::ElideRight, width()));
    }

  private:
    QString _full;
};

QPushButton* colouredButton(const QString& text, QRgb colour, QWidget* parent) {
    auto* b = new QPushButton(text, parent);
    b->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:white;border:none;"
                       "border-radius:8px;padding:8px 24px;font-weight:600}"
                       "QPushButton:disabled{background:%2}")
            .arg(QColor(colour).name(), user_interface::cssColor(user_interface::colors::line)));
    return b;
}
}  // namespace

ChatNote::ChatNote(qint64 conversationId, QWidget* parent)
    : SubPage(Strings::of(parent).notes, parent), _conversationId(conversationId) {
    const auto& s = Strings::of(this);
    auto& scope = foundation::Scope::of(this);
    _chats = scope.findOrBuild<SocialChatBloc>();
    _repository = scope.findOrBuild<SocialChatRepository>();

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* card = new QWidget(scroll);
    card->setObjectName(QStringLiteral("noteCard"));
    card->setStyleSheet(QStringLiteral("#noteCard{background:white;border-radius:8px}"));
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(12, 12, 12, 12);
    _note = new QPlainTextEdit(card);
    _note->setPlaceholderText(s.inputNote);
    // Room for five lines plus 16 pixels: a line spacing of 18 gives 18 * 5 + 16 = 106. Longer
    // text scrolls inside the field.
    _note->setFixedHeight(_note->fontMetrics().lineSpacing() * 5 + 16);
    column->addWidget(_note);
    auto* buttons = new QHBoxLayout;
    _cancel = colouredButton(s.cancelShort, user_interface::colors::failRed, card);
    _save = colouredButton(s.save, user_interface::colors::green, card);
    buttons->addStretch();
    buttons->addWidget(_cancel);
    buttons->addWidget(_save);
    buttons->addStretch();
    column->addLayout(buttons);
    auto* title = new QLabel(s.listOfNotes, card);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    column->addSpacing(8);
    column->addWidget(title);
    _list = new QVBoxLayout;
    _list->setSpacing(0);
    column->addLayout(_list);
    _empty = new QLabel(s.noData, card);
    _empty->setAlignment(Qt::AlignCenter);
    column->addWidget(_empty);
    column->addSpacing(80);
    column->addStretch();
    scroll->setWidget(card);
    body()->addWidget(scroll, 1);

    connect(_cancel, &QPushButton::clicked, this, [this] { _note->clear(); });
    connect(_save, &QPushButton::clicked, this, [this] { foundation::spawn(addNote()); });

    // Holds its own copy of the id, as the listener keeps this lambda after the constructor
    // returns. A conversation absent from chatList gives an empty vector, like one without notes.
    auto notesOf = [id = _conversationId](const SocialChatState& state) {
        for (const auto& c : socialChatData(state).chatList)
            if (c.id == id) return c.notes.items();
        return std::vector<QString>{};
    };
    if (_chats) {
        // Shows what the state holds now, then listens, then asks for a re-read; listening first
        // means the answer to that request is not missed.
        _showNotes(notesOf(_chats->state()));
        _chats->listen(
            this, [this, notesOf](const SocialChatState& state) { _showNotes(notesOf(state)); });
        _chats->add(RefreshSocialChatWithIdEvent{_conversationId});
    } else {
        _renderNotes();
    }
}

// The index is the note's position: with three notes, 0 to 2 give a button, -1 and 3 give nullptr.
// The next _renderNotes schedules the button for deletion, so don't keep the pointer.
QPushButton* ChatNote::toggleOf(int index) const {
    return index >= 0 && index < int(_toggles.size()) ? _toggles[std::size_t(index)] : nullptr;
}

QCoro::Task<> ChatNote::addNote() {
    if (_saving || !_repository) co_return;
    QPointer<ChatNote> self(this);
    const auto& s = Strings::of(this);
    // What the code needs right after the co_await is copied into locals, because the page and its
    // members may be gone by then.
    const QString text = _note->toPlainText();
    const qint64 id = _conversationId;
    SocialChatRepository* repo = _repository;
    QPointer<SocialChatBloc> chats = _chats;
    const QString saved = s.savedSuccessfully, failed = s.saveFailed;
    _saving = true;
    _save->setEnabled(false);
    _note->setReadOnly(true);
    bool ok = false;
    try {
        AddChatNoteModel answer = co_await repo->addChatNote(id, text);
        ok = answer.success;
    } catch (...) {
        ok = false;
    }
    // The outcome is for the agent even when the page has gone meanwhile.
    user_interface::MyToast::show(ok ? saved : failed, ok ? user_interface::MyToastType::success
                                                          : user_interface::MyToastType::fail);
    // Stands before the self check so that the list is refreshed even when the page was closed
    // during the save.
    if (ok && chats) chats->add(RefreshSocialChatWithIdEvent{id});
    if (!self) co_return;
    _saving = false;
    _save->setEnabled(true);
    _note->setReadOnly(false);
    // Cancel stays enabled during the save and can empty the read-only field. Only text identical
    // to what was sent is cleared; anything else is left alone.
    if (ok && _note->toPlainText() == text) _note->clear();
}

void ChatNote::toggle(int index) {
    // At most one row is open. With row 1 open, toggle(1) closes it, while toggle(2) closes it and
    // opens row 2.
    if (_expandedIndex == index)
        _expandedIndex.reset();
    else
        _expandedIndex = index;
    _renderNotes();
}

void ChatNote::_showNotes(std::vector<QString> notes) {
    // Equal notes keep their rows, so a state that changed something else causes no rebuild. The
    // toggle test lets empty lists through: _notes starts empty, and a first call without notes
    // would otherwise never reach _renderNotes.
    if (notes == _notes && !_toggles.empty()) return;
    _notes = std::move(notes);
    _renderNotes();
}

void ChatNote::_renderNotes() {
    // Later: the toggle that asked for this may still be delivering its click.
    while (QLayoutItem* item = _list->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Hidden at once, because deletion waits for the event loop and the old row would
            // otherwise still show beside the new ones.
            w->hide();
            w->deleteLater();
        }
        // takeAt hands over the layout item, and deleting it does not delete its widget, so the
        // two are disposed of separately.
        delete item;
    }
    _toggles.clear();
    _empty->setVisible(_notes.empty());
    const QIcon down(QStringLiteral(":/assets/icons/icon_dropdown.png"));
    const QIcon up(QStringLiteral(":/assets/icons/icon_drop_up.png"));
    for (int i = 0; i < int(_notes.size()); ++i) {
        const QString& note = _notes[std::size_t(i)];
        // The expanded index is a position, not tied to a note: if three notes become two, an
        // index of 2 matches no row and all are drawn collapsed.
        const bool expanded = _expandedIndex == i;
        auto* entry = new QWidget;
        auto* column = new QVBoxLayout(entry);
        column->setContentsMargins(0, 0, 0, 0);
        auto* line = new QFrame(entry);
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(QStringLiteral("color:%1")
                                .arg(user_interface::cssColor(user_interface::colors::divider)));
        column->addWidget(line);
        auto* row = new QHBoxLayout;
        auto* text = new ElidedLabel(note, entry);
        QFont bold = text->font();
        bold.setBold(true);
        text->setFont(bold);
        auto* toggleButton = new QPushButton(entry);
        toggleButton->setFlat(true);
        toggleButton->setIcon(expanded ? up : down);
        toggleButton->setAccessibleName(expanded ? QStringLiteral("collapse")
                                                 : QStringLiteral("expand"));
        row->addWidget(text, 1);
        row->addWidget(toggleButton);
        column->addLayout(row);
        if (expanded) {
            auto* full = new QLabel(note, entry);
            full->setTextFormat(Qt::PlainText);
            full->setWordWrap(true);
            QFont italic = full->font();
            italic.setItalic(true);
            full->setFont(italic);
            full->setContentsMargins(8, 8, 8, 8);
            full->setTextInteractionFlags(Qt::TextSelectableByMouse);
            column->addWidget(full);
        }
        connect(toggleButton, &QPushButton::clicked, this, [this, i] { toggle(i); });
        _toggles.push_back(toggleButton);
        // The entry was created without a parent; adding it to this layout makes the card its
        // parent and owner.
        _list->addWidget(entry);
    }
}

}  // namespace chatting

#include "moc_chat_note.cpp"
