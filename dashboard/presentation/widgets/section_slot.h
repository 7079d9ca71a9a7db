#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace dashboard {

// The place of a home section whose feature is not in this version yet: a white card
// with the section's title and a note that says so.
class SectionSlot : public QWidget {
    Q_OBJECT

  public:
    // `title` gives the section's title in the language shown.
    SectionSlot(std::function<QString()> title, QWidget* parent = nullptr);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::function<QString()> _title;
    QLabel* _heading;
    QLabel* _note;
};

}  // namespace dashboard
