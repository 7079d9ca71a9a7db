#pragma once

#include <QCoroTask>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>
#include <optional>

#include "core/data/personal_dashboard/personal_dashboard.h"
#include "user_interface/presentation/widgets/buttons/utils_button.h"

class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace user_interface {
class CoverPicture;
}

namespace dashboard {

class AppbarMain1;
class CampaignCarousel;

// The first page of the dashboard tab: the header pinned on top, the sections the
// agent's personal configuration turns on (the campaign carousel always, the to-do
// list, the ticket list, the social chat campaign tabs) and the quick-create button.
// It starts the dashboard's loads, sets the interface language from the profile, and
// handles live campaign events and the bus's campaign requests for as long as it exists.
class HomeMain1 : public QWidget {
    Q_OBJECT

  public:
    explicit HomeMain1(QWidget* parent = nullptr);

    AppbarMain1* header() const { return _header; }
    CampaignCarousel* carousel() const { return _carousel; }
    user_interface::UtilsButton* quickCreate() const { return _utils; }
    QScrollArea* body() const { return _scroll; }
    // Which sections show now ("todo", "tickets", "chatGap", "chats", "error", "spinner").
    QStringList shownSections() const;

    // The pull-to-refresh loads (the configuration, the requests, the feed).
    void refresh();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void _startLoads();
    void _setLanguageFromProfile();
    void _rebuildBody();
    void _utilsBuilder();
    void _placeOverlays();
    void _gotoCampaignDetail(qint64 id);

    qint64 _userId = -1;
    std::optional<core::PersonalDashboard> _configuration;
    bool _configurationFailed = false;
    AppbarMain1* _header = nullptr;
    QScrollArea* _scroll = nullptr;
    QWidget* _content = nullptr;
    CampaignCarousel* _carousel = nullptr;
    QWidget* _todo = nullptr;
    QWidget* _tickets = nullptr;
    QWidget* _ticketsGap = nullptr;
    QWidget* _chatGap = nullptr;
    QWidget* _chats = nullptr;
    QWidget* _error = nullptr;
    QWidget* _spinner = nullptr;
    QPointer<user_interface::UtilsButton> _utils;
    user_interface::CoverPicture* _background = nullptr;
};

}  // namespace dashboard
