#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <optional>

#include "core/data/models/ticket.h"
#include "dashboard/domain/entities/ticket/ticket_updating.h"
#include "user_interface/presentation/widgets/pickers/files_and_images_picker.h"

class QScrollArea;
class QVBoxLayout;

namespace core {
class AppBloc;
}
namespace user_interface {
class BoxButton;
class NormalTextFieldCsView;
}  // namespace user_interface

namespace dashboard {

class TicketRepository;
class TicketItemsBloc;

// One processing step of a ticket, in the update sheet: a new status, deadline and
// appointment, a solution and attachments. The ticket's process unit, owner and
// priority go with it unchanged. A step that changes nothing, or of a ticket without
// owner, is not sent; the sent step is announced on the bus (also when the sheet was
// closed meanwhile) so that every view of the ticket follows.
class TicketUpdating : public QWidget {
    Q_OBJECT
  public:
    struct Deps {
        TicketRepository* repository = nullptr;
        TicketItemsBloc* items = nullptr;  // may be null
        core::AppBloc* app = nullptr;      // may be null
    };
    struct Params {
        core::Ticket ticket;
        // The system dialogs of the attachment picker (tests replace them).
        user_interface::FilesAndImagesPicker::Dialog pickImages;
        user_interface::FilesAndImagesPicker::Dialog pickFiles;
    };
    TicketUpdating(Deps deps, Params params, QWidget* parent = nullptr);
    ~TicketUpdating() override;

    // The step the form would send now.
    TicketUpdatingEntity entity() const;
    user_interface::NormalTextFieldCsView* field(const QString& name) const;
    user_interface::FilesAndImagesPicker* attachments() const { return _attachments; }
    user_interface::BoxButton* updateButton() const { return _button; }
    bool busy() const { return _busy; }

    // As the agent presses Update.
    void startUpdating();

    // As tall as the whole form: the sheet shows all of it when the window allows.
    QSize sizeHint() const override;
    bool hasHeightForWidth() const override { return false; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QCoro::Task<> _update();
    void _renderOptions();
    void _renderButton();

    Deps _d;
    Params _p;
    QPointer<TicketItemsBloc> _items;
    qint64 _idFeedback, _idProcessUnit, _idOwner, _idPriority, _idStatus;
    QString _dateDue, _dateAppoint, _solution;
    QStringList _files, _images;
    bool _busy = false;
    QWidget* _header = nullptr;
    QScrollArea* _scroll = nullptr;
    user_interface::FilesAndImagesPicker* _attachments = nullptr;
    QVBoxLayout* _buttonSlot = nullptr;
    user_interface::BoxButton* _button = nullptr;
};

}  // namespace dashboard
