#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "core/services/connectivity.h"
#include "dashboard/presentation/blocs/contacts/contact_holders.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/contact_actions.h"
#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "foundation/async/spawn.h"
#include "foundation/di/scope.h"
#include "foundation/nav/navigator.h"
#include "user_interface/presentation/localization/core_strings.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/image_editor/image_editor.h"
#include "user_interface/presentation/widgets/pickers/date_time_pickers.h"
#include "user_interface/utils/bottom_sheet.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/picture_dialog.h"
#include "user_interface/utils/toast.h"

namespace dashboard {

namespace looks = style::contacts;
using user_interface::MyToast;
using user_interface::MyToastType;

namespace {

// A widget (a row, the picture) that reports a press anywhere on it.
template <class Base>
class Tappable : public Base {
  public:
    explicit Tappable(std::function<void()> onTap, QWidget* parent = nullptr)
        : Base(parent), _onTap(std::move(onTap)) {
        this->setCursor(Qt::PointingHandCursor);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _onTap) _onTap();
    }

  private:
    std::function<void()> _onTap;
};
using TapRow = Tappable<QWidget>;

QRadioButton* radio(bool checked, std::function<void()> onTap, QWidget* parent) {
    auto* r = new QRadioButton(parent);
    r->setAutoExclusive(false);
    r->setChecked(checked);
    QObject::connect(r, &QRadioButton::clicked, parent, [onTap = std::move(onTap)] { onTap(); });
    return r;
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color:%1").arg(QColor::fromRgba(looks::divider).name()));
    return line;
}

QLabel* bold(const QString& text, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setWordWrap(true);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// A camera drawn in strokes around `c`, 28 by 24 at `k` 1.
void drawCamera(QPainter& p, QPointF c, qreal k) {
    p.drawRoundedRect(QRectF(c.x() - 14 * k, c.y() - 8 * k, 28 * k, 19 * k), 4 * k, 4 * k);
    p.drawRect(QRectF(c.x() - 5 * k, c.y() - 12 * k, 10 * k, 4 * k));
    p.drawEllipse(QPointF(c.x(), c.y() + 1.5 * k), 5.5 * k, 5.5 * k);
}

QPixmap cameraIcon(const QColor& colour, int side) {
    QPixmap pixmap(side, side);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawCamera(p, QPointF(side / 2.0, side / 2.0 + 1), side / 32.0);
    return pixmap;
}

}  // namespace

ResultContact::ResultContact(CallAction callAction, qint64 idCampaignPhonestock, qint64 idCampaign,
                             user_interface::Scale scale, QWidget* parent)
    : QWidget(parent),
      _callAction(std::move(callAction)),
      _idCampaignPhonestock(idCampaignPhonestock),
      _idCampaign(idCampaign),
      _scale(std::move(scale)) {
    setObjectName(QStringLiteral("ResultContact"));
    _build();
}

ResultContact::~ResultContact() = default;

void ResultContact::_build() {
    const auto& s = ModuleLocalization::of(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(int(_scale.sx(12)), int(_scale.sy(8)), int(_scale.sx(12)),
                               int(_scale.sy(8)));
    auto* actions = new QWidget(this);
    _actions = new QVBoxLayout(actions);
    _actions->setContentsMargins(0, 0, 0, 0);
    column->addWidget(actions);

    // The survey and the note each stand under their own heading, set off by a line from
    // what is above them (the survey from the last call action's options).
    _surveyBox = new QWidget(this);
    auto* survey = new QVBoxLayout(_surveyBox);
    survey->setContentsMargins(0, 0, 0, 0);
    survey->addWidget(divider(_surveyBox));
    _surveyTitle = bold(QString(), _surveyBox);
    _surveyTitle->setObjectName(QStringLiteral("SurveyQuestion"));
    survey->addWidget(_surveyTitle);
    column->addWidget(_surveyBox);

    column->addWidget(divider(this));
    _noteTitle = bold(QString(), this);
    _noteTitle->setObjectName(QStringLiteral("NoteHeading"));
    column->addWidget(_noteTitle);
    auto* noteRow = new QHBoxLayout;
    _note = new QPlainTextEdit(this);
    _note->setObjectName(QStringLiteral("CallNote"));
    _note->setFixedHeight(QFontMetrics(_note->font()).lineSpacing() * 5 + 12);
    noteRow->addWidget(_note, 1);
    _noteButton = new QToolButton(this);
    noteRow->addWidget(_noteButton, 0, Qt::AlignTop);
    column->addLayout(noteRow);
    connect(_note, &QPlainTextEdit::textChanged, this, [this] { _refresh(); });
    connect(_noteButton, &QToolButton::clicked, this, [this] {
        if (!note().isEmpty()) {
            _note->clear();
            return;
        }
        const QPointer<ResultContact> self(this);
        user_interface::InputSheets::showSpeechToText(
            this, note(),
            [self](const QString& words) {
                if (self) self->setNote(self->note().trimmed() + words);
            },
            _scale);
    });

    auto* photoRow = new TapRow([this] { _chooseSource(); }, this);
    photoRow->setObjectName(QStringLiteral("UpdateImageRow"));
    auto* photoLine = new QHBoxLayout(photoRow);
    auto* cameraGlyph = new QLabel(photoRow);
    cameraGlyph->setPixmap(cameraIcon(QColor::fromRgba(user_interface::colors::grey800), 22));
    photoLine->addWidget(cameraGlyph);
    photoLine->addWidget(new QLabel(s.updateImage, photoRow));
    // A status that needs a picture marks the row as required.
    _photoRequired = new QLabel(QStringLiteral("*"), photoRow);
    _photoRequired->setObjectName(QStringLiteral("PhotoRequired"));
    _photoRequired->setStyleSheet(QStringLiteral("color:%1;font-weight:bold")
                                      .arg(QColor::fromRgba(looks::removeBadge).name()));
    photoLine->addWidget(_photoRequired);
    photoLine->addStretch(1);
    column->addWidget(photoRow);

    // The preview grows and fades in its own fixed square, so the form below keeps still.
    const int side = int(_scale.sx(150));
    _previewBox = new QWidget(this);
    _previewBox->setObjectName(QStringLiteral("PhotoPreview"));
    _previewBox->setFixedSize(side, side);
    _preview = new QWidget(_previewBox);
    _preview->setGeometry(_previewBox->rect());
    _picture = new Tappable<QLabel>([this] { foundation::spawn(editPhoto()); }, _preview);
    _picture->setObjectName(QStringLiteral("PhotoPicture"));
    _picture->setAlignment(Qt::AlignCenter);
    _picture->setScaledContents(true);
    _editBadge = new QToolButton(_preview);
    _editBadge->setObjectName(QStringLiteral("EditPhoto"));
    _editBadge->setText(QStringLiteral("\u270E"));
    _editBadge->setStyleSheet(QStringLiteral(
        "QToolButton{color:white;background:rgba(0,0,0,150);border-radius:4px;padding:1px 4px}"));
    connect(_editBadge, &QToolButton::clicked, this, [this] { foundation::spawn(editPhoto()); });
    _removeBadge = new QToolButton(_preview);
    _removeBadge->setObjectName(QStringLiteral("RemovePhoto"));
    _removeBadge->setText(QStringLiteral("\u2715"));
    _removeBadge->setStyleSheet(
        QStringLiteral("QToolButton{color:%1;background:white;border-radius:9px;padding:1px 4px}")
            .arg(QColor::fromRgba(looks::removeBadge).name()));
    connect(_removeBadge, &QToolButton::clicked, this, [this] { removePhoto(); });
    _previewOpacity = new QGraphicsOpacityEffect(_preview);
    _previewOpacity->setEnabled(false);
    _preview->setGraphicsEffect(_previewOpacity);
    _previewAnimation = new QVariantAnimation(this);
    _previewAnimation->setDuration(1000);
    _previewAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_previewAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _showPreviewAt(v.toDouble()); });
    connect(_previewAnimation, &QVariantAnimation::finished, this, [this] {
        if (auto then = std::exchange(_afterPreview, {})) then();
    });
    column->addWidget(_previewBox, 0, Qt::AlignLeft);
    _showPreviewAt(1.0);

    _save = new QPushButton(s.save, this);
    _save->setObjectName(QStringLiteral("SaveResult"));
    connect(_save, &QPushButton::clicked, this, [this] { foundation::spawn(save()); });
    column->addWidget(_save);
    column->addStretch(1);
    _rebuildActions();
    _refresh();
}

void ResultContact::setCallAction(CallAction callAction) {
    if (!callAction.data || callAction == _callAction) return;
    _callAction = std::move(callAction);
    // What the agent chose stays; an action no longer offered is no longer open.
    if (_expanded >= int(_callAction.data->callActions.size())) _expanded = -1;
    _rebuildActions();
    _refresh();
}

void ResultContact::retranslate() {
    _save->setText(ModuleLocalization::of(this).save);
    _rebuildActions();  // the callback time's hint
    _refresh();
}

// The blocks of the call actions and the survey rows, drawn from the form's state.
void ResultContact::_rebuildActions() {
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
        if (i != _expanded) continue;
        for (const CallOption& option : action.options) {
            const qint64 id = option.idStatus;
            auto* row = new TapRow([this, id] { tapOption(id); });
            row->setObjectName(QStringLiteral("Option%1").arg(id));
            row->setFixedHeight(int(_scale.sy(50)));
            auto* line = new QHBoxLayout(row);
            auto* r = radio(
                id == _status, [this, id] { tapOptionRadio(id); }, row);
            r->setObjectName(QStringLiteral("OptionRadio%1").arg(id));
            line->addWidget(r);
            line->addWidget(new QLabel(option.name, row), 1);
            if (id == 4 && _status == 4) {
                auto* field = new QLineEdit(callbackTime(), row);
                field->setObjectName(QStringLiteral("CallbackTime"));
                field->setReadOnly(true);
                field->setPlaceholderText(ModuleLocalization::of(this).selectTime);
                field->setFixedSize(int(_scale.sx(180)), int(_scale.sy(30)));
                auto* pick = new TapRow([this] { _pickCallbackTime(); }, field);
                pick->setGeometry(0, 0, field->width(), field->height());
                line->addWidget(field);
            }
            _actions->addWidget(row);
        }
    }
    auto* survey = static_cast<QVBoxLayout*>(_surveyBox->layout());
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
    const bool shown = !_photo.isEmpty() && QFileInfo::exists(_photo);
    _previewBox->setVisible(shown);
    if (shown) {
        QPixmap pixmap(_photo);
        if (pixmap.isNull()) {
            _picture->setPixmap(QPixmap());
            _picture->setText(QStringLiteral("\u26A0"));
            _picture->setStyleSheet(QStringLiteral("color:%1;font-size:40px")
                                        .arg(QColor::fromRgba(looks::removeBadge).name()));
        } else {
            _picture->setStyleSheet(QString());
            const QSize side = _previewBox->size();
            const QPixmap filled =
                pixmap.scaled(side, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
            _picture->setPixmap(filled.copy(QRect(
                QPoint((filled.width() - side.width()) / 2, (filled.height() - side.height()) / 2),
                side)));
        }
    }
    auto* opacity = _save;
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

bool ResultContact::surveyShown() const {
    return _status != -1 && _status != 4 && _status != 5 && _status != 8;
}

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

namespace {

// One choice of the photo sheet: a grey disc with a white drawn icon, its label below.
class SourceButton : public QAbstractButton {
  public:
    SourceButton(bool camera, const QString& label, QWidget* parent)
        : QAbstractButton(parent), _camera(camera) {
        setText(label);
        setCursor(Qt::PointingHandCursor);
        setFixedSize(88, 92);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF disc((width() - 60) / 2.0, 4, 60, 60);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(isDown() ? user_interface::colors::grey600
                                             : user_interface::colors::grey500));
        p.drawEllipse(disc);
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        const QPointF c = disc.center();
        if (_camera) {
            drawCamera(p, c, 1.0);
        } else {
            p.drawRoundedRect(QRectF(c.x() - 14, c.y() - 11, 28, 22), 3, 3);
            QPainterPath hills;
            hills.moveTo(c.x() - 12, c.y() + 9);
            hills.lineTo(c.x() - 4, c.y());
            hills.lineTo(c.x() + 2, c.y() + 6);
            hills.lineTo(c.x() + 6, c.y() + 2);
            hills.lineTo(c.x() + 12, c.y() + 9);
            p.drawPath(hills);
            p.drawEllipse(QPointF(c.x() + 6, c.y() - 5), 2.5, 2.5);
        }
        p.setPen(QColor::fromRgba(user_interface::colors::sourceLabel));
        p.drawText(QRectF(0, disc.bottom() + 4, width(), height() - disc.bottom() - 4),
                   Qt::AlignHCenter | Qt::AlignTop, text());
    }

  private:
    bool _camera;
};

}  // namespace

void ResultContact::_chooseSource() {
    const auto& s = ModuleLocalization::of(this);
    const QPointer<ResultContact> self(this);
    auto body = [self, title = s.chooseImage, camera = s.cameraSource,
                 picture = s.pictureSource](QWidget* parent) -> QWidget* {
        auto* sheet = new QWidget(parent);
        sheet->setObjectName(QStringLiteral("PhotoSourceSheet"));
        auto* column = new QVBoxLayout(sheet);
        auto* heading = bold(title, sheet);
        heading->setAlignment(Qt::AlignCenter);
        column->addWidget(heading);
        auto* row = new QHBoxLayout;
        row->addStretch(1);
        auto* cameraButton = new SourceButton(true, camera, sheet);
        cameraButton->setObjectName(QStringLiteral("CameraSource"));
        auto* pictureButton = new SourceButton(false, picture, sheet);
        pictureButton->setObjectName(QStringLiteral("PictureSource"));
        row->addWidget(cameraButton);
        row->addSpacing(40);
        row->addWidget(pictureButton);
        row->addStretch(1);
        column->addLayout(row);
        QObject::connect(cameraButton, &QAbstractButton::clicked, sheet, [self, sheet] {
            user_interface::InputSheets::closeSheetOf(sheet);
            if (self) user_interface::InputSheets::camera(self, self->_scale);
        });
        QObject::connect(pictureButton, &QAbstractButton::clicked, sheet, [self, sheet] {
            user_interface::InputSheets::closeSheetOf(sheet);
            // The picker runs its own loop: leave the closing sheet's click first.
            QTimer::singleShot(0, self, [self] {
                const QString path = user_interface::PictureDialog::chooseOne(self);
                if (self && !path.isEmpty()) foundation::spawn(self->attachPhoto(path));
            });
        });
        return sheet;
    };
    user_interface::MyBottomSheet::showContent(this, body, _scale, QStringLiteral("photoSource"));
}

void ResultContact::_showPreviewAt(double value) {
    _previewValue = value;
    const QSize full = _previewBox->size();
    const int w = qMax(1, qRound(full.width() * value));
    const int h = qMax(1, qRound(full.height() * value));
    _preview->setGeometry((full.width() - w) / 2, (full.height() - h) / 2, w, h);
    _picture->setGeometry(_preview->rect());
    _editBadge->adjustSize();
    _editBadge->move(w - _editBadge->width() - 2, 2);
    _removeBadge->adjustSize();
    _removeBadge->move(2, 2);
    _previewOpacity->setOpacity(value);
    _previewOpacity->setEnabled(value < 1.0);
}

void ResultContact::_runPreview(double from, std::function<void()> then, bool backward) {
    _previewAnimation->stop();
    _afterPreview = std::move(then);
    _previewAnimation->setStartValue(from);
    _previewAnimation->setEndValue(backward ? 0.0 : 1.0);
    _previewAnimation->start();
}

QCoro::Task<> ResultContact::attachPhoto(QString path) {
    _dropEdited();
    _photo = std::move(path);
    _refresh();
    _runPreview(0.0);
    co_return;
}

void ResultContact::_dropEdited() { _edited.reset(); }  // the copy's file goes with it

QCoro::Task<> ResultContact::editPhoto() {
    QFile file(_photo);
    if (!file.open(QIODevice::ReadOnly)) co_return;
    const QByteArray bytes = file.readAll();
    const QPointer<ResultContact> self(this);
    const auto edited = co_await user_interface::ImageEditorPage::edit(this, bytes);
    if (!self) co_return;
    if (!edited) {
        _runPreview(_previewValue);
        co_return;
    }
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(dir);
    auto copy = std::make_unique<QTemporaryFile>(dir + QStringLiteral("/edited_image_XXXXXX.png"));
    if (!copy->open() || copy->write(*edited) != edited->size() || !copy->flush()) {
        MyToast::show(ModuleLocalization::of(this).cannotSaveEditedImage, MyToastType::fail);
        co_return;
    }
    copy->close();
    _photo = copy->fileName();
    _edited = std::move(copy);  // the earlier edited copy is removed
    _refresh();
    _runPreview(0.0);
}

void ResultContact::removePhoto() {
    if (_photo.isEmpty()) return;
    // The preview shrinks away first; a photo attached meanwhile stops the detaching.
    _runPreview(
        _previewValue,
        [this] {
            _dropEdited();
            _photo.clear();
            _refresh();
            _showPreviewAt(1.0);
        },
        true);
}

QCoro::Task<> ResultContact::save() {
    if (_sending) co_return;
    const QPointer<ResultContact> self(this);
    const bool online = co_await onlineOrTold(this);
    if (!self || !online || _sending) co_return;
    auto* saved = foundation::Scope::of(this).findOrBuild<SaveCallIdBloc>();
    const auto parent = saved ? saved->lastCallId(_idCampaignPhonestock) : std::nullopt;
    if (_status == 0 && parent) {
        _submit(parent);
    } else if (_status == 1 && _photo.isEmpty()) {
        MyToast::show(ModuleLocalization::of(this).pleaseUpdateImage, MyToastType::fail);
    } else if (_status != -1) {
        _submit(std::nullopt);
    }
}

void ResultContact::_submit(std::optional<qint64> idParent) {
    auto* actions = foundation::Scope::of(this).findOrBuild<CallActionBloc>();
    if (!actions) return;
    if (!_listening) {
        actions->listen(this, [this](const CallActionState& s) { _onSubmission(s); });
        _listening = true;
    }
    CallResultEntry entry;
    entry.note = note();
    entry.photoPath = _photo;
    entry.idAnswerSurvey = _survey;
    entry.idCampaignPhonestock = _idCampaignPhonestock;
    entry.idStatus = _status;
    if (_status == 4 && _callback)
        entry.callbackTime = _callback->toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    _sending = true;
    _request = actions->nextRequest();
    _dialog = std::make_unique<ProcessingDialog>(this);
    SubmitCallResult event{_request, std::move(entry), idParent};
    actions->add(std::move(event));
}

void ResultContact::_onSubmission(const CallActionState& state) {
    if (!_sending) return;
    using Phase = CallResultSubmission::Phase;
    const auto& sub = state.submission;
    const bool ours = sub && sub->request == _request;
    // A state without this form's request is another fetch's, unless the holder was
    // emptied (a sign-out): then no answer will come.
    if (!ours && !state.is(CallActionState::Kind::CallActionInitial)) return;
    if (ours && sub->phase == Phase::Sending) return;
    _sending = false;
    _request = 0;
    _dialog.reset();
    if (!ours) return;
    const auto& s = ModuleLocalization::of(this);
    if (sub->phase == Phase::Failed || !sub->answer) {
        MyToast::show(s.resultNotSent, MyToastType::fail);  // the form keeps its entries
        return;
    }
    if (!sub->answer->success) {
        MyToast::show(sub->answer->message, MyToastType::fail);
        return;
    }
    MyToast::show(sub->answer->message, MyToastType::success);
    foundation::Navigator::closeRouteOf(this, QVariant::fromValue(_idCampaign));
}

}  // namespace dashboard

#include "moc_result_contact.cpp"
