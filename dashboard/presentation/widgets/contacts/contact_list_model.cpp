/*
 * Holds a list's contact rows with their ticks, one open row and a trailing loading row, and draws
 * and hit-tests them. Ticks and the open and closing rows are remembered by idCampaignPhonestock,
 * not by row number, so they outlast a setRows that moves the contacts. toggleExpanded drives two
 * fades that repaint one row each, while the delegate reads detailsShown for heights and painting
 * and detailsOpacity for the fade. One layout function serves both paint and areaAt, so a change
 * to a rectangle moves the drawing and its tap area together.
 */
#include "dashboard/presentation/widgets/contacts/contact_list_model.h"

#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include "dashboard/presentation/widgets/contacts/contact_looks.h"
#include "foundation/nav/route.h"
#include "user_interface/gen/assets.h"
#include "user_interface/utils/fonts.h"

namespace dashboard {

namespace looks = style::contacts;

// ---- ContactListModel

ContactListModel::ContactListModel(QObject* parent)
    : QAbstractListModel(parent),
      _fade(new QVariantAnimation(this)),
      _fadeOut(new QVariantAnimation(this)) {
    _fade->setDuration(kFadeMs);
    _fade->setStartValue(0.0);
    _fade->setEndValue(1.0);
    // Each step repaints one row. The id is looked up at that moment, so the fade follows its
    // contact when setRows moves it.
    connect(_fade, &QVariantAnimation::valueChanged, this, [this] { _changedId(_expanded); });
    _fadeOut->setDuration(kFadeMs);
    _fadeOut->setStartValue(1.0);
    _fadeOut->setEndValue(0.0);
    connect(_fadeOut, &QVariantAnimation::valueChanged, this, [this] { _changedId(_closing); });
    // Qt emits finished when the fade reaches its end, not when stop() cuts it short, so code that
    // stops _fadeOut has to settle _closing itself.
    connect(_fadeOut, &QVariantAnimation::finished, this, &ContactListModel::_closingDone);
}

int ContactListModel::rowCount(const QModelIndex& parent) const {
    // The loading row comes after the contacts: with 20 contacts the count is 21 and the loading
    // row is row 20, an index the other methods treat as holding no contact.
    return parent.isValid() ? 0 : int(_rows.size()) + (_loadingMore ? 1 : 0);
}

QVariant ContactListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || index.row() >= int(_rows.size())) return {};
    return _rows[std::size_t(index.row())].contactName.value_or(QString());
}

void ContactListModel::setRows(core::ContactRows rows) {
    // Returning here spares the view a model reset, which would drop its selection and lay
    // everything out again.
    if (rows.sharesWith(_rows)) return;
    beginResetModel();
    _rows = std::move(rows);
    _rowOf.clear();
    _rowOf.reserve(qsizetype(_rows.size()));
    // Rows without an id get no entry, so they can be neither ticked nor opened. If an id occurs
    // twice, the later row is the one kept.
    for (int i = 0; i < int(_rows.size()); ++i)
        if (const auto id = _rows[std::size_t(i)].idCampaignPhonestock) _rowOf.insert(*id, i);
    // An open or closing row whose contact is gone is forgotten before the reset ends, so the view
    // never lays out from a stale id. _checked is not pruned: a tick outlasts its row's absence
    // and shows again when that id returns.
    if (_expanded && !_rowOf.contains(*_expanded)) _expanded.reset();
    if (_closing && !_rowOf.contains(*_closing)) {
        _closing.reset();
        // Stopping midway does not call _closingDone, which would start a second reset inside this
        // one.
        _fadeOut->stop();
    }
    endResetModel();
}

void ContactListModel::setShowCheckboxes(bool show) {
    if (_showCheckboxes == show) return;
    _showCheckboxes = show;
    // Repainting is enough, as sizeHint does not depend on the checkboxes. The empty check avoids
    // asking for index(-1), and the loading row lies outside the range.
    if (!_rows.empty()) Q_EMIT dataChanged(index(0), index(int(_rows.size()) - 1));
}

bool ContactListModel::isChecked(int row) const {
    if (row < 0 || row >= int(_rows.size())) return false;
    const auto id = _rows[std::size_t(row)].idCampaignPhonestock;
    return id && _checked.contains(*id);
}

void ContactListModel::setChecked(int row, bool checked) {
    if (row < 0 || row >= int(_rows.size())) return;
    const auto id = _rows[std::size_t(row)].idCampaignPhonestock;
    if (!id) return;
    if (checked)
        _checked.insert(*id);
    else
        _checked.remove(*id);
    _changed(row);
}

void ContactListModel::setAllChecked(bool checked) {
    if (!checked) {
        // Unticks just the ids in the present rows; ticks for ids outside them stay, unlike in
        // clearChecks.
        for (const auto& [id, row] : _rowOf.asKeyValueRange()) _checked.remove(id);
    } else {
        _checked.reserve(_checked.size() + _rowOf.size());
        for (const auto& [id, row] : _rowOf.asKeyValueRange()) _checked.insert(id);
    }
    if (!_rows.empty()) Q_EMIT dataChanged(index(0), index(int(_rows.size()) - 1));
}

bool ContactListModel::allChecked() const {
    // Without this an empty list would count as fully ticked. Rows lacking an id are not in _rowOf
    // and do not hold the answer back: of three rows with one lacking an id, two ticks give true.
    if (_rowOf.isEmpty()) return false;
    for (const auto& [id, row] : _rowOf.asKeyValueRange())
        if (!_checked.contains(id)) return false;
    return true;
}

QList<qint64> ContactListModel::checkedIds() const {
    QList<qint64> out;
    // Walking the rows instead of the set gives the ids in list order and leaves out ticked ids
    // that have no row now.
    for (const auto& r : _rows)
        if (r.idCampaignPhonestock && _checked.contains(*r.idCampaignPhonestock))
            out << *r.idCampaignPhonestock;
    return out;
}

void ContactListModel::clearChecks() {
    _checked.clear();
    if (!_rows.empty()) Q_EMIT dataChanged(index(0), index(int(_rows.size()) - 1));
}

void ContactListModel::setLoadingMore(bool loading) {
    // A repeated call must stop here, or the view would be told of a second insertion or removal
    // that rowCount does not bear out.
    if (_loadingMore == loading) return;
    const int row = int(_rows.size());
    if (loading) {
        beginInsertRows({}, row, row);
        // The flag changes between the begin and end calls because rowCount reads it: the view
        // must see the old count before and the new one after.
        _loadingMore = true;
        endInsertRows();
    } else {
        beginRemoveRows({}, row, row);
        _loadingMore = false;
        endRemoveRows();
    }
}

bool ContactListModel::isExpanded(int row) const {
    // _expanded must be tested first: two empty optionals compare equal, so with nothing open
    // every row without an id would count as open.
    if (!_expanded || row < 0 || row >= int(_rows.size())) return false;
    return _rows[std::size_t(row)].idCampaignPhonestock == _expanded;
}

void ContactListModel::toggleExpanded(int row) {
    if (row < 0 || row >= int(_rows.size())) return;
    const auto id = _rows[std::size_t(row)].idCampaignPhonestock;
    if (!id) return;
    // Kept because the next line overwrites _expanded. Example: with A open, a tap on B gives was
    // = A, _expanded = B and _closing = A, and both fades run; a second tap on B leaves _expanded
    // empty and B closing.
    const std::optional<qint64> was = _expanded;
    _expanded = (_expanded == id) ? std::nullopt : id;
    const bool animate = foundation::animationsEnabled();
    // start() does nothing on a running animation, so the fade is stopped first to begin again
    // from 0.
    _fade->stop();
    if (_expanded && _closing == _expanded) {  // opened again while it faded out
        _fadeOut->stop();
        _closing.reset();
    }
    if (was && was != _expanded) {
        // The closing row keeps its details while they fade out (a row that was still
        // fading gives its place back at once); without animations it closes at once.
        _fadeOut->stop();
        _closing = animate ? was : std::nullopt;
        if (_closing) _fadeOut->start();
    }
    if (_expanded && animate) _fade->start();
    // Row heights change: the view lays the rows out again.
    beginResetModel();
    endResetModel();
}

// Also true for the row fading out, so sizeHint keeps its full height until _closingDone. Use
// isExpanded where just the open row counts.
bool ContactListModel::detailsShown(int row) const {
    if (isExpanded(row)) return true;
    if (!_closing || row < 0 || row >= int(_rows.size())) return false;
    return _rows[std::size_t(row)].idCampaignPhonestock == _closing;
}

double ContactListModel::detailsOpacity(int row) const {
    // _fade belongs to the open row. Once it has ended, or if it was never started because
    // animations are off, the details are fully opaque.
    if (isExpanded(row))
        return _fade->state() == QAbstractAnimation::Running ? _fade->currentValue().toDouble()
                                                             : 1.0;
    return detailsShown(row) ? _fadeOut->currentValue().toDouble() : 1.0;
}

void ContactListModel::_changed(int row) { Q_EMIT dataChanged(index(row), index(row)); }

void ContactListModel::_changedId(const std::optional<qint64>& id) {
    // An id without a row gives -1 and no repaint.
    if (id)
        if (const int row = _rowOf.value(*id, -1); row >= 0) _changed(row);
}

void ContactListModel::_closingDone() {
    if (!_closing) return;
    // Cleared before the reset, so that detailsShown is already false when the view asks for the
    // heights again.
    _closing.reset();
    // The closed row gives its details' place back.
    beginResetModel();
    endResetModel();
}

// ---- ContactRowDelegate

ContactRowDelegate::ContactRowDelegate(user_interface::Scale scale, Strings strings, qint64 userId,
                                       QObject* parent)
    : QStyledItemDelegate(parent),
      _scale(std::move(scale)),
      _strings(std::move(strings)),
      _userId(userId) {}

// The scaled heights are cut to whole pixels here, and sizeHint and layout both use these values,
// so the rectangles fill the row without drift.
int ContactRowDelegate::_closedHeight() const { return int(_scale.sy(44)); }
int ContactRowDelegate::_lineHeight() const { return int(_scale.sy(36)); }

QString ContactRowDelegate::phoneTail(const core::CustomerDataList& contact) {
    const QString masked = contact.encryptedPhone.value_or(QString());
    // A value ending in 456 gives "*456"; one shorter than three characters is kept whole, and a
    // missing one gives just "*".
    return QStringLiteral("*") + masked.right(3);
}

QSize ContactRowDelegate::sizeHint(const QStyleOptionViewItem& option,
                                   const QModelIndex& index) const {
    const auto* model = qobject_cast<const ContactListModel*>(index.model());
    int h = _closedHeight();
    // The row test comes before at(), since the loading row has no contact; it takes the closed
    // height. If sy returns its argument unchanged, a closed row is 44 high, an open one 44 + 3 *
    // 36 = 152, and one with an error message 206. These parts must match the lines that layout
    // places.
    if (model && index.row() < int(model->rows().size()) && model->detailsShown(index.row())) {
        h += 3 * _lineHeight();
        if (model->at(index.row()).errorMessage) h += int(_scale.sy(54));
    }
    return QSize(option.rect.width(), h);
}

ContactRowDelegate::Layout ContactRowDelegate::layout(const core::CustomerDataList& c,
                                                      bool checkbox, bool expanded,
                                                      const QRect& r) const {
    // Rectangles start out null, and those left null mean the part is absent; painting and
    // hit-testing both rely on this.
    Layout l;
    const int pad = int(_scale.sx(8));
    QRect line(r.left() + pad, r.top(), r.width() - 2 * pad, _closedHeight());
    if (checkbox) {
        const int box = int(_scale.sy(20));
        l.checkbox = QRect(line.left(), line.center().y() - box / 2, box, box);
        // setLeft moves the left edge alone, so the three columns share what the checkbox leaves.
        line.setLeft(l.checkbox.right() + pad);
    }
    const int unit = line.width() / 8;
    l.name = QRect(line.left(), line.top(), 4 * unit, line.height());
    l.phone = QRect(l.name.right() + 1, line.top(), 2 * unit, line.height());
    l.history =
        QRect(l.phone.right() + 1, line.top(), line.right() - l.phone.right(), line.height());
    // A closed row stops here, leaving its detail rectangles null.
    if (!expanded) return l;
    const int lh = _lineHeight();
    const int icon = int(_scale.sy(24));
    const int x = r.left() + pad;
    const int w = r.width() - 2 * pad;
    l.agent = QRect(x, r.top() + _closedHeight(), w, lh);
    l.historyIcon = QRect(l.agent.right() - icon, l.agent.center().y() - icon / 2, icon, icon);
    l.channels = l.agent.translated(0, lh);
    // Every channel has its own place, kept in rows that lack it: an icon never stands
    // where another row has a different one (a tap meant for a call never sends a ZNS).
    const int y = l.channels.center().y() - icon / 2;
    // Slots count from the right edge: with 24-wide icons and a gap of 10 the step is 34, so slot
    // 0 starts 24 left of the edge and slot 3 starts 126 left of it.
    const int step = icon + int(_scale.sx(10));
    const auto slot = [&](int fromRight) {
        return QRect(l.channels.right() - icon - fromRight * step, y, icon, icon);
    };
    l.infoIcon = slot(0);
    if (c.contactInfo && c.contactInfo->facebook && c.contactInfo->facebook->socialId)
        l.facebookIcon = slot(1);
    // The chat slot is always filled; the contact decides which picture _paintDetails draws there
    // and which area areaAt reports.
    l.chatIcon = slot(2);
    if (c.phone()) l.phoneIcon = slot(3);
    l.store = l.channels.translated(0, lh);
    if (c.errorMessage) l.notice = QRect(x, l.store.bottom(), w, int(_scale.sy(54)));
    return l;
}

QPixmap ContactRowDelegate::_icon(const QString& path, int size) const {
    // The size is part of the key, so "assets/icons/call.png@24" and the same picture at 30 are
    // kept apart. A pixmap is built on first use and reused in later paints.
    const QString key = path + QLatin1Char('@') + QString::number(size);
    auto it = _icons.find(key);
    if (it == _icons.end())
        it = _icons.insert(key,
                           user_interface::AssetGenImage{path, {}, {}}.pixmap(QSizeF(size, size)));
    return *it;
}

void ContactRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option,
                               const QModelIndex& index) const {
    const auto* model = qobject_cast<const ContactListModel*>(index.model());
    if (!model) return;
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (index.row() >= int(model->rows().size())) {  // the spinner of a page on its way
        const int d = int(_scale.sy(22));
        p->setPen(QPen(QColor(looks::accent), 2.5));
        // Angles are in sixteenths of a degree, counted anticlockwise from three o'clock. The arc
        // starts at the top and sweeps 270 degrees, leaving the upper right quarter open.
        p->drawArc(QRect(r.center().x() - d / 2, r.center().y() - d / 2, d, d), 90 * 16, 270 * 16);
        p->restore();
        return;
    }
    const auto& c = model->at(index.row());
    // detailsShown rather than isExpanded, so that a closing row is still drawn with its details
    // while they fade.
    const bool expanded = model->detailsShown(index.row());
    const Layout l = layout(c, model->showCheckboxes(), expanded, r);
    const QFont font = user_interface::interFont(_scale.sy(13));
    const QColor main(c.highlighted() ? looks::highlighted : looks::plainText);
    if (!l.checkbox.isNull()) {
        const bool checked = model->isChecked(index.row());
        p->setPen(QPen(QColor(looks::panel), 1.5));
        p->setBrush(checked ? QColor(looks::panel) : QColor(looks::white));
        p->drawRoundedRect(l.checkbox, 3, 3);
        if (checked) {
            p->setPen(QPen(QColor(looks::white), 2));
            const QRectF b = l.checkbox;
            // The tick's points are fractions of the box, so it scales with it: in a box of 20 it
            // runs from (4.4, 10) down to (8.4, 15) and up to (16, 5).
            p->drawPolyline(
                QPolygonF({QPointF(b.left() + b.width() * 0.22, b.center().y()),
                           QPointF(b.left() + b.width() * 0.42, b.bottom() - b.height() * 0.25),
                           QPointF(b.right() - b.width() * 0.2, b.top() + b.height() * 0.25)}));
        }
    }
    auto line = [&](const QRect& rect, const QString& text, const QColor& colour, const QFont& f,
                    Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter) {
        p->setFont(f);
        p->setPen(colour);
        p->drawText(rect, int(align),
                    QFontMetrics(f).elidedText(text, Qt::ElideRight, rect.width()));
    };
    line(
        l.name,
        QString::number(index.row() + 1) + QStringLiteral(". ") + c.contactName.value_or(QString()),
        main, font);
    if (c.phone()) line(l.phone, phoneTail(c), main, font, Qt::AlignCenter);
    line(l.history, c.history.value_or(QString()),
         QColor(c.highlighted() ? looks::highlighted : looks::historyText), font);
    if (expanded) {
        p->save();
        // The inner save and restore confine the fade to the details; the divider below is drawn
        // at full opacity.
        p->setOpacity(model->detailsOpacity(index.row()));
        _paintDetails(p, c, l);
        p->restore();
    }
    p->setPen(QColor(looks::divider));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    p->restore();
}

void ContactRowDelegate::_paintDetails(QPainter* p, const core::CustomerDataList& c,
                                       const Layout& l) const {
    const auto& s = _strings();
    const QFont font = user_interface::interFont(_scale.sy(12));
    // Needs an expanded layout. Uniting the first and third lines also takes in the channels line
    // between them.
    QRect back = l.agent.united(l.store);
    if (!l.notice.isNull()) back = back.united(l.notice);
    p->fillRect(back, QColor(looks::detailBack));
    auto labelled = [&](const QRect& rect, const QString& label, const QString& value,
                        int valueRight) {
        p->setFont(font);
        p->setPen(QColor(looks::label));
        const QString head = label + QStringLiteral(": ");
        const int w = QFontMetrics(font).horizontalAdvance(head);
        p->drawText(rect, Qt::AlignLeft | Qt::AlignVCenter, head);
        p->setPen(QColor(looks::plainText));
        // The value starts where the measured label ends and is elided at valueRight, so it cannot
        // run under an icon standing there.
        const QRect v(rect.left() + w, rect.top(), valueRight - rect.left() - w, rect.height());
        p->drawText(v, Qt::AlignLeft | Qt::AlignVCenter,
                    QFontMetrics(font).elidedText(value, Qt::ElideRight, v.width()));
    };
    const bool mine = c.heldBy(_userId);
    labelled(l.agent, s.pbpName, mine ? s.you : c.nameBc.value_or(QString()),
             l.historyIcon.left() - 4);
    p->drawPixmap(l.historyIcon, _icon(QStringLiteral("assets/icons/history_contact1.png"),
                                       l.historyIcon.width()));
    labelled(l.channels, s.contact, QString(), l.channels.left());
    if (!l.phoneIcon.isNull())
        p->drawPixmap(l.phoneIcon,
                      _icon(QStringLiteral("assets/icons/call.png"), l.phoneIcon.width()));
    // areaAt repeats this condition to tell zalo from zns. Change both together, or a tap would
    // report a different channel from the icon shown.
    const bool zalo = c.hasZaloSocialId() || !c.customerId();
    if (zalo) {
        p->drawPixmap(l.chatIcon,
                      _icon(QStringLiteral("assets/icons/zalo.png"), l.chatIcon.width()));
    } else {
        const auto& check = c.checkZnsConnect;
        // Yellow stands for no check result or a reached limit; otherwise the icon is blue, dimmed
        // unless show is true.
        if (!check || check->limitReached()) {
            p->drawPixmap(l.chatIcon,
                          _icon(QStringLiteral("assets/icons/zns_yellow.png"), l.chatIcon.width()));
        } else {
            // Half as opaque while the send is not offered, within the details' own fade.
            const double opacity = p->opacity();
            // setOpacity replaces the current value instead of multiplying it, hence the product:
            // at 0.6 in the fade a dimmed icon gets 0.3. The old value is put back afterwards for
            // the icons that follow.
            p->setOpacity(opacity * (check->show.value_or(false) ? 1.0 : 0.5));
            p->drawPixmap(l.chatIcon,
                          _icon(QStringLiteral("assets/icons/zns_blue.png"), l.chatIcon.width()));
            p->setOpacity(opacity);
        }
    }
    if (!l.facebookIcon.isNull())
        p->drawPixmap(l.facebookIcon,
                      _icon(QStringLiteral("assets/icons/facebook.png"), l.facebookIcon.width()));
    p->drawPixmap(l.infoIcon, _icon(QStringLiteral("assets/icons/edit_user_information.png"),
                                    l.infoIcon.width()));
    labelled(l.store, s.storeNameTitle, c.nearestStore.value_or(QString()), l.store.right());
    if (!l.notice.isNull()) {
        QFont italic = font;
        italic.setItalic(true);
        p->setFont(italic);
        p->setPen(QColor(c.highlighted() ? looks::highlighted : looks::notice));
        p->drawText(l.notice, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                    s.notifications + QStringLiteral(": ") + *c.errorMessage);
    }
    p->setPen(QColor(looks::divider));
    p->drawLine(l.agent.bottomLeft(), l.agent.bottomRight());
    p->drawLine(l.channels.bottomLeft(), l.channels.bottomRight());
}

ContactRowArea ContactRowDelegate::areaAt(const ContactListModel& model, int row,
                                          const QRect& rowRect, const QPoint& point) const {
    if (row < 0 || row >= int(model.rows().size())) return ContactRowArea::none;
    const auto& c = model.at(row);
    // isExpanded here, unlike in paint: a row fading out still shows its icons, but taps on them
    // give none.
    const bool expanded = model.isExpanded(row);
    const Layout l = layout(c, model.showCheckboxes(), expanded, rowRect);
    // Tested before the whole-line check further down, which would otherwise claim the tap; the
    // same holds for the history column. The box takes taps up to 6 pixels outside its edge.
    if (l.checkbox.adjusted(-6, -6, 6, 6).contains(point)) return ContactRowArea::checkbox;
    if (l.history.contains(point)) return ContactRowArea::historyText;
    if (point.y() < rowRect.top() + _closedHeight()) return ContactRowArea::row;
    if (!expanded) return ContactRowArea::none;
    const auto near = [&](const QRect& r) {
        // The null test matters because a null rectangle grown by 4 would become a real area near
        // the origin. With a gap of 10 between icons, the margins of two neighbours do not meet.
        return !r.isNull() && r.adjusted(-4, -4, 4, 4).contains(point);
    };
    if (near(l.historyIcon)) return ContactRowArea::historyIcon;
    if (near(l.phoneIcon)) return ContactRowArea::phone;
    // The result names the channel alone; the state of checkZnsConnect, which changes the icon's
    // look, is not part of it.
    if (near(l.chatIcon))
        return (c.hasZaloSocialId() || !c.customerId()) ? ContactRowArea::zalo
                                                        : ContactRowArea::zns;
    if (near(l.facebookIcon)) return ContactRowArea::facebook;
    if (near(l.infoIcon)) return ContactRowArea::info;
    return ContactRowArea::none;
}

}  // namespace dashboard

#include "moc_contact_list_model.cpp"
