#pragma once

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>
#include <optional>

#include "dashboard/data/models/user_store.h"
#include "dashboard/presentation/blocs/campaign_store_bloc.h"

class QPlainTextEdit;
class QVBoxLayout;

namespace dashboard {

// The hand-over of ticked contacts: the campaign's stores, each opening to its employees
// (one open store at a time); an employee with a user id opens the note dialog, whose save
// posts the transfer behind the processing dialog and shows the result popup. Closing the
// popup with its button closes the page with the campaign id.
class TransferListStore : public QWidget {
    Q_OBJECT
  public:
    TransferListStore(QList<qint64> idsCampaignPhonestock, qint64 idCampaign,
                      QWidget* parent = nullptr);

    int openStore() const { return _open; }
    // The marked employee row of store `index` (each store keeps its own while it closes
    // and opens again), none when no row is marked.
    std::optional<int> markedRow(int index) const;
    void toggleDropdown(int index);
    // Taps the employee row of the open store (opens the note dialog).
    void tapUser(int row);
    QCoro::Task<> callApi(qint64 userId, QString note);
    QPlainTextEdit* noteEditor() const { return _note; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void _showArrows();

  private:
    void _drawStores(const CampaignStoreState& state);
    void _drawUsers();
    void _noteDialog(qint64 userId);
    void _popupMessage(const std::optional<TranfersAgent>& answer);

    QList<qint64> _ids;
    qint64 _idCampaign;
    int _open = -1;
    std::vector<std::optional<int>> _marked;  // per store, in their order
    std::vector<qint64> _storeIds;
    std::vector<QPointer<QPushButton>> _headers;  // of the stores, in their order
    QVBoxLayout* _stores = nullptr;
    QWidget* _users = nullptr;
    QPlainTextEdit* _note = nullptr;
};

// The locked campaign's dialog: "Request" closes it and asks for the reopening.
void showLockedCampaignDialog(QWidget* context, std::function<void()> onRequest);

}  // namespace dashboard
