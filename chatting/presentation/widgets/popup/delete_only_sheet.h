#pragma once

#include <QWidget>

namespace chatting {

// What a long press on an own picture that failed to send offers instead of the menu: one
// red "Delete" entry. Choosing it asks for a confirmation (DeleteConfirmDialog) first.
class DeleteOnlySheet : public QWidget {
    Q_OBJECT
  public:
    explicit DeleteOnlySheet(bool vietnamese, QWidget* parent = nullptr);
    void choose() { Q_EMIT deleteChosen(); }

  Q_SIGNALS:
    void deleteChosen();

  protected:
    void paintEvent(QPaintEvent*) override;
};

// "Delete this message?" with Cancel and Confirm at the two ends of its row.
class DeleteConfirmDialog : public QWidget {
    Q_OBJECT
  public:
    explicit DeleteConfirmDialog(bool vietnamese, QWidget* parent = nullptr);

  Q_SIGNALS:
    void confirmed();
    void cancelled();

  protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace chatting
