#pragma once

#include <QPointer>
#include <QWidget>

#include "calling/data/models/my_call.h"
#include "calling/presentation/blocs/my_calls_bloc.h"
#include "calling/presentation/widgets/lists/call_log_rows.h"
#include "user_interface/utils/relative_builder.h"

namespace user_interface {
class SearchTextField;
class ListStateView;
}  // namespace user_interface

namespace calling {

// One call-log tab ("Tất cả" / "All" or "Gọi nhỡ" / "Missed call"): a keyword
// search, the calls with their day headers, a placeholder while the first page
// loads and an empty view with a reload button. It loads nothing itself: it
// sends events to the call-log holder and follows its states.
class MyCallsList : public QWidget {
    Q_OBJECT
  public:
    MyCallsList(MyCallsBloc& bloc, bool missedOnly, user_interface::Scale scale,
                QWidget* parent = nullptr);
    ~MyCallsList() override;

    // Reload: the search again from page 1, or page 1 of the list.
    void refresh();

    const QString& keyword() const { return _keyword; }
    CallLogView* view() const { return _view; }
    CallLogModel* model() const { return _model; }
    user_interface::SearchTextField* searchField() const { return _searchField; }
    // 0 list, 1 placeholder, 2 empty view.
    int bodyIndex() const;
    QString emptyText() const;

  Q_SIGNALS:
    void callBackRequested(const calling::MyCall& call);
    void callOpened(const calling::MyCall& call);

  protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void _render(const MyCallsState& state);
    void _search(const QString& text);
    void _scrolled(int value);
    void _retranslate();

    MyCallsBloc& _bloc;
    const bool _missedOnly;
    user_interface::Scale _scale;
    QString _keyword;
    bool _closing = false;
    user_interface::SearchTextField* _searchField = nullptr;
    user_interface::ListStateView* _body = nullptr;
    CallLogView* _view = nullptr;
    CallLogModel* _model = nullptr;
    CallLogDelegate* _delegate = nullptr;
    CallLogView* _shimmer = nullptr;
    QString _emptyShown;
    // Calls of the state not shown yet (a long log is shown a step at a time, one step an
    // event-loop turn), and whether the next step is on its way.
    qsizetype _callsLeft = 0;
    bool _moreCalls = false;
};

}  // namespace calling
