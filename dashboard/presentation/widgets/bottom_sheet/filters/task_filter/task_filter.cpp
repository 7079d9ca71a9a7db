/*
 * Edits one set of filter values, _v, through a scrolling form with Reset and Apply fixed below
 * it. Fields write the user's choices into _v, and _refresh goes the other way, bringing
 * summaries, checkboxes and option lists in line with _v and the two blocs; _syncing is up during
 * the list part, so that it does not write back into _v. The choices leave the sheet only through
 * apply. Since _v holds all of them, the widgets can be thrown away and built again, which is how
 * a change of language is handled. The callbacks and blocs in _d are optional and tested before
 * use.
 */
#include "dashboard/presentation/widgets/bottom_sheet/filters/task_filter/task_filter.h"

#include <QCheckBox>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "dashboard/presentation/blocs/task_items/task_items_bloc.h"
#include "dashboard/presentation/blocs/ticket_items/ticket_items_bloc.h"
#include "dashboard/presentation/widgets/cards/task/task_looks.h"
#include "dashboard/presentation/widgets/cards/ticket/ticket_looks.h"
#include "dashboard/presentation/widgets/creating_form/form_sections.h"
#include "user_interface/gen/assets.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/my_icon_button.h"
#include "user_interface/presentation/widgets/buttons/same_color_icon_button.h"
#include "user_interface/presentation/widgets/text_fields/normal_text_field.h"
#include "user_interface/style/style.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/keyboard_inset.h"
#include "user_interface/utils/relative_builder.h"

namespace dashboard {

namespace {

using Field = user_interface::NormalTextField;
using Type = user_interface::NormalTextFieldType;
using user_interface::sx;
using user_interface::sy;

// The written return type gives all alternatives of the state one common type and keeps the result
// a reference instead of a copy. It is valid only as long as the state it was taken from.
const TaskItemsData& dataOf(const TaskItemsState& state) {
    return std::visit([](const auto& s) -> const TaskItemsData& { return s; }, state);
}

// Entries whose id taskOptionId cannot turn into a value are left out, so the picker may offer
// fewer rows than the list has.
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

// The pickers report their choice as int, while the filter values hold qint64; this converts on
// the way in from a field, and variants on the way out to one.
QList<qint64> longs(const QList<int>& ids) {
    QList<qint64> out;
    for (int id : ids) out << id;
    return out;
}

QColor accent() { return QColor::fromRgba(user_interface::colors::brand); }

// The sections' glyph buttons: orange, the clearing one red.
user_interface::MyIconButton* iconButton(const QString& glyph, QRgb color,
                                         std::function<void()> onTap, QWidget* parent,
                                         const char* name) {
    auto* b = new user_interface::MyIconButton({.icon = glyph,
                                                .color = QColor::fromRgba(color),
                                                .onTap = std::move(onTap),
                                                .size = sy(26),
                                                .noBackground = true},
                                               parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* wrapped(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setWordWrap(true);
    // Rich text is set outright because _refresh fills these labels with markup, and the format
    // should not depend on guessing from the text.
    l->setTextFormat(Qt::RichText);
    l->setFont(user_interface::interFont(sy(15)));
    return l;
}

// A section's summary of what is chosen, and its red trash button that clears it.
QHBoxLayout* summaryRow(QWidget* section, QLabel** text, user_interface::MyIconButton** clear,
                        std::function<void()> onClear, const char* clearName) {
    // The label and the button are handed back through the two pointer arguments, because _refresh
    // later sets the text and shows the button only while something is chosen.
    auto* row = new QHBoxLayout;
    row->setContentsMargins(int(sx(16)), 0, int(sx(16)), 0);
    *text = wrapped(section);
    row->addWidget(*text, 1);
    *clear = iconButton(user_interface::glyphs::trash, user_interface::colors::failRed,
                        std::move(onClear), section, clearName);
    row->addWidget(*clear);
    return row;
}

// The text of a range end.
QString& endText(TaskFilterValues& v, int end) {
    // Ends are numbered 0 to 3 in this order: an even number is a start and the next odd one its
    // finish, so 2 pairs with 3. The field loop and _refreshRangeBounds count the same way. The
    // result is a reference so that callers can assign to it; other numbers are out of range.
    QString* ends[4] = {&v.completeFrom, &v.completeTo, &v.exportFrom, &v.exportTo};
    return *ends[end];
}

}  // namespace

TaskFilter::TaskFilter(Deps deps, const QVariantMap& current, QWidget* parent)
    : QWidget(parent), _d(std::move(deps)), _v(TaskFilterValues::fromMap(current)) {
    setObjectName(QStringLiteral("TaskFilter"));
    _outer = new QVBoxLayout(this);
    _outer->setContentsMargins(0, 0, 0, 8);
    _outer->setSpacing(0);
    _build();
    // The form is complete by now, so a refresh caused by these requests or by the listeners below
    // finds its fields.
    _askMissingLists();
    if (_d.taskItems) _d.taskItems->listen(this, [this](const TaskItemsState&) { _refresh(); });
    if (_d.ticketItems)
        _d.ticketItems->listen(this, [this](const TicketItemsState&) { _refresh(); });
    // Built again in the new language; the values stay as they are.
    user_interface::CurrentLanguage::listen(this, [this](user_interface::Language) { _build(); });
}

TaskFilter::~TaskFilter() = default;

void TaskFilter::_askMissingLists() {
    // Opening the sheet doubles as a retry for task lists that failed to load earlier; in any
    // other state they are left alone.
    if (_d.taskItems && _d.taskItems->is<TaskItemsError>()) _d.taskItems->add(GetTaskItemsEvent{});
    if (!_d.ticketItems) return;
    // The store list comes with the ticket lists: asked for once when it is not at hand.
    const bool failed = _d.ticketItems->is<TicketItemsError>();
    // An empty store list counts as missing only when no load is running, since a running one may
    // still bring it.
    const bool missing = !_d.ticketItems->is<TicketItemsLoading>() &&
                         ticketItemsData(_d.ticketItems->state()).stores.empty();
    // A failure is always worth another request. A list that is merely empty may really have no
    // stores, so _storesAsked limits that case to one request.
    if (failed || (missing && !_storesAsked)) {
        _storesAsked = true;
        _d.ticketItems->add(GetTicketItemsEvent{});
    }
}

void TaskFilter::_build() {
    // A rebuild (the language changed) starts from the values as they are.
    delete _scroll;
    delete _actions;
    // The entries belong to the tree just deleted. The button list must also be empty because
    // customerPick and customerCreate take a count of exactly two as the sign that the band has
    // its buttons.
    _headers.clear();
    _bandButtons.clear();
    _customerIcon.clear();
    _scroll = new QScrollArea(this);
    _scroll->setObjectName(QStringLiteral("TaskFilterScroll"));
    _scroll->setFrameShape(QFrame::NoFrame);
    _scroll->setWidgetResizable(true);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Made before the sections, because the customer, task and ticket builders each register their
    // header with it, and made anew because it works on this one scroll area.
    _pins = new PinnedSectionHeaders(_scroll);
    auto* body = new QWidget(_scroll);
    body->setObjectName(QStringLiteral("TaskFilterBody"));
    auto* col = new QVBoxLayout(body);
    col->setContentsMargins(0, 0, 0, int(sy(20)));
    col->setSpacing(int(sy(8)));
    col->addWidget(_buildBand(body));
    col->addWidget(_buildCustomer(body));
    col->addWidget(_buildTaskInfo(body));
    col->addWidget(_buildTicket(body));
    col->addStretch(1);
    _scroll->setWidget(body);
    // The form goes in at index 0 and _buildActions appends the buttons after it, so a rebuild
    // restores the same order. The stretch factor gives the form all the height that the buttons
    // leave.
    _outer->insertWidget(0, _scroll, 1);
    // The connection belongs to the new scroll bar and goes with it, so rebuilding does not pile
    // up calls to _followBand.
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int top) { _followBand(top); });
    user_interface::keepFocusedVisible(_scroll);
    _buildActions();
    // The builders leave the summaries blank and the pickers without options; this call fills them
    // from _v and the blocs.
    _refresh();
}

// The orange band at the top: with both customer rights its two buttons, which slide down
// and fade into the orange as the band scrolls away; otherwise empty.
QWidget* TaskFilter::_buildBand(QWidget* parent) {
    const auto& t = ModuleLocalization::of(this);
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    _band = new QWidget(parent);
    _band->setObjectName(QStringLiteral("TaskFilterBand"));
    _band->setAttribute(Qt::WA_StyledBackground);
    _band->setAutoFillBackground(true);
    QPalette pal = _band->palette();
    pal.setColor(QPalette::Window, accent());
    _band->setPalette(pal);
    auto* bandColumn = new QVBoxLayout(_band);
    bandColumn->setContentsMargins(0, 0, 0, 0);
    // With one right or none only a plain strip stays, and the null _bandRow tells _followBand
    // that there is nothing to move. A single right gets its icon in the customer header instead.
    if (!(can.listCustomer && can.createCustomer)) {
        _band->setFixedHeight(int(sy(16)));
        _bandRow = nullptr;
        return _band;
    }
    _bandRow = new QWidget(_band);
    auto* row = new QHBoxLayout(_bandRow);
    row->setContentsMargins(int(sx(16)), int(sy(12)), int(sx(16)), int(sy(12)));
    const auto add = [&](const QString& image, const QString& label, auto tap, const char* name) {
        auto* b = new user_interface::SameColorIconButton({.image = image,
                                                           .label = label,
                                                           .color = QColor(Qt::white),
                                                           .labelColor = QColor(Qt::white),
                                                           .onTap = std::move(tap),
                                                           .iconSize = sy(24),
                                                           .labelSize = sy(14)},
                                                          _bandRow);
        b->setObjectName(QString::fromLatin1(name));
        // The order of creation matters: customerCreate reads entry 0 and customerPick entry 1.
        _bandButtons << b;
        row->addWidget(b, 1, Qt::AlignCenter);
    };
    const QString icons = QStringLiteral("assets/icons/solar_broken_line_icons/");
    add(
        icons + QStringLiteral("add_customer.png"), t.customerCreating,
        [this] { customerCreateTapped(); }, "FilterCustomerCreate");
    add(
        icons + QStringLiteral("search_customer.png"), t.customerSearching,
        [this] { customerPickTapped(); }, "FilterCustomerPick");
    bandColumn->addWidget(_bandRow);
    // The row owns the effect, and _followBand finds it again through graphicsEffect() to set the
    // opacity.
    _bandRow->setGraphicsEffect(new QGraphicsOpacityEffect(_bandRow));
    // The height is fixed to what the row needs, so the band stays the same while _followBand
    // moves the row inside it.
    _band->setFixedHeight(_bandRow->sizeHint().height());
    return _band;
}

void TaskFilter::_followBand(int top) {
    // The height is a divisor below, so a band without height has to stop here.
    if (!_bandRow || _band->height() <= 0) return;
    // The share of the band that has scrolled away, from 0 to 1. For a band 60 high at the top,
    // scrolling by 15 gives 0.25: the row moves down by 15 and its opacity falls to 0.75. From 60
    // on it stays at 1 and the row is invisible.
    const double gone = std::clamp(double(top - _band->y()) / _band->height(), 0.0, 1.0);
    const int offset = int(gone * _band->height());
    _bandRow->move(0, offset);
    if (auto* fade = qobject_cast<QGraphicsOpacityEffect*>(_bandRow->graphicsEffect()))
        fade->setOpacity(1.0 - gone);
}

// The button is in the band when both rights are held, otherwise possibly in the customer header.
// That one icon serves either purpose, so its object name tells which it is. The result is nullptr
// when picking is not offered; customerCreate works the same way.
QWidget* TaskFilter::customerPick() const {
    if (_bandButtons.size() == 2) return _bandButtons[1];
    return _customerIcon && _customerIcon->objectName() == QLatin1String("FilterCustomerPick")
               ? _customerIcon.data()
               : nullptr;
}

QWidget* TaskFilter::customerCreate() const {
    if (_bandButtons.size() == 2) return _bandButtons[0];
    return _customerIcon && _customerIcon->objectName() == QLatin1String("FilterCustomerCreate")
               ? _customerIcon.data()
               : nullptr;
}

void TaskFilter::customerPickTapped() {
    // The answer may come after the sheet has been closed. The callback therefore holds a guarded
    // pointer, not this, and drops the customer when the filter no longer exists.
    QPointer<TaskFilter> self = this;
    if (_d.pickCustomer)
        _d.pickCustomer(this, [self](const core::Customer& c) {
            if (self) self->_takeCustomer(c);
        });
}

void TaskFilter::customerCreateTapped() {
    QPointer<TaskFilter> self = this;
    if (_d.createCustomer)
        _d.createCustomer(this, [self](const core::Customer& c) {
            if (self) self->_takeCustomer(c);
        });
}

void TaskFilter::_takeCustomer(const core::Customer& c) {
    // Only the id, the name and the first phone number are kept, which is what the summary shows
    // and the filter needs; a later change to the customer does not reach it.
    _v.customer = TaskFilterValues::Customer{c.id, c.name, c.firstPhone()};
    _refresh();
}

QWidget* TaskFilter::_buildCustomer(QWidget* parent) {
    const auto& t = ModuleLocalization::of(this);
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("FilterCustomerSection"));
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    auto* header = new FormSectionHeader(t.customerInformation, section);
    _headers << header;
    // With exactly one of the two rights, its one icon sits at the title's right.
    if (can.createCustomer != can.listCustomer) {
        _customerIcon =
            can.createCustomer
                ? iconButton(
                      user_interface::glyphs::plus, user_interface::colors::brand,
                      [this] { customerCreateTapped(); }, header, "FilterCustomerCreate")
                : iconButton(
                      user_interface::glyphs::search, user_interface::colors::brand,
                      [this] { customerPickTapped(); }, header, "FilterCustomerPick");
        header->setTrailing(_customerIcon);
    }
    // The layout takes the widget that add returns, not the header itself, so the pinning helper
    // decides what stands in the header's place.
    col->addWidget(_pins->add(section, header));
    col->addLayout(summaryRow(
        section, &_customerText, &_customerClear,
        [this] {
            _v.customer.reset();
            _refresh();
        },
        "FilterCustomerClear"));
    return section;
}

QWidget* TaskFilter::_buildTaskInfo(QWidget* parent) {
    const auto& t = ModuleLocalization::of(this);
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("FilterTaskSection"));
    auto* outer = new QVBoxLayout(section);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* header = new FormSectionHeader(t.taskInformation, section);
    _headers << header;
    outer->addWidget(_pins->add(section, header));
    auto* col = new QVBoxLayout;
    col->setContentsMargins(int(sx(16)), 0, int(sx(16)), 0);
    col->setSpacing(int(sy(10)));
    outer->addLayout(col);

    const auto& en = ModuleLocalization::forLanguage(user_interface::Language::en);
    const auto& vi = ModuleLocalization::forLanguage(user_interface::Language::vi);
    // The name in the period table is a pointer to a member of the localization, so one entry
    // yields the text in the current language as well as in English and Vietnamese.
    user_interface::PickerItems periods;
    for (const auto& p : kTaskFilterPeriods)
        periods << user_interface::PickerItem::idName(QString::fromLatin1(p.id), t.*p.name,
                                                      en.*p.name, vi.*p.name);
    // No period is an empty string in _v and an invalid QVariant in the field, and both directions
    // convert between the two.
    _period = new Field(
        {.type = Type::combobox,
         .hint = t.choosePeriod,
         .label = t.period,
         .selectedId = _v.period.isEmpty() ? QVariant() : QVariant(_v.period),
         .items = periods,
         .onSelect =
             [this](const QVariant& v) { _v.period = v.isValid() ? v.toString() : QString(); }},
        section);
    _period->setObjectName(QStringLiteral("FilterPeriod"));
    col->addWidget(_period);
    // Builds one multiple-choice field bound to a list inside _v. The pointer stays good for as
    // long as the filter lives, because reset assigns new values to _v in place. Options are not
    // given here; _refresh supplies them. The _syncing test keeps a selection reported during that
    // refresh from overwriting the list.
    const auto multi = [&](const QString& label, const QString& hint, QList<qint64>* into,
                           const char* name) {
        auto* f = new Field({.type = Type::comboboxWithSearch,
                             .hint = hint,
                             .multi = true,
                             .label = label,
                             .selectedIds = variants(*into),
                             .onMultiSelect =
                                 [this, into](const QList<int>& ids) {
                                     if (!_syncing) *into = longs(ids);
                                 }},
                            section);
        f->setObjectName(QString::fromLatin1(name));
        col->addWidget(f);
        return f;
    };
    _status = multi(t.status, t.chooseStatus, &_v.statuses, "FilterStatus");
    // Created bare, because _refresh builds its complete parameters: options, choice and
    // placeholder all depend on the state of the ticket lists.
    _store = new Field({}, section);
    _store->setObjectName(QStringLiteral("FilterStore"));
    col->addWidget(_store);
    _assigner = multi(t.assigner, t.chooseAssigner, &_v.assigners, "FilterAssigner");
    _follower = multi(t.followers, t.chooseFollowers, &_v.followers, "FilterFollowers");
    _priority = multi(t.priority, t.choosePriority, &_v.priorities, "FilterPriority");
    _content = new Field({.type = Type::speakToText,
                          .hint = t.inputTaskContent,
                          .multi = true,
                          .label = t.content,
                          .value = _v.content,
                          .onChanged = [this](const QString& v) { _v.content = v; }},
                         section);
    _content->setObjectName(QStringLiteral("FilterContent"));
    col->addWidget(_content);

    // The two ranges: each end a date field, the two ends in one row.
    static const char* const names[4] = {"FilterCompleteFrom", "FilterCompleteTo",
                                         "FilterExportFrom", "FilterExportTo"};
    for (int pair = 0; pair < 2; ++pair) {
        auto* row = new QHBoxLayout;
        for (int k = 0; k < 2; ++k) {
            // Gives the numbering of endText: pair 1 with k 0 is 2, the start of the second range.
            // Only the start of a pair carries the label, which stands for the whole range.
            const int end = pair * 2 + k;
            Field::Params p{.type = Type::datePicker,
                            .hint = (k == 0 ? t.start : t.finish) + QStringLiteral("..."),
                            .date = taskFilterDay(endText(_v, end)),
                            .onDateChanged =
                                [this, end](std::optional<QDate> day) {
                                    // The day is stored as text, empty when cleared, and
                                    // taskFilterDay reads it back. The index is captured by value,
                                    // because the loop is long over when a day is picked.
                                    endText(_v, end) =
                                        day ? day->toString(QStringLiteral("yyyy-MM-dd"))
                                            : QString();
                                    // The new day moves the limit of the field at the other end of
                                    // the range.
                                    _refreshRangeBounds();
                                },
                            .confirmDay = true};
            if (k == 0) p.label = pair == 0 ? t.deadline : t.appointmentDate;
            _range[end] = new Field(p, section);
            _range[end]->setObjectName(QString::fromLatin1(names[end]));
            row->addWidget(_range[end], 1, Qt::AlignBottom);
            if (k == 0) {
                auto* dash = new QLabel(QStringLiteral("-"), section);
                dash->setFont(user_interface::interFont(sy(16), 700));
                row->addWidget(dash, 0, Qt::AlignBottom);
            }
        }
        col->addLayout(row);
    }
    // Dates restored from earlier values have to limit each other from the start, which can only
    // be done once all four fields exist.
    _refreshRangeBounds();
    auto* line = new QWidget(section);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, QColor::fromRgba(user_interface::colors::divider));
    line->setPalette(pal);
    col->addWidget(line);
    _overtime = new QCheckBox(t.overtimeTask, section);
    _overtime->setObjectName(QStringLiteral("FilterOvertime"));
    _standard = new QCheckBox(t.standardHoursTask, section);
    _standard->setObjectName(QStringLiteral("FilterStandardHours"));
    for (QCheckBox* box : {_overtime, _standard}) {
        // Right to left places the tick box at the right edge, with its text on the left.
        box->setLayoutDirection(Qt::RightToLeft);
        box->setFont(user_interface::interFont(sy(15)));
        col->addWidget(box);
    }
    // The clicked signal comes only from the user. The setChecked calls in _refresh do not raise
    // it, so updating the boxes cannot change _v.
    connect(_overtime, &QCheckBox::clicked, this, [this](bool on) {
        // The two boxes share one optional: true for overtime, false for standard hours, empty for
        // neither. Ticking one replaces the other's value, and _refresh then unticks the other
        // box.
        _v.workHour = on ? std::optional(true) : std::nullopt;
        _refresh();
    });
    connect(_standard, &QCheckBox::clicked, this, [this](bool on) {
        _v.workHour = on ? std::optional(false) : std::nullopt;
        _refresh();
    });
    return section;
}

// Each end bounds the other end of its range by a day, while that end is set.
void TaskFilter::_refreshRangeBounds() {
    for (int end = 0; end < 4; ++end) {
        if (!_range[end]) continue;
        const bool start = end % 2 == 0;
        // The partner of a start is the next number and that of a finish the one before: 2 looks
        // at 3, and 3 at 2.
        const auto other = taskFilterDay(endText(_v, start ? end + 1 : end - 1));
        // A null date means no limit on that side, which is what remains when the partner is not
        // set.
        QDate first, last;
        // The ends may not fall on the same day: a finish on the 20th lets the start go up to the
        // 19th, and a start on the 10th opens the finish from the 11th.
        if (other && start) last = other->addDays(-1);
        if (other && !start) first = other->addDays(1);
        auto p = _range[end]->params();
        // Setting one end changes at most its partner's limits, so fields whose limits already
        // match are left untouched.
        if (p.firstDate == first && p.lastDate == last) continue;
        p.firstDate = first;
        p.lastDate = last;
        _range[end]->setParams(p);
    }
}

QWidget* TaskFilter::_buildTicket(QWidget* parent) {
    const auto& t = ModuleLocalization::of(this);
    const auto can = _d.permissions ? _d.permissions() : auth::PermissionsChecker{};
    auto* section = new QWidget(parent);
    section->setObjectName(QStringLiteral("FilterTicketSection"));
    auto* col = new QVBoxLayout(section);
    col->setContentsMargins(0, 0, 0, 0);
    auto* header = new FormSectionHeader(t.ticket, section);
    _headers << header;
    QPointer<TaskFilter> self = this;
    // Creating and picking a ticket end in the same handler. Like the customer callbacks it holds
    // a guarded pointer, since the answer may outlive the sheet, and it keeps only the ticket's id
    // and name.
    const auto took = [self](const core::Ticket& ticket) {
        if (!self) return;
        self->_v.ticket = TaskFilterValues::Ticket{ticket.id, ticket.info.name};
        self->_refresh();
    };
    // The ticket buttons follow the rights to create and to list tickets.
    _ticketCreate = iconButton(
        user_interface::glyphs::plus, user_interface::colors::brand,
        [this, took] {
            if (_d.createTicket) _d.createTicket(this, took);
        },
        header, "FilterTicketCreate");
    _ticketPick = iconButton(
        user_interface::glyphs::search, user_interface::colors::brand,
        [this, took] {
            if (_d.pickTicket) _d.pickTicket(this, took);
        },
        header, "FilterTicketPick");
    header->setLeading(_ticketCreate);
    header->setTrailing(_ticketPick);
    // Both buttons are always built and then hidden by right, whereas the customer icon is built
    // only when it is needed.
    _ticketCreate->setVisible(can.createTicket);
    _ticketPick->setVisible(can.listTicket);
    col->addWidget(_pins->add(section, header));
    col->addLayout(summaryRow(
        section, &_ticketText, &_ticketClear,
        [this] {
            _v.ticket.reset();
            _refresh();
        },
        "FilterTicketClear"));
    return section;
}

void TaskFilter::_buildActions() {
    const auto& t = ModuleLocalization::of(this);
    // The buttons belong to the sheet and not to the scrolled body, so they stay in view however
    // far the form is scrolled.
    _actions = new QWidget(this);
    _actions->setObjectName(QStringLiteral("TaskFilterActions"));
    auto* row = new QHBoxLayout(_actions);
    row->setContentsMargins(int(sx(16)), int(sy(8)), int(sx(16)), 0);
    row->setSpacing(int(sx(12)));
    _reset = new user_interface::BoxButton(
        {.onTap = [this] { reset(); }, .label = t.reset, .borderColor = QColor(Qt::black)},
        _actions);
    _reset->setObjectName(QStringLiteral("FilterReset"));
    _apply =
        new user_interface::BoxButton({.onTap = [this] { apply(); }, .label = t.apply}, _actions);
    _apply->setObjectName(QStringLiteral("FilterApply"));
    row->addWidget(_reset, 1);
    row->addWidget(_apply, 1);
    _outer->addWidget(_actions);
}

void TaskFilter::_refresh() {
    // Without the customer summary the form has not been built, and there is nothing to fill.
    if (!_customerText) return;
    const auto& t = ModuleLocalization::of(this);
    // The colour fills %1 and leaves %2 open, so this string serves as a template for both
    // "nothing chosen" notes below.
    const QString grey =
        QStringLiteral("<div align='center' style='color:%1'>%2</div>")
            .arg(ticket_colors::css(QColor::fromRgba(user_interface::colors::black153)));
    if (_v.customer) {
        QString text =
            QStringLiteral("%1: <b>%2</b>").arg(t.name, _v.customer->name.toHtmlEscaped());
        if (!_v.customer->phone.isEmpty())
            text += QStringLiteral("<br>%1: %2").arg(t.phoneNumber, _v.customer->phone);
        _customerText->setText(text);
    } else {
        _customerText->setText(grey.arg(t.noCustomerInformationYet));
    }
    _customerClear->setVisible(_v.customer.has_value());
    if (_v.ticket)
        _ticketText->setText(QStringLiteral("%1: <b>%2</b><br>%3: #%4")
                                 .arg(t.name, _v.ticket->name.toHtmlEscaped(), t.code)
                                 .arg(_v.ticket->id));
    else
        _ticketText->setText(grey.arg(t.thereIsNoTicketInformationYet));
    _ticketClear->setVisible(_v.ticket.has_value());
    // An empty optional equals neither true nor false, so with no choice both boxes are unticked.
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
        // Starts from the field's present parameters and replaces only the options and the choice,
        // so that the label, hint and callback from _buildTaskInfo survive. The chosen ids are
        // passed again because they may have been set before the list with their names arrived.
        const auto reitem = [](Field* f, user_interface::PickerItems items,
                               const QList<qint64>& chosen) {
            auto p = f->params();
            p.items = std::move(items);
            p.selectedIds = variants(chosen);
            f->setParams(p);
        };
        reitem(_status, statuses, _v.statuses);
        reitem(_priority, priorities, _v.priorities);
        // Assigners and followers are picked from the same list of owners.
        reitem(_assigner, idNames(d.owners), _v.assigners);
        reitem(_follower, idNames(d.owners), _v.followers);
    }
    Field::Params store{.type = Type::combobox,
                        .hint = t.chooseStore,
                        .label = t.storeName,
                        .onSelect = [this](const QVariant& v) {
                            // In _v a store of -1 means that none is chosen; the field reports
                            // that as an invalid value.
                            if (!_syncing) _v.store = v.isValid() ? v.toLongLong() : -1;
                        }};
    if (_d.ticketItems) store.items = idNames(ticketItemsData(_d.ticketItems->state()).stores);
    if (_v.store != -1) {
        store.selectedId = _v.store;
        // The chosen store is named from the store list; while that list is on its way (the
        // sheet asks for it) the field says so, and only a store the loaded list no longer
        // offers is shown by its number.
        bool listed = false;
        for (const auto& item : store.items) listed = listed || item.id.toLongLong() == _v.store;
        if (!listed) {
            // An empty list that has not failed counts as still coming, just like a load in
            // progress. Store 7 then shows the loading text; after a failure, or when a filled
            // list lacks it, it shows "#7".
            const bool pending =
                _d.ticketItems &&
                (_d.ticketItems->is<TicketItemsLoading>() ||
                 (store.items.isEmpty() && !_d.ticketItems->is<TicketItemsError>()));
            store.items.prepend(user_interface::PickerItem::idName(
                qlonglong(_v.store),
                pending ? t.loadingStore : QStringLiteral("#%1").arg(_v.store)));
        }
    }
    _store->setParams(store);
    // Lowered only after the last setParams, so that from here on a reported selection counts as
    // the user's own.
    _syncing = false;
}

void TaskFilter::apply() {
    // The values are handed over before the sheet is asked to close, and no member is used after
    // onClose, since closing may destroy the filter.
    if (_d.onApplied) _d.onApplied(_v.toMap());
    if (_d.onClose) _d.onClose();
}

void TaskFilter::reset() {
    _v = {};
    // An empty map goes out instead of the cleared values' own map, so the receiver gets no
    // entries at all. The fields are not refreshed, because the sheet is asked to close right
    // away.
    if (_d.onApplied) _d.onApplied({});
    if (_d.onClose) _d.onClose();
}

}  // namespace dashboard

#include "moc_task_filter.cpp"
