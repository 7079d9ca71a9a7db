#pragma once

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "chatting/data/models/pin_list/pin_list_model.h"

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace chatting {

// How a pinned message is shown in short: a picture, a file line, a link or a line of
// text, decided from its kind and what its content looks like.
struct PinnedShortForm {
    enum Kind {
        placeholder,   // "Tin nhắn ghim" / "Pinned Message"
        networkImage,  // `text` is the picture's address
        localImage,    // `text` is the path of a picture still being sent
        file,          // the file line of a file or video
        link,          // `text` is the whole address
        plain,         // `text` as it is
        mentions,      // `text` with its "@name" parts drawn in blue
    };
    Kind kind = placeholder;
    QString text;

    static PinnedShortForm of(const pin_list::PinItem& item);
    // The content with line breaks, bold and italic made plain marks and other tags dropped.
    static QString normalise(const QString& content);
    // The icon of the file line by the file's extension (any case).
    static QString fileIcon(const pin_list::PinItem& item);
};

// The pinned messages of one staff chat: each in short with its sender, links and files
// opened through the checked launcher, and, in edit mode (the pencil), a delete control
// that removes the pin and closes the sheet. A tap on a card closes the sheet. The sheet
// keeps the list it was opened with. It opens at half the window's height and is dragged
// between 30 % and 90 % of it; let go well below its least height, it closes.
class PinnedMessagesSheet : public QWidget {
    Q_OBJECT
  public:
    using OnUnpin = std::function<void(qint64 internalChatId, qint64 messageId)>;

    PinnedMessagesSheet(std::vector<pin_list::PinItem> pinnedMessages, OnUnpin onUnpin,
                        QWidget* parent = nullptr);

    // Opens the sheet on the navigator nearest to `context`.
    static QWidget* show(QWidget* context, std::vector<pin_list::PinItem> pinnedMessages,
                         OnUnpin onUnpin);

    bool isEditing() const { return _isEditing; }
    QToolButton* editButton() const { return _edit; }
    // The cards, in the list's order, and their delete controls (shown while editing).
    const std::vector<QWidget*>& cards() const { return _cards; }
    const std::vector<QToolButton*>& deleteButtons() const { return _deletes; }

    static constexpr double initialShare = 0.5;
    static constexpr double minShare = 0.3;
    static constexpr double maxShare = 0.9;
    // The share of the window's height the sheet takes (with its card).
    double share() const { return _share; }
    void setShare(double share);

  Q_SIGNALS:
    void closed();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int _windowHeight() const;
    void _setEditing(bool editing);
    QWidget* _buildCard(const pin_list::PinItem& item);
    QWidget* _buildMessageContent(const pin_list::PinItem& item, QWidget* parent);
    QWidget* _renderFileField(const pin_list::PinItem& item, QWidget* parent);
    // In place of a picture that cannot be loaded: a crossed-out picture icon and
    // "Không thể tải ảnh" / "Cannot load the image" on one line.
    QWidget* _imageErrorWidget(QWidget* parent);
    void _tapUrl(const QString& url);
    void _close();

    std::vector<pin_list::PinItem> _items;
    OnUnpin _onUnpin;
    bool _isEditing = false;
    bool _vietnamese = true;
    QToolButton* _edit = nullptr;
    std::vector<QWidget*> _cards;
    std::vector<QToolButton*> _deletes;
    double _share = initialShare;
    std::optional<double> _pressY;  // a drag under way: where it started
    double _pressShare = initialShare;
    bool _dragged = false;
};

}  // namespace chatting
