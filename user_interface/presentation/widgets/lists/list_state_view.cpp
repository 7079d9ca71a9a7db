/*
 * Stacks three pages, the list, a loading view and a message, and switches between them by
 * pointer. The list page also has a row of dots under the list, which is shown and hidden apart
 * from the page switch. `showMessage` keeps its view between calls and builds a new one when the
 * message or the button label differs; the retry callback lives in `_onRetry`, outside that view.
 */
#include "user_interface/presentation/widgets/lists/list_state_view.h"

#include <QAbstractScrollArea>
#include <QLabel>
#include <QVBoxLayout>

#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/buttons/three_bounce.h"
#include "user_interface/presentation/widgets/error_view.h"
#include "user_interface/presentation/widgets/lists/pull_to_refresh.h"
#include "user_interface/utils/color.h"

namespace user_interface {

ListStateView::ListStateView(QWidget* list, Scale scale, QWidget* parent)
    : QStackedWidget(parent), _scale(std::move(scale)), _list(list) {
    _listPage = new QWidget(this);
    auto* listColumn = new QVBoxLayout(_listPage);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(0);
    // Stretch 1 gives the list the height that is left, and the dots row takes none while hidden.
    listColumn->addWidget(_list, 1);
    _more = new QWidget(_listPage);
    auto* moreRow = new QVBoxLayout(_more);
    const int pad = int(_scale.sy(8));
    moreRow->setContentsMargins(0, pad, 0, pad);
    moreRow->addWidget(new ThreeBounce(QColor::fromRgba(colors::brand), _scale.sy(16), _more), 0,
                       Qt::AlignHCenter);
    _more->hide();
    listColumn->addWidget(_more);
    // The first page added becomes the current one, so the list shows until another page is asked
    // for.
    addWidget(_listPage);
    auto* dots = new QWidget(this);
    auto* column = new QVBoxLayout(dots);
    column->addStretch(1);
    column->addWidget(new ThreeBounce(QColor::fromRgba(colors::brand), 24, dots), 0,
                      Qt::AlignHCenter);
    column->addStretch(1);
    _loading = dots;
    addWidget(_loading);
    _messagePage = new QWidget(this);
    new QVBoxLayout(_messagePage);
    addWidget(_messagePage);
}

void ListStateView::setLoadingView(QWidget* view) {
    if (!view || view == _loading) return;
    // Asked before the removal, since taking out the current page makes the stack choose another.
    const bool showing = currentWidget() == _loading;
    removeWidget(_loading);
    // `removeWidget` does not delete the view, so that is done here; `insertWidget` makes the
    // stack the new view's parent.
    delete _loading;
    _loading = view;
    insertWidget(1, _loading);
    if (showing) setCurrentWidget(_loading);
}

void ListStateView::showList() { setCurrentWidget(_listPage); }

void ListStateView::setLoadingMore(bool loading) { _more->setVisible(loading); }

// `isHidden` reads the row's own flag; `isVisible` would also be false while another page is
// showing.
bool ListStateView::loadingMore() const { return !_more->isHidden(); }

PullToRefresh* ListStateView::setOnRefresh(std::function<void()> onRefresh,
                                           QWidget* shortcutScope) {
    auto* area = qobject_cast<QAbstractScrollArea*>(_list);
    // A list that is no scroll area gets no pull. Once one is attached, a further call returns it
    // and drops the callback just passed.
    if (!area || _pull) return _pull;
    _pull = PullToRefresh::attach(area, std::move(onRefresh), shortcutScope ? shortcutScope : this,
                                  _scale);
    return _pull;
}

void ListStateView::showLoading() { setCurrentWidget(_loading); }

void ListStateView::showMessage(const QString& message, const QString& retryLabel,
                                std::function<void()> onRetry) {
    // Without a callback the label counts as empty, so no button is built.
    const QString label = onRetry ? retryLabel : QString();
    // Replaced even when the view is kept: the button reads `_onRetry` at the tap, so it runs the
    // latest callback.
    _onRetry = std::move(onRetry);
    if (!_message || message != _messageText || label != _retryLabel) {
        _messageText = message;
        _retryLabel = label;
        delete _message.data();
        ErrorView::Params ep;
        ep.message = message;
        ep.scale = _scale;
        _retry = nullptr;
        if (!label.isEmpty()) {
            BoxButton::Params bp;
            bp.label = label;
            bp.scale = _scale;
            bp.borderColor = QColor(Qt::black);
            bp.onTap = [this] {
                if (_onRetry) _onRetry();
            };
            ep.button = _retry = new BoxButton(bp);
        }
        _message = new ErrorView(ep, _messagePage);
        _messagePage->layout()->addWidget(_message);
        _message->show();  // at once, not on the next pass of the event loop
    }
    setCurrentWidget(_messagePage);
}

ListStateView::Shown ListStateView::shown() const {
    if (currentWidget() == _listPage) return Shown::list;
    if (currentWidget() == _loading) return Shown::loading;
    return Shown::message;
}

QLabel* ListStateView::messageLabel() const {
    return _message ? _message->messageLabel() : nullptr;
}

}  // namespace user_interface

#include "moc_list_state_view.cpp"
