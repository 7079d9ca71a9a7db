/*
 * Builds the call-result form from top to bottom and takes renewed call actions or another
 * language into it, with a few drawing helpers beside. The constructor runs _build, which wires
 * the widgets to the methods that change the form; the coroutines editPhoto and save are started
 * through spawn, as a signal handler cannot wait for them. Construction, setCallAction and
 * retranslate all end with _rebuildActions followed by _refresh, so a change to the members or the
 * language has to go through both.
 */
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact.h"

#include <QFrame>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryFile>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include "dashboard/presentation/screens/routes/dashboard_routes/customer_list/contact_actions.h"
#include "dashboard/presentation/screens/routes/dashboard_routes/customer_view/result_contact_parts.h"
#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "foundation/async/spawn.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/utils/bottom_sheet/input_sheets.h"

namespace dashboard {

namespace looks = style::contacts;

namespace result_contact_parts {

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

}  // namespace result_contact_parts

using result_contact_parts::bold;
using result_contact_parts::drawCamera;
using result_contact_parts::Tappable;
using result_contact_parts::TapRow;

namespace {

// A Plain frame line is drawn in the foreground colour, so the style sheet's `color` is what tints
// it.
QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Plain);
    line->setStyleSheet(QStringLiteral("color:%1").arg(QColor::fromRgba(looks::divider).name()));
    return line;
}

// Dividing by 32 leaves room around the 28 units of the body. At side 22 `k` is 0.6875 and the
// centre (11, 12), so the strokes run from about 1.4 to 20.6 across and 3.8 to 19.6 down, inside
// the pixmap.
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

// Defined here, where QTemporaryFile and ProcessingDialog are complete types. The header only
// declares them, and the unique_ptr members could not delete them from there.
ResultContact::~ResultContact() = default;

// Installs the layout and makes the connections, so it runs once per form. _rebuildActions and
// _refresh come last, when the widget pointers have been set.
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
    // Room for five lines whatever the font, plus 12 pixels: a line spacing of 16 gives a height
    // of 92.
    _note->setFixedHeight(QFontMetrics(_note->font()).lineSpacing() * 5 + 12);
    noteRow->addWidget(_note, 1);
    _noteButton = new QToolButton(this);
    noteRow->addWidget(_noteButton, 0, Qt::AlignTop);
    column->addLayout(noteRow);
    connect(_note, &QPlainTextEdit::textChanged, this, [this] { _refresh(); });
    // One button does two jobs: with a note it clears it, without one it opens dictation. Clearing
    // returns early, so one click never does both.
    connect(_noteButton, &QToolButton::clicked, this, [this] {
        if (!note().isEmpty()) {
            _note->clear();
            return;
        }
        // The words may come after the form is gone, hence the guarded pointer. The note is read
        // again at that moment, so text typed meanwhile is kept and the dictated words go after
        // it.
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
    // The picture and both badges are children of `_preview`, so the opacity effect set on it
    // below fades them together.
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
    // A disabled effect is bypassed, so the preview is painted directly until something enables
    // it.
    _previewOpacity->setEnabled(false);
    _preview->setGraphicsEffect(_previewOpacity);
    _previewAnimation = new QVariantAnimation(this);
    _previewAnimation->setDuration(1000);
    _previewAnimation->setEasingCurve(QEasingCurve::InOutCubic);
    connect(_previewAnimation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& v) { _showPreviewAt(v.toDouble()); });
    connect(_previewAnimation, &QVariantAnimation::finished, this, [this] {
        // The follow-up is taken out of `_afterPreview` before it is called. It thus runs once,
        // and if it starts another preview with a follow-up of its own, that one is not wiped
        // afterwards.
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

// Actions without data, or equal to the present ones, leave the form untouched and spare a
// rebuild. The open block is known by its index alone: with 3 open and a new list of three actions
// (0 to 2) it becomes -1, while 2 would stay open. That is settled before _rebuildActions runs.
void ResultContact::setCallAction(CallAction callAction) {
    if (!callAction.data || callAction == _callAction) return;
    _callAction = std::move(callAction);
    // What the agent chose stays; an action no longer offered is no longer open.
    if (_expanded >= int(_callAction.data->callActions.size())) _expanded = -1;
    _rebuildActions();
    _refresh();
}

void ResultContact::retranslate() {
    // The button is made once in _build and not replaced, so its text is set here by hand.
    _save->setText(ModuleLocalization::of(this).save);
    _rebuildActions();  // the callback time's hint
    _refresh();
}

}  // namespace dashboard
