#pragma once

#include <QDate>
#include <QList>
#include <QListView>

#include "auth/data/models/hide_phone_number_options.h"
#include "calling/data/models/my_call.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/presentation/widgets/lists/paged_list_model.h"
#include "user_interface/presentation/widgets/lists/painted_row_delegate.h"
#include "user_interface/utils/relative_builder.h"

namespace calling {

// One row of the call log: the header before the first call of a day, a call,
// or the placeholder at the end while a page loads.
struct CallLogRow {
    enum class Kind { dayHeader, call, loading };
    Kind kind = Kind::call;
    QDate day;    // the day a header names, or a call's day
    MyCall call;  // a call row's, and a header's first call (it keys the header)

    bool operator==(const CallLogRow&) const = default;
    // Calls by their row key, headers by the day and the call they stand above.
    QString key() const;
};

// The call log's rows, in the kit's list model.
using CallLogModel = user_interface::PagedListModel<CallLogRow, QString>;

// A model for the call log's rows (the display role reads a call's other party).
CallLogModel* makeCallLogModel(QObject* parent);
// The rows of `calls`: a header before the first call of each day, then the
// placeholder row when `loadingRow`.
QList<CallLogRow> callLogRows(const QList<MyCall>& calls, bool loadingRow);
// Shows `calls` in `model` with the least change: calls appended after the
// shown ones (a further page) are appended with their headers, the placeholder
// row comes and goes at the end; anything else is listed anew. At most `most` calls
// are added (all when negative): the number of calls still to show, whom a later call
// adds (the placeholder row waits for them).
qsizetype showCalls(CallLogModel& model, const QList<MyCall>& calls, bool loadingRow,
                    qsizetype most = -1);
// The calls `model` shows, in order.
QList<MyCall> callsIn(const CallLogModel& model);

// "Hôm nay" / "Today", "Hôm qua" / "Yesterday", else the date.
QString callDayLabel(const QDate& day, user_interface::Language language,
                     const QDate& today = QDate::currentDate());

// Paints the call log's rows: day headers, calls, the placeholder.
class CallLogDelegate : public user_interface::RecordRowDelegate<CallLogRow, QString> {
    Q_OBJECT
  public:
    explicit CallLogDelegate(user_interface::Scale scale, QObject* parent = nullptr);

    void setLanguage(user_interface::Language language) { _language = language; }
    void setHideOptions(auth::HidePhoneNumberOptions options) { _hide = options; }
    user_interface::Language language() const { return _language; }

    // Where a call row's call-back button lies, in the row's rectangle.
    QRect callButtonRect(const QRect& row) const;
    void paintHeader(QPainter* p, const QRect& rect, const QDate& day) const;

    int headerHeight() const;
    int callHeight() const;

    // The texts a call row shows (also what tests read).
    QString titleOf(const MyCall& call) const;
    QString subtitleOf(const MyCall& call) const;
    static QString iconOf(const MyCall& call);
    // "Cuộc gọi đến" / "Incoming call" ... by outcome and direction.
    static QString outcomeLabel(const MyCall& call, user_interface::Language language);

  protected:
    int _rowHeight() const override { return callHeight(); }
    int _recordHeight(const CallLogRow& row) const override;
    void _paintRow(QPainter* p, const QStyleOptionViewItem& option, const CallLogRow& row,
                   const QModelIndex& index) const override;

  private:
    // Lengths on the kit's scale, cut to whole pixels (as the call log has always
    // drawn them; the kit's _x and _y round).
    int _sx(double v) const { return int(_scale().sx ? _scale().sx(v) : v); }
    int _sy(double v) const { return int(_scale().sy ? _scale().sy(v) : v); }
    void _paintPlaceholder(QPainter* p, const QRect& r, const QRect& iconRect, int textLeft) const;

    user_interface::Language _language = user_interface::Language::vi;
    auth::HidePhoneNumberOptions _hide;
};

// The call log's list view: the day of the top row stays pinned as a header while
// the rows scroll under it; a click on a row's call button asks to call back.
class CallLogView : public QListView {
    Q_OBJECT
  public:
    explicit CallLogView(QWidget* parent = nullptr);

    void setCallLog(CallLogModel* model, CallLogDelegate* delegate);

  Q_SIGNALS:
    void callBackRequested(const calling::MyCall& call);
    void callOpened(const calling::MyCall& call);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    CallLogModel* _model = nullptr;
    CallLogDelegate* _delegate = nullptr;
};

}  // namespace calling
