#pragma once

#include <QCache>
#include <QDateTime>
#include <QFont>
#include <functional>

#include "dashboard/data/models/check_in/check_in.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace dashboard {

namespace check_in_text {
// "Đã vào lúc 08:05 hôm nay" / "Checked in at 08:05 on Today".
QString timeLine(const CheckIn& c, const user_interface::DashboardStrings& t, const QDateTime& now);
// What the picture square shows without a picture: the name's first letter, else the
// address's ending after its last ".", else "NONE" (upper case).
QString pictureFallback(const QString& name, const QString& address);
}  // namespace check_in_text

// One row of the check-in log, painted: the picture (120 square, rounded), the name,
// the unit and the time line. Only the picture answers a tap.
class CheckInCardDelegate : public user_interface::RecordRowDelegate<CheckIn> {
    Q_OBJECT

  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    CheckInCardDelegate(user_interface::Scale scale, Strings strings, QObject* parent = nullptr);

    // The picture square of the row painted in `rowRect`.
    QRect pictureRect(const QRect& rowRect) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const CheckIn& c,
                      const QModelIndex& index) const override;

  private:
    // The time line of a record, made once per record, language and day.
    QString _timeLine(const CheckIn& c, const user_interface::DashboardStrings& t) const;

    Strings _strings;
    QFont _name, _medium, _regular, _small, _fallback;
    mutable QCache<QString, QString> _lines{20000};
};

}  // namespace dashboard
