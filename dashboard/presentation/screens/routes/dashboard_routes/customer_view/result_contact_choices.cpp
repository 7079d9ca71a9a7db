/*
 * Draws the contact result form from its state and applies the taps that change it. A tap first
 * writes _status, _survey, _expanded or _callback, then _rebuildActions() throws the option and
 * survey rows away and builds them anew, so no row holds a state of its own. _refresh() brings the
 * parts that outlive a rebuild in line: the survey box, the photo preview, the note button and the
 * save button. In _status, _survey and _expanded, -1 stands for nothing chosen.
 */
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact_parts.h"
#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"

namespace dashboard {

namespace looks = style::contacts;

using result_contact_parts::TapRow;

namespace {

// Auto-exclusion is off because the mark follows the form's state: the tap callback changes that
// state and the rebuild sets each mark from it.
QRadioButton* radio(bool checked, std::function<void()> onTap, QWidget* parent) {
    auto* r = new QRadioButton(parent);
    r->setAutoExclusive(false);
    r->setChecked(checked);
    QObject::connect(r, &QRadioButton::clicked, parent, [onTap = std::move(onTap)] { onTap(); });
    return r;
}

}  // namespace

// The blocks of the call actions and the survey rows, drawn from the form's state.
void ResultContact::_rebuildActions() {
    // takeAt() hands over only the layout item, so the widget it holds has to be deleted as well.
    while (auto* item = _actions->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    const CallActionData& data = *_callAction.data;
    _surveyTitle->setText(data.answerSurvey.name);
    _noteTitle->setText(data.callNote.name);
    for (int i = 0; i < int(data.callActions.size()); ++i) {
        const CallActionItem& action = data.callActions[std::size_t(i)];
        auto* header = new QPushButton(
            (i == _expanded ? QStringLiteral("\u25B2  ") : QStringLiteral("\u25BC  ")) +
            action.name);
        header->setFlat(true);
        QFont f = header->font();
        f.setBold(true);
        header->setFont(f);
        header->setObjectName(QStringLiteral("ActionHeader%1").arg(i));
        connect(header, &QPushButton::clicked, this, [this, i] { tapActionHeader(i); });
        _actions->addWidget(header);
        // Just the open block lists its options. With _expanded at -1 no index matches and all
        // blocks stay closed.
        if (i != _expanded) continue;
        for (const CallOption& option : action.options) {
            const qint64 id = option.idStatus;
            // A press on the row or its label lands in tapOption(), while the radio takes its own
            // click and calls tapOptionRadio(), which leaves _survey alone.
            auto* row = new TapRow([this, id] { tapOption(id); });
            row->setObjectName(QStringLiteral("Option%1").arg(id));
            row->setFixedHeight(int(_scale.sy(50)));
            auto* line = new QHBoxLayout(row);
            auto* r = radio(
                id == _status, [this, id] { tapOptionRadio(id); }, row);
            r->setObjectName(QStringLiteral("OptionRadio%1").arg(id));
            line->addWidget(r);
            line->addWidget(new QLabel(option.name, row), 1);
            // The time field exists only in the row of option 4 and only while that option is
            // chosen, so picking another one removes it at the next rebuild. The time stays in
            // _callback and shows again if 4 is picked later.
            if (id == 4 && _status == 4) {
                auto* field = new QLineEdit(callbackTime(), row);
                field->setObjectName(QStringLiteral("CallbackTime"));
                field->setReadOnly(true);
                field->setPlaceholderText(ModuleLocalization::of(this).selectTime);
                field->setFixedSize(int(_scale.sx(180)), int(_scale.sy(30)));
                // A bare TapRow laid over the read-only field catches the press and opens the
                // pickers. It is in no layout, so it takes the field's fixed size by hand.
                auto* pick = new TapRow([this] { _pickCallbackTime(); }, field);
                pick->setGeometry(0, 0, field->width(), field->height());
                line->addWidget(field);
            }
            _actions->addWidget(row);
        }
    }
    auto* survey = static_cast<QVBoxLayout*>(_surveyBox->layout());
    // The first two items of the survey box stay, and what follows them is the rows of the last
    // build.
    while (survey->count() > 2) {
        auto* item = survey->takeAt(2);
        delete item->widget();
        delete item;
    }
    for (const SurveyOption& option : data.answerSurvey.options) {
        const qint64 id = option.idSurvey;
        auto* row = new TapRow([this, id] { tapSurvey(id); });
        row->setObjectName(QStringLiteral("Survey%1").arg(id));
        auto* line = new QHBoxLayout(row);
        line->addWidget(radio(
            id == _survey, [this, id] { tapSurvey(id); }, row));
        line->addWidget(new QLabel(option.name, row), 1);
        survey->addWidget(row);
    }
}

void ResultContact::_refresh() {
    _surveyBox->setVisible(surveyShown());
    _photoRequired->setVisible(photoRequired());
    _noteButton->setText(note().isEmpty() ? QStringLiteral("\U0001F3A4")
                                          : QStringLiteral("\u2715"));
    // A path whose file no longer exists hides the preview, yet _photo keeps the path.
    const bool shown = !_photo.isEmpty() && QFileInfo::exists(_photo);
    _previewBox->setVisible(shown);
    if (shown) {
        QPixmap pixmap(_photo);
        // The file is there but can't be read as a picture, so a warning sign takes its place.
        if (pixmap.isNull()) {
            _picture->setPixmap(QPixmap());
            _picture->setText(QStringLiteral("\u26A0"));
            _picture->setStyleSheet(QStringLiteral("color:%1;font-size:40px")
                                        .arg(QColor::fromRgba(looks::removeBadge).name()));
        } else {
            // Clears the large coloured font a warning sign may have left from an earlier photo.
            _picture->setStyleSheet(QString());
            const QSize side = _previewBox->size();
            // The picture is scaled until it covers the box, then cut around its middle. A 400 by
            // 200 picture in a 100 by 100 box becomes 200 by 100 and is cut from x = (200 - 100) /
            // 2 = 50, y = 0.
            const QPixmap filled =
                pixmap.scaled(side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            _picture->setPixmap(filled.copy(QRect(
                QPoint((filled.width() - side.width()) / 2, (filled.height() - side.height()) / 2),
                side)));
        }
    }
    auto* opacity = _save;
    // With no status chosen a second rule follows the first and overrides its background with a
    // paler one. The look alone changes here; the button is not disabled.
    opacity->setStyleSheet(
        QStringLiteral("QPushButton{color:white;background:%1;border-radius:6px;padding:8px}")
            .arg(QColor(looks::save).name()) +
        (_status == -1 ? QStringLiteral("QPushButton{background:%1}")
                             .arg(QColor(looks::save).lighter(170).name())
                       : QString()));
}

QString ResultContact::note() const { return _note ? _note->toPlainText() : QString(); }

QString ResultContact::callbackTime() const {
    return _callback ? _callback->toString(QStringLiteral("HH:mm dd/MM/yyyy")) : QString();
}

// True for a chosen status other than 4, 5 and 8: status 1 shows the survey, status 4 or -1 hides
// it.
bool ResultContact::surveyShown() const {
    return _status != -1 && _status != 4 && _status != 5 && _status != 8;
}

// Opens the block at index, or closes it if it is the open one, so at most one is open. The 3 and
// 4 tested here are ids of actions, not of statuses; tapping either header drops the chosen
// status, on closing too. An index out of range is ignored.
void ResultContact::tapActionHeader(int index) {
    const auto& actions = _callAction.data->callActions;
    if (index < 0 || index >= int(actions.size())) return;
    const qint64 id = actions[std::size_t(index)].id;
    if (id == 3 || id == 4) _status = -1;
    _expanded = _expanded == index ? -1 : index;
    _rebuildActions();
    _refresh();
}

void ResultContact::tapOption(qint64 idStatus) {
    // Has to look at the old status before tapOptionRadio() overwrites it: leaving a status that
    // hides the survey starts the survey with no answer.
    if (_status == 4 || _status == 5 || _status == 8) _survey = -1;
    tapOptionRadio(idStatus);
}

void ResultContact::tapOptionRadio(qint64 idStatus) {
    _status = idStatus;
    _rebuildActions();
    _refresh();
}

void ResultContact::tapSurvey(qint64 idSurvey) {
    _survey = idSurvey;
    _rebuildActions();
}

void ResultContact::setNote(const QString& text) { _note->setPlainText(text); }

void ResultContact::setCallbackTime(const QDateTime& at) {
    _callback = at;
    _rebuildActions();
}

// Asks for a date, then for a time, and stores the two together. Cancelling either picker leaves
// the earlier _callback as it was. The pickers answer later, when the form may be gone, hence the
// QPointer tested in both callbacks.
void ResultContact::_pickCallbackTime() {
    _note->clearFocus();
    const QPointer<ResultContact> self(this);
    const QString confirm = ModuleLocalization::of(this).choose;
    user_interface::DateTimePickers::pickDate(
        this, QDate::currentDate(), QDate(1900, 1, 1), QDate(2100, 1, 1), confirm,
        [self, confirm](std::optional<QDate> date) {
            if (!self || !date) return;
            user_interface::DateTimePickers::pickTime(
                self, QTime::currentTime(), confirm, [self, date](std::optional<QTime> time) {
                    if (self && time) self->setCallbackTime(QDateTime(*date, *time));
                });
        });
}

}  // namespace dashboard
