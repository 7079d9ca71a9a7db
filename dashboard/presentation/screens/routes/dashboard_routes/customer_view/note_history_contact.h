#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QVariant>
#include <QWidget>
#include <optional>
#include <vector>

#include "dashboard/data/models/contacts/history_contact.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact.h"
#include "user_interface/utils/relative_builder.h"

class QLabel;
class QStackedWidget;
class QVBoxLayout;

namespace user_interface {
class ErrorView;
}

namespace dashboard {

class SwipeTabView;

// The recorded call actions of a contact: ID, customer name and status, a tap opening one
// row's operation, note and date (one open row at most).
class HistoryContact : public QWidget {
    Q_OBJECT
  public:
    explicit HistoryContact(user_interface::Scale scale = user_interface::Scale::current(),
                            QWidget* parent = nullptr);
    // A list of another length closes every row; one of the same length keeps them.
    void setRows(std::vector<ContactData> rows);
    const std::vector<ContactData>& rows() const { return _rows; }
    int openRow() const;
    void tapRow(int row);

  private:
    void _draw();

    user_interface::Scale _scale;
    std::vector<ContactData> _rows;
    std::vector<bool> _open;
    QVBoxLayout* _column = nullptr;
};

// The contact-notes page of one contact: the call-result form and the contact history in
// two tabs, from the shared holders, for this contact only. Closes with the campaign id
// after a saved result; the back button closes it with nothing.
class NoteHistoryContact : public QWidget {
    Q_OBJECT
  public:
    NoteHistoryContact(qint64 idCampaignPhonestock, qint64 idCampaign,
                       std::optional<int> initialTab = {}, QWidget* parent = nullptr);

    SwipeTabView* tabs() const { return _tabs; }
    ResultContact* form() const { return _form; }
    HistoryContact* history() const { return _history; }
    bool showsSpinner() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _showTabs();
    void _showActions();

    qint64 _idCampaignPhonestock;
    qint64 _idCampaign;
    int _initialTab;
    QStackedWidget* _body = nullptr;
    SwipeTabView* _tabs = nullptr;
    QPointer<ResultContact> _form;
    QPointer<QWidget> _formScroll;  // holds the form in the first pane
    HistoryContact* _history = nullptr;
    QLabel* _noActions = nullptr;
    user_interface::ErrorView* _actionsFailed = nullptr;
};

// Pushes the page on the navigator holding `context` and yields what it closed with.
QCoro::Task<QVariant> openNoteHistoryContact(QWidget* context, qint64 idCampaignPhonestock,
                                             qint64 idCampaign, std::optional<int> initialTab);

}  // namespace dashboard
