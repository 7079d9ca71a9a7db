#pragma once

#include <QWidget>

class QLabel;
class QToolButton;
class QVBoxLayout;

namespace chatting {

// The frame of the pages a customer conversation opens (customer picker, notes, ZNS
// contacts): a header with a back button and the page's title, then the page's body.
// The back button closes the page's route without a result.
class SubPage : public QWidget {
    Q_OBJECT
  public:
    // `title` empty: no header (the page stands as a tab of another screen).
    SubPage(const QString& title, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return _body; }
    QLabel* titleLabel() const { return _title; }
    QToolButton* backButton() const { return _back; }
    bool vietnamese() const;

    // Closes the route that holds this page with `result`.
    void close(const QVariant& result = {});

  private:
    QLabel* _title = nullptr;
    QToolButton* _back = nullptr;
    QVBoxLayout* _body = nullptr;
};

// Vietnamese or English, as the page's language is.
inline QString pick(bool vietnamese, const char* vi, const char* en) {
    return QString::fromUtf8(vietnamese ? vi : en);
}

}  // namespace chatting
