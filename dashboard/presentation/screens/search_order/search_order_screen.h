#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

#include "dashboard/data/models/search_order/search_order_model.h"

class QLabel;
class QLineEdit;
class QStackedWidget;
class QVBoxLayout;

namespace user_interface {
class MyIconButton;
}

namespace dashboard {

class SearchOrderBloc;
class SearchOrderRepository;
struct SearchOrderData;

// One receipt of a lookup: its number and id, how many lines it has, and its date as
// the sales system wrote it. A tap opens its items.
class SearchOderDetail : public QWidget {
    Q_OBJECT
  public:
    SearchOderDetail(PurchaseDetail detail, int number, QWidget* parent = nullptr);
    const PurchaseDetail& detail() const { return _detail; }

  Q_SIGNALS:
    void opened(const PurchaseDetail& detail);

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    PurchaseDetail _detail;
};

// A customer's receipts from the client firm's sales system, looked up by the phone
// number and brand the page is opened with; a free-text search (with the opening phone)
// and a search by another phone number. The holder is the scope's shared one, or one of
// the page's own where the opener has none.
class SearchOrderScreen : public QWidget {
    Q_OBJECT
  public:
    SearchOrderScreen(QString phone, QString brand, QWidget* parent = nullptr);
    ~SearchOrderScreen() override;

    QLineEdit* textInput() const { return _text; }
    QLineEdit* phoneInput() const { return _phone; }
    user_interface::MyIconButton* textSearchButton() const { return _textButton; }
    user_interface::MyIconButton* phoneSearchButton() const { return _phoneButton; }
    // "spinner", "empty" or "list".
    QString body() const;
    QList<SearchOderDetail*> rows() const;

    // The two searches, as their buttons run them (`fromKey`: the keyboard's action key,
    // which sends also with an empty input).
    void _search(bool fromKey = false);
    void _searchPhone(bool fromKey = false);

  protected:
    void paintEvent(QPaintEvent* event) override;
    // A tap outside the inputs takes the keyboard focus away.
    void mousePressEvent(QMouseEvent* event) override;

  private:
    QWidget* _searchRow(QLineEdit*& input, user_interface::MyIconButton*& button, bool phone);
    void _renderButtons();
    void _render(const SearchOrderData& data, bool loading);
    void _open(const PurchaseDetail& detail);

    QString _phoneNumber;
    QString _brand;
    std::unique_ptr<SearchOrderRepository> _ownRepository;
    std::unique_ptr<SearchOrderBloc> _ownBloc;
    QPointer<SearchOrderBloc> _bloc;
    QLineEdit* _text = nullptr;
    QLineEdit* _phone = nullptr;
    user_interface::MyIconButton* _textButton = nullptr;
    user_interface::MyIconButton* _phoneButton = nullptr;
    QStackedWidget* _body = nullptr;
    QWidget* _spinner = nullptr;
    QLabel* _empty = nullptr;
    QWidget* _rows = nullptr;
    QVBoxLayout* _rowsLayout = nullptr;
};

// The items of one receipt: code, name, quantity and sales amount in dong.
class OrderDetail : public QWidget {
    Q_OBJECT
  public:
    explicit OrderDetail(PurchaseDetail detail, QWidget* parent = nullptr);
    // The texts of item `index`'s four columns.
    QStringList itemTexts(int index) const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    PurchaseDetail _detail;
};

}  // namespace dashboard
