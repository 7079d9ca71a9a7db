#pragma once

#include <QScrollArea>
#include <vector>

class QVBoxLayout;

#include "core/data/models/ticket.h"
#include "dashboard/presentation/screens/ticket/ticket_detail/ticket_detail_parts.h"

namespace dashboard {

// One processing step of a ticket: its number on the timeline with the line down to the
// next step, the status and date, the solution (when there is one) and the people.
class TicketHistoryCard : public QWidget {
    Q_OBJECT
  public:
    TicketHistoryCard(const core::TicketHistory& history, int index, bool isLast,
                      const OpenUser& openUser, user_interface::Scale scale,
                      QWidget* parent = nullptr);
    int index() const { return _index; }
    bool isLast() const { return _isLast; }
    // The height of the line from this step's circle down to the next one (0 on the last).
    int lineHeight() const;
    bool hasSolution() const { return _hasSolution; }

  protected:
    void paintEvent(QPaintEvent* e) override;

  private:
    int _index;
    bool _isLast;
    bool _hasSolution;
    user_interface::Scale _scale;
};

// The History tab: the steps in the backend's order on a numbered timeline, or a message
// when the ticket has none.
class TicketHistoryList : public QScrollArea {
    Q_OBJECT
  public:
    TicketHistoryList(const std::vector<core::TicketHistory>& histories, OpenUser openUser,
                      user_interface::Scale scale, QWidget* parent = nullptr);
    // The steps built so far, in order.
    QList<TicketHistoryCard*> cards() const;
    // Every step is built.
    bool complete() const;
    bool isEmptyMessage() const { return _empty; }

  private:
    void _addCards(int count);

    bool _empty = false;
    std::vector<core::TicketHistory> _histories;
    OpenUser _openUser;
    user_interface::Scale _scale;
    QVBoxLayout* _column = nullptr;
    QWidget* _content = nullptr;
    int _built = 0;
};

}  // namespace dashboard
