#pragma once

#include <QObject>
#include <QPointer>

class QListWidget;

namespace chatting {

// The keyboard of the mention list while it shows over the composer: Up and Down move
// through the members, Enter (or Tab) picks the highlighted one, Esc closes the list. The
// keys go to the composer as usual while the list is hidden, so Enter never sends the
// half-typed "@name" the list was offering to complete.
//
//   auto* keys = new MentionKeys(panel, composer->textField(), this);
//   connect(keys, &MentionKeys::picked, this, &Screen::onMention);
class MentionKeys : public QObject {
    Q_OBJECT
  public:
    // The panel's items carry the user name under Qt::UserRole.
    MentionKeys(QListWidget* panel, QObject* field, QObject* parent = nullptr);

  Q_SIGNALS:
    void picked(const QString& username);
    void dismissed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPointer<QListWidget> _panel;
};

}  // namespace chatting
