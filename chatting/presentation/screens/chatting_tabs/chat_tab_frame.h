#pragma once

#include <QPointer>
#include <QWidget>

#include "user_interface/presentation/localization/language.h"

class QLabel;
class QListView;
class QStackedWidget;
class QVariantAnimation;
class QHBoxLayout;
class QVBoxLayout;

namespace user_interface {
class SearchTextField;
}

namespace chatting {

class ChatShimmer;

// What both chat tabs look like: the list pane (search box, an optional strip
// under it, the painted list, or its placeholder or empty view) beside the pane
// of the open conversation. The list pane leaves a narrow window to the
// conversation pane. The tabs fill it from their holders.
class ChatTabFrame : public QWidget {
    Q_OBJECT

  public:
    explicit ChatTabFrame(QWidget* parent = nullptr);

    // The narrowest the panes get side by side (design sizes): a list row keeps its
    // avatar, name and date apart, the conversation its bubbles and composer. A frame
    // narrower than both shows one pane at a time.
    static constexpr double minListWidth = 240;
    static constexpr double minConversationWidth = 320;

    user_interface::SearchTextField* searchField() const { return _search; }
    QListView* listView() const { return _list; }
    QWidget* listPane() const { return _listPane; }
    bool listPaneShown() const;
    // The title and note of the conversation pane, for the open conversation.
    QString detailTitle() const;
    // What the list body shows.
    enum class Body { list, placeholder, empty };
    Body body() const { return _bodyKind; }
    QString emptyMessage() const { return _emptyText; }
    // The search text last submitted, trimmed.
    const QString& searchText() const { return _searchText; }
    // The end of a list with no further page is on screen: the list's floating control
    // (the group chip, the add button) has slid away.
    bool bottomReached() const { return _bottomReached; }
    // Reloads the list, as F5 does (the desktop's pull to refresh).
    QWidget* refreshButton() const { return _refresh; }
    // Whether a reload of the list is under way (the button shows its dots).
    bool isRefreshing() const { return _refreshing; }

  protected:
    // The texts of the empty view and the welcome view changed language.
    virtual void _retranslate() {}
    // A submitted search (trimmed), every edit of the box, the list scrolled near
    // its end, the "Reload" button, a row tapped.
    virtual void _onSearch(const QString& text) = 0;
    virtual void _onSearchEdited(const QString& text) = 0;
    virtual void _onNearEnd() = 0;
    virtual void _onReload() = 0;
    virtual void _onRowTapped(int row) = 0;
    // Whether the list on screen has no further page to load.
    virtual bool _noFurtherPage() const { return false; }
    // Places the list's floating control `floatingDrop()` below its resting place.
    virtual void _placeFloating() {}
    double floatingDrop() const { return _floatingDrop; }
    // Makes the list end with room for `floating` (placed at its resting place less the
    // drop) so that the last row can be read and tapped above it.
    void keepRoomFor(const QWidget* floating);
    // Looks again whether the end of a complete list is shown (after a new list state).
    void _checkBottom();

    // Slots of the frame the tabs fill.
    void _setStrip(QWidget* strip);
    void _setBody(Body body);
    void _setSearchVisible(bool visible);
    void _setLoadingMore(bool loading);
    // The conversation pane: the welcome view, or the open conversation.
    void _showWelcome();
    void _showConversation(const QString& title, const QString& subtitle);
    // The open conversation's own screen in the pane (built once, then re-targeted).
    void _showConversationScreen(QWidget* screen);
    void _scrollToTop();
    void _setSearchText(const QString& text) { _searchText = text; }
    void _refreshTexts();
    // A reload is under way (or over): the reload button shows it.
    void _setRefreshing(bool refreshing);
    // The list's state after a reload asked for: `started` (refreshing), `answered`
    // (loaded) or `failed` (told to the agent).
    void _followReload(bool started, bool answered, bool failed);
    // The agent's reload (the button, F5, the pull, the empty view's "Reload").
    void _askReload();

    void resizeEvent(QResizeEvent* event) override;
    void _placePanes();

  private:
    void _build();
    void _buildRefreshButton();
    void _checkScroll();
    void _retranslateFrame();

    QWidget* _listPane = nullptr;
    QWidget* _divider = nullptr;
    QVBoxLayout* _listLayout = nullptr;
    user_interface::SearchTextField* _search = nullptr;
    QWidget* _strip = nullptr;
    QStackedWidget* _bodyStack = nullptr;
    QListView* _list = nullptr;
    ChatShimmer* _shimmer = nullptr;
    ChatShimmer* _moreShimmer = nullptr;
    QWidget* _empty = nullptr;
    QLabel* _emptyLabel = nullptr;
    QPointer<QWidget> _reload;
    user_interface::Language _reloadLanguage = user_interface::Language::vi;
    QStackedWidget* _detail = nullptr;
    QLabel* _welcomeText = nullptr;
    QLabel* _openTitle = nullptr;
    QLabel* _openSubtitle = nullptr;
    QLabel* _openNote = nullptr;
    Body _bodyKind = Body::placeholder;
    QString _emptyText;
    QString _searchText;
    QWidget* _refresh = nullptr;
    QHBoxLayout* _refreshRow = nullptr;
    bool _refreshing = false;
    bool _reloading = false;    // a reload asked for is under way
    bool _reloadAsked = false;  // the agent asked for one; its outcome is not in yet
    QSize _refreshSize;
    bool _bottomReached = false;
    double _floatingDrop = 0;  // how far the floating control is moved down now
    QVariantAnimation* _floatingMotion = nullptr;
};

}  // namespace chatting
