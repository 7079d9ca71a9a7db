#pragma once

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "dashboard/presentation/screens/routes/dashboard_routes/booking/booking_event_fields.h"
#include "dashboard/presentation/widgets/selectors/tables_selector.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"

class QCheckBox;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace dashboard {

class CustomerFormPart;
class PinnedSectionHeaders;
class BookingItemsBloc;
template <class Spec>
class DashboardListBloc;
struct BookingListSpec;
struct BookingItemsData;

// The reservation form: the customer part, the restaurant, hall, time and tables, the
// extra fields, the event section and the create panel. Its choices come from the pick
// lists' holder; one Create sends one reservation and the form closes once the list
// holder reports it created.
//
// A new restaurant clears the hall and the tables; a new time keeps the chosen tables
// still offered and says which it dropped; a time already past is refused; guests and
// duration are kept as typed.
class BookingCreating : public QWidget {
    Q_OBJECT

  public:
    struct Deps {
        DashboardListBloc<BookingListSpec>* bookings = nullptr;
        // The pick lists' holder belongs to the session's scope, which a sign-out may end
        // before a sheet holding this form closes: held by a guarded pointer.
        QPointer<BookingItemsBloc> items;
        std::function<QDateTime()> now;  // the clock (tests pin it)
        // Opens the date then the time picker; `done` gets what each gave (none when
        // cancelled). The kit's pickers when not given.
        std::function<void(QWidget* context, QDateTime current,
                           std::function<void(std::optional<QDate>, std::optional<QTime>)> done)>
            pickTime;
        std::function<void()> close;  // the sheet or page holding the form
    };
    explicit BookingCreating(Deps deps, QWidget* parent = nullptr);
    ~BookingCreating() override;

    // The form's values, as they stand.
    const std::optional<QString>& restaurantId() const { return _restaurantId; }
    const std::optional<qint64>& hallId() const { return _hallId; }
    const std::vector<qint64>& tableIds() const { return _tableIds; }
    const QDateTime& bookingTime() const { return _bookingTime; }
    const std::optional<qint64>& statusId() const { return _statusId; }
    CustomerFormPart* customerPart() const { return _customer; }
    bool creating() const { return _creating; }

    // What the agent does.
    void selectRestaurant(const QString& id);
    void selectHall(qint64 id);
    void pickTime();
    void setTableIds(std::vector<qint64> ids);
    void setEvent(bool on);
    void startCreating();

    // What shows (tests).
    user_interface::NormalTextField* field(const QString& name) const;
    TablesSelector* tablesSelector() const { return _selector; }
    QWidget* tablesBlock() const { return _tablesBlock; }
    QLabel* timeLabel() const { return _timeLabel; }
    QWidget* createButton() const;
    QWidget* eventFields() const { return _eventFields; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void _onItems(const BookingItemsData& d);
    void _onBookingState();
    void _applyTime(const QDateTime& value);
    void _askTables();
    void _renderTimeLabel();
    void _renderCreateButton();
    void _renderErrors();
    void _marksLater();
    void _build();
    user_interface::NormalTextField* _textField(const QString& name, const QString& label,
                                                const QString& hint, std::optional<QString>* slot,
                                                bool required, bool numeric, bool multi,
                                                bool speak);

    Deps _d;
    QScrollArea* _scroll = nullptr;
    PinnedSectionHeaders* _pins = nullptr;
    CustomerFormPart* _customer = nullptr;

    std::optional<QString> _restaurantId;
    std::optional<qint64> _hallId;
    std::vector<qint64> _tableIds;
    QHash<qint64, QString> _tableNames;  // of the tables offered so far
    QDateTime _bookingTime;
    bool _timeChanged = false;  // the tables on their way answer a new time
    std::optional<qint64> _statusId;
    std::optional<QString> _guests, _duration, _refCode, _promotions, _note;
    bool _isEvent = false;
    BookingEventValues _event;
    bool _sendSms = false;
    bool _showErrors = false;
    bool _creating = false;

    std::vector<qint64> _shownHalls, _shownTables;
    QHash<QString, user_interface::NormalTextField*> _fields;
    QVBoxLayout* _infoColumn = nullptr;
    QPointer<user_interface::NormalTextField> _hallField;
    QWidget* _tablesBlock = nullptr;
    QLabel* _timeLabel = nullptr;
    QVBoxLayout* _selectorSlot = nullptr;
    QPointer<TablesSelector> _selector;
    QVBoxLayout* _eventSlot = nullptr;
    QPointer<QWidget> _eventFields;
    QPointer<QLabel> _eventHint;
    QVBoxLayout* _createSlot = nullptr;
    QPointer<user_interface::BoxButton> _createButton;
};

}  // namespace dashboard
