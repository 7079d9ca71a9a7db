#pragma once

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <vector>

#include "core/data/models/chat_detail.h"
#include "core/data/models/my_emote.h"

class QTabWidget;

namespace chatting {

class InternalChatRepository;

// Who reacted to one staff message and with what: a tab of everyone, then a tab per
// emoji. A row of an emoji's tab sends that emoji as the signed-in user's own reaction;
// once the server took it the sheet closes and `onEmojiSelected` follows.
class ListMemberReact : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        std::vector<core::DetailReact> detailReacts;
        core::MyEmote emote;
        core::ChatDetail message;
        std::function<void(const core::ChatDetail&, const QString& code)> onEmojiSelected;
        InternalChatRepository* repository = nullptr;
        qint64 signedInUserId = -1;
    };
    explicit ListMemberReact(Params params, QWidget* parent = nullptr);

    // The text with every code of the catalogue replaced by its emoji, in catalogue order.
    static QString replaceEmoteCodes(const core::MyEmote& emote, const QString& text);
    // The distinct codes of the reactions, in first-seen order.
    static std::vector<QString> uniqueEmojis(const std::vector<core::DetailReact>& reacts);

    QTabWidget* tabs() const { return _tabs; }
    // The rows of a tab (0: everyone), as "name|emojis|note".
    QStringList rowTexts(int tab) const;
    // A tap on a row of a tab (rows of the first tab do nothing).
    void tapRow(int tab, int row);

  private:
    QWidget* _buildAllTab();
    QWidget* _buildEmojiTab(const QString& code);
    QWidget* _row(QWidget* parent, const core::DetailReact& entry, const QString& emojis,
                  bool note);
    QCoro::Task<> _react(QString code);

    Params _p;
    std::vector<QString> _uniqueEmojis;
    QTabWidget* _tabs = nullptr;
    bool _sending = false;
};

}  // namespace chatting
