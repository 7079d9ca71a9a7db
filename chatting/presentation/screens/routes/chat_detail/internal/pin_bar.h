#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QToolButton;

namespace chatting {

class PinChatBloc;

// The strip over a staff chat's messages with its newest pinned message (its kind,
// its plain text and who wrote it); its list button asks for every pin. Hidden while
// the chat has no pin or the pins are not loaded.
class PinBar : public QWidget {
    Q_OBJECT
  public:
    PinBar(PinChatBloc* pins, QWidget* parent);

    // The chat whose pins are shown.
    void setChat(qint64 internalChatId);
    QLabel* preview() const { return _preview; }
    QLabel* sender() const { return _sender; }
    QToolButton* listButton() const { return _listButton; }

  Q_SIGNALS:
    void listRequested();

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void _render();

    QPointer<PinChatBloc> _pins;
    qint64 _chatId = -1;
    QString _line;
    QLabel* _preview = nullptr;
    QLabel* _sender = nullptr;
    QToolButton* _listButton = nullptr;
};

}  // namespace chatting
