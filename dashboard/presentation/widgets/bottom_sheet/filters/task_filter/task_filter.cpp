#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"

namespace dashboard {

namespace {

using Field = user_interface::NormalTextField;
using Type = user_interface::NormalTextFieldType;

const TaskItemsData& dataOf(const TaskItemsState& state) {
    return std::visit([](const auto& s) -> const TaskItemsData& { return s; }, state);
}
const TicketItemsData& dataOf(const TicketItemsState& state) {
    return std::visit([](const auto& s) -> const TicketItemsData& { return s; }, state);
}

user_interface::PickerItems idNames(const std::vector<core::IdName>& list) {
    user_interface::PickerItems out;
    for (const auto& i : list)
        if (const auto id = taskOptionId(i.id))
            out << user_interface::PickerItem::idName(qlonglong(*id), i.name);
    return out;
}

QVariantList variants(const QList<qint64>& ids) {
    QVariantList out;
    for (qint64 id : ids) out << id;
    return out;
}

QList<qint64> longs(const QList<int>& ids) {
    QList<qint64> out;
    for (int id : ids) out << id;
    return out;
}

// The sections' glyph buttons: orange, the clearing one red.
user_interface::MyIconButton* iconButton(const QString& glyph, QRgb color, QWidget* parent,
                                         const char* name) {
    auto* b = new user_interface::MyIconButton(
        {.icon = glyph, .color = QColor::fromRgb(color), .noBackground = true}, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QPushButton* button(const QString& text, QWidget* parent, const char* name) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

}  // namespace

TaskFilter::TaskFilter(Deps deps, const QVariantMap& current, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _v(TaskFilterValues::fromMap(current)) {
    setObjectName(QStringLiteral("TaskFilter"));
    const auto& t = ModuleLocalization::of(this);
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    auto* body = new QWidget(scroll);
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(16, 12, 16, 12);
    col->setSpacing(10);
    scroll->setWidget(body);
    outer->addWidget(scroll, 1);
    QPointer<TaskFilter> self = this;

    const auto heading = [&](const QString& text) {
        col->addWidget(new QLabel(QStringLiteral("<b>%1</b>").arg(text.toHtmlEscaped()), body));
    };
    // Customer.
    heading(taskText(t, "Thông tin khách hàng", "Customer information"));
    auto* customerRow = new QHBoxLayout;
    _customerText = new QLabel(body);
    _customerText->setWordWrap(true);
    customerRow->addWidget(_customerText, 1);
    _customerPick =
        button(taskText(t, "Tìm khách hàng", "Customer searching"), body, "FilterCustomerPick");
    _customerCreate =
        button(taskText(t, "Tạo khách hàng", "Customer creating"), body, "FilterCustomerCreate");
    _customerClear =
        iconButton(user_interface::glyphs::trash, 0xE53935, body, "FilterCustomerClear");
    customerRow->addWidget(_customerPick);
    customerRow->addWidget(_customerCreate);
    customerRow->addWidget(_customerClear);
    col->addLayout(customerRow);
    _customerPick->setVisible(can.listCustomer);
    _customerCreate->setVisible(can.createCustomer);
    const auto tookCustomer = [self](const core::Customer& c) {
        if (!self) return;
        self->_v.customer = TaskFilterValues::Customer{c.id, c.name, c.firstPhone()};
        self->_refresh();
    };
    connect(_customerPick, &QPushButton::clicked, this, [this, tookCustomer] {
        if (_d.pickCustomer) _d.pickCustomer(this, tookCustomer);
    });
    connect(_customerCreate, &QPushButton::clicked, this, [this, tookCustomer] {
        if (_d.createCustomer) _d.createCustomer(this, tookCustomer);
    });
    connect(_customerClear, &user_interface::Pressable::tapped, this, [this] {
        _v.customer.reset();
        _refresh();
    });

    // Task information.
    heading(taskText(t, "Thông tin công việc", "Task information"));
    const bool vi = t.isVietnamese();
    user_interface::PickerItems periods;
    for (const auto& p : kTaskFilterPeriods)
        periods << user_interface::PickerItem::idName(
            QString::fromLatin1(p.id), QString::fromUtf8(vi ? p.vi : p.en), QString::fromUtf8(p.en),
            QString::fromUtf8(p.vi));
    _period = new Field(
        {.type = Type::combobox,
         .hint = taskText(t, "Chọn khoảng thời gian...", "Choose period..."),
         .label = taskText(t, "Khoảng thời gian", "Period"),
         .selectedId = _v.period.isEmpty() ? QVariant() : QVariant(_v.period),
         .items = periods,
         .onSelect =
             [this](const QVariant& v) { _v.period = v.isValid() ? v.toString() : QString(); }},
        body);
    _period->setObjectName(QStringLiteral("FilterPeriod"));
    col->addWidget(_period);
    const auto multi = [&](const char* vi_, const char* en, const char* hvi, const char* hen,
                           QList<qint64>* into, const char* name) {
        auto* f = new Field({.type = Type::comboboxWithSearch,
                             .hint = taskText(t, hvi, hen),
                             .multi = true,
                             .label = taskText(t, vi_, en),
                             .selectedIds = variants(*into),
                             .onMultiSelect =
                                 [this, into](const QList<int>& ids) {
                                     if (!_syncing) *into = longs(ids);
                                 }},
                            body);
        f->setObjectName(QString::fromLatin1(name));
        col->addWidget(f);
        return f;
    };
    _status = multi("Trạng thái", "Status", "Chọn trạng thái...", "Choose status...", &_v.statuses,
                    "FilterStatus");
    _store = new Field({}, body);
    _store->setObjectName(QStringLiteral("FilterStore"));
    col->addWidget(_store);
    _assigner = multi("Người giao", "Assigner", "Chọn người giao...", "Choose assigner...",
                      &_v.assigners, "FilterAssigner");
    _follower = multi("Người theo dõi", "Followers", "Chọn người theo dõi...",
                      "Choose followers...", &_v.followers, "FilterFollowers");
    _priority = multi("Mức độ ưu tiên", "Priority", "Chọn mức độ ưu tiên...", "Choose priority...",
                      &_v.priorities, "FilterPriority");
    _content =
        new Field({.type = Type::speakToText,
                   .hint = taskText(t, "Nhập nội dung công việc...", "Input task content..."),
                   .multi = true,
                   .label = t.content,
                   .value = _v.content,
                   .onChanged = [this](const QString& v) { _v.content = v; }},
                  body);
    col->addWidget(_content);
    const auto rangeRow = [&](const QString& label, int first) {
        col->addWidget(new QLabel(label, body));
        auto* row = new QHBoxLayout;
        for (int k = 0; k < 2; ++k) {
            _range[first + k] = button({}, body, k == 0 ? "FilterRangeStart" : "FilterRangeEnd");
            const bool complete = first == 0, start = k == 0;
            connect(_range[first + k], &QPushButton::clicked, this,
                    [this, complete, start] { pickRangeEnd(complete, start); });
            row->addWidget(_range[first + k], 1);
            if (k == 0) row->addWidget(new QLabel(QStringLiteral("<b>-</b>"), body));
        }
        col->addLayout(row);
    };
    rangeRow(taskText(t, "Ngày kết thúc", "Deadline"), 0);
    rangeRow(taskText(t, "Ngày bắt đầu", "Appointment date"), 2);
    _overtime = new QCheckBox(taskText(t, "Công việc ngoài giờ", "Overtime task"), body);
    _standard = new QCheckBox(taskText(t, "Công việc trong giờ", "Standard hours task"), body);
    _overtime->setLayoutDirection(Qt::RightToLeft);
    _standard->setLayoutDirection(Qt::RightToLeft);
    col->addWidget(_overtime);
    col->addWidget(_standard);
    connect(_overtime, &QCheckBox::clicked, this, [this](bool on) {
        _v.workHour = on ? std::optional(true) : std::nullopt;
        _refresh();
    });
    connect(_standard, &QCheckBox::clicked, this, [this](bool on) {
        _v.workHour = on ? std::optional(false) : std::nullopt;
        _refresh();
    });

    // The related ticket: its buttons follow the rights to create and to list tickets.
    heading(taskText(t, "Phiếu yêu cầu", "Ticket"));
    auto* ticketRow = new QHBoxLayout;
    _ticketText = new QLabel(body);
    _ticketText->setWordWrap(true);
    ticketRow->addWidget(_ticketText, 1);
    _ticketCreate = iconButton(user_interface::glyphs::plus, 0xFF8A4B, body, "FilterTicketCreate");
    _ticketPick = iconButton(user_interface::glyphs::search, 0xFF8A4B, body, "FilterTicketPick");
    _ticketClear = iconButton(user_interface::glyphs::trash, 0xE53935, body, "FilterTicketClear");
    ticketRow->addWidget(_ticketCreate);
    ticketRow->addWidget(_ticketPick);
    ticketRow->addWidget(_ticketClear);
    col->addLayout(ticketRow);
    _ticketCreate->setVisible(can.createTicket);
    _ticketPick->setVisible(can.listTicket);
    const auto tookTicket = [self](const core::Ticket& ticket) {
        if (!self) return;
        self->_v.ticket = TaskFilterValues::Ticket{ticket.id, ticket.info.name};
        self->_refresh();
    };
    connect(_ticketPick, &user_interface::Pressable::tapped, this, [this, tookTicket] {
        if (_d.pickTicket) _d.pickTicket(this, tookTicket);
    });
    connect(_ticketCreate, &user_interface::Pressable::tapped, this, [this, tookTicket] {
        if (_d.createTicket) _d.createTicket(this, tookTicket);
    });
    connect(_ticketClear, &user_interface::Pressable::tapped, this, [this] {
        _v.ticket.reset();
        _refresh();
    });
    col->addStretch(1);

    auto* actions = new QHBoxLayout;
    actions->setContentsMargins(16, 0, 16, 0);
    auto* resetButton = button(taskText(t, "Đặt lại", "Reset"), this, "FilterReset");
    auto* applyButton = button(t.apply, this, "FilterApply");
    applyButton->setStyleSheet(
        QStringLiteral("background:#FF8A4B;color:white;font-weight:600;padding:8px;"));
    actions->addWidget(resetButton, 1);
    actions->addWidget(applyButton, 1);
    outer->addLayout(actions);
    connect(resetButton, &QPushButton::clicked, this, [this] { reset(); });
    connect(applyButton, &QPushButton::clicked, this, [this] { apply(); });

    if (_d.taskItems && _d.taskItems->is<TaskItemsError>()) _d.taskItems->add(GetTaskItemsEvent{});
    if (_d.ticketItems && _d.ticketItems->is<TicketItemsError>())
        _d.ticketItems->add(GetTicketItemsEvent{});
    if (_d.taskItems) _d.taskItems->listen(this, [this](const TaskItemsState&) { _refresh(); });
    if (_d.ticketItems)
        _d.ticketItems->listen(this, [this](const TicketItemsState&) { _refresh(); });
    _refresh();
}

void TaskFilter::_refresh() {
    const auto& t = ModuleLocalization::of(this);
    if (_v.customer) {
        QString text = QStringLiteral("%1: <b>%2</b>")
                           .arg(taskText(t, "Tên", "Name"), _v.customer->name.toHtmlEscaped());
        if (!_v.customer->phone.isEmpty())
            text += QStringLiteral("<br>%1: %2")
                        .arg(taskText(t, "Số điện thoại", "Phone number"), _v.customer->phone);
        _customerText->setText(text);
    } else {
        _customerText->setText(
            taskText(t, "Chưa có thông tin khách hàng. Vui lòng chọn hoặc tạo một khách hàng mới.",
                     "No customer information yet. Please select or create a new customer."));
    }
    _customerClear->setVisible(_v.customer.has_value());
    if (_v.ticket)
        _ticketText->setText(QStringLiteral("%1: <b>%2</b><br>%3: #%4")
                                 .arg(taskText(t, "Tên", "Name"), _v.ticket->name.toHtmlEscaped(),
                                      taskText(t, "Mã", "Code"))
                                 .arg(_v.ticket->id));
    else
        _ticketText->setText(
            taskText(t, "Chưa có thông tin phiếu yêu cầu. Vui lòng chọn phiếu yêu cầu liên quan.",
                     "There is no ticket information yet. Please select the relevant ticket."));
    _ticketClear->setVisible(_v.ticket.has_value());
    const QString texts[4] = {_v.completeFrom, _v.completeTo, _v.exportFrom, _v.exportTo};
    for (int i = 0; i < 4; ++i) {
        const auto day = taskFilterDay(texts[i]);
        _range[i]->setText(day ? day->toString(QStringLiteral("dd/MM/yyyy"))
                               : (i % 2 == 0 ? t.start : t.finish) + QStringLiteral("..."));
    }
    _overtime->setChecked(_v.workHour == true);
    _standard->setChecked(_v.workHour == false);

    // The option lists, as the holders have them now.
    _syncing = true;
    if (_d.taskItems) {
        const TaskItemsData& d = dataOf(_d.taskItems->state());
        user_interface::PickerItems statuses, priorities;
        for (const auto& s : d.statuses)
            statuses << user_interface::PickerItem::idName(s.id, s.name);
        for (const auto& p : d.priorities)
            priorities << user_interface::PickerItem::idName(p.id, p.name);
        const auto reitem = [](Field* f, user_interface::PickerItems items,
                               const QList<qint64>& chosen) {
            auto p = f->params();
            p.items = std::move(items);
            p.selectedIds = variants(chosen);
            f->setParams(p);
        };
        reitem(_status, statuses, _v.statuses);
        reitem(_priority, priorities, _v.priorities);
        reitem(_assigner, idNames(d.owners), _v.assigners);
        reitem(_follower, idNames(d.owners), _v.followers);
    }
    Field::Params store{.type = Type::combobox,
                        .hint = taskText(t, "Chọn cửa hàng...", "Choose store..."),
                        .label = taskText(t, "Tên cửa hàng", "Store name"),
                        .onSelect = [this](const QVariant& v) {
                            if (!_syncing) _v.store = v.isValid() ? v.toLongLong() : -1;
                        }};
    if (_d.ticketItems) store.items = idNames(dataOf(_d.ticketItems->state()).stores);
    if (_v.store != -1) store.selectedId = _v.store;
    _store->setParams(store);
    _syncing = false;
}

void TaskFilter::pickRangeEnd(bool complete, bool start) {
    QString& from = complete ? _v.completeFrom : _v.exportFrom;
    QString& to = complete ? _v.completeTo : _v.exportTo;
    const auto fromDay = taskFilterDay(from), toDay = taskFilterDay(to);
    // Each end bounds the other by a day, while the other is set.
    QDate first, last;
    if (start && toDay) last = toDay->addDays(-1);
    if (!start && fromDay) first = fromDay->addDays(1);
    const QDate initial = (start ? fromDay : toDay).value_or(QDate::currentDate());
    if (!_d.pickDate) return;
    QPointer<TaskFilter> self = this;
    _d.pickDate(this, initial, first, last, [self, complete, start](std::optional<QDate> day) {
        // Dismissed: no date is set.
        if (!self || !day) return;
        QString& end = start ? (complete ? self->_v.completeFrom : self->_v.exportFrom)
                             : (complete ? self->_v.completeTo : self->_v.exportTo);
        end = day->toString(QStringLiteral("yyyy-MM-dd"));
        self->_refresh();
    });
}

void TaskFilter::apply() {
    if (_d.onApplied) _d.onApplied(_v.toMap());
    if (_d.onClose) _d.onClose();
}

void TaskFilter::reset() {
    _v = {};
    if (_d.onApplied) _d.onApplied({});
    if (_d.onClose) _d.onClose();
}

}  // namespace dashboard

#include "moc_task_filter.cpp"
