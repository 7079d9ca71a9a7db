#pragma once

#include <QDateTime>
#include <QFont>
#include <QHash>
#include <QRect>
#include <functional>
#include <vector>

#include "dashboard/data/models/contract/contract.h"
#include "user_interface/presentation/localization/dashboard_strings.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"

namespace dashboard {

// The texts of a contract card, in the language of `t`.
namespace contract_text {
// "[HD01] - An".
QString header(const Contract& c);
// "Tệp" in Vietnamese for any count; "File" / "Files" in English.
QString filesHeading(std::size_t count, const user_interface::DashboardStrings& t);
// "Đã ký bởi X vào hôm nay" / "Signed by X on Today"; empty when not signed.
QString signature(const Contract& c, const user_interface::DashboardStrings& t,
                  const QDateTime& now);
// The local date of epoch seconds, "dd-MM-yyyy".
QString date(qint64 seconds);
// `content` in at most `maxLines` lines of `width` in `font`, joined by "\n": its own
// line breaks kept, and the last line ending in an ellipsis where the text is cut.
QString contentLines(const QString& content, const QFont& font, int width, int maxLines);
}  // namespace contract_text

// The places of a contract card that answer a tap.
struct ContractCardArea {
    enum Kind { none, customer, file, creator, updater } kind = none;
    int link = -1;  // which link, for `file`
    bool operator==(const ContractCardArea&) const = default;
};

// The card of one contract, painted: code and customer, the content block (name,
// content, files) when the contract has a name and files, type, creator and updater,
// dates, and the signature line when signed. Its height follows the contract.
class ContractCardDelegate : public user_interface::RecordRowDelegate<Contract> {
    Q_OBJECT

  public:
    using Strings = std::function<const user_interface::DashboardStrings&()>;
    ContractCardDelegate(user_interface::Scale scale, Strings strings, QObject* parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    ContractCardArea areaAt(const Contract& c, const QRect& rowRect, const QPoint& point) const;

    struct Layout {
        QRect card, header, content, name, text, heading;
        std::vector<QRect> files, links;
        QRect type, creator, updater, dates, signature;
        std::vector<QRect> dateIcons;  // the clocks of the creating and updating dates
    };
    Layout layout(const Contract& c, const QRect& rowRect) const;
    // The card's height in a row `rowWidth` wide: the content takes the lines it needs, at
    // most four (without a width, four).
    int heightOf(const Contract& c, int rowWidth = -1) const;

  protected:
    int _rowHeight() const override;
    void _paintRecord(QPainter* p, const QRect& rect, const Contract& c,
                      const QModelIndex& index) const override;

  private:
    // The content as shown in a row `rowWidth` wide (contract_text::contentLines), laid
    // out once per text and width.
    QString _shownContent(const QString& content, int rowWidth) const;
    int _contentLineCount(const Contract& c, int rowWidth) const;

    Strings _strings;
    QFont _regular, _bold, _link, _signature;
    mutable QHash<QString, QString> _shown;
    mutable int _shownWidth = -1;
};

}  // namespace dashboard
