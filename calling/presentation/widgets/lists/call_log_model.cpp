/*
 * Turns a list of calls into rows, paints them and reports clicks on them. The model flattens the
 * calls into day headers, call rows and an optional loading row at the end, where a row refers to
 * its call by index. The delegate asks the model for a row's kind and draws it accordingly; its
 * button rectangle and header painting are shared with the view, so clicks match the picture and
 * the pinned header looks like the ones in the list. The view needs setCallLog before it can pin a
 * header or report a click.
 */
#include "calling/presentation/widgets/lists/call_log_model.h"

#include <QDateTime>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>

#include "calling/utils/hide_phone.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/fonts.h"

namespace calling {

namespace {

// The day is taken in the local time zone, so a call near midnight falls under the date the user's
// clock showed.
QDate dayOf(const MyCall& c) { return QDateTime::fromSecsSinceEpoch(c.callDate).date(); }

bool vi(user_interface::Language l) { return l == user_interface::Language::vi; }

QPixmap icon(const QString& path, int size) {
    // The size is part of the key because one image is used at several sizes. Painting asks for
    // the icon on every row, and the cache saves loading and scaling it again.
    const QString key = path + QString::number(size);
    QPixmap pm;
    if (QPixmapCache::find(key, &pm)) return pm;
    pm = QPixmap(path).scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPixmapCache::insert(key, pm);
    return pm;
}

// Minutes are not carried into hours: 75 seconds give "01:15" and 3725 give "62:05".
QString durationText(qint64 seconds) {
    return QStringLiteral("%1:%2")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

// --- model ---------------------------------------------------------------------

void CallLogModel::_appendRows(qsizetype from, std::vector<Row>& rows) const {
    // Starting from the day of the call before `from` avoids a second header when a new page goes
    // on with the same day. If the last held call is of 5 May and the new ones are of 5 and 4 May,
    // the added rows are call, header, call. The calls must come grouped by day, since a day is
    // compared with the one just before it.
    QDate last = from > 0 ? dayOf(_calls[from - 1]) : QDate();
    for (qsizetype i = from; i < _calls.size(); ++i) {
        const QDate day = dayOf(_calls[i]);
        // A header row keeps the index of the first call of its day.
        if (i == 0 || day != last) rows.push_back({DayHeader, int(i), day});
        rows.push_back({Call, int(i), day});
        last = day;
    }
}

void CallLogModel::setCalls(const QList<MyCall>& calls, bool loadingRow) {
    const qsizetype held = _calls.size();
    // A longer list counts as the old one continued when the first and last held calls are still
    // in their places: with 20 held, indexes 0 and 19 are compared. The size is tested before
    // first() and the index are used, so an empty or shorter list goes to the reset below.
    const bool continues = held > 0 && calls.size() >= held && calls.first() == _calls.first() &&
                           calls[held - 1] == _calls[held - 1];
    if (continues && calls.size() == held && loadingRow == _loadingRow) return;
    if (continues) {
        // Drop the loading row, append the new calls, add it again if asked.
        if (_loadingRow) {
            // The loading row is the last one whenever it exists, so it has to go before calls are
            // added behind the others. _loadingRow must change together with _rows, or a later
            // call would remove a real row here.
            beginRemoveRows({}, int(_rows.size()) - 1, int(_rows.size()) - 1);
            _rows.pop_back();
            _loadingRow = false;
            endRemoveRows();
        }
        if (calls.size() > held) {
            std::vector<Row> added;
            // _appendRows reads _calls, so the list is replaced first. Existing rows keep their
            // indexes because the new calls stand behind the held ones. The rows are built apart
            // since beginInsertRows needs their number in advance: 3 rows added to 23 are
            // announced as 23 to 25.
            _calls = calls;
            _appendRows(held, added);
            beginInsertRows({}, int(_rows.size()), int(_rows.size() + added.size()) - 1);
            _rows.insert(_rows.end(), added.begin(), added.end());
            endInsertRows();
        }
        if (loadingRow) {
            beginInsertRows({}, int(_rows.size()), int(_rows.size()));
            _rows.push_back({Loading, -1, {}});
            _loadingRow = true;
            endInsertRows();
        }
        return;
    }
    // A different list is rebuilt from nothing, which also invalidates the indexes the view holds.
    beginResetModel();
    _calls = calls;
    _rows.clear();
    _rows.reserve(std::size_t(calls.size()) + 32);
    _appendRows(0, _rows);
    _loadingRow = loadingRow;
    if (loadingRow) _rows.push_back({Loading, -1, {}});
    endResetModel();
}

int CallLogModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : int(_rows.size());
}

QVariant CallLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= int(_rows.size())) return {};
    const Row& r = _rows[std::size_t(index.row())];
    switch (role) {
        case KindRole:
            return int(r.kind);
        case DayRole:
            return r.day;
        case CallIndexRole:
            // For a header this is the first call of its day, and for the loading row it is -1.
            return r.call;
        case Qt::DisplayRole:
            if (r.kind == Call) return _calls[r.call].otherName();
            return {};
        default:
            return {};
    }
}

// Null for headers, the loading row and rows out of range. The pointer leads into the model's own
// list, so use it at once and do not keep it across setCalls.
const MyCall* CallLogModel::callAt(int row) const {
    if (row < 0 || row >= int(_rows.size())) return nullptr;
    const Row& r = _rows[std::size_t(row)];
    return r.kind == Call ? &_calls[r.call] : nullptr;
}

// The row is not checked here, unlike in callAt and dayAt; pass the row of a valid index.
CallLogModel::Kind CallLogModel::kindAt(int row) const { return _rows[std::size_t(row)].kind; }

// The loading row carries an invalid date, by which the view knows that there is no day to pin.
QDate CallLogModel::dayAt(int row) const {
    if (row < 0 || row >= int(_rows.size())) return {};
    return _rows[std::size_t(row)].day;
}

QString CallLogModel::dayLabel(const QDate& day, user_interface::Language language,
                               const QDate& today) {
    if (day == today) return vi(language) ? QStringLiteral("Hôm nay") : QStringLiteral("Today");
    if (day == today.addDays(-1))
        return vi(language) ? QStringLiteral("Hôm qua") : QStringLiteral("Yesterday");
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

// --- delegate ------------------------------------------------------------------

CallLogDelegate::CallLogDelegate(user_interface::Scale scale, QObject* parent)
    : QStyledItemDelegate(parent), _scale(std::move(scale)) {}

// A scale without the function leaves the design length as it is. The fraction is cut off, not
// rounded.
int CallLogDelegate::_x(double v) const { return int(_scale.sx ? _scale.sx(v) : v); }
int CallLogDelegate::_y(double v) const { return int(_scale.sy ? _scale.sy(v) : v); }
// The lower limits keep rows readable in small windows: at a scale of 0.5 a header would be 15
// pixels high and gets 24, a call row 32 and gets 52.
int CallLogDelegate::headerHeight() const { return std::max(24, _y(30)); }
int CallLogDelegate::callHeight() const { return std::max(52, _y(64)); }

QSize CallLogDelegate::sizeHint(const QStyleOptionViewItem& option,
                                const QModelIndex& index) const {
    const int kind = index.data(CallLogModel::KindRole).toInt();
    // The loading row takes the height of a call row, which it stands in for.
    const int h = kind == CallLogModel::DayHeader ? headerHeight() : callHeight();
    return {option.rect.width(), h};
}

// Used both to paint the button and to test clicks, so the two cannot drift apart. At scale 1, a
// row 400 wide and 64 high at the origin has right() 399 and centre 31, which puts the 36-pixel
// square at x = 399 - 36 - 12 = 351 and y = 31 - 18 = 13.
QRect CallLogDelegate::callButtonRect(const QRect& row) const {
    const int size = std::max(28, _x(36));
    return {row.right() - size - _x(12), row.center().y() - size / 2, size, size};
}

QString CallLogDelegate::iconOf(const MyCall& call) {
    const QString& status = call.statusInfo.status;
    const QString& type = call.typeInfo.callType;
    // Types other than these two take the icons of an incoming call.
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

// The same status reads differently by direction: BUSY is "Rejected call" for OUT but "Missed
// call" for IN. A status other than ANSWERED and BUSY reaches the last group, where outgoing calls
// count as canceled and incoming ones as missed.
QString CallLogDelegate::outcomeLabel(const MyCall& call, user_interface::Language language) {
    const bool v = vi(language);
    const QString& status = call.statusInfo.status;
    const QString& type = call.typeInfo.callType;
    const auto pick = [v](const char16_t* viText, const char16_t* enText) {
        return v ? QString::fromUtf16(viText) : QString::fromUtf16(enText);
    };
    if (status == QLatin1String("ANSWERED")) {
        if (type == QLatin1String("OUT")) return pick(u"Cuộc gọi đi", u"Outgoing call");
        if (type == QLatin1String("IN")) return pick(u"Cuộc gọi đến", u"Incoming call");
        if (type == QLatin1String("LOCAL_IN"))
            return pick(u"Cuộc gọi nội bộ đến", u"Incoming internal call");
        return pick(u"Cuộc gọi nội bộ đi", u"Outgoing internal call");
    }
    if (status == QLatin1String("BUSY")) {
        if (type == QLatin1String("OUT")) return pick(u"Cuộc gọi bị từ chối", u"Rejected call");
        if (type == QLatin1String("IN")) return pick(u"Cuộc gọi bị nhỡ", u"Missed call");
        if (type == QLatin1String("LOCAL_IN"))
            return pick(u"Cuộc gọi nội bộ bị nhỡ", u"Missed internal call");
        return pick(u"Cuộc gọi nội bộ bị từ chối", u"Rejected internal call");
    }
    if (type == QLatin1String("OUT")) return pick(u"Cuộc gọi bị hủy", u"Canceled call");
    if (type == QLatin1String("LOCAL_OUT"))
        return pick(u"Cuộc gọi nội bộ bị hủy", u"Canceled internal call");
    if (type == QLatin1String("LOCAL_IN"))
        return pick(u"Cuộc gọi nội bộ bị nhỡ", u"Missed internal call");
    return pick(u"Cuộc gọi bị nhỡ", u"Missed call");
}

// The number stands in for a missing name, and it passes through hidePhone first so that the
// masking options apply to the title as well.
QString CallLogDelegate::titleOf(const MyCall& call) const {
    const QString& name = call.otherName();
    return name.isEmpty() ? hidePhone(call.otherNumber(), _hide) : name;
}

QString CallLogDelegate::subtitleOf(const MyCall& call) const {
    QString number = hidePhone(call.otherNumber(), _hide);
    if (number.isEmpty()) number = vi(_language) ? u"Không rõ số"_qs : u"Unknown number"_qs;
    return outcomeLabel(call, _language) + u" · "_qs + number;
}

// Sets pen and font without restoring them, so the caller has to save the painter or be finished
// with it.
void CallLogDelegate::paintHeader(QPainter* p, const QRect& rect, const QDate& day) const {
    p->fillRect(rect, QColor(0xF6, 0xF6, 0xF6));
    p->setPen(QColor::fromRgba(user_interface::colors::muted));
    p->setFont(user_interface::interFont(std::max(11, _y(13)), 600));
    p->drawText(rect.adjusted(_x(16), 0, -_x(16), 0), Qt::AlignVCenter | Qt::AlignLeft,
                CallLogModel::dayLabel(day, _language));
}

void CallLogDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // The rows are read through the model's own methods, not through roles, so a proxy model in
    // between would leave the list blank.
    const auto* model = qobject_cast<const CallLogModel*>(index.model());
    if (!model) return;
    const QRect r = option.rect;
    // Each return below this point has to restore the painter, because the view uses the same one
    // for the next row.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const int kind = model->kindAt(index.row());
    if (kind == CallLogModel::DayHeader) {
        paintHeader(p, r, model->dayAt(index.row()));
        p->restore();
        return;
    }
    p->fillRect(
        r, (option.state & QStyle::State_MouseOver) ? QColor(0xFA, 0xFA, 0xFA) : QColor(Qt::white));
    const int iconSize = std::max(22, _x(28));
    const QRect iconRect(r.left() + _x(16), r.center().y() - iconSize / 2, iconSize, iconSize);
    const int textLeft = iconRect.right() + _x(14);
    const QRect button = callButtonRect(r);
    if (kind == CallLogModel::Loading) {
        // Two pale bars where a call's texts would be.
        p->setOpacity(0.35);
        p->drawPixmap(iconRect, icon(QStringLiteral(":/assets/icons/call.png"), iconSize));
        p->setOpacity(1);
        p->setPen(Qt::NoPen);
        p->setBrush(QColor(0xE8, 0xE8, 0xE8));
        // The bars take 60 and 40 percent of the width left for text, centred at one and two
        // thirds of the row's height.
        const int w = r.right() - textLeft - _x(16);
        p->drawRoundedRect(QRect(textLeft, r.top() + r.height() / 3 - 5, w * 6 / 10, 10), 5, 5);
        p->drawRoundedRect(QRect(textLeft, r.top() + 2 * r.height() / 3 - 5, w * 4 / 10, 10), 5, 5);
        p->restore();
        return;
    }
    const MyCall* call = model->callAt(index.row());
    if (!call) {
        p->restore();
        return;
    }
    p->drawPixmap(iconRect, icon(iconOf(*call), iconSize));

    const QDateTime when = QDateTime::fromSecsSinceEpoch(call->callDate);
    QString right = when.toString(QStringLiteral("HH:mm"));
    // A call without talk time shows the hour alone; one of 75 seconds at five past two in the
    // afternoon shows "14:05  01:15".
    if (call->time.duration > 0) right += u"  "_qs + durationText(call->time.duration);
    const QFont small = user_interface::interFont(std::max(11, _y(12)));
    const int rightWidth = QFontMetrics(small).horizontalAdvance(right) + _x(8);
    // The time column is measured first and the texts get what remains. With the button at 351 and
    // a column of 80, texts end at 351 - 80 - 8 = 263, so a long name is elided before it can run
    // under the time.
    const int textRight = button.left() - rightWidth - _x(8);

    // An incoming call that was busy counts as missed too, not just one that nobody picked up.
    const bool missed = call->isIncoming() && call->statusInfo.status != QLatin1String("ANSWERED");
    const QFont bold = user_interface::interFont(std::max(12, _y(15)), 600);
    p->setFont(bold);
    p->setPen(missed ? QColor::fromRgba(user_interface::colors::failRed)
                     : QColor(0x22, 0x22, 0x22));
    // The title sits at the bottom of the upper half and the subtitle at the top of the lower
    // half, so they stay close together at different font heights. In a row of 64 at scale 1, the
    // title takes 10 to 31 and the subtitle starts at 33.
    const QRect titleRect(textLeft, r.top() + _y(10), textRight - textLeft,
                          r.height() / 2 - _y(10));
    p->drawText(titleRect, Qt::AlignLeft | Qt::AlignBottom,
                QFontMetrics(bold).elidedText(titleOf(*call), Qt::ElideRight, titleRect.width()));
    p->setFont(small);
    p->setPen(QColor::fromRgba(user_interface::colors::muted));
    const QRect subRect(textLeft, r.center().y() + _y(2), textRight - textLeft,
                        r.height() / 2 - _y(10));
    p->drawText(subRect, Qt::AlignLeft | Qt::AlignTop,
                QFontMetrics(small).elidedText(subtitleOf(*call), Qt::ElideRight, subRect.width()));
    p->drawText(QRect(textRight, r.top(), rightWidth, r.height()),
                Qt::AlignRight | Qt::AlignVCenter, right);
    // The inset of 4 on each side matches the icon size of button width less 8, so the image is
    // not scaled a second time while drawing.
    p->drawPixmap(button.adjusted(4, 4, -4, -4),
                  icon(QStringLiteral(":/assets/icons/call.png"), button.width() - 8));
    p->setPen(QColor(0xEE, 0xEE, 0xEE));
    p->drawLine(textLeft, r.bottom(), r.right(), r.bottom());
    p->restore();
}

// --- view ----------------------------------------------------------------------

CallLogView::CallLogView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("CallLogView"));
    // Headers and calls differ in height, so the view has to ask for the size of each row.
    setUniformItemSizes(false);
    // Scrolling by pixels lets a header stop partway, which the sliding of the pinned header
    // depends on.
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    // The delegate's hover background needs mouse moves without a pressed button.
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover);
}

// Qt's views do not take ownership of a model or delegate set this way, so the caller keeps both
// alive as long as the view uses them.
void CallLogView::setCallLog(CallLogModel* model, CallLogDelegate* delegate) {
    _model = model;
    _delegate = delegate;
    setModel(model);
    setItemDelegate(delegate);
}

void CallLogView::paintEvent(QPaintEvent* event) {
    // The rows are painted first, since the pinned header has to cover them.
    QListView::paintEvent(event);
    if (!_model || !_delegate || _model->rowCount() == 0) return;
    const QModelIndex top = indexAt(QPoint(1, 1));
    if (!top.isValid()) return;
    const QDate day = _model->dayAt(top.row());
    if (!day.isValid()) return;
    // The pinned header of the top row's day, pushed up by the next day's header.
    const int h = _delegate->headerHeight();
    int y = 0;
    // Looks for the row at the pinned header's lower edge. If that is the next day's header, the
    // pinned one moves up by the overlap: with a height of 30 and the next header at 20, y is 20 -
    // 30 = -10. The row comparison keeps a header at the top from pushing itself away.
    const QModelIndex below = indexAt(QPoint(1, h));
    if (below.isValid() && below.row() != top.row() &&
        _model->kindAt(below.row()) == CallLogModel::DayHeader)
        y = std::min(0, visualRect(below).top() - h);
    QPainter p(viewport());
    _delegate->paintHeader(&p, QRect(0, y, viewport()->width(), h), day);
}

void CallLogView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    if (!_model || event->button() != Qt::LeftButton) return;
    const QModelIndex index = indexAt(event->position().toPoint());
    // Headers, the loading row and empty space give no call, so a click there emits nothing.
    const MyCall* call = index.isValid() ? _model->callAt(index.row()) : nullptr;
    if (!call) return;
    // One click emits one of the two signals, never both. Without a delegate there is no button to
    // hit and the click opens the call.
    if (_delegate &&
        _delegate->callButtonRect(visualRect(index)).contains(event->position().toPoint()))
        Q_EMIT callBackRequested(*call);
    else
        Q_EMIT callOpened(*call);
}

}  // namespace calling

#include "moc_call_log_model.cpp"
