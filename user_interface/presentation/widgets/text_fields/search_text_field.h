#pragma once

#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>

#include "user_interface/presentation/widgets/text_fields/input_kit.h"

class QLineEdit;

namespace user_interface {

class FieldBox;
class PressButton;

// The search box at the top of lists and pickers. Every edit goes to `onChanged` at
// once; a search request (`onSubmitted`) follows the submit key, the search button,
// the loss of focus and a clear.
class SearchTextField : public QWidget {
    Q_OBJECT
  public:
    struct Params {
        Scale scale = Scale::current();
        QString hint;
        std::function<void(const QString&)> onChanged;
        std::function<void(const QString&)> onSubmitted;
        std::optional<QColor> background;  // 0xFFF2F2F2 when absent
    };

    explicit SearchTextField(Params params, QWidget* parent = nullptr);

    QString text() const;
    QLineEdit* input() const { return _input; }
    FieldBox* box() const { return _box; }
    PressButton* clearButton() const { return _clear; }
    PressButton* searchButton() const { return _search; }

  protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    void _onSubmitted();
    void _clearText();
    void _searchTapped();

    Params _p;
    FieldBox* _box;
    QLineEdit* _input;
    PressButton* _clear;
    PressButton* _search;
};

}  // namespace user_interface
