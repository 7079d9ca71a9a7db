#pragma once

#include <QAbstractButton>
#include <QPointer>

#include "chatting/presentation/blocs/social_chat/social_chat_state.h"
#include "chatting/presentation/screens/chatting_tabs/chat_tab_frame.h"
#include "chatting/presentation/widgets/cards/conversation_rows.h"
#include "foundation/bloc/shared_list.h"

class QHBoxLayout;

class QScrollArea;
class QVariantAnimation;

namespace chatting {

class SocialChatBloc;

// A chip of the form strip: its label, highlighted when it is the current form,
// a dot when it is the server's default.
class FormChip : public QAbstractButton {
    Q_OBJECT
  public:
    FormChip(const ConversationForm& form, bool current, QWidget* parent);
    const ConversationForm& form() const { return _form; }
    bool current() const { return _current; }
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ConversationForm _form;
    bool _current;
};

// The floating chip of the current group and its counters; opens the filter sheet. A
// name too long for the chip's widest wraps onto more lines, and the counter goes under
// it when the two do not fit side by side: nothing of either is cut.
class GroupChip : public QAbstractButton {
    Q_OBJECT
  public:
    explicit GroupChip(QWidget* parent);
    void setGroup(const ConversationGroup& group);
    const ConversationGroup& group() const { return _group; }
    // "3/12", or nothing when the group counts no conversation.
    QString counterText() const;
    // The widest the chip may be (the list pane sets it).
    void setMaxWidth(int width);
    QSize sizeHint() const override;

    // Where the name and the counter go in a chip at most `maxWidth` wide.
    struct Layout {
        QSize size;
        QRect name;     // the name, wrapped at its width
        QRect counter;  // empty without a counter
    };
    Layout layoutFor(int maxWidth) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    ConversationGroup _group;
    int _maxWidth = 0;
};

// The customer chat tab: the conversation list (with the form strip and the
// group chip) beside the open conversation. It renders SocialChatBloc's states;
// a live event about the signed-in user refreshes the list and the group
// counters and raises a desktop notification; blocking outcomes are toasted.
class SocialChatDetail;

class SocialChat : public ChatTabFrame {
    Q_OBJECT

  public:
    explicit SocialChat(QWidget* parent);

    ConversationListModel* model() const { return _model; }
    const ConversationInfo& openChat() const { return _chat; }
    QList<FormChip*> formChips() const;
    GroupChip* groupChip() const { return _chip; }
    QScrollArea* formStrip() const { return _strip; }
    // At the very end of a list that has no more pages, the group chip moves down out of
    // the way of the last rows.
    void openConversation(const ConversationInfo& chat);
    void refresh();

  protected:
    void _onSearch(const QString& text) override;
    void _onSearchEdited(const QString& text) override;
    void _onNearEnd() override;
    void _onReload() override;
    void _onRowTapped(int row) override;
    void _retranslate() override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _render(const SocialChatState& state);
    void _listen(const SocialChatState& state);
    void _renderForms(const SocialChatData& d);
    void _placeChip();
    bool _noFurtherPage() const override;
    void _placeFloating() override { _placeChip(); }

    QPointer<SocialChatBloc> _bloc;
    QPointer<SocialChatDetail> _detailScreen;
    ConversationListModel* _model = nullptr;
    ConversationRowDelegate* _delegate = nullptr;
    QScrollArea* _strip = nullptr;
    QHBoxLayout* _chips = nullptr;
    GroupChip* _chip = nullptr;
    ConversationInfo _chat;
    qint64 _myUserId = -1;
    bool _showingSearch = false;
    bool _refreshAgain = false;
    std::vector<ConversationForm> _shownForms;
    QString _shownForm;
};

}  // namespace chatting
