#pragma once

#include <QAbstractListModel>
#include <QDate>
#include <QListView>
#include <QStyledItemDelegate>
#include <vector>

#include "auth/data/models/hide_phone_number_options.h"
#include "calling/data/models/my_call.h"
#include "user_interface/presentation/localization/language.h"
#include "user_interface/utils/relative_builder.h"

namespace calling {

// The rows of the call log: a header before the first call of each day, the
// calls, and one placeholder row at the end while a page loads.
class CallLogModel : public QAbstractListModel {
    Q_OBJECT
  public:
    enum Kind { DayHeader, Call, Loading };
    enum Role { KindRole = Qt::UserRole + 1, DayRole, CallIndexRole };

    using QAbstractListModel::QAbstractListModel;

    // Appends when `calls` continues the list held, otherwise starts over.
    void setCalls(const QList<MyCall>& calls, bool loadingRow);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const MyCall* callAt(int row) const;
    Kind kindAt(int row) const;
    // The day a row belongs to (a header's own day).
    QDate dayAt(int row) const;
    const QList<MyCall>& calls() const { return _calls; }

    // "Hôm nay" / "Today", "Hôm qua" / "Yesterday", else the date.
    static QString dayLabel(const QDate& day, user_interface::Language language,
                            const QDate& today = QDate::currentDate());

  private:
    struct Row {
        Kind kind;
        int call;  // index in _calls, -1 for the loading row
        QDate day;
    };
    void _appendRows(qsizetype from, std::vector<Row>& rows) const;

    QList<MyCall> _calls;
    std::vector<Row> _rows;
    bool _loadingRow = false;
};

// Paints the call-log rows: day headers, calls as cards, the loading row.
class CallLogDelegate : public QStyledItemDelegate {
    Q_OBJECT
  public:
    CallLogDelegate(user_interface::Scale scale, QObject* parent = nullptr);

    void setLanguage(user_interface::Language language) { _language = language; }
    void setHideOptions(auth::HidePhoneNumberOptions options) { _hide = options; }
    user_interface::Language language() const { return _language; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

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

  private:
    int _x(double v) const;
    int _y(double v) const;

    user_interface::Scale _scale;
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
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    CallLogModel* _model = nullptr;
    CallLogDelegate* _delegate = nullptr;
};

}  // namespace calling
