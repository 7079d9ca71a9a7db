/*
 * Shows one call list, all calls or the missed ones, from the state of a MyCallsBloc, and turns
 * scrolling, searching and refreshing into events for it. Results come back through the listener
 * to _render, which picks the list, the placeholder or the empty view. _missedOnly is fixed at
 * construction and selects the state fields, kinds and events used, while _keyword decides between
 * the plain list and the search hits. The bloc is held by reference and must outlive this widget.
 */
#include "calling/presentation/screens/calling/my_calls_list.h"

#include <QEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include "calling/utils/hide_phone.h"
#include "user_interface/presentation/localization/calling_strings.h"
#include "user_interface/presentation/widgets/buttons/box_button.h"
#include "user_interface/presentation/widgets/lists/list_state_view.h"
#include "user_interface/presentation/widgets/text_fields/search_text_field.h"

namespace calling {

using Kind = MyCallsState::Kind;

namespace {
// Distance from the bottom of the scroll range at which more calls are asked for: with a maximum
// of 5000, from value 2952 on. A shorter range asks on any scroll.
constexpr int kNextPageZone = 2048;
// The calls a turn of the event loop adds to the list (a long stored log lands in steps).
constexpr qsizetype kCallsAtOnce = 400;
}  // namespace

MyCallsList::MyCallsList(MyCallsBloc& bloc, bool missedOnly, user_interface::Scale scale,
                         QWidget* parent)
    : QWidget(parent), _bloc(bloc), _missedOnly(missedOnly), _scale(std::move(scale)) {
    setObjectName(missedOnly ? QStringLiteral("MissedCallsList") : QStringLiteral("AllCallsList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    user_interface::SearchTextField::Params sp;
    sp.scale = _scale;
    sp.hint = ModuleLocalization::of(this).inputSearchKeywords;
    sp.onSubmitted = [this](const QString& text) {
        if (!_closing) _search(text);
    };
    _searchField = new user_interface::SearchTextField(sp, this);
    _searchField->setContentsMargins(12, 8, 12, 8);
    layout->addWidget(_searchField);

    _delegate = new CallLogDelegate(_scale, this);
    _model = makeCallLogModel(this);
    _view = new CallLogView;
    _view->setCallLog(_model, _delegate);
    _body = new user_interface::ListStateView(_view, _scale, this);
    _body->setOnRefresh([this] { refresh(); });  // pulled past its top, or F5
    layout->addWidget(_body, 1);
    connect(_view, &CallLogView::callBackRequested, this, &MyCallsList::callBackRequested);
    connect(_view, &CallLogView::callOpened, this, &MyCallsList::callOpened);
    connect(_view->verticalScrollBar(), &QScrollBar::valueChanged, this, &MyCallsList::_scrolled);

    _shimmer = new CallLogView;
    auto* shimmerModel = makeCallLogModel(_shimmer);
    shimmerModel->setItems(callLogRows({}, true));
    _shimmer->setCallLog(shimmerModel, _delegate);
    _shimmer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _body->setLoadingView(_shimmer);

    // Needs the delegate, search field, view and body built above, since it updates them and
    // renders once.
    _retranslate();
    user_interface::CurrentLanguage::listen(this,
                                            [this](user_interface::Language) { _retranslate(); });
    _bloc.listen(this, [this](const MyCallsState& s) { _render(s); });
    _render(_bloc.state());
}

MyCallsList::~MyCallsList() {
    // The field reports its text when it loses the focus, which its deletion
    // causes: let it go while this list is still whole, and ignore that report.
    _closing = true;
    delete _searchField;
}

int MyCallsList::bodyIndex() const { return _body->currentIndex(); }

QString MyCallsList::emptyText() const { return _emptyShown; }

void MyCallsList::_retranslate() {
    _delegate->setLanguage(user_interface::languageOf(this));
    _delegate->setHideOptions(hideOptionsOf(this));
    _searchField->input()->setPlaceholderText(ModuleLocalization::of(this).inputSearchKeywords);
    _emptyShown.clear();  // rebuilt in the new language
    _render(_bloc.state());
    _view->viewport()->update();
}

void MyCallsList::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) _retranslate();
}

void MyCallsList::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Each time the tab comes into view again, the list is brought up to date.
    _delegate->setHideOptions(hideOptionsOf(this));
    refresh();
}

// Two cases give the empty view: a finished search with a keyword and no hits, or an empty main
// list that is neither loading nor being restored. With 12 missed calls, a finished search that
// finds none gives index 2 and noCallFound; without a keyword the same calls give index 0.
void MyCallsList::_render(const MyCallsState& s) {
    const QList<MyCall>& main = _missedOnly ? s.myMissedCalls : s.myCalls;
    const QList<MyCall>& found = _missedOnly ? s.searchMyMissedCalls : s.searchMyCalls;
    const Kind mainLoading = _missedOnly ? Kind::MyMissedCallsLoading : Kind::MyCallsLoading;
    const Kind searchLoading =
        _missedOnly ? Kind::SearchMyMissedCallsLoading : Kind::SearchMyCallsLoading;
    const Kind searchLoaded =
        _missedOnly ? Kind::SearchMyMissedCallsLoaded : Kind::SearchMyCallsLoaded;

    // Judged by the main list and not by the hits, so a search that finds nothing leaves the field
    // there to change the keyword.
    _searchField->setVisible(!main.isEmpty());
    int index = 0;
    // While the stored log is still being read, an empty list is not "no calls" yet.
    if ((s.kind == searchLoaded && found.isEmpty() && !_keyword.isEmpty()) ||
        (main.isEmpty() && s.kind != mainLoading && !_bloc.isRestoring()))
        index = 2;
    else if (main.isEmpty())
        index = 1;
    if (index == 0) {
        const bool searching = !_keyword.isEmpty();
        const QList<MyCall>& shown = searching ? found : main;
        const bool loadingRow = searching ? s.kind == searchLoading : s.kind == mainLoading;
        // Returns how many calls are still to be shown: a log of 1000 leaves 600, then 200, then
        // 0. An unchanged count means the step added nothing, and no further turn is booked, or
        // the timer would repeat without end.
        const qsizetype left = showCalls(*_model, shown, loadingRow, kCallsAtOnce);
        // The rest on the next turn, while each step shows more.
        if (left > 0 && left != _callsLeft && !_moreCalls) {
            // States from the bloc can render in between, so this flag keeps at most one step
            // booked. It is cleared before the next _render, which could not book its successor
            // otherwise. A deleted list gets no call, as it is the timer's context.
            _moreCalls = true;
            QTimer::singleShot(0, this, [this] {
                _moreCalls = false;
                _render(_bloc.state());
            });
        }
        _callsLeft = left;
    }
    if (index == 2) {
        const auto& t = ModuleLocalization::of(this);
        _emptyShown = _keyword.isEmpty() ? t.noCall : t.noCallFound;
        _body->showMessage(_emptyShown, t.reload, [this] { refresh(); });
    } else if (index == 1) {
        _body->showLoading();
    } else {
        _body->showList();
    }
}

void MyCallsList::_search(const QString& text) {
    // Set before the event goes out, so a render it causes already uses the new keyword. Blank
    // text trims to an empty keyword, which brings the main list back.
    _keyword = text.trimmed();
    if (_missedOnly)
        _bloc.add(SearchMyMissedCallsEvent{_keyword, true});
    else
        _bloc.add(SearchMyCallsEvent{_keyword, true});
    _view->scrollToTop();
    _render(_bloc.state());
}

void MyCallsList::_scrolled(int value) {
    const QScrollBar* bar = _view->verticalScrollBar();
    if (value < bar->maximum() - kNextPageZone) return;
    // Reached on each bar change inside the zone, so one scroll can send several events. The false
    // asks to go on, where _search and refresh pass true to start over.
    if (!_keyword.isEmpty()) {
        if (_missedOnly)
            _bloc.add(SearchMyMissedCallsEvent{_keyword, false});
        else
            _bloc.add(SearchMyCallsEvent{_keyword, false});
    } else if (_missedOnly) {
        _bloc.add(GetMyMissedCallsEvent{});
    } else {
        _bloc.add(GetMyCallsEvent{});
    }
}

void MyCallsList::refresh() {
    const MyCallsState& s = _bloc.state();
    if (!_keyword.isEmpty()) {
        const Kind loading =
            _missedOnly ? Kind::SearchMyMissedCallsLoading : Kind::SearchMyCallsLoading;
        if (s.kind == loading) return;
        if (_missedOnly)
            _bloc.add(SearchMyMissedCallsEvent{_keyword, true});
        else
            _bloc.add(SearchMyCallsEvent{_keyword, true});
        return;
    }
    const Kind refreshing = _missedOnly ? Kind::MyMissedCallsRefreshing : Kind::MyCallsRefreshing;
    // A refresh already running is not doubled. Loading a page has another kind and does not hold
    // a refresh back.
    if (s.kind == refreshing) return;
    if (_missedOnly)
        _bloc.add(RefreshMyMissedCallsEvent{});
    else
        _bloc.add(RefreshMyCallsEvent{});
}

}  // namespace calling
