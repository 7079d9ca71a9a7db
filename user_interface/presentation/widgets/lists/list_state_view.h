#pragma once

#include <QPointer>
#include <QStackedWidget>
#include <functional>

#include "user_interface/utils/relative_builder.h"

class QLabel;

namespace user_interface {

class BoxButton;
class ErrorView;
class PullToRefresh;

// A list and what stands in its place, one at a time: the list itself; a
// loading view (the list's own placeholder, such as a shimmer, or bouncing
// dots); or a message (nothing to list, nothing found, a failed load) with an
// optional button that loads again. Pages, in order: list, loading, message.
// While a next page is on its way a row of dots stands under the list's last
// row (setLoadingMore); a list given a reload (setOnRefresh) reloads when
// pulled past its top or on F5 (PullToRefresh).
class ListStateView : public QStackedWidget {
    Q_OBJECT

  public:
    enum class Shown { list, loading, message };

    // `list` is taken over.
    explicit ListStateView(QWidget* list, Scale scale = Scale::current(),
                           QWidget* parent = nullptr);

    // Replaces the bouncing dots of the loading page (taken over).
    void setLoadingView(QWidget* view);

    void showList();
    void showLoading();
    // The message, with a button labelled `retryLabel` that calls `onRetry`
    // (none when either is empty). The view is made again only when its text or
    // its button changes.
    void showMessage(const QString& message, const QString& retryLabel = {},
                     std::function<void()> onRetry = {});

    // The row of dots under the list while a next page is on its way.
    void setLoadingMore(bool loading);
    bool loadingMore() const;
    QWidget* loadingMoreRow() const { return _more; }

    // The list (a scroll area) reloads by `onRefresh` when pulled past its top
    // or on F5 heard in `shortcutScope`'s window (this view when null).
    PullToRefresh* setOnRefresh(std::function<void()> onRefresh, QWidget* shortcutScope = nullptr);
    PullToRefresh* pull() const { return _pull; }

    Shown shown() const;
    QWidget* list() const { return _list; }
    // The page of the message (shown while a message stands in for the list).
    QWidget* messagePage() const { return _messagePage; }
    // The shown message's line and button (none before a message was shown).
    QLabel* messageLabel() const;
    BoxButton* retryButton() const { return _retry; }

  private:
    Scale _scale;
    QWidget* _list = nullptr;
    QWidget* _listPage = nullptr;
    QWidget* _more = nullptr;
    PullToRefresh* _pull = nullptr;
    QWidget* _loading = nullptr;
    QWidget* _messagePage = nullptr;
    QPointer<ErrorView> _message;
    QPointer<BoxButton> _retry;
    QString _messageText;
    QString _retryLabel;
    std::function<void()> _onRetry;
};

}  // namespace user_interface
