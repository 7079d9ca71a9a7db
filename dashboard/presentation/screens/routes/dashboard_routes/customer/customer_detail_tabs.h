#pragma once

#include <QScrollArea>
#include <optional>
#include <vector>

#include "core/data/customers/customer.h"
#include "dashboard/presentation/widgets/customer/customer_text_list.h"

namespace dashboard {

// The Information tab of a customer's record: the name and the channels on which a
// conversation exists, the numbers (masked, a tap calls the number as stored), e-mail and
// address, then six descriptive fields. Without a customer every value is a placeholder.
class CustomerInformation : public QScrollArea {
    Q_OBJECT
  public:
    CustomerInformation(QString customerName, std::optional<core::Customer> customer,
                        QWidget* parent = nullptr);

    // The numbers' views, in order (for the agent's taps).
    const QList<QWidget*>& phoneViews() const { return _phones; }
    const QList<QWidget*>& channelButtons() const { return _channels; }

  private:
    QWidget* _renderTitle(QWidget* parent);
    QWidget* _renderContact(QWidget* parent);
    QWidget* _renderInfo(QWidget* parent);
    void _call(const QString& number);
    void _goToSocialDetail(qint64 conversationId);

    QString _name;
    std::optional<core::Customer> _customer;
    QList<QWidget*> _phones;
    QList<QWidget*> _channels;
};

// A customer's notes: only their content is shown; one note without content is no note.
CustomerTextList* makeCustomerNotes(const std::optional<std::vector<core::NoteSummary>>& notes,
                                    QWidget* parent);
CustomerTextList* makeCustomerHistory(const std::optional<std::vector<QString>>& lines,
                                      QWidget* parent);

}  // namespace dashboard
