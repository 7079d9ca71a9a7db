/*
 * Turns a flat list of calls into day-header, call and placeholder rows, paints them, and reports
 * clicks on them. showCalls compares the given calls with those the model already holds and either
 * appends the new ones or replaces all rows; both ways build rows through appendRows, so headers
 * follow one rule. The delegate measures and paints each row by its kind, and the view borrows the
 * delegate's header painting and height to pin the top row's day. Painting and hit testing share
 * callButtonRect, so the button drawn is the button clicked. Until setCallLog has been called, the
 * view pins no header and emits no signal.
 */
#include "calling/presentation/widgets/lists/call_log_rows.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>

#include "calling/utils/hide_phone.h"
#include "core/utils/string_extension.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/style/style.h"

namespace calling {

namespace colors = user_interface::colors;

namespace {

// The day is taken in local time, so a call's header follows the machine's time zone, like the
// HH:mm painted in its row.
QDate dayOf(const MyCall& c) { return QDateTime::fromSecsSinceEpoch(c.callDate).date(); }

// Scaled icons are kept in the application-wide pixmap cache, so repaints while scrolling need not
// load and scale again. The size is part of the key because one path is drawn at several sizes.
QPixmap icon(const QString& path, int size) {
    const QString key = path + QString::number(size);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    pm = QPixmap(path).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pm);
    return pm;
}

// Minutes are not carried into hours: 65 seconds give "01:05", 3600 give "60:00". Two digits are a
// minimum width, so 6000 seconds give "100:00".
QString durationText(qint64 seconds) {
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Appends the rows of `calls` from `from` up to `to`; `last` is the day of the call before.
void appendRows(const QList<MyCall>& calls, qsizetype from, qsizetype to, QDate last,
                QList<CallLogRow>& rows) {
    // A header is added wherever the day differs from the call before, so `calls` must keep each
    // day's calls together. Days 5, 5, 4 give header, call, call, header, call: five rows. An
    // invalid `last` forces a header above the first call.
    for (qsizetype i = from; i < to; ++i) {
        const QDate day = dayOf(calls[i]);
        if (!last.isValid() || day != last)
            rows.append({CallLogRow::Kind::dayHeader, day, calls[i]});
        rows.append({CallLogRow::Kind::call, day, calls[i]});
        last = day;
    }
}

// One fixed key is enough because at most one placeholder row is held; showCalls removes the row
// by this key.
const QString kLoadingKey = QStringLiteral("loading");

}  // namespace

// --- rows ----------------------------------------------------------------------

QString CallLogRow::key() const {
    // A header carries the same call as the row under it, so the "day:" prefix is what keeps their
    // two keys apart.
    switch (kind) {
        case Kind::call:
            return call.rowKey();
        case Kind::dayHeader:
            return u"day:"_qs + call.rowKey();
        case Kind::loading:
            break;
    }
    return kLoadingKey;
}

CallLogModel* makeCallLogModel(QObject* parent) {
    return new CallLogModel([](const CallLogRow& row) { return row.key(); },
                            [](const CallLogRow& row, int role) -> QVariant {
                                if (role == Qt::DisplayRole && row.kind == CallLogRow::Kind::call)
                                    return row.call.otherName();
                                return {};
                            },
                            parent);
}

QList<CallLogRow> callLogRows(const QList<MyCall>& calls, bool loadingRow) {
    QList<CallLogRow> rows;
    // The extra 32 is room for headers and the placeholder, not a limit; the list grows past it if
    // needed.
    rows.reserve(calls.size() + 32);
    appendRows(calls, 0, calls.size(), QDate(), rows);
    if (loadingRow) rows.append({CallLogRow::Kind::loading, {}, {}});
    return rows;
}

QList<MyCall> callsIn(const CallLogModel& model) {
    QList<MyCall> calls;
    calls.reserve(model.size());
    // Header rows hold a call too, so without the test on the kind the first call of each day
    // would be returned twice.
    for (const CallLogRow& row : model.items())
        if (row.kind == CallLogRow::Kind::call) calls.append(row.call);
    return calls;
}

// Works in steps when `most` is not negative: call it again with the same list until it returns 0.
// The calls already shown are read back from the model's rows, so no separate count has to be kept
// in step.
qsizetype showCalls(CallLogModel& model, const QList<MyCall>& calls, bool loadingRow,
                    qsizetype most) {
    // What the model shows: its calls, the first and the last one.
    qsizetype held = 0;
    // Both point into the model's rows, so they may be read only before the model is changed
    // below.
    const MyCall* first = nullptr;
    const MyCall* last = nullptr;
    for (const CallLogRow& row : model.items()) {
        if (row.kind != CallLogRow::Kind::call) continue;
        if (!first) first = &row.call;
        last = &row.call;
        ++held;
    }
    const bool shownLoading =
        !model.items().isEmpty() && model.items().back().kind == CallLogRow::Kind::loading;
    // The list continues the shown one when its first call and the call at the last held position
    // are the same as before. With 50 held, calls[0] and calls[49] are compared. A shorter list,
    // or one with a new call in front, fails the test and is listed anew. `held > 0` must come
    // first: it guards both pointers and the index held - 1.
    const bool continues =
        held > 0 && calls.size() >= held && calls.first() == *first && calls[held - 1] == *last;
    // The calls this step shows; the others wait for a later one.
    const qsizetype upTo =
        most < 0 ? calls.size() : std::min(calls.size(), (continues ? held : 0) + most);
    // With 50 held, 100 given and `most` 20, upTo is 70, so this is false and 30 is returned. If
    // the list starts over, counting begins at 0 and upTo is 20.
    const bool whole = upTo == calls.size();
    if (!continues) {
        QList<CallLogRow> rows;
        rows.reserve(upTo + 32);
        appendRows(calls, 0, upTo, QDate(), rows);
        if (loadingRow && whole) rows.append({CallLogRow::Kind::loading, {}, {}});
        model.setItems(std::move(rows));
        return calls.size() - upTo;
    }
    const bool withLoading = loadingRow && whole;
    // Nothing to add and the placeholder already as wanted: leave the model untouched.
    if (upTo == held && withLoading == shownLoading) return calls.size() - upTo;
    // Drop the placeholder row, append the new calls, add it again if asked.
    if (shownLoading) model.remove(kLoadingKey);
    if (upTo > held) {
        QList<CallLogRow> added;
        // In the worst case each new call falls on its own day and brings a header, hence two rows
        // per call.
        added.reserve(2 * (upTo - held));
        // Passing the day of the last held call keeps a page that goes on within that day from
        // repeating its header.
        appendRows(calls, held, upTo, dayOf(calls[held - 1]), added);
        model.append(added);
    }
    // Appended after the new calls, since shownLoading above looks for the placeholder in the last
    // row.
    if (withLoading) model.append({CallLogRow{CallLogRow::Kind::loading, {}, {}}});
    return calls.size() - upTo;
}

QString callDayLabel(const QDate& day, user_interface::Language language, const QDate& today) {
    const auto& t = user_interface::UserInterfaceStrings::forLanguage(language);
    if (day == today) return t.today;
    if (day == today.addDays(-1)) return t.yesterday;
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// --- delegate ------------------------------------------------------------------

CallLogDelegate::CallLogDelegate(user_interface::Scale scale, QObject* parent)
    : RecordRowDelegate(std::move(scale), parent) {}

// The lower bounds keep the text readable on small scales: at half scale 30 becomes 15, and 24 is
// used. The view pins its band at this same height.
int CallLogDelegate::headerHeight() const { return std::max(24, _sy(30)); }
int CallLogDelegate::callHeight() const { return std::max(52, _sy(64)); }

int CallLogDelegate::_recordHeight(const CallLogRow& row) const {
    return row.kind == CallLogRow::Kind::dayHeader ? headerHeight() : callHeight();
}

// Expects the row's full rectangle, in the coordinates the caller paints or tests in. Unscaled, a
// row 400 wide and 64 high at 0,0 has right() 399, so the button is 36 square at x 351, y 13.
QRect CallLogDelegate::callButtonRect(const QRect& row) const {
    const int size = std::max(28, _sx(36));
    return {row.right() - size - _sx(12), row.center().y() - size / 2, size, size};
}

// Any type but OUT and LOCAL_OUT counts as incoming here, and any status but ANSWERED and BUSY
// takes the last branch.
QString CallLogDelegate::iconOf(const MyCall& call) {
    const QString& status = call.statusInfo.status;
    const QString& type = call.typeInfo.callType;
    const bool out = type == QLatin1String("OUT") || type == QLatin1String("LOCAL_OUT");
    QString name;
    if (status == QLatin1String("ANSWERED"))
        name = out ? u"call_out.png"_qs : u"call_in.png"_qs;
    else if (status == QLatin1String("BUSY"))
        name = out ? u"call_rejected.png"_qs : u"missed_call.png"_qs;
    else
        name = out ? u"call_cancel.png"_qs : u"missed_call.png"_qs;
    return u":/assets/icons/"_qs + name;
}

QString CallLogDelegate::outcomeLabel(const MyCall& call, user_interface::Language language) {
    const auto& t = ModuleLocalization::forLanguage(language);
    const QString& status = call.statusInfo.status;
    const QString& type = call.typeInfo.callType;
    if (status == QLatin1String("ANSWERED")) {
        if (type == QLatin1String("OUT")) return t.outgoingCall;
        if (type == QLatin1String("IN")) return t.incomingCall;
        if (type == QLatin1String("LOCAL_IN")) return t.incomingInternalCall;
        return t.outgoingInternalCall;
    }
    if (status == QLatin1String("BUSY")) {
        if (type == QLatin1String("OUT")) return t.rejectedCall;
        if (type == QLatin1String("IN")) return t.missedCall;
        if (type == QLatin1String("LOCAL_IN")) return t.missedInternalCall;
        return t.rejectedInternalCall;
    }
    if (type == QLatin1String("OUT")) return t.canceledCall;
    if (type == QLatin1String("LOCAL_OUT")) return t.canceledInternalCall;
    if (type == QLatin1String("LOCAL_IN")) return t.missedInternalCall;
    return t.missedCall;
}

QString CallLogDelegate::titleOf(const MyCall& call) const {
    // A nameless party's number is masked in the title whatever the agent's switch
    // says (the line under it follows the switch); long titles are cut at 14.
    const QString& name = call.otherName();
    if (!name.isEmpty()) return core::StringExtension::collapse(name);
    // The switch is turned on in a copy, so _hide keeps the agent's setting for subtitleOf.
    auth::HidePhoneNumberOptions always = _hide;
    always.enable = true;
    return core::StringExtension::collapse(hidePhone(call.otherNumber(), always));
}

QString CallLogDelegate::subtitleOf(const MyCall& call) const {
    QString number = hidePhone(call.otherNumber(), _hide);
    if (number.isEmpty()) number = ModuleLocalization::forLanguage(_language).unknownNumber;
    return outcomeLabel(call, _language) + user_interface::symbols::partSeparator() + number;
}

// Leaves its pen and font set on the painter, so a caller that paints on must save and restore
// around it, as _paintRow does.
void CallLogDelegate::paintHeader(QPainter* p, const QRect& rect, const QDate& day) const {
    p->fillRect(rect, QColor::fromRgba(colors::listHeaderBand));
    p->setPen(QColor::fromRgba(colors::muted));
    p->setFont(user_interface::interFont(std::max(11, _sy(13)), 600));
    p->drawText(rect.adjusted(_sx(16), 0, -_sx(16), 0), Qt::AlignVCenter | Qt::AlignLeft,
                callDayLabel(day, _language));
}

void CallLogDelegate::_paintPlaceholder(QPainter* p, const QRect& r, const QRect& iconRect,
                                        int textLeft) const {
    // Two pale bars where a call's texts would be.
    p->setOpacity(0.35);
    // The lowered opacity is for the icon alone and is reset before the bars.
    p->drawPixmap(iconRect, icon(QStringLiteral(":/assets/icons/call.png"), iconRect.width()));
    p->setOpacity(1);
    p->setPen(Qt::NoPen);
    p->setBrush(QColor::fromRgba(colors::placeholderBar));
    // The bars take 60% and 40% of the text width, centred near the thirds of the row: with w 300
    // and a row 64 high they are 180 and 120 wide, at 16 and 37 from the top.
    const int w = r.right() - textLeft - _sx(16);
    p->drawRoundedRect(QRect(textLeft, r.top() + r.height() / 3 - 5, w * 6 / 10, 10), 5, 5);
    p->drawRoundedRect(QRect(textLeft, r.top() + 2 * r.height() / 3 - 5, w * 4 / 10, 10), 5, 5);
}

void CallLogDelegate::_paintRow(QPainter* p, const QStyleOptionViewItem& option,
                                const CallLogRow& row, const QModelIndex&) const {
    const QRect r = option.rect;
    // Each early return below needs its own restore to match this save.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    if (row.kind == CallLogRow::Kind::dayHeader) {
        paintHeader(p, r, row.day);
        p->restore();
        return;
    }
    p->fillRect(r, QColor::fromRgba((option.state & QStyle::State_MouseOver) ? colors::grey50
                                                                             : colors::white));
    const int iconSize = std::max(22, _sx(28));
    const QRect iconRect(r.left() + _sx(16), r.center().y() - iconSize / 2, iconSize, iconSize);
    const int textLeft = iconRect.right() + _sx(14);
    if (row.kind == CallLogRow::Kind::loading) {
        _paintPlaceholder(p, r, iconRect, textLeft);
        p->restore();
        return;
    }
    const MyCall& call = row.call;
    const QRect button = callButtonRect(r);
    p->drawPixmap(iconRect, icon(iconOf(call), iconSize));

    const QDateTime when = QDateTime::fromSecsSinceEpoch(call.callDate);
    QString right = when.toString(QStringLiteral("HH:mm"));
    // A call with no talk time shows its time of day alone; one of 65 seconds shows "14:05
    // 01:05".
    if (call.time.duration > 0) right += u"  "_qs + durationText(call.time.duration);
    const QFont small = user_interface::interFont(std::max(11, _sy(12)));
    const int rightWidth = QFontMetrics(small).horizontalAdvance(right) + _sx(8);
    // Laid out from the right: the button, the time, then the texts get what is left. With the
    // button at 351 and rightWidth 70, unscaled, the texts end at 273. The width is measured in
    // the font the time is drawn in.
    const int textRight = button.left() - rightWidth - _sx(8);

    // Covers BUSY as well: an incoming call with any status but ANSWERED gets a red title.
    const bool missed = call.isIncoming() && call.statusInfo.status != QLatin1String("ANSWERED");
    const QFont bold = user_interface::interFont(std::max(12, _sy(15)), 600);
    p->setFont(bold);
    p->setPen(QColor::fromRgba(missed ? colors::failRed : colors::ink));
    // The title sits at the bottom of the upper half and the subtitle at the top of the lower
    // half, so the two lines stay together around the middle at any row height.
    const QRect titleRect(textLeft, r.top() + _sy(10), textRight - textLeft,
                          r.height() / 2 - _sy(10));
    p->drawText(titleRect, Qt::AlignLeft | Qt::AlignBottom,
                QFontMetrics(bold).elidedText(titleOf(call), Qt::ElideRight, titleRect.width()));
    p->setFont(small);
    p->setPen(QColor::fromRgba(colors::muted));
    const QRect subRect(textLeft, r.center().y() + _sy(2), textRight - textLeft,
                        r.height() / 2 - _sy(10));
    p->drawText(subRect, Qt::AlignLeft | Qt::AlignTop,
                QFontMetrics(small).elidedText(subtitleOf(call), Qt::ElideRight, subRect.width()));
    p->drawText(QRect(textRight, r.top(), rightWidth, r.height()),
                Qt::AlignRight | Qt::AlignVCenter, right);
    // The margin of 4 on each side takes 8 off the width, the size asked of icon(), so the pixmap
    // is not stretched.
    p->drawPixmap(button.adjusted(4, 4, -4, -4),
                  icon(QStringLiteral(":/assets/icons/call.png"), button.width() - 8));
    p->setPen(QColor::fromRgba(colors::grey200));
    p->drawLine(textLeft, r.bottom(), r.right(), r.bottom());
    p->restore();
}

// --- view ----------------------------------------------------------------------

CallLogView::CallLogView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("CallLogView"));
    // Headers and calls differ in height, so the view must ask for each row's size.
    setUniformItemSizes(false);
    // A long log is laid out a batch at a time on the event loop, not in one turn.
    setLayoutMode(QListView::Batched);
    setBatchSize(500);
    // Scrolling by pixels lets the next header push the pinned one up gradually rather than a row
    // at a time.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    // The delegate tints the row under the pointer, which needs mouse moves reported with no
    // button held.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
}

// The view takes ownership of neither object, so both must outlive its use of them. The typed
// pointers are kept for row access and the delegate's own geometry.
void CallLogView::setCallLog(CallLogModel* model, CallLogDelegate* delegate) {
    _model = model;
    _delegate = delegate;
    setModel(model);
    setItemDelegate(delegate);
}

void CallLogView::paintEvent(QPaintEvent* event) {
    // The rows come first, so that the pinned header lies over them.
    QListView::paintEvent(event);
    if (!_model || !_delegate || _model->size() == 0) return;
    const QModelIndex top = indexAt(QPoint(1, 1));
    if (!top.isValid()) return;
    // The placeholder row has no day, so nothing is pinned while it is the top row.
    const QDate day = _model->at(top.row()).day;
    if (!day.isValid()) return;
    // The pinned header of the top row's day, pushed up by the next day's header.
    const int h = _delegate->headerHeight();
    int y = 0;
    // A header starting below the top row's visible part is h high, so it must cover y = h and one
    // probe finds it. With h 30 and that header's top at 12, y is -18 and the pinned band ends
    // just where the next one begins.
    const QModelIndex below = indexAt(QPoint(1, h));
    if (below.isValid() && below.row() != top.row() &&
        _model->at(below.row()).kind == CallLogRow::Kind::dayHeader)
        y = std::min(0, visualRect(below).top() - h);
    QPainter p(viewport());
    _delegate->paintHeader(&p, QRect(0, y, viewport()->width(), h), day);
}

// With a header of 30 and dy 40, the old copy lands on 40 to 69, and the area updated is 0 to 69.
void CallLogView::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // The view moves what it painted by dy and paints only the band it bared: the pinned
    // header moves with it. Paint the header's band again, and where its copy was moved.
    if (_delegate && dy != 0)
        viewport()->update(
            QRect(0, 0, viewport()->width(), _delegate->headerHeight() + std::abs(dy)));
}

void CallLogView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (!_model || event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid() || _model->at(index.row()).kind != CallLogRow::Kind::call) return;
    // A copy, so that the reference passed to the slots stays valid even if one of them relists
    // the model.
    const MyCall call = _model->at(index.row()).call;
    // A click emits one signal or the other, never both; with no delegate there is no button to
    // hit and the call is opened.
    if (_delegate &&
        _delegate->callButtonRect(visualRect(index)).contains(event->position().toPoint()))
        Q_EMIT callBackRequested(call);
    else
        Q_EMIT callOpened(call);
}

}  // namespace calling

#include "moc_call_log_rows.cpp"
