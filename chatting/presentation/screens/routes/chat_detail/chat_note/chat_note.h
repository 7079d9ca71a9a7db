#pragma once

#include <QCoroTask>
#include <QPointer>
#include <optional>
#include <vector>

#include "chatting/presentation/widgets/sub_page/sub_page.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QVBoxLayout;

namespace chatting {

class SocialChatBloc;
class SocialChatRepository;

// The notes agents wrote on a customer conversation, as the conversation list's row of
// it holds them (the list re-reads the conversation when the page opens and after every
// saved note), and the field to add one. The typed note leaves the field only once the
// server accepted it; a refusal or a failure says so and keeps the text.
class ChatNote : public SubPage {
    Q_OBJECT
  public:
    ChatNote(qint64 conversationId, QWidget* parent = nullptr);

    qint64 conversationId() const { return _conversationId; }
    QPlainTextEdit* noteField() const { return _note; }
    QPushButton* saveButton() const { return _save; }
    QPushButton* cancelButton() const { return _cancel; }
    const std::vector<QString>& notes() const { return _notes; }
    std::optional<int> expandedIndex() const { return _expandedIndex; }
    // The toggle of entry `index` (nullptr when there is none).
    QPushButton* toggleOf(int index) const;
    QLabel* emptyLabel() const { return _empty; }

    // "Save": sends the field's text as it stands.
    QCoro::Task<> addNote();
    void toggle(int index);

  private:
    void _showNotes(std::vector<QString> notes);
    void _renderNotes();

    qint64 _conversationId;
    QPointer<SocialChatBloc> _chats;
    SocialChatRepository* _repository = nullptr;
    QPlainTextEdit* _note = nullptr;
    QPushButton* _cancel = nullptr;
    QPushButton* _save = nullptr;
    QVBoxLayout* _list = nullptr;
    QLabel* _empty = nullptr;
    std::vector<QString> _notes;
    std::optional<int> _expandedIndex;
    std::vector<QPushButton*> _toggles;
    bool _saving = false;
};

}  // namespace chatting
