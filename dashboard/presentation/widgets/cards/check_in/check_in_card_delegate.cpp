/*
 * Paints one check-in record as a row and makes the texts it shows. Painting runs through
 * _paintRecord, which places the picture with pictureRect and sets the name, unit and time line in
 * a column to its right. A short text stands in for the picture when no image is at hand. The time
 * line takes its present from a clock shared by the rows and goes through a cache, so repainting
 * does not format the same dates again.
 */
#include "dashboard/presentation/widgets/cards/check_in/check_in_card_delegate.h"

#include <QElapsedTimer>
#include <QPainter>
#include <QPainterPath>

#include "user_interface/presentation/localization/user_interface_strings.h"
#include "user_interface/utils/color.h"
#include "user_interface/utils/date_time_extension.h"
#include "user_interface/utils/fonts.h"
#include "user_interface/utils/paint.h"

namespace dashboard {

namespace {
constexpr double kTop = 12, kSide = 12, kPicture = 120, kRadius = 32;

// The present, read at most every half second while rows are painted (reading the
// local clock for every row of every frame costs more than painting it).
QDateTime paintingNow() {
    // Shared by all callers. The timer is invalid until its first restart, so the first call reads
    // the clock; later calls may get a time up to half a second old.
    static QElapsedTimer since;
    static QDateTime now;
    if (!since.isValid() || since.elapsed() > 500) {
        now = QDateTime::currentDateTime();
        since.restart();
    }
    return now;
}
}  // namespace

namespace check_in_text {

QString timeLine(const CheckIn& c, const user_interface::DashboardStrings& t,
                 const QDateTime& now) {
    const QDateTime at = QDateTime::fromSecsSinceEpoch(c.checkedAt);
    const auto& kit =
        user_interface::LocalizationFacade<user_interface::UserInterfaceStrings>::forLanguage(
            t.tableLanguage);
    // The date words stand inside the sentence, so Vietnamese takes them in lower case.
    QString date = user_interface::longHintTime(at, kit, now);
    if (t.isVietnamese()) date = date.toLower();
    return t.checkInLine(c.isCheckOut() ? t.checkedOut : t.checkedIn,
                         at.toString(QStringLiteral("HH:mm")), date);
}

// The name "an" gives "A". Without a name, "x.jpg" gives "JPG", while "x." and "x" give "NONE", as
// nothing follows a dot.
QString pictureFallback(const QString& name, const QString& address) {
    if (!name.isEmpty()) return name.left(1).toUpper();
    const int dot = address.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot + 1 < address.size()) return address.mid(dot + 1).toUpper();
    return QStringLiteral("NONE");
}

}  // namespace check_in_text

// The fonts are made once here instead of for each painted row. _y can be used in this list
// because the base class, which takes the scale, is built before the members.
CheckInCardDelegate::CheckInCardDelegate(user_interface::Scale scale, Strings strings,
                                         QObject* parent)
    : RecordRowDelegate(std::move(scale), parent),
      _strings(std::move(strings)),
      _name(user_interface::interFont(_y(16), 600)),
      _medium(user_interface::interFont(_y(14), 500)),
      _regular(user_interface::interFont(_y(14))),
      _small(user_interface::interFont(_y(12))),
      _fallback(user_interface::interFont(_y(40), 600)) {}

QString CheckInCardDelegate::_timeLine(const CheckIn& c,
                                       const user_interface::DashboardStrings& t) const {
    const QDateTime now = paintingNow();
    // A line less than a minute old changes within the minute; the others with the day.
    const bool recent = now.toSecsSinceEpoch() - c.checkedAt < 60;
    // The day is part of the key because the wording depends on it: after midnight the old line is
    // no longer found and a new one is made.
    const QString key = QString::number(c.id) + QLatin1Char('|') + QString::number(c.checkedAt) +
                        QLatin1Char('|') + QString::number(int(c.isCheckOut())) + QLatin1Char('|') +
                        QString::number(int(t.tableLanguage)) + QLatin1Char('|') +
                        now.date().toString(Qt::ISODate);
    if (!recent)
        if (const QString* line = _lines.object(key)) return *line;
    QString line = check_in_text::timeLine(c, t, now);
    // QCache owns the pointer and drops the least recently used lines past its limit, so the
    // caller gets the local string, not the cached one.
    if (!recent) _lines.insert(key, new QString(line));
    return line;
}

int CheckInCardDelegate::_rowHeight() const { return _y(kTop + kPicture); }

// Both sides use _y, so the picture stays square even when the two scales differ.
QRect CheckInCardDelegate::pictureRect(const QRect& rowRect) const {
    return QRect(rowRect.left() + _x(kSide), rowRect.top() + _y(kTop), _y(kPicture), _y(kPicture));
}

void CheckInCardDelegate::_paintRecord(QPainter* p, const QRect& rect, const CheckIn& c,
                                       const QModelIndex& index) const {
    const auto& t = _strings();
    const QRect picture = pictureRect(rect);
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    QPainterPath clip;
    clip.addRoundedRect(picture, _y(kRadius), _y(kRadius));
    user_interface::paintRoundedBox(*p, picture, _y(kRadius), user_interface::blackPercent(8));
    const QImage image = c.image.isEmpty() ? QImage() : _picture(c.image, index);
    if (!image.isNull()) {
        // The clip has to end before the texts are drawn, or they would be cut to the picture's
        // shape.
        p->save();
        p->setClipPath(clip);
        // Covers the whole square and centres the excess: in a 120 square, a 200 by 100 image
        // becomes 240 by 120 and loses 60 on each side to the clip.
        const QSize fill = image.size().scaled(picture.size(), Qt::KeepAspectRatioByExpanding);
        p->drawImage(QRect(picture.center() - QPoint(fill.width() / 2, fill.height() / 2), fill),
                     image);
        p->restore();
    } else {
        const QString text = check_in_text::pictureFallback(c.person.name, c.image);
        QFont f = _fallback;
        const QFontMetrics fm(f);
        // A long ending shrinks to fit: with 104 available, a text 160 wide at 40 px gets 40 * 104
        // / 160 = 26 px, but no less than 8.
        if (fm.horizontalAdvance(text) > picture.width() - _x(16))
            f.setPixelSize(std::max(8, f.pixelSize() * (picture.width() - _x(16)) /
                                           std::max(1, fm.horizontalAdvance(text))));
        p->setFont(f);
        p->setPen(user_interface::blackPercent(40));
        p->drawText(picture, Qt::AlignCenter, text);
    }

    const QRect column(picture.right() + _x(8), picture.top(),
                       rect.right() - picture.right() - _x(16), picture.height());
    const QFont& name = _name;
    const QFont& medium = _medium;
    const QFont& regular = _regular;
    const bool hasName = !c.person.name.isEmpty();
    _paintLine(p, QRect(column.left(), column.top(), column.width(), _y(24)),
               hasName ? c.person.name : t.unknown, name,
               hasName ? QColor(Qt::black) : user_interface::blackPercent(40));
    const QString label = t.unit + QStringLiteral(": ");
    const int w = QFontMetrics(medium).horizontalAdvance(label) + _x(2);
    const QRect unit(column.left(), column.top() + _y(28), column.width(), _y(20));
    _paintLine(p, QRect(unit.left(), unit.top(), w, unit.height()), label, medium, Qt::black);
    const QString& department = c.person.department.name;
    _paintLine(p, unit.adjusted(w, 0, 0, 0), department.isEmpty() ? t.unknown : department, regular,
               department.isEmpty() ? user_interface::blackPercent(40) : QColor(Qt::black));
    _paintLine(p, QRect(column.left(), column.bottom() - _y(24), column.width(), _y(20)),
               _timeLine(c, t), _small, Qt::black);
    p->restore();
}

}  // namespace dashboard

#include "moc_check_in_card_delegate.cpp"
